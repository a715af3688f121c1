#pragma once
// The print engine's drawing target on a QPainter: the preview widget, the
// printer, a PDF writer or an image. The painter is attached for one paint
// and may be absent; then nothing is drawn but text is still measured.
#include <QFont>
#include <QPen>

#include "output/tegneflate.h"

class QPainter;

class QtTegneFlate : public TegneFlate {
 public:
  // A paper target (printer, PDF, image) has a page of w x h device units at
  // `dpi`; the preview (paper = false) follows the zoom and is a 96-dpi canvas.
  QtTegneFlate(bool paper, int w, int h, double dpi);

  void Attach(QPainter* painter);
  QPainter* Painter() const { return painter_; }

  bool IsPaper() const override { return paper_; }
  int PageWidth() const override { return w_; }
  int PageHeight() const override { return h_; }
  double Dpi() const override { return dpi_; }

  void SetPen(const TegnePenn& pen) override;
  void SetBrush(const TegnePensel& brush) override;
  void SetFont(const TegneFont& font) override;

  void Line(int x1, int y1, int x2, int y2) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void RoundRect(int x1, int y1, int x2, int y2, int radius) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void Polygon(const std::vector<TegnePunkt>& points) override;
  void Text(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;

 private:
  void apply();

  QPainter* painter_ = nullptr;
  bool paper_;
  int w_, h_;
  double dpi_;
  QPen pen_;
  QBrush brush_;
  QFont font_;
  QColor fontColor_;
  int rotation_ = 0;
};

// 0x00BBGGRR as a QColor.
QColor ToQColor(int32_t c);
