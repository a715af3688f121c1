/*
 * Holds the tables of the five settings dialogs and converts between stored keys and the texts
 * their controls show. Each field names a page, a control, a caption, a section, a key and a type.
 * LesInnstillinger and SkrivInnstillinger go through a dialog's fields in table order, calling Les
 * and Skriv inside MedFil. MedFil switches to the per-user settings file for a dialog marked
 * brukerfil and puts the caller's section back afterwards. Every field makes its own section
 * current before its key is touched, so one table can mix sections. ServerOgPort, SmtpPortFor and
 * EpostForslag serve the e-mail dialog.
 */
#include "settings/Innstillinger.h"

#include "app/Felles.h"
#include "app/hs_reg.h"
#include "app/inifile.h"
#include "refdata/referanseredigering.h"
#include "settings/Oppsett.h"

namespace {
using T = InnstillingType;
}  // namespace

// Choices of the editable e-mail program box; lagKontroll fills a Program field from this list,
// and the text chosen or typed is what gets stored.
const std::vector<std::string> EpostProgramValg = {
    "Lotus Notes", "Microsoft Mail", "Mozilla", "Outlook", "Outlook Express", "SeaMonkey",
    "Standardprogram for operativsystemet", "Thunderbird"};
// Stored by position under SMTPAuthenticationType; the dialog shows the login group only for
// position 1 or higher.
const std::vector<std::string> SmtpPaloggingValg = {"Ingen pålogging", "Enkel pålogging"};
// SmtpPortFor treats position 2 as the one whose default port is 465; positions 0 and 1 default to
// 25.
const std::vector<std::string> SmtpKrypteringValg = {"Ingen", "STARTTLS (påkrevd)", "SSL/TLS (SMTPS)"};

// Marked brukerfil, so its keys are read and written in the per-user settings file. The order of
// the rows matters to the dialog: fields of one page must be consecutive, cSchedule must come
// directly before eMinutt, which pulls it into its own row, and EksternSMTP must come before the
// SMTP rows whose visibility it drives. Values travel by index, so reordering rows changes nothing
// else.
const InnstillingDialog EpostOppsett = {
    "TfmSetup", "Epost oppsett", true,
    {
        {"Adresse", "Email", "&Epost adresse", "Email", "PersonalEmail", T::Tekst},
        {"Adresse", "eNavn", "Visningsnavn", "Email", "EmailName", T::Tekst},
        {"Motta", "POPServer", "&Inngående epost server (POP)", "Pop3", "ServerName", T::Tekst},
        {"Motta", "Account", "&Konto", "Pop3", "ServerUser", T::Tekst},
        {"Motta", "Password", "&Passord", "Pop3", "ServerPassword", T::Passord},
        {"Sende", "EksternSMTP", "Bruk epostprogram til sending", "Smtp", "ExternalProgram", T::Valg},
        {"Sende", "eMailProgramName", "", "Smtp", "MailProgram", T::Program},
        {"Sende", "SMTPServer", "", "Smtp", "ServerName", T::Tekst},
        {"Sende", "SMTPPort", "P&ort (0: 25, SMTPS 465):", "Smtp", "SMTPPort", T::Heltall},
        {"Sende", "SMTPKryptering", "&Kryptering:", "Smtp", "SMTPKryptering", T::Liste, &SmtpKrypteringValg},
        {"Sende", "cboAuthType", "", "Smtp", "SMTPAuthenticationType", T::Liste, &SmtpPaloggingValg},
        {"Sende", "edtAccount", "&Brukernavn", "Smtp", "ServerUser", T::Tekst},
        {"Sende", "edtPassword", "&Passord", "Smtp", "ServerPassword", T::Tekst},
        {"Sende", "cLogSMTP", "Logg SMTP hendelser", "Smtp", "LogSMTP", T::Boolsk},
        {"Instillinger", "cNye", "Se etter nye meldinger ved oppstart", "Pop3", "StartupCheck", T::Boolsk},
        {"Instillinger", "cSchedule", "Se etter nye meldinger hvert", "Pop3", "Scheduler", T::Boolsk},
        {"Instillinger", "eMinutt", "minutt(er)", "Pop3", "ScheduleMinutes", T::Heltall},
        {"Instillinger", "cHide", "Skjul vindu hvis det ikke er post", "Pop3", "HideWindow", T::Boolsk},
        {"Instillinger", "cListe", "Vis meldingsliste ved oppstart", "Pop3", "ShowList", T::Boolsk},
        {"Instillinger", "cBeep", "Spill av en lyd", "Pop3", "BeepOnMail", T::Boolsk},
        {"Instillinger", "cVismelding", "Vis meldingstatus", "Pop3", "ShowOnNew", T::Boolsk},
        {"Instillinger", "VisNyListe", "Vis meldingslisten", "Pop3", "ShowListOnNew", T::Boolsk},
    }};

// Every caption is empty, so the dialog shows a single form without tabs; because the fields are
// folders, the dialog is made 720 wide instead of 520.
const InnstillingDialog MappeOppsett = {
    "TMappeOppsettForm", "Oppsett programmapper", false,
    {
        {"", "XMLFolder", "XML-data:", "FOLDERS", "xml_folder", T::Mappe},
        {"", "ImagesFolder", "Bildefiler:", "FOLDERS", "images_folder", T::Mappe},
        {"", "pipefolder", "Rørfiler:", "FOLDERS", "data\\fluxa_folder", T::Mappe},
        {"", "docfolder", "Dokumenter:", "FOLDERS", "data\\docs_folder", T::Mappe},
        {"", "tempfolder", "Midlertidige filer:", "FOLDERS", "tmp_folder", T::Mappe},
        {"", "Documentation", "Dokumentasjon:", "FOLDERS", "doc_folder", T::Mappe},
        {"", "Importfolder", "Importmappe:", "FOLDERS", "import_folder", T::Mappe},
        {"", "PDFFolder", "PDF-mappe:", "STANDARD", "PDF-mappe", T::Mappe},
    }};

// Mixes two FOLDERS keys with one STANDARD key; this works because Les and Skriv set the section
// for each field.
const InnstillingDialog BackupOppsett = {
    "TBackupOppsettForm", "Oppsett sikkerhetskopi", false,
    {
        {"", "SolvantaFolder", "Solvanta sikkerhetskopi målmappe:", "FOLDERS", "backup_folder", T::Mappe},
        {"", "WindowsFolder", "Windows sikkerhetskopi målmappe:", "FOLDERS", "windows_backup_folder", T::Mappe},
        {"", "GenBAT", "Generer kommandofil", "STANDARD", "GenerateBackupBatFile", T::Boolsk},
    }};

// Timepris is Desimal: Skriv stores it only when GyldigTall accepts the text, so other text leaves
// the stored value as it was.
const InnstillingDialog RorOppsett = {
    "TRorOppsettForm", "Oppsett Varnholt", false,
    {
        {"", "Kalk_Vekt", "Sett beregnet rørvekt i varedata", "STANDARD", "SetWeightFluxenta", T::Boolsk},
        {"", "Personpipecalk", "Sett antall personer ut i fra rørvekt", "STANDARD", "SetPersonFluxenta", T::Boolsk},
        {"", "TimeCalc", "Kalkuler tidsforbruk/montasjetid ut i fra sveisedata og dimensjon", "STANDARD",
         "SetTimeFluxenta", T::Boolsk},
        {"", "Timepris", "Timepris:", "STANDARD", "Arbeid_Timepris", T::Desimal},
        {"", "SetStdLen", "Sett standardlengde på rør hvis rørlengde ikke er oppgitt", "STANDARD",
         "SetStdLengthFluxenta", T::Boolsk},
        {"", "SetByggeLengd", "Sett byggelengde hvis den ikke er oppgitt", "STANDARD", "SetZFluxenta", T::Boolsk},
        {"", "SetText", "Lag varetekst i varedata", "STANDARD", "SetTextFluxenta", T::Boolsk},
        {"", "BeregnEnkeltMotstand", "Beregn enkeltmotstand for rørdeler", "STANDARD", "SetFittingXFluxenta",
         T::Boolsk},
        {"", "BeregnHvisNull", "Kun  hvis verdien er 0", "STANDARD", "SetFittingXFluxentaNull", T::Boolsk},
        {"", "HentFlenser", "Hent flensedata fra fil", "STANDARD", "LoadFlanges", T::Boolsk},
    }};

// The last field is Avkrysning and is stored as the integer 1 or 0, while the others are Booleans.
// Les shows it checked only when the stored integer is exactly 1.
const InnstillingDialog DatabaseOppsett = {
    "TArbolinkOppsettForm", "Oppsett Arbolink Database", false,
    {
        {"", "Backup", "Lag sikkerhetskopi når databasen åpnes", "ARBOLINK-SERVER", "CreateBackup", T::Boolsk},
        {"", "AutoCreate", "Lag automatisk ny database hvis den ikke finnes", "ARBOLINK-SERVER", "AutoCreateDatabase",
         T::Boolsk},
        {"", "Log", "Logg databasehendelser til fil", "ARBOLINK-SERVER", "LogTofile", T::Boolsk},
        {"", "Verbose", "Logg detaljer", "ARBOLINK-SERVER", "VerboseLogging", T::Boolsk},
        {"", "Buffer", "Bruk skrivebuffer", "ARBOLINK-SERVER", "DatabaseCache", T::Boolsk},
        {"", "Les", "Bruk lesebuffer", "ARBOLINK-SERVER", "DatabaseCacheRead", T::Boolsk},
        {"", "Auto", "Lag minimal database", "ARBOLINK-SERVER", "AutoCreateRecords", T::Avkrysning},
    }};

namespace {

// Runs `f` with the dialog's settings file active and the caller's section
// kept, then returns to the main file.
template <class F>
void MedFil(const InnstillingDialog& d, F f) {
  // Kept because every Les or Skriv calls SetStdSec; without restoring it, the caller would be
  // left in the section of the last field.
  const std::string seksjon = StdSec;
  if (d.brukerfil) SwapToUserIni();
  f();
  StdSec = seksjon;
  if (d.brukerfil) SwapToMainIni();
}

// Turns one stored key into the control's text. Booleans and radio buttons give "1" or "0".
// Avkrysning gives "1" only for exactly 1, so a stored 2 shows unchecked. Lists and whole numbers
// give the integer in decimal, e.g. a stored 465 shows as "465".
std::string Les(const InnstillingFelt& f) {
  SetStdSec(f.seksjon);
  switch (f.type) {
    case T::Boolsk:
    case T::Valg: return GetRegBoolean(f.nokkel) ? "1" : "0";
    case T::Avkrysning: return GetRegInt(f.nokkel) == 1 ? "1" : "0";
    case T::Liste:
    case T::Heltall: return std::to_string(GetRegInt(f.nokkel));
    case T::Passord: {
      const std::string v = GetRegStr(f.nokkel);
      // An empty stored password stays empty instead of being passed to EnkelDeKryptStr.
      return v.empty() ? v : EnkelDeKryptStr(v);
    }
    // Tekst, Mappe, Program and Desimal come back as the stored string.
    default: return GetRegStr(f.nokkel);
  }
}

// The inverse of Les: selects the field's section, then stores the control's text in the form its
// type needs.
void Skriv(const InnstillingFelt& f, const std::string& v) {
  SetStdSec(f.seksjon);
  switch (f.type) {
    case T::Boolsk:
    case T::Valg: SetRegBoolean(f.nokkel, v == "1"); break;
    case T::Avkrysning: SetRegInt(f.nokkel, v == "1" ? 1 : 0); break;
    case T::Liste:
    case T::Heltall: {
      // Letters in a number box never replace the stored number.
      const int n = HeltallEller(v, INT32_MIN);
      if (n != INT32_MIN) SetRegInt(f.nokkel, n);
      break;
    }
    case T::Desimal:
      // The text is stored as typed, comma or point kept, and only when GyldigTall accepts it as a
      // decimal number.
      if (GyldigTall(KolonneType::Desimal, v)) SetRegStr(f.nokkel, v);
      break;
    // Matches Les: an empty password is stored empty, and anything else is stored as
    // EnkelKryptStr's result.
    case T::Passord: SetRegStr(f.nokkel, v.empty() ? v : EnkelKryptStr(v)); break;
    default: SetRegStr(f.nokkel, v); break;
  }
}

}  // namespace

// Trims blanks and tabs, then splits off a port written after a single colon. Example: " host:995
// " gives tekst "host" and port 995. With "host:0", "host:abc" or "host:70000" the port is
// refused, `tekst` keeps the trimmed text with its colon part, and `port` is unchanged. With no
// colon only the trimming happens.
void ServerOgPort(std::string& tekst, int& port) {
  const size_t a = tekst.find_first_not_of(" \t");
  // An all-blank text becomes empty; otherwise the substring runs from the first to the last
  // character that is not a blank or tab.
  tekst = a == std::string::npos ? std::string() : tekst.substr(a, tekst.find_last_not_of(" \t") - a + 1);
  // One colon only: an IPv6 address has several.
  const size_t k = tekst.find(':');
  if (k == std::string::npos || tekst.find(':', k + 1) != std::string::npos) return;
  const int p = HeltallEller(tekst.substr(k + 1), -1);
  // Only 1..65535 counts as a port; the name is cut at the colon only after that check passes.
  if (p < 1 || p > 65535) return;
  port = p;
  tekst.erase(k);
}

// A stored port between 1 and 65535 wins whatever the encryption. Otherwise encryption position 2
// gives 465 and any other position 25. Example: (0, 2) gives 465, (587, 2) gives 587, (70000, 0)
// gives 25.
int SmtpPortFor(int lagret, int kryptering) {
  return lagret > 0 && lagret <= 65535 ? lagret : kryptering == 2 ? 465 : 25;
}

// One text per field, in d.felter order; the dialog maps them back to its controls by that index.
std::vector<std::string> LesInnstillinger(const InnstillingDialog& d) {
  std::vector<std::string> r;
  MedFil(d, [&] {
    for (const InnstillingFelt& f : d.felter) r.push_back(Les(f));
  });
  return r;
}

// Stops at the shorter of the two lists, so a short verdier leaves the keys of the later fields
// untouched.
void SkrivInnstillinger(const InnstillingDialog& d, const std::vector<std::string>& verdier) {
  MedFil(d, [&] {
    for (size_t i = 0; i < d.felter.size() && i < verdier.size(); ++i) Skriv(d.felter[i], verdier[i]);
  });
  // Folders are used at once by SolvantaPath; the rest is written now too,
  // so a crash later loses nothing the user confirmed.
  Inifil().UpdateFile();
}

void EpostForslag(std::string& konto, std::string& popServer, std::string& epost) {
  if (konto.empty()) konto = MyLoginUsername.empty() ? GetBrukerNavn() : MyLoginUsername;
  if (popServer.empty()) popServer = "mail." + GetDomain();
  if (epost.empty()) epost = konto + "@" + GetDomain();
}
