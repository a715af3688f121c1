#include "rapport/ui/ListeTabell.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "xmldata/xmldata.h"

namespace {

// The list classes of teknisk.css, as its print rules set them on paper.
const QColor kHodeFarge(0xd9, 0xe2, 0xec);
const QColor kHodeKant(0x1f, 0x4e, 0x79);
const QColor kKant(0xbf, 0xbf, 0xbf);
const QColor kRod(0xc0, 0x00, 0x00);
const QColor kSvak(0x80, 0x80, 0x80);
constexpr double kPunkt = 8;          // table.rl font-size
constexpr double kLiten = 5.0 / 6;    // <small> inside it
constexpr double kMinstePunkt = 5;    // a table too wide for the paper shrinks down to this
constexpr double kPadH = 4;           // px left and right of a cell's text
constexpr double kPadV = 2, kHodePadV = 3;

using Stil = ListeTabell::Stil;
bool Brytbar(Stil s) { return s == Stil::Tekst || s == Stil::Svak || s == Stil::Hode; }
bool Hoyre(Stil s) { return s == Stil::Tall || s == Stil::Rod; }

}  // namespace

QString SynligTekst(const QString& html) {
  // Tags dropped and blanks made one first, then the entities read, so an
  // escaped "<" is never taken for a tag.
  QString ut;
  ut.reserve(html.size());
  bool blank = true;  // nothing yet, or a blank last: the next blank is dropped
  for (qsizetype i = 0; i < html.size(); ++i) {
    const QChar c = html[i];
    if (c == '<') {
      const qsizetype slutt = html.indexOf('>', i);
      if (slutt < 0) break;  // an unfinished tag shows nothing
      i = slutt;
      continue;
    }
    if (c.isSpace() && c != QChar(0xA0)) {
      if (!blank) ut += ' ';
      blank = true;
      continue;
    }
    ut += c;
    blank = false;
  }
  if (ut.endsWith(' ')) ut.chop(1);
  if (!ut.contains('&')) return ut;
  ut.replace("&nbsp;", QChar(0xA0));  // the one HTML entity beyond the XML ones
  return QString::fromStdString(Unescape(ut.toStdString()));
}

ListeTabell::Rad ListeTabell::LesRad(const QString& html) {
  Rad rad;
  // The next "<td" or "<th" from `fra` (the writers write their tags in lower case).
  const auto celleStart = [&](qsizetype fra) {
    for (qsizetype i = html.indexOf(u"<t", fra); i >= 0; i = html.indexOf(u"<t", i + 2))
      if (i + 2 < html.size() && (html[i + 2] == 'd' || html[i + 2] == 'h')) return i;
    return qsizetype(-1);
  };
  for (qsizetype i = celleStart(0); i >= 0;) {
    const qsizetype tagSlutt = html.indexOf('>', i);
    if (tagSlutt < 0) break;
    const QString tag = html.mid(i, tagSlutt - i);
    Celle c;
    if (tag.startsWith(u"<th")) c.stil = Stil::Hode;
    else if (tag.contains("\"rlr\"")) c.stil = Stil::Rod;
    else if (tag.contains("\"rlm\"")) c.stil = Stil::Svak;
    else if (tag.contains("\"rln\"")) c.stil = Stil::Tall;
    // The cell runs to the next cell or the end of the row; the writers
    // leave some cells unclosed, as browsers allow.
    const qsizetype neste = celleStart(tagSlutt + 1);
    qsizetype slutt = html.indexOf(u"</tr", tagSlutt + 1);
    if (slutt < 0 || (neste >= 0 && neste < slutt)) slutt = neste;
    c.tekst = SynligTekst(slutt < 0 ? html.mid(tagSlutt + 1) : html.mid(tagSlutt + 1, slutt - tagSlutt - 1));
    rad.push_back(std::move(c));
    i = neste;
  }
  return rad;
}

ListeTabell::ListeTabell(const QString& hode, const QStringList& rader, const QPaintDevice& enhet, double bredde)
    : hode_(LesRad(hode)) {
  rader_.reserve(static_cast<size_t>(rader.size()));
  for (const QString& r : rader) rader_.push_back(LesRad(r));
  Maal(enhet, bredde);
}

int ListeTabell::SkriftNr(Stil s) { return s == Stil::Hode || s == Stil::Rod ? 1 : s == Stil::Svak ? 2 : 0; }

void ListeTabell::Maal(const QPaintDevice& enhet, double bredde) {
  px_ = enhet.logicalDpiY() / 96.0;
  // A table whose words and numbers do not fit across the paper even when
  // its texts wrap is set again in a smaller type, as far as stays readable.
  for (double punkt = kPunkt;;) {
    const double trengs = Maal(enhet, bredde, punkt);
    if (trengs <= bredde || punkt <= kMinstePunkt) break;
    punkt = std::max(kMinstePunkt, std::floor(punkt * bredde / trengs * 10) / 10);
  }
}

double ListeTabell::Maal(const QPaintDevice& enhet, double bredde, double punkt) {
  skrift_[0] = QFont("DejaVu Sans");
  skrift_[0].setPointSizeF(punkt);
  skrift_[1] = skrift_[0];
  skrift_[1].setBold(true);
  skrift_[2] = skrift_[0];
  skrift_[2].setPointSizeF(punkt * kLiten);
  const QFontMetricsF mal[3] = {QFontMetricsF(skrift_[0], &enhet), QFontMetricsF(skrift_[1], &enhet),
                                QFontMetricsF(skrift_[2], &enhet)};
  for (int i = 0; i < 3; ++i) {
    linje_[i] = mal[i].height();
    grunnlinje_[i] = mal[i].ascent();
  }

  size_t kolonner = hode_.size();
  for (const Rad& r : rader_) kolonner = std::max(kolonner, r.size());
  const double pad = 2 * kPadH * px_;
  std::vector<double> storst(kolonner, 0.0), minst(kolonner, 0.0);
  const auto mal_rad = [&](const Rad& r) {
    std::vector<Mal> m(r.size());
    for (size_t c = 0; c < r.size(); ++c) {
      m[c].bredde = r[c].tekst.isEmpty() ? 0 : mal[SkriftNr(r[c].stil)].horizontalAdvance(r[c].tekst);
      storst[c] = std::max(storst[c], m[c].bredde + pad);
    }
    return m;
  };
  hodeMal_ = mal_rad(hode_);
  malt_.clear();
  malt_.reserve(rader_.size());
  for (const Rad& r : rader_) malt_.push_back(mal_rad(r));

  // Column widths as a browser gives a table of width 100 %: room to spare
  // goes to the columns by their widest text; too little room is taken from
  // the texts that may wrap, down to their longest word.
  const double kanter = static_cast<double>(kolonner + 1) * px_;
  const double rom = std::max(1.0, bredde - kanter);
  const double sum = std::accumulate(storst.begin(), storst.end(), 0.0);
  bredder_ = storst;
  double trengs = bredde;
  if (sum <= rom) {
    for (double& b : bredder_) b += sum > 0 ? (rom - sum) * b / sum : rom / static_cast<double>(kolonner);
  } else {
    const auto ta = [&](const Rad& r, const std::vector<Mal>& m) {
      for (size_t c = 0; c < r.size(); ++c) {
        double b = m[c].bredde;
        if (Brytbar(r[c].stil) && b > 0) {
          b = 0;
          for (const QString& ord : r[c].tekst.split(' ', Qt::SkipEmptyParts))
            b = std::max(b, mal[SkriftNr(r[c].stil)].horizontalAdvance(ord));
        }
        minst[c] = std::max(minst[c], b + pad);
      }
    };
    ta(hode_, hodeMal_);
    for (size_t r = 0; r < rader_.size(); ++r) ta(rader_[r], malt_[r]);
    const double sumMin = std::accumulate(minst.begin(), minst.end(), 0.0);
    if (sumMin >= rom) {
      for (size_t c = 0; c < kolonner; ++c) bredder_[c] = minst[c] * rom / sumMin;
      trengs = sumMin + kanter;
    } else {
      for (size_t c = 0; c < kolonner; ++c)
        bredder_[c] = minst[c] + (rom - sumMin) * (storst[c] - minst[c]) / (sum - sumMin);
    }
  }

  // Row heights: one line, or the lines of a text that wraps in its column.
  const auto hoyde = [&](const Rad& r, std::vector<Mal>& m, double padV) {
    double h = linje_[0];
    for (size_t c = 0; c < r.size(); ++c) {
      const double inne = bredder_[c] - pad;
      m[c].brytes = Brytbar(r[c].stil) && m[c].bredde > inne + 0.01;
      h = std::max(h, m[c].brytes ? mal[SkriftNr(r[c].stil)]
                                        .boundingRect(QRectF(0, 0, std::max(1.0, inne), 1e9),
                                                      Qt::TextWordWrap, r[c].tekst)
                                        .height()
                                  : linje_[SkriftNr(r[c].stil)]);
    }
    return h + 2 * padV * px_ + px_;
  };
  hodeHoyde_ = hode_.empty() ? 0 : hoyde(hode_, hodeMal_, kHodePadV);
  hoyder_.clear();
  hoyder_.reserve(rader_.size());
  for (size_t r = 0; r < rader_.size(); ++r) hoyder_.push_back(hoyde(rader_[r], malt_[r], kPadV));
  return trengs;
}

void ListeTabell::TegnRad(QPainter& p, double x, double y, const Rad& r, const std::vector<Mal>& m,
                          double h) const {
  const bool hode = !r.empty() && r[0].stil == Stil::Hode;
  const double padV = (hode ? kHodePadV : kPadV) * px_;
  double cx = x + px_;
  for (size_t c = 0; c < r.size() && c < bredder_.size(); ++c) {
    const Celle& celle = r[c];
    const double b = bredder_[c];
    if (!celle.tekst.isEmpty()) {
      const int f = SkriftNr(celle.stil);
      if (p.font() != skrift_[f]) p.setFont(skrift_[f]);
      p.setPen(celle.stil == Stil::Rod ? kRod
               : celle.stil == Stil::Svak ? kSvak
                                          : QColor(Qt::black));
      const double inne = b - 2 * kPadH * px_;
      if (m[c].brytes) {
        p.drawText(QRectF(cx + kPadH * px_, y + px_ + padV, inne, h - 2 * padV),
                   Qt::TextWordWrap | Qt::AlignTop | (Hoyre(celle.stil) ? Qt::AlignRight : Qt::AlignLeft),
                   celle.tekst);
      } else {
        const double tx = Hoyre(celle.stil) ? cx + b - kPadH * px_ - m[c].bredde : cx + kPadH * px_;
        p.drawText(QPointF(tx, y + px_ + padV + grunnlinje_[f]), celle.tekst);
      }
    }
    cx += b + px_;
  }
}

double ListeTabell::Tegn(QPainter& p, double x, double y, int fra, int til) const {
  fra = std::clamp(fra, 0, Rader());
  til = std::clamp(til, fra, Rader());
  double bredde = px_;
  for (double b : bredder_) bredde += b + px_;
  p.save();
  p.setRenderHint(QPainter::TextAntialiasing);
  // The header row on its light ground (framed in blue below).
  if (!hode_.empty()) {
    p.fillRect(QRectF(x, y, bredde, hodeHoyde_), kHodeFarge);
    TegnRad(p, x, y, hode_, hodeMal_, hodeHoyde_);
  }
  double yy = y + hodeHoyde_;
  std::vector<double> linjer{yy};  // the rows' upper edges, and the last one's lower
  for (int r = fra; r < til; ++r) {
    TegnRad(p, x, yy, rader_[static_cast<size_t>(r)], malt_[static_cast<size_t>(r)], hoyder_[static_cast<size_t>(r)]);
    yy += hoyder_[static_cast<size_t>(r)];
    linjer.push_back(yy);
  }
  // The collapsed cell borders: one line between neighbours.
  if (til > fra) {
    p.setPen(QPen(kKant, px_, Qt::SolidLine, Qt::FlatCap));
    const double halv = px_ / 2;
    for (double ly : linjer) p.drawLine(QPointF(x, ly + halv), QPointF(x + bredde, ly + halv));
    double cx = x;
    for (size_t c = 0; c <= bredder_.size(); ++c) {
      p.drawLine(QPointF(cx + halv, y), QPointF(cx + halv, yy + px_));
      if (c < bredder_.size()) cx += bredder_[c] + px_;
    }
  }
  if (!hode_.empty()) {
    p.setPen(QPen(kHodeKant, px_, Qt::SolidLine, Qt::SquareCap));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(x + px_ / 2, y + px_ / 2, bredde - px_, hodeHoyde_));
  }
  p.restore();
  return yy - y + px_;
}
