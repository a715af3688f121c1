/*
 * Draws the triangle through a TegneFlate: TrekantGeometri turns the lengths and the view options
 * into corner points and writes the drawn YH and ZD back into the view, and TegnTrekant draws the
 * faces, edges, labels and formula panel from those corners. TrekantZoom changes the drawn sizes.
 * TrekantUtskrift derives a copy of the view scaled to a page, so printing uses the same drawing
 * code.
 */
#include "calculators/trekant_tegning.h"

#include <cfenv>
#include <cmath>

#include "calculators/kalkfelles.h"
#include "Rorvar/Matte.h"

TrekantVisning PytagorasVisning;

namespace {

constexpr int32_t Navy = RGB(0, 0, 128);
constexpr int32_t Gra = RGB(128, 128, 128);

int RundPar(double x) {
  const int modus = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(x);
  std::fesetround(modus);
  return std::isfinite(r) && std::fabs(r) < 1e6 ? static_cast<int>(r) : 0;
}

void Penn(TegneFlate& c, int32_t farge, int bredde = 1, bool stiplet = false) {
  TegnePenn p;
  p.color = farge;
  p.width = bredde;
  p.dashed = stiplet;
  c.SetPen(p);
}
void Pensel(TegneFlate& c, int32_t farge, BrushStyle stil = BrushStyle::Solid) {
  TegnePensel b;
  b.color = farge;
  b.style = stil;
  c.SetBrush(b);
}
void Font(TegneFlate& c, const char* navn, double punkt, bool fet = false) {
  TegneFont f;
  f.name = navn;
  // Converts points to pixels for the surface's resolution, never below 6: 12 points at 96 dpi
  // gives 16 pixels.
  f.pixelSize = std::max(6, static_cast<int>(punkt * c.Dpi() / 72.0));
  f.color = Navy;
  f.bold = fet;
  c.SetFont(f);
}
// Draws a polyline through consecutive points; a list of one point draws nothing.
void Linjer(TegneFlate& c, std::initializer_list<TegnePunkt> p) {
  const TegnePunkt* forrige = nullptr;
  for (const TegnePunkt& q : p) {
    if (forrige) c.Line(forrige->x, forrige->y, q.x, q.y);
    forrige = &q;
  }
}
TegnePunkt Midt(TegnePunkt a, TegnePunkt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

}  // namespace

TrekantHjorner TrekantGeometri(const Trekant& t, TrekantVisning& v) {
  // In proportion, YH = XB·Y/X: with XB = 200, X = 200 and Y = 100 the drawn Y is 100; otherwise
  // the figure is square.
  v.YH = v.proporsjonal && t.LenX > 0 ? RundPar(v.XB / (t.LenX / t.LenY)) : v.XB;
  TrekantHjorner h;
  h.D = {v.DX, v.DY};
  if (v.isometrisk) {
    v.ZD = v.XB;
    // The top edges slant by this many pixels over the width XB; the back face is shifted left by
    // ZD = XB.
    const int skra = RundPar(Tangens(30) * v.XB);
    h.A = {v.DX, v.DY + v.YH};
    h.B = {v.DX + v.XB, v.DY - skra};
    h.C = {h.B.x, h.B.y + v.YH};
    h.AI = {v.DX - v.ZD, h.C.y};
    h.DI = {v.DX - v.ZD, h.B.y};
    h.CI = {v.DX, h.AI.y - skra};
    h.BI = {v.DX, h.CI.y - v.YH};
  } else {
    // The flat view puts the back face three quarters of XB to the left (150 for XB = 200) and YS
    // up.
    v.ZD = v.XB - v.XB / 4;
    h.A = {v.DX, v.DY + v.YH};
    h.B = {v.DX + v.XB, v.DY};
    h.C = {h.B.x, h.A.y};
    auto bak = [&](TegnePunkt p) { return TegnePunkt{p.x - v.ZD, p.y - v.YS}; };
    h.DI = bak(h.D);
    h.AI = bak(h.A);
    h.BI = bak(h.B);
    h.CI = bak(h.C);
  }
  return h;
}

void TegnTrekant(TegneFlate& c, Trekant& t, TrekantVisning& v) {
  // The diagonal triangle exists only in the isometric view, so it is switched off in the stored
  // view as well.
  if (!v.isometrisk) v.diagonalt = false;
  // Recomputes Z and the angles from the legs so the labels and formulas match the lengths drawn.
  t.beregn();
  const TrekantHjorner h = TrekantGeometri(t, v);
  Font(c, "Verdana", 12);
  // At least 1 each, so the line spacing and the root sign keep a size even when the surface
  // measures no text.
  const int TH = std::max(1, c.TextHeight("W")), TW = std::max(1, c.TextWidth("W"));
  // The formula panel starts at four figure widths from the left edge.
  const int TX = 4 * v.XB;

  // 1. the faces
  if (v.isometrisk && v.farger) {
    Penn(c, Gra);
    Pensel(c, RGB(192, 192, 192));
    c.Polygon({h.D, h.B, h.C, h.A});
    Pensel(c, RGB(192, 220, 192));
    c.Polygon({h.D, h.A, h.AI, h.DI});
    Pensel(c, clWhite);
  }
  // 2. the triangle
  Penn(c, Navy, 2);
  if (v.diagonalt) Linjer(c, {h.AI, h.B, h.C, h.AI});
  else Linjer(c, {h.A, h.B, h.C, h.A});
  Penn(c, Navy);
  if (!v.isometrisk && !v.kube) {
    // 3. the right angle and the squares on the three sides
    Pensel(c, clWhite, BrushStyle::Clear);
    // The right-angle mark is at most half the shorter leg, so it stays inside a small triangle.
    const int m = std::min(TH, std::min(v.XB, v.YH) / 2);
    Linjer(c, {{h.C.x - m, h.C.y}, {h.C.x - m, h.C.y - m}, {h.C.x, h.C.y - m}});
    Penn(c, Gra);
    // ac equals XB and cb equals YH, so the squares on the legs are drawn below AC and to the
    // right of CB.
    const int ac = h.C.x - h.A.x, cb = h.C.y - h.B.y;
    c.Polygon({h.A, {h.A.x, h.A.y + ac}, {h.C.x, h.A.y + ac}, h.C});
    c.Polygon({h.C, {h.C.x + cb, h.C.y}, {h.C.x + cb, h.B.y}, h.B});
    // AB turned a quarter turn keeps its length: A + n and B + n close the square on Z on the side
    // of AB away from C.
    const TegnePunkt n = {h.B.y - h.A.y, -(h.B.x - h.A.x)};  // away from C
    c.Polygon({h.A, h.B, {h.B.x + n.x, h.B.y + n.y}, {h.A.x + n.x, h.A.y + n.y}});
  } else if (!v.isometrisk) {
    // 4. the box
    Penn(c, Gra);
    Linjer(c, {h.D, h.A, h.AI, h.DI, h.D, h.B, h.BI, h.CI, h.AI});
    Linjer(c, {h.DI, h.BI});
    Linjer(c, {h.CI, h.C});
  } else {
    // 5. the isometric box, dashed so the triangle stands out
    Penn(c, Gra, 1, true);
    Linjer(c, {h.AI, h.A, h.D, h.B, h.BI, h.DI, h.AI, h.CI, h.BI});
    Linjer(c, {h.DI, h.D});
    Linjer(c, {h.CI, h.C});
    if (v.diagonalt) {
      Penn(c, Navy);
      Linjer(c, {h.AI, h.A});
      // the right angle of the diagonal triangle at C
      const int m = std::max(4, TH / 2);
      Linjer(c, {{h.C.x, h.C.y - m}, {h.C.x - m, h.C.y - m + m / 2}, {h.C.x - m, h.C.y + m / 2}});
    }
    Penn(c, Navy);
  }
  // 6. the labels
  Font(c, "Courier New", 10);
  const int lh = c.TextHeight("W");
  auto tekst = [&](TegnePunkt p, int dx, int dy, const std::string& s) { c.Text(p.x + dx, p.y + dy, s); };
  // In the diagonal view X runs from AI to C, so its label and Z's follow that edge.
  const TegnePunkt ac = v.diagonalt ? Midt(h.AI, h.C) : Midt(h.A, h.C);
  const TegnePunkt ab = v.diagonalt ? Midt(h.AI, h.B) : Midt(h.A, h.B);
  const std::string a = "a = " + Kort(t.VinkelA) + "°";
  // left of A in the flat view; below it in the isometric one, where the box reaches the left
  if (v.isometrisk) tekst(v.diagonalt ? h.AI : h.A, 0, lh / 2, a);
  else tekst(h.A, -c.TextWidth(a) - lh / 2, lh / 4, a);
  tekst(h.B, 0, -2 * lh, "b = " + Kort(t.VinkelB) + "°");
  tekst(h.C, lh / 2, -lh / 2, "c = 90°");
  tekst(ac, -c.TextWidth("X = " + Kort(t.LenX)) / 2, lh / 2, "X = " + Kort(t.LenX));
  tekst(Midt(h.C, h.B), lh / 2, 0, "Y = " + Kort(t.LenY));
  tekst(ab, -c.TextWidth("Z = " + Kort(t.LenZ)) - lh / 2, -lh, "Z = " + Kort(t.LenZ));

  // the formula panel
  Font(c, "Verdana", 12);
  Penn(c, Navy);
  const std::vector<std::string> linjer = t.Formler();
  for (size_t i = 0; i < linjer.size(); ++i) {
    // Each index is a fixed row, so empty lines still take their height.
    const int y = v.TY + static_cast<int>(i) * TH;
    if (linjer[i].empty()) continue;
    c.Text(TX, y, linjer[i]);
    if (i == 0 || i == 8) c.Line(TX, y + TH - 1, TX + c.TextWidth(linjer[i]), y + TH - 1);
  }
  // the root sign over the sum of line 3
  const int kx = TX + c.TextWidth("Z="), ky = v.TY + 3 * TH;
  const int sum = c.TextWidth(linjer[3].substr(5));
  const int start = TX + c.TextWidth("Z=   ");
  // A short tick from mid-height down to the bottom, up to the top just before the sum, then a bar
  // over the whole sum.
  Linjer(c, {{kx, ky + TH / 2}, {kx + TW / 4, ky + TH - 2}, {start - 2, ky + 2}, {start + sum + 2, ky + 2}});
}

void TrekantZoom(TrekantVisning& v, bool inn) {
  // never below 50: a figure of no size shows nothing to work with
  v.XB = std::max(50, v.XB + (inn ? 50 : -50));
  v.YH = std::max(50, v.YH + (inn ? 50 : -50));
  v.ZD = std::max(50, v.ZD + (inn ? 50 : -50));
}

TrekantVisning TrekantUtskrift(const TrekantVisning& v, int sidebredde) {
  TrekantVisning p = v;
  // s is a sixth of the page width, at least 50: a page 3000 wide gives s = 500, D at (750, 1000)
  // and the formula panel's top at 250. The other options are copied unchanged.
  const int s = std::max(50, sidebredde / 6);
  p.XB = p.YH = p.ZD = s;
  p.DX = s / 2 + s;
  p.DY = 2 * s;
  p.TY = s / 2;
  return p;
}
