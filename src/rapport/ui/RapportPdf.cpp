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

    QTextDocument doc;
    // Fonts in points are laid out at the PDF's resolution, as on paper.
    doc.documentLayout()->setPaintDevice(&skriver);
    const std::string mappe = SolvantaPath("tmp");
    doc.setBaseUrl(QUrl::fromLocalFile(Q(mappe)));
    const QString css = LesFil(SolvantaPath("xml") + "teknisk.css");
    doc.setDefaultStyleSheet(css);
    doc.setDocumentMargin(0);
    doc.setHtml(tekst);
    doc.setPageSize(kropp.size());
    const int antall = std::max(1, doc.pageCount());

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
        painter.save();
        painter.translate(kropp.left(), kropp.top() - side * kropp.height());
        const QRectF utsnitt(0, side * kropp.height(), kropp.width(), kropp.height());
        painter.setClipRect(utsnitt);
        doc.drawContents(&painter, utsnitt);
        painter.restore();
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

bool SkrivRapportSomPDF(RapportType t, const RapportValg& valg, const std::string& pdf, std::string& feil) {
  // The HTML goes where the dialog writes it, so its style sheet and
  // pictures are found as in the browser.
  ForceDirectories(SolvantaPath("tmp"));
  const std::string html = RapportFilNavn(t);
  const std::string ror = t == RapportType::Flensemaal || t == RapportType::Sveiseparametere ? "" : GetRorStrekkNavn();
  if (!SkrivRapport(t, valg, html, feil)) return false;
  return SkrivRapportPDF(html, pdf, RapportTittel(t) + (ror.empty() ? "" : ", " + ror), feil);
}

std::string LagRapportPDF(RapportType t, const RapportValg& valg) {
  const std::string mappe = StandardPDFMappe();
  ForceDirectories(mappe);
  const std::string ror = t == RapportType::Flensemaal || t == RapportType::Sveiseparametere ? "" : GetRorStrekkNavn();
  const std::string pdf = mappe + PDFFilnavn(RapportTittel(t) + (ror.empty() ? "" : " " + ror)) + ".pdf";
  std::string feil;
  if (!SkrivRapportSomPDF(t, valg, pdf, feil)) {
    platform().MessageBox("FEIL", feil);
    return {};
  }
  StartProg(pdf, "", "");
  return pdf;
}
