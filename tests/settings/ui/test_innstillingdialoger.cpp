// The e-mail, folder, backup, pipe and database settings dialogs opened
// from the main window's "Oppsett" menu: what they show, what closing them
// stores in the settings files on disk. Screenshots on request.
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/inifile.h"
#include "app/textfil.h"
#include "app/ui/ProgramIkon.h"
#include "app/ui/QtPlatform.h"
#include "Rorvar/Rorvar.h"
#include "settings/ui/InnstillingDialog.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/ui/ObjektForm.h"
#include "support/hovedvindu.h"
#include "support/testenv.h"

namespace {
// Passes true as NesteDialog's second argument; the tests queue the callback first and then
// trigger the menu, and they expect the stored values on disk once the menu call returns.
void NesteDialogOK(std::function<void(QDialog*)> f) { NesteDialog(std::move(f), true); }
// Types as a user would: focus, select all, Delete, then key clicks. Because of this, the field's
// own input checks apply, which is why letters typed into Timepris leave it empty. A failed
// QVERIFY2 returns only from this helper.
void Skriv(QWidget* d, const char* navn, const QString& tekst) {
  auto* e = d->findChild<QLineEdit*>(navn);
  QVERIFY2(e, navn);
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, tekst);
}
}  // namespace

// Drives the five settings dialogs through the main window's menu actions and checks the resulting
// settings files.
class TestInnstillingdialoger : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  // The main window is started on qplat; rec then replaces it as the platform so that started
  // programs are recorded.
  QtPlatform qplat;
  RecordingPlatform rec;
  TObjektForm* form = nullptr;

  // The database file lives in the temporary directory, which is removed with the test object.
  std::string db() const { return S(dir.path() + "/inn.fluxa"); }
  // Triggers a menu action found by object name. Any dialog callback must be queued before this
  // call.
  void Meny(const char* navn) {
    auto* a = form->findChild<QAction*>(navn);
    QVERIFY2(a, navn);
    a->trigger();
  }
  // Opens a fresh IniFile on each read, so the result reflects what is in the file.
  static std::string PaDisk(const std::string& fil, const char* seksjon, const char* nokkel) {
    return IniFile(fil).ReadString(seksjon, nokkel);
  }
  std::string Brukerfil() const { return Inifilpath + GetBrukerNavn() + ".INI"; }

 private slots:
  // SetPlatform(&rec) comes after the main window has started, so the start itself runs on qplat.
  void init() {
    form = StartHovedvindu(dir.path() + "/appdata", db(), qplat);
    SetPlatform(&rec);
  }
  void cleanup() { StoppHovedvindu(form); }

  void databaseAndPipeDialogsStoreEveryBox() {
    NesteDialogOK([](QDialog* d) {
      QCOMPARE(d->windowTitle(), QString("Oppsett Arbolink Database"));
      // Every field of the database table must have a checkbox with the same object name.
      for (const InnstillingFelt& f : DatabaseOppsett.felter) QVERIFY2(d->findChild<QCheckBox*>(f.kontroll), f.kontroll);
      d->findChild<QCheckBox*>("Auto")->setChecked(true);
      d->findChild<QCheckBox*>("Verbose")->setChecked(true);
    });
    Meny("Databaseoppsett1");
    QCOMPARE(PaDisk(InifilNavn, "ARBOLINK-SERVER", "AutoCreateRecords"), std::string("1"));
    QCOMPARE(PaDisk(InifilNavn, "ARBOLINK-SERVER", "VerboseLogging"), std::string("1"));

    NesteDialogOK([](QDialog* d) {
      QCOMPARE(d->windowTitle(), QString("Oppsett Varnholt"));
      // Letters are refused while being typed, so the price box stays empty, as the next line
      // checks.
      Skriv(d, "Timepris", "abc");  // letters cannot be typed into the price
      QCOMPARE(d->findChild<QLineEdit*>("Timepris")->text(), QString(""));
      Skriv(d, "Timepris", "725,50");
      d->findChild<QCheckBox*>("HentFlenser")->setChecked(true);
    });
    Meny("Programoppsett1");
    QCOMPARE(PaDisk(InifilNavn, "STANDARD", "Arbeid_Timepris"), std::string("725,50"));
    // The HentFlenser box is stored as LoadFlanges in STANDARD.
    QCOMPARE(PaDisk(InifilNavn, "STANDARD", "LoadFlanges"), std::string("1"));
  }

  // The database dialog shows the program's icon beside its title, and the
  // e-mail dialog's "Server:" row hides whole when mail goes through a program.
  void databaseIconAndServerLabel() {
    // A 32-by-32 image of the program icon serves as the reference for the dialog's "Ikon" label.
    const QImage ikon = ProgramIkon().pixmap(32, 32).toImage();
    QVERIFY(!ikon.isNull());
    NesteDialogOK([&ikon](QDialog* d) {
      QCOMPARE(d->objectName(), QString("TArbolinkOppsettForm"));
      QVERIFY(!d->windowIcon().isNull());
      auto* vist = d->findChild<QLabel*>("Ikon");
      QVERIFY(vist);
      // Both images are brought to the same pixel format before they are compared.
      QCOMPARE(vist->pixmap().toImage().convertToFormat(ikon.format()), ikon);
    });
    Meny("Databaseoppsett1");

    // The e-mail dialog is built directly here rather than through the menu.
    TInnstillingDialog d(EpostOppsett, form);
    d.show();
    // Page 2 is the sending page, which holds the "Server:" row.
    d.Sider()->setCurrentIndex(2);
    QLabel* merke = nullptr;
    // The label is found by its text; if several labels match, the last one is used.
    for (auto* l : d.findChildren<QLabel*>())
      if (l->text() == "Server:") merke = l;
    QVERIFY(merke);
    QVERIFY(merke->isVisible());
    d.findChild<QRadioButton*>("EksternSMTP")->setChecked(true);
    QVERIFY(!d.findChild<QWidget*>("ServerPanel")->isVisible());
    QVERIFY(!merke->isVisible());
    d.findChild<QRadioButton*>("RadioButton1")->setChecked(true);
    QVERIFY(merke->isVisible());
  }

  void folderAndBackupDialogs() {
    rec.started.clear();
    NesteDialogOK([this](QDialog* d) {
      QCOMPARE(d->windowTitle(), QString("Oppsett programmapper"));
      Skriv(d, "PDFFolder", Q(S(dir.path()) + "/pdf/"));
      Skriv(d, "XMLFolder", "");
      // A double click opens the folder.
      QTest::mouseDClick(d->findChild<QLineEdit*>("PDFFolder"), Qt::LeftButton);
    });
    Meny("Mapper1");
    QCOMPARE(PaDisk(InifilNavn, "STANDARD", "PDF-mappe"), S(dir.path()) + "/pdf/");
    QCOMPARE(PaDisk(InifilNavn, "FOLDERS", "xml_folder"), std::string());
    // The double click on the folder field started exactly one program.
    QCOMPARE(rec.started.size(), size_t(1));
    NesteDialogOK([](QDialog* d) {
      QCOMPARE(d->windowTitle(), QString("Oppsett sikkerhetskopi"));
      d->findChild<QCheckBox*>("GenBAT")->setChecked(true);
      // The backup folder is stored as FOLDERS/backup_folder, and the GenBAT checkbox as
      // STANDARD/GenerateBackupBatFile.
      Skriv(d, "SolvantaFolder", "/srv/kopi/");
    });
    Meny("Sikkerhetskopiering1");
    QCOMPARE(PaDisk(InifilNavn, "FOLDERS", "backup_folder"), std::string("/srv/kopi/"));
    QCOMPARE(PaDisk(InifilNavn, "STANDARD", "GenerateBackupBatFile"), std::string("1"));
  }

  void mailDialogSuggestsHidesAndStoresInThePrivateFile() {
    // This dialog is opened without a queued callback, because it stays open non-modal and is
    // reached by its object name.
    Meny("Oppsettavepost1");
    auto* d = form->findChild<TInnstillingDialog*>("TfmSetup");
    QVERIFY(d && d->isVisible() && !d->isModal());
    QTabWidget* t = d->Sider();
    QStringList synlige;
    // Tabs can be hidden, and only the visible ones are collected; here two are visible.
    for (int i = 0; i < t->count(); ++i)
      if (t->isTabVisible(i)) synlige << t->tabText(i);
    QCOMPARE(synlige, (QStringList{"Adresse", "Sende"}));
    // The empty account and address fields are filled with suggestions built from the login name
    // and the domain.
    QCOMPARE(d->findChild<QLineEdit*>("Account")->text(), Q(MyLoginUsername));
    QCOMPARE(d->findChild<QLineEdit*>("Email")->text(), Q(MyLoginUsername + "@" + GetDomain()));
    // The sending page: server rows through the SMTP server, login only with "Enkel pålogging".
    t->setCurrentIndex(2);
    QCOMPARE(d->findChild<QLineEdit*>("SMTPServer")->text(), Q("mail." + GetDomain()));
    QVERIFY(d->findChild<QRadioButton*>("RadioButton1")->isChecked());
    // The login panel stays hidden until authentication type 1 is chosen.
    QVERIFY(!d->findChild<QWidget*>("PaloggingPanel")->isVisible());
    d->findChild<QComboBox*>("cboAuthType")->setCurrentIndex(1);
    QVERIFY(d->findChild<QWidget*>("PaloggingPanel")->isVisible());
    Skriv(d, "edtPassword", "hemmelig");
    d->findChild<QLineEdit*>("Password")->setText("abc");
    Skriv(d, "SMTPPort", "587");
    d->findChild<QComboBox*>("SMTPKryptering")->setCurrentIndex(1);
    d->findChild<QRadioButton*>("EksternSMTP")->setChecked(true);
    // Once mail goes through a program, the port box is disabled and the program box is shown.
    QVERIFY(!d->findChild<QWidget*>("SMTPPort")->isEnabled());
    QVERIFY(d->findChild<QWidget*>("eMailProgramName")->isVisible());
    QVERIFY(!d->findChild<QWidget*>("ServerPanel")->isVisible());
    d->findChild<QComboBox*>("eMailProgramName")->setCurrentText("Thunderbird");
    // Closing the non-modal dialog stores its values, and every check below reads the per-user
    // file.
    d->close();
    // The POP3 password has the same scrambled form as in the non-UI test; the SMTP password is
    // stored as typed.
    QCOMPARE(PaDisk(Brukerfil(), "Pop3", "ServerPassword"), std::string("zbdf2"));
    QCOMPARE(PaDisk(Brukerfil(), "Smtp", "ServerPassword"), std::string("hemmelig"));
    QCOMPARE(PaDisk(Brukerfil(), "Smtp", "MailProgram"), std::string("Thunderbird"));
    QCOMPARE(PaDisk(Brukerfil(), "Smtp", "ExternalProgram"), std::string("1"));
    // The combo boxes are stored as their indexes: the authentication type as "1" and the
    // encryption as "1".
    QCOMPARE(PaDisk(Brukerfil(), "Smtp", "SMTPAuthenticationType"), std::string("1"));
    QCOMPARE(PaDisk(Brukerfil(), "Smtp", "SMTPPort"), std::string("587"));
    QCOMPARE(PaDisk(Brukerfil(), "Smtp", "SMTPKryptering"), std::string("1"));
    QCOMPARE(PaDisk(Brukerfil(), "Pop3", "ServerUser"), MyLoginUsername);
    struct stat st;
    QCOMPARE(stat(Brukerfil().c_str(), &st), 0);
    // As in the non-UI test, only the owner may read or write the per-user file.
    QCOMPARE(st.st_mode & 0777, 0600u);
  }

  void screenshots() {
    // Skipped unless the environment variable names an output folder.
    const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS");
    if (ut.isEmpty()) QSKIP("VARNHOLT_SCREENSHOTS er ikke satt");
    const QString mappe = QString::fromUtf8(ut);
    QDir().mkpath(mappe);
    struct Bilde { const char* handling; const char* fil; };
    for (const Bilde& b : {Bilde{"Databaseoppsett1", "oppsett-database"}, Bilde{"Programoppsett1", "oppsett-ror"},
                           Bilde{"Mapper1", "oppsett-mapper"}, Bilde{"Sikkerhetskopiering1", "oppsett-sikkerhetskopi"}}) {
      // Each menu dialog is captured into a PNG before it is accepted.
      NesteDialogOK([mappe, b](QDialog* d) { d->grab().save(mappe + "/" + b.fil + ".png"); });
      Meny(b.handling);
    }
    TInnstillingDialog d(EpostOppsett, form);
    d.show();
    // Each e-mail tab is selected, the dialog is resized to fit it, and events are processed
    // before the capture.
    for (int i = 0; i < d.Sider()->count(); ++i) {
      d.Sider()->setCurrentIndex(i);
      d.adjustSize();
      QApplication::processEvents();
      d.grab().save(mappe + "/oppsett-epost-" + d.Sider()->tabText(i).toLower() + ".png");
    }
  }
};

QTEST_MAIN(TestInnstillingdialoger)
#include "test_innstillingdialoger.moc"
