#include "Varvindu/FilterUtskrift.h"

#include <cmath>
#include <string>

#include "Rorvar/Rorvar.h"
#include "Varvindu/Feltregler.h"
#include "Varvindu/Kalkside.h"
#include "Varvindu/Varvindu.h"
#include "app/Felles.h"
#include "output/utskrift.h"

namespace {

std::string Fjernblank(std::string s) { return s.erase(0, s.find_first_not_of(' ')); }

// The text a result label of the filter page shows, without its padding.
std::string LabelTekst(const KalkVisning& v, const std::string& label) {
  for (const auto& [navn, tekst] : v.tekster)
    if (navn == label) return Fjernblank(tekst);
  return {};
}

// Dimension arrows are solid black.
void Pil(int x, int y, int size, int retning) {
  SetBrushColor(clBlack);
  PrintArrow(x, y, size, retning);
  SetBrushColor(clWhite);
}

// A dimension line along x with a tick at each end and an arrow at the right.
void MaalX(int x1, int x2, int y) {
  PrintLine(x1, y - 2, 0, 4);
  PrintLine(x2, y - 2, 0, 4);
  PrintLine(x1, y, x2 - x1 - 2, 0);
  Pil(x2 - 3, y, 1, 3);
}

}  // namespace

void FilterUtskrift() {
  PrintPageHeader("FILTER");
  SetPen(1);
  SetColor(clBlack);
  setXPluss(10);
  setYPluss(40);

  // Side view: the pipe's two walls, the closed left end and the open right end.
  SetBrushColor(clWhite);
  SetBrushStyle(BrushStyle::Solid);
  PrintLine(20, 0, 140, 0);
  PrintLine(20, 100, 140, 0);
  PrintArc(0, 0, 40, 100, 20, 0, 20, 100);
  PrintEllipse(140, 0, 180, 100);
  PrintEllipse(143, 5, 177, 95);

  // Holes; odd rows are offset unless the holes stand in straight rows (90°).
  double vinkel = ValgtObjekt.HullVinkel;
  if (!std::isfinite(vinkel)) vinkel = 0;
  const bool forskutt = vinkel != 90;
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 8; ++j) {
      if (i == 1 && j == 1) continue;
      const int x = (j % 2 == 1 && forskutt) ? 10 * i : 10 * i + 5;
      PrintEllipse(x, 7 * j, x + 5, 7 * j + 5);
    }

  SetFont("Arial", 10);
  if (forskutt) {
    // The angle between two rows, marked at a free spot inside the pipe.
    const double rad = std::fmod(vinkel, 360.0) * M_PI / 180.0;
    const int ex = 125 + static_cast<int>(std::lround(25 * std::cos(rad)));
    const int ey = 20 + static_cast<int>(std::lround(25 * std::sin(rad)));
    PrintLine(125, 20, 25, 0);
    PrintLine(125, 20, ex - 125, ey - 20);
    PrintArc(110, 5, 140, 35, ex, ey, 150, 20);
    PrintXY(141, 22, Fjernblank(DoubleToStr(3, 0, vinkel)) + "°");
  }

  // Dimensions: hole spacing along and across, hole size, counts and length.
  const KalkVisning labler = KalkSideOppdater();
  const std::string diameter = BoksTekst("Edithulldiameter");
  MaalX(12, 22, -5);
  PrintXY(24, -9, LabelTekst(labler, "LabelHullLengde"));
  PrintLine(114, 9, 0, 5);
  Pil(114, 11, 1, 5);
  PrintXY(116, 9, BoksTekst("Edithullavstand") + " mm");
  PrintLine(27, 61, -7, 45);
  PrintXY(2, 107, "Ø " + diameter + " mm");
  Pil(160, -7, 1, 5);
  PrintXY(145, -13, LabelTekst(labler, "LabelHullparekke") + " hull");
  MaalX(10, 110, 112);
  PrintXY(45, 113, DoubleToStr(0, 0, HullRekker) + " hull");
  MaalX(0, 180, 122);
  PrintXY(70, 123, LabelTekst(labler, "LabelSilLengde") + " totallengde");

  // Detail of one hole through the pipe wall.
  setXPluss(10);
  setYPluss(170);
  SetFont("Arial Black", 12);
  PrintXY(0, 0, "DETALJ HULL");
  PrintPattern(0, 12, 40, 22, BrushStyle::BDiagonal);
  PrintPattern(50, 12, 90, 22, BrushStyle::BDiagonal);
  SetPen(1);
  PrintLine(0, 12, 40, 0);
  PrintLine(0, 22, 40, 0);
  PrintLine(50, 12, 40, 0);
  PrintLine(50, 22, 40, 0);
  PrintLine(45, 6, 0, 22);
  SetBrushStyle(BrushStyle::Clear);
  PrintArc(36, 8, 44, 16, 40, 16, 44, 12);
  PrintArc(46, 8, 54, 16, 46, 12, 50, 16);
  SetBrushStyle(BrushStyle::Solid);
  SetFont("Arial", 10);
  PrintXY(55, 6, "r=" + DoubleToStr(0, 0, ValgtObjekt.HullRadius));
  MaalX(35, 41, 27);
  PrintXY(52, 25, diameter);

  PrintFoot("tegningskilde: " + DataArk.PointerFileName, 0);
}
