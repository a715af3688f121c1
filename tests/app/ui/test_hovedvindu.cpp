// The main window frame, the docked warnings window, and the real program
// started and ended the way a desktop session does it.
#include <QDesktopServices>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/inifile.h"
#include "app/textfil.h"
#include "app/ui/AdvarselForm.h"
#include "app/ui/QtPlatform.h"
#include "Varvindu/ui/ObjektForm.h"
#include "support/vindustart.h"

// Catches the addresses handed to the desktop.
class UrlOpptak : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void ta(const QUrl& u) { urls << u; }
};

class TestHovedvindu : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QtPlatform plat;

  QString appdata() const { return dir.path() + "/appdata"; }

 private slots:
  void init() {
    StartVindusProgram(S(appdata()), &plat);
  }
  void cleanup() { SetPlatform(nullptr); }

  void statusBarAndDockedWarnings() {
    {
      TObjektForm form(&plat);
      form.CreateAdvarselForm();
      form.show();
      QCOMPARE(form.windowTitle(), QString("Varnholt 6.18"));
      auto* p0 = form.findChild<QLabel*>("StatusPanel0");
      auto* p1 = form.findChild<QLabel*>("StatusPanel1");
      QVERIFY(p0 && p1);
      QCOMPARE(p0->width(), 208);
      QCOMPARE(p1->width(), 80);

      NyAdvarsel(11, "Finner ikke materialfilen");
      QCOMPARE(form.StatusPanel(1), QString("RØRDATA: "));
      QCOMPARE(form.StatusPanel(2), QString("Finner ikke materialfilen"));
      auto* dock = form.findChild<QDockWidget*>("AdvarselForm");
      QVERIFY(dock);
      QCOMPARE(dock->windowTitle(), QString("Feilmeldinger, advarsler og hint ..."));
      QVERIFY(!dock->isFloating());
      QCOMPARE(form.dockWidgetArea(dock), Qt::RightDockWidgetArea);
      auto* list = dock->findChild<QListWidget*>("AdvarselListe");
      QCOMPARE(list->count(), 1);
      QCOMPARE(list->item(0)->text(), QString("RØRDATA:  Finner ikke materialfilen"));
      QVERIFY(list->font().bold());

      NyAdvarsel(100, "Et hint");
      QCOMPARE(form.StatusPanel(2), QString("Finner ikke materialfilen"));  // hints stay off it
      QCOMPARE(list->count(), 2);
      SlettAdvarsler();
      QCOMPARE(list->count(), 0);
      QCOMPARE(form.StatusPanel(1), QString());

      dock->setFloating(true);
      form.close();
    }
    // Leaving it floating is remembered, and the next window floats it again.
    QVERIFY(GetRegBoolean("AdvarselFormFloating"));
    TObjektForm again(&plat);
    again.CreateAdvarselForm();
    QVERIFY(again.advarselForm()->isFloating());
  }

  void programStartsAndEndsOnSigterm() {
    QString etc = appdata() + "/Solvanta/etc";
    QDir().mkpath(etc);
    QFile ini(etc + "/solvanta.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[STANDARD]\r\nLogToFile=1\r\n");
    ini.close();
    QDir(appdata() + "/Solvanta/data").removeRecursively();

    QProcess prog;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("APPDATA", appdata());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    prog.setProcessEnvironment(env);
    prog.start(VARNHOLT_BIN_DIR "/varnholt", {"--debug"});
    QVERIFY(prog.waitForStarted());
    // The settings file is rewritten once the start-up has run.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(appdata() + "/Solvanta/data/fluxa"), 20000);
    QTest::qWait(500);
    ::kill(static_cast<pid_t>(prog.processId()), SIGTERM);
    QVERIFY(prog.waitForFinished(20000));
    QCOMPARE(prog.exitStatus(), QProcess::NormalExit);
    QCOMPARE(prog.exitCode(), 0);

    IniFile written(S(etc + "/solvanta.ini"));
    QCOMPARE(written.ReadString("INI_SELF", "MODIFIED_INIVERSION"), std::string("5.36"));
    QVERIFY(!written.ReadString("FOLDERS", "xml_folder").empty());
    QFile log(appdata() + "/Solvanta/log/varnholt.log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    QByteArray text = log.readAll();
    for (const char* l : {" START: ", " INIFIL: ", " BRUKER: ", " Starter Varnholt 6.18-519 30.10.2011",
                          " AVSLUTTER PROGRAM. "})
      QVERIFY2(text.contains(l), l);
  }

  void documentsAreOpenedNeverRun() {
    // What the desktop is handed is caught here instead of opened.
    UrlOpptak opptak;
    QDesktopServices::setUrlHandler("file", &opptak, "ta");
    QDesktopServices::setUrlHandler("sftp", &opptak, "ta");
    // A report that is a script with the executable bit, as every file on a
    // FAT or CIFS mount looks.
    const QString dok = dir.path() + "/rapport.html";
    QFile f(dok);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(("#!/bin/sh\ntouch '" + dir.path() + "/kjort'\n").toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    plat.ApneDokument(S(dok));
    plat.ApneDokument("sftp://ola:hemmelig@post/x");
    QTest::qWait(1000);
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("sftp");
    QVERIFY(!QFile::exists(dir.path() + "/kjort"));
    // Both went to the desktop, the address without its password.
    QCOMPARE(opptak.urls, (QList<QUrl>{QUrl::fromLocalFile(dok), QUrl("sftp://ola@post/x")}));
  }

  void stopSignalEndsStartUpMessageBox() {
    // A file that is not a database: the program says so in a message box
    // before its window is shown. A stop signal must end it there, cleanly.
    QString etc = appdata() + "/Solvanta/etc";
    QDir().mkpath(etc);
    QFile ini(etc + "/solvanta.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[STANDARD]\r\nLogToFile=1\r\n");
    ini.close();
    const QString fil = dir.path() + "/notater.fluxa";
    const QByteArray innhold = QByteArray("Dette er ikke en database.\n").repeated(200);
    QFile f(fil);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(innhold);
    f.close();

    QProcess prog;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("APPDATA", appdata());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    prog.setProcessEnvironment(env);
    prog.start(VARNHOLT_BIN_DIR "/varnholt", {"--debug", fil});
    QVERIFY(prog.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(appdata() + "/Solvanta/data/fluxa"), 20000);
    QTest::qWait(2000);
    QCOMPARE(prog.state(), QProcess::Running);  // the box waits for an answer
    ::kill(static_cast<pid_t>(prog.processId()), SIGTERM);
    const bool endte = prog.waitForFinished(5000);
    if (!endte) {
      prog.kill();
      prog.waitForFinished(5000);
    }
    QVERIFY2(endte, "SIGTERM did not end the program while its start-up message box was shown");
    QCOMPARE(prog.exitStatus(), QProcess::NormalExit);
    QCOMPARE(prog.exitCode(), 0);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), innhold);
    // The exit sequence ran: the settings and the whole log were written.
    IniFile written(S(etc + "/solvanta.ini"));
    QCOMPARE(written.ReadString("INI_SELF", "MODIFIED_INIVERSION"), std::string("5.36"));
    QFile log(appdata() + "/Solvanta/log/varnholt.log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains(" AVSLUTTER PROGRAM. "));
  }

  void withoutDisplayItSaysWhatToDo() {
    QProcess prog;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(v);
    env.insert("APPDATA", appdata());
    prog.setProcessEnvironment(env);
    prog.start(VARNHOLT_BIN_DIR "/varnholt", {});
    QVERIFY(prog.waitForFinished(20000));
    QCOMPARE(prog.exitCode(), 2);
    QVERIFY(prog.readAllStandardError().contains("xvfb-run"));
  }
};

QTEST_MAIN(TestHovedvindu)
#include "test_hovedvindu.moc"
