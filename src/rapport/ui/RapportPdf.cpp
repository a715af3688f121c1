#include "rapport/ui/RapportPdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/Felles.h"
#include "app/cp1252.h"
#include "app/fremdrift.h"
#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "app/trygglagring.h"
#include "app/ui/QtPlatform.h"
#include "output/ui/PdfUtskrift.h"
#include "output/ui/QtTegneFlate.h"
#include "output/utskrift.h"
#include "rapport/ui/ListeTabell.h"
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

// The page header names the company on every page: the report's own
// letterhead keeps its address and contacts, not the name once more.
QString UtenFirmanavn(QString html) {
  const qsizetype a = html.indexOf(u"<h1>");
  const qsizetype b = a < 0 ? -1 : html.indexOf(u"</h1><p class=\"top\">", a);
  if (b >= 0 && html.lastIndexOf(u"<body>", a) >= 0) html.remove(a, b + 5 - a);
  return html;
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
  // The header names the print job; a report's PDF must not rename the
  // next printout or drawing.
  const std::string jobb = PrinterTitle;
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
  PrinterTitle = jobb;
  return k;
}

// Paper needs a border: margins below 10 mm are drawn as 10 mm while the
// report is drawn; the user's settings are not touched.
class MinsteMarger {
 public:
  MinsteMarger() : gammel_(MinsteMarg) { MinsteMarg = 10; }
  ~MinsteMarger() { MinsteMarg = gammel_; }

 private:
  int gammel_;
};

// ---- Laying the report out on pages ----
//
// QTextDocument lays out a table of thousands of rows very slowly (the time
// grows much faster than the rows, and even a page of rows costs tens of
// milliseconds), so the list tables are drawn by ListeTabell, page by page
// under their header row. Everything else is laid out by QTextDocument and
// broken into pages by it.

// One piece of a laid-out document placed on a page: the part from `fra`
// with height `hoyde`, at `y` below the top of the page's body.
struct Bit {
  std::shared_ptr<QTextDocument> doc;
  double fra = 0, hoyde = 0;
  int side = 0;
  double y = 0;
  // or rows [radFra, radTil) of a list table, under its header row
  std::shared_ptr<const ListeTabell> tabell;
  int radFra = 0, radTil = 0;
};
struct Sidesetting {
  std::vector<Bit> biter;
  int antall = 1;
};

// A list table of the report: the HTML of its header row and of each data
// row.
struct Tabell {
  QString hode;
  QStringList rader;
};
// A part of the body: text laid out as it is, or a list table.
struct Stykke {
  QString tekst;
  bool tabell = false;
  Tabell t;
  ListeTabell::Slag slag = ListeTabell::Slag::Liste;
};

// Where the next table of the report starts on line `l` (-1: none there),
// and whether it is a list or a table of figures.
qsizetype TabellStart(const QString& l, ListeTabell::Slag& slag) {
  const qsizetype rl = l.indexOf(u"<table class=\"rl\"");
  const qsizetype ro = l.indexOf(u"<table class=\"ro\"");
  if (rl < 0 && ro < 0) return -1;
  const bool liste = rl >= 0 && (ro < 0 || rl < ro);
  slag = liste ? ListeTabell::Slag::Liste : ListeTabell::Slag::Oppstilling;
  return liste ? rl : ro;
}

// The rows of a list table's HTML: a row runs from its "<tr" to the next
// (the writers leave the header row unclosed, as browsers allow); the first
// row of header cells is the header.
Tabell DelTabell(const QString& html) {
  Tabell t;
  for (qsizetype p = html.indexOf(u"<tr"); p >= 0;) {
    const qsizetype neste = html.indexOf(u"<tr", p + 3);
    const QString rad = html.mid(p, neste < 0 ? -1 : neste - p);
    if (t.hode.isEmpty() && t.rader.isEmpty() && rad.contains(u"<th")) t.hode = rad;
    else t.rader << rad;
    p = neste;
  }
  return t;
}

std::vector<Stykke> Stykker(const QStringList& linjer, int fra, int til) {
  std::vector<Stykke> ut(1);
  for (int i = fra; i < til; ++i) {
    const QString& l = linjer[i];
    if (l == "</body></html>") continue;
    ListeTabell::Slag slag{};
    const qsizetype start = TabellStart(l, slag);
    if (start >= 0) {
      // The table runs to its "</table": on this line, or at the start of a later one.
      QString tabell = l.mid(start);
      int j = i;
      qsizetype slutt = tabell.indexOf(u"</table");
      if (slutt < 0) {
        for (j = i + 1; j < til && !linjer[j].startsWith("</table"); ++j) tabell += "\n" + linjer[j];
        if (j < til) {
          slutt = tabell.size();
          tabell += "\n" + linjer[j];
        }
      }
      Tabell t = DelTabell(tabell.left(slutt));
      if (slutt >= 0 && (!t.rader.isEmpty() || !t.hode.isEmpty())) {
        // What stands before the table on its first line and after its end
        // on its last stays text, unless it is only tags (a "<div>" around
        // the table, say).
        const auto synlig = [](const QString& h) { return !SynligTekst(h).isEmpty() || h.contains(u"<img"); };
        const QString foran = l.left(start);
        if (synlig(foran)) ut.back().tekst += foran + "\n";
        ut.push_back({QString(), true, std::move(t), slag});
        const qsizetype etter = tabell.indexOf('>', slutt);
        const QString bak = etter < 0 ? QString() : tabell.mid(etter + 1);
        ut.push_back({synlig(bak) ? bak + "\n" : QString(), false, {}});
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
    // No list table: QTextDocument breaks the pages, never inside a line.
    auto doc = lag(html, true);
    doc->setPageSize(kropp);
    s.antall = std::max(1, doc->pageCount());
    for (int p = 0; p < s.antall; ++p) s.biter.push_back({doc, p * kropp.height(), kropp.height(), p, 0, nullptr, 0, 0});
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
      s.biter.push_back({d, fra, del, side, y, nullptr, 0, 0});
      fra += del;
      y += del;
      if (fra < h) {
        ++side;
        y = 0;
      }
    }
  };
  QString venter;  // text before the next table, or after the last
  for (const Stykke& st : stykker) {
    if (!st.tabell) {
      venter += st.tekst;
      continue;
    }
    auto tabell = std::make_shared<const ListeTabell>(st.t.hode, st.t.rader, enhet, kropp.width(), st.slag);
    const ListeTabell& lt = *tabell;
    if (!venter.trimmed().isEmpty()) {
      auto d = lag(venter, false);
      const double h = hoyde(d);
      // A heading goes over to the next page with the table's first row; a
      // section of figures that fits on a page is kept whole with it.
      double hele = lt.HodeHoyde() + lt.Kant();
      for (int r = 0; r < lt.Rader(); ++r) hele += lt.RadHoyde(r);
      const bool samlet = st.slag == ListeTabell::Slag::Oppstilling && h + hele <= kropp.height();
      const double forste =
          samlet ? hele : lt.HodeHoyde() + (lt.Rader() > 0 ? lt.RadHoyde(0) : 0) + lt.Kant();
      if (y > 0 && y + h + forste > kropp.height()) {
        ++side;
        y = 0;
      }
      plasser(d, h);
    }
    venter.clear();
    // As many whole rows as fit under the header row on each page; a table
    // without rows is its header row.
    if (lt.Rader() == 0) {
      const double h = lt.HodeHoyde() + lt.Kant();
      if (y > 0 && y + h > kropp.height()) {
        ++side;
        y = 0;
      }
      s.biter.push_back({nullptr, 0, h, side, y, tabell, 0, 0});
      y += h;
    }
    for (int i = 0; i < lt.Rader();) {
      double h = lt.HodeHoyde() + lt.Kant();
      int n = 0;
      while (i + n < lt.Rader() && y + h + lt.RadHoyde(i + n) <= kropp.height()) h += lt.RadHoyde(i + n++);
      if (n == 0 && y > 0) {
        ++side;
        y = 0;
        continue;
      }
      if (n == 0) h += lt.RadHoyde(i + n++);  // a row taller than a page is cut at its foot
      s.biter.push_back({nullptr, 0, h, side, y, tabell, i, i + n});
      y += h;
      i += n;
    }
    y += 6 * lt.Kant();  // the margin below a table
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
  const QString tekst = UtenFirmanavn(LesFil(html));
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

  // Drawn in memory, then put in place by the safe writer: a failed or
  // stopped PDF leaves the old file as it was, with its mode and links.
  QBuffer fil;
  fil.open(QIODevice::WriteOnly);
  bool ok = true, stoppet = false;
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
    Fremdrift fremdrift("Skriver PDF-filen ...", antall);
    if (!painter.begin(&skriver)) {
      ok = false;
    } else {
      QtTegneFlate flate(true, skriver.width(), skriver.height(), kOppl);
      for (int side = 0; side < antall && ok; ++side) {
        if (!Fremdrift::Steg()) {
          stoppet = true;
          break;
        }
        if (side > 0) ok = skriver.newPage();
        flate.Attach(&painter);
        TegnRamme(flate, tittel, side + 1, antall);
        flate.Attach(nullptr);
        for (const Bit& b : sider.biter) {
          if (b.side != side) continue;
          if (b.tabell) {
            painter.save();
            painter.setClipRect(kropp);
            b.tabell->Tegn(painter, kropp.left(), kropp.top() + b.y, b.radFra, b.radTil);
            painter.restore();
            continue;
          }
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
  if (stoppet) {
    feil = RapportAvbrutt;
    return false;
  }
  if (!ok) {
    feil = ikkeSkrive;
    LogLine("FEIL: " + feil);
    return false;
  }
  std::string grunn;
  const QByteArray& bytes = fil.data();
  if (LagreInnhold(pdf, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), &grunn) !=
      LagreUtfall::Lagret) {
    // The writer's own sentence says what is wrong and what state the file is in.
    feil = "Kan ikke skrive PDF-filen \"" + pdf + "\". " + grunn;
    LogLine("FEIL: " + feil);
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
  // A PDF of the same name is the user's: replaced only when they say so.
  if (FileExists(pdf) &&
      !platform().AskJaNei("Filen \"" + pdf + "\" finnes fra før.\nVil du erstatte den?", false))
    return {};
  std::string feil;
  if (!SkrivRapportSomPDF(t, valg, pdf, feil)) {
    // Stopped by the user: nothing went wrong, the old file is there.
    if (feil == RapportAvbrutt) platform().SetStatusPanel(2, feil);
    else platform().MessageBox("FEIL", feil);
    return {};
  }
  StartProg(pdf);
  return pdf;
}
