// Window places kept between runs: whether a place was saved, the inside of
// a window saved and put back where it was, and a place above or left of
// the screen brought back onto it.
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "app/hs_reg.h"
#include "app/ui/QtPlatform.h"
#include "app/ui/Vindusplass.h"
#include "support/vindustart.h"

class TestVindusplass : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QtPlatform plat;

 private slots:
  void initTestCase() { StartVindusProgram(S(dir.path() + "/appdata"), &plat); }
  void cleanupTestCase() { SetPlatform(nullptr); }

  void theInsideComesBackWhereItWas() {
    QVERIFY(!VindusplassLagret("PROVEVINDU"));
    QWidget w;
    w.show();
    w.setGeometry(140, 90, 310, 210);
    SaveWindow(Vindusplass(&w), "PROVEVINDU", "");
    QVERIFY(VindusplassLagret("PROVEVINDU"));
    WindowPlacement wp{0, 0, 300, 200, false};
    std::string diverse;
    LoadWindow(wp, "PROVEVINDU", diverse);
    QWidget igjen;
    igjen.resize(wp.width, wp.height);
    PlasserInnside(&igjen, wp.left, wp.top);
    QCOMPARE(igjen.geometry(), QRect(140, 90, 310, 210));
  }

  void aPlaceOffTheScreenComesBackOntoIt() {
    QWidget w;
    w.resize(200, 100);
    PlasserInnside(&w, -40, -25);
    QCOMPARE(w.geometry(), QRect(0, 0, 200, 100));
  }
};

QTEST_MAIN(TestVindusplass)
#include "test_vindusplass.moc"
