// The network windows used as a user would: the download window's progress
// and "Avbryt" against a local HTTP server, "Ny epost" delivering to a local
// SMTP server, "Postnummer" fetching its register, the backup copying real
// folders with rsync, the system information pages, the connection test,
// the shortcuts and the colour chart; screenshots on request.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/hs_reg.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "net/epost.h"
#include "net/nedlasting.h"
#include "net/postnummer.h"
#include "net/sikkerhetskopi.h"
#include "net/tjenere.h"
#include "net/ui/HttpDownloadForm.h"
#include "net/ui/NettMeny.h"
#include "net/ui/PostnummerForm.h"
#include "net/ui/SendSMTPForm.h"
#include "net/ui/Snarveier.h"
#include "Varvindu/ui/DesktopForm.h"
#include "Varvindu/ui/ObjektForm.h"
#include "net/ui/SysInfoForm.h"
#include "net/ui/SystemBackupForm.h"
#include "output/ui/PrintForm.h"
#include "output/utskrift.h"
#include "support/nestedialog.h"
#include "support/testenv.h"
#include "support/vindustart.h"
#include "Varvindu/Varvindu.h"

namespace fs = std::filesystem;

namespace {

// Returns the folder named by VARNHOLT_SCREENSHOTS, or an empty string when the variable is unset,
// and that empty result is what turns every screenshot off.
QString Skjermbilder() { return QString::fromUtf8(qgetenv("VARNHOLT_SCREENSHOTS")); }

// Saves a PNG of `w` as `<folder>/<navn>.png`, creating the folder first. It does nothing when no
// folder is set, so tests can call it freely.
void Bilde(QWidget* w, const QString& navn) {
  const QString mappe = Skjermbilder();
  if (mappe.isEmpty()) return;
  QDir().mkpath(mappe);
  // Pending events are handled before grabbing so the widget's latest text and layout are painted
  // into the picture.
  QApplication::processEvents();
  w->grab().save(mappe + "/" + navn + ".png");
}

// Points the SMTP settings at the local test server on `port` and sets the sender's address and
// name. The writes happen between SwapToUserIni and SwapToMainIni, and ResetStdSec ends the
// section choice before the swap back.
void SettSmtp(int port) {
  SwapToUserIni();
  SetStdSec("Smtp");
  SetRegStr("ServerName", "127.0.0.1");
  SetRegInt("SMTPPort", port);
  SetRegBoolean("ExternalProgram", false);
  SetStdSec("Email");
  SetRegStr("PersonalEmail", "ola@firma.no");
  SetRegStr("EmailName", "Ola Nordmann");
  ResetStdSec();
  SwapToMainIni();
}

}  // namespace

class TestNettvinduer : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  // Records the messages shown and the programs or paths started, so tests can count and read them
  // instead of seeing dialogs.
  RecordingPlatform plat;
  // Parent for the windows installed in init. It is recreated for each test, and deleting it in
  // cleanup removes every window parented to it.
  QWidget* eier = nullptr;
  // The temporary folder with a trailing slash, so file names can be appended directly.
  std::string root() const { return S(dir.path()) + "/"; }

 private slots:
  // Runs before each test: a fresh program start with its data under the temporary folder, then
  // the message list is emptied so each test's message counts start at zero.
  void init() {
    StartVindusProgram(root() + "appdata", &plat);
    plat.messages.clear();
    LogToFile = true;
    eier = new QWidget;
    eier->resize(900, 600);
    InstallNettVinduer(eier);
  }
  // Runs after each test. The platform is unset after the windows are deleted, so nothing later
  // reaches the recorder of a finished test.
  void cleanup() {
    delete eier;
    SetPlatform(nullptr);
  }

  void nedlastingViserFremdriftOgKanAvbrytes() {
    fs::create_directories(root() + "tjener");
    // The server serves files from `tjener` and is stopped when `http` goes out of scope at the
    // end of the test.
    TestTjener http("httptjener.py", {root() + "tjener"});
    QVERIFY(http.port() > 0);
    THttpDownloadForm* f = HttpDownloadForm();
    const std::string mal = root() + "stor.bin";
    // The target starts with "gammel" so the test can prove that a cancelled download leaves the
    // old content untouched.
    WriteFileBytes(mal, "gammel");
    QString prosent, bytes;
    int maks = 0, verdi = 0;
    bool sett = false;
    // Looks at the window while the transfer runs, then presses "Avbryt".
    QTimer sjekk;
    // Every 20 ms while the download runs, this checks the window. `chopped(1)` drops the trailing
    // '%' before the number is read, and `sett` makes it act only once, at the first tick at or
    // above 40%.
    connect(&sjekk, &QTimer::timeout, [&] {
      auto* lp = f->findChild<QLabel*>("LPercent");
      if (!sett && f->isVisible() && lp->text().chopped(1).toInt() >= 40) {
        sett = true;
        prosent = lp->text();
        bytes = f->findChild<QLabel*>("LBytes")->text();
        maks = f->findChild<QProgressBar*>("ProgressBar1")->maximum();
        verdi = f->findChild<QProgressBar*>("ProgressBar1")->value();
        Bilde(f, "nedlasting");
        f->findChild<QPushButton*>("AvbrytKnapp")->click();
      }
    });
    sjekk.start(20);
    // DownloadHTTPFile blocks until the transfer ends, but the timer still fires during it, which
    // is how "Avbryt" gets clicked mid-transfer. It returns false because the download was
    // cancelled.
    QVERIFY(!DownloadHTTPFile(mal, http.url("/stor?n=3000000&ms=20")));
    sjekk.stop();
    QVERIFY(sett);
    // Cancelled part-way: a whole percentage, the kilobytes received out of
    // 3 000 000 bytes = 2929 KB, and the bar (in kilobytes) at the same point.
    const QRegularExpressionMatch pm = QRegularExpression("^(\\d+)%$").match(prosent);
    QVERIFY2(pm.hasMatch(), qPrintable(prosent));
    const int pst = pm.captured(1).toInt();
    QVERIFY2(pst >= 40 && pst < 100, qPrintable(prosent));
    const QRegularExpressionMatch bm = QRegularExpression("^(\\d+) KB av 2929 KB$").match(bytes);
    QVERIFY2(bm.hasMatch(), qPrintable(bytes));
    // The shown kilobytes must give the shown percentage within one point; for example, 1500 KB
    // gives 1500 * 100 / 2929 = 51, which matches "51%".
    QVERIFY2(std::abs(bm.captured(1).toInt() * 100 / 2929 - pst) <= 1, qPrintable(bytes + " / " + prosent));
    QCOMPARE(maks, 2930);  // 3 000 000 / 1024 = 2929.7, rounded up
    // The bar's value against its maximum must agree too: 1500 * 100 / 2930 = 51.
    QVERIFY2(std::abs(verdi * 100 / maks - pst) <= 1, qPrintable(QString::number(verdi)));
    // After cancelling, the window is hidden, no ".part" file is left, and exactly one message
    // mentioning "avbrutt" was shown.
    QVERIFY(!f->isVisible());
    QCOMPARE(QString::fromStdString(ReadFileBytes(mal)), QString("gammel"));
    QVERIFY(!fs::exists(mal + ".part"));
    QCOMPARE(plat.messages.size(), size_t(1));
    QVERIFY(QString::fromStdString(plat.messages[0].text).contains("avbrutt"));

    // Unknown size: the bar moves without an end (a busy bar: range 0..0)
    // and the label keeps "0%" while the bytes received are counted. The
    // body comes in ten pieces 100 ms apart, so the window is seen mid-way.
    bool ubestemt = false, annet = false;
    // This adds a second handler to the same timer. The first one stays connected but does
    // nothing, because `sett` is already true.
    connect(&sjekk, &QTimer::timeout, [&] {
      auto* bar = f->findChild<QProgressBar*>("ProgressBar1");
      // Ticks before the window is visible, or before the byte label has switched to the "mottatt"
      // form, are ignored, so they count as neither case.
      if (!f->isVisible() || !f->findChild<QLabel*>("LBytes")->text().endsWith(" mottatt")) return;
      if (bar->minimum() == 0 && bar->maximum() == 0 && f->findChild<QLabel*>("LPercent")->text() == "0%")
        ubestemt = true;
      else
        annet = true;
    });
    // A 5 ms interval is used so several ticks land inside the transfer.
    sjekk.start(5);
    QVERIFY(DownloadHTTPFile(mal, http.url("/ukjent?ms=100")));
    sjekk.stop();
    QVERIFY(ubestemt);
    QVERIFY(!annet);
    // The whole body, 1200 bytes, replaced "gammel" in the target file.
    QCOMPARE(ReadFileBytes(mal).size(), size_t(1200));
    QCOMPARE(f->findChild<QLabel*>("LPercent")->text(), QString("0%"));
  }

  void epostvinduetSenderTilSmtpTjener() {
    fs::create_directories(root() + "inn");
    TestTjener smtp("smtptjener.py", {root() + "inn"});
    QVERIFY(smtp.port() > 0);
    SettSmtp(smtp.port());
    // The last recipient comes back when none is given.
    SwapToUserIni();
    // This recipient is what the form is expected to offer when the dialog opens.
    SetRegStr("LastEmailAddress", "kari@kunde.no");
    SwapToMainIni();
    const std::string fil = root() + "rør.pobj";
    WriteFileBytes(fil, std::string(3056, '\x5A'));
    // Naming the 3056-byte file here makes the mail form attach it, as the eFilename check below
    // shows.
    SisteObjektFilNavn = fil;
    bool sendt = false;
    // The handler is run on the next dialog opened, which is the one Sendobjektpepost1Click shows,
    // and it runs while that dialog is open.
    NesteDialog([&](QDialog* d) {
      auto* f = qobject_cast<TSendSMTPForm*>(d);
      QVERIFY(f);
      QCOMPARE(f->windowTitle(), QString("Ny epost"));
      QCOMPARE(f->eMottager->currentText(), QString("kari@kunde.no"));
      QCOMPARE(f->eEmne->text(), QString("Rørobjekt"));
      QCOMPARE(f->eBody->toPlainText(), QString("Sender rørfil (objekt)."));
      QCOMPARE(f->eFilename->text(), Q(fil));
      QVERIFY(f->SendKnapp->isEnabled());
      // An empty recipient disables "Send", and typing one enables it again.
      f->eMottager->setCurrentText("");
      QVERIFY(!f->SendKnapp->isEnabled());
      QTest::keyClicks(f->eMottager->lineEdit(), "per@kunde.no");
      QVERIFY(f->SendKnapp->isEnabled());
      f->eBody->setPlainText("Hei Per,\nher er røret.");
      Bilde(f, "epost");
      f->SendKnapp->click();
      // This is set only after the click, so a handler that was never called or stopped early
      // leaves it false.
      sendt = true;
    });
    Sendobjektpepost1Click();
    QVERIFY(sendt);
    // No message means the send reported no error.
    QVERIFY(plat.messages.empty());
    // The SMTP test server writes each mail it receives as melding-N.eml, plus an .env file with
    // the sender and recipient, one per line.
    QVERIFY(fs::exists(root() + "inn/melding-1.eml"));
    QCOMPARE(QString::fromStdString(ReadFileBytes(root() + "inn/melding-1.env")),
             QString("ola@firma.no\nper@kunde.no\n"));
    // The new recipient replaces the one stored before.
    QCOMPARE(Q(SisteMottaker()), QString("per@kunde.no"));
  }

  void postnummerHenterRegisteretNaarDetMangler() {
    fs::create_directories(root() + "tjener");
    // The register is served as tilbud5.txt, as tab-separated rows with CRLF endings: code, place,
    // municipality number, municipality and category letter.
    WriteFileBytes(root() + "tjener/tilbud5.txt", "6750\tST\xC5LE\t1502\tMOLDE\tB\r\n0150\tOSLO\t0301\tOSLO\tP\r\n");
    TestTjener http("httptjener.py", {root() + "tjener"});
    // Only host and port are stored here, with no scheme.
    SetRegStr("PostnummerServer", http.vert());
    VisPostnummer(eier);
    auto* f = eier->findChild<TPostnummerForm*>("PostnummerForm");
    QVERIFY(f);
    // Without a register the download button shows and the place reads "?".
    QVERIFY(f->LastNedKnapp->isVisible());
    QCOMPARE(f->lPostSted->text(), QString("?"));
    f->LastNedKnapp->click();
    QVERIFY(!f->LastNedKnapp->isVisible());
    // After the download, the shown code is looked up. The county and the category text are not
    // fields of the file, so the form derives them from the row.
    QCOMPARE(f->lPostSted->text(), QString("STÅLE"));
    QCOMPARE(f->lFylke->text(), QString("MØRE OG ROMSDAL"));
    QCOMPARE(f->lKategori->text(), QString("Både gateadresse og postboks"));
    // Three digits do nothing; the fourth looks the code up.
    f->ePostNr->clear();
    QTest::keyClicks(f->ePostNr, "015");
    QCOMPARE(f->lPostSted->text(), QString("STÅLE"));
    QTest::keyClicks(f->ePostNr, "0");
    QCOMPARE(f->lPostSted->text(), QString("OSLO"));
    QCOMPARE(f->Lkommunenr->text(), QString("0301"));
    // An unknown code gives "?" in every field.
    f->ePostNr->setText("9999");
    QCOMPARE(f->lKommune->text(), QString("?"));
    f->ePostNr->setText("6750");
    Bilde(f, "postnummer");
    f->close();
  }

  void sikkerhetskopiKopiererOgMelderFeil() {
    SetStdSec("FOLDERS");
    SetRegStr("backup_folder", root() + "kopi");
    SetRegStr("windows_backup_folder", root() + "winkopi");
    ResetStdSec();
    // The path ends with '/', which is why the tooltip check strips its last character.
    WriteFileBytes(SolvantaPath("xml") + "prøve.xml", "<a/>");
    VisSikkerhetskopi(eier);
    auto* f = eier->findChild<TSystemBackupForm*>("SystemBackupForm");
    QVERIFY(f);
    // A fresh settings file: only "Solvanta programdata", its children disabled.
    QVERIFY(f->bokser[bSolvantaProgram]->isChecked());
    QVERIFY(!f->bokser[bData]->isEnabled());
    // Unticking the parent leaves nothing chosen, so Start is disabled until a folder is ticked.
    f->bokser[bSolvantaProgram]->click();
    QVERIFY(!f->StartKnapp->isEnabled());
    f->bokser[bXml]->click();
    f->bokser[bEtc]->click();
    QVERIFY(f->StartKnapp->isEnabled());
    QCOMPARE(f->bokser[bXml]->toolTip(), Q(SolvantaPath("xml").substr(0, SolvantaPath("xml").size() - 1)));
    // Ferdig carries a bool: true only when every chosen folder was copied.
    QSignalSpy ferdig(f, &TSystemBackupForm::Ferdig);
    f->StartKnapp->click();
    // The copy runs while the event loop turns, so the test waits up to 20 s for the signal.
    QVERIFY(ferdig.wait(20000));
    QCOMPARE(ferdig.at(0).at(0).toBool(), true);
    QCOMPARE(QString::fromStdString(ReadFileBytes(root() + "kopi/xml/prøve.xml")), QString("<a/>"));
    QVERIFY(fs::exists(root() + "kopi/etc/solvanta.ini"));
    // The bar counts folders: 2 for xml and etc.
    QCOMPARE(f->Fremdrift->value(), 2);
    Bilde(f, "sikkerhetskopi");
    // A folder that is missing ("Mine dokumenter" of a home without one) is
    // named at the end; the others are copied all the same.
    const QByteArray hjem = qgetenv("HOME");
    // A home without Documents makes "Mine dokumenter" fail. HOME is restored right after the
    // wait, before any check can end the test.
    qputenv("HOME", (root() + "hjem").c_str());
    fs::create_directories(root() + "hjem");
    // Removing the old copy makes the second run copy everything anew.
    fs::remove_all(root() + "kopi");
    f->bokser[bMineDokumenter]->click();
    f->StartKnapp->click();
    QVERIFY(ferdig.wait(20000));
    qputenv("HOME", hjem);
    QCOMPARE(ferdig.at(1).at(0).toBool(), false);
    QCOMPARE(QString::fromStdString(ReadFileBytes(root() + "kopi/xml/prøve.xml")), QString("<a/>"));
    QVERIFY(fs::exists(root() + "kopi/etc/solvanta.ini"));
    QCOMPARE(f->Fremdrift->value(), 2);
    QCOMPARE(plat.messages.size(), size_t(1));
    // Three folders were chosen and two were copied, so the one message gives that count and names
    // the missing path.
    QVERIFY2(QString::fromStdString(plat.messages[0].text).contains("2 av 3 mapper ble kopiert"),
             plat.messages[0].text.c_str());
    QVERIFY2(QString::fromStdString(plat.messages[0].text).contains(Q(root() + "hjem/Documents")),
             plat.messages[0].text.c_str());
    Bilde(f, "sikkerhetskopi-feil");
    // Unticking it again leaves xml and etc for the runs below.
    f->bokser[bMineDokumenter]->click();
    plat.messages.clear();
    // Through the command file, where the copy of "etc" cannot be made (a
    // file stands in its way): that folder is named, "xml" is copied.
    SetRegBoolean("GenerateBackupBatFile", true);
    fs::create_directories(root() + "kopi2");
    // A plain file named "etc" in the target keeps rsync from making that folder.
    WriteFileBytes(root() + "kopi2/etc", "x");
    SetStdSec("FOLDERS");
    SetRegStr("backup_folder", root() + "kopi2");
    ResetStdSec();
    f->StartKnapp->click();
    QVERIFY(ferdig.wait(20000));
    // On failure, the status text and the generated command file are printed to help explain it.
    QVERIFY2(!ferdig.at(2).at(0).toBool(), qPrintable(f->Status->text() + " " + Q(ReadFileBytes(KommandofilSti()))));
    QCOMPARE(plat.messages.size(), size_t(1));
    const QString melding = QString::fromStdString(plat.messages[0].text);
    QVERIFY2(melding.contains("etc mislyktes") && melding.contains("1 av 2 mapper ble kopiert"), qPrintable(melding));
    QCOMPARE(QString::fromStdString(ReadFileBytes(root() + "kopi2/xml/prøve.xml")), QString("<a/>"));
    // A target that is not a folder on this machine: refused before rsync runs.
    SetStdSec("FOLDERS");
    // A Windows-style path does not exist here, so the run is refused before anything is copied.
    SetRegStr("backup_folder", "D:\\Sikkerhet");
    ResetStdSec();
    f->StartKnapp->click();
    // QTRY_COMPARE polls the event loop until the fourth Ferdig arrives.
    QTRY_COMPARE(ferdig.count(), 4);
    QCOMPARE(ferdig.at(3).at(0).toBool(), false);
    QVERIFY2(QString::fromStdString(plat.messages.back().text).contains("Windows-sti"), plat.messages.back().text.c_str());
    f->close();
    // The ticks are kept.
    QCOMPARE(LesBackupValg().v[bXml], true);
    QCOMPARE(LesBackupValg().v[bSolvantaProgram], false);
  }

  void systeminformasjonSider() {
    // The argument list is shown in ParamMemo, one argument per line.
    TSysInfoForm f(eier, {"--debug", "fil.fluxa"});
    f.show();
    QCOMPARE(f.windowTitle(), QString("Solvanta systeminformasjon"));
    QCOMPARE(f.findChild<QLabel*>("v_init")->text(), QString("5.36"));
    QCOMPARE(f.findChild<QLabel*>("xmlv")->text(), QString("Solvanta XMLAPI 1.30"));
    QCOMPARE(f.findChild<QPlainTextEdit*>("ParamMemo")->toPlainText(), QString("--debug\nfil.fluxa"));
    QVERIFY(f.findChild<QLabel*>("PhysMem")->text().endsWith(" KB"));
    QVERIFY(f.findChild<QLabel*>("n_fil")->text().contains(Q(InifilNavn).toHtmlEscaped()));
    // Screenshot names for the tabs, in tab order.
    const char* sider[] = {"program", "filer", "system", "arbolink", "harvesk", "rapport"};
    for (int i = 0; i < f.Sider()->count(); ++i) {
      f.Sider()->setCurrentIndex(i);
      Bilde(&f, QString("systeminfo-") + sider[i]);
    }
    // A click on the data folder opens it.
    emit f.findChild<QLabel*>("cData")->linkActivated("#");
    QCOMPARE(Q(plat.started.back()), Q(SolvantaPath("data")));
    // "forhåndsvisning" shows the print engine's test page in the preview.
    InstallPrintForm(eier);
    emit f.findChild<QLabel*>("Forhandsvisning")->linkActivated("#");
    QVERIFY(PrintForm()->isVisible());
    // PrintPreView is a std::function. Its target must be a plain function pointer equal to
    // nopaint.
    QVERIFY(PrintPreView.target<void (*)()>() && *PrintPreView.target<void (*)()>() == &nopaint);
    PrintForm()->close();
    // With no arguments the memo is hidden and the label says so.
    TSysInfoForm uten(eier, {});
    QCOMPARE(uten.findChild<QLabel*>("lParameter")->text(), QString("Ingen parametere til programmet"));
    QVERIFY(uten.findChild<QPlainTextEdit*>("ParamMemo")->isHidden());
  }

  void tilkoblingstestViserFeil() {
    bool vist = false;
    IPTestFeilVist = [&](TIPTestForm* f) {
      vist = true;
      QCOMPARE(f->Label1->text(), QString("Kan ikke koble til: 127.0.0.1:1"));
      QCOMPARE(f->Panel1->palette().color(QPalette::Window), QColor(240, 160, 160));
      QVERIFY(f->OkKnapp->isVisible());
      Bilde(f, "tilkoblingstest");
      f->OkKnapp->click();
    };
    // With the third argument true, a failure shows the window and returns -1. With false it
    // returns -1 without the window, and a server that answers gives 0.
    QCOMPARE(TestTCPConnection("127.0.0.1", 1, true, eier), -1);
    QVERIFY(vist);
    vist = false;
    QCOMPARE(TestTCPConnection("127.0.0.1", 1, false, eier), -1);
    QVERIFY(!vist);
    fs::create_directories(root() + "tjener");
    TestTjener http("httptjener.py", {root() + "tjener"});
    QCOMPARE(TestTCPConnection("127.0.0.1", http.port(), true, eier), 0);
    // The hook is cleared so later tests do not call into this test's lambda.
    IPTestFeilVist = nullptr;
  }

  void snarveierOgServeroppsett() {
    QMainWindow hoved;
    auto* f = new TDesktopForm(&hoved);
    f->Vis();
    QCOMPARE(f->findChild<QLabel*>("HTTPLabel")->text(), QString("HTTP"));
    // Fills in the server setup dialog that SpeedButton4 opens, then accepts it.
    NesteDialog([](QDialog* d) {
      auto* s = qobject_cast<TServerOppsettForm*>(d);
      QVERIFY(s);
      QCOMPARE(s->windowTitle(), QString("Webserver"));
      s->navn->setText("Intranett");
      s->server->setText("intra");
      s->mappe->setText("docs");
      s->SSLL->setChecked(true);
      Bilde(s, "serveroppsett");
      s->accept();
    });
    f->findChild<QToolButton*>("SpeedButton4")->click();
    QCOMPARE(f->findChild<QLabel*>("HTTPLabel")->text(), QString("Intranett"));
    QTest::mouseClick(f->findChild<QLabel*>("HTTPLabel"), Qt::LeftButton);
    // With SSL ticked, the label opens https, with the server and folder joined.
    QCOMPARE(Q(plat.started.back()), QString("https://intra/docs"));
    Bilde(f, "snarveier");
    f->close();
  }

  // The chart and the postal codes sit in the main window's "Verktøy"
  // menu; the chart opens from there, and comes back where it was closed.
  void fargekodeOgMenyer() {
    // The main window takes a Qt platform when built. The recorder is set afterwards, so that
    // messages and starts from here on are recorded.
    QtPlatform qt;
    TObjektForm hoved(&qt);
    SetPlatform(&plat);
    QMenu* verktoy = nullptr;
    // The menu is found by its shown text, and the chart action by its object name, which must
    // belong to that menu.
    for (QAction* a : hoved.menuBar()->actions())
      if (a->text() == "Verktøy") verktoy = a->menu();
    QVERIFY(verktoy);
    QStringList punkter;
    for (QAction* a : verktoy->actions()) punkter << a->text();
    QVERIFY2(punkter.contains("Fargekode medier offshore"), qPrintable(punkter.join('|')));
    QVERIFY2(punkter.contains("Postnummer"), qPrintable(punkter.join('|')));
    auto* fargekode = hoved.findChild<QAction*>("Offshorefargekodermedier1");
    QVERIFY(fargekode && verktoy->actions().contains(fargekode));

    fargekode->trigger();
    auto* f = hoved.findChild<TOffshoreColorForm*>("OffshoreColorForm");
    QVERIFY(f);
    QVERIFY(f->isVisible());
    QCOMPARE(f->windowTitle(), QString("Fargekode medier offshore"));
    QVERIFY(f->findChild<QLabel*>("Farge8")->styleSheet().contains("#ff0000"));
    Bilde(f, "fargekode");
    // The position at close is saved and given to the next window of this kind.
    f->move(123, 77);
    f->close();
    QVERIFY(!f->isVisible());
    delete f;  // as at the next start of the program: a new window
    fargekode->trigger();
    f = hoved.findChild<TOffshoreColorForm*>("OffshoreColorForm");
    QVERIFY(f && f->isVisible());
    QCOMPARE(f->pos(), QPoint(123, 77));
    f->close();
  }
};

// Builds the QApplication and runs each private slot in turn, with init and cleanup around every
// test.
QTEST_MAIN(TestNettvinduer)
#include "test_nettvinduer.moc"
