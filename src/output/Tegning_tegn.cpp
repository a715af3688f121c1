// Drawing the run through the print engine: one symbol and its labels per
// component, the whole run as the page procedure of the preview and print.
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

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

void tegnobjekt() {
  RorRecord& o = ValgtObjekt;
  if (o.Skjult) return;
  const bool valgt = !PrintOutPut && DataArk.IsOpen() && DataArk.DataPointer.Pos == ValgtPosisjon;
  SetColor(valgt ? RGB(255, 0, 0) : o.oObjekt.Farge);
  SetPen(Begrens(o.oObjekt.Tykkelse, MaksTykkelse, "linjebredden", "(5 mm)"));
  SetBrushColor(clWhite);
  SetBrushStyle(BrushStyle::Solid);
  TegnSymbol(o);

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

void paintTheBox() {
  if (PrintOutPut) PrintMiniHeader(GetRorStrekkNavn(), true);
  LagreData();
  if (DataArk.IsOpen()) ValgtPosisjon = DataArk.DataPointer.Pos;
  struct Tegn : TegneBesok {
    bool besok(int32_t) override {
      tegnobjekt();
      return false;
    }
  } t;
  GaaTegning(t);
  if (TegneVinduer.oppdaterknapper) TegneVinduer.oppdaterknapper();
}

void TegneBoksMouseDown(int button, int shift, int X, int Y) {
  const double pix = PixPrMM > 0 ? PixPrMM : 1;
  TegneKlikk(static_cast<int32_t>(std::trunc(X / pix)), static_cast<int32_t>(std::trunc(Y / pix)));
}
