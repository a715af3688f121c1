/*
 * Draws the print engine's figures and text through a QPainter that is attached for one paint at a
 * time. Pen, brush, font, font colour and text rotation are kept as Qt objects and applied again
 * to each newly attached painter. Every drawing call does nothing while no painter is attached,
 * but text measuring then falls back to the stored font. Single-line text goes through a
 * process-wide cache of shaped QStaticText objects, keyed by font and text.
 */
#include "output/ui/QtTegneFlate.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPolygon>
#include <QStaticText>
#include <cmath>

#include "app/ui/QtPlatform.h"

// Splits the packed value with RedOf, GreenOf and BlueOf. The result is always opaque.
QColor ToQColor(int32_t c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

QtTegneFlate::QtTegneFlate(bool paper, int w, int h, double dpi)
    : paper_(paper), w_(w), h_(h), dpi_(dpi > 0 ? dpi : 96) {
  pen_ = QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  brush_ = QBrush(Qt::white);
  fontColor_ = Qt::black;
}

void QtTegneFlate::Attach(QPainter* painter) {
  painter_ = painter;
  // Each new painter gets the render hints and the stored pen, brush and font. A null painter
  // detaches, and later calls draw nothing.
  if (painter_) {
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    apply();
  }
}

void QtTegneFlate::apply() {
  if (!painter_) return;
  painter_->setPen(pen_);
  painter_->setBrush(brush_);
  painter_->setFont(font_);
}

void QtTegneFlate::SetPen(const TegnePenn& pen) {
  // Widths below 1 become 1. Dashes use flat caps, because round caps would lengthen each dash and
  // close the gaps.
  pen_ = pen.visible ? QPen(ToQColor(pen.color), std::max(1, pen.width), pen.dashed ? Qt::DashLine : Qt::SolidLine,
                            pen.dashed ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin)
                     : QPen(Qt::NoPen);
  if (painter_) painter_->setPen(pen_);
}

void QtTegneFlate::SetBrush(const TegnePensel& brush) {
  // Any style not listed below stays solid.
  Qt::BrushStyle style = Qt::SolidPattern;
  switch (brush.style) {
    case BrushStyle::Solid: style = Qt::SolidPattern; break;
    case BrushStyle::Clear: style = Qt::NoBrush; break;
    case BrushStyle::Horizontal: style = Qt::HorPattern; break;
    case BrushStyle::Vertical: style = Qt::VerPattern; break;
    case BrushStyle::FDiagonal: style = Qt::FDiagPattern; break;
    case BrushStyle::BDiagonal: style = Qt::BDiagPattern; break;
    case BrushStyle::Cross: style = Qt::CrossPattern; break;
    case BrushStyle::DiagCross: style = Qt::DiagCrossPattern; break;
  }
  brush_ = QBrush(ToQColor(brush.color), style);
  // Hatches are drawn per device pixel; scale them so that paper at 1200 dpi
  // shows the same hatch as the screen.
  if (style != Qt::SolidPattern && style != Qt::NoBrush && dpi_ > 96)
    brush_.setTransform(QTransform::fromScale(dpi_ / 96, dpi_ / 96));
  if (painter_) painter_->setBrush(brush_);
}

void QtTegneFlate::SetFont(const TegneFont& font) {
  font_ = QFont(Q(font.name));
  // Sizes of 0 or below become 1 pixel.
  font_.setPixelSize(std::clamp(font.pixelSize, 1, 100000));
  font_.setBold(font.bold);
  // Runs after setBold, so a name containing "Black" overrides the bold weight.
  if (Q(font.name).contains("Black", Qt::CaseInsensitive)) font_.setWeight(QFont::Black);
  font_.setItalic(font.italic);
  // Fonts named after the usual office faces map to their look on Linux.
  const QString n = Q(font.name).toLower();
  if (n.startsWith("courier")) font_.setStyleHint(QFont::TypeWriter);
  else if (n.startsWith("times")) font_.setStyleHint(QFont::Serif);
  else font_.setStyleHint(QFont::SansSerif);
  fontColor_ = ToQColor(font.color);
  // Stored in tenths of a degree, as Text uses it. For example, 900 turns text 90 degrees
  // counter-clockwise on the y-down page.
  rotation_ = font.rotation;
  if (painter_) painter_->setFont(font_);
}

void QtTegneFlate::Line(int x1, int y1, int x2, int y2) {
  if (painter_) painter_->drawLine(x1, y1, x2, y2);
}

void QtTegneFlate::Rectangle(int x1, int y1, int x2, int y2) {
  // Normalized, so the two corners may come in any order.
  if (painter_) painter_->drawRect(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized());
}

void QtTegneFlate::RoundRect(int x1, int y1, int x2, int y2, int radius) {
  if (painter_)
    painter_->drawRoundedRect(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized(), radius, radius);
}

void QtTegneFlate::Ellipse(int x1, int y1, int x2, int y2) {
  if (painter_) painter_->drawEllipse(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized());
}

void QtTegneFlate::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (!painter_) return;
  const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
  // A flat or empty box draws nothing.
  if (r.width() <= 0 || r.height() <= 0) return;
  const double cx = r.center().x(), cy = r.center().y();
  const double rx = r.width() / 2, ry = r.height() / 2;
  // The rays' angles as points on the ellipse, counter-clockwise with y up.
  auto angle = [&](int x, int y) {
    // The offsets are divided by the radii, so an ellipse counts as a circle here. In a 0..100
    // box, (100, 50) gives 0 degrees and (50, 0) gives 90.
    return std::atan2(-(y - cy) / ry, (x - cx) / rx) * 180.0 / M_PI;
  };
  double start = angle(x3, y3), end = angle(x4, y4);
  double span = end - start;
  while (span <= 0) span += 360;
  if (span > 360) span = 360;
  // QPainter takes angles in sixteenths of a degree.
  painter_->drawArc(r, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
}

void QtTegneFlate::Polygon(const std::vector<TegnePunkt>& points) {
  if (!painter_ || points.empty()) return;
  QPolygon poly;
  poly.reserve(static_cast<int>(points.size()));
  for (const TegnePunkt& p : points) poly << QPoint(p.x, p.y);
  painter_->drawPolygon(poly);
}

namespace {

// Texts shaped once and kept between paints, by font and text: a drawing's
// labels are the same on every repaint. Bounded; emptied when full, and
// given back with the application, before its fonts go.
QHash<QString, QStaticText>* gFormet = nullptr;

// The key is the font's key, a NUL and the text, so the same string in two fonts gets two entries.
// The returned reference is used straight away by Text.
const QStaticText& Formet(const QString& s, const QFont& font) {
  if (!gFormet) {
    gFormet = new QHash<QString, QStaticText>;
    // Freed when the application object is destroyed, so no static text outlives the application's
    // fonts.
    qAddPostRoutine([] {
      delete gFormet;
      gFormet = nullptr;
    });
  }
  const QString nokkel = font.key() + QChar(0) + s;
  auto it = gFormet->find(nokkel);
  if (it == gFormet->end()) {
    // At 20000 entries the whole cache is dropped before the new text is added.
    if (gFormet->size() >= 20000) gFormet->clear();
    QStaticText t(s);
    t.setTextFormat(Qt::PlainText);
    t.setPerformanceHint(QStaticText::AggressiveCaching);
    it = gFormet->insert(nokkel, t);
  }
  return it.value();
}

}  // namespace

void QtTegneFlate::Text(int x, int y, const std::string& text) {
  if (!painter_ || text.empty()) return;
  const QString s = Q(text);
  // Text is drawn with the pen, so the pen takes the font colour for this call. The pen and
  // transform are restored afterwards, so later shapes keep pen_ and the page coordinates.
  const QTransform forrige = painter_->transform();
  const QPen penn = painter_->pen();
  painter_->setPen(fontColor_);
  // Translating first makes any rotation turn about (x, y).
  painter_->translate(x, y);
  if (rotation_ != 0) painter_->rotate(-rotation_ / 10.0);
  // The text's top left corner at (x, y), as before with its baseline one
  // ascent below; a line break would make a static text two lines.
  if (s.contains('\n')) painter_->drawText(0, painter_->fontMetrics().ascent(), s);
  else painter_->drawStaticText(QPointF(0, 0), Formet(s, painter_->font()));
  painter_->setTransform(forrige);
  painter_->setPen(penn);
}

int QtTegneFlate::TextWidth(const std::string& text) {
  // Uses the attached painter's font, which Attach and SetFont keep equal to font_, or font_
  // itself when no painter is attached.
  const QFontMetrics fm = painter_ ? painter_->fontMetrics() : QFontMetrics(font_);
  return fm.horizontalAdvance(Q(text));
}

int QtTegneFlate::TextHeight(const std::string& text) {
  const QFontMetrics fm = painter_ ? painter_->fontMetrics() : QFontMetrics(font_);
  // Returns the font's line height, the same for every string.
  return fm.height();
}
