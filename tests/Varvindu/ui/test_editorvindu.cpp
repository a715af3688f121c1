// The main window driven by its buttons and menus, checked against what
// the database stores; the yes/no and input windows; the "Sum" window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMenu>
#include <QProcess>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QComboBox>
#include <QtTest>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/JaNei.h"
#include "Varvindu/Varvindu.h"
#include "app/ui/AdvarselForm.h"
#include "Varvindu/ui/JaNei.h"
#include "Varvindu/ui/ObjektForm.h"
#include "Varvindu/ui/Smaavinduer.h"
#include "support/nestedialog.h"
#include "support/testenv.h"
#include "support/vindustart.h"

namespace {

int32_t Pos() { return DataArk.DataPointer.Pos; }

}  // namespace

class TestEditorvindu : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QtPlatform qplat;
  RecordingPlatform rec;

  QString appdata() const { return dir.path() + "/appdata"; }
  std::string db() const { return S(dir.path() + "/rør.fluxa"); }

  void Klikk(TObjektForm& f, const char* navn) {
    QToolButton* b = f.Knapp(navn);
    QVERIFY2(b, navn);
    QVERIFY2(b->isEnabled(), navn);
    b->click();
  }
  bool Paa(TObjektForm& f, const char* navn) { return f.Knapp(navn)->isEnabled(); }
  QAction* Handling(TObjektForm& f, const char* navn) { return f.findChild<QAction*>(navn); }
  // Opens a menu as the user would, so that its enabling rules run.
  void Aapne(QMenu* m) { emit m->aboutToShow(); }

 private slots:
  void init() {
    StartVindusProgram(S(appdata()), &qplat);
  }
  void cleanup() { SetPlatform(nullptr); }

  void aNewUserBuildsARunAndFindsItAgain() {
    SetStdSec("ARBOLINK-SERVER");
    SetRegBoolean("CreateBackup", true);
    ResetStdSec();
    int32_t forste = 0, tee = 0, stikk = 0, bend = 0, ventil = 0;
    // The file exists before the window opens it, so the opening backs it up.
    QVERIFY(opendatabase(db()));
    EditorSlutt();
    {
      TObjektForm f(&qplat);
      f.CreateAdvarselForm();
      f.FormCreate({db()});
      f.show();
      f.VisFormShow();
      SetPlatform(&rec);  // the core's questions are answered by the test
      QCOMPARE(f.windowTitle(), Q("Varnholt 6.18  (" + db() + ")"));
      QCOMPARE(f.findChild<QLineEdit*>("RorStrekkEdit")->text(), QString("Rør 1"));
      QCOMPARE(f.findChild<QComboBox*>("ComboType")->currentText(), QString("Rør"));
      QCOMPARE(f.findChild<QComboBox*>("DiameterCombo")->currentText(), QString("110"));
      forste = Pos();
      // The first component: no way up or left, nothing to delete or paste.
      for (const char* av : {"oButton", "TopButton", "vButton", "MostLeftButton", "SlettKnapp", "CutButton",
                             "PasteButton", "PopKnapp", "hButton"})
        QVERIFY2(!Paa(f, av), av);
      QVERIFY(Paa(f, "HomeKnapp") && Paa(f, "NyKnapp") && Paa(f, "KalkulerKnapp"));

      // A tee (the type list belongs to the panels; the record is set here).
      Klikk(f, "NyKnapp");
      QCOMPARE(f.findChild<QComboBox*>("ComboType")->currentText(), QString("-- ikke valgt --"));
      tee = Pos();
      ValgtObjekt.RorDelType = c_Tror;
      LagKalk();
      QVERIFY(Paa(f, "oButton") && Paa(f, "SlettKnapp"));
      Aapne(f.NyMeny());
      QVERIFY(Handling(f, "Nyttstikk1")->isEnabled());
      QVERIFY(!Handling(f, "NyttStikk2")->isEnabled());
      Handling(f, "Nyttstikk1")->trigger();
      stikk = Pos();
      QCOMPARE(DataArk.DataPointer.xLeft, tee);
      QVERIFY(Paa(f, "vButton") && !Paa(f, "SlettKnapp"));
      Klikk(f, "vButton");  // back to the tee
      QCOMPARE(Pos(), tee);
      Aapne(f.NyMeny());
      QVERIFY(!Handling(f, "Nyttstikk1")->isEnabled());
      Klikk(f, "hButton");  // into the branch and back again
      QCOMPARE(Pos(), stikk);
      Klikk(f, "vButton");

      Klikk(f, "NyKnapp");
      bend = Pos();
      ValgtObjekt.RorDelType = c_Bend;
      LagKalk();
      Klikk(f, "NyKnapp");
      ventil = Pos();
      ValgtObjekt.RorDelType = c_Ventil;
      ValgtObjekt.Vare.Varenr.set("V-100");
      LagKalk();

      // Copy the valve and paste it below the bend, then delete the copy.
      Klikk(f, "CopyButton");
      QVERIFY(Paa(f, "PasteButton"));
      Klikk(f, "oButton");
      QCOMPARE(Pos(), bend);
      Klikk(f, "PasteButton");
      QCOMPARE(DataArk.DataPointer.yUp, bend);
      QCOMPARE(ValgtObjekt.Vare.Varenr.str(), std::string("V-100"));
      rec.answers = {true};
      Klikk(f, "SlettKnapp");
      QCOMPARE(rec.questions.back(), std::string("Vil du SLETTE dette objektet?"));
      QCOMPARE(Pos(), ventil);  // the neighbour below
      QVERIFY(!Paa(f, "BottomButton"));

      // Restore the valve from the backup made when the file was opened:
      // it did not exist then, so nothing is restored and it is said.
      Aapne(f.findChild<QMenu*>("Rediger2"));
      QVERIFY(Handling(f, "Angre1")->isEnabled());
      Handling(f, "Angre1")->trigger();
      QCOMPARE(ValgtObjekt.Vare.Varenr.str(), std::string("V-100"));
      // The first component was there: an edit to it is undone.
      Klikk(f, "TopButton");
      ValgtObjekt.Vare.Varenr.set("ENDRET");
      LagKalk();
      Handling(f, "Angre1")->trigger();
      QCOMPARE(ValgtObjekt.Vare.Varenr.str(), std::string());

      // Rename the run by typing.
      auto* edit = f.findChild<QLineEdit*>("RorStrekkEdit");
      edit->selectAll();
      QTest::keyClicks(edit, "Hovedløp");
      QCOMPARE(GetRorStrekkNavn(), std::string("Hovedløp"));

      // Calculate the whole run and look at the totals.
      Klikk(f, "nButton");
      Klikk(f, "KalkulerKnapp");
      QCOMPARE(Pos(), tee);
      Klikk(f, "SpeedButton2");
      TRorSumForm* sum = f.sumForm();
      QVERIFY(sum->isVisible());
      QCOMPARE(sum->windowTitle(), QString("Sum"));
      QCOMPARE(sum->tekster[3]->text(), QString("Antall objekt"));
      QCOMPARE(sum->verdier[3]->text(), QString("5.00"));
      QCOMPARE(Pos(), tee);
      f.close();
    }
    QCOMPARE(Visning, nullptr);
    QVERIFY(!DataArk.IsOpen());

    // Reopened: the last run, as it was left.
    TObjektForm f(&qplat);
    f.FormCreate({db()});
    f.VisFormShow();
    QCOMPARE(Pos(), forste);
    QCOMPARE(f.findChild<QLineEdit*>("RorStrekkEdit")->text(), QString("Hovedløp"));
    QCOMPARE(DataArk.DataPointer.yDown, tee);
    Klikk(f, "BottomButton");
    QCOMPARE(Pos(), ventil);
    QCOMPARE(DataArk.DataPointer.yUp, bend);
    Klikk(f, "oButton");
    Klikk(f, "oButton");
    Klikk(f, "hButton");
    QCOMPARE(Pos(), stikk);
  }

  void aFileThatIsNoDatabaseLeavesAUsableEditor() {
    const QString fremmed = dir.path() + "/brev.fluxa";
    QFile f(fremmed);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(3000, 'b'));
    f.close();
    TObjektForm form(&qplat);
    form.CreateAdvarselForm();
    // Named on the command line (a double-click): the user is told at once.
    QString melding;
    NesteDialog([&melding](QDialog* d) {
      if (auto* boks = qobject_cast<QMessageBox*>(d)) melding = boks->windowTitle() + ": " + boks->text();
      d->reject();
    });
    form.FormCreate({S(fremmed)});
    QVERIFY2(melding.startsWith("FEIL: Kan ikke åpne " + fremmed), qPrintable(melding));
    form.show();
    form.VisFormShow();
    for (const char* av : {"HomeKnapp", "NyKnapp", "CopyButton", "KalkulerKnapp", "SpeedButton2", "nButton"})
      QVERIFY2(!Paa(form, av), av);
    QVERIFY(!form.findChild<QLineEdit*>("RorStrekkEdit")->isEnabled());
    auto* liste = form.findChild<QListWidget*>("AdvarselListe");
    QVERIFY(liste);
    bool sett = false;
    for (int i = 0; i < liste->count(); ++i)
      sett |= liste->item(i)->text().contains("ER IKKE EN GYLDIG ARBOLINK-DATABASE");
    QVERIFY(sett);
    QCOMPARE(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), QByteArray(3000, 'b'));
    // Opening a database from here works.
    QVERIFY(AapneDatabase(db()));
    QVERIFY(Paa(form, "HomeKnapp") && Paa(form, "NyKnapp"));
  }

  // A database the user may only read: shown and calculated, the title and
  // the status bar say it is write-protected, nothing that stores is offered.
  void aWriteProtectedFileSaysSo() {
    // Started once as root: the database and the user's reference files
    // are made (nobody may not write them, and without them the window would
    // ask whether to download them).
    EditorStart({db()});
    QVERIFY(DatabaseSkrivbar());
    EditorSlutt();
    QVERIFY(::chmod(db().c_str(), 0444) == 0);
    QVERIFY(::chmod(dir.path().toUtf8().constData(), 0755) == 0);
    const QByteArray foer = [&] {
      QFile f(Q(db()));
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    TObjektForm form(&qplat);
    // root may write any file: the user who may not is "nobody".
    struct Bruker {
      bool byttet = ::geteuid() == 0 && ::seteuid(65534) == 0;
      ~Bruker() {
        if (byttet) (void)::seteuid(0);
      }
    } bruker;
    form.CreateAdvarselForm();
    form.FormCreate({db()});
    form.show();
    form.VisFormShow();
    QVERIFY(form.windowTitle().endsWith("  [skrivebeskyttet]"));
    auto* merke = form.findChild<QLabel*>("StatusSkrivebeskyttet");
    QVERIFY(merke && merke->isVisible());
    QCOMPARE(merke->text(), QString("Skrivebeskyttet: ingenting lagres"));
    for (const char* av : {"NyKnapp", "CopyButton", "SlettKnapp", "PasteButton"}) QVERIFY2(!Paa(form, av), av);
    for (const char* paa : {"HomeKnapp", "KalkulerKnapp", "SpeedButton2"}) QVERIFY2(Paa(form, paa), paa);
    QVERIFY(!form.findChild<QLineEdit*>("RorStrekkEdit")->isEnabled());
    Klikk(form, "KalkulerKnapp");
    const QString mappe = qEnvironmentVariable("VARNHOLT_SKJERMBILDER");
    if (!mappe.isEmpty()) form.grab().save(mappe + "/editor-skrivebeskyttet.png");
    QFile f(Q(db()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), foer);
  }

  // With VARNHOLT_SKJERMBILDER=<folder> and an X display, pictures of the
  // main window and the "Sum" window are taken for the documentation.
  void skjermbilder() {
    const QString mappe = qEnvironmentVariable("VARNHOLT_SKJERMBILDER");
    if (mappe.isEmpty() || qEnvironmentVariable("QT_QPA_PLATFORM") == "offscreen")
      QSKIP("VARNHOLT_SKJERMBILDER is not set");
    SetRegStr("Arbeid_Timepris", "650");
    TObjektForm f(&qplat);
    f.CreateAdvarselForm();
    f.FormCreate({db()});
    f.show();
    f.VisFormShow();
    SetRorStrekkNavn("Hovedløp");
    auto sett = [](int16_t type, double pris, double tid) {
      ValgtObjekt.RorDelType = type;
      ValgtObjekt.Vare.Pris = pris;
      ValgtObjekt.Tid = tid;
      ValgtObjekt.ByggeLengde = type == c_Ror ? 6000 : 300;
      ValgtObjekt.RorLengde = type == c_Ror ? 48 : ValgtObjekt.RorLengde;
      if (type == c_Tror || type == c_Bend) ValgtObjekt.Vinkel = 90;
      if (type == c_Tror) ValgtObjekt.RedDim = 90;
      LagKalk();
    };
    sett(c_Ror, 185, 2);
    NyKnappClick();
    sett(c_Tror, 1450, 1.5);
    const int32_t tee = Pos();
    Nyttstikk1Click();
    sett(c_Ror, 185, 1);
    vButtonClick();
    NyKnappClick();
    sett(c_Bend, 620, 1);
    NyKnappClick();
    sett(c_Ventil, 3900, 0.5);
    KalkulerKnappClick();
    DataArk.DataPointer.Read(tee);
    HentData();
    f.move(0, 0);
    QTest::qWait(500);
    QVERIFY(QProcess::execute("import", {"-window", "root", "-crop",
                                         QString("%1x%2+0+0").arg(f.frameGeometry().width()).arg(
                                             f.frameGeometry().height()),
                                         mappe + "/editor.png"}) == 0);
    f.SpeedButton2Click();
    TRorSumForm* sum = f.sumForm();
    sum->move(f.frameGeometry().width() + 20, 0);
    QTest::qWait(500);
    const QRect r = sum->frameGeometry();
    QVERIFY(QProcess::execute("import", {"-window", "root", "-crop",
                                         QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()),
                                         mappe + "/sum.png"}) == 0);
  }

  void noteAndRunListWindows() {
    TObjektForm f(&qplat);
    f.FormCreate({db()});
    f.show();
    f.VisFormShow();
    QVERIFY(!Paa(f, "MemoButton"));
    NesteDialog([](QDialog* d) {
      QCOMPARE(d->windowTitle(), QString("Notat"));
      auto* memo = d->findChild<QPlainTextEdit*>("Memo");
      QVERIFY(memo && memo->toPlainText().isEmpty());
      memo->setPlainText("Trykkprøvd 12 bar\nSign. OK");
      d->findChild<QPushButton*>("LagreKnapp")->click();
    });
    Aapne(f.findChild<QMenu*>("Dokument1"));
    QVERIFY(Handling(f, "Nyttnotat1")->isEnabled());
    Handling(f, "Nyttnotat1")->trigger();
    QCOMPARE(LesNotat(), std::string("Trykkprøvd 12 bar\r\nSign. OK"));
    QVERIFY(Paa(f, "MemoButton"));
    Aapne(f.findChild<QMenu*>("Dokument1"));
    QVERIFY(!Handling(f, "Nyttnotat1")->isEnabled());
    // "&Avbryt" stores nothing.
    NesteDialog([](QDialog* d) {
      d->findChild<QPlainTextEdit*>("Memo")->setPlainText("bort");
      d->findChild<QPushButton*>("AvbrytKnapp")->click();
    });
    Klikk(f, "MemoButton");
    QCOMPARE(LesNotat(), std::string("Trykkprøvd 12 bar\r\nSign. OK"));

    // The run list goes to the run double-clicked.
    SetPlatform(&rec);
    rec.inputs = {"Sidegren"};
    Handling(f, "Nyttrrstrekk1")->trigger();
    QCOMPARE(f.findChild<QLineEdit*>("RorStrekkEdit")->text(), QString("Sidegren"));
    QString valgt;
    NesteDialog([&valgt](QDialog* d) {
      QCOMPARE(d->windowTitle(), QString("Rørstrekk"));
      auto* liste = d->findChild<QListWidget*>("Liste");
      QCOMPARE(liste->count(), 2);
      QCOMPARE(liste->item(1)->text(), QString("Sidegren"));
      valgt = liste->item(0)->text();
      emit liste->itemDoubleClicked(liste->item(0));
    });
    Handling(f, "Liste1")->trigger();
    QVERIFY(!valgt.isEmpty());
    QCOMPARE(f.findChild<QLineEdit*>("RorStrekkEdit")->text(), valgt);
  }

  void listButtonArrowHintsAndWhereTheUserIs() {
    TObjektForm f(&qplat);
    f.CreateAdvarselForm();
    f.FormCreate({S(dir.path() + "/sted.fluxa")});
    f.show();
    f.VisFormShow();
    SetPlatform(&rec);
    for (const char* n : {"MostLeftButton", "vButton", "hButton", "MostRightButton"})
      QVERIFY2(!f.Knapp(n)->toolTip().isEmpty(), n);
    auto* sted = f.findChild<QLabel*>("StatusPosisjon");
    QVERIFY(sted);
    QCOMPARE(sted->text(), QString("komponent 1 av 1 i Rør 1"));
    Klikk(f, "NyKnapp");
    Klikk(f, "NyKnapp");
    QCOMPARE(sted->text(), QString("komponent 3 av 3 i Rør 1"));
    Klikk(f, "oButton");
    QCOMPARE(sted->text(), QString("komponent 2 av 3 i Rør 1"));
    ValgtObjekt.RorDelType = c_Tror;
    ComboTypeChange();
    Nyttstikk1Click();
    QCOMPARE(sted->text(), QString("komponent 1 av 1 på stikk 1 fra komponent 2 av 3 i Rør 1"));
    // a size typed in the diameter list counts for this component when a
    // tool bar button is clicked next
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    const int32_t stikk = Pos();
    auto* dia = f.findChild<QComboBox*>("DiameterCombo")->lineEdit();
    dia->setFocus();
    dia->selectAll();
    QTest::keyClicks(dia, "160");
    QTest::mouseClick(f.Knapp("MostLeftButton"), Qt::LeftButton);
    QVERIFY(Pos() != stikk);
    QVERIFY(ValgtObjekt.Diameter != 160.0);
    DataArk.DataPointer.Read(stikk);
    HentData();
    QCOMPARE(ValgtObjekt.Diameter, 160.0);
    // "Vis liste" on the tool bar opens the run list
    QCOMPARE(f.Knapp("SpeedButton28")->toolTip(), QString("Vis liste"));
    QString tittel;
    NesteDialog([&tittel](QDialog* d) {
      tittel = d->windowTitle();
      d->reject();
    });
    Klikk(f, "SpeedButton28");
    QCOMPARE(tittel, QString("Rørstrekk"));
  }

  void theWindowKeepsItsSizeAndTheWarningsStayReadable() {
    TObjektForm f(&qplat);
    f.CreateAdvarselForm();
    f.FormCreate({S(dir.path() + "/storrelse.fluxa")});
    f.show();
    f.VisFormShow();
    SetPlatform(&rec);
    QApplication::processEvents();
    const QSize start = f.size();
    // one component of every type, every page offered, under water
    for (int t = 0; t <= MaxRorDelType; ++t) {
      if (t > 0) NyKnappClick();
      ValgtObjekt.RorDelType = static_cast<int16_t>(t);
      ValgtObjekt.KalkulerNr = 255;
      ValgtObjekt.UnderVann = 1;
      ComboTypeChange();
      QApplication::processEvents();
      QCOMPARE(f.size(), start);
    }
    while (Knapper().oButton) {
      oButtonClick();
      QApplication::processEvents();
      QCOMPARE(f.size(), start);
    }
    // narrowed and maximised, the docked warnings keep a readable width
    auto* advarsler = f.advarselForm();
    QVERIFY(!advarsler->isFloating());
    f.resize(start.width() - 350, start.height());
    QApplication::processEvents();
    QVERIFY2(advarsler->width() >= 200, qPrintable(QString::number(advarsler->width())));
    f.showMaximized();
    QApplication::processEvents();
    QVERIFY2(advarsler->width() >= 200, qPrintable(QString::number(advarsler->width())));
  }

  void yesNoWindow() {
    NesteDialog([](QDialog* d) {
      auto* nei = d->findChild<QPushButton*>("NeiKnapp");
      QVERIFY(nei && d->focusWidget() == nei);
      QCOMPARE(d->windowTitle(), QString("?"));
      d->reject();  // the window's close box
    });
    QVERIFY(!AskJaNei("Vil du SLETTE dette objektet?", false));
    NesteDialog([](QDialog* d) { d->reject(); });
    QVERIFY(AskJaNei("Vil du?", true));
    NesteDialog([](QDialog* d) { d->findChild<QPushButton*>("JaKnapp")->click(); });
    QVERIFY(AskJaNei("Vil du?", false));

    const QString lang(200, QChar('x'));
    TJaNeiForm kort("Kort?", true, nullptr), langt(lang, true, nullptr);
    QCOMPARE(kort.width(), 300);
    // A long question widens the window until the label shows all of it.
    langt.show();
    QVERIFY(langt.width() > 300);
    QVERIFY2(langt.Label->width() >= langt.Label->fontMetrics().horizontalAdvance(lang),
             qPrintable(QString("%1 < %2").arg(langt.Label->width()).arg(
                 langt.Label->fontMetrics().horizontalAdvance(lang))));
    langt.hide();
  }

  void inputWindow() {
    NesteDialog([](QDialog* d) {
      QCOMPARE(d->windowTitle(), QString("Input:"));
      auto* e = d->findChild<QLineEdit*>("Edit");
      QCOMPARE(e->selectedText(), QString("Rør 2"));
      e->setText("Sidegren");
      d->findChild<QPushButton*>("OkKnapp")->click();
    });
    QCOMPARE(InputStr("Navn på nytt rørstrekk", "Rør 2"), std::string("Sidegren"));
    // An empty default proposes the last input; a password is not shown.
    NesteDialog([](QDialog* d) {
      auto* e = d->findChild<QLineEdit*>("Edit");
      QCOMPARE(e->text(), QString("Sidegren"));
      QCOMPARE(e->echoMode(), QLineEdit::Password);
      d->findChild<QPushButton*>("AvbrytKnapp")->click();
    });
    QCOMPARE(InputStr("Passord", ""), std::string());
    QVERIFY(NumericInput);
  }
};

QTEST_MAIN(TestEditorvindu)
#include "test_editorvindu.moc"
