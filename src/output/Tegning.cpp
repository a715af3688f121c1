// The system drawing's model: placements in the records, the tools, the
// clicks and the walk over the run.
#include "output/Tegning.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <unordered_set>

#include "app/Felles.h"
#include "app/hs_reg.h"
#include "Rorvar/Rorvar_felt.h"
#include "Rorvar/Rorvar_navn.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/Varvindu_intern.h"
#include "output/Tegning_intern.h"
#include "output/utskrift.h"

// Tool state shared by every function below: the active tool, plus the colour, line width text and
// font size text that new placements take.
TegneValg Tegneverktoy;
// Pointer position of the highlighted component, written by updateobject and updateinside.
int32_t ValgtPosisjon = 0;
// True while the pipe tool waits for a start point; false between a pipe's two clicks.
bool Startpunkt = true;
// Window hooks; each one is tested before it is called, so any of them may be left empty.
TegningVinduer TegneVinduer;

namespace {

tDataPointer& DP() { return DataArk.DataPointer; }

// Writes the current object; every change of the drawing is stored at once.
void Skriv() { LagreData(); }

}  // namespace

// Parses a whole integer with optional spaces or tabs around it. Empty input, trailing text or a
// value outside int16_t gives ellers: " 12 " gives 12, while "12pt" and "40000" give ellers.
int16_t TallEllers(const std::string& tekst, int16_t ellers) {
  const size_t a = tekst.find_first_not_of(" \t");
  if (a == std::string::npos) return ellers;
  const size_t b = tekst.find_last_not_of(" \t");
  int v = 0;
  const char* s = tekst.data() + a;
  const char* e = tekst.data() + b + 1;
  // from_chars accepts a leading minus but not a plus, so "+5" also gives ellers.
  auto [p, ec] = std::from_chars(s, e, v);
  if (ec != std::errc() || p != e || v < std::numeric_limits<int16_t>::min() ||
      v > std::numeric_limits<int16_t>::max())
    return ellers;
  return static_cast<int16_t>(v);
}

// ---- the walk ----

bool LesTegneObjekt() {
  // The walk reads each component quietly: a block that is no component is
  // skipped instead of filling the warnings on every repaint.
  if (!DataArk.IsOpen() || DP().data <= 0 || DataArk.DataSize() != static_cast<int32_t>(RorRecordStr)) {
    // Any failure resets the selected object to an empty record, so no stale component stays
    // selected.
    ValgtObjekt = RorRecord{};
    return false;
  }
  RorRecord r{};
  // A short read is treated as not a component.
  if (DataArk.ReadData(&r, sizeof r) != static_cast<int32_t>(sizeof r)) {
    ValgtObjekt = RorRecord{};
    return false;
  }
  ValgtObjekt = r;
  return true;
}

namespace {

class TegneGang {
 public:
  explicit TegneGang(TegneBesok& b) : b_(b) {}

  // One line from the pointer down. The first component's branches are not
  // walked: that is how the run has always been drawn.
  void Linje() {
    tDataPointer& dp = DP();
    // sett_ holds every position already visited, so a shared or circular link ends the line
    // instead of looping.
    if (!sett_.insert(dp.Pos).second) return;
    bool treff = Besok();
    // The walk stops at the first visit that returns true, which lets a search end early.
    while (!treff && dp.yDown != 0) {
      // A failed move ends this line.
      if (dp.MoveDown() != 0) return;
      if (!sett_.insert(dp.Pos).second) return;  // links round in a circle
      treff = Besok();
      if (treff) break;
      const int16_t t = ValgtObjekt.RorDelType;
      // Tees and crosses branch to the right, and crosses also to the left. Each branch is walked
      // as its own line, wrapped in inn and ut with side 1 or 2.
      if ((t == c_Tror || t == c_Kryss) && HarStikk1()) Stikk(&tDataPointer::MoveRight, 1);
      if (ValgtObjekt.RorDelType == c_Kryss && HarStikk2()) Stikk(&tDataPointer::MoveLeft, 2);
    }
  }

 private:
  bool Besok() {
    const bool lest = LesTegneObjekt();
    // A block that cannot be read is never passed to the visitor.
    return lest && b_.besok(DP().Pos);
  }
  void Stikk(int32_t (tDataPointer::*flytt)(), int side) {
    // The pointer is pushed so the walk can come back to the branching component; if the push
    // fails, the branch is skipped.
    if (DataArk.PushPointer() < 0) return;
    if ((DP().*flytt)() == 0) {
      b_.inn(side);
      Linje();
      b_.ut();
    }
    DataArk.PopPointer();
    // Reading again puts the branching component back into ValgtObjekt, which the calling loop
    // tests next.
    LesTegneObjekt();
  }

  TegneBesok& b_;
  std::unordered_set<int32_t> sett_;
};

}  // namespace

void GaaTegning(TegneBesok& b) {
  // The walk starts at the home record. The caller's pointer and selected object are restored
  // afterwards, so painting or searching does not move the selection.
  if (!DataArk.IsOpen() || DataArk.PushPointer() < 0) return;
  const RorRecord valgt = ValgtObjekt;
  if (DP().Read(DataArk.GetHome()) == 0) {
    TegneGang g(b);
    g.Linje();
  }
  DataArk.PopPointer();
  ValgtObjekt = valgt;
}

std::vector<int32_t> TegneRekkefolge() {
  struct Samle : TegneBesok {
    std::vector<int32_t> v;
    // Returning false keeps the walk going, so every reachable position is collected in drawing
    // order.
    bool besok(int32_t pos) override {
      v.push_back(pos);
      return false;
    }
  } s;
  GaaTegning(s);
  return s.v;
}

// ---- labels ----

TegneObjekt* Etikett(RorRecord& o, TegneVerktoy v) {
  // Label tools map to their label in the record. Every other tool, the pointer included, gives
  // null, which callers use to tell label clicks from symbol placement.
  switch (v) {
    case TegneVerktoy::Tekst: return &o.oTekst;
    case TegneVerktoy::Rornummer: return &o.oNummer;
    case TegneVerktoy::Diameter: return &o.oDia;
    case TegneVerktoy::Lengde: return &o.oLengde;
    case TegneVerktoy::Flow: return &o.oFlow;
    case TegneVerktoy::Trykk: return &o.oTrykk;
    case TegneVerktoy::Vare: return &o.oVare;
    case TegneVerktoy::Kote: return &o.oKote;
    default: return nullptr;
  }
}

std::string EtikettTekst(TegneVerktoy v) {
  const RorRecord& o = ValgtObjekt;
  switch (v) {
    case TegneVerktoy::Tekst: return o.Vare.Tekst.str();
    case TegneVerktoy::Rornummer: return o.RorNr.str();
    // Flow shows the second entry of VannMengd with no decimals; pressure shows one decimal.
    case TegneVerktoy::Flow: return DoubleToStr(0, 0, o.VannMengd[1]) + " l/sec";
    case TegneVerktoy::Trykk: return DoubleToStr(0, 1, o.TrykkTilNaa) + " mws";
    case TegneVerktoy::Diameter: return DiameterStr();
    case TegneVerktoy::Lengde:
      // a fitting made after a pipe still holds the pipe's length
      return TypeBrukerFelt(o.RorDelType, "RorLengde") ? DoubleToStr(0, 0, o.RorLengde) + " meter" : "";
    // A positive height gets a plus sign; zero gets none, and a negative value keeps the minus
    // from its number.
    case TegneVerktoy::Kote: return "kote " + std::string(o.Kote > 0 ? "+" : "") + DoubleToStr(0, 0, o.Kote);
    default: return {};
  }
}

// ---- tools ----

int32_t MaxRetning(int16_t type) {
  // The highest direction index for a type; 0 means the symbol cannot turn, and an unknown type
  // gets 3.
  switch (type) {
    case c_Ror: return 1;
    case c_Flens: case c_Bend: case c_Tror: case c_Reduksjon: case c_Pumpe: return 3;
    case c_Muffe: case c_Ventil: return 1;
    case c_Kryss: case c_Filter: case c_Tank: case c_Armatur: return 0;
    default: return 3;
  }
}

namespace {
void RoterSymbol(int steg) {
  TegneObjekt& o = ValgtObjekt.oObjekt;
  const int32_t maks = MaxRetning(ValgtObjekt.RorDelType);
  // A stored value outside the type's range starts the turn from its end.
  if (steg > 0) o.Retning = (o.Retning < 0 || o.Retning >= maks) ? 0 : o.Retning + 1;
  else o.Retning = (o.Retning <= 0 || o.Retning > maks) ? maks : o.Retning - 1;
  Skriv();
  updateinside(true);
}

// Nudging stops at the edge of what the record can hold.
int32_t Legg(int32_t a, int32_t d) {
  // The sum is taken in 64 bits and clamped, so INT32_MAX plus 5 stays INT32_MAX.
  const int64_t s = static_cast<int64_t>(a) + d;
  if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(s);
}
}  // namespace

void RoterMotKlokken() { RoterSymbol(-1); }
void RoterMedKlokken() { RoterSymbol(1); }

void FlyttObjekt(int32_t dx, int32_t dy) {
  ValgtObjekt.oObjekt.x = Legg(ValgtObjekt.oObjekt.x, dx);
  ValgtObjekt.oObjekt.y = Legg(ValgtObjekt.oObjekt.y, dy);
  Skriv();
  updateinside(true);
}

void SettFontSize(const std::string& tekst) {
  Tegneverktoy.FontSize = tekst;
  // The box text is kept as typed, while the record gets 6 when the text is not a valid number.
  ValgtObjekt.oObjekt.Font = TallEllers(tekst, 6);
  Skriv();
  updateinside(true);
}

void SettLinjeTykkelse(const std::string& tekst) {
  Tegneverktoy.LinjeTykkelse = tekst;
  ValgtObjekt.oObjekt.Tykkelse = TallEllers(tekst, 6);
  Skriv();
  updateinside(true);
}

void SettFarge(int32_t farge) {
  Tegneverktoy.Farge = farge;
  ValgtObjekt.oObjekt.Farge = farge;
  Skriv();
  updateinside(true);
}

void VerktoyFraObjekt() {
  const TegneObjekt& o = ValgtObjekt.oObjekt;
  // The colour is always copied, even 0; only size and width skip zero.
  Tegneverktoy.Farge = o.Farge;
  // A component that was never placed would otherwise set the boxes to 0
  // and the next placement to a hairline and the smallest text.
  if (o.Font != 0) Tegneverktoy.FontSize = std::to_string(o.Font);
  if (o.Tykkelse != 0) Tegneverktoy.LinjeTykkelse = std::to_string(o.Tykkelse);
}

// Choosing any tool re-arms the pipe's start point; choosing a label tool makes that label visible
// at once.
void VelgVerktoy(TegneVerktoy v) {
  Tegneverktoy.verktoy = v;
  Startpunkt = true;
  if (TegneObjekt* e = Etikett(ValgtObjekt, v)) {
    e->Vis = 1;
    Skriv();
    updateinside(true);
  }
}

void SlettEtikett(TegneVerktoy v) {
  if (TegneObjekt* e = Etikett(ValgtObjekt, v)) SlettTegneObjekt(*e);
}

// ---- clicks ----

void SetOpos(int32_t x, int32_t y, bool Relativ, TegneObjekt& o) {
  // Labels store offsets from the component's position, so they move with it; a click at 110,50
  // with the component at 100,40 stores 10,10.
  o.x = Relativ ? Legg(x, -ValgtObjekt.oObjekt.x) : x;
  o.y = Relativ ? Legg(y, -ValgtObjekt.oObjekt.y) : y;
  o.Farge = Tegneverktoy.Farge;
  // Unlike the box setters, an unreadable width or size stores 0 here.
  o.Tykkelse = TallEllers(Tegneverktoy.LinjeTykkelse, 0);
  o.Font = TallEllers(Tegneverktoy.FontSize, 0);
  Skriv();
  updateinside(true);
}

void SlettTegneObjekt(TegneObjekt& o) {
  // Zeroing the whole label clears its position, style and Vis flag together.
  std::memset(&o, 0, sizeof o);
  Skriv();
  updateinside(true);
}

bool Treffer(const RorRecord& r, int32_t x, int32_t y) {
  const int64_t dx = static_cast<int64_t>(x) - r.oObjekt.x;
  const int64_t dy = static_cast<int64_t>(y) - r.oObjekt.y;
  // A hit lies within 4 units on both axes, a 9 by 9 square. The differences are taken in 64 bits
  // so extreme coordinates cannot overflow.
  return dx >= -4 && dx <= 4 && dy >= -4 && dy <= 4;
}

void FindKlikkObject(int32_t x, int32_t y) {
  struct Sok : TegneBesok {
    int32_t x, y, funnet = 0;
    bool besok(int32_t pos) override {
      // The walk has loaded each component into ValgtObjekt before calling besok, so the test
      // reads the component being walked.
      if (!Treffer(ValgtObjekt, x, y)) return false;
      funnet = pos;
      return true;
    }
  } s;
  s.x = x;
  s.y = y;
  GaaTegning(s);
  // Position 0 means nothing was hit. On a hit the pointer moves to the found component and its
  // data is loaded, because GaaTegning restored the old pointer.
  if (s.funnet == 0 || DP().Read(s.funnet) != 0) return;
  LesData();
  if (TegneVinduer.oppdaterknapper) TegneVinduer.oppdaterknapper();
  if (TegneVinduer.HovedvinduSynlig && TegneVinduer.HovedvinduSynlig() && TegneVinduer.HentData)
    TegneVinduer.HentData();
}

void TegneKlikk(int32_t x, int32_t y) {
  // The pointer tool selects. A label tool places that label relative to the component. Any other
  // tool places the symbol, and a pipe takes two clicks, start then end.
  const TegneVerktoy v = Tegneverktoy.verktoy;
  if (v == TegneVerktoy::Peker) {
    // Highlighting is off during the search and turned back on for the new selection.
    updateinside(false);
    FindKlikkObject(x, y);
    updateinside(true);
    return;
  }
  if (TegneObjekt* e = Etikett(ValgtObjekt, v)) {
    SetOpos(x, y, true, *e);
  } else if (Startpunkt || ValgtObjekt.RorDelType != c_Ror) {
    SetOpos(x, y, false, ValgtObjekt.oObjekt);
    if (ValgtObjekt.RorDelType == c_Ror) {
      Startpunkt = false;  // the tool waits for the pipe's end point
      return;
    }
  } else {
    TegneObjekt& o = ValgtObjekt.oObjekt;
    // The end click stores the extent from the start: start 100,40 and end 160,45 give length 60
    // and height 5, and direction 0 then sets the height to 0.
    o.lengde = Legg(x, -o.x);
    o.hoyde = Legg(y, -o.y);
    if (o.Retning == 0) o.hoyde = 0;  // a horizontal pipe
    if (o.Retning == 1) o.lengde = 0;  // a vertical pipe
    Startpunkt = true;
  }
  Skriv();
  // After each placement the tool falls back to the pointer.
  Tegneverktoy.verktoy = TegneVerktoy::Peker;
  if (TegneVinduer.oppdaterknapper) TegneVinduer.oppdaterknapper();
  if (TegneVinduer.Tegn) TegneVinduer.Tegn();
}

// ---- refresh ----

void updateobject(bool uthev) {
  // updateobject only redraws, while updateinside reloads the main window's data when that window
  // is shown and redraws otherwise.
  if (uthev && DataArk.IsOpen()) ValgtPosisjon = DP().Pos;
  if (TegneVinduer.Tegn) TegneVinduer.Tegn();
}

void updateinside(bool uthev) {
  if (uthev && DataArk.IsOpen()) ValgtPosisjon = DP().Pos;
  if (TegneVinduer.HovedvinduSynlig && TegneVinduer.HovedvinduSynlig() && TegneVinduer.HentData)
    TegneVinduer.HentData();
  else if (TegneVinduer.Tegn)
    TegneVinduer.Tegn();
}

// ---- page size for the layout ----

TegneOmraade Tegneomraade() {
  // A rotated view swaps the paper's width and height.
  const int32_t b = RotatedView ? PaperHeight : PaperWidth, h = RotatedView ? PaperWidth : PaperHeight;
  // Each margin is clamped to the range 0 to 100.
  auto marg = [](const char* n) { return std::clamp(GetRegInt(n), 0, 100); };
  TegneOmraade f;
  f.bredde = b - marg("Skriver_VenstreMarg") - marg("Skriver_HoyreMarg");
  f.hoyde = h - marg("Skriver_ToppMarg") - marg("Skriver_BunnMarg");
  // Margins that leave less than a strip are not taken seriously.
  if (f.bredde < 20) f.bredde = b;
  if (f.hoyde < 20) f.hoyde = h;
  return f;
}
