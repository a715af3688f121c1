// The company, invoicing and print settings dialog: what it shows, what its
// buttons store (in the settings file on disk) and its standard-text files.
#include <sys/resource.h>

#include <csignal>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/hs_reg.h"
#include "app/inifile.h"
#include "app/ui/QtPlatform.h"
#include "output/utskrift.h"
#include "Varvindu/ui/ObjektForm.h"
#include "settings/Oppsett.h"
#include "settings/ui/OppsettDialog.h"
#include "support/testenv.h"
#include "support/vindustart.h"

// Tests the company, invoicing and print settings dialog against the shared settings file on disk,
// using a recording platform for messages.
class TestOppsettDialog : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  // Records the messages the program shows, so the tests can count them and read their text.
  RecordingPlatform plat;

  QString appdata() const { return dir.path() + "/appdata"; }
  // Reads a STANDARD key from a fresh IniFile, so the value is what the file holds.
  std::string PaDisk(const std::string& key) {
    IniFile ini(InifilNavn);
    return ini.ReadString("STANDARD", key);
  }
  // A missing widget stops the whole test run with qFatal instead of failing only one check.
  template <class W>
  static W* Finn(QWidget* d, const char* navn) {
    W* w = d->findChild<W*>(navn);
    if (!w) qFatal("mangler %s", navn);
    return w;
  }
  static void Klikk(QWidget* d, const char* knapp) { Finn<QPushButton>(d, knapp)->click(); }

 private slots:
  // Each test starts from an empty appdata folder and a reset print engine. Known values are
  // seeded, and UpdateFile writes them, so tests that compare file bytes start from a file that
  // already holds those values.
  void init() {
    QDir(appdata()).removeRecursively();
    ResetPrintEngine();
    plat.messages.clear();
    StartVindusProgram(S(appdata()), &plat);
    SetRegStr("Firma_Navn", "Rørlegger Hansen AS");
    SetRegInt("Skriver_ToppMarg", 12);
    SetRegStr("Arbeid_BorteProsent", "JA");
    SetRegInt("KroneAvrunding", 1);
    SetRegStr("Arbeid_PauseTid1", "11:30");
    SetRegInt("Arbeid_PauseLengd1", 30);
    Inifil().UpdateFile();
  }
  // Removes the recording platform after each test.
  void cleanup() { SetPlatform(nullptr); }

  void showsEveryPageFilledFromTheSettings() {
    TOppsettDialog d;
    d.show();
    QCOMPARE(d.windowTitle(), QString("Oppsett Harvesk SQL versjon 6.00-519 30.10.2011 (init 5.36)"));
    QStringList sider;
    for (int i = 0; i < d.sider()->count(); ++i) sider << d.sider()->tabText(i);
    // Seven pages, in this order, with their shortcut ampersands.
    QCOMPARE(sider, (QStringList{"&Firma", "&Avdeling", "Arbei&d", "&Regnskap", "Faktura", "&Utskrift", "&Tekster"}));
    // Every field in OppsettFelter must have a widget with its control name.
    for (const OppsettFelt& f : OppsettFelter) QVERIFY2(d.findChild<QWidget*>(f.kontroll), f.kontroll);
    QCOMPARE(d.sider()->currentIndex(), 0);  // opens on "Firma"
    // The department page's column heads are shortcuts to their columns, so
    // they show "Avdeling" and "Timekonto", not a literal "&".
    int hoder = 0;
    // The two column heads carry a shortcut, and each must have a buddy widget for it to go to.
    for (QLabel* l : d.findChildren<QLabel*>())
      if (l->text() == "&Avdeling" || l->text() == "Time&konto") {
        ++hoder;
        QVERIFY2(l->buddy(), qPrintable(l->text()));
      }
    QCOMPARE(hoder, 2);
    for (const char* m : {"Memo", "SdtTekst", "StdTekst2", "Bransjetekst", "Leveringstekst"})
      QVERIFY2(d.findChild<QPlainTextEdit*>(m), m);

    QCOMPARE(Finn<QLineEdit>(&d, "bNavn")->text(), QString("Rørlegger Hansen AS"));
    QCOMPARE(Finn<QLineEdit>(&d, "topp")->text(), QString("12"));
    QVERIFY(Finn<QRadioButton>(&d, "Prosent")->isChecked());
    QVERIFY(Finn<QCheckBox>(&d, "Kravrunding")->isChecked());
    QCOMPARE(Finn<QLineEdit>(&d, "Pausetid1")->text(), QString("11:30"));
    QCOMPARE(Finn<QSpinBox>(&d, "PauseLengd1")->value(), 30);
    // Opening and filling the dialog does not count as storing.
    QVERIFY(!d.Lagret);
    QVERIFY(plat.messages.empty());  // missing text files are no error
  }

  void brukStoresConversionsAndWritesTheFile() {
    TOppsettDialog d;
    d.show();
    // Invalid input: letters in the margin store 25 rather than the 12 seeded in init, letters in
    // the giro box store -4, and the Kroner radio stores "NEI".
    Finn<QLineEdit>(&d, "topp")->setText("abc");
    Finn<QLineEdit>(&d, "Giro")->setText("xyz");
    Finn<QLineEdit>(&d, "bTelefon")->setText("73 99 99 99");
    Finn<QRadioButton>(&d, "Kroner")->setChecked(true);
    Finn<QCheckBox>(&d, "VisSkriver")->setChecked(true);
    Finn<QComboBox>(&d, "FakturaDager")->setEditText("21 dager");
    Finn<QLineEdit>(&d, "ArbeidStart")->setText("");
    Klikk(&d, "Bruk");
    // Bruk stores the values and sets Lagret, but keeps the dialog open.
    QVERIFY(d.Lagret);
    QVERIFY(d.isVisible());
    QCOMPARE(PaDisk("Skriver_ToppMarg"), std::string("25"));
    QCOMPARE(PaDisk("Girojustering"), std::string("-4"));
    QCOMPARE(PaDisk("Firma_Telefon"), std::string("73 99 99 99"));
    QCOMPARE(PaDisk("Arbeid_BorteProsent"), std::string("NEI"));
    QCOMPARE(PaDisk("Skriver_VisDialog"), std::string("1"));
    QCOMPARE(PaDisk("FakturaDager"), std::string("21 dager"));
    // An empty start time is stored as an empty value.
    QCOMPARE(PaDisk("Arbeid_ArbeidstidStart"), std::string(""));

    // "Hent" throws away what was typed since.
    Finn<QLineEdit>(&d, "bNavn")->setText("Noe annet");
    // Hent reloads the fields from the settings, which discards the typed name.
    Klikk(&d, "Hent");
    QCOMPARE(Finn<QLineEdit>(&d, "bNavn")->text(), QString("Rørlegger Hansen AS"));
  }

  // A settings file that cannot be written is said, with the reason; the
  // old file stays.
  void aFailedSettingsWriteIsShown() {
    // A snapshot of the file's bytes is taken to prove later that the failed save left it
    // unchanged.
    const std::string foer = ReadFileBytes(InifilNavn);
    TOppsettDialog d;
    d.show();
    plat.messages.clear();
    // A longer name makes the new file larger than the old one.
    Finn<QLineEdit>(&d, "bNavn")->setText("Rørlegger Hansen og Sønner Aksjeselskap");
    struct rlimit grense {};
    getrlimit(RLIMIT_FSIZE, &grense);
    // The file size limit is set to the old file's size, so writing the larger file exceeds it.
    const struct rlimit liten = {static_cast<rlim_t>(foer.size()), grense.rlim_max};
    // With SIGXFSZ ignored, going over the limit makes the write fail instead of ending the
    // process; the handler is set before the limit is lowered.
    const auto gammel = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &liten);
    Klikk(&d, "Ok");
    // The limit and the signal handler are restored right after the click, before any further file
    // access.
    setrlimit(RLIMIT_FSIZE, &grense);
    signal(SIGXFSZ, gammel);
    // Exactly one message is shown, and it gives the failure and says the file is as before.
    QCOMPARE(plat.messages.size(), size_t(1));
    QVERIFY2(plat.messages[0].text.find("Kan ikke lagre innstillingene") != std::string::npos,
             plat.messages[0].text.c_str());
    QVERIFY2(plat.messages[0].text.find("Filen er som før") != std::string::npos, plat.messages[0].text.c_str());
    QCOMPARE(ReadFileBytes(InifilNavn), foer);
    // What was typed is kept for the session and saved once there is room.
    QCOMPARE(GetRegStr("Firma_Navn"), std::string("Rørlegger Hansen og Sønner Aksjeselskap"));
    // Once the limit is lifted, the kept values save, and the file holds the name in its
    // single-byte form.
    QVERIFY(LagreInnstillingsfil());
    QVERIFY(ReadFileBytes(InifilNavn).find("Firma_Navn=R\xF8rlegger Hansen og S\xF8nner") != std::string::npos);
  }

  void avbrytLeavesTheFileAndVisOppsettSaysSo() {
    const std::string foer = ReadFileBytes(InifilNavn);
    // A zero-delay timer runs inside the modal loop that VisOppsett starts, so it must be queued
    // before the call.
    QTimer::singleShot(0, [] {
      auto* d = qobject_cast<TOppsettDialog*>(QApplication::activeModalWidget());
      QVERIFY(d);
      d->findChild<QLineEdit*>("bNavn")->setText("Endret");
      d->findChild<QLineEdit*>("topp")->setText("99");
      d->findChild<QPushButton*>("Avbryt")->click();
    });
    // Cancelling returns false and leaves the file's bytes unchanged.
    QVERIFY(!VisOppsett());
    QCOMPARE(ReadFileBytes(InifilNavn), foer);
    // The edits are discarded in memory too, not only on disk.
    QCOMPARE(GetRegStr("Firma_Navn"), std::string("Rørlegger Hansen AS"));

    // After "Bruk", cancelling still reports that something was stored.
    QTimer::singleShot(0, [] {
      // Bruk followed by Avbryt makes VisOppsett return true, because something was stored.
      auto* d = QApplication::activeModalWidget();
      d->findChild<QPushButton*>("Bruk")->click();
      d->findChild<QPushButton*>("Avbryt")->click();
    });
    QVERIFY(VisOppsett());
  }

  // The rest of this file opens the dialog directly; this is the user's
  // way in: "Harvesk oppsett" in the main window opens it modal over the
  // main window, filled from the settings.
  void mainWindowMenuOpensIt() {
    // The form gets its own QtPlatform, and plat is installed only after the form has been built.
    QtPlatform qt;
    TObjektForm form(&qt);
    SetPlatform(&plat);
    QAction* handling = form.findChild<QAction*>("Oppsett1");
    QVERIFY(handling);
    QCOMPARE(handling->text(), QString("Harvesk oppsett"));
    bool vist = false, modal = false;
    QWidget* eier = nullptr;
    QString firma;
    // The callback reads the modal dialog and closes it; its results are checked after trigger()
    // returns.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<TOppsettDialog*>(QApplication::activeModalWidget());
      vist = d != nullptr;
      if (!d) return;
      modal = d->isModal();
      eier = d->parentWidget();
      firma = d->findChild<QLineEdit*>("bNavn")->text();
      d->findChild<QPushButton*>("Avbryt")->click();
    });
    handling->trigger();
    QVERIFY(vist);
    QVERIFY(modal);
    // The dialog's parent is the main window.
    QCOMPARE(eier, static_cast<QWidget*>(&form));
    QCOMPARE(firma, QString("Rørlegger Hansen AS"));
  }

  void defaultPrinterStoresMinusOneAndNoPrinterIsSaid() {
    // A stored printer position of 3 may not exist on this machine.
    SetRegInt("Skriver_Index", 3);
    TOppsettDialog d;
    d.show();
    auto* standard = Finn<QCheckBox>(&d, "StandardSkriver");
    auto* skriver = Finn<QComboBox>(&d, "Skriver");
    // The checks depend on whether the machine has any printers.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
      QVERIFY(!Finn<QLabel>(&d, "IngenSkrivere")->isHidden());
      QVERIFY(!skriver->isEnabled());
      // With no printers, the stored position shows "StandardSkriver" checked and the printer box
      // disabled.
      QVERIFY(standard->isChecked());  // a stored position without that printer
    } else {
      QVERIFY(Finn<QLabel>(&d, "IngenSkrivere")->isHidden());
      // Picking a printer unchecks "StandardSkriver".
      skriver->setCurrentIndex(0);
      QVERIFY(!standard->isChecked());
    }
    // Checking "StandardSkriver" clears the printer box to -1, and Ok then stores -1 under both
    // printer keys.
    standard->setChecked(true);
    QCOMPARE(skriver->currentIndex(), -1);
    Klikk(&d, "Ok");
    QCOMPARE(PaDisk("Skriver_Index"), std::string("-1"));
    QCOMPARE(PaDisk("Skriver_IndexBrev"), std::string("-1"));
  }

  void landscapeSwitchesThePrintEngineAtOnce() {
    TOppsettDialog d;
    d.show();
    QVERIFY(!RotatedView);
    Finn<QCheckBox>(&d, "Orientering")->setChecked(true);
    // The print engine's flag changes as soon as the box is toggled, while the setting itself is
    // not yet stored.
    QVERIFY(RotatedView);
    QVERIFY(!GetRegBoolean("RotatedView"));  // stored only with Bruk or Ok
  }

  void standardTextFiles() {
    const auto filer = Standardtekster();
    // File 1 is written before the dialog opens and shows in SdtTekst; file 3 belongs to
    // Bransjetekst.
    QVERIFY(SkrivStandardtekst(filer[1].fil, "Hentes på lager\nRing først"));
    TOppsettDialog d;
    d.show();
    QCOMPARE(Finn<QPlainTextEdit>(&d, "SdtTekst")->toPlainText(), QString("Hentes på lager\nRing først"));
    QCOMPARE(Finn<QPlainTextEdit>(&d, "Bransjetekst")->toPlainText(), QString());
    Finn<QPlainTextEdit>(&d, "Bransjetekst")->setPlainText("Rørlegger\nElektro");
    // Ok writes the edited text to file 3, which did not exist before.
    Klikk(&d, "Ok");
    QVERIFY(FileExists(filer[3].fil));
    std::string tekst;
    QVERIFY(LesStandardtekst(filer[3].fil, tekst));
    QCOMPARE(QString::fromStdString(tekst), QString("Rørlegger\nElektro"));

    // Only the first file's read failure is reported.
    for (int i : {0, 2}) {
      // Files 0 and 2 are replaced by directories so that reading them fails.
      QFile::remove(Q(filer[i].fil));
      QVERIFY(ForceDirectories(filer[i].fil));
    }
    TOppsettDialog igjen;
    igjen.show();
    // Two files fail to read, but only one message is shown.
    QCOMPARE(plat.messages.size(), size_t(1));
    QCOMPARE(plat.messages[0].title, std::string("Feil"));
    QCOMPARE(plat.messages[0].text, std::string("Feil under åpning av filen med standardtekster."));
  }

  // Not a check: every page, for a person to look at.
  void screenshots() {
    // Skipped unless the environment variable names an output folder.
    const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS");
    if (ut.isEmpty()) QSKIP("VARNHOLT_SCREENSHOTS er ikke satt");
    QDir().mkpath(QString::fromUtf8(ut));
    // Extra fields are seeded so that the pages show fuller content.
    SetRegStr("Firma_PostNr", "7010");
    SetRegStr("Firma_PostSted", "Trondheim");
    SetRegStr("Firma_Epost", "post@hansen.no");
    SetRegStr("Skriver_HeaderFont", "Arial");
    TOppsettDialog d;
    d.show();
    // The file names follow the page order, one name for each of the seven pages.
    const char* navn[] = {"firma", "avdeling", "arbeid", "regnskap", "faktura", "utskrift", "tekster"};
    for (int i = 0; i < d.sider()->count(); ++i) {
      d.sider()->setCurrentIndex(i);
      QApplication::processEvents();
      d.grab().save(QString::fromUtf8(ut) + "/oppsett-" + navn[i] + ".png");
    }
  }
};

QTEST_MAIN(TestOppsettDialog)
#include "test_oppsettdialog.moc"
