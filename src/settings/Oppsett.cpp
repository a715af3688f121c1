/*
 * Describes every single-key field of the company, invoicing and print settings dialog and
 * converts between a key's stored form and the text its control shows. It also reads and writes
 * the standard-text files and flushes the settings file. LesOppsettFelt and SkrivOppsettFelt set
 * no section themselves; they act on whatever section the caller has made current. HeltallEller is
 * the whole-number parser that the other settings code uses as well. On disk, standard texts are
 * CRLF lines passed through TekstFraFil and TekstTilFil; in the program they use '\n'.
 */
#include "settings/Oppsett.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <sys/stat.h>

#include "app/cp1252.h"
#include "app/hs_reg.h"
#include "app/trygglagring.h"
#include "app/inifile.h"

namespace {

using T = OppsettType;

// The department page is a table: "&Avdeling" and "Time&konto" head its columns.
constexpr const char* kAvd = "&Avdeling";

}  // namespace

// Fields are grouped by page, then by group box. A nullptr caption places the control under the
// caption of the row above, which is how each timekonto joins its avdeling column and each
// PauseLengd its pause time. The type decides the conversion in LesOppsettFelt and
// SkrivOppsettFelt.
const std::vector<OppsettFelt> OppsettFelter = {
    {"&Firma", "", "bNavn", "Firmanavn", "Firma_Navn", T::Tekst},
    {"&Firma", "", "bPostAdr", "Postadresse", "Firma_PostAdresse", T::Tekst},
    {"&Firma", "", "bGateAdr", "Gateadresse", "Firma_GateAdresse", T::Tekst},
    {"&Firma", "", "bPostNr", "Poststed", "Firma_PostNr", T::Tekst},
    {"&Firma", "", "bPostSted", nullptr, "Firma_PostSted", T::Tekst},
    {"&Firma", "", "bEmail", "E-post", "Firma_Epost", T::Tekst},
    {"&Firma", "", "bTelefon", "Telefon", "Firma_Telefon", T::Tekst},
    {"&Firma", "", "bTelefax", "Telefax", "Firma_Telefax", T::Tekst},
    {"&Firma", "", "bMobil", "Mobil", "Firma_Mobil", T::Tekst},
    {"&Firma", "", "bOrgnr", "Org.nr.", "Firma_OrgNr", T::Tekst},
    {"&Firma", "", "bKontoNr", "Kontonr.", "Firma_KontoNr", T::Tekst},
    {"&Firma", "", "internett", "Internett", "HTML_HomePage", T::Tekst},

    {"&Avdeling", "", "avdeling1", kAvd, "Avdeling1", T::Tekst},
    {"&Avdeling", "", "timekonto1", nullptr, "Arbeid_Timekonto1", T::Tekst},
    {"&Avdeling", "", "avdeling2", kAvd, "Avdeling2", T::Tekst},
    {"&Avdeling", "", "timekonto2", nullptr, "Arbeid_Timekonto2", T::Tekst},
    {"&Avdeling", "", "avdeling3", kAvd, "Avdeling3", T::Tekst},
    {"&Avdeling", "", "timekonto3", nullptr, "Arbeid_Timekonto3", T::Tekst},
    {"&Avdeling", "", "avdeling4", kAvd, "Avdeling4", T::Tekst},
    {"&Avdeling", "", "timekonto4", nullptr, "Arbeid_Timekonto4", T::Tekst},
    {"&Avdeling", "", "avdeling5", kAvd, "Avdeling5", T::Tekst},
    {"&Avdeling", "", "Timekonto5", nullptr, "Arbeid_Timekonto5", T::Tekst},
    {"&Avdeling", "", "avdeling6", kAvd, "Avdeling6", T::Tekst},
    {"&Avdeling", "", "Timekonto6", nullptr, "Arbeid_Timekonto6", T::Tekst},
    {"&Avdeling", "", "avdeling7", kAvd, "Avdeling7", T::Tekst},
    {"&Avdeling", "", "Timekonto7", nullptr, "Arbeid_Timekonto7", T::Tekst},
    {"&Avdeling", "", "avdeling8", kAvd, "Avdeling8", T::Tekst},
    {"&Avdeling", "", "Timekonto8", nullptr, "Arbeid_Timekonto8", T::Tekst},
    {"&Avdeling", "", "Timekonto9", "Sykelønn", "Arbeid_Sykelønnskonto", T::Tekst},

    {"Arbei&d", "", "ArbeidStart", "Normalarbeidstid  start", "Arbeid_ArbeidstidStart", T::Tid},
    {"Arbei&d", "", "ArbeidSlutt", "Normalarbeidstid slutt", "Arbeid_ArbeidstidSlutt", T::Tid},
    {"Arbei&d", "&Pauser", "Pausetid1", "kl.", "Arbeid_PauseTid1", T::Tid},
    {"Arbei&d", "&Pauser", "PauseLengd1", nullptr, "Arbeid_PauseLengd1", T::Heltall},
    {"Arbei&d", "&Pauser", "Pausetid2", "kl.", "Arbeid_PauseTid2", T::Tid},
    {"Arbei&d", "&Pauser", "PauseLengd2", nullptr, "Arbeid_PauseLengd2", T::Heltall},
    {"Arbei&d", "&Pauser", "PauseTid3", "kl.", "Arbeid_PauseTid3", T::Tid},
    {"Arbei&d", "&Pauser", "PauseLengd3", nullptr, "Arbeid_PauseLengd3", T::Heltall},
    {"Arbei&d", "&Pauser", "Pausetid4", "kl.", "Arbeid_PauseTid4", T::Tid},
    {"Arbei&d", "&Pauser", "PauseLengd4", nullptr, "Arbeid_PauseLengd4", T::Heltall},
    {"Arbei&d", "Timepriser ut:", "atk", "Kostpris", "Arbeid_Kostpris", T::Tekst},
    {"Arbei&d", "Timepriser ut:", "ato", "Ordinær", "Arbeid_Timepris", T::Tekst},
    {"Arbei&d", "Timepriser ut:", "at5", "50%", "Arbeid_Timepris_50", T::Tekst},
    {"Arbei&d", "Timepriser ut:", "at1", "100%", "Arbeid_Timepris_100", T::Tekst},
    {"Arbei&d", "Timepriser ut:", "atreise", "Reise", "Arbeid_Reise", T::Tekst},
    {"Arbei&d", " Biltakster ut: ", "Kmpris", "Kmpris ut", "Arbeid_KmUtpris", T::Tekst},
    {"Arbei&d", "Godtgjersle:", "personbil", "personbil", "Arbeid_KmSumBil", T::Tekst},
    {"Arbei&d", "Godtgjersle:", "passasjer", "passasjer", "Arbeid_KmSumPassasjer", T::Tekst},
    {"Arbei&d", "Godtgjersle:", "utstyr", "utstyr", "Arbeid_KmSumUtstyr", T::Tekst},
    {"Arbei&d", "Godtgjersle:", "henger", "henger", "Arbeid_KmSumHenger", T::Tekst},
    {"Arbei&d", "Godtgjersle:", "Diett", "Diettpenger", "Arbeid_Diettpenger", T::Tekst},
    {"Arbei&d", "Bortetillegg", "RadioGroupBorte", "", "Arbeid_BorteProsent", T::JaNei},
    {"Arbei&d", "Bortetillegg", "SpinEditBorte", nullptr, "Arbeid_Bortetillegg", T::Heltall},

    {"&Regnskap", " Standard kontoer: ", "Konto1", "Faktura ut:", "PosteringKontoFaktura", T::Tekst},
    {"&Regnskap", " Standard kontoer: ", "Konto2", "Kundefordringer:", "PosteringKontoFordring", T::Tekst},
    {"&Regnskap", " Standard kontoer: ", "Konto3", "Bankkonto:", "PosteringKontoBank", T::Tekst},
    {"&Regnskap", " Standard kontoer: ", "Konto4", "Oppgjørskonto MVA:", "PosteringKontoMVA", T::Tekst},
    {"&Regnskap", " Avgifter: ", "mva", "Merverdi avgift 1 %", "Satser_MVA", T::Tekst},
    {"&Regnskap", " Avgifter: ", "mva2", "Merverdi avgift 2 %", "Satser_MVA12", T::Tekst},
    {"&Regnskap", " Avgifter: ", "invavg", "Inv .avgift %", "Satser_INVAVG", T::Tekst},

    {"Faktura", "", "FakturaDager", "Antall dager til forfall", "FakturaDager", T::Liste},
    {"Faktura", "", "FGebyr", "Fakturagebyr", "FakturaGebyr", T::Tekst},
    {"Faktura", "", "FGebyrUnder", "Fakturagebyr under...", "FakturaGebyrUnder", T::Tekst},
    {"Faktura", "", "PGebyr", "Purregebyr", "PurreGebyr", T::Tekst},
    {"Faktura", "", "RentenotaPros", "Rentenota prosent", "RentenotaProsent", T::Tekst},
    {"Faktura", "", "Fakturatekst1", "Tekst på faktura", "FakturaTekst1", T::Tekst},
    {"Faktura", "", "Fakturatekst2", "", "FakturaTekst2", T::Tekst},
    {"Faktura", "", "Purretekst1", "Tekst på purring", "PurreTekst1", T::Tekst},
    {"Faktura", "", "Purretekst2", "", "PurreTekst2", T::Tekst},
    {"Faktura", "", "SporGebyr", "Spør etter gebyr", "SpørEtterGebyr", T::Avkrysning},
    {"Faktura", "", "BrukListePrn", "Bruk listeskriver", "BrukListeFaktura", T::Avkrysning},
    {"Faktura", "", "Kravrunding", "Krone avrunding (opp)", "KroneAvrunding", T::Avkrysning},

    {"&Utskrift", "&Liste-skriver:", "Orientering", "Liggende ark", "RotatedView", T::Boolsk},
    {"&Utskrift", "&Liste-skriver:", "Fortrykt", "Bruk fortrykte brevark", "Skriver_Fortrykt", T::Avkrysning},
    {"&Utskrift", "&Liste-skriver:", "Sidenummer", "Sidenummer på ark", "Skriver_Sidenummer", T::Avkrysning},
    {"&Utskrift", "&Brev-skriver:", "OrienteringBrev", "Liggende ark", "Skriver_OrienteringBrev", T::Avkrysning},
    {"&Utskrift", "&Brev-skriver:", "FortryktBrev", "Bruk fortrykte brevark", "Skriver_FortryktHeader",
     T::Avkrysning},
    {"&Utskrift", "&Brev-skriver:", "BrevSidenummer", "Sidenummer på ark", "Skriver_BrevSidenummer",
     T::Avkrysning},
    {"&Utskrift", "&Brev-skriver:", "konvolutt", "Mat inn konvolutt på langs", "Skriver_Konvolutt",
     T::Avkrysning},
    {"&Utskrift", "", "VisSkriver", "Direkte utskrift", "Skriver_VisDialog", T::Avkrysning},
    {"&Utskrift", "", "LHJH", "Høyrejuster header", "PrnLHJH", T::Avkrysning},
    {"&Utskrift", "", "FontHeader", "Headerfont:", "Skriver_HeaderFont", T::Font},
    {"&Utskrift", " Marger i millimeter: ", "topp", "topp:", "Skriver_ToppMarg", T::Marg},
    {"&Utskrift", " Marger i millimeter: ", "bunn", "bunn:", "Skriver_BunnMarg", T::Marg},
    {"&Utskrift", " Marger i millimeter: ", "venstre", "venstre:", "Skriver_VenstreMarg", T::Marg},
    {"&Utskrift", " Marger i millimeter: ", "hoyre", "høyre:", "Skriver_HoyreMarg", T::Marg},
    {"&Utskrift", " Marger i millimeter: ", "Giro", "giro:", "Girojustering", T::Giro},
    {"&Utskrift", " Marger i millimeter: ", "LogoJust", "logojustering:", "Skriver_Logojustering", T::Tekst},
};

// Only suggestions: FakturaDager is of type Liste, which both conversion functions handle in their
// default case, so the text shown is what gets stored.
const std::vector<std::string> FakturaDagerValg = {"Omgående", "7 dager",  "10 dager", "14 dager",
                                                   "30 dager", "60 dager", "90 dager"};
// Suggestions for FontHeader, whose font name is stored as text.
const std::vector<std::string> HeaderFontValg = {"Arial",       "Arial Black",     "Comic Sans MS", "Courier",
                                                 "Courier New", "Times New Roman", "Verdana"};

// Accepts an optional sign and decimal digits, with blanks or tabs around them; anything else
// gives `standard`. Examples: " 42 " gives 42, "+7" gives 7, "-3" gives -3, while "4 2", "12mm",
// "" and a value too large for int give `standard`.
int HeltallEller(const std::string& tekst, int standard) {
  size_t a = tekst.find_first_not_of(" \t");
  size_t b = tekst.find_last_not_of(" \t");
  // An all-blank text; `b` is used only once `a` has been found.
  if (a == std::string::npos) return standard;
  const char* first = tekst.data() + a;
  const char* last = tekst.data() + b + 1;
  // from_chars refuses a leading plus, so it is skipped by hand.
  if (*first == '+') ++first;
  int v = 0;
  auto [p, ec] = std::from_chars(first, last, v);
  // p == last requires the whole trimmed text to be consumed, so trailing letters make the text
  // invalid.
  return ec == std::errc() && p == last ? v : standard;
}

// Avkrysning shows "1" only for exactly 1. JaNei compares with the exact string "JA", so "ja" or
// an unset key shows "0". Marg and Giro show the stored integer.
std::string LesOppsettFelt(const OppsettFelt& f) {
  switch (f.type) {
    case T::Avkrysning:
      return GetRegInt(f.nokkel) == 1 ? "1" : "0";
    case T::Boolsk:
      return GetRegBoolean(f.nokkel) ? "1" : "0";
    case T::JaNei:
      return GetRegStr(f.nokkel) == "JA" ? "1" : "0";
    case T::Heltall:
    case T::Marg:
    case T::Giro:
      return std::to_string(GetRegInt(f.nokkel));
    default:
      return GetRegStr(f.nokkel);
  }
}

// Each numeric type has its own value for text that is not a whole number: Heltall 0, Marg 25,
// Giro -4. For example, a margin box left empty stores 25. JaNei stores "JA" for "1" and "NEI"
// otherwise.
void SkrivOppsettFelt(const OppsettFelt& f, const std::string& verdi) {
  switch (f.type) {
    case T::Avkrysning:
      SetRegInt(f.nokkel, verdi == "1" ? 1 : 0);
      break;
    case T::Boolsk:
      SetRegBoolean(f.nokkel, verdi == "1");
      break;
    case T::JaNei:
      SetRegStr(f.nokkel, verdi == "1" ? "JA" : "NEI");
      break;
    case T::Heltall:
      SetRegInt(f.nokkel, HeltallEller(verdi, 0));
      break;
    case T::Marg:
      SetRegInt(f.nokkel, HeltallEller(verdi, 25));
      break;
    case T::Giro:
      SetRegInt(f.nokkel, HeltallEller(verdi, -4));
      break;
    default:
      SetRegStr(f.nokkel, verdi);
  }
}

// The order gives the sub-pages. Memo's file comes from TextNavn; the other four paths are built
// on Inifilpath.
std::vector<Standardtekst> Standardtekster() {
  return {{"Memo", "Standardtekster", TextNavn()},
          {"SdtTekst", "Tekst for henting av vare", Inifilpath + "FIRMA.TXV"},
          {"StdTekst2", "Salgstekster", Inifilpath + "FIRMA.TXP"},
          {"Bransjetekst", "Bransjer", Inifilpath + "FIRMA.TXB"},
          {"Leveringstekst", "Leveringsmåte", Inifilpath + "FIRMA.TXL"}};
}

// Cleared first, so every failing return leaves `tekst` empty.
bool LesStandardtekst(const std::string& fil, std::string& tekst) {
  tekst.clear();
  struct stat st {};
  // A missing file (ENOENT) counts as an empty text and returns true; any other stat error is a
  // failure.
  if (stat(fil.c_str(), &st) != 0) return errno == ENOENT;
  // A directory or another non-regular file at the path is refused.
  if (!S_ISREG(st.st_mode)) return false;
  FILE* f = std::fopen(fil.c_str(), "rb");
  if (!f) return false;
  std::string bytes;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  // fread returning 0 means either end of file or an error; ferror tells them apart.
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) return false;
  std::string linjer;
  // Every CR is dropped, so CRLF and bare LF files read alike. One final newline is then removed,
  // matching the final CRLF that SkrivStandardtekst adds.
  for (char c : bytes)
    if (c != '\r') linjer += c;
  if (!linjer.empty() && linjer.back() == '\n') linjer.pop_back();
  tekst = TekstFraFil(linjer);
  return true;
}

// Writes CRLF line ends: CRs already present are dropped, each LF gets a CR in front, and a
// non-empty text gets a final CRLF. Example: "a\nb" becomes "a\r\nb\r\n"; an empty text gives an
// empty file.
bool SkrivStandardtekst(const std::string& fil, const std::string& tekst, std::string* melding) {
  std::string ut;
  for (char c : tekst) {
    if (c == '\r') continue;
    if (c == '\n') ut += '\r';
    ut += c;
  }
  if (!tekst.empty()) ut += "\r\n";
  // The line ends are fixed before the text is converted for the file. Only LagreUtfall::Lagret
  // counts as success, and `melding` receives the writer's message.
  return LagreInnhold(fil, TekstTilFil(ut), melding) == LagreUtfall::Lagret;
}

bool LagreInnstillingsfil(std::string* melding) {
  // The file in use first (it may be the user's own), while its error can
  // still be read; the swap then writes the main file.
  bool ok = Inifil().ReadOnly() || Inifil().UpdateFile();
  if (!ok && melding) *melding = Inifil().LastError();
  // Called whatever the first write gave, so the main file is active afterwards.
  SwapToMainIni();
  // The main file is written only if the first write succeeded; its error then fills `melding`.
  if (ok && !Inifil().ReadOnly() && !Inifil().UpdateFile()) {
    ok = false;
    if (melding) *melding = Inifil().LastError();
  }
  return ok;
}
