/*
 * Binds the editor's boxes to the fields of the current record ValgtObjekt through the rule table
 * kRegler, where each box names a rule, a record field and an index. When a box changes,
 * BoksEndret has BoksRegel parse the text and write it into the record through the field's offset
 * and storage type. It then runs the follow-up (calculation, type change or save) and only
 * afterwards gives the warnings collected in gMerknader, and finally redraws. BoksTekst reads the
 * same fields back as box texts, which ComboTypeChangeFyll and loaddata gather into a PanelFyll
 * when a panel is rebuilt. RadiusKAlk, set by BoksInn when a box is entered, decides which box of
 * the coupled bend radius and xD pair may write. The Enter handlers, the picture lookup and the
 * installation of the standard pictures work on the same record.
 */
#include "Varvindu/Feltregler.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "app/Felles.h"
#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/textfil.h"
#include "app/trygglagring.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "Rorvar/Rorvar_felt.h"
#include "Rorvar/Rorvar_navn.h"
#include "Varvindu/Varvindu.h"
#include "refdata/refdata.h"
#include "refdata/tabeller.h"

// True while the radius box leads the coupled radius/xD pair. BoksInn sets it, the radius rules
// write only while it is true, the xD rules write only while it is false, and RensetTall follows
// the same split.
bool RadiusKAlk = false;
// When set, it receives every follow-up that KjorEtter would otherwise run itself through LagKalk,
// ComboTypeChange or LagreData.
std::function<void(Etter)> FeltEtterHandling;
// Called by BoksEndret after a write to a box whose rule is flagged for the drawing; nothing is
// redrawn when it is unset.
std::function<void()> TegningOppdater;
// Maps a box name to the label the user sees. Navn falls back to the box name when this is unset
// or returns an empty string.
std::function<std::string(const std::string&)> BoksLedetekst;

// Twelve panel names whose order matches the rows of kTypeBokser, from pipe to pump.
const char* const TypePanelNavn[12] = {"TabPipe",   "TabFlens",  "TabBend",  "TabTror",
                                       "TabKryss",  "TabMuffe",  "TabReduksjon", "TabFilter",
                                       "TabVentil", "TabTank",   "TabArmatur", "TabPumpe"};

namespace {

using R = Regel;

// clang-format off
const std::vector<FeltRegel> kRegler = {
  // subtype lists
  {"RorComboBox", R::Undertype, "UnderType", 0, false, false},
  {"ComboFlens", R::Undertype, "UnderType", 0, false, false},
  {"ComboBend", R::Undertype, "UnderType", 0, false, false},
  {"ComboTror", R::Undertype, "UnderType", 0, false, false},
  {"ComboKryss", R::Undertype, "UnderType", 0, false, false},
  {"ComboMuffe", R::Undertype, "UnderType", 0, false, false},
  {"ComboReduksjon", R::Undertype, "UnderType", 0, false, false},
  {"ComboFilter", R::Undertype, "UnderType", 0, false, false},
  {"ComboVentil", R::Undertype, "UnderType", 0, false, false},
  {"COmboTankType", R::Undertype, "UnderType", 0, false, false},
  {"ComboPumpe", R::Undertype, "UnderType", 0, false, false},
  // building lengths, mm
  {"EditKappLengd", R::Tall, "ByggeLengde", 0, false, true},
  {"EditFlensLengd", R::Tall, "ByggeLengde", 0, false, true},
  {"EditTrorLengd", R::Tall, "ByggeLengde", 0, false, true},
  {"EditKryssLengd", R::Tall, "ByggeLengde", 0, false, true},
  {"EditMuffeLengd", R::Tall, "ByggeLengde", 0, false, true},
  {"EditRedLengd", R::Tall, "ByggeLengde", 0, false, true},
  {"EditFilterLengd", R::Tall, "ByggeLengde", 0, false, true},
  {"EditVentilLengd", R::Tall, "ByggeLengde", 0, false, true},
  {"EditArmaturLengd", R::Tall, "ByggeLengde", 0, false, true},
  {"EDitStikkLengd", R::Tall, "StikkByggeLengde", 0, false, true},
  {"EditKryssStikkLengd", R::Tall, "StikkByggeLengde", 0, false, true},
  {"EditKryssStikkLengd2", R::Tall, "KryssByggeLengde", 0, false, true},
  {"LengdEdit", R::Tall, "RorLengde", 0, false, true},
  // single resistances
  {"EditFlensMotstand", R::Tall, "EnkeltMotstand", 0, false, true},
  {"EditBendMotstand", R::Tall, "EnkeltMotstand", 0, false, true},
  {"EditMotstandTror", R::Tall, "EnkeltMotstand", 0, false, true},
  {"EditMotstandKryss", R::Tall, "EnkeltMotstand", 0, false, true},
  {"EditMuffeMotstand", R::Tall, "EnkeltMotstand", 0, false, true},
  {"EditRedMotstand", R::Tall, "EnkeltMotstand", 0, false, true},
  {"EditMotstandFilter", R::Tall, "EnkeltMotstand", 0, false, true},
  {"EditVentilMotstand", R::Tall, "EnkeltMotstand", 0, false, true},
  {"EditTankMotstand", R::Tall, "EnkeltMotstand", 0, false, true},
  {"EditArmaturMotstand", R::Tall, "EnkeltMotstand", 0, false, true},
  {"EditMotstandStikk", R::Tall, "StikkMotstand", 0, false, true},
  {"EditMotstandKryssSTikk", R::Tall, "StikkMotstand", 0, false, true},
  {"EditMotstandKryssStikk2", R::Tall, "KryssMotstand", 0, false, true},
  // angles and multiples of D
  {"EditBendVinkel", R::Tall, "Vinkel", 0, false, false},
  {"EditTrorVInkel", R::Tall, "Vinkel", 0, false, false},
  {"EditBoyVinkel", R::Tall, "Vinkel", 0, false, false},
  {"EditMuffeGangerD", R::Tall, "gangerD", 0, false, true},
  {"EditRedGangerD", R::Tall, "gangerD", 0, false, true},
  {"EditArmaturGangerD", R::Tall, "gangerD", 0, false, true},
  {"EditBendRadius", R::BendRadius, "BendRadius", 0, false, true},
  {"EditBendGangerD", R::BendGangerD, "gangerD", 0, false, true},
  {"EditBoyRadius", R::BoyRadius, "BendRadius", 0, false, true},
  {"EditBoyGangerD", R::BoyGangerD, "gangerD", 0, false, true},
  // branch and reducer dimensions
  {"ComboTrorRed", R::TrorStikk, "RedDim", 0, false, true},
  {"ComboKryssRed", R::Tall, "RedDim", 0, false, true},
  {"ComboKryssRed2", R::Tall, "KryssDim", 0, false, true},
  {"ComboTrorS", R::Tall, "RedVeggtykkelse", 0, false, true},
  {"ComboKryssS", R::Tall, "RedVeggtykkelse", 0, false, true},
  {"s2Combo", R::Tall, "RedVeggtykkelse", 0, false, true},
  {"ComboKryssS2", R::Tall, "KryssVeggtykkelse", 0, false, true},
  {"Diameter2Combo", R::Diameter2, "RedDim", 0, false, true},
  // valve, tank, fitting, pump
  {"ventiltrykk", R::Tall, "RedTrykk", 0, false, false},
  {"RegulerVentil", R::Flagg, "RegulerBar", 0, false, false},
  {"ventillukket", R::Flagg, "Lukket", 0, false, false},
  {"NStall", R::Tall, "NStall", 0, false, true},
  {"EditTankVolum", R::Tall, "MaxVolum", 0, false, true},
  {"EditTankTrykk", R::Tall, "MinTrykkHoyde", 0, false, false},
  {"EditArmaturTekst", R::Tekst, "VentilTekst", 0, false, false},
  {"EditTrykkPumpe", R::Tall, "TrykkOkning", 0, false, false},
  {"EditPumpeKurve", R::Heltall, "PumpeKurve", 0, false, false},
  {"WattEdit", R::Heltall, "Effektforbruk", 0, false, false},
  {"FaseEdit", R::Heltall, "Faser", 0, false, false},
  // item data (page "Varedata")
  {"EditVareNr", R::VareNr, "Vare.Varenr", 0, false, false},
  {"eTekst", R::Tekst, "Vare.Tekst", 0, true, false},
  {"eEkstraTekst", R::Tekst, "Vare.Ekstratekst", 0, true, false},
  {"EditPris", R::Tall, "Vare.Pris", 0, false, true},
  {"EditVekt", R::Tall, "Vekt", 0, false, true},
  {"EDitPersoner", R::Tall, "AntallPersoner", 0, false, true},
  {"EditTid", R::Tall, "Tid", 0, false, true},
  // marking and position (page "Posisjon")
  {"TFMEdit", R::Tekst, "TFM_Nr", 0, true, false},
  {"EditFraRor", R::Tekst, "FraRor", 0, true, false},
  {"EditTilRor", R::Tekst, "TilRor", 0, true, false},
  {"RorNrEdit", R::Tekst, "RorNr", 0, true, false},
  {"EditPosNr", R::Heltall, "PosNr", 0, true, false},
  {"SveisEdit", R::Heltall, "SveiseNr", 0, true, false},
  {"ProtokollEdit", R::Heltall, "ProtokollNr", 0, true, false},
  {"RorStrekkEdit", R::RorStrekk, "", 0, false, false},
  // hydraulics
  {"ComboBoxVann", R::Valg, "MedieNr", 0, false, false},
  {"ComboBoxRespirent", R::Valg, "RespirentNr", 0, false, false},
  {"EditTrykk", R::Tall, "TrykkTilNaa", 0, false, false},
  {"EditVannmengde", R::Tall, "VannMengd", 1, false, true},
  {"EditVannmengde2", R::Tall, "VannMengd", 2, false, true},
  {"EditVannmengde3", R::Tall, "VannMengd", 3, false, true},
  {"EditLofteHoyde", R::Tall, "LofteHoyde", 0, false, false},
  {"EditInnlopsfaktor", R::Tall, "InnLopsFaktor", 0, false, true},
  {"EditUtLopsfaktor", R::Tall, "Utlopsfaktor", 0, false, true},
  {"EditDybde", R::Tall, "Dybde", 0, false, true},
  {"EditKote", R::Tall, "Kote", 0, false, false},
  {"CheckUnderVann", R::UnderVann, "UnderVann", 0, false, false},
  // ballast (page "Vektbelastning")
  {"RadioProsent", R::Radio, "BelastningMetode", 0, false, false},
  {"RadioKgM", R::Radio, "BelastningMetode", 1, false, false},
  {"RadioCC", R::Radio, "BelastningMetode", 2, false, false},
  {"RadioLodd", R::Radio, "BelastningType", 0, false, false},
  {"RadioTrad", R::Radio, "BelastningType", 1, false, false},
  {"EditProsentbelastning", R::Tall, "ProsentB", 0, false, true},
  {"Editkilobelastning", R::Tall, "KiloBelastning", 0, false, true},
  {"EditCC", R::Tall, "LoddAvstand", 0, false, true},
  {"EditLoddvekt", R::Tall, "VaatVekt", 0, false, false},
  {"EditLengdeUV", R::Tall, "LengdeUV", 0, false, true},
  {"EDitTradVekt", R::Tall, "TradVekt", 0, false, true},
  {"EditTorrvekt", R::Torrvekt, "TorrVekt", 0, false, true},
  // welding
  {"EditSylinderflate", R::Tall, "SylinderFlate", 0, false, true},
  {"EditLuftTemperatur", R::Tall, "LuftTemp", 0, false, false},
  {"SveiseMetodeCombo", R::SveiseMetode, "SveiseMetode", 0, false, false},
  // clamps
  {"EditKlammerNedboyning", R::Tall, "NedBoyning", 0, false, true},
  {"EditKlammerEmodul", R::Tall, "Emodul", 0, false, true},
  {"EditFyllingsgrad", R::Tall, "FyllingsGrad", 0, false, true},
  {"EditMinMedieTemp", R::Tall, "MinTemperatur", 0, false, false},
  {"EditMaxMedieTemp", R::Tall, "MaxTemperatur", 0, false, false},
  // filter holes
  {"Edithullavstand", R::Tall, "HullAvstand", 0, false, true},
  {"Edithullvinkel", R::Tall, "HullVinkel", 0, false, false},
  {"Edithulldiameter", R::Tall, "HullDiameter", 0, false, true},
  {"Edithullradius", R::Tall, "HullRadius", 0, false, true},
  {"Editgangerareal", R::Tall, "GangerAreal", 0, false, true},
  {"EditMotstandHull", R::Tall, "MotstandHull", 0, false, true},
  {"EditperforertDel", R::Tall, "PerforertDel", 0, false, true},
  // page "Innstillinger"
  {"CheckKalkuler", R::Kalkuler, "Kalkuler", 0, false, false},
  {"CheckKalk1", R::KalkBit, "KalkulerNr", kn_Rordata, false, false},
  {"CheckKalk2", R::KalkBit, "KalkulerNr", kn_Mekanisk, false, false},
  {"CheckKalk4", R::KalkBit, "KalkulerNr", kn_Hydraulikk, false, false},
  {"CheckKalk8", R::KalkBit, "KalkulerNr", kn_Vektbelastning, false, false},
  {"CheckKalk16", R::KalkBit, "KalkulerNr", kn_Sveising, false, false},
  {"CheckKalk32", R::KalkBit, "KalkulerNr", kn_Filter, false, false},
  {"CheckKalk64", R::KalkBit, "KalkulerNr", kn_Klammer, false, false},
  {"CheckKalk128", R::KalkBit, "KalkulerNr", kn_Boying, false, false},
  {"CheckSjul", R::VisTegning, "Skjult", 0, false, false},
  {"CheckAvbrudd", R::Avbrudd, "Avbrudd", 0, false, false},
  {"cNullObjekt", R::NullObjekt, "NullObjekt", 0, false, false},
};
// clang-format on

unsigned char* FeltAdresse(const RorFelt& f, int indeks) {
  // For array fields, indeks is the absolute element number and is shifted by forsteIndeks; for
  // example, forsteIndeks 1 and indeks 3 give element 2. Scalar fields ignore indeks. The caller
  // must keep indeks inside the field's range, since no bound is checked here.
  const int i = f.antall > 1 ? indeks - f.forsteIndeks : 0;
  // Address of the element: the byte offset of the field inside ValgtObjekt plus i whole elements
  // of the field's size.
  return reinterpret_cast<unsigned char*>(&ValgtObjekt) + f.offset + static_cast<size_t>(i) * f.storrelse;
}

// Resolves the field that a rule names through FinnRorFelt. Every caller relies on getting a valid
// field back.
const RorFelt& Felt(const FeltRegel& r) {
  const RorFelt* f = FinnRorFelt(r.felt);
  // The table names only fields of the record; a typo is a program error.
  if (!f) throw std::logic_error(std::string("ukjent felt ") + r.felt);
  return *f;
}

// Stores v in the field's own storage type. F64 takes v as it is, NaN included. The integer types
// truncate toward zero and then clamp to their range: -3.7 into I16 stores -3, 40000 stores 32767,
// and 300 into U8 stores 255. Any other type, strings included, is left unwritten.
void SkrivTall(const RorFelt& f, int indeks, double v) {
  unsigned char* p = FeltAdresse(f, indeks);
  auto kutt = [](double x, double lo, double hi) {
    // Written as !(x >= lo) so that NaN also falls to the lower bound; NaN into a Bool therefore
    // stores 0.
    if (!(x >= lo)) return lo;  // NaN too
    return x > hi ? hi : x;
  };
  switch (f.type) {
    case FeltType::F64: std::memcpy(p, &v, 8); break;
    case FeltType::I16: {
      int16_t x = static_cast<int16_t>(kutt(std::trunc(v), -32768, 32767));
      std::memcpy(p, &x, 2);
      break;
    }
    case FeltType::I32: {
      int32_t x = static_cast<int32_t>(kutt(std::trunc(v), -2147483648.0, 2147483647.0));
      std::memcpy(p, &x, 4);
      break;
    }
    case FeltType::U8:
    // Bool is stored like U8, so a written 2 stays 2 and is not reduced to 1; BoksTekst still
    // shows any non-zero value as "1".
    case FeltType::Bool: *p = static_cast<uint8_t>(kutt(std::trunc(v), 0, 255)); break;
    default: break;
  }
}

// FeltTall takes the absolute element number, unlike FeltAdresse. Array fields therefore pass
// indeks straight through, and scalars pass their forsteIndeks.
double LesFelt(const RorFelt& f, int indeks) {
  return FeltTall(ValgtObjekt, f, f.antall > 1 ? indeks : f.forsteIndeks);
}

// The display form of every number this file puts in a box. Values stored "as shown" make the
// round trip through this function and StrToDouble.
std::string Vis(double x) { return DoubleToStr(0, 0, x); }

// The shortest text that StrToDouble reads back as x (capital E, since the
// reader drops a small one).
std::string KortTall(double x) {
  // to_chars without a precision gives the shortest text that round-trips. Fixed notation is used
  // for zero and for magnitudes from 1e-4 up to 1e15, and scientific otherwise; for example, 0.5
  // gives "0.5" and 2e20 gives "2E+20". The 400 bytes hold the longest fixed form this range
  // allows.
  char b[400];
  const bool vanlig = x == 0 || (std::fabs(x) >= 1e-4 && std::fabs(x) < 1e15);
  const auto r = vanlig ? std::to_chars(b, b + sizeof b, x, std::chars_format::fixed)
                        : std::to_chars(b, b + sizeof b, x, std::chars_format::scientific);
  std::string t(b, r.ptr);
  for (char& c : t)
    if (c == 'e') c = 'E';
  return t;
}

// Strips std::isspace characters from both ends. An all-blank text becomes empty, which the
// callers treat as "nothing typed".
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// A number as a person types it: sign, digits, one comma or point, an
// exponent with a capital E; blanks anywhere are ignored as StrToDouble
// ignores them. Anything else is still read by StrToDouble, but the user is
// told what was made of it.
bool RentTall(const std::string& tekst) {
  // Only spaces are dropped here, not tabs, and each comma becomes a point. "1 234,5" is checked
  // as "1234.5" and passes, while "1e3" stops at the small e and fails.
  std::string t;
  for (char c : tekst)
    if (c != ' ') t += c == ',' ? '.' : c;
  // siffer counts the digits on both sides of the point, so ".5" and "5." pass, but "." and "-" do
  // not.
  size_t i = 0, siffer = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++siffer;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++siffer;
  }
  if (siffer == 0) return false;
  // The exponent needs at least one digit after an optional sign: "2E-3" passes, "2E" fails.
  if (i < t.size() && t[i] == 'E') {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t e = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++e;
    if (e == 0) return false;
  }
  // a number too large for a float64 reads as 0
  return i == t.size() && std::isfinite(std::strtod(t.c_str(), nullptr));
}

// StrToInt: blanks round it allowed, then an optional sign and digits that
// fit in 32 bits.
bool LesHeltall(const std::string& tekst, int64_t lo, int64_t hi, int64_t& v) {
  // Blanks around the text are allowed, but none inside it. "1.0" and "1e3" fail, and leading
  // zeros are read normally, so "007" gives 7.
  const std::string t = Trim(tekst);
  size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
  // At most 11 characters after the sign are accepted, so x cannot overflow int64 before the range
  // check. Twelve digits fail even when they are all leading zeros.
  if (i == t.size() || t.size() - i > 11) return false;
  int64_t x = 0;
  for (; i < t.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    x = x * 10 + (t[i] - '0');
  }
  if (neg) x = -x;
  // On any failure v is left untouched; callers use that to keep the old value.
  if (x < lo || x > hi) return false;
  v = x;
  return true;
}

// Warnings about the typed text, given after the calculation.
struct Merknad {
  // Level passed on to NyAdvarsel; every note built in this file uses 0.
  int nivaa;
  std::string tekst;
};

// Notes from the typed text of one change. BoksEndret clears the list before the rule runs, and
// GiMerknader empties it after the follow-up, so these notes come after any warnings raised by the
// calculation.
std::vector<Merknad> gMerknader;

// The list position a choice box reports. Anything that is not an integer from -1 to 100000
// becomes -1, which the rules read as no entry chosen; "3" gives 3, while "" and "abc" give -1.
int Posisjon(const std::string& tekst) {
  int64_t v = -1;
  if (!LesHeltall(tekst, -1, 100000, v)) return -1;
  return static_cast<int>(v);
}

// Only "1" or "true" after trimming count as checked; "True" or "yes" count as unchecked.
bool Paa(const std::string& tekst) { return Trim(tekst) == "1" || Trim(tekst) == "true"; }

// The box as the user knows it, for warnings.
std::string Navn(const std::string& boks) {
  std::string n = BoksLedetekst ? BoksLedetekst(boks) : std::string();
  return n.empty() ? boks : n;
}

// A typed text that is not a clean number: the box, what was typed and
// what was stored.
Merknad IkkeTall(const std::string& boks, const std::string& tekst) {
  // The stored value is shown through KortTall, so the user sees exactly what StrToDouble made of
  // the text.
  return {0, Navn(boks) + ": \"" + tekst + "\" er ikke et tall, lagret som " + KortTall(StrToDouble(tekst))};
}

// The bend radius leads: xD from it.
void GangerDFraRadius() {
  // A zero diameter gives xD 0 instead of a division by zero. For example, a radius of 330 on a
  // 110 diameter gives xD 3.
  ValgtObjekt.gangerD = ValgtObjekt.Diameter != 0 ? ValgtObjekt.BendRadius / ValgtObjekt.Diameter : 0;
}

}  // namespace

// The whole rule table in declaration order.
const std::vector<FeltRegel>& FeltRegler() { return kRegler; }

// Linear search by exact box name, returning the first match. The boxes sTypeList, DiameterCombo
// and editND are not in the table and return nullptr.
const FeltRegel* FinnFeltRegel(const std::string& boks) {
  for (const FeltRegel& r : kRegler)
    if (boks == r.boks) return &r;
  return nullptr;
}

// Writes the typed text into ValgtObjekt by the box's rule and reports back: which follow-up to
// run, which boxes to re-show (vis) and which to show or hide (synlig). It never runs the
// follow-up itself. A box without a rule returns the answer untouched.
RegelSvar BoksRegel(const std::string& boks, const std::string& tekst, int pos) {
  RegelSvar s;
  const FeltRegel* r = FinnFeltRegel(boks);
  if (!r) return s;
  s.kjent = true;
  s.tegning = r->tegning;
  RorRecord& o = ValgtObjekt;
  // The number is always read and stored, even when the text is not clean or is negative where the
  // rule forbids it; these cases only add a note. An empty text adds no note.
  auto tall = [&]() {
    const double v = StrToDouble(tekst);
    if (!Trim(tekst).empty() && !RentTall(tekst))
      gMerknader.push_back(IkkeTall(boks, tekst));
    if (r->ikkeNegativ && v < 0)
      gMerknader.push_back({0, Navn(boks) + ": " + Vis(v) + " kan ikke være negativ"});
    return v;
  };
  switch (r->regel) {
    // r->indeks picks the array element, for example VannMengd 1 to 3 for the three flow boxes.
    case R::Tall: {
      const double v = tall();
      SkrivTall(Felt(*r), r->indeks, v);
      s.skrevet = true;
      s.etter = Etter::LagKalk;
      break;
    }
    // The accepted range follows the field's storage: I16 limits for short fields and int32 limits
    // otherwise.
    case R::Heltall: {
      const RorFelt& f = Felt(*r);
      int64_t v = 0;
      const bool kort = f.type == FeltType::I16;
      if (!LesHeltall(tekst, kort ? -32768 : std::numeric_limits<int32_t>::min(),
                      kort ? 32767 : std::numeric_limits<int32_t>::max(), v)) {
        // The field keeps its value and nothing is calculated; the warning
        // says why (the list is not cleared, since nothing is calculated).
        NyAdvarsel(0, Navn(boks) + ": '" + tekst + "' er ikke et gyldig heltall");
        return s;
      }
      SkrivTall(f, 0, static_cast<double>(v));
      s.skrevet = true;
      s.etter = Etter::LagKalk;
      break;
    }
    // The item-number box also controls the fetch button, which is shown only while the number is
    // not empty.
    case R::Tekst:
    case R::VareNr: {
      std::string feil;
      const RorFelt& f = Felt(*r);
      SettFelt(o, f, f.forsteIndeks, tekst, feil);
      s.skrevet = true;
      s.etter = Etter::LagKalk;
      if (r->regel == R::VareNr) s.synlig.push_back({"HentVareKnapp", !o.Vare.Varenr.str().empty()});
      break;
    }
    // Subtype and welding method change what the panel holds, so they rebuild it through
    // ComboTypeChange; a plain choice only recalculates.
    case R::Undertype:
    case R::Valg:
    case R::SveiseMetode: {
      const int valgt = Posisjon(tekst);
      if (valgt < 0) return s;  // no entry chosen
      SkrivTall(Felt(*r), 0, valgt);
      s.skrevet = true;
      s.etter = r->regel == R::Valg ? Etter::LagKalk : Etter::ComboTypeChange;
      break;
    }
    case R::Flagg:
      SkrivTall(Felt(*r), 0, Paa(tekst) ? 1 : 0);
      s.skrevet = true;
      s.etter = Etter::LagKalk;
      break;
    // The under-water panel is shown only for a pipe with the flag on.
    case R::UnderVann:
      o.UnderVann = Paa(tekst) ? 1 : 0;
      s.skrevet = true;
      s.etter = Etter::LagKalk;
      s.synlig.push_back({"UnderVannPanel", o.UnderVann != 0 && o.RorDelType == c_Ror});
      break;
    // Every button of a group writes its own index into the shared field; for example, checking
    // RadioCC writes 2 into BelastningMetode.
    case R::Radio:
      if (!Paa(tekst)) return s;  // the button being unchecked writes nothing
      SkrivTall(Felt(*r), 0, r->indeks);
      s.skrevet = true;
      s.etter = Etter::LagKalk;
      break;
    // Only the name is set. Nothing is marked written, so no calculation and no redraw follow.
    case R::RorStrekk:
      SetRorStrekkNavn(tekst);
      break;
    // Wet weight = dry − dry / 2.4 × density of the chosen medium RespirentNr. A dry weight of 240
    // with density 1.0 gives 140. A medium outside the table gives density 0, and then wet equals
    // dry.
    case R::Torrvekt: {
      o.TorrVekt = tall();
      double tetthet = 0;
      if (o.RespirentNr >= 0 && o.RespirentNr < MedieTabellStr) tetthet = Medier[o.RespirentNr].densitet;
      // the wet weight box stores what it shows
      s.vis.push_back({"EditLoddvekt", Vis(o.TorrVekt - (o.TorrVekt / 2.4) * tetthet)});
      o.VaatVekt = StrToDouble(s.vis.back().second);
      s.skrevet = true;
      s.etter = Etter::LagKalk;
      break;
    }
    // The Boy box holds the radius divided by 1000, so its value is multiplied back. A Boy entry
    // of 0.5 on a 110 diameter stores BendRadius 500 and xD 500/110.
    case R::BendRadius:
    case R::BoyRadius: {
      if (!RadiusKAlk) return s;  // the xD box leads
      const double v = tall();
      o.BendRadius = r->regel == R::BoyRadius ? v * 1000 : v;
      GangerDFraRadius();
      s.vis.push_back({r->regel == R::BoyRadius ? "EditBoyGangerD" : "EditBendGangerD", Vis(o.gangerD)});
      s.skrevet = true;
      s.etter = Etter::LagKalk;
      break;
    }
    // Radius = xD × Diameter. xD 3 on a 110 diameter gives 330, shown as 330 in the bend box and
    // as 0.33 in the Boy box.
    case R::BendGangerD:
    case R::BoyGangerD: {
      if (RadiusKAlk) return s;  // the radius box leads
      o.gangerD = tall();
      o.BendRadius = o.gangerD * o.Diameter;
      if (r->regel == R::BoyGangerD) s.vis.push_back({"EditBoyRadius", Vis(o.BendRadius / 1000)});
      else s.vis.push_back({"EditBendRadius", Vis(o.BendRadius)});
      s.skrevet = true;
      s.etter = Etter::LagKalk;
      break;
    }
    // When 0 is typed, the box is told to show the main diameter that was stored in its place.
    case R::TrorStikk:
      o.RedDim = tall();
      // the tee's display default: a branch of 0 mm is the main diameter
      if (o.RedDim == 0) {
        o.RedDim = o.Diameter;
        s.vis.push_back({boks, Vis(o.RedDim)});
      }
      s.skrevet = true;
      s.etter = Etter::LagKalk;
      break;
    // pos indexes ND inclusively up to MaxDimensjoner, as everywhere else in this file, so ND
    // holds MaxDimensjoner + 1 entries.
    case R::Diameter2:
      o.RedDim = tall();
      // a typed size that is no entry of the list keeps the nominal diameter
      if (pos >= 0 && pos <= MaxDimensjoner) o.RedNominell = ND[pos];
      s.skrevet = true;
      s.etter = Etter::LagKalk;
      break;
    // r->indeks is the bit mask of the check box, set or cleared in KalkulerNr. The ballast bit
    // also switches UnderVann and ticks CheckUnderVann to match.
    case R::KalkBit:
      if (Paa(tekst)) o.KalkulerNr |= r->indeks;
      else o.KalkulerNr &= ~r->indeks;
      if (r->indeks == kn_Vektbelastning) {
        o.UnderVann = Paa(tekst) ? 1 : 0;
        s.vis.push_back({"CheckUnderVann", Paa(tekst) ? "1" : "0"});
        s.synlig.push_back({"UnderVannPanel", o.UnderVann != 0 && o.RorDelType == c_Ror});
      }
      s.skrevet = true;
      s.etter = Etter::LagKalk;
      break;
    case R::Kalkuler:
      o.Kalkuler = Paa(tekst) ? 1 : 0;
      s.skrevet = true;
      s.etter = Etter::LagKalk;
      break;
    // The box is inverted: checked means shown, so Skjult becomes 0.
    case R::VisTegning:
      o.Skjult = Paa(tekst) ? 0 : 1;
      s.skrevet = true;
      s.etter = Etter::LagKalk;
      break;
    // The interrupt and null-object flags only save the data; they do not recalculate.
    case R::Avbrudd:
      o.Avbrudd = Paa(tekst) ? 1 : 0;
      s.skrevet = true;
      s.etter = Etter::LagreData;
      break;
    case R::NullObjekt:
      o.NullObjekt = Paa(tekst) ? 1 : 0;
      s.skrevet = true;
      s.etter = Etter::LagreData;
      break;
  }
  return s;
}

namespace {

// Ingen does nothing. A set hook takes every other follow-up in place of the direct calls.
void KjorEtter(Etter e) {
  if (e == Etter::Ingen) return;
  if (FeltEtterHandling) {
    FeltEtterHandling(e);
    return;
  }
  switch (e) {
    case Etter::LagKalk: LagKalk(); break;
    case Etter::ComboTypeChange: ComboTypeChange(); break;
    case Etter::LagreData: LagreData(); break;
    default: break;
  }
}

// Gives a note at once, bypassing gMerknader. The Enter handlers call this after their own
// calculation, so the note still comes after it.
void GiMerknad(const Merknad& m) { NyAdvarsel(m.nivaa, m.tekst); }

// The swap empties gMerknader before the notes are given, in the order they were collected.
void GiMerknader() {
  std::vector<Merknad> m;
  m.swap(gMerknader);
  for (const Merknad& x : m) NyAdvarsel(x.nivaa, x.tekst);
}

}  // namespace

// The order matters: the rule writes, the follow-up calculates, the notes are given, and the
// drawing is refreshed last.
RegelSvar BoksEndret(const std::string& boks, const std::string& tekst, int pos) {
  gMerknader.clear();
  RegelSvar s = BoksRegel(boks, tekst, pos);
  KjorEtter(s.etter);
  GiMerknader();
  // Redraws only when the rule really wrote something and is flagged for the drawing; a rule that
  // returns early never redraws.
  if (s.tegning && s.skrevet && TegningOppdater) TegningOppdater();
  return s;
}

// The text a box should show, read from ValgtObjekt. A box without a rule gives an empty string.
std::string BoksTekst(const std::string& boks) {
  const RorRecord& o = ValgtObjekt;
  // Boxes outside the table: they act on a click or Enter only.
  if (boks == "sTypeList") return Vis(o.BrukPN == bp_S ? o.VeggTykkelse : o.BrukPN == bp_PN ? o.PN : o.SDR);
  if (boks == "DiameterCombo") return Vis(o.Diameter);
  if (boks == "editND") return std::to_string(o.NominellDia);
  const FeltRegel* r = FinnFeltRegel(boks);
  if (!r) return {};
  switch (r->regel) {
    case R::RorStrekk: return GetRorStrekkNavn();
    // Mirrors the write side: the Boy box shows the radius divided by 1000.
    case R::BoyRadius: return Vis(o.BendRadius / 1000);
    case R::VisTegning: return o.Skjult ? "0" : "1";
    case R::KalkBit: return (o.KalkulerNr & r->indeks) ? "1" : "0";
    // A radio button is "1" only when the shared field holds its own index.
    case R::Radio: return LesFelt(Felt(*r), 0) == r->indeks ? "1" : "0";
    default: break;
  }
  const RorFelt& f = Felt(*r);
  switch (f.type) {
    case FeltType::Str: return FeltTekst(o, f, f.forsteIndeks);
    // Only F64 fields read at the rule's index; the others read element 0, and integers are shown
    // without decimals.
    case FeltType::F64: return Vis(LesFelt(f, r->indeks));
    case FeltType::Bool: return LesFelt(f, 0) != 0 ? "1" : "0";
    default: return std::to_string(static_cast<int64_t>(LesFelt(f, 0)));
  }
}

// Stores the value in the form the box shows, so the record equals the display after Vis rounding.
// Only Tall and Torrvekt boxes are handled.
void LagreSomVist(const std::string& boks) {
  const FeltRegel* r = FinnFeltRegel(boks);
  if (!r) return;
  if (r->regel == R::Tall) SkrivTall(Felt(*r), r->indeks, StrToDouble(BoksTekst(boks)));
  else if (r->regel == R::Torrvekt) ValgtObjekt.TorrVekt = StrToDouble(BoksTekst(boks));
}

// The text a box should be replaced with after an edit, or an empty string to leave it as typed.
std::string RensetTall(const std::string& boks, const std::string& tekst) {
  const FeltRegel* r = FinnFeltRegel(boks);
  // a whole-number box kept its value: it shows that value again
  if (r && r->regel == R::Heltall) {
    int64_t v = 0;
    const bool kort = Felt(*r).type == FeltType::I16;
    return LesHeltall(tekst, kort ? -32768 : std::numeric_limits<int32_t>::min(),
                      kort ? 32767 : std::numeric_limits<int32_t>::max(), v)
               ? std::string()
               : BoksTekst(boks);
  }
  const bool tall = r && (r->regel == R::Tall || r->regel == R::Torrvekt || r->regel == R::BendRadius ||
                          r->regel == R::BendGangerD || r->regel == R::BoyRadius || r->regel == R::BoyGangerD ||
                          r->regel == R::TrorStikk || r->regel == R::Diameter2);
  // Nothing is replaced for non-numeric boxes, for empty text, or for a clean number.
  if ((!tall && boks != "DiameterCombo" && boks != "sTypeList") || Trim(tekst).empty() || RentTall(tekst))
    return {};
  // the box of a coupled pair that does not lead stored nothing
  if (r && (r->regel == R::BendRadius || r->regel == R::BoyRadius) && !RadiusKAlk) return {};
  if (r && (r->regel == R::BendGangerD || r->regel == R::BoyGangerD) && RadiusKAlk) return {};
  return KortTall(StrToDouble(tekst));
}

// Entering a box decides which box of the pair leads; SpeedButton11 also hands the lead to the
// radius.
void BoksInn(const std::string& boks) {
  if (boks == "EditBendRadius" || boks == "EditBoyRadius" || boks == "SpeedButton11") RadiusKAlk = true;
  else if (boks == "EditBendGangerD" || boks == "EditBoyGangerD") RadiusKAlk = false;
}

// ---- Enter and choice boxes ----

namespace {

// sTypeList with BrukPN already set.
void VeggFraListe(const std::string& tekst) {
  // Any BrukPN other than S or PN, bp_SDR included, writes the SDR.
  const double v = StrToDouble(tekst);
  switch (ValgtObjekt.BrukPN) {
    case bp_S: ValgtObjekt.VeggTykkelse = v; break;
    case bp_PN: ValgtObjekt.PN = v; break;
    default: ValgtObjekt.SDR = v; break;
  }
}

}  // namespace

// The list position is taken only within 0..MaxDimensjoner, so a typed size keeps the old
// DiameterValg, but the diameter is always stored from the text.
void DiameterComboValg(int pos, const std::string& tekst) {
  if (pos >= 0 && pos <= MaxDimensjoner) ValgtObjekt.DiameterValg = static_cast<int16_t>(pos);
  ValgtObjekt.Diameter = StrToDouble(tekst);
  // then the wall-series rule with the series shown (which calculates)
  sTypeListValg(ValgtObjekt.BrukPN, BoksTekst("sTypeList"));
  if (!Trim(tekst).empty() && !RentTall(tekst)) GiMerknad(IkkeTall("DiameterCombo", tekst));
}

// vis starts as the stored value, so on any failure the box restores it. On success, pos is the
// first ND entry equal to the number; for example, typing "100" with ND[i] == 100 gives pos i. No
// calculation runs here.
bool EditNDEnter(const std::string& tekst, std::string& vis, int& pos) {
  int64_t n = 0;
  vis = std::to_string(ValgtObjekt.NominellDia);
  if (!LesHeltall(tekst, -32768, 32767, n)) {
    NyAdvarsel(0, "'" + tekst + "' er ikke et gyldig heltall");
    return false;
  }
  for (int i = 0; i <= MaxDimensjoner; ++i) {
    if (ND[i] == n) {
      ValgtObjekt.NominellDia = static_cast<int16_t>(n);
      pos = i;
      vis = std::to_string(n);
      return true;
    }
  }
  NyAdvarsel(0, "ND" + tekst + " er ingen nominell diameter.");
  return false;
}

// Positions outside 0..2 leave BrukPN unchanged and return the list of the current series.
std::vector<std::string> sTypeValg(int pos) {
  if (pos < 0 || pos > 2) return RorDimensjonListe(ValgtObjekt.BrukPN);
  ValgtObjekt.BrukPN = static_cast<uint8_t>(pos);
  return RorDimensjonListe(pos);
}

// After this, BrukPN always lies in 0..2 before the text is read as wall, PN or SDR.
void sTypeListValg(int sTypePos, const std::string& tekst) {
  // Without a series chosen the record's own series applies (kept in 0..2).
  if (sTypePos >= 0 && sTypePos <= 2) ValgtObjekt.BrukPN = static_cast<uint8_t>(sTypePos);
  else if (ValgtObjekt.BrukPN > 2) ValgtObjekt.BrukPN = bp_SDR;
  VeggFraListe(tekst);
  KjorEtter(Etter::LagKalk);
  if (!Trim(tekst).empty() && !RentTall(tekst)) GiMerknad(IkkeTall("sTypeList", tekst));
}

// Radius = arc × 1000 × 360 / (2π × angle). An arc of 1.571 at 90° gives a radius of about 1000.
// ComboTypeChange runs even when the angle is 0.
void BueLengdeEnter(const std::string& tekst) {
  const double L = StrToDouble(tekst);
  if (ValgtObjekt.Vinkel != 0)
    ValgtObjekt.BendRadius = L * 1000 * 360 / (2 * M_PI * ValgtObjekt.Vinkel);
  else
    NyAdvarsel(0, "Buelengden kan ikke regnes om til radius når vinkelen er 0");
  KjorEtter(Etter::ComboTypeChange);
}

// Lift = target elevation − Kote; for example, target 12.5 at Kote 10 gives 2.5. Under water
// nothing is stored and false is returned, but the panel is still refreshed.
bool TilKoteEnter(const std::string& tekst) {
  const bool under = ValgtObjekt.UnderVann != 0;
  if (!under) ValgtObjekt.LofteHoyde = StrToDouble(tekst) - ValgtObjekt.Kote;
  KjorEtter(Etter::ComboTypeChange);
  return !under;
}

// The typed value is multiplied by Volum and stored in VannMengd[1] in the form the box returns.
std::string mSecEnter(const std::string& tekst) {
  // the flow box stores the flow as it shows it
  const std::string vis = Vis(StrToDouble(tekst) * Volum);
  ValgtObjekt.VannMengd[1] = StrToDouble(vis);
  KjorEtter(Etter::LagKalk);
  return vis;
}

std::string VektKalkClick() {
  // The weight box stores the weight as it shows it, as if typed.
  const std::string vis = Vis(TotalRorvekt);
  ValgtObjekt.Vekt = StrToDouble(vis);
  KjorEtter(Etter::LagKalk);
  return vis;
}

// The calculation runs only when MaterialComboChange reports a valid material.
MaterialValg MaterialValgt(int pos) {
  MaterialValg v = MaterialComboChange(pos);
  if (v.gyldig) KjorEtter(Etter::LagKalk);
  return v;
}

// ---- Filling ----

namespace {

// The boxes of each type panel, in the order they are filled.
const std::vector<std::vector<const char*>> kTypeBokser = {
    {"RorComboBox", "EditKappLengd", "LengdEdit", "EditBoyGangerD", "EditBoyRadius", "EditBoyVinkel"},
    {"EditFlensMotstand", "ComboFlens", "EditFlensLengd"},
    {"ComboBend", "EditBendVinkel", "EditBendGangerD", "EditBendRadius", "EditBendMotstand"},
    {"ComboTror", "EditTrorLengd", "EDitStikkLengd", "ComboTrorRed", "ComboTrorS", "EditMotstandTror",
     "EditMotstandStikk", "EditTrorVInkel"},
    {"ComboKryss", "EditKryssLengd", "EditKryssStikkLengd", "EditKryssStikkLengd2", "ComboKryssRed",
     "ComboKryssRed2", "ComboKryssS", "ComboKryssS2", "EditMotstandKryss", "EditMotstandKryssSTikk",
     "EditMotstandKryssStikk2"},
    {"ComboMuffe", "EditMuffeLengd", "EditMuffeGangerD", "EditMuffeMotstand"},
    {"ComboReduksjon", "EditRedLengd", "EditRedGangerD", "EditRedMotstand", "Diameter2Combo", "s2Combo"},
    {"ComboFilter", "EditFilterLengd", "EditMotstandFilter"},
    {"ComboVentil", "EditVentilLengd", "EditVentilMotstand", "ventiltrykk", "RegulerVentil", "ventillukket"},
    {"COmboTankType", "NStall", "EditTankMotstand", "EditTankVolum", "EditTankTrykk", "EditTrykk"},
    {"EditArmaturTekst", "EditArmaturLengd", "EditArmaturGangerD", "EditArmaturMotstand"},
    {"ComboPumpe", "EditTrykkPumpe", "EditPumpeKurve", "WattEdit", "FaseEdit"},
};

// Sorts a box by its rule into list positions, check states or texts. Boxes without a rule are
// skipped, which is why sTypeList, DiameterCombo and editND are pushed directly by their callers.
void Legg(PanelFyll& p, const std::string& boks) {
  const FeltRegel* r = FinnFeltRegel(boks);
  if (!r) return;
  switch (r->regel) {
    case R::Undertype:
    case R::Valg:
    case R::SveiseMetode: p.posisjoner.push_back({boks, Posisjon(BoksTekst(boks))}); break;
    case R::Flagg:
    case R::UnderVann:
    case R::Radio:
    case R::KalkBit:
    case R::Kalkuler:
    case R::VisTegning:
    case R::Avbrudd:
    case R::NullObjekt: p.avkrysset.push_back({boks, BoksTekst(boks) == "1"}); break;
    default: p.tekster.push_back({boks, BoksTekst(boks)}); break;
  }
}

// Replaces zero or near-zero values with type defaults. A bend gets xD 1 only while BendRadius is
// also 0, so a bend set by its radius keeps it; a tee's branch defaults to the main diameter.
void TypeStandarder(RorRecord& o) {
  switch (o.RorDelType) {
    case c_Ror:
      if (o.ByggeLengde == 0) o.ByggeLengde = 6000;
      if (o.RorLengde == 0) o.RorLengde = 100;
      break;
    case c_Bend:
      if (o.Vinkel < 0.1) o.Vinkel = 90;
      if (o.gangerD < 0.5 && o.BendRadius == 0) o.gangerD = 1;
      if (o.EnkeltMotstand < 0.01) o.EnkeltMotstand = 0.5;
      break;
    case c_Tror:
      if (o.RedDim == 0) o.RedDim = o.Diameter;
      if (o.Vinkel < 0.1) o.Vinkel = 90;
      break;
    default: break;
  }
}

}  // namespace

// Fills the pages shared by all types: hydraulics, ballast, welding, clamps and filter holes.
void loaddata(PanelFyll& p) {
  const RorRecord& o = ValgtObjekt;
  const int t = o.RorDelType;
  // A series outside 0..2 selects no entry, which is -1.
  p.posisjoner.push_back({"sType", o.BrukPN <= 2 ? o.BrukPN : -1});
  p.sTypeListe = RorDimensjonListe(o.BrukPN);
  p.tekster.push_back({"sTypeList", BoksTekst("sTypeList")});
  for (const char* b : {"CheckUnderVann", "ComboBoxVann", "ComboBoxRespirent", "EditTrykk", "EditVannmengde",
                        "EditVannmengde2", "EditVannmengde3", "EditLofteHoyde", "EditInnlopsfaktor",
                        "EditUtLopsfaktor", "EditDybde", "EditKote", "RadioLodd", "RadioTrad",
                        "EditProsentbelastning", "EditLoddvekt", "EditTorrvekt", "Editkilobelastning", "EditCC",
                        "RadioProsent", "RadioKgM", "RadioCC", "EditLengdeUV", "EDitTradVekt",
                        "EditSylinderflate", "EditLuftTemperatur", "SveiseMetodeCombo", "EditKlammerNedboyning",
                        "EditKlammerEmodul", "EditFyllingsgrad", "EditMinMedieTemp", "EditMaxMedieTemp",
                        "Edithullavstand", "Edithullvinkel", "Edithulldiameter", "Edithullradius",
                        "Editgangerareal", "EditMotstandHull", "EditperforertDel"})
    Legg(p, b);
  p.synlig.push_back({"UnderVannPanel", o.UnderVann != 0 && t == c_Ror});
  // The air-temperature box is shown only for welding methods 0 and 1.
  p.synlig.push_back({"EditLuftTemperatur", o.SveiseMetode < 2});
}

// Accepts one position past the last type. ComboTypeChangeFyll then shows no type panel for it.
void ComboTypeValgt(int pos) {
  if (pos < 0 || pos > MaxRorDelType + 1) return;
  ValgtObjekt.RorDelType = static_cast<int16_t>(pos);
  ComboTypeChange();
}

void ComboTypeChangeStandard() {
  RorRecord& o = ValgtObjekt;
  const int16_t valg = o.DiameterValg;
  MaterialVelg(o.MaterialNr);
  o.DiameterValg = valg;
  if (o.Diameter < 3) o.Diameter = 110;
  if (o.BrukPN == bp_PN) {
    if (o.PN < 1) o.PN = 10;
  } else if (o.VeggTykkelse < 0.1) {
    o.VeggTykkelse = 6.3;
  }
  TypeStandarder(o);
}

// The defaults are written first so that every box below shows them. The numbered steps fill the
// panel in the order the editor builds it.
PanelFyll ComboTypeChangeFyll() {
  PanelFyll p;
  ComboTypeChangeStandard();
  RorRecord& o = ValgtObjekt;
  const int t = o.RorDelType;
  // 1-3: the type panel and the panels of the pages that belong to it
  p.typePanel = t >= 0 && t <= MaxRorDelType ? t : -1;
  // A type outside the range selects the extra last entry of ComboType.
  p.posisjoner.push_back({"ComboType", t >= 0 && t <= MaxRorDelType + 1 ? t : MaxRorDelType + 1});
  p.synlig.push_back({"PanelRorData", t == c_Ror});
  p.synlig.push_back({"PanelRorHydraulikk", t == c_Ror});
  // Every type pays its lift in head: one that carries a lift shows it.
  p.synlig.push_back({"LoftePanel", t == c_Ror || o.LofteHoyde != 0});
  p.synlig.push_back({"PanelStikk1", t == c_Tror || t == c_Kryss});
  p.synlig.push_back({"PanelStikk2", t == c_Kryss});
  p.synlig.push_back({"VektKalk", t == c_Ror});
  // 4: the material and its lists (the calculation follows at the end)
  p.materialPos = o.MaterialNr;
  // MaterialComboChange may also move DiameterValg; it is restored for the same reason as in
  // ComboTypeChangeStandard.
  const int16_t valg = o.DiameterValg;
  p.material = MaterialComboChange(o.MaterialNr);
  o.DiameterValg = valg;
  // 5-6: diameter and wall series (their defaults are written above)
  p.tekster.push_back({"DiameterCombo", Vis(o.Diameter)});
  p.tekster.push_back({"editND", std::to_string(o.NominellDia)});
  // 7: item data and position
  for (const char* b : {"EditVareNr", "eTekst", "eEkstraTekst", "EditPris", "EditVekt", "EditTid",
                        "EDitPersoner", "EditPosNr", "EditFraRor", "EditTilRor", "TFMEdit", "SveisEdit",
                        "ProtokollEdit", "RorNrEdit"})
    Legg(p, b);
  p.synlig.push_back({"HentVareKnapp", !o.Vare.Varenr.str().empty()});
  // 8: settings page
  for (const char* b : {"CheckKalkuler", "CheckKalk1", "CheckKalk2", "CheckKalk4", "CheckKalk8", "CheckKalk16",
                        "CheckKalk32", "CheckKalk64", "CheckKalk128", "CheckAvbrudd", "CheckSjul", "cNullObjekt"})
    Legg(p, b);
  // 9: the record's own type (its defaults are written above)
  if (p.typePanel >= 0)
    for (const char* b : kTypeBokser[p.typePanel]) Legg(p, b);
  if (t == c_Ror) {
    // arc length of the bend; an angle of 0 keeps the box as it was
    if (o.BendRadius == 0) {
      p.tekster.push_back({"EditBueLengde", "0"});
    } else if (o.Vinkel != 0) {
      p.tekster.push_back({"EditBueLengde", DoubleToStr(0, 2, 2 * M_PI * o.BendRadius * o.Vinkel / 360 / 1000)});
    }
  }
  // Valves show the pressure box for subtypes 4 and 5; subtype 5 hides the resistance box.
  if (t == c_Ventil) {
    const bool trykk = o.UnderType == 4 || o.UnderType == 5;
    p.synlig.push_back({"ventiltrykk", trykk});
    p.synlig.push_back({"EditVentilMotstand", o.UnderType != 5});
  }
  if (t == c_Tank) {
    // Tanks show NStall only for subtype 5 and the minimum-pressure box for subtypes 0 to 4.
    p.synlig.push_back({"NStall", o.UnderType == 5});
    p.synlig.push_back({"EditTankTrykk", o.UnderType >= 0 && o.UnderType <= 4});
  }
  // 10: loaddata (the calculation follows in the editor)
  loaddata(p);
  // 11-14
  p.synlig.push_back({"DiaKnapp", (o.KalkulerNr & kn_Hydraulikk) != 0 && t == c_Ror});
  p.rorStrekk = GetRorStrekkNavn();
  p.bilde = ObjektBilde();
  return p;
}

// Both reference numbers joined with "-".
std::string ReferanseStatus() { return ReferanseNummer1() + "-" + ReferanseNummer2(); }

// ---- Pictures ----

std::string ObjektBilde() {
  namespace fs = std::filesystem;
  // Tries the subtype's picture, then the type's subtype-0 picture, then default.bmp, and returns
  // the first regular file found, or an empty string. The name is appended to the folder text
  // directly, so that text must end with a separator.
  const std::string mappe = SolvantaPath("images");
  const int t = ValgtObjekt.RorDelType;
  // Errors are read as "not there" instead of thrown.
  std::error_code ec;
  for (const std::string& navn :
       {ObjektBildeNavn(t, ValgtObjekt.UnderType), ObjektBildeNavn(t, 0), std::string("default.bmp")}) {
    if (fs::is_regular_file(mappe + navn, ec)) return mappe + navn;
  }
  return {};
}

// Copies each .bmp from the shipped folder into the user's picture folder and returns how many
// were copied. A missing source folder is logged and gives 0; a failing copy is logged and
// skipped.
int InstallerStandardBilder() {
  namespace fs = std::filesystem;
  const std::string kilde = ShippedDataFolder() + "images/";
  const std::string maal = SolvantaPath("images");
  std::error_code ec;
  if (!fs::is_directory(kilde, ec)) {
    LogLine("ADVARSEL: Finner ikke mappen med standard bilder: " + kilde);
    return 0;
  }
  ForceDirectories(maal);
  int kopiert = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(kilde, ec)) {
    // The extension comparison is case-sensitive, so ".BMP" files are skipped.
    if (!e.is_regular_file(ec) || e.path().extension() != ".bmp") continue;
    const fs::path til = fs::path(maal) / e.path().filename();
    // A picture that already exists is never overwritten, so pictures the user has replaced stay
    // as they are.
    if (fs::exists(til, ec)) continue;
    std::string melding;
    if (LagreKopi(e.path().string(), til.string(), &melding) == LagreUtfall::Lagret) {
      ++kopiert;
      continue;
    }
    LogLine("FEIL: Kan ikke kopiere " + e.path().string() + " til " + til.string() + ": " + melding);
  }
  if (kopiert > 0) LogLine("Installerte " + std::to_string(kopiert) + " standard bilder i " + maal);
  return kopiert;
}
