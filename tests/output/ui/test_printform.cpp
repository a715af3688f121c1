// The preview window, printing without a printer, and pages written as PDF
// files (read back with poppler's pdfinfo and pdftotext) by the program and
// by varnholt-kalk --testside.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <climits>

#include "app/hs_reg.h"
#include "app/inifile.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/FilterUtskrift.h"
#include "Varvindu/Varvindu.h"
#include "output/FilterObjekt.h"
#include "output/ui/PdfUtskrift.h"
#include "output/ui/PrintForm.h"
#include "output/utskrift.h"
#include "support/testenv.h"
#include "support/verktoy.h"
#include "support/vindustart.h"

namespace {

// Result of one child program: its exit code (-1 until one is filled in), its standard output and
// its error text, each converted from std::string.
struct Svar {
  int rc = -1;
  QString ut, feil;
};

// Runs the program with the offscreen Qt platform so no display is needed; APPDATA is set for the
// child only when a path is given, so the child reads its settings from there, as the
// varnholt-kalk test does.
Svar Kjor(const QString& program, const QStringList& args, const QString& appdata = {}) {
  std::vector<std::string> argv{S(program)};
  for (const QString& a : args) argv.push_back(S(a));
  KjorValg valg;
  valg.egenFeil = true;
  valg.miljo["QT_QPA_PLATFORM"] = "offscreen";
  if (!appdata.isEmpty()) valg.miljo["APPDATA"] = S(appdata);
  const Kjoring k = KjorProgram(argv, valg);
  return {k.kode, QString::fromStdString(k.ut), QString::fromStdString(k.feil)};
}

QString PdfInfo(const QString& fil) { return Kjor("pdfinfo", {fil}).ut; }
// pdftotext writes to standard output when the output file is "-"; -layout keeps lines as placed,
// so words set on one line come out together.
QString PdfTekst(const QString& fil) { return Kjor("pdftotext", {"-layout", fil, "-"}).ut; }

}  // namespace

// Each test starts the window program on a fresh appdata folder in the temporary dir; the
// recording platform collects the messages the program shows, which tests count and read.
class TestPrintForm : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  RecordingPlatform plat;

  QString appdata() const { return dir.path() + "/appdata"; }

 private slots:
  void initTestCase() {
    // Every PDF check reads the file back through poppler, so the whole run fails at once without
    // it rather than each test failing later.
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
      QFAIL("pdfinfo mangler (Debian-pakken poppler-utils, scripts/setup-debian.sh)");
  }
  void init() {
    // Removing appdata first matters: the preview test stores PreViewZoom and RotatedView, which
    // would otherwise carry into the next test's preview and PDF orientation.
    QDir(appdata()).removeRecursively();
    ResetPrintEngine();
    plat.messages.clear();
    StartVindusProgram(S(appdata()), &plat);
    SetRegStr("Firma_Navn", "Rørlegger Hansen AS");
    SetRegStr("Firma_PostNr", "7010");
    SetRegStr("Firma_PostSted", "Trondheim");
    SetRegStr("Firma_Telefon", "73 99 99 99");
    // Margins of 15 mm; at zoom 5 a margin is 15 * 5 = 75 pixels, which the click test adds to its
    // offsets.
    for (const char* m : {"Skriver_VenstreMarg", "Skriver_ToppMarg", "Skriver_HoyreMarg", "Skriver_BunnMarg"})
      SetRegInt(m, 15);
  }
  void cleanup() {
    // Deleting the form makes it store its zoom, rotation and geometry; the next PrintForm() call
    // builds a new one from those settings.
    delete PrintForm();
    ResetPrintEngine();
    SetPlatform(nullptr);
  }

  void previewShowsThePageAndRemembersZoomAndPlace() {
    InstallPrintForm(nullptr);
    ScreenPrint();
    TPrintForm* form = PrintForm();
    QVERIFY(form->isVisible());
    QCOMPARE(form->windowTitle(), QString("Forhåndsvisning"));
    // At the default zoom of 5 the paint box is A4 in millimetres times 5: 1050 x 1485 pixels.
    QCOMPARE(form->paintBox()->size(), QSize(5 * 210, 5 * 297));

    // The page is drawn: the title band's green box and black text.
    QImage bilde = form->paintBox()->grab().toImage();
    // Pixels in the top 200 rows are counted: green with little red and blue for the title band,
    // gray below 60 for its text.
    int gronn = 0, svart = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < bilde.width(); ++x) {
        QRgb c = bilde.pixel(x, y);
        gronn += qRed(c) < 30 && qGreen(c) > 100 && qGreen(c) < 160 && qBlue(c) < 30;
        svart += qGray(c) < 60;
      }
    QVERIFY(gronn > 1000);
    QVERIFY(svart > 500);

    // QVERIFY2 inside the lambda returns only from the lambda; the test goes on even if an action
    // is missing.
    auto trigger = [form](const char* navn) {
      QAction* a = form->findChild<QAction*>(navn);
      QVERIFY2(a, navn);
      a->trigger();
    };
    trigger("ZoomInn");
    QCOMPARE(form->paintBox()->size(), QSize(6 * 210, 6 * 297));
    trigger("Roter");
    // Rotation swaps width and height at the same zoom and is stored at once in the registry.
    QCOMPARE(form->paintBox()->size(), QSize(6 * 297, 6 * 210));
    QVERIFY(GetRegBoolean("RotatedView"));
    // Ten steps down from 6 stop at 1, the smallest zoom.
    for (int i = 0; i < 10; ++i) trigger("ZoomUt");
    QCOMPARE(ZoomSize, 1);
    // The page's width fills the screen: landscape, so the paper's height
    // lies across; the offscreen screen is 800 pixels wide, 800 div 297 = 2
    // (the portrait width would give 800 div 210 = 3).
    QCOMPARE(form->screen()->geometry().width(), 800);
    trigger("Sidebredde");
    QCOMPARE(ZoomSize, 2);
    QCOMPARE(form->paintBox()->size(), QSize(2 * 297, 2 * 210));
    trigger("ZoomInn");
    // One step up from 2 gives the zoom that must survive the form's deletion.
    const int zoom = ZoomSize;
    QStringList tekster;
    for (QAction* a : form->meny()->findChildren<QAction*>()) tekster << a->text();
    for (const char* t : {"Oppdater", "Utskrift", "Zoom in", "Zoom ut", "Hele siden", "Sidebredde", "Roter",
                          "Lagre som PDF ..."})
      QVERIFY2(tekster.contains(t), t);

    form->move(40, 50);
    form->resize(600, 420);
    delete form;
    QCOMPARE(GetRegInt("PreViewZoom"), zoom);
    // The new form gets its zoom, rotation and size back from the settings written when the old
    // one was deleted.
    TPrintForm* igjen = PrintForm();
    QCOMPARE(ZoomSize, zoom);
    QVERIFY(RotatedView);
    QCOMPARE(igjen->size(), QSize(600, 420));
  }

  void leftClicksGoToTheClientInPrintableAreaUnits() {
    InstallPrintForm(nullptr);
    ScreenPrint();
    QWidget* box = PrintForm()->paintBox();
    std::vector<std::array<int, 4>> klikk;
    HitMouseDown = [&](int b, int s, int x, int y) { klikk.push_back({b, s, x, y}); };
    // Point (115, 100) less the 75-pixel margin gives (40, 25), the position the client must
    // receive.
    QTest::mouseClick(box, Qt::LeftButton, Qt::ShiftModifier, QPoint(15 * 5 + 40, 15 * 5 + 25));
    // A middle click is not passed on: only the left click is recorded.
    QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
    QCOMPARE(klikk.size(), size_t(1));
    // Shift with the left button arrives as ssShift | ssLeft together with mbLeft.
    QCOMPARE(klikk[0], (std::array<int, 4>{mbLeft, ssShift | ssLeft, 40, 25}));
  }

  void aPageProcedureOfSeveralPagesIsPagedInThePreviewAndWrittenWhole() {
    // Three pages, each with its number; the preview shows one at a time.
    SettSide([] {
      // The page count is set inside the page procedure, so the preview learns it only when the
      // page is painted.
      SideAntall = 3;
      SetFont("Arial", 20);
      PrintXY(10, 10, "Ark nummer " + std::to_string(SideNr + 1));
    });
    InstallPrintForm(nullptr);
    ScreenPrint();
    TPrintForm* form = PrintForm();
    // Grabbing forces a paint; the title with the page count is set during painting.
    form->paintBox()->grab();
    QCOMPARE(form->windowTitle(), QString("Forhåndsvisning - side 1 av 3"));
    auto trigger = [form](const char* navn) {
      QAction* a = form->findChild<QAction*>(navn);
      QVERIFY2(a && a->isVisible(), navn);
      a->trigger();
      form->paintBox()->grab();
    };
    trigger("NesteSide");
    QCOMPARE(form->windowTitle(), QString("Forhåndsvisning - side 2 av 3"));
    trigger("NesteSide");
    // SideNr is zero-based: index 2 is page 3, and a further NesteSide leaves it there.
    trigger("NesteSide");  // no further than the last
    QCOMPARE(SideNr, 2);
    QCOMPARE(form->windowTitle(), QString("Forhåndsvisning - side 3 av 3"));
    trigger("ForrigeSide");
    QCOMPARE(SideNr, 1);

    // The PDF holds every page, and the preview stays on its page.
    const QString pdf = dir.path() + "/tre.pdf";
    std::string feil;
    // SkrivPDF returns false and puts a message in feil; that message becomes the failure text.
    QVERIFY2(SkrivPDF(pdf.toStdString(), feil), feil.c_str());
    QVERIFY(PdfInfo(pdf).contains(QRegularExpression("Pages: +3\\n")));
    const QString tekst = PdfTekst(pdf);
    for (const char* t : {"Ark nummer 1", "Ark nummer 2", "Ark nummer 3"}) QVERIFY2(tekst.contains(t), t);
    // Writing all pages for the PDF puts the preview back on page 2 (index 1).
    QCOMPARE(SideNr, 1);

    // A page procedure of one page: no page commands, the plain title.
    SettSide(nopaint);
    form->paintBox()->grab();
    QCOMPARE(form->windowTitle(), QString("Forhåndsvisning"));
    // With one page the paging actions are hidden.
    QVERIFY(!form->findChild<QAction*>("NesteSide")->isVisible());
  }

  void printingWithoutAPrinterSaysSo() {
    // The message is only checked on a machine with no printers; otherwise a real printer would be
    // used.
    if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("denne maskinen har skrivere");
    InstallPrintForm(nullptr);
    SetRegInt("Skriver_VisDialog", 1);
    PrinterTitle = "Filter";
    LPTPrint();
    QCOMPARE(plat.messages.size(), size_t(1));
    QVERIFY(QString::fromStdString(plat.messages[0].text).contains("ingen skriver"));
    QVERIFY(QString::fromStdString(plat.messages[0].text).contains("Lagre som PDF"));
  }

  void pdfIsA4InTheChosenOrientationWithTheTexts() {
    // With nopaint as page procedure the PDF holds the test page with the company lines set in
    // init.
    PrintPreView = nopaint;
    const QString staende = dir.path() + "/stående.pdf";
    std::string feil;
    QVERIFY(SkrivPDF(staende.toStdString(), feil));
    // 595 x 842 points is portrait A4 in PDF units of 1/72 inch.
    QVERIFY(PdfInfo(staende).contains("595 x 842 pts (A4)"));
    const QString tekst = PdfTekst(staende);
    for (const char* t : {"Test utskrift", "Rørlegger Hansen AS", "7010 Trondheim", "Test 123",
                          "Samme vertikale linje", "tegningskilde: TEST", "Dette er en test 123 ÆØÅ"})
      QVERIFY2(tekst.contains(QString::fromUtf8(t)), t);

    // The stored orientation of the preview decides the PDF orientation.
    RotatedView = true;
    const QString liggende = dir.path() + "/liggende.pdf";
    QVERIFY(SkrivPDF(liggende.toStdString(), feil));
    QVERIFY(PdfInfo(liggende).contains("842 x 595 pts (A4)"));
  }

  void unwritablePdfPathLeavesNothingAndTellsTheUser() {
    const QString mappe = dir.path() + "/uskrivbar";
    QDir().mkpath(mappe);
    // A plain file named "fil" stands where a folder is needed, so the path below it can never be
    // created.
    QFile hindring(mappe + "/fil");
    QVERIFY(hindring.open(QIODevice::WriteOnly));
    hindring.close();
    InstallPrintForm(nullptr);
    const QString ut = mappe + "/fil/side.pdf";
    QVERIFY(!PrintForm()->LagrePDF(ut));
    QVERIFY(!QFile::exists(ut));
    QCOMPARE(plat.messages.size(), size_t(1));
    QCOMPARE(plat.messages[0].title, std::string("FEIL"));
    QVERIFY(QString::fromStdString(plat.messages[0].text).contains("Kan ikke skrive PDF-filen"));
    // After the failure no partial or hidden temporary file is left beside the blocking file.
    QCOMPARE(QDir(mappe).entryList(QDir::Files | QDir::Hidden), QStringList{"fil"});
    std::string feil;
    QVERIFY(!SkrivPDF("", feil));
    QVERIFY(!feil.empty());

    // The file name suggested from a page title never leaves export/pdf.
    QCOMPARE(PDFFilnavn("Tegning: Rør 1/../x"), std::string("Tegning_ Rør 1_.._x"));
    // A name of only dots and spaces falls back to "utskrift".
    QCOMPARE(PDFFilnavn(" .. "), std::string("utskrift"));
    QVERIFY(QString::fromStdString(StandardPDFMappe()).endsWith("export/pdf/"));
  }

  void garbageOnThePageStillDraws() {
    // The text alone on a clean page, to compare with.
    PrintPreView = [] {
      SetFont("Arial", 10);
      PrintXY(10, 10, "siden tegnes");
    };
    InstallPrintForm(nullptr);
    ScreenPrint();
    const QImage ren = PrintForm()->paintBox()->grab().toImage();
    PrintPreView = [] {
      // Coordinates at the int limits, an empty font of size 0, a zero-sized arc and a grid of
      // zero size must not stop the text that follows.
      PrintLine(INT_MAX, INT_MIN, INT_MAX, INT_MAX);
      SetFont("", 0);
      PrintRotated(INT_MAX, INT_MIN, 5, "rart");
      PrintArc(0, 0, 0, 0, 1, 1, 1, 1);
      PrintArrow(10, 10, -4, 5);
      RuteNett(0, 0, 0, 0, clRed);
      SetFont("Arial", 10);
      PrintXY(10, 10, "siden tegnes");
    };
    ScreenPrint();
    // Every dark pixel of the clean page is dark here too: the text after
    // the garbage is drawn, whole and in its place.
    const QImage bilde = PrintForm()->paintBox()->grab().toImage();
    QCOMPARE(bilde.size(), ren.size());
    int tekst = 0, mangler = 0;
    for (int y = 0; y < ren.height(); ++y)
      for (int x = 0; x < ren.width(); ++x)
        if (qGray(ren.pixel(x, y)) < 128) {
          ++tekst;
          // Counts pixels dark on the clean page that are light after the garbage; any such pixel
          // means the text was lost or moved.
          mangler += qGray(bilde.pixel(x, y)) >= 128;
        }
    // Guards against a clean page with almost no text, which would make the comparison prove
    // nothing.
    QVERIFY2(tekst > 100, qPrintable(QString::number(tekst)));
    QCOMPARE(mangler, 0);
    const QString ut = dir.path() + "/rart.pdf";
    std::string feil;
    QVERIFY(SkrivPDF(ut.toStdString(), feil));
    QVERIFY(PdfTekst(ut).contains("siden tegnes"));
  }

  void filterSheetAsPdf() {
    LagFilterObjekt();
    // The filter sheet is built from the object made by LagFilterObjekt and installed as the page
    // procedure.
    SettSide(FilterUtskrift);
    const QString ut = dir.path() + "/filter.pdf";
    std::string feil;
    QVERIFY(SkrivPDF(ut.toStdString(), feil));
    QVERIFY(PdfInfo(ut).contains("595 x 842 pts (A4)"));
    const QString tekst = PdfTekst(ut);
    for (const char* t : {"FILTER", "Rørlegger Hansen AS", "7010 Trondheim", "Ø 5 mm", "12 stk hull",
                          "6000 mm totallengde", "DETALJ HULL", "r=1", "tegningskilde: /data/fluxa/brønn.fluxa"})
      QVERIFY2(tekst.contains(QString::fromUtf8(t)), t);
  }

  void kalkWritesTheTestPageWithTheUsersCompany() {
    const QString kalk = QString(VARNHOLT_BIN_DIR) + "/varnholt-kalk";
    const QString app = dir.path() + "/kalk-appdata";
    QDir().mkpath(app + "/Solvanta/etc");
    {
      IniFile ini((app + "/Solvanta/etc/solvanta.ini").toStdString());
      ini.WriteString("STANDARD", "Firma_Navn", "VVS Nord AS");
      ini.WriteString("STANDARD", "Firma_Epost", "post@vvsnord.no");
      ini.WriteString("STANDARD", "RotatedView", "1");
      QVERIFY(ini.UpdateFile());
    }
    // The ini bytes are kept so the run can be shown to leave the file unchanged, even with
    // --innstilling overriding a value.
    const QByteArray foer = ReadFileBytes((app + "/Solvanta/etc/solvanta.ini").toStdString()).c_str();
    const QString ut = dir.path() + "/testside.pdf";
    Svar k = Kjor(kalk, {"--testside", ut, "--innstilling", "Firma_PostSted=Bodø"}, app);
    QCOMPARE(k.rc, 0);
    // RotatedView=1 from the user's ini makes the child's test page landscape.
    QVERIFY(PdfInfo(ut).contains("842 x 595 pts (A4)"));
    const QString tekst = PdfTekst(ut);
    QVERIFY(tekst.contains("VVS Nord AS"));
    QVERIFY(tekst.contains("post@vvsnord.no"));
    // Bodø comes only from --innstilling, not from the ini file.
    QVERIFY(tekst.contains("Bodø"));
    QCOMPARE(QByteArray(ReadFileBytes((app + "/Solvanta/etc/solvanta.ini").toStdString()).c_str()), foer);

    k = Kjor(kalk, {"--testside", dir.path() + "/mangler/x.pdf"}, app);
    // An unwritable output path gives exit code 5, the same message as in the program, and no
    // folder created on the way.
    QCOMPARE(k.rc, 5);
    QVERIFY(k.feil.contains("Kan ikke skrive PDF-filen"));
    QVERIFY(!QDir(dir.path() + "/mangler").exists());
    // --testside without a file name gives exit code 2.
    QCOMPARE(Kjor(kalk, {"--testside"}, app).rc, 2);
    QVERIFY(Kjor(kalk, {"--hjelp"}).ut.contains("--testside FIL"));
  }

  // Not a check: the preview with the test page, for a person to look at.
  void screenshots() {
    // Runs only when VARNHOLT_SCREENSHOTS names a folder; the images are saved there.
    const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS");
    if (ut.isEmpty()) QSKIP("VARNHOLT_SCREENSHOTS er ikke satt");
    QDir().mkpath(QString::fromUtf8(ut));
    for (const char* m : {"Skriver_VenstreMarg", "Skriver_ToppMarg", "Skriver_HoyreMarg", "Skriver_BunnMarg"})
      SetRegInt(m, 10);
    SetRegStr("Firma_Epost", "post@hansen.no");
    // Zoom 3 with 10 mm margins is set before the form is installed, so the new preview uses them.
    ZoomSize = 3;
    InstallPrintForm(nullptr);
    ScreenPrint();
    TPrintForm* form = PrintForm();
    form->resize(680, 760);
    // Processing events lets the resize and repaint finish before the grab.
    QApplication::processEvents();
    form->grab().save(QString::fromUtf8(ut) + "/forhandsvisning.png");
    LagFilterObjekt();
    SettSide(FilterUtskrift);
    ScreenPrint();
    QApplication::processEvents();
    form->grab().save(QString::fromUtf8(ut) + "/filterark.png");
    // TegnBilde(100) renders the current page on its own, apart from the window frame.
    TegnBilde(100).save(QString::fromUtf8(ut) + "/filterark-side.png");
  }
};

QTEST_MAIN(TestPrintForm)
#include "test_printform.moc"
