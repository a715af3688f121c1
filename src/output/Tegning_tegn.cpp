// Drawing the run through the print engine: one symbol and its labels per
// component, the whole run as the page procedure of the preview and print.
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "app/advarsler.h"

#include "Varvindu/Varvindu.h"
#include "output/Tegning.h"
#include "output/Tegning_intern.h"
#include "output/utskrift.h"

namespace {

// A placement from a damaged record may hold any value; far beyond the page
// it only needs to stay clear of overflow in the sums below.
int Mm(int32_t v) { return std::clamp(v, -1000000, 1000000); }

// The symbol of ValgtObjekt's type at its anchor (x, y), in mm.
void TegnSymbol(const RorRecord& r) {
  const TegneObjekt& o = r.oObjekt;
  const int x = Mm(o.x), y = Mm(o.y), R = o.Retning;
  auto L = [](int ax, int ay, int bx, int by) { PrintLine(ax, ay, bx, by); };
  switch (r.RorDelType) {
    case c_Ror:
      L(x, y, Mm(o.lengde), Mm(o.hoyde));
      break;
    case c_Flens:
      if (R == 0 || R == 1) PrintRectangle(x, y - 4, x + 1, y + 4);
      if (R == 2 || R == 3) PrintRectangle(x - 4, y, x + 4, y + 1);
      break;
    case c_Bend: {
      // Quarter circles, counter-clockwise from the first ray to the second.
      const int top[2] = {x, y - 8}, venstre[2] = {x - 8, y}, hoyre[2] = {x + 8, y}, bunn[2] = {x, y + 8};
      const int* fra[4] = {top, hoyre, bunn, venstre};
      const int* til[4] = {venstre, top, hoyre, bunn};
      if (R >= 0 && R <= 3) PrintArc(x - 8, y - 8, x + 8, y + 8, fra[R][0], fra[R][1], til[R][0], til[R][1]);
      break;
    }
    case c_Tror:
      if (R == 0) L(x - 3, y, 6, 0), L(x, y, 0, -2);
      if (R == 1) L(x, y - 3, 0, 6), L(x, y, 2, 0);
      if (R == 2) L(x - 3, y, 6, 0), L(x, y, 0, 2);
      if (R == 3) L(x, y - 3, 0, 6), L(x, y, -2, 0);
      break;
    case c_Kryss:
      L(x - 3, y, 6, 0), L(x, y - 3, 0, 6);
      break;
    case c_Muffe:
      if (R == 0) PrintRectangle(x, y - 1, x + 6, y + 1);
      if (R == 1) PrintRectangle(x - 1, y, x + 1, y + 6);
      break;
    case c_Reduksjon:
      if (R == 0) L(x, y - 3, 6, 2), L(x, y + 3, 6, -2), L(x, y - 3, 0, 6), L(x + 6, y - 1, 0, 2);
      if (R == 1) L(x, y - 3, -6, 2), L(x, y + 3, -6, -2), L(x, y - 3, 0, 6), L(x - 6, y - 1, 0, 2);
      if (R == 2) L(x - 3, y, 2, -6), L(x + 3, y, -2, -6), L(x - 3, y, 6, 0), L(x - 1, y - 6, 2, 0);
      if (R == 3) L(x - 3, y, 2, 6), L(x + 3, y, -2, 6), L(x - 3, y, 6, 0), L(x - 1, y + 6, 2, 0);
      break;
    case c_Filter:
      PrintRectangle(x - 3, y - 3, x + 3, y + 3);
      L(x - 3, y - 1, 2, -2), L(x - 3, y + 1, 4, -4), L(x - 3, y + 3, 6, -6), L(x - 1, y + 3, 4, -4);
      L(x + 1, y + 3, 2, -2);
      if (r.UnderType == 2) {  // "Finfilter": twice as dense
        L(x - 3, y - 2, 1, -1), L(x - 3, y, 3, -3), L(x - 3, y + 2, 5, -5), L(x - 2, y + 3, 5, -5);
        L(x, y + 3, 3, -3), L(x + 2, y + 3, 1, -1);
      }
      break;
    case c_Ventil:
      if (R == 0 || R == 2) L(x, y - 3, 0, 6), L(x + 6, y - 3, 0, 6), L(x, y - 3, 6, 6), L(x, y + 3, 6, -6);
      if (R == 1 || R == 3) L(x - 3, y, 6, 0), L(x - 3, y + 6, 6, 0), L(x - 3, y, 6, 6), L(x - 3, y + 6, 6, -6);
      break;
    case c_Pumpe:
      PrintEllipse(x - 4, y - 4, x + 4, y + 4);
      if (R == 0) L(x, y - 4, 0, 8), L(x, y - 4, 4, 4), L(x, y + 4, 4, -4);
      if (R == 1) L(x - 4, y, 8, 0), L(x - 4, y, 4, -4), L(x + 4, y, -4, -4);
      if (R == 2) L(x, y - 4, 0, 8), L(x, y - 4, -4, 4), L(x, y + 4, -4, -4);
      if (R == 3) L(x - 4, y, 8, 0), L(x - 4, y, 4, 4), L(x, y + 4, 4, -4);
      break;
    default:  // tank, fitting and codes without a symbol of their own
      PrintRectangle(x, y, x + 8, y + 8);
      break;
  }
}

// The widest pen and the largest font the tool window offers; a damaged
// record beyond them would black out the page.
constexpr int16_t MaksTykkelse = 15, MaksFont = 32;

// Says once per component and value that a stored size was drawn smaller;
// the page is drawn again on every repaint.
int16_t Begrens(int16_t verdi, int16_t maks, const char* hva, const char* enhet) {
  if (verdi <= maks) return verdi;
  static std::set<std::tuple<int32_t, std::string, int16_t>> sagt;
  const int32_t pos = DataArk.IsOpen() ? DataArk.DataPointer.Pos : 0;
  if (sagt.insert({pos, hva, verdi}).second)
    NyAdvarsel(1, "Tegningen: " + std::string(hva) + " " + std::to_string(verdi) + " for \"" +
                      ValgtObjekt.RorNr.str() + "\" er for stor for arket, tegnet med " + std::to_string(maks) +
                      " " + enhet + ".");
  return maks;
}

// Labels in the order they are drawn.
const TegneVerktoy EtikettRekke[] = {TegneVerktoy::Tekst, TegneVerktoy::Rornummer, TegneVerktoy::Flow,
                                     TegneVerktoy::Trykk, TegneVerktoy::Diameter, TegneVerktoy::Lengde,
                                     TegneVerktoy::Kote};

}  // namespace

namespace {

// A page of a drawing of several pages: the band of heights it shows (mm,
// as stored) and the part of it a pipe from another page is drawn in.
struct Sidebit {
  int32_t fra = 0, til = 0;          // the page's band [fra, til)
  int32_t klippFra = 0, klippTil = 0;  // pipes crossing the band are cut here
};

// The symbol and labels of ValgtObjekt; on a page of several, only what
// belongs there: a symbol whose anchor lies on the page, and the part of a
// pipe inside the page's window.
void TegnObjekt(const Sidebit* side) {
  RorRecord& o = ValgtObjekt;
  if (o.Skjult) return;
  const bool her = !side || (o.oObjekt.y >= side->fra && o.oObjekt.y < side->til) ||
                   (side->fra == 0 && o.oObjekt.y < 0);
  const bool valgt = !PrintOutPut && DataArk.IsOpen() && DataArk.DataPointer.Pos == ValgtPosisjon;
  SetColor(valgt ? RGB(255, 0, 0) : o.oObjekt.Farge);
  SetPen(Begrens(o.oObjekt.Tykkelse, MaksTykkelse, "linjebredden", "(5 mm)"));
  SetBrushColor(clWhite);
  SetBrushStyle(BrushStyle::Solid);
  const TegneObjekt& s = o.oObjekt;
  const int64_t y0 = Mm(s.y), y1 = static_cast<int64_t>(Mm(s.y)) + Mm(s.hoyde);
  if (side && o.RorDelType == c_Ror && TegneSide(y0, side->til - side->fra) != TegneSide(y1, side->til - side->fra)) {
    // A pipe from one page to another: its part inside this page's window.
    const double a = static_cast<double>(std::min(y0, y1)), b = static_cast<double>(std::max(y0, y1));
    const double fra = std::max(a, static_cast<double>(side->klippFra));
    const double til = std::min(b, static_cast<double>(side->klippTil));
    if (fra <= til && b > a) {
      const double x0 = Mm(s.x), dx = Mm(s.lengde);
      const auto xVed = [&](double y) { return x0 + dx * (y - static_cast<double>(y0)) / static_cast<double>(y1 - y0); };
      const int xa = static_cast<int>(std::lround(xVed(fra))), xb = static_cast<int>(std::lround(xVed(til)));
      PrintLine(xa, static_cast<int>(fra), xb - xa, static_cast<int>(til) - static_cast<int>(fra));
    }
  } else if (her) {
    TegnSymbol(o);
  }
  if (!her) return;

  const int x = Mm(o.oObjekt.x), y = Mm(o.oObjekt.y);
  for (TegneVerktoy v : EtikettRekke) {
    const TegneObjekt& e = *Etikett(o, v);
    if (!e.Vis) continue;
    const int ex = x + Mm(e.x), ey = y + Mm(e.y);
    const std::string tekst = EtikettTekst(v);
    SetFont("Arial", Begrens(e.Font, MaksFont, "skriftstørrelsen", "punkt"));
    // The white ground keeps a label readable where it crosses a pipe.
    const double w = PrintCanvas->TextWidth(tekst) / PixPrMM, h = PrintCanvas->TextHeight(tekst) / PixPrMM;
    SetColor(clWhite);
    SetPen(1);
    SetBrushColor(clWhite);
    PrintRectangle(ex, ey, ex + static_cast<int>(std::ceil(w)), ey + static_cast<int>(std::ceil(h)));
    SetFontColor(e.Farge);
    PrintXY(ex, ey, tekst);
    if (valgt) PrintDot(ex, ey, 16 | 2 | 1);
  }
}

// Where the line leaves a page and goes on on another: a short bar across
// the pipe and the letter of the joint with the other page's number, so
// the pages can be laid edge to edge. The text stands beside the bar, above
// it at the foot of a page and below it at the top; right of it, or left
// where the paper ends, clear of the marks before (`ledig`: where each of
// the two lines is free from), on a second line when the first is taken.
void TegnPasningsmerke(int x, int y, bool fot, bool ut, const std::string& merke, int annenSide, int (&ledig)[2],
                       int bredde) {
  SetColor(0);
  SetPen(2);
  PrintLine(x - 2, y, 4, 0);
  SetFont("Arial", 6);
  SetFontColor(0);
  const std::string tekst = merke + ": " + (ut ? "til side " : "fra side ") + std::to_string(annenSide);
  const int w = static_cast<int>(std::ceil(PrintCanvas->TextWidth(tekst) / PixPrMM));
  const int h = static_cast<int>(std::ceil(PrintCanvas->TextHeight(tekst) / PixPrMM));
  int linje = 1, tx = std::max(ledig[1], bredde - w);
  for (int l = 0; l < 2; ++l) {
    if (std::max(x + 3, ledig[l]) + w <= bredde) {
      linje = l, tx = std::max(x + 3, ledig[l]);
      break;
    }
    if (x - 3 - w >= ledig[l]) {
      linje = l, tx = x - 3 - w;
      break;
    }
  }
  PrintXY(tx, fot ? y - h * (linje + 1) : y + 1 + h * linje, tekst);
  ledig[linje] = tx + w + 2;
}

// The letters of the joints: A to Z, then AA, AB, ...
std::string Merke(int n) {
  std::string s;
  for (++n; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
  return s;
}

}  // namespace

int TegneVistSide = 0;
int32_t TegneSideHoyde = 0;

void tegnobjekt() { TegnObjekt(nullptr); }

void paintTheBox() {
  if (PrintOutPut) PrintMiniHeader(GetRorStrekkNavn(), true);
  LagreData();
  if (DataArk.IsOpen()) ValgtPosisjon = DataArk.DataPointer.Pos;
  // How many pages the drawing takes, and where the line goes on from one
  // page to another: a pipe that crosses the foot of a page, or two
  // components one after the other on different pages.
  const TegneOmraade omr = Tegneomraade();
  const int32_t hoyde = std::max<int32_t>(omr.hoyde, 20);
  struct Skjott {
    int fra, til;  // pages
    int xFra, xTil;
  };
  struct Sider : TegneBesok {
    int32_t hoyde = 0;
    int maks = 0;
    std::vector<Skjott> skjott;
    // The page and x where each open line was left: the component last
    // drawn in it (a branch starts from its tee).
    std::vector<std::tuple<bool, int, int>> sist{{false, 0, 0}};
    bool besok(int32_t) override {
      const RorRecord& o = ValgtObjekt;
      if (o.Skjult) return false;
      const int64_t y0 = Mm(o.oObjekt.y);
      const bool ror = o.RorDelType == c_Ror;
      const int64_t y1 = ror ? y0 + Mm(o.oObjekt.hoyde) : y0;
      const int x0 = Mm(o.oObjekt.x), x1 = ror ? Mm(o.oObjekt.x) + Mm(o.oObjekt.lengde) : x0;
      const int a = TegneSide(y0, hoyde), b = TegneSide(y1, hoyde);
      maks = std::max({maks, a, b});
      auto& [finnes, side, x] = sist.back();
      if (finnes && side != a) skjott.push_back({side, a, x, x0});
      for (int p = std::min(a, b); p < std::max(a, b); ++p) {
        // Where the pipe crosses from page p to the next.
        const double yk = static_cast<double>(p + 1) * hoyde;
        const int xk = static_cast<int>(std::lround(x0 + (y1 == y0 ? 0.0 : (x1 - x0) * (yk - y0) / (y1 - y0))));
        skjott.push_back(a < b ? Skjott{p, p + 1, xk, xk} : Skjott{p + 1, p, xk, xk});
      }
      sist.back() = {true, b, x1};
      return false;
    }
    void inn(int) override { sist.push_back(sist.back()); }
    void ut() override {
      if (sist.size() > 1) sist.pop_back();
    }
  } sider;
  sider.hoyde = hoyde;
  GaaTegning(sider);
  SideAntall = std::min(sider.maks + 1, TegneMaksSider);
  const int side = std::clamp(SideNr, 0, SideAntall - 1);
  // Only the preview takes clicks; printing every page (with no repaint of
  // the preview after a PDF is saved) must not move them to its last page.
  if (!PrintOutPut) {
    TegneVistSide = side;
    TegneSideHoyde = hoyde;
  }
  static bool sagt = false;
  if (sider.maks >= TegneMaksSider && !std::exchange(sagt, true))
    NyAdvarsel(1, "Tegningen: objekter lenger ned enn " + std::to_string(TegneMaksSider) +
                      " sider er ikke tegnet.");

  Sidebit bit;
  bit.fra = side * hoyde;
  bit.til = bit.fra + hoyde;
  bit.klippFra = bit.fra + (side > 0 ? TegneToppRom : 0);
  bit.klippTil = bit.til - (side + 1 < SideAntall ? TegneFotRom : 0);
  const bool flere = SideAntall > 1;
  // The page's band is drawn from the top of the printable area.
  Ypluss -= bit.fra;
  struct Tegn : TegneBesok {
    const Sidebit* bit = nullptr;
    bool besok(int32_t) override {
      TegnObjekt(bit);
      return false;
    }
  } t;
  if (flere) t.bit = &bit;
  GaaTegning(t);
  if (flere) {
    // The joints of this page, at its foot and at its top, left to right
    // and clear of each other.
    std::vector<std::tuple<int, bool, int, int>> merker;  // x, at the foot, joint, other page
    for (size_t n = 0; n < sider.skjott.size(); ++n) {
      const Skjott& k = sider.skjott[n];
      // A line going on down leaves at the foot and comes in at the top.
      if (k.fra == side) merker.emplace_back(k.xFra, k.til > side, static_cast<int>(n), k.til);
      if (k.til == side) merker.emplace_back(k.xTil, k.fra > side, static_cast<int>(n), -1 - k.fra);
    }
    std::sort(merker.begin(), merker.end());
    int ledig[2][2] = {{0, 0}, {0, 0}};  // at the top and at the foot, two lines each
    for (const auto& [x, fot, n, annen] : merker) {
      const int y = fot ? bit.klippTil : bit.klippFra;
      const bool ut = annen >= 0;
      TegnPasningsmerke(x, y, fot, ut, Merke(n), (ut ? annen : -1 - annen) + 1, ledig[fot], omr.bredde);
    }
  }
  Ypluss += bit.fra;
  if (TegneVinduer.oppdaterknapper) TegneVinduer.oppdaterknapper();
}

void TegneBoksMouseDown(int button, int shift, int X, int Y) {
  const double pix = PixPrMM > 0 ? PixPrMM : 1;
  // A click on a later page lies that many printable heights down.
  const int32_t ned = TegneVistSide * TegneSideHoyde;
  TegneKlikk(static_cast<int32_t>(std::trunc(X / pix)), static_cast<int32_t>(std::trunc(Y / pix)) + ned);
}
