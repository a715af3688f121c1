// The drawing's tool window "Tegning" with the editor and the preview: the
// editor's drawing button, "Plasser automatisk", clicks in the preview that
// select and place, the nudge, rotation and box controls, each checked in
// the stored records; and the screenshots of a drawn run.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/hs_reg.h"
#include "app/inifile.h"
#include "app/ui/QtPlatform.h"
#include "output/Tegning.h"
#include "output/ui/PrintForm.h"
#include "output/ui/TegneForm.h"
#include "output/utskrift.h"
#include "net/ui/SysInfoForm.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/ui/ObjektForm.h"
#include "support/lagret.h"
#include "support/testenv.h"
#include "support/vindustart.h"

namespace {

int32_t Pos() { return DataArk.DataPointer.Pos; }

RorRecord Lagret(int32_t pos) { return LagretRor(pos); }

}  // namespace

class TestTegneForm : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QtPlatform qplat;

  struct Runde {
    int32_t hjem, tee, b1, p2, kryss, k1, k2, p3, flens;
  };

  // A new component below (or beside) the current one; the editor stands
  // on it. A pipe gets its number, length (m) and, when given, diameter.
  int32_t Ny(int16_t type, tDirection retning = DirDown, const char* nr = nullptr, double lengde = 0,
             double dia = 0) {
    if (retning != DirNull) nyttobjekt(retning, type, 0);
    ValgtObjekt.RorDelType = type;
    if (nr) ValgtObjekt.RorNr.set(nr);
    if (lengde > 0) ValgtObjekt.RorLengde = lengde;
    if (dia > 0) ValgtObjekt.Diameter = dia;
    LagKalk();
    return Pos();
  }
  void GaaTil(int32_t pos) {
    DataArk.DataPointer.Read(pos);
    HentData();
  }

  // A run with a tee and a cross, each branch two components long.
  Runde LagRunde() {
    Runde r{};
    r.hjem = Ny(c_Ror, DirNull, "1", 60);
    r.tee = Ny(c_Tror);
    r.b1 = Ny(c_Ror, DirRight, "2", 25, 63);
    Ny(c_Ventil);
    GaaTil(r.tee);
    r.p2 = Ny(c_Ror, DirDown, "3", 80);
    r.kryss = Ny(c_Kryss);
    r.k1 = Ny(c_Ror, DirRight, "4", 30, 90);
    Ny(c_Flens);
    GaaTil(r.kryss);
    r.k2 = Ny(c_Ror, DirLeft, "5", 20, 75);
    Ny(c_Pumpe);
    GaaTil(r.kryss);
    r.p3 = Ny(c_Ror, DirDown, "6", 50);
    r.flens = Ny(c_Flens);
    return r;
  }

  // A left click in the preview at (x, y) mm of the page's printable area.
  void KlikkMM(int x, int y) {
    QWidget* boks = PrintForm()->paintBox();
    const QPoint p(PView.Left + static_cast<int>(x * PixPrMM) + 1, PView.Top + static_cast<int>(y * PixPrMM) + 1);
    QTest::mouseClick(boks, Qt::LeftButton, Qt::NoModifier, p);
  }

  QToolButton* Knapp(QWidget* w, const char* navn) { return w->findChild<QToolButton*>(navn); }

 private slots:
  void init() {
    StartVindusProgram(S(dir.path() + "/appdata"), &qplat);
    ResetPrintEngine();
    // A user's print settings: margins and the company line of the header.
    for (const char* m : {"Skriver_VenstreMarg", "Skriver_ToppMarg", "Skriver_HoyreMarg", "Skriver_BunnMarg"})
      SetRegInt(m, 10);
    SetRegStr("Firma_Navn", "Fjordrør AS");
    SetRegStr("Firma_PostNr", "8006");
    SetRegStr("Firma_PostSted", "Bodø");
    SetRegStr("Firma_Telefon", "75 50 00 00");
    Inifil().UpdateFile();
  }
  void cleanup() { SetPlatform(nullptr); }

  void theDrawingIsLaidOutEditedAndClosedFromTheEditor() {
    const std::string db = S(dir.path() + "/tegning.fluxa");
    TObjektForm f(&qplat);
    InstallPrintForm(&f);
    f.FormCreate({db});
    f.show();
    f.VisFormShow();
    const Runde r = LagRunde();

    // The drawing button opens the tool window and the preview.
    QToolButton* tegneKnapp = f.Knapp("TegneKnapp");
    QVERIFY(tegneKnapp && tegneKnapp->isCheckable());
    tegneKnapp->click();
    auto* tf = f.findChild<TTegneForm*>("TegneForm");
    QVERIFY(tf && tf->isVisible());
    QCOMPARE(tf->windowTitle(), QString("Tegning"));
    QVERIFY(PrintForm()->isVisible());
    QVERIFY(Knapp(tf, "PekeKnapp")->isChecked());

    // "Plasser automatisk" places the whole run, the current flange too.
    Knapp(tf, "PlasserAutomatisk")->click();
    QVERIFY(Lagret(r.flens).oObjekt.x != 0);
    QCOMPARE(Lagret(r.p2).oNummer.Vis, uint8_t(1));
    QCOMPARE(Pos(), r.flens);

    // A pointer click on the cross selects it and the editor goes there.
    const TegneObjekt kryss = Lagret(r.kryss).oObjekt;
    KlikkMM(kryss.x + 1, kryss.y);
    QCOMPARE(Pos(), r.kryss);
    QCOMPARE(ValgtPosisjon, r.kryss);
    QCOMPARE(ValgtObjekt.RorDelType, c_Kryss);

    // The nudge buttons move the stored symbol.
    Knapp(tf, "SpeedButton2")->click();
    Knapp(tf, "SpeedButton4")->click();
    Knapp(tf, "SpeedButton4")->click();
    QCOMPARE(Lagret(r.kryss).oObjekt.x, kryss.x + 1);
    QCOMPARE(Lagret(r.kryss).oObjekt.y, kryss.y + 2);

    // The pump of the second branch moved by hand with "Posisjon".
    const TegneObjekt pumpe = Lagret(r.k2).oObjekt;
    const int32_t pumpePos = [&] {
      DataArk.DataPointer.Read(r.k2);
      return DataArk.DataPointer.yDown;
    }();
    DataArk.DataPointer.Read(r.kryss);
    const TegneObjekt p = Lagret(pumpePos).oObjekt;
    KlikkMM(p.x, p.y);
    QCOMPARE(Pos(), pumpePos);
    Knapp(tf, "objektknapp")->click();
    KlikkMM(p.x + 12, p.y - 6);
    QCOMPARE(Lagret(pumpePos).oObjekt.x, p.x + 12);
    QCOMPARE(Lagret(pumpePos).oObjekt.y, p.y - 6);
    QVERIFY(Knapp(tf, "PekeKnapp")->isChecked());
    Knapp(tf, "SpeedButton6")->click();
    QCOMPARE(Lagret(pumpePos).oObjekt.Retning, (p.Retning + 1) % 4);
    (void)pumpe;

    // The boxes: a font size that is no number is stored as 6.
    tf->FontSizeCombo->setCurrentText("stor");
    QCOMPARE(Lagret(pumpePos).oObjekt.Font, int16_t(6));
    tf->LineSIzeCombo->setCurrentText("5");
    QCOMPARE(Lagret(pumpePos).oObjekt.Tykkelse, int16_t(5));
    tf->ColorBox1->setCurrentIndex(tf->ColorBox1->findText("Blå"));
    emit tf->ColorBox1->activated(tf->ColorBox1->currentIndex());
    QCOMPARE(Lagret(pumpePos).oObjekt.Farge, 0xFF0000);

    // A label tool switches its label on; a right click clears it.
    GaaTil(r.p3);
    Knapp(tf, "KoteBox")->click();
    QCOMPARE(Lagret(r.p3).oKote.Vis, uint8_t(1));
    QTest::mousePress(Knapp(tf, "RornummerBox"), Qt::RightButton);
    QCOMPARE(Lagret(r.p3).oNummer.Vis, uint8_t(0));
    QCOMPARE(Lagret(r.p3).oNummer.x, 0);

    // The pipe number comes back for the screenshot.
    Knapp(tf, "RornummerBox")->click();
    KlikkMM(Lagret(r.p3).oObjekt.x + 2, Lagret(r.p3).oObjekt.y - 4);
    Knapp(tf, "KoteBox")->click();
    QTest::mousePress(Knapp(tf, "KoteBox"), Qt::RightButton);

    const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS");
    if (!ut.isEmpty()) {
      QDir().mkpath(QString::fromUtf8(ut));
      Knapp(tf, "PekeKnapp")->click();
      GaaTil(r.kryss);
      ZoomSize = 3;
      PrintForm()->OppdaterStorrelse();
      PrintForm()->resize(660, 560);
      QApplication::processEvents();
      QTest::qWait(200);
      PrintForm()->grab().save(QString::fromUtf8(ut) + "/tegning-forhandsvisning.png");
      tf->grab().save(QString::fromUtf8(ut) + "/tegning-verktoy.png");
    }

    // Closing the tool window closes the preview and releases the button.
    tf->close();
    QVERIFY(!PrintForm()->isVisible());
    QVERIFY(!tegneKnapp->isChecked());
    QVERIFY(f.isVisible());

    if (!ut.isEmpty()) {
      EditorSlutt();
      const QString pdf = dir.path() + "/tegning.pdf";
      QCOMPARE(QProcess::execute(QString(VARNHOLT_BIN_DIR) + "/varnholt-kalk",
                                 {"--database", Q(db), "--tegning", pdf}),
               0);
      QCOMPARE(QProcess::execute("pdftoppm", {"-png", "-r", "75", "-singlefile", pdf,
                                              QString::fromUtf8(ut) + "/tegning-pdf"}),
               0);
    }
  }

  // System information's test page in the same preview, with the drawing
  // still open on the tool "Posisjon": a click on the test page is a click
  // on paper, never a move of a component.
  void aClickOnTheTestPageWritesNothing() {
    const std::string db = S(dir.path() + "/testside.fluxa");
    TObjektForm f(&qplat);
    InstallPrintForm(&f);
    f.FormCreate({db});
    f.show();
    f.VisFormShow();
    const Runde r = LagRunde();
    f.Knapp("TegneKnapp")->click();
    auto* tf = f.findChild<TTegneForm*>("TegneForm");
    QVERIFY(tf && tf->isVisible());
    Knapp(tf, "PlasserAutomatisk")->click();
    GaaTil(r.hjem);
    Knapp(tf, "objektknapp")->click();
    QVERIFY(Knapp(tf, "objektknapp")->isChecked());

    TSysInfoForm info(&f, {});
    emit info.findChild<QLabel*>("Forhandsvisning")->linkActivated("#");
    QVERIFY(PrintForm()->isVisible());
    const TegneObjekt foer = Lagret(r.hjem).oObjekt;
    const std::string filFoer = ReadFileBytes(db);
    KlikkMM(foer.x + 30, foer.y + 20);
    KlikkMM(5, 5);
    QCOMPARE(Lagret(r.hjem).oObjekt.x, foer.x);
    QCOMPARE(Lagret(r.hjem).oObjekt.y, foer.y);
    QVERIFY(ReadFileBytes(db) == filFoer);
    QCOMPARE(Pos(), r.hjem);
    tf->close();
  }
};

QTEST_MAIN(TestTegneForm)
#include "test_tegneform.moc"
