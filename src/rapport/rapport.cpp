// The report frame (head, letterhead, closing line, row writers) and the
// pipe report of the current object.
#include "rapport/rapport.h"

#include <cmath>
#include <filesystem>

#include "app/Felles.h"
#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/trygglagring.h"
#include "calculators/vannkalk.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "Rorvar/Rorvar_felt.h"
#include "Rorvar/Rorvar_navn.h"
#include "Varvindu/Feltregler.h"
#include "Varvindu/Varvindu.h"
#include "refdata/refdata.h"
#include "refdata/tabeller.h"

// The open report file shared by RapportLinje and the row writers. RapportKnappClick opens it for
// appending after CreateHTMLfile, and closes it before EndHTMLfile.
TextFile RapportFil;

// ---- Escaping ----

namespace {

// The characters Windows-1252 holds in 0x80..0x9F (the five unassigned
// bytes come back from Cp1252ToUtf8 as U+0081, U+008D, U+008F, U+0090, U+009D).
bool IWindows1252(char32_t c) {
  // Code points with a Windows-1252 byte: ASCII, U+00A0..U+00FF, and the listed ones. Other values
  // in 0x80..0x9F fail.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return true;
  switch (c) {
    case 0x81: case 0x8D: case 0x8F: case 0x90: case 0x9D:
    case 0x20AC: case 0x201A: case 0x0192: case 0x201E: case 0x2026: case 0x2020: case 0x2021:
    case 0x02C6: case 0x2030: case 0x0160: case 0x2039: case 0x0152: case 0x017D: case 0x2018:
    case 0x2019: case 0x201C: case 0x201D: case 0x2022: case 0x2013: case 0x2014: case 0x02DC:
    case 0x2122: case 0x0161: case 0x203A: case 0x0153: case 0x017E: case 0x0178:
      return true;
    default:
      return false;
  }
}

// Length of the UTF-8 sequence at s[i] and its code point; 0 when the bytes
// are no valid sequence.
size_t LesTegn(std::string_view s, size_t i, char32_t& c) {
  // The lead byte sets the length: C2..DF give 2, F0..F4 give 4, other bytes from E0 up give 3.
  // Continuation bytes and C0/C1 give 0.
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char b0 = b(0);
  size_t n = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
  // A sequence running past the end is invalid, so a cut-off character at the end goes out byte by
  // byte.
  if (n == 0 || i + n > s.size()) return 0;
  // 0x7F >> n keeps the lead byte's payload: 0x1F, 0x0F or 0x07. Example: C3 A6 gives (3 << 6) |
  // 0x26 = U+00E6.
  c = b0 & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b(k) & 0x3F);
  }
  // overlong forms and surrogates are no letters
  if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  return n;
}

}  // namespace

// ASCII markup characters become entities and control characters become spaces. Valid UTF-8
// characters with a Windows-1252 byte are copied as they are, and other valid characters become
// numeric references, e.g. U+2192 gives "&#8594;". Bytes that are not UTF-8 are copied one at a
// time.
std::string HtmlTekst(std::string_view s) {
  std::string ut;
  ut.reserve(s.size() + 8);
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      switch (b) {
        case '&': ut += "&amp;"; break;
        case '<': ut += "&lt;"; break;
        case '>': ut += "&gt;"; break;
        case '"': ut += "&quot;"; break;
        default: ut += b < 0x20 || b == 0x7F ? ' ' : static_cast<char>(b);
      }
      ++i;
      continue;
    }
    char32_t c = 0;
    const size_t n = LesTegn(s, i, c);
    if (n == 0) {
      // Not UTF-8: a Windows-1252 byte as the text routines take it.
      ut += static_cast<char>(b);
      ++i;
      continue;
    }
    if (IWindows1252(c))
      ut.append(s.substr(i, n));
    else
      ut += "&#" + std::to_string(static_cast<uint32_t>(c)) + ";";
    i += n;
  }
  return ut;
}

// ---- The frame ----

void RapportLinje(const std::string& linje) { Writelntextfile(RapportFil, linje); }

// Label S, the number N with x as DoubleToStr's second argument (clamped to 0..255 for its
// uint8_t), and unit e. S and e go in unescaped, so callers pass HtmlTekst output or literal
// markup.
void TL(const std::string& S, double N, int x, const std::string& e) {
  RapportLinje("<tr class=\"ro\"><td class=\"ro\">" + S + "</td><td class=\"ron\">" +
               DoubleToStr(0, static_cast<uint8_t>(std::clamp(x, 0, 255)), N) + "</td><td class=\"rox\">" + e +
               "</td></tr>");
}

// The same row with a whole number.
void TN(const std::string& S, int32_t N, const std::string& e) {
  RapportLinje("<tr class=\"ro\"><td class=\"ro\">" + S + "</td><td class=\"ron\">" + std::to_string(N) +
               "</td><td class=\"rox\">" + e + "</td></tr>");
}

// Two cells only: the value sits in the number column.
void TS(const std::string& S, const std::string& e) {
  RapportLinje("<tr class=\"ro\"><td class=\"ro\">" + S + "</td><td class=\"ron\">" + e + "</td></tr>");
}

// Copies the shipped stylesheet only when none is installed, so an existing one stays. The
// error_code overloads keep filesystem errors from throwing; a missing source or failed copy
// returns false.
bool InstallerStilark() {
  namespace fs = std::filesystem;
  const fs::path til = fs::path(SolvantaPath("xml")) / "teknisk.css";
  std::error_code ec;
  if (fs::exists(til, ec)) return true;
  const fs::path fra = fs::path(ShippedDataFolder()) / "xml" / "teknisk.css";
  if (!fs::is_regular_file(fra, ec)) return false;
  ForceDirectories(SolvantaPath("xml"));
  // An interrupted copy leaves no half file.
  if (LagreKopi(fra.string(), til.string()) != LagreUtfall::Lagret) return false;
  LogLine("Installerte stilarket for rapporter: " + til.string());
  return true;
}

// Writes the document head and the letterhead, then closes the file and returns closetextfile's
// result. The body stays open for RapportKnappClick's rows and EndHTMLfile's closing tags. The
// company name is escaped because it goes into an attribute and the heading.
int32_t CreateHTMLfile(const std::string& FilNavn) {
  if (VerboseLogging) LogLine("Oppretter fil: " + FilNavn);
  InstallerStilark();
  TextFile f;
  createtextfile(f, FilNavn);
  const auto L = [&](const std::string& s) { Writelntextfile(f, s); };
  const std::string firma = HtmlTekst(GetRegStr("Firma_Navn"));
  L("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">");
  L("<html><head><title>Varnholt rapport</title>");
  L("<link rel=\"stylesheet\" href=\"../xml/teknisk.css\" type=\"text/css\" media=\"all\">");
  L("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">");
  L("<META NAME=\"GENERATOR\" CONTENT=\"Varnholt 6.18\">");
  L("<META NAME=\"AUTHOR\" CONTENT=\"" + firma + "\">");
  L("</head><body>");
  // A missing logo would show as a broken picture: it is left out.
  std::error_code ec;
  const bool logo = std::filesystem::is_regular_file(SolvantaPath("images") + "logo.jpg", ec);
  L("<h1>" + firma + "</h1><p class=\"top\">" + (logo ? "<img class=\"logo\" src=\"../images/logo.jpg\">" : ""));
  L(HtmlTekst(GetRegStr("Firma_PostAdresse") + " " + GetRegStr("Firma_GateAdresse") + " " +
              GetRegStr("Firma_PostNr") + " " + GetRegStr("Firma_PostSted")));
  // Registry key and label pairs; a contact with an empty value gets no line.
  const std::pair<const char*, const char*> kontakt[] = {{"Firma_Epost", " - Epost:"},
                                                         {"Firma_Telefon", " - Telefon:"},
                                                         {"Firma_Telefax", " - TeleFax:"},
                                                         {"Firma_Mobil", " - Mobiltelefon:"},
                                                         {"Firma_OrgNr", " - Org.nr.:"}};
  for (const auto& [noekkel, tekst] : kontakt) {
    const std::string v = GetRegStr(noekkel);
    if (!v.empty()) L(tekst + HtmlTekst(v));
  }
  L("</p><hr>");
  const int32_t rc = closetextfile(f);
  if (VerboseLogging) LogLine("Lukker filen: " + FilNavn);
  return rc;
}

// Reopens the file for appending to write the closing tags, after RapportFil has been closed.
int32_t EndHTMLfile(const std::string& S) {
  TextFile f;
  appendtextfile(f, S);
  Writelntextfile(f, "</body></html>");
  return closetextfile(f);
}

// ---- The dialog's settings ----

void ClearCheck(RapportValg& v) {
  // Object and pipe data on, six sections off. materiale, minimal, rekalkuler, tappesteder and
  // vare are left as they were.
  v.ror = v.objekt = true;
  v.mekanisk = v.hydraulikk = v.sveising = v.vekt = v.filter = v.klammer = false;
}

// An exact, case-sensitive match turns one section on; other sections stay as they are, and an
// unknown name does nothing.
void VelgFane(RapportValg& v, const std::string& fane) {
  const std::pair<const char*, bool RapportValg::*> faner[] = {
      {"Mekanisk", &RapportValg::mekanisk},   {"Hydraulikk", &RapportValg::hydraulikk},
      {"Klammer", &RapportValg::klammer},     {"Vektbelastning", &RapportValg::vekt},
      {"Sveising", &RapportValg::sveising},   {"Filter", &RapportValg::filter}};
  for (const auto& [navn, felt] : faner)
    if (fane == navn) v.*felt = true;
}

namespace {
// Shared by loading and saving, so both use the same five keys for the same fields.
const std::pair<const char*, bool RapportValg::*> kOppsett[] = {
    {"MinimizePipeReport", &RapportValg::minimal},   {"ReCalcPipeReport", &RapportValg::rekalkuler},
    {"ShowDataPipeReport", &RapportValg::ror},       {"ShowMekPipeReport", &RapportValg::mekanisk},
    {"ShowMaterialPipeReport", &RapportValg::materiale}};
}  // namespace

// Fields change only when SavePipeReport is set; otherwise v is untouched. The flag is returned.
bool LesRapportOppsett(RapportValg& v) {
  const bool forvalgt = GetRegBoolean("SavePipeReport");
  if (forvalgt)
    for (const auto& [noekkel, felt] : kOppsett) v.*felt = GetRegBoolean(noekkel);
  return forvalgt;
}

// The flag is always stored. Without it the five fields are not written, so earlier stored values
// remain.
void LagreRapportOppsett(const RapportValg& v, bool forvalgt) {
  SetRegBoolean("SavePipeReport", forvalgt);
  if (forvalgt)
    for (const auto& [noekkel, felt] : kOppsett) SetRegBoolean(noekkel, v.*felt);
}

// ---- Panel texts ----

namespace {

// An index outside the list gives an empty string.
std::string Liste(const std::vector<std::string>& l, int i) {
  return i >= 0 && i < static_cast<int>(l.size()) ? l[i] : std::string();
}

// Out-of-range indexes and null entries both give "".
template <size_t N>
std::string Tabell(const char* const (&t)[N], int i) {
  return i >= 0 && i < static_cast<int>(N) && t[i] ? t[i] : "";
}

}  // namespace

// Looks up the texts the report prints from the selected object's indexes once, before any file is
// opened.
PanelTekster LesPanelTekster() {
  const RorRecord& o = ValgtObjekt;
  PanelTekster p;
  p.ComboType = Tabell(RorDelListe, o.RorDelType);
  p.DiameterCombo = BoksTekst("DiameterCombo");
  p.editND = BoksTekst("editND");
  p.sType = Tabell(BrukPNNavn, o.BrukPN);
  p.sTypeList = BoksTekst("sTypeList");
  p.ComboBoxVann = Liste(MedieListe, o.MedieNr);
  p.ComboBoxRespirent = Liste(MedieListe, o.RespirentNr);
  p.SveiseMetodeCombo = Tabell(SveiseMetodeNavn, o.SveiseMetode);
  return p;
}

// ---- The pipe report ----

namespace {

// Inclusive range 0..hi.
bool I(int v, int hi) { return v >= 0 && v <= hi; }

// Rounds halves to even in the default rounding mode: 2.5 gives 2.
double Rund(double x) { return std::nearbyint(x); }

void Blokk(const std::string& tittel) {
  RapportLinje("<div class=\"kalkobj\"><p><strong>" + tittel + "</strong></p><table class=\"ro\">");
}
void BlokkSlutt() { RapportLinje("</table></div>"); }

// The indexes the checked sections read; a message when one is outside its table.
std::string SjekkIndekser(const RapportValg& v) {
  // Checks each index under the same conditions the sections later read it. A minimal report reads
  // no medium tables. Respirent is read by the full hydraulic section under water and by the full
  // weight section. The first failure gives the message.
  const RorRecord& o = ValgtObjekt;
  const auto feil = [](const char* hva, long verdi, int hi) {
    return "Rapporten kan ikke lages: " + std::string(hva) + " " + std::to_string(verdi) +
           " er utenfor tabellen (0.." + std::to_string(hi) + ").";
  };
  if (v.materiale) {
    if (!I(o.MaterialNr, MaterialTabellStr - 1)) return feil("materialnummer", o.MaterialNr, MaterialTabellStr - 1);
    // Checked only after MaterialNr is known to be inside the table.
    if (!I(Materiale[o.MaterialNr].MaterialType, MaxMaterialType))
      return feil("materialtype", Materiale[o.MaterialNr].MaterialType, MaxMaterialType);
  }
  const bool medie = (v.hydraulikk && !v.minimal) || (v.vekt && !v.minimal) || (v.klammer && !v.minimal);
  // Example: a minimal report with only hydraulikk skips this check, since Hydraulikk then reads
  // no Medier row.
  if (medie && !I(o.MedieNr, MedieTabellStr - 1)) return feil("medienummer", o.MedieNr, MedieTabellStr - 1);
  const bool respirent = (v.hydraulikk && !v.minimal && o.UnderVann) || (v.vekt && !v.minimal);
  if (respirent && !I(o.RespirentNr, MedieTabellStr - 1))
    return feil("respirentnummer", o.RespirentNr, MedieTabellStr - 1);
  if (v.mekanisk && !I(o.DiameterValg, MaxDimensjoner))
    return feil("dimensjonsvalg", o.DiameterValg, MaxDimensjoner);
  return {};
}

void Objektdata(const RapportValg& v, const PanelTekster& p) {
  const RorRecord& o = ValgtObjekt;
  const bool full = !v.minimal;
  // The object's picture only when there is one to show.
  const std::string bilde = ObjektBildeNavn(o.RorDelType, o.UnderType);
  std::error_code ec;
  const bool finnes = std::filesystem::is_regular_file(SolvantaPath("images") + bilde, ec);
  RapportLinje("<div class=\"kalkobj\"><p>" + (finnes ? "<img src=\"../images/" + HtmlTekst(bilde) + "\">" : "") +
               "<strong>Objektdata</strong></p><table class=\"ro\">");
  TS("Objekttype", HtmlTekst(p.ComboType));
  TS("Rørmeteriale", HtmlTekst(o.Material.str()));
  TS("Diameter", HtmlTekst(p.DiameterCombo));
  if (full) TS("Nominell diameter", HtmlTekst(p.editND));
  TS(HtmlTekst(p.sType), HtmlTekst(p.sTypeList));
  // An empty row separates the type lines from the lengths.
  RapportLinje("<tr><td></td><td></td></tr>");
  // Cut length and pipe length are shown only for plain pipes.
  if (o.RorDelType == c_Ror) {
    if (full) TL("Kapplengde", o.ByggeLengde, 0, "mm");
    TL("Rørlengde", o.RorLengde, 1, " meter");
  }
  BlokkSlutt();
}

void Materialdata() {
  const MaterialRec& m = Materiale[ValgtObjekt.MaterialNr];
  Blokk("Materialdata");
  TS("Rørmateriale", HtmlTekst(m.MaterialNavn.str() + " " + m.MaterialLangtNavn.str()));
  TS("Type / kategori", HtmlTekst(MaterialTypeNavn(m.MaterialType)));
  TL("Dimensjonerende spenning", m.Sigma, 0, "MPa");
  TL("Bruddspenning", m.MRS, 0, "MPa");
  TL("Densitet", m.Densitet, 0, "");
  TL("E-modul bøyning", m.Emodul, 0, "MPa");
  TL("Ruhet", m.Ruhet, 0, "");
  TL("Maksimal hastighet", m.MaxHastighet, 0, "m/sec");
  TL("Utvidelsekoeffisient", m.Utvidelse, 0, "mm/m/°C");
  BlokkSlutt();
}

void Rordata(bool full) {
  Blokk("Rørdata");
  // Shows the calculated globals as they stand; nothing is computed here.
  TL("Diameter", ValgtObjekt.Diameter, 1, "mm");
  TL("Veggtykkelse", ValgtObjekt.VeggTykkelse, 1, "mm");
  TL("Indre diameter", Idia, 1, "mm");
  if (full) {
    TL("Midlere diameter", Mdia, 1, "mm");
    TL("Indre flatemål", Iareal, 1, "mm²");
    TL("Ytre flatemål", YAreal, 1, "mm²");
    TL("Snittflate", SnittFlate, 1, "cm²");
    TL("Omkrets", Omkrets, 1, "mm");
  }
  TL("Rørvekt", RorVekt, 2, "kg/m");
  TL("Volum", Volum, 1, "l/m");
  // The figures over the pipe length: a component that is no pipe may hold
  // the length of the pipe it was made from.
  const bool lengde = TypeBrukerFelt(ValgtObjekt.RorDelType, "RorLengde");
  if (lengde) {
    TL("Totalvolum", TotalVolum, 1, "liter");
    TL("Totalvekt for rørlengden", TotalRorvekt, 1, "kg");
    TL("Vekt pr rør", VektPrRor, 1, "kg");
    TL("Antall rør", AntallRor, 1, "stk");
  }
  if (full) {
    TL("Ytre areal", YtreAreal, 2, "m²");
    if (lengde) TL("Ytre areal for rørlengden", YtreArealTotal, 2, "m²");
  }
  BlokkSlutt();
}

void Tappesteder() {
  // The calculator's totals over its tapping-point grid.
  double storst = 0;
  // These rows go inside the hydraulic section's open table, before BlokkSlutt closes it.
  const double sum = GridSum(TappeRader(false), storst);
  for (int i = 0; i < MaxTappeSteder && i < TappeTabellStr; ++i) {
    const TappeRec& t = TappeSteder[i];
    // Rows without a positive count are skipped, NaN included.
    if (!(t.Antall > 0)) continue;
    RapportLinje("<tr class=\"ro\"><td class=\"ro\">" + HtmlTekst(t.navn.str()) + "</td><td class=\"ron\">" +
                 DoubleToStr(0, 0, t.Vannmengde) + " l/sec</td><td class=\"ron\">" + DoubleToStr(0, 0, t.Antall) +
                 " stk</td></tr>");
  }
  const std::string normal = LsecTekst(sum);
  // The simultaneous flow is computed only for a positive sum; otherwise it is 0.
  const std::string samtidig = LsecTekst(sum > 0 ? MaxSamtidigVannmengde(sum, storst) : 0);
  RapportLinje("<tr class=\"ro\"><td class=\"ro\"><strong>Normalvannmengde</strong></td><td class=\"ron\"><strong>" +
               HtmlTekst(normal) + "</strong></td><td class=\"ron\"></td></tr>");
  RapportLinje(
      "<tr class=\"ro\"><td class=\"ro\"><strong>Max samtidig vannmengde</strong></td><td class=\"ron\"><strong>" +
      HtmlTekst(samtidig) + "</strong></td><td class=\"ron\"></td></tr>");
}

void Hydraulikk(const RapportValg& v, const PanelTekster& p) {
  const RorRecord& o = ValgtObjekt;
  const bool full = !v.minimal;
  Blokk("Hydraulisk dimensjonering");
  TS("Medie", HtmlTekst(p.ComboBoxVann));
  if (full) {
    TL(" - viskositet", Medier[o.MedieNr].viskositet * 1000000, 2, "mm²/s (cSt)");
    TL(" - densitet", Medier[o.MedieNr].densitet, 3, "kg/dm³");
  }
  if (o.UnderVann) {
    TS("Respirent", HtmlTekst(p.ComboBoxRespirent));
    if (full) {
      TL("- densitet", Medier[o.RespirentNr].densitet, 3, "kg/dm³");
      TL("Tetthetstap", TetthetsTap, 2, "mvs");
    }
  }
  TL("Trykkhøyde", o.TrykkTilNaa, 2, "mvs");
  TL("Vannmengde", o.VannMengd[1], 0, "l/sec");
  TL("Hastighet", Hastighet, 2, "m/sec");
  TL("Friksjonstap", FriksjonsTap, 2, "mvs");
  // Inlet and outlet losses appear only when positive.
  if (innlopstap > 0) TL("Innløpstap", innlopstap, 2, "mvs");
  if (utlopstap > 0) TL("Utløpstap", utlopstap, 2, "mvs");
  if (full) TL("Reynold", Reynold, 0, "");
  TL("Totaltap", TotalTap, 2, "mvs");
  TL("Resttrykk", resttrykk, 2, "mvs");
  if (v.tappesteder) Tappesteder();
  BlokkSlutt();
}

void Sveisedata(bool full, const PanelTekster& p) {
  // Methods 0 and 1 show mirror and air temperature. Method 1 splits cooling into two stages plus
  // a total; other methods show one cooling time.
  const int metode = ValgtObjekt.SveiseMetode;
  RapportLinje("<div class=\"kalkobj\"><p><strong>Sveisedata</strong>");
  RapportLinje("<br>" + HtmlTekst(p.SveiseMetodeCombo) + "</p><table class=\"ro\">");
  if (metode < 2) TL("Speiltemperatur", temp, 0, "°C");
  TL("Varmetrykk", Varmetrykk, 1, "kg/cm²");
  TL("Vulsthøyde", Vulst, 1, "mm");
  TL("Fugetrykk", Fugetrykk, 1, "kg/cm²");
  // The unit cell also carries the minutes and seconds form of the heating time.
  TL("Varmetid", Rund(Varmetid), 0,
     "sekund (" + DoubleToStr(3, 0, minutt) + " minutt  " + DoubleToStr(2, 0, sekund) + " sekund)");
  TL("Sveisetrykk", sveisetrykk1, 1, "kg/cm²");
  TL("Tid til fullt trykk", Rund(trykktid), 0, "sekund");
  TL("Omstillingstid", Rund(omstid), 0, "sekund");
  if (metode == 1) {
    TL("Kjøletid 1", Rund(Kjoletid1), 0, "minutt");
    TL("Kjøletid 2", Rund(kjoletid2), 0, "minutt");
    TL("Sveisetrykk 2", sveisetrykk2, 1, "kg/cm²");
    TL("Kjøletid totalt", Rund(kjoletid3), 0, "minutt");
  } else {
    TL("Kjøletid", Rund(Kjoletid1), 0, "minutt");
  }
  if (full) {
    if (metode < 2) TL("Lufttemperatur", ValgtObjekt.LuftTemp, 0, "°C");
    TL("Maksimal eksentrisitet", Rund(eksenter), 0, "mm");
    TL("Maksimalt luftgap", luftgap, 0, "mm");
  }
  BlokkSlutt();
}

void Vektbelastning(bool full, const PanelTekster& p) {
  const RorRecord& o = ValgtObjekt;
  // Type 0 shows the weight rows and type 1 the wire rows. Any other type gets an empty heading
  // and only the shared rows.
  const int type = o.BelastningType;
  RapportLinje("<div class=\"kalkobj\"><p><strong>");
  if (type == 0) RapportLinje("Vektbelastning");
  if (type == 1) RapportLinje("Trådbelastning");
  RapportLinje("</strong></p><table class=\"ro\">");
  TL("Rørlengd under vann", o.LengdeUV, 0, "m");
  if (type == 0) {
    TL("Loddvekt", o.TorrVekt, 1, "kg");
    if (full) TL("Våtvekt", o.VaatVekt, 1, "kg");
    TL("Senteravstand lodd", o.LoddAvstand, 2, "m");
    if (full) TL("Avstand x Diameter", AvstandxD, 1, "");
    TL("Prosentbelastning", o.ProsentB, 1, "%");
    TL("Antall lodd", AntallLodd, 0, "stk");
  }
  if (type == 1) {
    TL("Trådvekt", o.TradVekt, 3, "kg/m");
    TL("Vindinger pr. meter", TradVind, 0, "");
    TL("Bly pr. meter", blyprm, 3, "m");
  }
  TL("Belastning pr. meter", o.KiloBelastning, 1, "kg/m");
  TL("Total belastning", TotalBelastning, 1, "kg");
  if (full) {
    TL("Oppdrift i rør", OppDrift, 2, "kg/m");
    TL("Oppdrift i tomt rør", OppDriftTomtRor, 2, "kg/m");
    TS("Medie", HtmlTekst(p.ComboBoxVann));
    TL(" - densitet", Medier[o.MedieNr].densitet, 5, "");
    TS("Respirent", HtmlTekst(p.ComboBoxRespirent));
    TL("- densitet", Medier[o.RespirentNr].densitet, 5, "");
  }
  BlokkSlutt();
}

void Filterdata() {
  const RorRecord& o = ValgtObjekt;
  // Every row is shown, whether or not the report is minimal.
  Blokk("Filterdata");
  TL("Ganger areal i rørdiameter", o.GangerAreal, 0, "");
  TL("Hulldiameter", o.HullDiameter, 0, "mm");
  TL("Hullradius (avrunding)", o.HullRadius, 1, "mm");
  TL("Hullavstand", o.HullAvstand, 0, "mm");
  TL("Vinkel i mellom hull", o.HullVinkel, 0, "º");
  TL("Perforert del av røret", o.PerforertDel, 2, "");
  TL("Areal pr. hull", HullAreal, 0, "mm²");
  TL("Areal i alle hull", SilAreal, 0, "cm²");
  TL("Perforering av røret", PerfPros, 0, "%");
  TL("Hullavstand i lengderetning", HullLengde, 0, "mm");
  TL("Totallengde på rør", SilLengde, 0, "mm");
  TL("Antall hull i lengderetning", HullRekker, 0, "stk");
  TL("Antall hull på tvers av røret", HullPaRekke, 0, "stk");
  TL("Total antall hull", TotalHull, 0, "stk");
  TL("Hullareal", HullAreal, 0, "mm²");
  TL("Hastighet i hull", HullHastighet, 2, "m/sec");
  TL("Vannmengd pr. hull", HullVannmengd, 4, "l/sec");
  TL("Faktor for motstand i hull", o.MotstandHull, 2, "");
  TL("Tap pr. hull", TapPrHull, 2, "mvs");
  BlokkSlutt();
}

void Klamring(bool full, const PanelTekster& p) {
  const RorRecord& o = ValgtObjekt;
  Blokk("Klamring og ekspansjon");
  if (full) {
    TS("Medie", HtmlTekst(p.ComboBoxVann));
    TL(" - densitet", Medier[o.MedieNr].densitet, 5, "");
    TL("Max nedbøyning", o.NedBoyning, 0, "%");
    TL("E-modul bøyning", o.Emodul, 0, "N/mm²");
  }
  // counts and lengthening over the pipe length (see Rordata)
  const bool lengde = TypeBrukerFelt(o.RorDelType, "RorLengde");
  TL("Klammeravstand", Rund(KlammerLengde), 0, "mm");
  TL("Vekt pr. meter", KlammerVekt, 1, "kg/m");
  if (lengde) {
    TL("Vekt pr. klammer", VektPrKlammer, 1, "kg");
    TL("Antall klammer", Rund(AntallKlammer), 0, "stk");
  }
  TL("Minimum bredde på innlegg", InnleggBredde, 1, "mm");
  // A fill degree other than 100 % adds rows for the partly filled pipe.
  if (o.FyllingsGrad != 100) {
    const std::string pr = DoubleToStr(0, 0, o.FyllingsGrad);
    // The label carries markup, which TL passes through unescaped.
    TL("<strong>Fyllingsgrad i rør</strong>", o.FyllingsGrad, 0, "%");
    TL("Klammeravstand, " + pr + "% fylt", Rund(KlammerAvstand), 0, "mm");
    TL("Vekt pr. meter, " + pr + "% fylt", KlammerVekt2, 1, "kg/m");
    if (lengde) {
      TL("Vekt pr. klammer ," + pr + "% fylt", VektPrKlammer2, 1, "kg");
      TL("Antall klammer ," + pr + "% fylt", Rund(AntallKlammer2), 0, "stk");
    }
  }
  // Expansion rows appear only when the temperature range is not zero.
  if (o.MinTemperatur != o.MaxTemperatur) {
    TL("Minimum temperatur", o.MinTemperatur, 0, "°C");
    TL("Maximum temperatur", o.MaxTemperatur, 0, "°C");
    if (lengde) TL("Slaglengde", Rund(BoyeAvstand), 0, "mm");
    TL("Ekspansjonloop høyde", Rund(LoopHoyde), 0, "mm");
    if (lengde) TL("Ekspansjonloop lengde", Rund(LoopLengde), 0, "mm");
    if (full) TL("Diameterøkning", Ekspansjon, 2, "mm");
    if (lengde) TL("Lengdeutvidelse", TotalEkspansjon, 0, "mm");
  }
  BlokkSlutt();
}

void Mekanisk(bool full) {
  // Indexes the flange tables by DiameterValg, which SjekkIndekser has checked when this section
  // is chosen.
  const int i = ValgtObjekt.DiameterValg;
  Blokk("Mekaniske data");
  RapportLinje("<tr class=\"ro\"><td class=\"roh\">Løsflens</td></tr>");
  TN("Hullsirkel", Hullsirkel[i], "mm");
  if (full) {
    TN("Tykkelse flens", FlenseTykkelse[i], "mm");
    TN("Innerdiameter", KrageSirkel[i], "mm");
  }
  TN("Antall bolter", AntBolter[i], "stk");
  TN("Nøkkelvidde", NokkelVidde, "mm");
  if (full) {
    TL("Lengde på bolter", BoltLengde, 0, "mm");
    TL("Vekt", FlenseVekt[i], 1, "kg");
    RapportLinje("<tr class=\"ro\"><td class=\"roh\">Krage</td></tr>");
    TN("Tykkelse på krage", KrageTykkelse[i], "mm");
    TN("Max ytre diameter", MaxKrage[i], "mm");
    TN("Min indre diameter", MinKrage[i], "mm");
    // Warns when the collar's minimum inner diameter is larger than the pipe's inner diameter.
    if (MinKrage[i] > Idia) RapportLinje("<tr class=\"ro\"><td class=\"roh\">NB! Kragen må utdreies for ventil</td></tr>");
  }
  BlokkSlutt();
}

void Varedata(bool full) {
  const RorRecord& o = ValgtObjekt;
  Blokk("Varedata");
  TS("Varenummer", HtmlTekst(o.Vare.Varenr.str()));
  TS("varetekst", HtmlTekst(o.Vare.Tekst.str()));
  // The extra text row appears only in a full report and only when there is one.
  if (full && o.Vare.Ekstratekst.size() > 0) TS("", HtmlTekst(o.Vare.Ekstratekst.str()));
  TL("Pris", o.Vare.Pris, 2, "kr");
  if (full) {
    TL("Arbeid", o.Tid, 2, "timer");
    TL("Antall personer", o.AntallPersoner, 0, "stk");
    TL("Vekt", o.Vekt, 1, "kg");
  }
  BlokkSlutt();
}

}  // namespace

bool RapportKnappClick(const RapportValg& v, const std::string& fil, std::string& feil) {
  // Indexes are checked before any file is created, so a bad object leaves no file and its message
  // goes back in feil.
  feil = SjekkIndekser(v);
  if (!feil.empty()) return false;
  const PanelTekster p = LesPanelTekster();
  // The head is written and closed first; the body is then appended through RapportFil.
  CreateHTMLfile(fil);
  if (VerboseLogging) LogLine("Åpner filen for skriving (append): " + fil);
  appendtextfile(RapportFil, fil);
  RapportLinje("<h2 class=\"rpro\">Rapport rørberegninger, " + HtmlTekst(GetRorStrekkNavn()) + "</h2>");
  const bool full = !v.minimal;
  // Sections always come in this fixed order, whatever order they were chosen in.
  if (v.objekt) Objektdata(v, p);
  if (v.materiale) Materialdata();
  if (v.ror) Rordata(full);
  if (v.hydraulikk) Hydraulikk(v, p);
  if (v.sveising) Sveisedata(full, p);
  if (v.vekt) Vektbelastning(full, p);
  if (v.filter) Filterdata();
  if (v.klammer) Klamring(full, p);
  if (v.mekanisk) Mekanisk(full);
  if (v.vare) Varedata(full);
  if (VerboseLogging) LogLine("Lukker filen: " + fil);
  // RapportFil must be closed before EndHTMLfile reopens the same file.
  closetextfile(RapportFil);
  if (VerboseLogging) LogLine("Legger til sluttekst i HTMLfil: " + fil);
  EndHTMLfile(fil);
  return true;
}
