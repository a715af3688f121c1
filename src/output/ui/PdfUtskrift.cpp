#include "output/ui/PdfUtskrift.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "app/hs_reg.h"
#include "app/textfil.h"
#include "app/trygglagring.h"
#include "app/ui/QtPlatform.h"
#include "output/ui/QtTegneFlate.h"
#include "output/utskrift.h"

// Command-line tools draw without a window; the fonts need a Qt application.
void SikreQtProgram() {
  if (QCoreApplication::instance()) return;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char navn[] = "varnholt";
  static char* argv[] = {navn, nullptr};
  static std::unique_ptr<QGuiApplication> app(new QGuiApplication(argc, argv));
}

namespace {

QPageLayout A4Side() {
  return QPageLayout(QPageSize(QPageSize::A4),
                     RotatedView ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

}  // namespace

std::string StandardPDFMappe() {
  // The folder the user chose in the settings, or the program's own.
  const std::string valgt = GetRegStr("PDF-mappe");
  return valgt.empty() ? SolvantaPath("export\\pdf") : IncludeTrailingSlash(valgt);
}

std::string PDFFilnavn(const std::string& tittel) {
  std::string navn;
  for (unsigned char c : tittel) {
    bool ok = std::isalnum(c) || c >= 0x80 || c == ' ' || c == '-' || c == '_' || c == '.';
    navn += ok ? static_cast<char>(c) : '_';
  }
  while (!navn.empty() && (navn.back() == ' ' || navn.back() == '.')) navn.pop_back();
  while (!navn.empty() && (navn.front() == ' ' || navn.front() == '.')) navn.erase(0, 1);
  return navn.empty() ? "utskrift" : navn;
}

bool SkrivPDF(const std::string& path, std::string& feil) {
  SikreQtProgram();
  const std::string ikkeSkrive = "Kan ikke skrive PDF-filen \"" + path +
                                 "\". Kontroller at mappen finnes og at du har skrivetilgang til den.";
  if (path.empty()) {
    feil = "Ingen filnavn for PDF-filen.";
    return false;
  }
  // Drawn in memory, then put in place by the safe writer, so a failed
  // write leaves neither a half file nor a damaged old one.
  QBuffer fil;
  fil.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&fil);
    pdf.setCreator("Varnholt 6.18");
    pdf.setTitle(Q(PrinterTitle.empty() ? "utskrift" : PrinterTitle));
    pdf.setResolution(600);
    pdf.setPageLayout(A4Side());
    QPainter painter;
    if (!painter.begin(&pdf)) {
      feil = ikkeSkrive;
      return false;
    }
    QtTegneFlate flate(true, pdf.width(), pdf.height(), pdf.resolution());
    // The first page tells how many the page procedure has.
    const int vist = SideNr;
    bool ok = true;
    for (int side = 0; side < SideAntall && ok; ++side) {
      if (side > 0) ok = pdf.newPage();
      SideNr = side;
      flate.Attach(&painter);
      TegnSide(flate);
      flate.Attach(nullptr);
    }
    SideNr = vist;
    painter.end();
    if (!ok) {
      feil = ikkeSkrive;
      return false;
    }
  }
  std::string grunn;
  const QByteArray& bytes = fil.data();
  if (LagreInnhold(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), &grunn) !=
      LagreUtfall::Lagret) {
    // The writer's own sentence says what is wrong and what state the file is in.
    feil = "Kan ikke skrive PDF-filen \"" + path + "\". " + grunn;
    LogLine("FEIL: " + feil);
    return false;
  }
  LogLine("PDF skrevet: " + path);
  return true;
}

QImage TegnBilde(double dpi) {
  SikreQtProgram();
  if (!(dpi >= 10 && dpi <= 600)) dpi = 150;
  const QSizeF mm = A4Side().fullRect(QPageLayout::Millimeter).size();
  const int w = static_cast<int>(mm.width() / 25.4 * dpi + 0.5);
  const int h = static_cast<int>(mm.height() / 25.4 * dpi + 0.5);
  QImage bilde(w, h, QImage::Format_RGB32);
  bilde.fill(Qt::white);
  const int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
  bilde.setDotsPerMeterX(dpm);
  bilde.setDotsPerMeterY(dpm);
  QPainter painter(&bilde);
  QtTegneFlate flate(true, w, h, dpi);
  flate.Attach(&painter);
  TegnSide(flate);
  flate.Attach(nullptr);
  return bilde;
}
