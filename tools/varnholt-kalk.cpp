// varnholt-kalk: calculates one component from the command line, for
// what-if runs in scripts. Loads the reference files, starts from an empty
// record (or a raw record file), applies Field=value assignments, runs
// Kalkuler and prints every record field and result variable as name=value,
// then the warnings with their prefixes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "Rorvar/Rorvar_felt.h"
#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/inifile.h"
#include "app/textfil.h"
#include "Varvindu/Objektfil.h"
#include "Varvindu/Varvindu.h"
#include "refdata/refdata.h"
#include "refdata/tabeller.h"
#include "calculators/KalkulatorKommando.h"
#include "export/EpanetEksport.h"
#include "net/nedlasting.h"
#include "rapport/rapport.h"
#include "net/sikkerhetskopi.h"
#ifdef VARNHOLT_PDF
#include "output/Tegning.h"
#include "output/ui/PdfUtskrift.h"
#include "output/utskrift.h"
#include "rapport/ui/RapportPdf.h"
#endif

namespace {

// The --hjelp text. The %KALKULATOR% marker is replaced by KalkulatorHjelp before printing, and
// the text lists the exit codes of every command below.
const char* const Hjelp =
    "Bruk: varnholt-kalk [valg] [Felt=verdi ...]\n"
    "\n"
    "Regner ut ett rørobjekt og skriver alle felt og resultater som navn=verdi,\n"
    "deretter advarslene.\n"
    "\n"
    "Felt=verdi       et felt i rørobjektet, f.eks. Diameter=110 BrukPN=2 SDR=11\n"
    "                 MaterialNr=1; tabellfelt med indeks: VannMengd[1]=10;\n"
    "                 underfelt med punktum: Vare.Varenr=123\n"
    "--objekt FIL     start fra en rå objektfil (3056 byte) i stedet for et tomt objekt\n"
    "--tom            ikke sett standardverdiene for et objekt som ikke er satt opp\n"
    "                 for beregning (uten dette får det samme verdier som i programmet)\n"
    "--xml MAPPE      les referansefilene fra denne mappen\n"
    "--materialer FIL --medier FIL --sveisemaskiner FIL --flenser FIL\n"
    "                 les denne referansefilen\n"
    "--innstilling Nøkkel=verdi\n"
    "                 en innstilling under beregningen, f.eks. SetFittingXFluxenta=1\n"
    "--lagre FIL      skriv det beregnede objektet til en rå objektfil\n"
    "--eksport FIL    skriv det beregnede objektet med alle resultater som XML (som\n"
    "                 \"Eksporter objekt som XML\")\n"
    "--database FIL [--run NAVN]\n"
    "                 regn ut et helt rørstrekk i databasen slik \"Kalkuler alt\" gjør,\n"
    "                 lagre det som programmet lagrer, og skriv én linje per objekt og\n"
    "                 summene (uten --run: rørstrekket programmet ville åpnet)\n"
    "--testside FIL [--innstilling Nøkkel=verdi ...]\n"
    "                 skriv programmets testside som PDF (A4, marger og firmaopplysninger\n"
    "                 fra brukerens innstillinger eller --innstilling)\n"
    "--database FIL [--run NAVN] --tegning UT.pdf\n"
    "                 skriv systemtegningen av rørstrekket som PDF slik den skrives ut\n"
    "                 (A4 med topptekst og rørstrekkets navn; objekter uten plassering\n"
    "                 står i øvre venstre hjørne; en tegning som går over flere sider,\n"
    "                 med pasningsmerker der linjen fortsetter, blir en PDF med like\n"
    "                 mange sider)\n"
    "--database FIL [--run NAVN] --tegning UT.pdf --plasser\n"
    "                 plasser først objektene som ikke er plassert, slik knappen\n"
    "                 \"Plasser automatisk\" gjør (lagres i databasen; et rørstrekk som\n"
    "                 ikke får plass på én side selv i minste lesbare størrelse, fortsetter\n"
    "                 på flere sider), og skriv så tegningen\n"
    "--database FIL [--run NAVN] --epanet UT.inp\n"
    "                 regn ut rørstrekket som \"Kalkuler alt\" og skriv det som en\n"
    "                 EPANET 2.2-fil (reservoar ved innløpet, rør med lengde,\n"
    "                 innerdiameter og ruhet, D-W, l/s, enkeltmotstander, uttak der\n"
    "                 vannet forlater rørstrekket, koter fra Kote)\n"
    "--database FIL --pos POS [--hent FIL.pobj] [--lagre FIL.pobj] [--eksport FIL.xml]\n"
    "                 ett objekt i databasen (POS som pos= i linjene over): les en\n"
    "                 objektfil inn i det (\"Hent objekt fra fil\"), skriv det til en\n"
    "                 objektfil (\"Lagre objekt som en fil\") og som XML, i den rekkefølgen;\n"
    "                 objektet regnes ut og lagres som når programmet viser det\n"
    "--database FIL [--run NAVN] [--pos POS] --rapport TYPE --ut FIL.html|FIL.pdf\n"
    "                 [--seksjoner LISTE] [--minimal] [--uten-rekalkulering]\n"
    "                 skriv en rapport uten vindu, som HTML eller (etter filendelsen)\n"
    "                 som A4-PDF med topptekst og sidetall. TYPE: objekt (objektrapporten\n"
    "                 av rørstrekkets første objekt, eller av objektet på --pos),\n"
    "                 rorstrekk, hydraulikk, sveisetabell, sveiseparametere, vareliste,\n"
    "                 flensemaal. LISTE for objekt: kommaseparert av objekt, materiale,\n"
    "                 ror, mekanisk, hydraulikk, tappesteder, klammer, vekt, sveising,\n"
    "                 filter, vare, eller alle (uten: objekt,ror som i dialogen).\n"
    "                 --minimal: \"Begrens detaljer i rapport\"; --uten-rekalkulering:\n"
    "                 listene regnes ikke ut på nytt først. HTML-filen viser til\n"
    "                 ../xml/teknisk.css og ../images/ som rapportene i tmp-mappen\n"
    "--oppdater-referanser [--server ADRESSE]\n"
    "                 hent referansefilene til xml-mappen som \"Hent XML-oppdateringer\n"
    "                 fra internett\" (fra innstilt nedlastingsserver, eller ADRESSE som\n"
    "                 vert[:port] eller http://...); en linje per fil: \"NAVN: erstattet\"\n"
    "                 eller \"NAVN: beholdt (grunn)\"\n"
    "--sikkerhetskopi [--mål MAPPE]\n"
    "                 ta sikkerhetskopi av mappene som er krysset av i \"Solvanta\n"
    "                 Sikkerhetskopi\", med rsync til målmappene i oppsettet (eller alle\n"
    "                 til MAPPE); én linje per mappe: \"kopiert: KILDE -> MÅL\" eller\n"
    "                 \"feilet: KILDE: hvorfor\". En mappe som ikke kan kopieres, stopper\n"
    "                 ikke de andre; en målmappe inne i en kilde utelates fra den kopien\n"
    "--hjelp          vis denne teksten\n"
    "%KALKULATOR%"
    "\n"
    "Uten filvalg brukes brukerens referansefiler (innstillingene SisteMaterialFil osv.\n"
    "eller xml-mappen), og programmets medfølgende filer når brukeren ikke har dem.\n"
    "Avslutter med 0 når beregningen gikk til ende, 1 når Kalkuler stoppet, og 2 ved\n"
    "feil i argumentene eller filene. Med --database: 0 når rørstrekket ble regnet\n"
    "ut, 2 når filen mangler, 3 når den ikke er en database (også en skadet database\n"
    "uten \"Data\", og en mappe, et navngitt rør eller en enhet, som avvises uten å\n"
    "åpnes) eller når rørstrekket er skadet (en lenke uten objekt, en lenke som ikke\n"
    "peker tilbake eller et objekt som ikke kan leses: gangen stopper der og nevner\n"
    "posisjonen, ingenting etter er regnet ut eller lagret, og summen skrives\n"
    "ikke), 4 når rørstrekket (med --pos: objektet) ikke finnes, 5 når en objektfil\n"
    "avvises (ikke 3056 byte eller feil versjon) eller en fil ikke kan skrives, 6 når\n"
    "databasen er skrivebeskyttet: alt er regnet ut og skrevet ut, men ingenting er\n"
    "lagret i den (med --hent gjøres ingenting). Uten --database gir en slik fil 2.\n"
    "Med --testside: 0 når PDF-filen ble skrevet, 2 ved feil i argumentene, 5 når\n"
    "PDF-filen ikke kunne skrives (da er ingen halvferdig fil igjen).\n"
    "Med --tegning: 0 når PDF-filen ble skrevet, 2, 3 og 4 som med --database, 5 når\n"
    "PDF-filen ikke kunne skrives, 6 når databasen er skrivebeskyttet og --plasser er\n"
    "gitt: tegningen er skrevet, men plasseringene er ikke lagret.\n"
    "Med --epanet: 0 når filen ble skrevet, 2, 3 og 4 som med --database, 5 når\n"
    "rørstrekket ikke kan eksporteres eller filen ikke kan skrives (da er ingen\n"
    "halvferdig fil igjen).\n"
    "Med --rapport: 0 når rapporten ble skrevet, 1 når den ikke kan lages (et\n"
    "tabellnummer i objektet er utenfor tabellen), 2, 3 og 4 som med --database --pos,\n"
    "3 også når rørstrekket er skadet (da skrives ingen rapport, en gammel fil blir\n"
    "stående), 5 når filen ikke kunne skrives.\n"
    "Med --oppdater-referanser: 0 når alle filene ble erstattet, 2 ved feil i\n"
    "argumentene, 8 når minst én fil er beholdt (feil innhold, eller nedlastingen\n"
    "feilet; filene etter en feilet nedlasting hentes ikke).\n"
    "Med --sikkerhetskopi: 0 når hver valgte mappe ble kopiert, 2 ved feil i\n"
    "argumentene, 7 når minst én mappe ikke ble kopiert.\n";

// Prints the text with the tool's prefix on standard error and returns 2, the code for a bad
// argument or file, so a caller can simply return Feil(...).
int Feil(const std::string& tekst) {
  std::cerr << "varnholt-kalk: " << tekst << "\n";
  return 2;
}

// Control characters would break the one-line format of a value.
std::string Linje(const std::string& s) {
  std::string r;
  // Example: a value "a", newline, "b" prints as a\x0ab, so each field stays on one name=value
  // line. Bytes from 0x80 up pass unchanged, so UTF-8 text is kept.
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      r += buf;
    } else {
      r += static_cast<char>(c);
    }
  }
  return r;
}

// One Felt=value argument. It is checked against the field list while the arguments are parsed and
// applied to the record only after the reference files are loaded. indeks holds the field's first
// index when none was given.
struct Tilordning {
  const RorFelt* felt;
  int indeks;
  std::string verdi;
};

// "Navn=verdi" or "Navn[i]=verdi".
bool TolkTilordning(const std::string& arg, Tilordning& t, std::string& feil) {
  const size_t lik = arg.find('=');
  // A missing '=' or an empty name makes this an unknown argument.
  if (lik == std::string::npos || lik == 0) {
    feil = "ukjent argument \"" + arg + "\" (ventet Felt=verdi, se --hjelp)";
    return false;
  }
  std::string navn = arg.substr(0, lik);
  t.verdi = arg.substr(lik + 1);
  bool harIndeks = false;
  int indeks = 0;
  const size_t klamme = navn.find('[');
  if (klamme != std::string::npos) {
    if (navn.back() != ']') {
      feil = "ugyldig indeks i \"" + navn + "\"";
      return false;
    }
    // The text between '[' and the final ']': "1" for VannMengd[1].
    const std::string tall = navn.substr(klamme + 1, navn.size() - klamme - 2);
    char* slutt = nullptr;
    const long v = std::strtol(tall.c_str(), &slutt, 10);
    // Only a whole decimal number in -1000..1000 is accepted, which also keeps the cast to int
    // exact; "", "1a" and "5000" are refused.
    if (tall.empty() || *slutt != '\0' || v < -1000 || v > 1000) {
      feil = "ugyldig indeks i \"" + navn + "\"";
      return false;
    }
    indeks = static_cast<int>(v);
    harIndeks = true;
    navn = navn.substr(0, klamme);
  }
  t.felt = FinnRorFelt(navn);
  if (!t.felt) {
    feil = "rørobjektet har ikke feltet \"" + navn + "\"";
    return false;
  }
  // A table field needs an index, and a single field must not have one.
  if (t.felt->antall > 1 && !harIndeks) {
    feil = "feltet " + t.felt->navn + " er en tabell: oppgi indeks, f.eks. " + t.felt->navn + "[" +
           std::to_string(t.felt->forsteIndeks) + "]";
    return false;
  }
  if (t.felt->antall == 1 && harIndeks) {
    feil = "feltet " + t.felt->navn + " er ikke en tabell";
    return false;
  }
  t.indeks = harIndeks ? indeks : t.felt->forsteIndeks;
  // Example: a field with forsteIndeks 1 and antall 3 takes the indexes 1..3, so index 0 fails
  // here and index 4 fails below, each with the range 1..3 in the message.
  if (indeks < t.felt->forsteIndeks && harIndeks) {
    feil = "indeks " + std::to_string(indeks) + " er utenfor " + t.felt->navn + "[" +
           std::to_string(t.felt->forsteIndeks) + ".." +
           std::to_string(t.felt->forsteIndeks + t.felt->antall - 1) + "]";
    return false;
  }
  if (indeks >= t.felt->forsteIndeks + t.felt->antall && harIndeks) {
    feil = "indeks " + std::to_string(indeks) + " er utenfor " + t.felt->navn + "[" +
           std::to_string(t.felt->forsteIndeks) + ".." +
           std::to_string(t.felt->forsteIndeks + t.felt->antall - 1) + "]";
    return false;
  }
  return true;
}

// The user's reference file for a settings key: the setting when it names a
// file, else the file in the user's xml folder, else the shipped one.
std::string BrukerFil(const IniFile& ini, const char* key, const char* navn) {
  // Example: with no setting naming an existing file and no xml_folder, the file is BaseFolder() +
  // "xml/" + navn; if that file is missing too, it is the shipped xml folder's copy, whose
  // existence is not checked.
  std::string fil = ini.ReadString("STANDARD", key);
  if (!fil.empty() && FileExists(fil)) return fil;
  std::string mappe = ini.ReadString("FOLDERS", "xml_folder");
  if (mappe.empty()) mappe = BaseFolder() + "xml/";
  fil = IncludeTrailingSlash(mappe) + navn;
  if (FileExists(fil)) return fil;
  return ShippedDataFolder() + "xml/" + navn;
}

}  // namespace

// Batch mode: a whole run of a database, walked by the editor's own code.
int KjorRunde(const std::vector<std::string>& args) {
  std::string fil, ror, pos, hent, lagre, eksport;
  const std::pair<const char*, std::string*> valg[] = {{"--database", &fil}, {"--run", &ror},
                                                       {"--pos", &pos},      {"--hent", &hent},
                                                       {"--lagre", &lagre},  {"--eksport", &eksport}};
  // Every option here takes a value: an unknown word, or a known option standing last, stops
  // parsing with exit 2. An option given twice keeps its last value.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string* mal = nullptr;
    for (const auto& [navn, m] : valg)
      if (a == navn) mal = m;
    if (mal && i + 1 < args.size())
      *mal = args[++i];
    else
      return Feil("med --database kan bare --run, --pos, --hent, --lagre og --eksport brukes, ikke \"" + a + "\"");
  }
  if (fil.empty()) return Feil("--database mangler filnavn");
  // Any of --hent, --lagre or --eksport selects the one-object mode, which needs --pos; --pos
  // without any of them is refused as well.
  const bool objekt = !hent.empty() || !lagre.empty() || !eksport.empty();
  if (objekt != !pos.empty()) return Feil("--pos hører sammen med --hent, --lagre eller --eksport");
  if (objekt && !ror.empty()) return Feil("--run og --pos kan ikke brukes sammen");
  char* slutt = nullptr;
  // strtol only runs when a position was given, and objekt is then true, so slutt is always set
  // before it is read. Example: "12x" fails on the trailing x, and "0" or a value above INT32_MAX
  // fails the range check.
  const long p = pos.empty() ? 0 : std::strtol(pos.c_str(), &slutt, 10);
  if (objekt && (*slutt != '\0' || p <= 0 || p > INT32_MAX)) return Feil("ugyldig posisjon \"" + pos + "\"");
  // Start-up runs only after every argument has passed its checks, so a usage error never touches
  // the program's state.
  StartUp({});
  AdvarselFormExists = false;
  std::string feil;
  const int rc = objekt ? KjorObjektfil(fil, static_cast<int32_t>(p), hent, lagre, eksport, feil)
                        : KjorKalkulatorRunde(fil, ror, std::cout, feil);
  // The runners return their exit code and fill feil; the text is only printed for a non-zero
  // code.
  if (rc != 0) std::cerr << "varnholt-kalk: " << feil << "\n";
  ShutDown();
  return rc;
}

// The test page as a PDF file, without a window. Settings are read from the
// user's file and never written.
int KjorTestside(const std::vector<std::string>& args) {
  std::string ut;
  std::vector<std::pair<std::string, std::string>> innstillinger;
  // Every option here takes a value, --testside included, and the last --testside wins.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) return Feil("valget " + a + " mangler en verdi");
    const std::string& v = args[++i];
    if (a == "--testside") {
      ut = v;
    } else if (a == "--innstilling" && v.find('=') != std::string::npos && v[0] != '=') {
      innstillinger.emplace_back(v.substr(0, v.find('=')), v.substr(v.find('=') + 1));
    } else {
      return Feil("med --testside kan bare --innstilling Nøkkel=verdi brukes, ikke \"" + a + " " + v + "\"");
    }
  }
#ifdef VARNHOLT_PDF
  IniFile brukerIni;
  const std::string ini = BaseFolder() + "etc/solvanta.ini";
  if (FileExists(ini)) brukerIni.Open(ini);
  SetStdSec("STANDARD");
  // The user's whole STANDARD section is copied into the in-memory settings first and the
  // command-line pairs after it, so --innstilling overrides a stored key.
  for (const std::string& key : brukerIni.Keys("STANDARD"))
    SetRegStr(key, brukerIni.ReadString("STANDARD", key));
  for (const auto& [key, v] : innstillinger) SetRegStr(key, v);
  RotatedView = GetRegBoolean("RotatedView");
  PrintPreView = nopaint;
  std::string feil;
  // SkrivPDF's failure text is printed and the exit code is 5.
  if (!SkrivPDF(ut, feil)) {
    std::cerr << "varnholt-kalk: " << feil << "\n";
    return 5;
  }
  return 0;
#else
  // Without PDF support the command is refused with exit 2.
  return Feil("dette programmet er bygget uten PDF-utskrift (VARNHOLT_UI=OFF)");
#endif
}

// "--database FIL [--run NAVN] <utValg> UT": the options of a command that
// writes one run to a file. 0, or the exit code of a wrong argument.
int LesRundeValg(const std::vector<std::string>& args, const std::string& utValg, std::string& fil,
                 std::string& ror, std::string& ut) {
  // Each of the three options takes the next argument, the last occurrence winning. Example:
  // --database d.db --tegning u.pdf gives fil = d.db and ut = u.pdf, with ror left empty.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if ((a == "--database" || a == "--run" || a == utValg) && i + 1 < args.size())
      (a == "--database" ? fil : a == "--run" ? ror : ut) = args[++i];
    else
      return Feil("med " + utValg + " kan bare --database FIL og --run NAVN brukes, ikke \"" + a + "\"");
  }
  if (fil.empty()) return Feil(utValg + " trenger --database FIL");
  return 0;
}

// The drawing of a run as PDF pages, as it is printed.
int KjorTegning(std::vector<std::string> args) {
  std::string fil, ror, ut;
  // A switch only where an option may stand: a file or run named
  // "--plasser" after --tegning, --database or --run is that name.
  bool plassere = false;
  // Removes the first --plasser that stands where an option may stand, skipping the value after
  // --database, --run and --tegning, so LesRundeValg only sees options with values. Example: --run
  // --plasser --plasser names the run "--plasser" and takes the second word as the switch; any
  // further --plasser is left in and refused by LesRundeValg.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--database" || args[i] == "--run" || args[i] == "--tegning") {
      ++i;
    } else if (args[i] == "--plasser" && !plassere) {
      plassere = true;
      // The i-- makes up for the erase, so the element that moved into position i is not skipped.
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i--));
    }
  }
  if (const int rc = LesRundeValg(args, "--tegning", fil, ror, ut); rc != 0) return rc;
#ifdef VARNHOLT_PDF
  StartUp({});
  AdvarselFormExists = false;
  std::string feil;
  // A non-zero code from opening the run is passed through and nothing is drawn.
  int rc = AapneRorstrekk(fil, ror, feil);
  if (rc == 0) {
    RotatedView = GetRegBoolean("RotatedView");
    // As the button does: laid out to the page and stored.
    if (plassere) PlasserAutomatisk(Tegneomraade());
    PrintPreView = paintTheBox;
    PrinterTitle = GetRorStrekkNavn();  // the PDF's title
    // The PDF is written before the read-only check, so with a read-only database the drawing
    // exists on disk and the exit code is still 6.
    if (!SkrivPDF(ut, feil)) {
      rc = 5;
    } else if (plassere && DatabaseSkrivebeskyttet()) {
      // Drawn as laid out, but the placements are not kept: say so.
      feil = SkrivebeskyttetMelding(fil);
      rc = 6;
    }
    // Only reached after a successful open.
    EditorSlutt();
  }
  if (rc != 0) std::cerr << "varnholt-kalk: " << feil << "\n";
  ShutDown();
  return rc;
#else
  return Feil("dette programmet er bygget uten PDF-utskrift (VARNHOLT_UI=OFF)");
#endif
}

// The run as an EPANET input file.
int KjorEpanet(const std::vector<std::string>& args) {
  std::string fil, ror, ut;
  // Argument parsing is the same as for --tegning. The export itself, including its exit code and
  // message, is left to KjorEpanetEksport.
  if (const int rc = LesRundeValg(args, "--epanet", fil, ror, ut); rc != 0) return rc;
  StartUp({});
  AdvarselFormExists = false;
  std::string feil;
  const int rc = KjorEpanetEksport(fil, ror, ut, feil);
  if (rc != 0) std::cerr << "varnholt-kalk: " << feil << "\n";
  ShutDown();
  return rc;
}

namespace {

// "objekt,ror,..." into the section boxes of the pipe report.
bool TolkSeksjoner(const std::string& liste, RapportValg& v) {
  // objekt and ror are the defaults. They are cleared first so a given list replaces them instead
  // of adding to them. Example: "vekt,filter" turns on only those two, "alle" turns on all eleven,
  // and an unknown or empty item, as in "vekt,,filter", makes the whole list invalid.
  v.objekt = v.ror = false;
  bool* felt[] = {&v.objekt,  &v.materiale, &v.ror,   &v.mekanisk, &v.hydraulikk, &v.tappesteder,
                  &v.klammer, &v.vekt,      &v.sveising, &v.filter, &v.vare};
  const char* navn[] = {"objekt",  "materiale", "ror",      "mekanisk", "hydraulikk", "tappesteder",
                        "klammer", "vekt",      "sveising", "filter",   "vare"};
  std::stringstream ss(liste);
  std::string s;
  while (std::getline(ss, s, ',')) {
    bool kjent = false;
    for (size_t i = 0; i < std::size(navn); ++i)
      if (s == navn[i] || s == "alle") *felt[i] = kjent = true;
    if (!kjent) return false;
  }
  return true;
}

// True when s ends with slutt; an empty slutt always matches.
bool Slutter(const std::string& s, const std::string& slutt) {
  return s.size() >= slutt.size() && s.compare(s.size() - slutt.size(), slutt.size(), slutt) == 0;
}

}  // namespace

// Any report without a window, as HTML or PDF.
int KjorRapport(const std::vector<std::string>& args) {
  std::string fil, ror, pos, type, ut, seksjoner;
  RapportValg valg;
  const std::pair<const char*, std::string*> verdier[] = {{"--database", &fil}, {"--run", &ror},
                                                          {"--pos", &pos},      {"--rapport", &type},
                                                          {"--ut", &ut},        {"--seksjoner", &seksjoner}};
  // The valued options are parsed as in KjorRunde, plus the two switches, which take no value.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string* mal = nullptr;
    for (const auto& [navn, m] : verdier)
      if (a == navn) mal = m;
    if (mal && i + 1 < args.size())
      *mal = args[++i];
    else if (a == "--minimal")
      valg.minimal = true;
    else if (a == "--uten-rekalkulering")
      valg.rekalkuler = false;
    else
      return Feil("med --rapport kan bare --database, --run, --pos, --ut, --seksjoner, --minimal og "
                  "--uten-rekalkulering brukes, ikke \"" + a + "\"");
  }
  RapportType t;
  if (!RapportFraNavn(type, t)) return Feil("ukjent rapport \"" + type + "\" (se --hjelp)");
  if (fil.empty()) return Feil("--rapport trenger --database FIL");
  // The output type is taken from the ending: .pdf or .PDF means PDF, and .html, .htm or .HTML
  // means HTML. Any other ending, .Htm included, is refused.
  const bool pdf = Slutter(ut, ".pdf") || Slutter(ut, ".PDF");
  if (!pdf && !Slutter(ut, ".html") && !Slutter(ut, ".htm") && !Slutter(ut, ".HTML"))
    return Feil("--ut må være en fil som slutter på .html eller .pdf");
  if (!seksjoner.empty() && !TolkSeksjoner(seksjoner, valg)) return Feil("ukjent seksjon i \"" + seksjoner + "\"");
  char* slutt = nullptr;
  const long p = pos.empty() ? 0 : std::strtol(pos.c_str(), &slutt, 10);
  // Unlike KjorRunde, --pos is optional here, and p stays 0 when it is absent.
  if (!pos.empty() && (*slutt != '\0' || p <= 0 || p > INT32_MAX)) return Feil("ugyldig posisjon \"" + pos + "\"");
#ifndef VARNHOLT_PDF
  // Refused before start-up, so nothing is opened.
  if (pdf) return Feil("dette programmet er bygget uten PDF-utskrift (VARNHOLT_UI=OFF)");
#endif
  StartUp({});
  AdvarselFormExists = false;
  std::string feil;
  int rc = AapneForRapport(fil, ror, static_cast<int32_t>(p), feil);
  if (rc == 0) {
    bool ok = false;
#ifdef VARNHOLT_PDF
    if (pdf) {
      ok = SkrivRapportSomPDF(t, valg, ut, feil);
      // A message starting "Rapporten kan ikke" is the report refusing itself and is left to
      // become exit 1 below; any other failure is taken as a write failure, exit 5.
      if (!ok && feil.rfind("Rapporten kan ikke", 0) != 0) rc = 5;
    }
#endif
    if (!pdf) {
      ok = SkrivRapport(t, valg, ut, feil);
      if (!ok && feil.rfind("Rapporten kan ikke", 0) != 0) rc = 5;
      // The text-file routines report a failed write themselves; the file
      // is only done when its closing line is there. Read only a written
      // file: reading a folder of that name throws.
      std::error_code ec;
      std::string alt;
      if (ok && std::filesystem::is_regular_file(ut, ec)) {
        std::ifstream inn(ut, std::ios::binary);
        alt.assign(std::istreambuf_iterator<char>(inn), std::istreambuf_iterator<char>());
      }
      // Example: a file that stops short of the closing line means the write broke off partway, so
      // even a call that reported success gives exit 5.
      if (ok && !Slutter(alt, "</body></html>\r\n")) {
        feil = "Kan ikke skrive rapporten til \"" + ut + "\"";
        rc = 5;
      }
    }
    // A run recalculated only up to damage in the file gives no report.
    if (!ok && !RundeSkade().empty()) rc = 3;
    // A failure not classed above is the report itself refusing: exit 1.
    if (!ok && rc == 0) rc = 1;
    DataArk.Done();
  }
  if (rc != 0) std::cerr << "varnholt-kalk: " << feil << "\n";
  ShutDown();
  return rc;
}

// The data update without a window: one line per file, what was replaced
// and what was kept and why.
int KjorOppdaterReferanser(const std::vector<std::string>& args) {
  std::string server;
  for (size_t i = 0; i < args.size(); ++i) {
    // The command's own flag is skipped wherever it stands; besides it, only --server with a value
    // is accepted.
    if (args[i] == "--oppdater-referanser") continue;
    if (args[i] == "--server" && i + 1 < args.size()) server = args[++i];
    else return Feil("med --oppdater-referanser kan bare --server ADRESSE brukes, ikke \"" + args[i] + "\"");
  }
  StartUp({});
  // The configured server is only looked up after start-up.
  if (server.empty()) server = NedlastingsServer();
  bool alle = true;
  for (const OppdateringsUtfall& u : OppdaterReferansefiler(server, nullptr)) {
    // Each reason goes through Linje, so every file keeps to a single output line.
    std::cout << u.navn << ": " << (u.erstattet ? "erstattet" : "beholdt (" + Linje(u.grunn) + ")") << "\n";
    alle = alle && u.erstattet;
  }
  ShutDown();
  // Exit 8 when any file was kept; an empty list of outcomes gives 0.
  return alle ? 0 : 8;
}

// "--sikkerhetskopi [--mål MAPPE]": the system backup as the window's saved
// choices say, every folder tried, one line each.
int KjorSikkerhetskopi(const std::vector<std::string>& args) {
  std::string mal;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--sikkerhetskopi") continue;
    // An empty folder after --mål is refused like an unknown argument.
    if (args[i] == "--mål" && i + 1 < args.size() && !args[i + 1].empty()) {
      mal = args[++i];
      continue;
    }
    return Feil("--sikkerhetskopi tar bare --mål MAPPE, ikke \"" + args[i] + "\"");
  }
  // A folder named on the command line is relative to where it is given;
  // the other reasons to refuse it stand.
  if (!mal.empty() && BackupMalFeil(mal).find("ikke en full sti") != std::string::npos)
    mal = std::filesystem::absolute(mal).lexically_normal().string();
  StartUp({});
  std::vector<Kopiering> kopier;
  std::string feil;
  BackupKopier(LesBackupValg(), kopier, feil, mal);
  LogLine("Starter sikkerhetskopiering.");
  size_t kopiert = 0;
  // Every copy is tried even after one has failed: the log gets the command line or the failure,
  // and standard out gets one line per folder.
  for (const Kopiering& k : kopier) {
    std::string melding;
    if (KjorKopi(k, melding)) {
      ++kopiert;
      LogLine(KommandoLinje(k));
      std::cout << "kopiert: " << Linje(k.kilde) << " -> " << Linje(k.mal) << "\n";
    } else {
      LogLine("FEIL: Kopieringen av " + k.kilde + " mislyktes: " + melding);
      std::cout << "feilet: " << Linje(k.kilde) << ": " << Linje(melding) << "\n";
    }
  }
  std::cout << kopiert << " av " << kopier.size() << " mapper kopiert\n";
  LogLine("Sikkerhetskopiering ferdig.");
  ShutDown();
  // Exit 7 when any copy failed; an empty list prints 0 of 0 and gives 0.
  return kopiert == kopier.size() ? 0 : 7;
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The three commands that write a file are found by their flag anywhere in the arguments and
  // checked first, so --database d --tegning x.pdf draws instead of running the batch calculation.
  // Of the remaining four flags, the one that comes first in argument order decides.
  if (std::find(args.begin(), args.end(), "--epanet") != args.end()) return KjorEpanet(args);
  if (std::find(args.begin(), args.end(), "--rapport") != args.end()) return KjorRapport(args);
  if (std::find(args.begin(), args.end(), "--tegning") != args.end()) return KjorTegning(args);
  for (const auto& a : args) {
    if (a == "--database") return KjorRunde(args);
    if (a == "--testside") return KjorTestside(args);
    if (a == "--oppdater-referanser") return KjorOppdaterReferanser(args);
    if (a == "--sikkerhetskopi") return KjorSikkerhetskopi(args);
  }
  // The tank heating and the water demand tab "Annet" work on a calculated
  // record: they take the record path below; the other calculators need none.
  bool paaObjekt = false;
  ObjektKalkulator objektKalk;
  // results that never reached their reader (a full disk, a closed pipe)
  // are no results: said, and exit 2
  auto skrevet = [](int rc) {
    std::cout.flush();
    return std::cout ? rc : Feil("kan ikke skrive resultatene til standard ut");
  };
  // Only as the first argument: --kalkulator NAME, then the calculator's own arguments. A
  // calculator that needs no record runs at once. One that works on a record is set up in
  // objektKalk, and its remaining arguments are parsed below as ordinary options and Felt=value
  // assignments.
  if (!args.empty() && args[0] == "--kalkulator") {
    if (args.size() < 2) return Feil("--kalkulator mangler navnet på kalkulatoren (se --hjelp)");
    const std::string navn = args[1];
    std::vector<std::string> rest(args.begin() + 2, args.end());
    if (!KalkulatorPaaObjekt(navn, rest, objektKalk))
      return skrevet(KjorKalkulator(navn, rest, std::cout, std::cerr));
    paaObjekt = true;
    args = rest;
  }
  std::string objektFil, lagreFil, eksportFil, xmlMappe, materialFil, medieFil, sveiseFil, flensFil;
  bool tom = false;
  std::vector<std::pair<std::string, std::string>> innstillinger;
  std::vector<Tilordning> tilordninger;

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value; false when the option stands last.
    auto verdi = [&](std::string& ut) {
      if (i + 1 >= args.size()) return false;
      ut = args[++i];
      return true;
    };
    if (a == "--hjelp" || a == "-h" || a == "--help") {
      std::string h = Hjelp;
      // 12 is the length of "%KALKULATOR%".
      h.replace(h.find("%KALKULATOR%"), 12, KalkulatorHjelp);
      std::cout << h;
      return 0;
    } else if (a == "--tom") {
      tom = true;
    } else if (a == "--objekt" || a == "--lagre" || a == "--eksport" || a == "--xml" || a == "--materialer" ||
               a == "--medier" || a == "--sveisemaskiner" || a == "--flenser" ||
               a == "--innstilling") {
      std::string v;
      if (!verdi(v)) return Feil("valget " + a + " mangler en verdi");
      if (a == "--objekt") objektFil = v;
      else if (a == "--lagre") lagreFil = v;
      else if (a == "--eksport") eksportFil = v;
      else if (a == "--xml") xmlMappe = v;
      else if (a == "--materialer") materialFil = v;
      else if (a == "--medier") medieFil = v;
      else if (a == "--sveisemaskiner") sveiseFil = v;
      else if (a == "--flenser") flensFil = v;
      else {
        const size_t lik = v.find('=');
        if (lik == std::string::npos || lik == 0)
          return Feil("--innstilling venter Nøkkel=verdi, ikke \"" + v + "\"");
        innstillinger.emplace_back(v.substr(0, lik), v.substr(lik + 1));
      }
    } else if (a.rfind("--", 0) == 0) {
      return Feil("ukjent valg \"" + a + "\" (se --hjelp)");
    } else {
      Tilordning t;
      std::string feil;
      if (!TolkTilordning(a, t, feil)) return Feil(feil);
      tilordninger.push_back(t);
    }
  }

  // The user's settings are only read: the tool never writes them. The
  // in-memory settings have no file, so the loaders' notes stay in memory.
  IniFile brukerIni;
  {
    // A solvanta.ini in the current folder is preferred to the one under BaseFolder().
    std::string ini = FileExists("solvanta.ini") ? "solvanta.ini" : BaseFolder() + "etc/solvanta.ini";
    if (FileExists(ini)) brukerIni.Open(ini);
  }
  SetStdSec("STANDARD");
  // Only these two keys are taken from the user's file, and the --innstilling pairs then override
  // them.
  for (const char* key : {SetFittingXFluxentaKey, SetFittingXFluxentaNullKey})
    SetRegStr(key, brukerIni.ReadString("STANDARD", key));
  for (const auto& [key, v] : innstillinger) SetRegStr(key, v);

  // Picks the file for one kind of reference data: the explicit option first, then the --xml
  // folder, then BrukerFil. Example: --xml /d gives /d/ followed by MaterialFil for the materials.
  auto velg = [&](const std::string& valgt, const char* key, const char* navn) {
    if (!valgt.empty()) return valgt;
    if (!xmlMappe.empty()) return IncludeTrailingSlash(xmlMappe) + navn;
    return BrukerFil(brukerIni, key, navn);
  };
  const std::string matFil = velg(materialFil, "SisteMaterialFil", MaterialFil);
  const std::string medFil = velg(medieFil, "SisteVeskeFil", VeskeFil);
  const std::string sveFil = velg(sveiseFil, "SisteSveisemaskinFil", SveiseFil);
  // A file named on the command line must be there; of the others only the
  // materials are needed to calculate at all.
  for (const std::string& f : {materialFil, medieFil, sveiseFil, flensFil, matFil})
    if (!f.empty() && !FileExists(f)) return Feil("finner ikke referansefilen " + f);

  AdvarselFormExists = true;
  NullstillTabeller();
  NullstillDimensjonTabeller();
  HentMaterialer(matFil);
  // A missing media or welding machine file only gives a warning, and the calculation goes on
  // without that data.
  if (FileExists(medFil))
    HentMedier(medFil);
  else
    std::cerr << "varnholt-kalk: finner ikke " << medFil << ", beregner uten medier\n";
  if (FileExists(sveFil))
    HentSveisemaskin(sveFil);
  else
    std::cerr << "varnholt-kalk: finner ikke " << sveFil << ", beregner uten sveisemaskiner\n";
  if (!flensFil.empty()) HentFlensData(flensFil);
  // Loading problems (not the progress lines) go to standard error.
  for (const std::string& m : AdvarselListe)
    if (!m.empty() && m[0] != ' ') std::cerr << "varnholt-kalk: " << m << "\n";
  // A materials file that yielded no material stops the run with exit 2.
  if (MaxMaterial == 0) return Feil("ingen materialer i " + matFil);
  // Cleared, so the warnings printed later are the calculation's alone.
  AdvarselListe.clear();

  // The record to calculate.
  RorRecord& o = ValgtObjekt;
  o = RorRecord{};
  if (!objektFil.empty()) {
    // A pipe or a device would never end (or never start) the read.
    std::error_code ec;
    // Only an existing path that is not a regular file is refused here; a missing file fails the
    // open below.
    if (std::filesystem::exists(objektFil, ec) && !std::filesystem::is_regular_file(objektFil, ec))
      return Feil("objektfilen " + objektFil + " er ikke en vanlig fil");
    std::ifstream f(objektFil, std::ios::binary);
    if (!f) return Feil("kan ikke åpne objektfilen " + objektFil);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The file must be exactly the size of one record. It is then copied over the record byte for
    // byte, with no check of its contents here.
    if (bytes.size() != sizeof(RorRecord))
      return Feil("objektfilen " + objektFil + " har " + std::to_string(bytes.size()) +
                  " byte, et rørobjekt har " + std::to_string(sizeof(RorRecord)));
    std::memcpy(&o, bytes.data(), sizeof o);
  } else {
    // An empty record only gets its version set; a loaded one keeps the version from its file.
    SettVersjon(o);
  }
  // As the editor does for a record that was never calculated.
  if (!o.Kalkuler && !tom) SettStandardVerdier(o);

  bool materialNavnGitt = false, materialNrGitt = false;
  for (const Tilordning& t : tilordninger) {
    std::string feil;
    // Assignments are applied in command-line order, so a field given twice keeps its last value.
    if (!SettFelt(o, *t.felt, t.indeks, t.verdi, feil)) return Feil(t.felt->navn + ": " + feil);
    materialNavnGitt |= t.felt->navn == "Material";
    materialNrGitt |= t.felt->navn == "MaterialNr";
  }
  // Choosing a material by number also names it, as the material list does.
  if (materialNrGitt && !materialNavnGitt && o.MaterialNr >= 0 && o.MaterialNr < MaxMaterial)
    o.Material.set(Materiale[o.MaterialNr].MaterialNavn.str());

  if (paaObjekt) {
    // the calculators print their results only: a file asked for is refused
    // rather than silently not written
    if (!lagreFil.empty() || !eksportFil.empty())
      return Feil("--lagre og --eksport gjelder ett objekt, ikke --kalkulator");
    // A non-zero code from setting the calculator's fields is returned as the exit code.
    if (const int rc = SettObjektKalkulatorFelt(objektKalk, std::cerr)) return rc;
  }

  // Cleared before Kalkuler, so the printed result variables come from this calculation.
  NullstillResultater();
  const bool ok = Kalkuler();
  // the calculator's own result decides, not the component's
  if (paaObjekt) return skrevet(SkrivObjektKalkulator(objektKalk, std::cout, std::cerr));

  // The output opens with "# Kalkuler: ja" or "nei", then the fields, the result variables, "#
  // Advarsler: N" and the warnings, which is the layout LesLinjer splits.
  std::ostringstream ut;
  ut << "# Kalkuler: " << (ok ? "ja" : "nei") << "\n";
  for (const RorFelt& f : RorFelter()) {
    if (f.antall == 1) {
      ut << f.navn << "=" << Linje(FeltTekst(o, f, f.forsteIndeks)) << "\n";
    } else {
      // A table field prints one line per index, as Name[i]=value, from its first index on.
      for (int i = f.forsteIndeks; i < f.forsteIndeks + f.antall; ++i)
        ut << f.navn << "[" << i << "]=" << Linje(FeltTekst(o, f, i)) << "\n";
    }
  }
  for (const ResultatVariabel& v : ResultatVariabler())
    ut << v.navn << "=" << TallTekst(ResultatVerdi(v)) << "\n";
  ut << "# Advarsler: " << AdvarselListe.size() << "\n";
  for (const std::string& m : AdvarselListe) ut << Linje(m) << "\n";
  std::cout << ut.str();

  // The results are printed before the record is saved, so a save failure still leaves them on
  // standard out while the exit code is 2.
  if (!lagreFil.empty()) {
    // As "Lagre objekt som en fil": a pipe or a device is never opened.
    std::string feil;
    if (!SkrivObjektfil(lagreFil, o, feil)) return Feil(feil);
  }
  if (!eksportFil.empty()) {
    std::string feil;
    if (!SkrivObjektXml(eksportFil, o, feil)) return Feil(feil);
  }
  // Exit 1 when Kalkuler stopped, even though everything was printed and saved.
  return ok ? 0 : 1;
}
