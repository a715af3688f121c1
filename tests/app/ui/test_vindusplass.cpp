// Window places kept between runs: the inside of a window is saved and put
// back where it was, a place above or left of the screen comes back onto
// it, and a window never saved is not moved at all.
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "app/hs_reg.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "app/ui/Vindusplass.h"

class TestVindusplass : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QtPlatform plat;

 private slots:
  void initTestCase() {
    qputenv("APPDATA", (dir.path() + "/appdata").toUtf8());
    ResetSettingsState();
    ResetLog();
    SetPlatform(&plat);
    StartUp({});
  }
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
