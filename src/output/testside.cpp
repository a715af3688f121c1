// The built-in test page: every routine of the print engine once, so that a
// user can check fonts, lines, fills and the margins of a printer.
#include <string>

#include "output/utskrift.h"

namespace {

// A sample line at the origin's left edge, `y` mm down, in a type small
// enough for the printable width (cut if even the smallest is too wide).
void PaArket(int y, const std::string& tekst, int punkt) {
  const auto rom = [] { return PView.Right - pmm(Xpluss); };
  for (; punkt > 4 && PrintCanvas->TextWidth(tekst) > rom(); --punkt) SetFontSize(punkt - 1);
  PrintXY(0, y, KuttTekst(tekst, rom()));
}

}  // namespace

void nopaint() {
  PrintPageHeader("Test utskrift");

  // Lines in every pen width and a few colours.
  setXPluss(10);
  setYPluss(30);
  const int32_t farger[] = {clBlack, clRed, clBlue, clGreen};
  for (int i = 0; i < 4; ++i) {
    SetPen(i + 1);
    SetColor(farger[i]);
    PrintLine(0, i * 4, 60, 0);
  }
  SetPen(1);
  SetColor(clBlack);
  PrintLine(0, 20, 60, 10);

  // Arcs and ellipses.
  SetBrushColor(clWhite);
  SetBrushStyle(BrushStyle::Clear);
  PrintArc(0, 36, 30, 56, 30, 46, 0, 46);
  PrintArc(35, 36, 55, 56, 45, 36, 45, 56);
  PrintEllipse(60, 36, 90, 56);
  SetBrushColor(clYellow);
  SetBrushStyle(BrushStyle::Solid);
  PrintEllipse(95, 40, 107, 52);

  // Arrows and markers.
  SetBrushColor(clBlack);
  PrintArrow(0, 66, 4, 3);
  PrintArrow(30, 60, 4, 5);
  PrintDot(45, 64, 2 | 4 | 8 | 1);
  PrintDot(52, 64, 2 | 16);
  SetBrushColor(clWhite);
  SetBrushStyle(BrushStyle::Solid);

  // Hatched rectangles, one per pattern.
  const BrushStyle mønstre[] = {BrushStyle::Solid,     BrushStyle::Clear,     BrushStyle::Horizontal,
                                BrushStyle::Vertical,  BrushStyle::FDiagonal, BrushStyle::BDiagonal,
                                BrushStyle::Cross,     BrushStyle::DiagCross};
  for (int i = 0; i < 8; ++i) PrintPattern(i * 12, 76, i * 12 + 10, 86, mønstre[i]);

  // Right-aligned lines with line feeds.
  setXPluss(0);
  setYPluss(30);
  SetFont("Arial", 10);
  for (const char* s : {"Test 123", "Ny linje under", "Skal være på", "Samme vertikale linje"}) {
    WriteFromRight(2, s);
    Linjened(1);
  }
  Linjened(1);
  SetFont("Arial Black", 14);
  WriteFromRight(2, "TESTING");
  Linjened(1);
  SetFont("Arial", 10);
  WriteFromRight(2, "Testing 1234");

  // Digit ruler and font samples.
  setXPluss(10);
  setYPluss(125);
  SetFont("Courier New", 10);
  std::string linjal;
  for (int i = 0; i < 92; ++i) linjal += static_cast<char>('0' + (i + 1) % 10);
  PaArket(0, linjal, 10);
  SetFont("Arial", 22);
  PaArket(8, "Dette er en test 123 ÆØÅ xxxx Dette er en test 123 ÆØÅ", 22);
  SetFont("Times New Roman", 16);
  PaArket(20, "Dette er en test 123 ÆØÅ xxxx Dette er en test 123 xxx ÆØÅ Dette er en test 123 ÆØÅ", 16);

  // A fan of rotated texts.
  setXPluss(0);
  setYPluss(0);
  SetFont("Arial", 8);
  for (int i = 1; i <= 36; ++i)
    PrintRotated(100 * i, 100, 250, "Rotert tekst, " + std::to_string(10 * i) + " grader");

  PrintFoot("tegningskilde: TEST", 0);
}
