#include "rapport/ui/RapportPdf.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/Felles.h"
#include "app/cp1252.h"
#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "output/ui/PdfUtskrift.h"
#include "output/ui/QtTegneFlate.h"
#include "output/utskrift.h"
#include "Varvindu/Varvindu.h"

namespace {

constexpr int kOppl = 300;  // dots per inch of the PDF

QString LesFil(const std::string& fil) {
  QFile f(Q(fil));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  // The reports are Windows-1252, as the head declares.
  return Q(Cp1252ToUtf8(std::string_view(b.constData(), static_cast<size_t>(b.size()))));
}

// Where the page engine leaves room for the report on an A4 page, in mm
// from the page corner: below its header and above its page number.
struct Kropp {
  double venstre = 0, topp = 0, hoyre = 0, bunn = 0;
};

// The header and the foot of page `side` of `antall`, drawn by the page
// engine on `flate`; returns the room left between them.
Kropp TegnRamme(QtTegneFlate& flate, const std::string& tittel, int side, int antall) {
  Kropp k;
  const PagePaintProc forrige = PrintPreView;
  PrintPreView = [&] {
    PrintMiniHeader(tittel, false);
    k.topp = Ypluss + 2;
    PrintFoot("Side " + std::to_string(side) + " av " + std::to_string(antall), 0);
    const double mm = PixPrMM;
    k.venstre = PView.Left / mm;
    k.hoyre = PView.Right / mm;
    k.bunn = (PView.Bottom - 2.0 * SampleHeight() - 20) / mm;
  };
  TegnSide(flate);
  PrintPreView = forrige;
  return k;
}

// Paper needs a border: margins below 10 mm in the settings are taken as
// 10 mm while the report is drawn, and given back afterwards.
class MinsteMarger {
 public:
  MinsteMarger() {
    for (const char* n : {"Skriver_VenstreMarg", "Skriver_ToppMarg", "Skriver_HoyreMarg", "Skriver_BunnMarg"})
      if (GetRegInt(n) < 10) {
        gamle_.emplace_back(n, GetRegStr(n));
        SetRegInt(n, 10);
      }
  }
  ~MinsteMarger() {
    for (const auto& [n, v] : gamle_) SetRegStr(n, v);
  }

 private:
  std::vector<std::pair<const char*, std::string>> gamle_;
};

// ---- Laying the report out on pages ----
//
// QTextDocument lays out a table of thousands of rows very slowly (the time
// grows much faster than the rows), so a long list table is set page by
// page: each page gets a table of its own with the list's header row and as
// many rows as fit. Everything else is laid out whole and broken into pages
// by QTextDocument itself.

// One piece of a laid-out document placed on a page: the part from `fra`
// with height `hoyde`, at `y` below the top of the page's body.
struct Bit {
  std::shared_ptr<QTextDocument> doc;
  double fra = 0, hoyde = 0;
  int side = 0;
  double y = 0;
};
struct Sidesetting {
  std::vector<Bit> biter;
  int antall = 1;
};

// A list table of the report: its opening line, header row and data rows
// (each row possibly over several lines), and its closing line.
struct Tabell {
  QString start, hode, slutt;
  QStringList rader;
};
// A part of the body: text laid out as it is, or a long list table.
struct Stykke {
  QString tekst;
  bool tabell = false;
  Tabell t;
};

constexpr int kLangTabell = 40;  // rows from which a list table is set page by page

std::vector<Stykke> Stykker(const QStringList& linjer, int fra, int til) {
  std::vector<Stykke> ut(1);
  for (int i = fra; i < til; ++i) {
    const QString& l = linjer[i];
    if (l == "</body></html>") continue;
    if (l.contains("<table class=\"rl\">")) {
      Tabell t;
      t.start = l;
      int j = i + 1;
      // the header row ends with the first line that closes a row
      bool hodeFerdig = l.endsWith("</tr>");
      for (; j < til && !hodeFerdig; ++j) {
        t.hode += linjer[j] + "\n";
        hodeFerdig = linjer[j].endsWith("</tr>");
      }
      QString rad;
      for (; j < til && !linjer[j].startsWith("</table"); ++j) {
        rad += linjer[j] + "\n";
        if (linjer[j].endsWith("</tr>")) {
          t.rader << rad;
          rad.clear();
        }
      }
      if (!rad.isEmpty()) t.rader << rad;
      if (j < til && t.rader.size() >= kLangTabell) {
        t.slutt = linjer[j];
        ut.push_back({QString(), true, t});
        ut.push_back({});
        i = j;
        continue;
      }
    }
    ut.back().tekst += l + "\n";
  }
  return ut;
}

Sidesetting SettSider(const QString& html, QPaintDevice& enhet, const QSizeF& kropp) {
  const QStringList linjer = QString(html).replace("\r\n", "\n").split('\n');
  int kroppStart = 0;
  while (kroppStart < linjer.size() && !linjer[kroppStart].contains("<body>")) ++kroppStart;
  QString hode;
  for (int i = 0; i <= kroppStart && i < linjer.size(); ++i) hode += linjer[i] + "\n";
  const QString css = LesFil(SolvantaPath("xml") + "teknisk.css");
  const QUrl base = QUrl::fromLocalFile(Q(SolvantaPath("tmp")));
  const auto lag = [&](const QString& kroppTekst, bool hele) {
    auto doc = std::make_shared<QTextDocument>();
    // Fonts in points are laid out at the PDF's resolution, as on paper.
    doc->documentLayout()->setPaintDevice(&enhet);
    doc->setBaseUrl(base);
    doc->setDefaultStyleSheet(css);
    doc->setDocumentMargin(0);
    // The list tables span the page, as the style sheet asks of a browser.
    QString h = hele ? kroppTekst : hode + kroppTekst + "</body></html>";
    doc->setHtml(h.replace("<table class=\"rl\">", "<table class=\"rl\" width=\"100%\">"));
    return doc;
  };

  Sidesetting s;
  const std::vector<Stykke> stykker = Stykker(linjer, kroppStart + 1, linjer.size());
  if (stykker.size() == 1) {
    // No long list: QTextDocument breaks the pages, never inside a line.
    auto doc = lag(html, true);
    doc->setPageSize(kropp);
    s.antall = std::max(1, doc->pageCount());
    for (int p = 0; p < s.antall; ++p) s.biter.push_back({doc, p * kropp.height(), kropp.height(), p, 0});
    return s;
  }

  int side = 0;
  double y = 0;
  const auto hoyde = [&](const std::shared_ptr<QTextDocument>& d) {
    d->setTextWidth(kropp.width());
    return d->size().height();
  };
  // Places a piece no taller than a page, or slices a taller one.
  const auto plasser = [&](const std::shared_ptr<QTextDocument>& d, double h) {
    if (y > 0 && y + h > kropp.height()) {
      ++side;
      y = 0;
    }
    for (double fra = 0; fra < h;) {
      const double del = std::min(h - fra, kropp.height() - y);
      s.biter.push_back({d, fra, del, side, y});
      fra += del;
      y += del;
      if (fra < h) {
        ++side;
        y = 0;
      }
    }
  };
  QString venter;  // text to go at the top of the next table piece
  for (const Stykke& st : stykker) {
    if (!st.tabell) {
      venter += st.tekst;
      continue;
    }
    const Tabell& t = st.t;
    const QString lukk = t.start.contains("<div") ? "</table></div>\n" : "</table>\n";
    const auto bit = [&](int fra, int antall, bool sist) {
      QString b = venter + t.start + "\n" + t.hode;
      for (int r = fra; r < fra + antall; ++r) b += t.rader[r];
      return b + (sist ? t.slutt + "\n" : lukk);
    };
    // The height of one row, measured on the first rows.
    const int prove = std::min<int>(20, t.rader.size());
    const double tom = hoyde(lag(t.start + "\n" + t.hode + lukk, false));
    const double rad = std::max(1.0, (hoyde(lag(bit(0, prove, false).mid(venter.size()), false)) - tom) / prove);
    for (int i = 0; i < t.rader.size();) {
      const double grunn = venter.isEmpty() ? tom : hoyde(lag(venter + t.start + "\n" + t.hode + lukk, false));
      int n = std::clamp(static_cast<int>((kropp.height() - y - grunn) / rad), 0, static_cast<int>(t.rader.size()) - i);
      if (n == 0 && y > 0) {
        ++side;
        y = 0;
        continue;
      }
      n = std::max(n, 1);
      std::shared_ptr<QTextDocument> d;
      double h = 0;
      // Rows that wrap make the guess too large: fewer until it fits.
      for (;;) {
        d = lag(bit(i, n, i + n == t.rader.size()), false);
        h = hoyde(d);
        if (h <= kropp.height() - y || n == 1) break;
        n = std::max(1, n * 9 / 10);
      }
      plasser(d, h);
      venter.clear();
      i += n;
    }
  }
  if (!venter.trimmed().isEmpty()) {
    auto d = lag(venter, false);
    plasser(d, hoyde(d));
  }
  s.antall = side + 1;
  return s;
}

}  // namespace

bool SkrivRapportPDF(const std::string& html, const std::string& pdf, const std::string& tittel,
                     std::string& feil) {
  SikreQtProgram();
  const std::string ikkeSkrive = "Kan ikke skrive PDF-filen \"" + pdf +
                                 "\". Kontroller at mappen finnes og at du har skrivetilgang til den.";
  const QString tekst = LesFil(html);
  if (tekst.isEmpty()) {
    feil = "Finner ikke rapportfilen \"" + html + "\".";
    return false;
  }
  // Reports are printed upright, whatever the drawings use.
  const bool rotert = RotatedView;
  RotatedView = false;
  const MinsteMarger marger;
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));

  // Where the engine's header ends, measured on a small page of the same size.
  Kropp k;
  {
    QImage maal(static_cast<int>(210 / 25.4 * 72), static_cast<int>(297 / 25.4 * 72), QImage::Format_RGB32);
    QPainter p(&maal);
    QtTegneFlate flate(true, maal.width(), maal.height(), 72);
    flate.Attach(&p);
    k = TegnRamme(flate, tittel, 1, 1);
    flate.Attach(nullptr);
  }

  QSaveFile fil(Q(pdf));
  if (!fil.open(QIODevice::WriteOnly)) {
    RotatedView = rotert;
    feil = ikkeSkrive;
    LogLine("FEIL: " + feil + " (" + S(fil.errorString()) + ")");
    return false;
  }
  bool ok = true;
  {
    QPdfWriter skriver(&fil);
    skriver.setCreator("Varnholt 6.18");
    skriver.setTitle(Q(tittel));
    skriver.setResolution(kOppl);
    skriver.setPageLayout(a4);
    const double dpmm = kOppl / 25.4;
    const QRectF kropp(k.venstre * dpmm, k.topp * dpmm, (k.hoyre - k.venstre) * dpmm, (k.bunn - k.topp) * dpmm);

    const Sidesetting sider = SettSider(tekst, skriver, kropp.size());
    const int antall = sider.antall;

    QPainter painter;
    if (!painter.begin(&skriver)) {
      ok = false;
    } else {
      QtTegneFlate flate(true, skriver.width(), skriver.height(), kOppl);
      for (int side = 0; side < antall && ok; ++side) {
        if (side > 0) ok = skriver.newPage();
        flate.Attach(&painter);
        TegnRamme(flate, tittel, side + 1, antall);
        flate.Attach(nullptr);
        for (const Bit& b : sider.biter) {
          if (b.side != side) continue;
          painter.save();
          painter.translate(kropp.left(), kropp.top() + b.y - b.fra);
          const QRectF utsnitt(0, b.fra, kropp.width(), b.hoyde);
          painter.setClipRect(utsnitt);
          b.doc->drawContents(&painter, utsnitt);
          painter.restore();
        }
      }
      painter.end();
    }
  }
  RotatedView = rotert;
  if (!ok) {
    fil.cancelWriting();
    feil = ikkeSkrive;
    return false;
  }
  if (!fil.commit()) {
    feil = ikkeSkrive;
    LogLine("FEIL: " + feil + " (" + S(fil.errorString()) + ")");
    return false;
  }
  LogLine("PDF skrevet: " + pdf);
  return true;
}

namespace {
// The run a report is about, for its title; "" for the tables of all runs.
std::string RorFor(RapportType t) {
  return t == RapportType::Flensemaal || t == RapportType::Sveiseparametere ? "" : GetRorStrekkNavn();
}
}  // namespace

bool SkrivRapportSomPDF(RapportType t, const RapportValg& valg, const std::string& pdf, std::string& feil) {
  // The HTML goes where the dialog writes it, so its style sheet and
  // pictures are found as in the browser.
  ForceDirectories(SolvantaPath("tmp"));
  const std::string html = RapportFilNavn(t);
  const std::string ror = RorFor(t);
  if (!SkrivRapport(t, valg, html, feil)) return false;
  return SkrivRapportPDF(html, pdf, RapportTittel(t) + (ror.empty() ? "" : ", " + ror), feil);
}

std::string LagRapportPDF(RapportType t, const RapportValg& valg) {
  const std::string mappe = StandardPDFMappe();
  ForceDirectories(mappe);
  const std::string ror = RorFor(t);
  const std::string pdf = mappe + PDFFilnavn(RapportTittel(t) + (ror.empty() ? "" : " " + ror)) + ".pdf";
  std::string feil;
  if (!SkrivRapportSomPDF(t, valg, pdf, feil)) {
    platform().MessageBox("FEIL", feil);
    return {};
  }
  StartProg(pdf, "", "");
  return pdf;
}
