// Where the "Pytagoras" window opens: in the middle of the screen. Its own
// program, because the screen is made here: 1600 x 1000 away from the
// origin, larger than the window, so the middle is the screen's and not
// wherever a window happens to land.
#include <QApplication>
#include <QScreen>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/ui/QtPlatform.h"
#include "calculators/trekant.h"
#include "calculators/ui/PytagorasForm.h"

namespace {
const std::string SkjermFil =
    (std::filesystem::temp_directory_path() / ("varnholt-skjerm-" + std::to_string(getpid()) + ".json")).string();
// before main: the offscreen platform reads its screens when it starts
const bool skjermLaget = [] {
  const std::string& fil = SkjermFil;
  std::ofstream(fil) << R"({"windowFrameMargins": false, "screens": [{"name": "S1", "x": 100, "y": 50,)"
                        R"( "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + fil).c_str(), 1);
  return true;
}();
}  // namespace

class TestPytagorasplass : public QObject {
  Q_OBJECT
  QtPlatform qplat;

 private slots:
  void opensInTheMiddleOfTheScreen() {
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(100, 50, 1600, 1000));
    SetPlatform(&qplat);
    TPytagorasForm* f = VisPytagoras();
    QVERIFY(f->isVisible());
    // 1024 x 730: (1600 - 1024) / 2 = 288 and (1000 - 730) / 2 = 135 from the screen's corner
    QCOMPARE(f->geometry(), QRect(388, 185, 1024, 730));
    delete f;
    SetPlatform(nullptr);
  }
  void cleanupTestCase() { std::filesystem::remove(SkjermFil); }
};

QTEST_MAIN(TestPytagorasplass)
#include "test_pytagorasplass.moc"
