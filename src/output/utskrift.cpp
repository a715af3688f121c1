/*
 * Keeps one global page model in whole millimetres and turns every drawing call into device units
 * on the current target PrintCanvas: the preview's canvas, a target that draws nothing, or a paper
 * target lent by TegnSide. Pen, brush and font live in file-level copies that are pushed to the
 * target whenever they change and again on each ResetView. ResetView derives the scale PixPrMM,
 * the printable rectangle PView and the mm origin Xpluss/Ypluss from paper size, zoom and margin
 * settings. Every shape then maps mm plus that origin through dev(). Text writers leave Yheight
 * and MaxXWidth behind, so Linjened and column layouts can follow the last text written.
 */
#include "output/utskrift.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/hs_reg.h"
#include "app/platform.h"

namespace {

// Device coordinates are kept within this range so that a garbage value in
// a record cannot overflow the arithmetic or the target; the target clips.
constexpr int64_t kMaxDevice = 1000000;
// Bound for mm results such as origins and measured text widths, so they stay well inside int.
constexpr int kMaxMM = 1000000;

// Clamps in 64 bits before narrowing, so a sum such as X plus an offset, formed in int64_t, cannot
// wrap when it is stored back as int.
int clampInt(int64_t v, int64_t lo, int64_t hi) {
  return static_cast<int>(std::clamp<int64_t>(v, lo, hi));
}

// NaN is mapped to 0 first, because std::clamp passes NaN through and casting NaN to int is
// undefined. The cast truncates toward zero.
int clampDouble(double v, double lo, double hi) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, lo, hi));
}

// The target used while no preview window exists: measures nothing, draws nothing.
class NullFlate : public TegneFlate {
 public:
  bool IsPaper() const override { return false; }
  // A positive dpi keeps applyFont's point-to-pixel conversion meaningful while no preview exists.
  double Dpi() const override { return 96; }
  void SetPen(const TegnePenn&) override {}
  void SetBrush(const TegnePensel&) override {}
  void SetFont(const TegneFont&) override {}
  void Line(int, int, int, int) override {}
  void Rectangle(int, int, int, int) override {}
  void RoundRect(int, int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void Arc(int, int, int, int, int, int, int, int) override {}
  void Polygon(const std::vector<TegnePunkt>&) override {}
  void Text(int, int, const std::string&) override {}
  // Zero widths make KuttTekst return any text uncut and make toMM report 0 mm.
  int TextWidth(const std::string&) override { return 0; }
  int TextHeight(const std::string&) override { return 0; }
};

// The single do-nothing target. PreviewCanvas, ResetPrintEngine and the initial PrintCanvas all
// point at it.
NullFlate nullFlate;
// Null means no preview window. PreviewCanvas() turns null into &nullFlate, so callers never see
// it.
TegneFlate* previewCanvas = nullptr;

// The engine's own pen, brush and font. Targets only learn them through
// applyPen/applyBrush/applyFont, which ResetView calls again for a new target.
TegnePenn gPen;
TegnePensel gBrush;
TegneFont gFont;

// Line heights are measured on this fixed sample, so Yheight does not depend on the text just
// written.
const char* const kSample = "@My";

// Dereferences without a check; ResetView refills a null PrintCanvas with the preview target.
TegneFlate& canvas() { return *PrintCanvas; }

void applyPen() { canvas().SetPen(gPen); }
void applyBrush() { canvas().SetBrush(gBrush); }

// The font's size in device units: FontSize is in points on paper; in the
// preview it is the scaled size a 96-dpi screen canvas takes.
void applyFont() {
  // A dpi that is zero, negative or NaN falls back to 96. Example: FontSize 10 on a 300-dpi page
  // gives round(10*300/72) = round(41.67) = 42 pixels, and never less than 1.
  double dpi = canvas().Dpi();
  if (!(dpi > 0)) dpi = 96;
  gFont.pixelSize = std::max(1, clampDouble(std::round(FontSize * dpi / 72.0), 1, 100000));
  canvas().SetFont(gFont);
}

// Millimetres from the page corner to device units.
int dev(int64_t mm) {
  // Example: PixPrMM 5 and 20 mm give 100. Truncation toward zero turns 0.4 and -0.4 device units
  // into 0.
  double v = static_cast<double>(mm) * PixPrMM;
  return clampDouble(std::trunc(v), -static_cast<double>(kMaxDevice), static_cast<double>(kMaxDevice));
}
// The origin is added in 64 bits, so x + Xpluss cannot overflow before dev clamps it.
int devX(int x) { return dev(static_cast<int64_t>(x) + Xpluss); }
int devY(int y) { return dev(static_cast<int64_t>(y) + Ypluss); }

// Device units back to mm, truncated. Example: 7 / 5 gives 1 mm. It relies on ResetView keeping
// PixPrMM above zero.
int toMM(int64_t device) { return clampDouble(std::trunc(device / PixPrMM), -kMaxMM, kMaxMM); }

// Any click on a page without its own handler only beeps.
void defaultMouseDown(int, int, int, int) { platform().Beep(); }

// Margins are whole mm; a stored value outside the page is meaningless.
int margin(const char* key) { return std::clamp(GetRegInt(key), std::clamp(MinsteMarg, 0, 100), 100); }

// Every text write also sets Yheight to the sample height in mm plus 1. It grows MaxXWidth to the
// widest text since a caller last reset it.
void textAt(int dx, int dy, const std::string& S) {
  canvas().Text(dx, dy, S);
  Yheight = toMM(canvas().TextHeight(kSample)) + 1;
  MaxXWidth = std::max(MaxXWidth, toMM(canvas().TextWidth(S)));
}

}  // namespace

// Returns S unchanged when it fits. Otherwise it binary-searches the longest prefix that ends on a
// whole UTF-8 character and still fits with the ellipsis.
std::string KuttTekst(const std::string& S, int bredde) {
  if (canvas().TextWidth(S) <= bredde) return S;
  // The longest start (whole UTF-8 characters) that fits with the ellipsis.
  static const std::string prikker = "\xE2\x80\xA6";
  // grenser holds each byte offset that ends a whole character, S.size() included. Example: "aæb"
  // is 4 bytes (a, two for æ, b), which gives {1, 3, 4}.
  std::vector<size_t> grenser;
  for (size_t i = 1; i <= S.size(); ++i)
    if (i == S.size() || (static_cast<unsigned char>(S[i]) & 0xC0) != 0x80) grenser.push_back(i);
  // Trailing spaces are dropped before the ellipsis, so a cut after a word does not leave a gap
  // before it.
  const auto start = [&](size_t n) {
    std::string t = S.substr(0, n);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t + prikker;
  };
  // lav 0 means no prefix is yet known to fit. hoy starts at the full text, which the first check
  // already found too wide.
  size_t lav = 0, hoy = grenser.size();  // grenser[lav - 1] fits, grenser[hoy - 1] does not
  while (lav + 1 < hoy) {
    const size_t midt = (lav + hoy) / 2;
    // Assumes width grows with prefix length. About log2 of the character count prefixes are
    // measured.
    if (canvas().TextWidth(start(grenser[midt - 1])) <= bredde) lav = midt;
    else hoy = midt;
  }
  // When not even one character fits, the bare ellipsis is returned if it fits; otherwise the
  // result is empty.
  return lav == 0 ? (canvas().TextWidth(prikker) <= bredde ? prikker : "") : start(grenser[lav - 1]);
}

// Start state: the do-nothing target, drawing for the preview (not paper).
TegneFlate* PrintCanvas = &nullFlate;
bool PrintOutPut = false;
bool RotatedView = false;
// ZoomSize 5 matches the initial PixPrMM of 5 device units per mm.
int ZoomSize = 5;
// Portrait page size in mm.
int PaperWidth = 210, PaperHeight = 297;
double PixPrMM = 5;
PrintRect PView;
int Xpluss = 0, Ypluss = 0;
int XplussEnd = 0, YplussEnd = 0;
int XCenter = 0, YCenter = 0;
int XcenterView = 0, YCenterView = 0;
int Yheight = 0;
int MaxXWidth = 0;
bool IncYOn = false;
bool DirectPrint = false;
int FontSize = 10;
int MinsteMarg = 0;
int PaintBoxWidth = 0, PaintBoxHeight = 0;
int SideNr = 0;
int SideAntall = 1;
PagePaintProc PrintPreView = nopaint;
MouseDownProc HitMouseDown = defaultMouseDown;
std::function<void()> ShowPreviewHook;
std::function<void()> PrintPageHook;

// wasPreview is taken before the change. If the engine was drawing on the preview (or on
// nullFlate), or already on c, PrintCanvas follows the new preview, and null leads back to
// nullFlate. A paper target in use by TegnSide is left in place.
void SetPreviewCanvas(TegneFlate* c) {
  bool wasPreview = PrintCanvas == PreviewCanvas();
  previewCanvas = c;
  if (wasPreview || PrintCanvas == c) PrintCanvas = PreviewCanvas();
}

TegneFlate* PreviewCanvas() { return previewCanvas ? previewCanvas : &nullFlate; }

// Restores each global to its initial value. The reset pen, brush and font reach a target only at
// the next ResetView.
void ResetPrintEngine() {
  previewCanvas = nullptr;
  PrintCanvas = &nullFlate;
  PrintOutPut = false;
  RotatedView = false;
  ZoomSize = 5;
  PaperWidth = 210;
  PaperHeight = 297;
  PixPrMM = 5;
  PView = {};
  Xpluss = Ypluss = XplussEnd = YplussEnd = 0;
  XCenter = YCenter = XcenterView = YCenterView = 0;
  Yheight = MaxXWidth = 0;
  IncYOn = DirectPrint = false;
  FontSize = 10;
  MinsteMarg = 0;
  PaintBoxWidth = PaintBoxHeight = 0;
  PrintPreView = nopaint;
  SideNr = 0;
  SideAntall = 1;
  HitMouseDown = defaultMouseDown;
  ShowPreviewHook = nullptr;
  PrintPageHook = nullptr;
  gPen = {};
  gBrush = {};
  gFont = {};
}

// SideNr 0 makes the new procedure start on its first page.
void SettSide(PagePaintProc side) {
  PrintPreView = std::move(side);
  SideNr = 0;
  HitMouseDown = defaultMouseDown;
}

// Without ShowPreviewHook this only switches targets and nothing is shown.
void ScreenPrint() {
  PrintCanvas = PreviewCanvas();
  PrintOutPut = false;
  if (ShowPreviewHook) ShowPreviewHook();
}

// Without PrintPageHook, printing only shows an error message box.
void LPTPrint() {
  if (PrintPageHook) {
    PrintPageHook();
  } else {
    platform().MessageBox("FEIL", "Utskrift er bare mulig fra programmets vinduer.");
  }
}

// On paper, the short side of the page over PaperWidth gives the scale. Example: 2480×3508 device
// units give 2480/210 ≈ 11.81 per mm. In the preview, the zoom is clamped to 1..40 and becomes the
// scale. Example: zoom 5 gives a 1050×1485 box, or 1485×1050 when rotated.
void ResetView() {
  if (!PrintCanvas) PrintCanvas = PreviewCanvas();
  int boxW, boxH;
  if (PrintOutPut) {
    boxW = PrintCanvas->PageWidth();
    boxH = PrintCanvas->PageHeight();
    PixPrMM = static_cast<double>(std::min(boxW, boxH)) / PaperWidth;
  } else {
    ZoomSize = std::clamp(ZoomSize, 1, 40);
    boxW = ZoomSize * (RotatedView ? PaperHeight : PaperWidth);
    boxH = ZoomSize * (RotatedView ? PaperWidth : PaperHeight);
    PixPrMM = ZoomSize;
  }
  // A target without a page would divide by zero below.
  if (!(PixPrMM > 0)) PixPrMM = 1;
  PaintBoxWidth = boxW;
  PaintBoxHeight = boxH;

  // The origin goes back to the top-left margin corner, so each draw starts from the same place.
  Xpluss = margin("Skriver_VenstreMarg");
  Ypluss = margin("Skriver_ToppMarg");
  PView.Left = pmm(Xpluss);
  PView.Top = pmm(Ypluss);
  // Right and Bottom are the last device units inside the right and bottom margins. Example: zoom
  // 5 with 10 mm margins gives Left 50, Top 50, Right 1050-50-1 = 999 and Bottom 1485-50-1 = 1434.
  PView.Right = boxW - pmm(margin("Skriver_HoyreMarg")) - 1;
  PView.Bottom = boxH - pmm(margin("Skriver_BunnMarg")) - 1;
  // The View centres are half of Right/Bottom, measured from device 0. XCenter is half the
  // printable width in mm: (999-50)/2 = 474 gives 94. XplussEnd is Right in mm: 999 gives 199.
  XcenterView = PView.Right / 2;
  YCenterView = PView.Bottom / 2;
  XCenter = toMM((PView.Right - PView.Left) / 2);
  YCenter = toMM((PView.Bottom - PView.Top) / 2);
  XplussEnd = toMM(PView.Right);
  YplussEnd = toMM(PView.Bottom);

  // Re-sends pen, brush and font, since the target may be new. The font's pixel size is recomputed
  // for the new target's dpi.
  applyPen();
  applyBrush();
  applyFont();
}

// SideNr is left as the caller set it. SideAntall is 1 before each run, and the engine returns to
// preview mode after the procedure.
void TegnSide(TegneFlate& target) {
  PrintCanvas = &target;
  PrintOutPut = true;
  ResetView();
  SideAntall = 1;
  if (PrintPreView) PrintPreView();
  PrintCanvas = PreviewCanvas();
  PrintOutPut = false;
}

// --- Position ---------------------------------------------------------------

int pmm(int I) { return dev(I); }

// X is mm from the printable area's left edge, because toMM(PView.Left) gives the left margin
// back. Example: with a 10 mm margin, setXPluss(60) gives Xpluss 70, and setXPluss(0) returns to
// the margin corner.
void setXPluss(int X) {
  Xpluss = clampInt(static_cast<int64_t>(X) + toMM(PView.Left), -kMaxMM, kMaxMM);
}

void setYPluss(int Y) {
  Ypluss = clampInt(static_cast<int64_t>(Y) + toMM(PView.Top), -kMaxMM, kMaxMM);
}

// Moves the origin down by AntallLinjer line heights; a negative count moves it up. Example:
// Yheight 5, 1.5 lines and Ypluss 20 give 27.5, which rounds to 28.
void Linjened(double AntallLinjer) {
  // nearbyint rounds a half to the even number.
  Ypluss = clampDouble(std::nearbyint(Yheight * AntallLinjer + Ypluss), -kMaxMM, kMaxMM);
}

// --- Text -------------------------------------------------------------------

void PrintXY(int x, int y, const std::string& S) { textAt(devX(x), devY(y), S); }

// Writes 1 mm right of the origin on the origin's row; the result is always true.
bool WriteFromLeft(int X, const std::string& S) {
  PrintXY(clampInt(static_cast<int64_t>(X) + 1, -kMaxMM, kMaxMM), 0, S);
  return true;
}

// The text's right end lands X+1 mm before the right margin when the origin sits at the left
// margin. Example: Right 999, Left 50, width 200 gives toMM(749) = 149, so x = 148. With Xpluss 10
// that is dev(158) = 790, and the text ends 9 units inside Right.
bool WriteFromRight(int X, const std::string& S) {
  int64_t w = canvas().TextWidth(S);
  int64_t x = toMM(PView.Right - (w + PView.Left)) - static_cast<int64_t>(X) - 1;
  PrintXY(clampInt(x, -kMaxMM, kMaxMM), 0, S);
  return true;
}

// With IncYOn, repeated calls stack as a column one line apart.
void OkPrintNext(const std::string& S) {
  PrintXY(1, 0, S);
  if (IncYOn) Linjened(1);
}

// The rotation keeps its sign: -4000 % 3600 is -400. The font is restored right after, so only
// this text turns, and Yheight and MaxXWidth are then measured in the unrotated font.
void PrintRotated(int Rotation, int X, int Y, const std::string& S) {
  TegneFont saved = gFont;
  gFont.rotation = Rotation % 3600;
  canvas().SetFont(gFont);
  canvas().Text(devX(X), devY(Y), S);
  gFont = saved;
  canvas().SetFont(gFont);
  Yheight = toMM(canvas().TextHeight(kSample)) + 1;
  MaxXWidth = std::max(MaxXWidth, toMM(canvas().TextWidth(S)));
}

int SampleHeight() { return canvas().TextHeight(kSample); }

// An empty name keeps the current face. Unlike textAt, Yheight gets no extra 1 mm here.
void SetFont(const std::string& name, int Size) {
  if (!name.empty()) gFont.name = name;
  SetFontSize(Size);
  Yheight = toMM(SampleHeight());
}

// On paper, the size stays in points and applyFont scales it by dpi. In the preview it is rescaled
// by the zoom. Example: size 10 at zoom 5 gives 10/3.85*5 = 12.99, so 13, which a 96-dpi canvas
// turns into round(13*96/72) = 17 pixels.
void SetFontSize(int Size) {
  // Size 0 (or less) would give an invisible font; the footer's 8 points is
  // the smallest the program prints on purpose. Far too large sizes are cut.
  if (Size < 1) Size = 8;
  Size = std::min(Size, 1000);
  if (PrintOutPut) {
    FontSize = Size;
  } else {
    FontSize = std::max(1, clampDouble(std::nearbyint(Size / 3.85 * PixPrMM), 1, 1000000));
  }
  applyFont();
}

// The setting -2 forces black, whatever colour is asked for.
void SetFontColor(int32_t Color) {
  gFont.color = GetRegInt("Skriver_BrukFarge") == -2 ? clBlack : Color;
  canvas().SetFont(gFont);
}

void SetFontStyle(bool bold, bool italic) {
  gFont.bold = bold;
  gFont.italic = italic;
  canvas().SetFont(gFont);
}

// --- Lines and shapes -------------------------------------------------------

void SetPen(int W) {
  // Width is W times a third of the scale, truncated, and at least 1. Example: zoom 5 gives 1*W, a
  // 300-dpi page 3*W, and zoom 2 gives 0, which becomes 1.
  int64_t w = static_cast<int64_t>(std::trunc(PixPrMM / 3)) * W;
  gPen.width = clampInt(w, 1, 10000);
  gPen.visible = true;
  applyPen();
}

void SetColor(int32_t C) {
  gPen.color = C;
  applyPen();
}

void SetBrushColor(int32_t C) {
  gBrush.color = C;
  applyBrush();
}

void SetBrushStyle(BrushStyle style) {
  gBrush.style = style;
  applyBrush();
}

// LineX/LineY are offsets from the start point, not a second absolute point.
void PrintLine(int x, int y, int LineX, int LineY) {
  canvas().Line(devX(x), devY(y), dev(static_cast<int64_t>(x) + LineX + Xpluss),
                dev(static_cast<int64_t>(y) + LineY + Ypluss));
}

void PrintRectangle(int x1, int y1, int x2, int y2) {
  canvas().Rectangle(devX(x1), devY(y1), devX(x2), devY(y2));
}

void PrintRoundRect(int x1, int y1, int x2, int y2, int radius) {
  // A negative radius becomes 0.
  canvas().RoundRect(devX(x1), devY(y1), devX(x2), devY(y2), std::max(0, pmm(radius)));
}

void PrintEllipse(int x1, int y1, int x2, int y2) {
  canvas().Ellipse(devX(x1), devY(y1), devX(x2), devY(y2));
}

void PrintArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  canvas().Arc(devX(x1), devY(y1), devX(x2), devY(y2), devX(x3), devY(y3), devX(x4), devY(y4));
}

// Draws a black pattern inside a white outline, then leaves a black pen and a solid white brush,
// whatever was set before.
void PrintPattern(int x1, int y1, int x2, int y2, BrushStyle pattern) {
  gPen.color = clWhite;
  applyPen();
  gBrush = {clBlack, pattern};
  applyBrush();
  PrintRectangle(x1, y1, x2, y2);
  gPen.color = clBlack;
  applyPen();
  gBrush = {clWhite, BrushStyle::Solid};
  applyBrush();
}

// Bits: 16 gives a green outline (else black), 1 a black fill (else white), 8 a solid brush (else
// clear, so bit 1 shows only with 8), 2 a 2 mm square (else a circle), 4 adds a cross of 4 mm
// lines. Pen and brush stay changed afterwards.
void PrintDot(int x, int y, int DotType) {
  gPen.color = (DotType & 16) ? RGB(0, 255, 0) : clBlack;
  gPen.width = 1;
  gPen.visible = true;
  applyPen();
  gBrush.color = (DotType & 1) ? clBlack : clWhite;
  gBrush.style = (DotType & 8) ? BrushStyle::Solid : BrushStyle::Clear;
  applyBrush();
  if (DotType & 2) {
    PrintRectangle(x, y, x + 2, y + 2);
  } else {
    PrintEllipse(x, y, x + 2, y + 2);
  }
  if (DotType & 4) {
    PrintLine(x - 1, y + 1, 4, 0);
    PrintLine(x + 1, y - 1, 0, 4);
  }
}

void PrintArrow(int X, int Y, int Size, int Direction) {
  // Only directions 3 and 5 exist; any other value draws nothing.
  if (Direction != 3 && Direction != 5) return;
  const int64_t A = static_cast<int64_t>(X) + Xpluss, B = static_cast<int64_t>(Y) + Ypluss;
  const int64_t d = std::clamp(Size, -kMaxMM, kMaxMM), h = d / 2;
  std::vector<TegnePunkt> p;
  auto add = [&](int64_t px, int64_t py) { p.push_back({dev(px), dev(py)}); };
  // Eight points, the last repeating the first. Direction 3 is a shaft d high from X to X+d with a
  // head pointing right, its tip at (X+2d+h, Y). Example: Size 4 gives h 2 and the tip at X+10.
  // Direction 5 points down the page, its tip at (X, Y+2d+h).
  if (Direction == 3) {
    const int64_t c = B - h - d;
    add(A + d, c + d);
    add(A, c + d);
    add(A, c + 2 * d);
    add(A + d, c + 2 * d);
    add(A + d, c + 3 * d);
    add(A + 2 * d + h, c + d + h);
    add(A + d, c);
    add(A + d, c + d);
  } else {
    const int64_t a = A - d - h;
    add(a + d, B + d);
    add(a + d, B);
    add(a + 2 * d, B);
    add(a + 2 * d, B + d);
    add(a + 3 * d, B + d);
    add(a + d + h, B + 2 * d + h);
    add(a, B + d);
    add(a + d, B + d);
  }
  canvas().Polygon(p);
}

// The pen is left black at SetPen(2) width; only the brush is restored.
void PrintFrame() {
  SetPen(2);
  SetColor(clBlack);
  // The frame outlines the page; it must not paint over what is drawn inside.
  TegnePensel saved = gBrush;
  gBrush.style = BrushStyle::Clear;
  applyBrush();
  canvas().Rectangle(PView.Left, PView.Top, PView.Right, PView.Bottom);
  gBrush = saved;
  applyBrush();
}

void RuteNett(int Orientering, int bredde, int hoyde, int tykkelse, int32_t Farge) {
  // A spacing below 1 mm would never reach the end of the page.
  if (bredde < 1) return;
  // The colour is restored afterwards; the width stays at 1 device unit.
  const int32_t savedColor = gPen.color;
  gPen.color = Farge;
  gPen.width = 1;
  applyPen();
  for (int64_t x = Xpluss; x <= XplussEnd; x += bredde)
    canvas().Line(dev(x), dev(Ypluss), dev(x), dev(YplussEnd));
  for (int64_t y = Ypluss; y <= YplussEnd; y += bredde)
    canvas().Line(dev(static_cast<int64_t>(Xpluss) + 1), dev(y), dev(XplussEnd), dev(y));
  gPen.color = savedColor;
  applyPen();
}

// --- Headers and footer -----------------------------------------------------

void PrintPageHeader(const std::string& Title) {
  // The frame comes first, so the grid, band and texts are drawn over it.
  PrintFrame();

  // Background grid below the title band.
  setXPluss(5);
  setYPluss(25);
  XplussEnd -= 5;
  YplussEnd -= 5;
  RuteNett(0, 4, 4, 1, RGB(176, 255, 255));
  XplussEnd += 5;
  YplussEnd += 5;
  setXPluss(0);
  setYPluss(0);

  SetPen(2);
  SetColor(clBlack);
  // A rule 20 mm down across the full printable width closes the title band.
  canvas().Line(PView.Left, devY(20), PView.Right, devY(20));

  // Title in a green rounded box on the right half.
  SetBrushColor(RGB(0, 128, 0));
  SetBrushStyle(BrushStyle::Solid);
  // From 1 mm right of the horizontal centre to 1 mm inside the right edge, 1 to 19 mm down, with
  // 5 mm corners.
  canvas().RoundRect(dev(static_cast<int64_t>(Xpluss) + XCenter + 1), devY(1), PView.Right - pmm(1),
                     devY(19), pmm(5));
  SetFont("Arial", 20);
  SetFontColor(clWhite);
  PrintXY(XCenter + 4, 2, Title);

  // Company name and place on the left half.
  SetBrushColor(clWhite);
  SetFontColor(clBlack);
  SetFontStyle(false);
  SetFont("Arial", 20);
  const std::string headerFont = GetRegStr("Skriver_HeaderFont");
  if (!headerFont.empty()) {
    gFont.name = headerFont;
    canvas().SetFont(gFont);
  }
  // A long company name would run into the contact column at 60 mm.
  const std::string firma = GetRegStr("Firma_Navn");
  // Steps the size down by one from 20 while the name is wider than 54 mm, never below 10.
  // SetFontSize keeps the header font's name; KuttTekst cuts whatever still does not fit.
  for (int size = 20; size > 10 && canvas().TextWidth(firma) > pmm(54); --size) {
    SetFontSize(size - 1);
  }
  PrintXY(4, 2, KuttTekst(firma, pmm(54)));
  SetFont("Arial", 12);
  PrintXY(4, 14, GetRegStr("Firma_PostNr") + " " + GetRegStr("Firma_PostSted"));

  // Contact labels and values in two columns.
  SetFont("Arial", 6);
  // Labels stack in a column at 60 mm with IncYOn on, and MaxXWidth is cleared so it ends as the
  // widest label. The values column starts 2 mm past it. IncYOn stays on after the header.
  setXPluss(60);
  setYPluss(3);
  IncYOn = true;
  MaxXWidth = 0;
  for (const char* label : {"e-post:", "telefon:", "telefax:", "mobiltlf.:", "org.nr.:"})
    OkPrintNext(label);
  setXPluss(MaxXWidth + 62);
  setYPluss(3);
  for (const char* key : {"Firma_Epost", "Firma_Telefon", "Firma_Telefax", "Firma_Mobil", "Firma_OrgNr"})
    OkPrintNext(GetRegStr(key));

  setXPluss(0);
  setYPluss(0);
  // Leaves a normal pen for the page below the header.
  SetPen(1);
}

void PrintMiniHeader(const std::string& Title, bool InfoDown) {
  PrinterTitle = Title;
  // The company leads the header line already; the info line carries the rest.
  std::string info = GetRegStr("Firma_PostNr") + " " + GetRegStr("Firma_PostSted") + " Telefon: " +
                     GetRegStr("Firma_Telefon");
  const std::string fax = GetRegStr("Firma_Telefax");
  if (!fax.empty()) info += " Telefax: " + fax;
  info += " Org.nr: " + GetRegStr("Firma_OrgNr") + "  Kontonr.:" + GetRegStr("Firma_Kontonr");

  setXPluss(0);
  setYPluss(0);
  gPen.width = 1;
  applyPen();
  SetFont(GetRegStr("Skriver_HeaderFont"), 20);
  // Texts are written 1 mm inside each margin.
  const int bredde = std::max(1, PView.Right - PView.Left - 2 * pmm(1));
  // Setting 1 means preprinted paper: only the title is written, aligned right when PrnLHJH is 1.
  const bool fortrykt = GetRegInt("Skriver_FortryktHeader") == 1;
  if (fortrykt) {
    const std::string tittel = KuttTekst(Title, bredde);
    if (GetRegInt("PrnLHJH") == 1)
      WriteFromRight(0, tittel);
    else
      WriteFromLeft(0, tittel);
    Linjened(1);
    SetFont(GetRegStr("Skriver_Font"), 8);
  } else {
    // Company and title share the line when they fit with a gap between,
    // in a smaller type if need be; otherwise each gets a line of its own,
    // cut to the width.
    const std::string firma = GetRegStr("Firma_Navn");
    const int mellom = pmm(5);
    // True when either text is empty, or when both plus a 5 mm gap fit; the sum is formed in 64
    // bits.
    const auto passer = [&] {
      return firma.empty() || Title.empty() ||
             static_cast<int64_t>(canvas().TextWidth(firma)) + mellom + canvas().TextWidth(Title) <= bredde;
    };
    // Shrinks from 20 down to no less than 12 points while the two do not fit side by side.
    for (int size = 20; size > 12 && !passer(); --size) SetFontSize(size - 1);
    if (passer()) {
      WriteFromLeft(0, KuttTekst(firma, bredde));
      WriteFromRight(0, KuttTekst(Title, bredde));
      Linjened(1);
    } else {
      WriteFromLeft(0, KuttTekst(firma, bredde));
      Linjened(1);
      WriteFromLeft(0, KuttTekst(Title, bredde));
      Linjened(1);
    }
    SetFont(GetRegStr("Skriver_Font"), 8);
    if (InfoDown) {
      // With InfoDown, the info line goes below the printable area, SampleHeight+10 device units
      // under PView.Bottom, and the origin does not move.
      canvas().Text(devX(0), PView.Bottom + SampleHeight() + 10, KuttTekst(info, bredde));
    } else {
      WriteFromLeft(0, KuttTekst(info, bredde));
    }
  }
  // Line height of the current 8-point font, taken before the last line feed.
  Yheight = toMM(SampleHeight());
  Linjened(1);
  // The logo adjustment moves the origin by that many lines (limited to ±1000), and only on
  // preprinted paper.
  if (fortrykt) Linjened(std::clamp(GetRegInt("Skriver_Logojustering"), -1000, 1000));
}

void PrintFoot(const std::string& S, int Method) {
  // The footer is 8 points in the stored font, black, 5 mm from the left, sitting SampleHeight+10
  // device units above the bottom edge.
  SetFont(GetRegStr("Skriver_Font"), 8);
  SetFontColor(clBlack);
  canvas().Text(PView.Left + pmm(5), PView.Bottom - (SampleHeight() + 10), S);
}

// --- Preview zoom -----------------------------------------------------------

void ZoomInn() {
  // At 40 nothing changes except the layout is recomputed.
  if (ZoomSize < 40) ++ZoomSize;
  ResetView();
}

void ZoomUt() {
  if (ZoomSize > 1) --ZoomSize;
  ResetView();
}

void ZoomHeleSiden(int screenHeight) {
  // Zoom that fits the page's vertical mm into the screen. Example: 1000 pixels / 297 gives 3, and
  // never less than 1; ResetView caps it at 40.
  ZoomSize = std::max(1, screenHeight / (RotatedView ? PaperWidth : PaperHeight));
  ResetView();
}

void ZoomSidebredde(int screenWidth) {
  ZoomSize = std::max(1, screenWidth / (RotatedView ? PaperHeight : PaperWidth));
  ResetView();
}

// The new orientation is applied to the layout and then stored in the settings.
void Roter() {
  RotatedView = !RotatedView;
  ResetView();
  SetRegBoolean("RotatedView", RotatedView);
}
