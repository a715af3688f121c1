#pragma once
// The print engine: a page model in whole millimetres over one current
// drawing target (PrintCanvas), shared by the preview, the printer and PDF.
//
// How a page procedure uses it:
//   1. Write a function without parameters that draws the whole page with the
//      routines below, in mm relative to the origin (Xpluss, Ypluss). Every
//      draw starts after ResetView, so the origin is the top-left margin
//      corner; setXPluss/setYPluss move it, SetFont/SetPen/SetColor and the
//      brush routines set what the next shapes use. Draw the whole page each
//      time: the preview calls the procedure again on every repaint.
//   2. Set it as PrintPreView, then call ScreenPrint() (preview window) or
//      LPTPrint() (printer), or draw it on any target with TegnSide(target)
//      (PDF, image, tests).
//   3. A page that edits with the mouse sets HitMouseDown; it gets left clicks
//      in device units relative to the printable area (divide by PixPrMM).
// All routines take any integer without harm: far-off coordinates are clipped
// by the target, a font size of 0 gives the smallest readable text.
#include <cstdint>
#include <functional>
#include <string>

#include "output/tegneflate.h"

struct PrintRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Engine state (one set for the whole program).
extern TegneFlate* PrintCanvas;    // the current target; never null
extern bool PrintOutPut;           // drawing on paper (printer, PDF, image)
extern bool RotatedView;           // landscape page
extern int ZoomSize;               // preview scale, device units per mm
extern int PaperWidth, PaperHeight;
extern double PixPrMM;
extern PrintRect PView;            // printable area in device units
extern int Xpluss, Ypluss;         // origin in mm from the page corner
extern int XplussEnd, YplussEnd;
extern int XCenter, YCenter;
extern int XcenterView, YCenterView;
extern int Yheight;
extern int MaxXWidth;
extern bool IncYOn;
extern bool DirectPrint;
extern int FontSize;               // the current font size as the canvas takes it
// Margins below this many mm are drawn as this many (a PDF needs a border
// whatever the settings hold); the settings themselves are left alone.
extern int MinsteMarg;
// The preview's paint box in device units, set by ResetView in the preview.
extern int PaintBoxWidth, PaintBoxHeight;

// A page procedure may draw more than one page: it draws page SideNr (from
// 0) and sets SideAntall to how many it has; both targets start each draw
// with SideAntall 1, so a one-page procedure need not know of them.
extern int SideNr;
extern int SideAntall;

using PagePaintProc = std::function<void()>;
// Mouse button and shift state as HitMouseDown gets them.
constexpr int mbLeft = 0;
constexpr int ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8;
using MouseDownProc = std::function<void(int button, int shift, int x, int y)>;
extern PagePaintProc PrintPreView;   // the page procedure; nopaint at start
extern MouseDownProc HitMouseDown;   // left clicks in the preview; beeps at start

// Makes `side` the page procedure, with left clicks back to the beep (for a
// page that does not edit with the mouse).
void SettSide(PagePaintProc side);

// The preview window's target; the engine falls back to a target that draws
// nothing while no preview exists (command-line tools).
void SetPreviewCanvas(TegneFlate* canvas);
TegneFlate* PreviewCanvas();
// Hooks the windows install: show the preview, and print one page (LPTPrint).
extern std::function<void()> ShowPreviewHook;
extern std::function<void()> PrintPageHook;

// Output control.
void ScreenPrint();
void LPTPrint();
void ResetView();
// Draws PrintPreView once on a paper target (PDF, image, printer, tests):
// the target becomes PrintCanvas with PrintOutPut set, and the preview is the
// target again afterwards.
void TegnSide(TegneFlate& target);
// Back to the starting state, as at program start (tests).
void ResetPrintEngine();

// Position.
int pmm(int I);
void setXPluss(int X);
void setYPluss(int Y);
void Linjened(double AntallLinjer);

// Text.
void PrintXY(int x, int y, const std::string& S);
bool WriteFromLeft(int X, const std::string& S);
bool WriteFromRight(int X, const std::string& S);
void OkPrintNext(const std::string& S);
void PrintRotated(int Rotation, int X, int Y, const std::string& S);
void SetFont(const std::string& name, int Size);
void SetFontSize(int Size);
void SetFontColor(int32_t Color);
void SetFontStyle(bool bold, bool italic = false);
// S cut with an ellipsis to at most `bredde` device units in the current font.
std::string KuttTekst(const std::string& S, int bredde);
// Height of the sample text "@My" in device units in the current font.
int SampleHeight();

// Lines and shapes.
void SetPen(int W);
void SetColor(int32_t C);
void SetBrushColor(int32_t C);
void SetBrushStyle(BrushStyle style);
void PrintLine(int x, int y, int LineX, int LineY);
void PrintRectangle(int x1, int y1, int x2, int y2);
void PrintRoundRect(int x1, int y1, int x2, int y2, int radius);
void PrintEllipse(int x1, int y1, int x2, int y2);
void PrintArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
void PrintPattern(int x1, int y1, int x2, int y2, BrushStyle pattern);
void PrintDot(int x, int y, int DotType);
void PrintArrow(int X, int Y, int Size, int Direction);
void PrintFrame();
void RuteNett(int Orientering, int bredde, int hoyde, int tykkelse, int32_t Farge);

// Headers and footer.
void PrintPageHeader(const std::string& Title);
void PrintMiniHeader(const std::string& Title, bool InfoDown);
void PrintFoot(const std::string& S, int Method);

// The built-in test page.
void nopaint();

// Preview zoom commands of the preview window's menu; the screen size is in pixels.
void ZoomInn();
void ZoomUt();
void ZoomHeleSiden(int screenHeight);
void ZoomSidebredde(int screenWidth);
void Roter();
