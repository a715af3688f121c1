#include "rapport/ui/ListeTabell.h"

#include <QColor>
#include <QFontMetricsF>
#include <QHash>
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
const QColor kEnhet(0x40, 0x40, 0x40);
const QColor kOppHode(0x1f, 0x4e, 0x79);   // table.ro th and td.roh
const QColor kOppLinje(0xd9, 0xd9, 0xd9);  // the line under a row of figures
const QColor kLinjeGrunn(0xee, 0xf3, 0xf8);  // tr.line
constexpr double kPunkt = 8;          // table.rl font-size
constexpr double kOppPunkt = 9;       // a table of figures: the body's size on paper
constexpr double kLiten = 5.0 / 6;    // <small> inside it
constexpr double kMinstePunkt = 5;    // a table too wide for the paper shrinks down to this
constexpr double kPadH = 4;           // px left and right of a cell's text
constexpr double kPadV = 2, kHodePadV = 3;

using Stil = ListeTabell::Stil;
bool Brytbar(Stil s) { return s == Stil::Tekst || s == Stil::Svak || s == Stil::Hode || s == Stil::Overskrift; }
bool Hoyre(Stil s) { return s == Stil::Tall || s == Stil::Rod; }
int Spenn(const ListeTabell::Rad& r) {
  int n = 0;
  for (const auto& c : r) n += c.spenn;
  return n;
}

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
    else if (tag.contains("\"rln\"") || tag.contains("\"ron\"")) c.stil = Stil::Tall;
    else if (tag.contains("\"rox\"")) c.stil = Stil::Enhet;
    else if (tag.contains("\"roh\"")) c.stil = Stil::Overskrift;
    else if (tag.contains("\"rlnG\"")) c = {{}, Stil::Tall, 1, false, QColor(0x00, 0x70, 0x00)};
    else if (tag.contains("\"rlnR\"")) c = {{}, Stil::Tall, 1, false, QColor(0xc0, 0x00, 0x00)};
    else if (tag.contains("\"rlnB\"")) c = {{}, Stil::Tall, 1, false, QColor(0x00, 0x00, 0xc0)};
    const qsizetype spenn = tag.indexOf(u"colspan=\"");
    if (spenn >= 0) c.spenn = std::clamp(tag.mid(spenn + 9).section('"', 0, 0).toInt(), 1, 64);
    // The cell runs to the next cell or the end of the row; the writers
    // leave some cells unclosed, as browsers allow.
    const qsizetype neste = celleStart(tagSlutt + 1);
    qsizetype slutt = html.indexOf(u"</tr", tagSlutt + 1);
    if (slutt < 0 || (neste >= 0 && neste < slutt)) slutt = neste;
    const QString inne = slutt < 0 ? html.mid(tagSlutt + 1) : html.mid(tagSlutt + 1, slutt - tagSlutt - 1);
    c.tekst = SynligTekst(inne);
    c.fet = inne.contains(u"<strong>") || inne.contains(u"<b>");
    rad.push_back(std::move(c));
    i = neste;
  }
  return rad;
}

ListeTabell::ListeTabell(const QString& hode, const QStringList& rader, const QPaintDevice& enhet, double bredde,
                         Slag slag)
    : slag_(slag), hode_(LesRad(hode)) {
  rader_.reserve(static_cast<size_t>(rader.size()));
  for (const QString& r : rader) {
    rader_.push_back(LesRad(r));
    const qsizetype tagSlutt = r.indexOf('>');
    grunn_.push_back(r.left(tagSlutt).contains(u"\"line\"") ? kLinjeGrunn : QColor());
  }
  Maal(enhet, bredde);
}

int ListeTabell::SkriftNr(Stil s) {
  return s == Stil::Hode || s == Stil::Rod || s == Stil::Overskrift ? 1 : s == Stil::Svak ? 2 : 0;
}

void ListeTabell::Maal(const QPaintDevice& enhet, double bredde) {
  px_ = enhet.logicalDpiY() / 96.0;
  // A table whose words and numbers do not fit across the paper even when
  // its texts wrap is set again in a smaller type, as far as stays readable.
  // The welding table's figures are small in the style sheet already.
  double punkt = slag_ == Slag::Liste || !hode_.empty() ? kPunkt : kOppPunkt;
  for (;;) {
    const double trengs = Maal(enhet, bredde, punkt);
    if (trengs <= bredde || punkt <= kMinstePunkt) break;
    punkt = std::max(kMinstePunkt, std::floor(punkt * bredde / trengs * 10) / 10);
  }
}

namespace {
int Skrift(const ListeTabell::Celle& c, int etterStil) { return c.fet ? 1 : etterStil; }
}  // namespace

double ListeTabell::Maal(const QPaintDevice& enhet, double bredde, double punkt) {
  skrift_[0] = QFont("DejaVu Sans");
  skrift_[0].setPointSizeF(punkt);
  // Latin text needs no shaping; without it (and its kerning and
  // ligatures) a list of ten thousand rows is set and drawn much sooner, and
  // a reader searching the PDF finds "fl" as two letters.
  skrift_[0].setStyleStrategy(QFont::PreferNoShaping);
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
  const auto skrift = [&](const Celle& c) { return Skrift(c, SkriftNr(c.stil)); };
  // A long list repeats its texts (units, types, dimensions, small numbers):
  // each is measured once.
  QHash<QString, double> kjent[3];
  const auto advance = [&](int f, const QString& t) {
    auto it = kjent[f].constFind(t);
    if (it == kjent[f].cend()) it = kjent[f].insert(t, mal[f].horizontalAdvance(t));
    return *it;
  };

  size_t kolonner = static_cast<size_t>(Spenn(hode_));
  for (const Rad& r : rader_) kolonner = std::max(kolonner, static_cast<size_t>(Spenn(r)));
  kolonner = std::max<size_t>(kolonner, 1);
  const double pad = 2 * kPadH * px_;
  std::vector<double> storst(kolonner, 0.0), minst(kolonner, 0.0);
  // A cell over several columns widens them evenly where they are too narrow.
  const auto krev = [&](std::vector<double>& v, size_t c, int spenn, double b) {
    if (spenn == 1) {
      v[c] = std::max(v[c], b);
      return;
    }
    double har = px_ * (spenn - 1);
    for (int k = 0; k < spenn; ++k) har += v[c + static_cast<size_t>(k)];
    if (b > har)
      for (int k = 0; k < spenn; ++k) v[c + static_cast<size_t>(k)] += (b - har) / spenn;
  };
  const auto mal_rad = [&](const Rad& r) {
    std::vector<Mal> m(r.size());
    size_t kol = 0;
    for (size_t c = 0; c < r.size(); kol += static_cast<size_t>(r[c].spenn), ++c) {
      m[c].bredde = r[c].tekst.isEmpty() ? 0 : advance(skrift(r[c]), r[c].tekst);
      if (r[c].spenn == 1) krev(storst, kol, 1, m[c].bredde + pad);
    }
    return m;
  };
  const auto spennende = [&](const Rad& r, const std::vector<Mal>& m) {
    size_t kol = 0;
    for (size_t c = 0; c < r.size(); kol += static_cast<size_t>(r[c].spenn), ++c)
      if (r[c].spenn > 1) krev(storst, kol, r[c].spenn, m[c].bredde + pad);
  };
  hodeMal_ = mal_rad(hode_);
  malt_.clear();
  malt_.reserve(rader_.size());
  for (const Rad& r : rader_) malt_.push_back(mal_rad(r));
  spennende(hode_, hodeMal_);
  for (size_t r = 0; r < rader_.size(); ++r) spennende(rader_[r], malt_[r]);

  // Column widths as a browser gives a table of width 100 % (a list) or one
  // as wide as its content, at least 60 % (figures): room to spare goes to
  // the columns by their widest text; too little room is taken from the
  // texts that may wrap, down to their longest word.
  const double kanter = static_cast<double>(kolonner + 1) * px_;
  const double rom = std::max(1.0, bredde - kanter);
  const double sum = std::accumulate(storst.begin(), storst.end(), 0.0);
  bredder_ = storst;
  double trengs = bredde;
  if (sum <= rom) {
    const double maal = slag_ == Slag::Liste ? rom : std::max(sum, 0.6 * bredde - kanter);
    for (double& b : bredder_) b += sum > 0 ? (maal - sum) * b / sum : maal / static_cast<double>(kolonner);
  } else {
    const auto ta = [&](const Rad& r, const std::vector<Mal>& m, int pass) {
      size_t kol = 0;
      for (size_t c = 0; c < r.size(); kol += static_cast<size_t>(r[c].spenn), ++c) {
        if ((r[c].spenn == 1) != (pass == 0)) continue;
        double b = m[c].bredde;
        if (Brytbar(r[c].stil) && b > 0) {
          b = 0;
          for (const QString& ord : r[c].tekst.split(' ', Qt::SkipEmptyParts))
            b = std::max(b, advance(skrift(r[c]), ord));
        }
        krev(minst, kol, r[c].spenn, b + pad);
      }
    };
    for (int pass = 0; pass < 2; ++pass) {
      ta(hode_, hodeMal_, pass);
      for (size_t r = 0; r < rader_.size(); ++r) ta(rader_[r], malt_[r], pass);
    }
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
  const double padV = slag_ == Slag::Liste ? kPadV : 1;
  const double hodePadV = slag_ == Slag::Liste ? kHodePadV : 2;
  const auto hoyde = [&](const Rad& r, std::vector<Mal>& m, double padV) {
    double h = linje_[0];
    size_t kol = 0;
    for (size_t c = 0; c < r.size(); kol += static_cast<size_t>(r[c].spenn), ++c) {
      const double inne = SpennBredde(kol, r[c].spenn) - pad;
      m[c].brytes = Brytbar(r[c].stil) && m[c].bredde > inne + 0.01;
      h = std::max(h, m[c].brytes ? mal[skrift(r[c])]
                                        .boundingRect(QRectF(0, 0, std::max(1.0, inne), 1e9),
                                                      Qt::TextWordWrap, r[c].tekst)
                                        .height()
                                  : linje_[skrift(r[c])]);
    }
    // A heading row stands off from the rows above it.
    const bool overskrift = !r.empty() && r[0].stil == Stil::Overskrift;
    return h + 2 * padV * px_ + px_ + (overskrift ? 5 * px_ : 0);
  };
  hodeHoyde_ = hode_.empty() ? 0 : hoyde(hode_, hodeMal_, hodePadV);
  hoyder_.clear();
  hoyder_.reserve(rader_.size());
  for (size_t r = 0; r < rader_.size(); ++r) hoyder_.push_back(hoyde(rader_[r], malt_[r], padV));
  return trengs;
}

double ListeTabell::KolonneX(size_t c) const {
  double x = px_;
  for (size_t k = 0; k < c && k < bredder_.size(); ++k) x += bredder_[k] + px_;
  return x;
}

double ListeTabell::SpennBredde(size_t c, int spenn) const {
  double b = px_ * (spenn - 1);
  for (size_t k = c; k < c + static_cast<size_t>(spenn) && k < bredder_.size(); ++k) b += bredder_[k];
  return b;
}

double ListeTabell::Bredde() const { return KolonneX(bredder_.size()); }

void ListeTabell::TegnRad(QPainter& p, double x, double y, const Rad& r, const std::vector<Mal>& m,
                          double h) const {
  const bool hode = !r.empty() && r[0].stil == Stil::Hode;
  const bool liste = slag_ == Slag::Liste;
  const double padV = (hode ? (liste ? kHodePadV : 2) : (liste ? kPadV : 1)) * px_ +
                      (!r.empty() && r[0].stil == Stil::Overskrift ? 5 * px_ : 0);
  size_t kol = 0;
  for (size_t c = 0; c < r.size() && kol < bredder_.size(); kol += static_cast<size_t>(r[c].spenn), ++c) {
    const Celle& celle = r[c];
    const double cx = x + KolonneX(kol);
    const double b = SpennBredde(kol, celle.spenn);
    if (celle.tekst.isEmpty()) continue;
    const int f = Skrift(celle, SkriftNr(celle.stil));
    if (p.font() != skrift_[f]) p.setFont(skrift_[f]);
    p.setPen(celle.farge.isValid()                  ? celle.farge
             : celle.stil == Stil::Rod              ? kRod
             : celle.stil == Stil::Svak             ? kSvak
             : celle.stil == Stil::Enhet            ? kEnhet
             : celle.stil == Stil::Overskrift       ? kOppHode
             : celle.stil == Stil::Hode && !liste   ? QColor(Qt::white)
                                                    : QColor(Qt::black));
    const double inne = b - 2 * kPadH * px_;
    // A header over figures is centred, as a browser centres <th>.
    const bool midt = celle.stil == Stil::Hode && !liste;
    if (m[c].brytes) {
      p.drawText(QRectF(cx + kPadH * px_, y + px_ + padV, inne, h - 2 * padV),
                 Qt::TextWordWrap | Qt::AlignTop |
                     (Hoyre(celle.stil) ? Qt::AlignRight : midt ? Qt::AlignHCenter : Qt::AlignLeft),
                 celle.tekst);
    } else {
      const double tx = Hoyre(celle.stil) ? cx + b - kPadH * px_ - m[c].bredde
                        : midt            ? cx + (b - m[c].bredde) / 2
                                          : cx + kPadH * px_;
      p.drawText(QPointF(tx, y + px_ + padV + grunnlinje_[f]), celle.tekst);
    }
  }
}

double ListeTabell::Tegn(QPainter& p, double x, double y, int fra, int til) const {
  fra = std::clamp(fra, 0, Rader());
  til = std::clamp(til, fra, Rader());
  const double bredde = Bredde();
  const bool liste = slag_ == Slag::Liste;
  p.save();
  p.setRenderHint(QPainter::TextAntialiasing);
  // The header row on its ground (a list's framed in blue below).
  if (!hode_.empty()) {
    p.fillRect(QRectF(x, y, bredde, hodeHoyde_), liste ? kHodeFarge : kOppHode);
    TegnRad(p, x, y, hode_, hodeMal_, hodeHoyde_);
  }
  double yy = y + hodeHoyde_;
  std::vector<double> linjer{yy};  // the rows' upper edges, and the last one's lower
  for (int r = fra; r < til; ++r) {
    const size_t i = static_cast<size_t>(r);
    if (grunn_[i].isValid()) p.fillRect(QRectF(x, yy, bredde, hoyder_[i] + px_), grunn_[i]);
    TegnRad(p, x, yy, rader_[i], malt_[i], hoyder_[i]);
    yy += hoyder_[i];
    linjer.push_back(yy);
  }
  const double halv = px_ / 2;
  if (!liste) {
    // Figures: a light line under each row (not under a heading); the
    // welding table has its row grounds instead.
    if (hode_.empty()) {
      p.setPen(QPen(kOppLinje, px_, Qt::SolidLine, Qt::FlatCap));
      for (int r = fra; r < til; ++r) {
        const Rad& rad = rader_[static_cast<size_t>(r)];
        if (rad.empty() || rad[0].stil == Stil::Overskrift) continue;
        const double ly = linjer[static_cast<size_t>(r - fra + 1)];
        p.drawLine(QPointF(x, ly + halv), QPointF(x + bredde, ly + halv));
      }
    }
    p.restore();
    return yy - y + px_;
  }
  // The collapsed cell borders: one line between neighbours.
  if (til > fra) {
    p.setPen(QPen(kKant, px_, Qt::SolidLine, Qt::FlatCap));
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
