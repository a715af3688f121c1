// The record inspector opened from the main window's button "Egenskaper for
// objekt" and its object menu, and the database information window from
// "Fil" > "Databaseinformasjon". Screenshots on request.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "arbapi/ui/PointForm.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/ui/ObjektForm.h"
#include "support/hovedvindu.h"
#include "support/testenv.h"

namespace {
// Returns the text of the child called `navn`, trying a QLineEdit first and then a QLabel, so one
// helper reads both editable fields and read-only labels. When neither exists it returns
// "<ingen>", so a missing widget fails the comparison instead of dereferencing null.
QString Tekst(QWidget* d, const char* navn) {
  if (auto* e = d->findChild<QLineEdit*>(navn)) return e->text();
  if (auto* l = d->findChild<QLabel*>(navn)) return l->text();
  return "<ingen>";
}
}  // namespace

// QtTest runs every slot on this one object, so the members outlive a single test. Each test gets
// a main window opened on peker.fluxa in the temporary directory.
class TestPekerdata : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QtPlatform qplat;
  RecordingPlatform rec;
  TObjektForm* form = nullptr;
  std::string db() const { return S(dir.path() + "/peker.fluxa"); }

 private slots:
  void init() {
    form = StartHovedvindu(dir.path() + "/appdata", db(), qplat);
    // `rec` is shared by all tests, so its recorded messages, questions and queued answers are
    // emptied before each test.
    rec.messages.clear();
    rec.questions.clear();
    rec.answers.clear();
    // The recording platform is installed only after the main window has started, so it records
    // only what the test itself triggers. Questions are answered in order from `rec.answers`.
    SetPlatform(&rec);
  }
  void cleanup() { StoppHovedvindu(form); }

  void inspectorFromTheButtonWritesWhatWasTyped() {
    const int32_t pos = DataArk.DataPointer.Pos;
    tDataPointerRec for_{};
    QVERIFY(DataArk.ReadAt(pos, &for_, 256));
    QCOMPARE(for_.Synced, 0.0);
    // The callback is set before the click at the end of the test that opens the dialog, and it
    // drives the dialog from inside.
    NesteDialog([pos](QDialog* d) {
      QCOMPARE(d->windowTitle(), QString("Peker-data"));
      QCOMPARE(d->findChild<QTabWidget*>("PageControl1")->currentIndex(), 1);  // "&Pekere": a component
      QCOMPARE(Tekst(d, "datapos"), QString::number(pos));
      QVERIFY(Tekst(d, "netto").endsWith(" netto"));
      QVERIFY(Tekst(d, "dl") != "?");
      QCOMPARE(Tekst(d, "Replikert"), QString("Aldri"));
      QVERIFY(!d->findChild<QToolButton*>("PopKnapp")->isEnabled());
      // Letters in a number field are stored as 0, which the check on `yDown` after the dialog
      // confirms.
      d->findChild<QLineEdit*>("neste")->setText("abc");  // letters: 0
      d->findChild<QPushButton*>("BitBtn1")->click();
    });
    form->findChild<QToolButton*>("SpeedButton1")->click();
    tDataPointerRec r{};
    QVERIFY(DataArk.ReadAt(pos, &r, 256));
    QCOMPARE(r.yDown, 0);
    QCOMPARE(r.Created, for_.Created);  // the date shown, read back: unchanged
    QCOMPARE(r.Synced, 0.0);            // "Aldri" stays zero
    QVERIFY(rec.messages.empty());
  }

  // "Kopier posisjon" on the run, "Lim inn posisjon" on its component, then
  // "Lagre" or closing with "&Lukk": the component has the run's name.
  void pastedNamePositionIsStoredBySaveOrClose() {
    // The same scenario runs twice: once ending with "Lagre" (BitBtn6) and once ending with
    // "&Lukk" (BitBtn1).
    for (const char* knapp : {"BitBtn6", "BitBtn1"}) {
      const int32_t pos = DataArk.DataPointer.Pos;
      int32_t navn = 0;
      // Proves the callback ran; if the dialog never opened, the checks inside it would never
      // execute.
      bool vist = false;
      NesteDialog([&](QDialog* d) {
        vist = true;
        // Moves to the run the component belongs to; its "header" field holds a name position
        // greater than 0.
        d->findChild<QToolButton*>("LeftKnapp")->click();  // the run, a named record
        navn = Tekst(d, "header").toInt();
        QVERIFY(navn > 0);
        const QString runNavn = Tekst(d, "eHeader");
        d->findChild<QPushButton*>("KopierHeader")->click();
        d->findChild<QToolButton*>("RightKnapp")->click();
        QCOMPARE(Tekst(d, "datapos"), QString::number(pos));
        // The component's own name must differ from the run's, or the paste could not be seen.
        QVERIFY(Tekst(d, "header").toInt() != navn);
        auto* lim = d->findChild<QPushButton*>("LimInnheader");
        QVERIFY(lim->isEnabled());
        lim->click();
        QCOMPARE(Tekst(d, "header"), QString::number(navn));
        QCOMPARE(Tekst(d, "eHeader"), runNavn);
        d->findChild<QPushButton*>(knapp)->click();
      });
      form->findChild<QToolButton*>("SpeedButton1")->click();
      QVERIFY(vist);
      tDataPointerRec r{};
      QVERIFY(DataArk.ReadAt(pos, &r, 256));
      QCOMPARE(r.Name, navn);
      QVERIFY(rec.messages.empty());
      // Closes and reopens the main window between passes, as init/cleanup do between tests, so
      // the second pass gets its own window and empty recordings.
      cleanup();
      init();
    }
  }

  // A name typed over a name position that holds no name record: the record
  // is written when the user says so, and the lost name is told.
  void aNameTheDatabaseRefusesIsTold() {
    const int32_t pos = DataArk.DataPointer.Pos;
    // The single queued answer is "yes" to the one question this save asks.
    rec.answers = {true};  // "Lagre posten likevel?"
    NesteDialog([pos](QDialog* d) {
      // `pos` is the pointer record's own position, so the name position points at a record that
      // is not a name.
      d->findChild<QLineEdit*>("header")->setText(QString::number(pos));  // a pointer record, not a name
      d->findChild<QLineEdit*>("eHeader")->setText("Nytt navn");
      d->findChild<QPushButton*>("BitBtn6")->click();
    });
    form->findChild<QToolButton*>("SpeedButton1")->click();
    QCOMPARE(rec.questions.size(), size_t(1));
    QVERIFY(rec.questions[0].find("\"Navn\" = " + std::to_string(pos)) != std::string::npos);
    QCOMPARE(rec.messages.size(), size_t(1));
    QVERIFY2(rec.messages[0].text.find("navnet \"Nytt navn\" ble ikke lagret") != std::string::npos,
             rec.messages[0].text.c_str());
    tDataPointerRec r{};
    QVERIFY(DataArk.ReadAt(pos, &r, 256));
    QCOMPARE(r.Name, pos);  // the record itself was written as typed
  }

  void inspectorAsksBeforeWritingABrokenLinkAndRefusesAForeignPlace() {
    const int32_t pos = DataArk.DataPointer.Pos;
    tDataPointerRec for_{};
    DataArk.ReadAt(pos, &for_, 256);
    rec.answers = {false};
    NesteDialog([pos](QDialog* d) {
      // pos + 8 lies inside the record itself. The one queued answer, false, makes "Lagre" not
      // write.
      d->findChild<QLineEdit*>("inn")->setText(QString::number(pos + 8));  // into the record itself
      d->findChild<QPushButton*>("BitBtn6")->click();                       // "Lagre": asked, "Nei"
      d->findChild<QLineEdit*>("inn")->setText("0");
      d->findChild<QLineEdit*>("datapos")->setText("99999999");
      d->findChild<QPushButton*>("BitBtn6")->click();  // refused
      d->findChild<QLineEdit*>("datapos")->setText(QString::number(pos));
    });
    auto* objektMeny = form->findChild<QMenu*>("ObjektMeny");
    QVERIFY(objektMeny);
    // Opens the same inspector through the object menu, finding the action by its object name.
    for (QAction* a : objektMeny->actions())
      if (a->objectName() == "Egenskaperfordetteobjektet1") a->trigger();
    QCOMPARE(rec.questions.size(), size_t(1));
    QVERIFY(rec.questions[0].find("midten") != std::string::npos);
    QCOMPARE(rec.messages.size(), size_t(1));
    QVERIFY(rec.messages[0].text.find("utenfor filen") != std::string::npos);
    tDataPointerRec etter{};
    DataArk.ReadAt(pos, &etter, 256);
    // `zIn` is unchanged, so neither the declined save nor the refused one wrote the record.
    QCOMPARE(etter.zIn, for_.zIn);
  }

  void databaseInformationShowsCountersAndVersions() {
    auto* a = form->findChild<QAction*>("Databaseinformasjon1");
    QVERIFY(a);
    a->trigger();
    auto* w = form->findChild<TDataBaseInfoForm*>("TDataBaseInfoForm");
    // The window must be non-modal so the test can go on while it stays open.
    QVERIFY(w && w->isVisible() && !w->isModal());
    QCOMPARE(w->Timer1->interval(), 100);
    QVERIFY(w->Timer1->isActive());
    QCOMPARE(w->VL->count(), 10);
    const int32_t her = DataArk.DataPointer.Pos;
    QCOMPARE(DataArk.DataPointer.Pos, her);
    const QString lest = Tekst(w, "Olest");
    // Reading at position 0 changes the "Olest" counter. QTRY allows up to 1000 ms, ten timer
    // periods of 100 ms, for the display to refresh.
    DataArk.DataPointer.Read(0);
    QTRY_VERIFY_WITH_TIMEOUT(Tekst(w, "Olest") != lest, 1000);
    QVERIFY(Tekst(w, "ProsO").endsWith(" %"));
    w->close();
    // Closing the window stops the refresh timer.
    QVERIFY(!w->Timer1->isActive());
  }

  void screenshots() {
    const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS");
    // Screenshots are taken only when VARNHOLT_SCREENSHOTS names a folder; otherwise the test is
    // skipped.
    if (ut.isEmpty()) QSKIP("VARNHOLT_SCREENSHOTS er ikke satt");
    const QString mappe = QString::fromUtf8(ut);
    QDir().mkpath(mappe);
    NesteDialog([mappe](QDialog* d) {
      auto* t = d->findChild<QTabWidget*>("PageControl1");
      const char* filer[] = {"navn", "pekere", "data", "replikering", "fil"};
      // Starts at tab 1 because tab 0 (the name tab) is captured afterwards on the run. `filer[i]`
      // follows the tab order.
      for (int i = 1; i < t->count(); ++i) {
        t->setCurrentIndex(i);
        QApplication::processEvents();
        d->grab().save(mappe + "/pekerdata-" + filer[i] + ".png");
      }
      // The name tab on the run the component belongs to (a named record).
      d->findChild<QToolButton*>("LeftKnapp")->click();
      t->setCurrentIndex(0);
      QApplication::processEvents();
      d->grab().save(mappe + "/pekerdata-" + filer[0] + ".png");
    });
    form->findChild<QToolButton*>("SpeedButton1")->click();
    form->findChild<QAction*>("Databaseinformasjon1")->trigger();
    auto* w = form->findChild<TDataBaseInfoForm*>("TDataBaseInfoForm");
    // 250 ms lets the 100 ms timer fire about twice, so the counters are filled in before the
    // grab.
    QTest::qWait(250);
    w->grab().save(mappe + "/databaseinformasjon.png");
    w->findChild<QTabWidget*>()->setCurrentIndex(1);
    QApplication::processEvents();
    w->grab().save(mappe + "/databaseinformasjon-versjon.png");
  }
};

QTEST_MAIN(TestPekerdata)
#include "test_pekerdata.moc"
