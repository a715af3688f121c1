// Window places kept between runs, on a screen with a window manager (the
// frame around a window only exists there): the inside of a window saved and
// put back where it was, a place above or left of the screen brought back
// onto it, and "Vindu alltid fremst" pinned and released twice in the main
// window without the window moving.
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

#include "app/hs_reg.h"
#include "app/ui/QtPlatform.h"
#include "app/ui/Vindusplass.h"
#include "support/hovedvindu.h"
#include "support/skjerm.h"
#include "support/vindustart.h"

namespace {
std::string gSkjermFeil;  // empty when the tests have Xvfb and a window manager

// Waits until the window manager has framed `w` (its frame is larger than
// its inside) and the window has settled.
bool VentPaaRamme(QWidget* w) {
  const bool ok = QTest::qWaitForWindowExposed(w, 5000) &&
                  QTest::qWaitFor([w] { return w->frameGeometry().height() > w->geometry().height(); }, 5000);
  QTest::qWait(150);
  return ok;
}
}  // namespace

class TestVindusplass : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QtPlatform plat;

 private slots:
  void init() {
    if (!gSkjermFeil.empty()) QSKIP(("Ingen skjerm med vindusbehandler: " + gSkjermFeil).c_str());
  }
  void initTestCase() { StartVindusProgram(S(dir.path() + "/appdata"), &plat); }
  void cleanupTestCase() { SetPlatform(nullptr); }

  void theInsideComesBackWhereItWas() {
    QVERIFY(!VindusplassLagret("PROVEVINDU"));
    QWidget w;
    w.resize(310, 210);
    PlasserInnside(&w, 140, 90);
    w.show();
    QVERIFY(VentPaaRamme(&w));
    QCOMPARE(w.geometry(), QRect(140, 90, 310, 210));
    QVERIFY(w.frameGeometry().top() < 90);  // the title bar lies above the inside
    SaveWindow(Vindusplass(&w), "PROVEVINDU", "");
    QVERIFY(VindusplassLagret("PROVEVINDU"));

    WindowPlacement wp{0, 0, 300, 200, false};
    std::string diverse;
    LoadWindow(wp, "PROVEVINDU", diverse);
    QCOMPARE(QRect(wp.left, wp.top, wp.width, wp.height), QRect(140, 90, 310, 210));
    QWidget igjen;
    igjen.resize(wp.width, wp.height);
    QVERIFY(PlasserSomLagret(&igjen, "PROVEVINDU", wp));
    igjen.show();
    QVERIFY(VentPaaRamme(&igjen));
    QTRY_COMPARE_WITH_TIMEOUT(igjen.geometry(), QRect(140, 90, 310, 210), 2000);
  }

  // Above or left of the screen, or so high that the title bar would be
  // above it (a place saved by an older version): the title bar can be reached.
  void aPlaceOffTheScreenComesBackOntoIt() {
    QWidget annen;  // a framed window tells the title bar's height
    annen.resize(100, 60);
    PlasserInnside(&annen, 600, 400);
    annen.show();
    QVERIFY(VentPaaRamme(&annen));
    for (const QPoint p : {QPoint(-40, -25), QPoint(60, 3)}) {
      QWidget w;
      w.resize(200, 100);
      PlasserInnside(&w, p.x(), p.y());
      w.show();
      QVERIFY(VentPaaRamme(&w));
      QTRY_COMPARE_WITH_TIMEOUT(w.frameGeometry().topLeft(), QPoint(std::max(0, p.x()), 0), 2000);
    }
  }

  void pinningAndReleasingKeepsThePlace() {
    QWidget w;
    w.resize(300, 200);
    PlasserInnside(&w, 220, 160);
    w.show();
    QVERIFY(VentPaaRamme(&w));
    const QRect foer = w.geometry();
    const QRect rammeFoer = w.frameGeometry();
    for (int runde = 0; runde < 2; ++runde) {
      for (bool paa : {true, false}) {
        SettAlltidFremst(&w, paa);
        QVERIFY(VentPaaRamme(&w));
        QCOMPARE(w.frameGeometry(), rammeFoer);
        QCOMPARE(w.isVisible(), true);
        QCOMPARE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), paa);
        QCOMPARE(w.geometry(), foer);
      }
    }
  }

  // "Fremst" pressed and released, then the program ended and started again:
  // twice, and the main window's inside is where it was.
  void mainWindowDoesNotClimbAfterFremst() {
    const QString appdata = dir.path() + "/hoved";
    const std::string db = S(dir.path() + "/fremst.fluxa");
    TObjektForm* form = StartHovedvindu(appdata, db, plat);
    QVERIFY(VentPaaRamme(form));
    PlasserInnside(form, 180, 140);
    QTRY_COMPARE(form->geometry().topLeft(), QPoint(180, 140));
    const QPoint start = form->geometry().topLeft();
    const QPoint ramme = form->frameGeometry().topLeft();
    for (int runde = 0; runde < 2; ++runde) {
      auto* stift = form->findChild<QToolButton*>("StiftKnapp");
      QVERIFY(stift && stift->isCheckable());
      for (bool paa : {true, false}) {
        stift->click();
        QVERIFY(VentPaaRamme(form));
        QCOMPARE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint), paa);
        QTRY_COMPARE_WITH_TIMEOUT(form->frameGeometry().topLeft(), ramme, 2000);  // on the screen
      }
      form->close();  // saves the place
      delete form;
      EditorSlutt();
      ShutDown();
      // The next start reads the place saved.
      ResetSettingsState();
      StartUp({});
      form = new TObjektForm(&plat);
      form->CreateAdvarselForm();
      form->FormCreate({db});
      form->show();
      form->VisFormShow();
      QVERIFY(VentPaaRamme(form));
      QTRY_COMPARE_WITH_TIMEOUT(form->geometry().topLeft(), start, 2000);
      QVERIFY(form->frameGeometry().top() >= 0);
    }
    StoppHovedvindu(form);
  }

  // The program as started from the desktop: every window it maps carries
  // the program's icon for the window manager (the title bar and task list).
  void theProgramsWindowsCarryItsIcon() {
    QProcess prog;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("APPDATA", dir.path() + "/ikon");
    env.insert("QT_QPA_PLATFORM", "xcb");
    prog.setProcessEnvironment(env);
    prog.start(VARNHOLT_BIN_DIR "/varnholt", QStringList{});
    QVERIFY(prog.waitForStarted());
    auto xprop = [](const QStringList& a) {
      QProcess p;
      p.start("xprop", a);
      p.waitForFinished(5000);
      return QString::fromUtf8(p.readAllStandardOutput());
    };
    // The program's own windows, by the process id each window names.
    QStringList vinduer;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          vinduer.clear();
          const QString liste = xprop({"-root", "_NET_CLIENT_LIST"});
          static const QRegularExpression id("0x[0-9a-f]+");
          for (auto m = id.globalMatch(liste); m.hasNext();) {
            const QString w = m.next().captured();
            if (xprop({"-id", w, "_NET_WM_PID"}).trimmed().endsWith(" " + QString::number(prog.processId())))
              vinduer << w;
          }
          return !vinduer.isEmpty();
        }(),
        20000);
    for (const QString& w : vinduer) {
      const QString ikon = xprop({"-id", w, "_NET_WM_ICON"});
      // The window manager puts in a 48-pixel icon of its own when a window has none.
      QVERIFY2(ikon.contains("Icon (32 x 32)") && ikon.contains("Icon (64 x 64)"), qPrintable(w + ": " + ikon.left(80)));
    }
    prog.terminate();
    QVERIFY(prog.waitForFinished(10000));
  }
};

int main(int argc, char** argv) {
  if (!StartSkjermMedVindusbehandler(gSkjermFeil) && gSkjermFeil.empty()) gSkjermFeil = "ukjent feil";
  QApplication app(argc, argv);
  TestVindusplass t;
  return QTest::qExec(&t, argc, argv);
}
#include "test_vindusplass.moc"
