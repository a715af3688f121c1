/*
 * Builds TFM marking codes from the window's fields, takes stored codes apart again, increments
 * running numbers, and manages the five list files in the TFM data folder. InstallerTFMLister
 * writes the built-in lists for any missing file. The readers load those files, TFMFiltrer and
 * TFMFixSystem narrow or select entries by their leading characters, and TFMSok searches the
 * TFMStore upper-case form. Text is UTF-8 in memory and passes through TekstTilFil and TekstFraFil
 * at the file boundary, so character counts go by UTF-8 lead bytes.
 */
#include "calculators/TFM.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/cp1252.h"
#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/trygglagring.h"
#include "app/textfil.h"

namespace {

// The first n characters of a UTF-8 text (Norwegian letters count as one).
std::string Tegn(const std::string& s, size_t n) {
  // Steps over each lead byte and its 10xxxxxx continuation bytes, so Tegn("ØST", 2) returns the
  // three bytes of "ØS".
  size_t i = 0, tegn = 0;
  while (i < s.size() && tegn < n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++tegn;
  }
  return s.substr(0, i);
}
// Counts each byte that is not a continuation byte, so each character counts once.
size_t AntallTegn(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Each line begins with the code that TFMKode keeps: the text up to the first blank.
const std::vector<std::string> kLokalisering = {"B1 BYGG 1", "B2 BYGG 2", "HA HALL A", "HB HALL B", "S1 SONE 1",
                                                "S2 SONE 2", "K1 KAI 1",  "K2 KAI 2",  "LHT1 LEILIGHET 1"};
const std::vector<std::string> kHovedgrupper = {"1. LEDIG", "2. BYGNING", "3. VVS", "4. ELKRAFT",
                                                "5. TELE OG AUTOMATISERING", "6. ANDRE INSTALLASJONER",
                                                "7. UTENDØRS", "9. PROSESSYSTEM FOR BEDRIFTEN"};
const std::vector<std::string> kSystemgrupper = {
    "10. LEDIG", "20. LEDIG", "21. GRUNN OG FUNDAMENT", "22. RÅBYGG", "23. YTTERVEGGER",
    "24. INNVENDIGE OVERFLATER", "26. YTTERTAK", "27. FAST INVENTAR", "28. LØST INVENTAR", "29. ROMDANNELSE",
    "30. LEDIG", "31. SANITÆR", "32. VARMESYSTEM", "33. BRANNSLOKKING", "34. GASS OG TRYKKLUFTSYSTEM",
    "35. KULDE /KJØLESYSTEM", "36. LUFTBEHANDLING", "37. LEDIG", "38. KJØKKEN", "39. SPESIALSYSTEM",
    "40. LEDIG", "41. GENERELLE SYSTEM", "42. HØYSPENNING", "43. FORDELINGER", "44. LYS",
    "45. ELEKTRISK VARME", "46. DRIFTSTEKNISK", "47. LEDIG", "48. LEDIG", "49. SPESIALSYSTEM",
    "50. LEDIG", "51. GENERELLE SYSTEM", "52. DATAKOMMUNIKASJON", "53. TELEFON", "54. ALARM OG SIGNAL",
    "55. LYD OG BILDE ", "56. AUTOMATISERING", "57. INTEGRERT KOMMUNIKASJON", "58. LEDIG", "59. SPESIALSYSTEM",
    "60. LEDIG", "61. RESERVEKRAFT", "62. HEISER", "63. INTERNTRANSPORT", "64. SAMMENSATTE ENHETER",
    "65. AVFALL OG RENHOLD", "67. SIKRING", "68. SKJERMING", "69. SPESIALSYSTEM", "70. LEDIG",
    "71. TERRENGBEHANDLING", "72. KONSTRUKSJONER", "73. UTENDØRS VVS", "74. UTENDØRS ELKRAFT",
    "75. UTENDØRS TELE OG AUTOMASJON", "76. VEIER OG PLASSER", "77. PARK OG HAGE",
    "78. VANN OG AVLØP (VA-SYSTEMER)", "79. SPESIALSYSTEM", "80. LEDIG", "90. LEDIG"};
const std::vector<std::string> kProduktgrupper = {
    "A. BÆRENDE / ROMDANNENDE", "B. INNEBYGGENDE", "C. KOMPLETERENDE", "D. ÅPNENDE", "E. BEKLEDENDE",
    "F. INNREDENDE VEGGFAST", "G. MØBLERENDE / UTSTYR / INVENTAR", "H. HJELPENDE (MOBILT)", "I. PRODUSERENDE",
    "J. FORSTERKENDE", "K. OVERFØRENDE / TRANSPORTERENDE", "L. OMFORMENDE / VEKSLENDE",
    "M. FILTRERENDE / RENSENDE", "N. LAGRENDE", "O. PROSESSERENDE", "Q. VERNENDE / DEMPENDE", "R. REGISTRERENDE",
    "S. STENGENDE / REGULERENDE", "U. UTTAKENDE", "V. UTVENDIG", "X. EL.PRODUKTER", "Y. SPESIELT",
    "Z. SPESIELLE PROSESSUTSTYR FOR VIRKSOMHETEN"};
const std::vector<std::string> kTekst = {"EKSEMPELTEKST, TRYKK PÅ KNAPPEN TIL VENSTRE FOR Å REDIGERE LISTEN"};

// Indexed by static_cast of TFMListe, so the order must stay that of the enum.
const char* const kFilNavn[AntallTFMLister] = {"tfm-lokalisering.txt", "tfm-system.txt", "tfm-systemgruppe.txt",
                                               "tfm-produkt.txt", "tfm-tekst.txt"};

bool SkrivLinjer(const std::string& fil, const std::vector<std::string>& linjer, std::string* melding = nullptr) {
  std::string tekst;
  for (const std::string& l : linjer) tekst += l + "\r\n";
  return LagreInnhold(fil, TekstTilFil(tekst), melding) == LagreUtfall::Lagret;
}
// On failure `linjer` is left untouched; blank lines are kept, unlike in LesTFMListe, and the '\r'
// of each CRLF is dropped because the file is read in binary.
bool LesLinjer(const std::string& fil, std::vector<std::string>& linjer) {
  std::ifstream f(fil, std::ios::binary);
  if (!f) return false;
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) return false;
  linjer.clear();
  std::istringstream tekst(TekstFraFil(bytes));
  std::string l;
  while (std::getline(tekst, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    linjer.push_back(l);
  }
  return true;
}

}  // namespace

// Location "B1 BYGG 1", system "360", Nr1 "01", component "LA", Nr2 "01" and no ID number give
// "+B1=360.01-LA01", or "+B1=360.01-LA01T" when Unik is set.
std::string TFMKode(const TFMFelt& f) {
  const std::string suffiks = f.Unik ? "T" : f.IDNr;
  std::string p = Tegn(f.Produkt, 2);
  if (p.size() == 2 && p[1] == ' ') p.resize(1);
  const size_t blank = f.Lokalisering.find(' ');
  const std::string l = blank == std::string::npos ? f.Lokalisering : f.Lokalisering.substr(0, blank);
  return "+" + l + "=" + Tegn(f.System, 3) + "." + f.Nr1 + "-" + p + f.Nr2 + suffiks;
}

// Splits at the first comma; a line without one is all code and empty text.
// "+B1=360.01-K01A,Kabel" gives location "B1", system "360", Nr1 "01", component "K", Nr2 "01" and
// IDNr "A"; a suffix of exactly "T" sets Unik instead.
TFMFelt TFMFraLinje(const std::string& linje) {
  TFMFelt f;
  const size_t komma = linje.find(',');
  std::string kode = linje.substr(0, komma);
  f.Tekst = komma == std::string::npos ? "" : linje.substr(komma + 1);
  if (!kode.empty()) kode.erase(0, 1);  // the "+"
  // Takes the text before the separator and drops both; a missing separator takes everything that
  // is left, so every later field comes out empty.
  auto ta = [&](char skille) {
    const size_t p = kode.find(skille);
    std::string del = kode.substr(0, p);
    kode = p == std::string::npos ? "" : kode.substr(p + 1);
    return del;
  };
  f.Lokalisering = ta('=');
  f.System = ta('.');
  f.Nr1 = ta('-');
  // A one-letter component is followed by a digit: take the letters only.
  size_t n = 0;
  while (n < kode.size() && n < 2 && std::isalpha(static_cast<unsigned char>(kode[n]))) ++n;
  f.Produkt = kode.substr(0, n);
  std::string rest = kode.substr(n);
  size_t siffer = 0;
  while (siffer < rest.size() && std::isdigit(static_cast<unsigned char>(rest[siffer]))) ++siffer;
  f.Nr2 = rest.substr(0, siffer);
  const std::string suffiks = rest.substr(siffer);
  f.Unik = suffiks == "T";
  f.IDNr = f.Unik ? "" : suffiks;
  return f;
}

bool TFMPluss(std::string& felt) {
  // Eighteen digits at most keep both stoll and the +1 within long long.
  if (felt.empty() || felt.size() > 18) return false;
  for (char c : felt)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  std::string s = std::to_string(std::stoll(felt) + 1);
  // "009" becomes "010"; "99" becomes "100", because padding only lengthens and never cuts.
  if (s.size() < felt.size()) s.insert(0, felt.size() - s.size(), '0');
  felt = s;
  return true;
}

const char* TFMFilNavn(TFMListe l) { return kFilNavn[static_cast<int>(l)]; }
std::string TFMMappe() { return SolvantaPath("data\\tfm"); }
const std::vector<std::string>& TFMHovedgrupper() { return kHovedgrupper; }
const std::vector<std::string>& TFMProduktgrupper() { return kProduktgrupper; }

int InstallerTFMLister() {
  const std::string mappe = TFMMappe();
  ForceDirectories(mappe);
  int skrevet = 0;
  for (int i = 0; i < AntallTFMLister; ++i) {
    const std::string til = mappe + kFilNavn[i];
    // An existing file is neither touched nor counted, so a later call fills in only the files
    // still missing.
    if (FileExists(til)) continue;
    const std::string fra = ShippedDataFolder() + "tfm/" + kFilNavn[i];
    bool ok = false;
    if (FileExists(fra)) {
      std::string grunn;
      // A failed copy does not fall back to the built-in list; the file stays missing until a
      // later call.
      ok = LagreKopi(fra, til, &grunn) == LagreUtfall::Lagret;
      // The window then offers empty lists; the log says why.
      if (!ok) LogLine("FEIL: Kan ikke installere TFM-listen " + til + ": " + grunn);
    } else {
      // without the shipped file the window's own lists are written
      const std::vector<std::string>* liste = nullptr;
      switch (static_cast<TFMListe>(i)) {
        case TFMListe::Lokalisering: liste = &kLokalisering; break;
        case TFMListe::System: liste = &TFMSystemer(); break;
        case TFMListe::SystemGruppe: liste = &kSystemgrupper; break;
        case TFMListe::Produkt: liste = &TFMProdukter(); break;
        case TFMListe::Tekst: liste = &kTekst; break;
      }
      // A failed write here is neither logged nor counted.
      if (liste) ok = SkrivLinjer(til, *liste);
    }
    if (ok) {
      ++skrevet;
      LogLine("Installerte TFM-liste: " + til);
    }
  }
  return skrevet;
}

bool LesTFMListe(TFMListe l, std::vector<std::string>& linjer) {
  std::vector<std::string> alle;
  // Reads into a local list so that `linjer` keeps its old content when the file cannot be read.
  if (!LesLinjer(TFMMappe() + kFilNavn[static_cast<int>(l)], alle)) return false;
  linjer.clear();
  for (const std::string& s : alle) {
    const std::string t = Trim(s);
    if (!t.empty()) linjer.push_back(t);
  }
  return true;
}

bool LesTFMFilterliste(TFMListe l, std::vector<std::string>& linjer) {
  if (LesTFMListe(l, linjer)) return true;
  // opening it again through the text-file routines tells the user why, in
  // their own words; a file that opens but cannot be read is a read error
  TextFile f;
  // A result of 0 is taken to mean the file opened, so the failure lay in reading, and the message
  // names the file.
  if (opentextfile(f, TFMMappe() + kFilNavn[static_cast<int>(l)]) == 0) {
    closetextfile(f);
    platform().MessageBox("FEIL", "Lesefeil i tekstfil " + f.name);
  }
  return false;
}

std::vector<std::string> TFMFiltrer(const std::vector<std::string>& linjer, const std::string& prefiks, size_t n) {
  std::vector<std::string> ut;
  // A prefix shorter than n characters matches nothing: with n=2, "3" gives an empty list, while
  // "32" keeps "32. VARMESYSTEM".
  const std::string p = Tegn(prefiks, n);
  if (AntallTegn(p) < n) return ut;
  for (const std::string& l : linjer)
    if (Tegn(l, n) == p) ut.push_back(l);
  return ut;
}

std::string TFMStore(const std::string& s) {
  std::string u;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = s[i];
    if (c == 0xC3 && i + 1 < s.size()) {
      unsigned char d = s[i + 1];
      // æ ø å and the other Latin-1 small letters sit 0x20 above their capitals
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) d -= 0x20;
      u += static_cast<char>(c);
      u += static_cast<char>(d);
      ++i;
    } else {
      u += static_cast<char>(std::toupper(c));
    }
  }
  return u;
}

// `sok` must already be upper case, since only the entries pass through TFMStore; a negative `fra`
// starts at 0, and a `fra` past the end returns -1.
int TFMSok(const std::vector<std::string>& liste, const std::string& sok, int fra) {
  if (sok.empty()) return -1;
  for (int i = std::max(fra, 0); i < static_cast<int>(liste.size()); ++i)
    if (TFMStore(liste[i]).find(sok) != std::string::npos) return i;
  return -1;
}

TFMFilterValg TFMFixSystem(const std::string& system, const std::string& produkt,
                           const std::vector<std::string>& systemgrupper) {
  TFMFilterValg v;
  // Main groups match on the first byte alone: system "360" selects "3. VVS".
  if (!system.empty())
    for (size_t i = 0; i < kHovedgrupper.size(); ++i)
      if (kHovedgrupper[i][0] == system[0]) {
        v.hovedgruppe = static_cast<int>(i);
        break;
      }
  // System groups need two characters: "36" selects "36. LUFTBEHANDLING" in the list passed in,
  // which is read from a file and can differ from the built-in one.
  if (AntallTegn(system) > 1)
    for (size_t i = 0; i < systemgrupper.size(); ++i)
      if (Tegn(systemgrupper[i], 2) == Tegn(system, 2)) {
        v.systemgruppe = static_cast<int>(i);
        break;
      }
  // A one-letter component leaves that filter as it was; "LA" selects "L. OMFORMENDE / VEKSLENDE"
  // by its first byte.
  if (AntallTegn(produkt) > 1)
    for (size_t i = 0; i < kProduktgrupper.size(); ++i)
      if (kProduktgrupper[i][0] == produkt[0]) {
        v.produktgruppe = static_cast<int>(i);
        break;
      }
  return v;
}

bool LagreTFMMerkeliste(const std::string& fil, const std::vector<std::string>& linjer, std::string* melding) {
  return SkrivLinjer(fil, linjer, melding);
}
bool LesTFMMerkeliste(const std::string& fil, std::vector<std::string>& linjer) { return LesLinjer(fil, linjer); }
