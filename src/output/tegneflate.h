#pragma once
// The drawing target under the print engine: a canvas in device units with a
// current pen, brush and font, like a printer canvas. The engine (utskrift.h)
// converts millimetres to device units and draws only through this class, so
// one page procedure draws on the preview, the printer, a PDF file, an image
// or, in the tests, a recording target.
#include <cstdint>
#include <string>
#include <vector>

// Colours are integers as the page procedures store them: 0x00BBGGRR.
constexpr int32_t RGB(int r, int g, int b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr int32_t clBlack = 0x000000;
constexpr int32_t clWhite = 0xFFFFFF;
constexpr int32_t clRed = 0x0000FF;
constexpr int32_t clGreen = 0x008000;
constexpr int32_t clLime = 0x00FF00;
constexpr int32_t clBlue = 0xFF0000;
constexpr int32_t clNavy = 0x800000;
constexpr int32_t clGray = 0x808080;
constexpr int32_t clSilver = 0xC0C0C0;
constexpr int32_t clYellow = 0x00FFFF;
constexpr int32_t clAqua = 0xFFFF00;
constexpr int32_t clFuchsia = 0xFF00FF;
inline int RedOf(int32_t c) { return c & 0xFF; }
inline int GreenOf(int32_t c) { return (c >> 8) & 0xFF; }
inline int BlueOf(int32_t c) { return (c >> 16) & 0xFF; }

// Brush fill: solid, none, or one of the hatch patterns.
enum class BrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct TegnePenn {
  int32_t color = clBlack;
  int width = 1;       // device units, at least 1
  bool visible = true;
  bool dashed = false;
};

struct TegnePensel {
  int32_t color = clWhite;
  BrushStyle style = BrushStyle::Solid;
};

struct TegneFont {
  std::string name = "Arial";
  int pixelSize = 12;  // em height in device units
  int32_t color = clBlack;
  bool bold = false;
  bool italic = false;
  int rotation = 0;    // tenths of a degree, counter-clockwise
};

struct TegnePunkt {
  int x = 0, y = 0;
};

class TegneFlate {
 public:
  virtual ~TegneFlate() = default;

  // Paper-like targets (printer, PDF, image) have a fixed page in device
  // units and a resolution; the preview's page size follows the zoom.
  virtual bool IsPaper() const = 0;
  virtual int PageWidth() const { return 0; }
  virtual int PageHeight() const { return 0; }
  // Logical dots per inch, used to turn point sizes into device units.
  virtual double Dpi() const = 0;

  virtual void SetPen(const TegnePenn& pen) = 0;
  virtual void SetBrush(const TegnePensel& brush) = 0;
  virtual void SetFont(const TegneFont& font) = 0;

  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // Shapes in the box (x1, y1)-(x2, y2), outlined with the pen, filled with the brush.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void RoundRect(int x1, int y1, int x2, int y2, int radius) = 0;
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  // The arc of the ellipse in the box from the ray toward (x3, y3) to the ray
  // toward (x4, y4), counter-clockwise; equal rays give the whole ellipse.
  virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  virtual void Polygon(const std::vector<TegnePunkt>& points) = 0;
  // Text with its top-left corner at (x, y), turned about that corner by the
  // font's rotation; drawn in the font colour without a background.
  virtual void Text(int x, int y, const std::string& text) = 0;

  // Size of a text in the current font, in device units (unturned).
  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight(const std::string& text) = 0;
};
