// The main window's command surface: every menu item, tool button and key
// triggered by its name and checked against what it opened or changed; the
// object palette; the start-up options and shortcut windows; the settings
// written when the window closes.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <set>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/hs_reg.h"
#include "app/ui/QtPlatform.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Objektvalg.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/ui/DesktopForm.h"
#include "Varvindu/ui/Kommandoer.h"
#include "Varvindu/ui/ObjektForm.h"
#include "Varvindu/ui/ObjektValgForm.h"
#include "Varvindu/ui/Smaavinduer.h"
#include "app/ui/AdvarselForm.h"
#include "output/ui/PrintForm.h"
#include "output/ui/TegneForm.h"
#include "output/utskrift.h"
#include "support/nestedialog.h"
#include "support/testenv.h"
#include "support/vindustart.h"

namespace {

// Answers the file dialog that is about to open with `fil`.
void VelgFil(const QString& fil) {
  // NesteDialog hands the next dialog that opens to this callback. A dialog that is not a file
  // dialog is rejected, so a command that opens something unexpected is cancelled rather than left
  // waiting. A file dialog gets the name typed into its name field, found by object name, and is
  // accepted.
  NesteDialog([fil](QDialog* d) {
    auto* fd = qobject_cast<QFileDialog*>(d);
    if (!fd) return d->reject();
    if (auto* e = fd->findChild<QLineEdit*>("fileNameEdit")) e->setText(fil);
    d->accept();
  });
}

// A visible window of that class, when there is one.
QWidget* SynligVindu(const char* klasse) {
  // allWidgets also yields child widgets, so isWindow keeps only top-level ones. The first match
  // wins, and the order of allWidgets is not fixed, so with two such windows either may be
  // returned.
  for (QWidget* w : QApplication::allWidgets())
    if (w->isWindow() && w->isVisible() && w->inherits(klasse)) return w;
  return nullptr;
}

// The data sheet's current record position. Tests compare it before and after a command to tell
// which component became current.
int32_t Pos() { return DataArk.DataPointer.Pos; }

// Folder of the XML reference files in the source tree. The trailing slash lets a file name be
// appended directly, as in Kilde + "flens.xml".
const std::string Kilde = std::string(VARNHOLT_SOURCE_DIR) + "/data/xml/";

}  // namespace

// Each test slot runs on a window started fresh by init() and destroyed by cleanup(). The cases in
// a slot run in order and share the state the earlier ones left behind.
class TestHovedmeny : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  // The window is built on qplat. rec is installed only after start-up, so afterwards the core's
  // questions are answered from rec.answers, its text prompts from rec.inputs, and the files it
  // opens are recorded in rec.started.
  QtPlatform qplat;
  RecordingPlatform rec;
  // Recreated by Start(). cleanup() destroys it before the platform is cleared.
  std::unique_ptr<TObjektForm> f;
  // Incremented by init() so that every test gets an appdata folder of its own, e.g. appdata1,
  // appdata2.
  int nr = 0;

  // The database Start() opens; init() removes it first, so each test begins with a new one.
  std::string db() const { return S(dir.path() + "/rør.fluxa"); }
  std::string andre() const { return S(dir.path() + "/andre.fluxa"); }

  // findChild searches recursively by object name, so items in submenus are found too; the result
  // is null when no action has that name.
  QAction* Handling(const char* navn) { return f->menuBar()->findChild<QAction*>(navn); }
  QMenu* Meny(const char* navn) { return f->menuBar()->findChild<QMenu*>(navn); }
  // Opens the menus down to the item as the user would (so that their
  // enabling rules run), then chooses it.
  void Velg(const char* navn) {
    QAction* a = Handling(navn);
    QVERIFY2(a, navn);
    std::vector<QMenu*> kjede;
    // Walks up from the item while the parent is a QMenu and inserts each menu at the front. An
    // item in a submenu of "Oppsett2" gives [Oppsett2, submenu], so the outer menu is "shown"
    // first, as when the user opens it.
    for (QObject* p = a->parent(); auto* m = qobject_cast<QMenu*>(p); p = p->parent()) kjede.insert(kjede.begin(), m);
    for (QMenu* m : kjede) emit m->aboutToShow();
    // Fails when the enabling rules left the item disabled, for instance a command without a
    // handler, which cannot be chosen.
    QVERIFY2(a->isEnabled(), navn);
    a->trigger();
    // Lets queued work started by the trigger finish before the caller checks its effect.
    QApplication::processEvents();
  }
  // Creates the warning form before FormCreate opens db(). The window is then shown and made
  // active, so that key clicks sent later reach its shortcuts.
  void Start() {
    f = std::make_unique<TObjektForm>(&qplat);
    f->CreateAdvarselForm();
    f->FormCreate({db()});
    f->show();
    f->VisFormShow();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    // Installed only now, so start-up itself runs against qplat.
    SetPlatform(&rec);  // the core's questions are answered by the test
  }
  void Tast(int tast, Qt::KeyboardModifiers mod = Qt::NoModifier, QWidget* mål = nullptr) {
    // By default the key goes to the ComboType widget inside the main window, so the window's own
    // shortcuts receive it; mål sends it to a chosen widget instead.
    QTest::keyClick(mål ? mål : f->findChild<QWidget*>("ComboType"), static_cast<Qt::Key>(tast), mod);
    QApplication::processEvents();
  }
  void Bilde(QWidget* w, const QString& navn) {
    // Screenshots are taken only when VARNHOLT_SCREENSHOTS names a folder; otherwise this returns
    // at once.
    const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS");
    if (ut.isEmpty()) return;
    QDir().mkpath(QString::fromUtf8(ut));
    // Pending paints are processed first so that the grab shows the current state.
    QApplication::processEvents();
    w->grab().save(QString::fromUtf8(ut) + "/" + navn + ".png");
  }

 private slots:
  void init() {
    // Clears the answers, inputs, questions and started files left behind by the previous test.
    rec = RecordingPlatform{};
    // Each test starts as a new user: nothing remembered from the one before.
    StartVindusProgram(S(dir.path() + "/appdata" + QString::number(++nr)), &qplat);
    // A second database for "Åpne ...".
    std::filesystem::remove(andre());
    // Opened right after being removed, so it starts as a new database; EditorSlutt closes it
    // again, leaving db() for Start() to open.
    QVERIFY(opendatabase(andre()));
    EditorSlutt();
    std::filesystem::remove(db());
    Start();
  }
  void cleanup() {
    // The window goes first, so anything it does while closing still reaches rec.
    f.reset();
    SetPlatform(nullptr);
  }

  void menusFollowTheCommandTable() {
    // The top-level titles must match the list exactly, in order.
    QStringList topp;
    for (QAction* a : f->menuBar()->actions()) topp << a->text();
    QCOMPARE(topp, QStringList({"&Fil", "Rediger", "Søk", "&Vis", "Rørstrekk", "&Tilknytning", "&XML-datafiler",
                                "Verktøy", "&Oppsett", "Hjelp"}));
    int venter = 0;
    // For each command of kind Handling, the action must carry the table's text, shortcut and
    // parent menu, found by object name. It is enabled exactly when the command has a handler;
    // otherwise its tooltip gives the reason.
    for (const Kommando& k : Kommandoer()) {
      if (k.slag != Kommando::Handling) continue;
      QAction* a = Handling(k.navn);
      QVERIFY2(a, k.navn);
      QCOMPARE(a->text(), Q(k.tekst));
      QCOMPARE(a->parent()->objectName(), QString(k.meny));
      QCOMPARE(a->shortcut(), QKeySequence(k.tast));
      // A command that is not there yet says so and cannot be chosen.
      QCOMPARE(a->isEnabled(), k.handling != nullptr);
      if (!k.handling) {
        QCOMPARE(a->toolTip(), QString(IkkeTilgjengelig));
        ++venter;
      }
    }
    // The tool's own items stand before the calculator, which stays last.
    QStringList verktoy;
    for (QAction* a : Meny("Verktoy1")->actions())
      if (!a->isSeparator()) verktoy << a->objectName();
    QCOMPARE(verktoy.last(), QString("Kalkulator1"));
    QVERIFY(verktoy.indexOf("Postnummer1") == verktoy.indexOf("Offshorefargekodermedier1") + 1);
    // Tool buttons and object menu items of such commands: disabled, with the reason.
    QCOMPARE(f->ventendeKnapper(), (std::set<std::string>{}));

    // Screenshots of the window with each menu open (a popup is a window of
    // its own: it is painted over the main window where it opens).
    if (qgetenv("VARNHOLT_SCREENSHOTS").isEmpty()) return;
    for (const char* navn : {"Fil1", "Rediger2", "Vis1", "XMLdatafiler1", "Verktoy1", "Oppsett2", "Hjelp1"}) {
      QMenu* m = Meny(navn);
      // Run by hand so the items get their enabled state before the popup is grabbed.
      emit m->aboutToShow();
      QPixmap bilde = f->grab();
      QPainter maler(&bilde);
      const QRect tittel = f->menuBar()->actionGeometry(m->menuAction());
      // The bottom-left corner of the menu's title, converted from menu bar to window coordinates;
      // the popup is painted from there.
      const QPoint der = f->menuBar()->mapTo(f.get(), tittel.bottomLeft());
      // Marks the open title with a translucent blue band over its rectangle.
      maler.fillRect(QRect(f->menuBar()->mapTo(f.get(), tittel.topLeft()), tittel.size()), QColor(48, 140, 198, 90));
      maler.drawPixmap(der, m->grab());
      // one submenu opened beside its item
      for (QAction* a : m->actions())
        if (a->menu() && (std::strcmp(navn, "Oppsett2") == 0 || std::strcmp(navn, "XMLdatafiler1") == 0)) {
          const QRect r = m->actionGeometry(a);
          // Placed at the popup's right edge, overlapping it by 4 px, level with its item.
          maler.drawPixmap(der + QPoint(m->width() - 4, r.top()), a->menu()->grab());
          break;
        }
      maler.end();
      const QString ut = QString::fromUtf8(qgetenv("VARNHOLT_SCREENSHOTS"));
      QDir().mkpath(ut);
      // Digits are stripped and the name lowercased, so "XMLdatafiler1" is saved as
      // hovedvindu-meny-xmldatafiler.png.
      bilde.save(ut + "/hovedvindu-meny-" + QString(navn).remove(QRegularExpression("[0-9]")).toLower() + ".png");
    }
  }

  void everyMenuCommandDoesWhatItSays() {
    // The component current at start; later cases tell old from new components by comparing
    // against it.
    const int32_t forste = Pos();
    int32_t siste = 0;
    const QString dok = dir.path() + "/tegning.pdf";
    {
      QFile d(dok);
      QVERIFY(d.open(QIODevice::WriteOnly));
      // Only a PDF header is written: the document commands need an existing file, not a readable
      // drawing.
      d.write("%PDF-1.4\n");
    }
    // Number of pipe runs before the cases; Nyttrrstrekk1 and Liste1 expect one more.
    const size_t runs = RorStrekkListe().size();
    // A case names an action, prepares what it needs in foer and checks the result in etter.
    struct Tilfelle {
      const char* navn;
      std::function<void()> foer;
      std::function<void()> etter;
    };
    // A window command: the window of class `klasse` opens (a modal one is
    // closed again by the poller, a modeless one after the check).
    QTimer lukker;
    QString apnet;
    std::set<QWidget*> foer;
    // Every 50 ms, any modal window is closed and its class noted, so a modal window cannot block
    // the loop below.
    connect(&lukker, &QTimer::timeout, this, [&] {
      if (QWidget* d = QApplication::activeModalWidget()) {
        apnet = d->metaObject()->className();
        d->close();
      }
    });
    // What a dialog showed, noted in its callback and checked after it: a
    // dialog that never opens leaves it empty.
    QString sett;
    int32_t treff1 = 0, treff2 = 0;
    // The window's class counts either when the poller closed it as a modal or when it is found
    // afterwards among the top-level windows that were not visible before. klasse is captured by
    // value; the rest refers to locals that outlive the case list.
    const auto Vindu = [&](const char* navn, const char* klasse) -> Tilfelle {
      return {navn, [&] {
                apnet.clear();
                foer.clear();
                for (QWidget* w : QApplication::topLevelWidgets())
                  if (w->isVisible()) foer.insert(w);
                lukker.start(50);
              },
              [&, klasse] {
                lukker.stop();
                for (QWidget* w : QApplication::topLevelWidgets())
                  if (w->isVisible() && !foer.count(w) && w->inherits(klasse)) {
                    apnet = w->metaObject()->className();
                    w->close();
                  }
                // apnet is cleared before each case, so a window that never opened fails with an
                // empty name.
                QVERIFY2(apnet == klasse, qPrintable(apnet));
              }};
    };
    const std::vector<Tilfelle> tilfeller = {
        {"RedigerNy", [] {}, [&] {
           QVERIFY(Pos() != forste);
           siste = Pos();
           QCOMPARE(DataArk.DataPointer.yUp, forste);
         }},
        {"Kopier1", [] {}, [] { QVERIFY(Rediger2Click().LimInn); }},
        {"Liminn1", [] {}, [&] { QVERIFY(Pos() != siste && Pos() != forste); }},
        {"Slett1", [&] { rec.answers = {true}; }, [&] { QVERIFY(Pos() == siste || Pos() == forste); }},
        {"Oppdater1", [] {
           // The value is changed behind the form's back; Oppdater1 must read it back into the
           // diameter box.
           ValgtObjekt.Diameter = 160;
           LagreData();
         }, [&] { QCOMPARE(f->findChild<QComboBox*>("DiameterCombo")->currentText(), QString("160")); }},
        {"Sketterrrnr1", [&] {
           // Two components of one item number with another between them:
           // the search finds the first, "Søk videre" the second.
           TopButtonClick();
           ValgtObjekt.Vare.Varenr.set("V-4711");
           LagreData();
           treff1 = Pos();
           NyKnappClick();  // a new component takes over the values of the one above
           ValgtObjekt.Vare.Varenr.set("V-1");
           LagreData();
           NyKnappClick();
           ValgtObjekt.Vare.Varenr.set("V-4711");
           LagreData();
           treff2 = Pos();
           BottomButtonClick();
           // Typed in lower case while the item numbers are in upper case: the match must ignore
           // case, while the last search string is kept as typed.
           rec.inputs = {"v-4711"};
         }, [&] {
           // An empty input list shows the search prompt consumed the scripted text.
           QVERIFY(rec.inputs.empty());
           QCOMPARE(SisteLetStr, std::string("v-4711"));
           QCOMPARE(Pos(), treff1);
         }},
        {"Finnnesteforekomst1", [] {}, [&] { QCOMPARE(Pos(), treff2); }},
        {"egne1", [] {}, [&] {
           QVERIFY(f->Knapp("TegneKnapp")->isChecked());
           QVERIFY(SynligVindu("TTegneForm"));
         }},
        {"Objekt1", [] {}, [&] {
           QVERIFY(!f->objektValg()->isHidden());
           // The check mark is set when the menu is about to show, so the menu is shown again
           // before it is read.
           emit Meny("Vis1")->aboutToShow();
           QVERIFY(Handling("Objekt1")->isChecked());
         }},
        {"Snarveier1", [] {}, [&] {
           QVERIFY(f->desktopForm()->isVisible());
           QCOMPARE(f->desktopForm()->width(), TDesktopForm::Bredde);
         }},
        {"Nyttrrstrekk1", [&] { rec.inputs = {"Rør 2"}; }, [&] { QCOMPARE(RorStrekkListe().size(), runs + 1); }},
        {"Liste1", [&] {
           sett.clear();
           NesteDialog([&](QDialog* d) {
             auto* l = d->findChild<QListWidget*>("Liste");
             // Records the dialog's class and how many runs its list holds, or -1 when it has no
             // list.
             sett = QString("%1 %2").arg(d->metaObject()->className()).arg(l ? l->count() : -1);
             d->reject();
           });
         }, [&] { QCOMPARE(sett, QString("TRorstrekkForm %1").arg(runs + 1)); }},
        {"Nydokumenttilknytning1", [&] { VelgFil(dok); }, [&] { QCOMPARE(Q(DokumentNavn()), dok); }},
        {"pnedokument1", [] {}, [&] { QCOMPARE(Q(rec.started.back()).trimmed(), dok); }},
        {"Slettdokumenttilknytning1", [&] { rec.answers = {true}; }, [] { QVERIFY(DokumentNavn().empty()); }},
        {"Nyttnotat1", [] {
           NesteDialog([](QDialog* d) {
             d->findChild<QPlainTextEdit*>("Memo")->setPlainText("Sjekk flensene\nfør trykkprøven");
             d->findChild<QPushButton*>("LagreKnapp")->click();
           });
         }, [] { QCOMPARE(LesNotat(), std::string("Sjekk flensene\r\nfør trykkprøven")); }},
        {"Visnotat1", [&] {
           sett.clear();
           NesteDialog([&](QDialog* d) {
             auto* memo = d->findChild<QPlainTextEdit*>("Memo");
             sett = memo ? memo->toPlainText() : "uten notatfelt";
             d->reject();
           });
         }, [&] { QCOMPARE(sett, QString("Sjekk flensene\nfør trykkprøven")); }},
        {"pnenymaterialfil1", [] { VelgFil(Q(Kilde + "materiale.xml")); },
         [] { QCOMPARE(GetRegStr("SisteMaterialFil"), Kilde + "materiale.xml"); }},
        {"pnenymediefil1", [] { VelgFil(Q(Kilde + "vesker.xml")); },
         [] { QCOMPARE(GetRegStr("SisteVeskeFil"), Kilde + "vesker.xml"); }},
        {"pnenysveisemaskinfil1", [] { VelgFil(Q(Kilde + "sveis.xml")); },
         [] { QCOMPARE(GetRegStr("SisteSveisemaskinFil"), Kilde + "sveis.xml"); }},
        {"pnenyutstyrfil1", [] { VelgFil(Q(Kilde + "utstyr.xml")); },
         [] { QCOMPARE(GetRegStr("SisteUtstyrFil"), Kilde + "utstyr.xml"); }},
        {"pnenytappestedfil1", [] { VelgFil(Q(Kilde + "tappsted.xml")); },
         [] { QCOMPARE(GetRegStr("SisteTappestedFil"), Kilde + "tappsted.xml"); }},
        {"Flenser1", [] { VelgFil(Q(Kilde + "flens.xml")); },
         [] { QCOMPARE(GetRegStr("SisteFlensFil"), Kilde + "flens.xml"); }},
        {"Oppvarming1", [] {}, [] { QVERIFY(SynligVindu("TVarmeform")); }},
        {"FMTverrfagligmerkesystem1", [] {}, [] { QVERIFY(SynligVindu("TTFMform")); }},
        {"Geometri1", [] {}, [] { QVERIFY(SynligVindu("TPytagorasForm")); }},
        {"Veskesyle1", [] {}, [] { QVERIFY(SynligVindu("TVeskeTankForm")); }},
        {"Kalkulator1", [] {}, [] { QVERIFY(SynligVindu("TKalkulatorForm")); }},
        {"Oppsett1", [&] {
           sett.clear();
           NesteDialog([&](QDialog* d) {
             sett = d->objectName();
             d->reject();
           });
         }, [&] { QCOMPARE(sett, QString("OppsettDialog")); }},
        {"Oppstart1", [] {
           // Set beforehand, so the dialog must show the box as checked.
           SetRegBoolean("LogToFile", true);
           NesteDialog([](QDialog* d) {
             auto* tmp = d->findChild<QCheckBox*>("DeleteTemporaryFiles");
             auto* sys = d->findChild<QCheckBox*>("DeleteSystemTemporaryFiles");
             QVERIFY(d->findChild<QCheckBox*>("LogToFile")->isChecked());
             // The system temporary files box is enabled only while the temporary files box is
             // checked.
             QVERIFY(!tmp->isChecked() && !sys->isEnabled());
             tmp->click();
             QVERIFY(sys->isEnabled());
             sys->click();
             d->findChild<QCheckBox*>("LogToFile")->click();
             d->reject();  // closing any way stores the boxes
           });
         }, [] {
           QVERIFY(GetRegBoolean("DeleteTemporaryFiles") && GetRegBoolean("DeleteSystemTemporaryFiles"));
           QVERIFY(!GetRegBoolean("LogToFile"));
         }},
        {"Opprettprogrammapper1", [&] {
           // A program folder is removed first, so that "creating again" can be seen; the yes
           // answers the question checked below.
           std::filesystem::remove_all(SolvantaPath("export\\csv"));
           rec.answers = {true};
         }, [&] {
           QCOMPARE(rec.questions.back(), std::string("Opprette alle programmapper på nytt?"));
           QVERIFY(std::filesystem::is_directory(SolvantaPath("export\\csv")));
         }},
        {"Plastrrhjelp1", [] {}, [&] {
           // the manual of the build tree, handed to the desktop
           QVERIFY(Q(rec.started.back()).endsWith("/doc/html/fluxenta/index.html"));
           QVERIFY(QFile::exists(Q(rec.started.back())));
         }},
        {"pnedatamappen1", [] {}, [&] { QVERIFY(Q(rec.started.back()).contains("data/fluxa")); }},
        {"pnefil1", [&] { VelgFil(Q(andre())); }, [&] { QVERIFY(f->windowTitle().contains("andre.fluxa")); }},
        {"Ny1", [&] { VelgFil(dir.path() + "/ny.fluxa"); }, [&] {
           QVERIFY(f->windowTitle().contains("ny.fluxa"));
           QVERIFY(QFile::exists(dir.path() + "/ny.fluxa"));
         }},
        Vindu("Utskrift1", "TRapportform"),
        Vindu("EksporterEpanet1", "QFileDialog"),
        Vindu("Backup1", "TSystemBackupForm"),
        Vindu("Databaseinformasjon1", "TDataBaseInfoForm"),
        Vindu("Rdigermaterialfil1", "TReferanseRedigerForm"),
        Vindu("Redigerveskefil1", "TReferanseRedigerForm"),
        Vindu("Redigersveisemaskiner1", "TReferanseRedigerForm"),
        Vindu("Utstyr1", "TReferanseRedigerForm"),
        Vindu("appesteder1", "TReferanseRedigerForm"),
        Vindu("RedigerFlenser1", "TReferanseRedigerForm"),
        Vindu("Referanser1", "TReferanseRedigerForm"),
        Vindu("Gjenger1", "TReferanseRedigerForm"),
        Vindu("Offshorefargekodermedier1", "TOffshoreColorForm"),
        Vindu("Postnummer1", "TPostnummerForm"),
        Vindu("Programoppsett1", "TInnstillingDialog"),
        Vindu("Mapper1", "TInnstillingDialog"),
        Vindu("Oppsettavepost1", "TInnstillingDialog"),
        Vindu("Sikkerhetskopiering1", "TInnstillingDialog"),
        Vindu("Databaseoppsett1", "TInnstillingDialog"),
        Vindu("FTPserver1", "TServerOppsettForm"),
        Vindu("Omprogrammet1", "TSysInfoForm"),
        Vindu("Oppdaterdirektefrainternett1", "QMessageBox"),
        {"Lastnedfilerpinternett1", [] {}, [&] { QVERIFY(Q(rec.started.back()).endsWith("/ftp/xml/")); }},
        {"Onlinehjelp1", [] {}, [&] { QVERIFY(Q(rec.started.back()).endsWith("/doc/fluxenta/")); }},
        {"Solvantapinternett1", [] {}, [&] { QVERIFY(Q(rec.started.back()).startsWith("http://")); }},
        {"Oppdateringerpinternett1", [] {}, [&] { QVERIFY(Q(rec.started.back()).contains("oppdater.php")); }},
        {"Avslutt1", [] {}, [&] { QVERIFY(!f->isVisible()); }},
    };
    for (const Tilfelle& t : tilfeller) {
      t.foer();
      Velg(t.navn);
      // A QVERIFY that fails inside Velg or a callback returns only from that function, so the
      // failure is checked here and the case's name is reported.
      if (QTest::currentTestFailed()) QFAIL(t.navn);
      // Waits until the poller or the case has closed every modal window before checking.
      QTRY_VERIFY(!QApplication::activeModalWidget());
      t.etter();
      if (QTest::currentTestFailed()) QFAIL(t.navn);
    }
    // Every command with a handler has a case above, apart from the ones the
    // editor's own tests drive through the same actions.
    QStringList uten;
    // The expected list below is exact: giving a command a handler needs either a case above or an
    // entry in that list.
    for (const Kommando& k : Kommandoer()) {
      if (k.slag != Kommando::Handling || !k.handling) continue;
      if (std::none_of(tilfeller.begin(), tilfeller.end(), [&](const Tilfelle& t) { return std::strcmp(t.navn, k.navn) == 0; }))
        uten << k.navn;
    }
    // Downloads and e-mail reach the network: the network window tests drive them.
    QCOMPARE(uten, QStringList({"Tilepostmottager1", "Angre1", "Klipput1", "Liminnpeker1",
                                "Hentoppdateringerfrainternett1", "Oppdaterbildefiler1"}));
  }

  void keysRunTheirCommands() {
    // As in the menu test, the first component tells new components from the one that was current
    // at start.
    const int32_t forste = Pos();
    QString sysInfo;
    int32_t f3Treff = 0;
    struct Tilfelle {
      int tast;
      Qt::KeyboardModifiers mod;
      std::function<void()> etter;
    };
    // The keys run in order and depend on each other: the first F2 shows the palette and the
    // second hides it, Ctrl+N makes the component that Ctrl+C copies, and Ctrl+V then pastes it.
    const std::vector<Tilfelle> tilfeller = {
        {Qt::Key_F2, Qt::NoModifier, [&] { QVERIFY(!f->objektValg()->isHidden()); }},
        {Qt::Key_F2, Qt::NoModifier, [&] { QVERIFY(f->objektValg()->isHidden()); }},
        {Qt::Key_F12, Qt::NoModifier, [&] { QVERIFY(f->desktopForm()->isVisible()); }},
        {Qt::Key_F1, Qt::ControlModifier, [&] { QCOMPARE(sysInfo, QString("TSysInfoForm")); }},
        {Qt::Key_P, Qt::ControlModifier, [&] {
           // The report window is found as a child of the main window by object name.
           auto* r = f->findChild<QWidget*>("Rapportform");
           QVERIFY(r && r->isVisible());
           r->close();
           // the report dialog took the focus; the keys below are the main window's
           QApplication::setActiveWindow(f.get());
         }},
        {Qt::Key_N, Qt::ControlModifier, [&] { QCOMPARE(DataArk.DataPointer.yUp, forste); }},
        {Qt::Key_C, Qt::ControlModifier, [] { QVERIFY(Rediger2Click().LimInn); }},
        {Qt::Key_V, Qt::ControlModifier, [&] { QVERIFY(DataArk.DataPointer.yUp != forste); }},
        {Qt::Key_F5, Qt::ShiftModifier, [&] {
           QCOMPARE(f->findChild<QComboBox*>("DiameterCombo")->currentText(), QString("160"));
         }},
        {Qt::Key_F3, Qt::NoModifier, [&] { QCOMPARE(Pos(), f3Treff); }},
        {Qt::Key_Q, Qt::ControlModifier, [&] { QVERIFY(!f->isVisible()); }},
    };
    for (const Tilfelle& t : tilfeller) {
      // For Shift+F5 the diameter is changed in the core first, so the refresh has something to
      // show.
      if (t.tast == Qt::Key_F5) {
        ValgtObjekt.Diameter = 160;
        LagreData();
      }
      if (t.tast == Qt::Key_F3) {
        // The search menu opened before anything was searched; then Ctrl+F
        // finds the first of two components, F3 the next.
        SisteLetStr.clear();
        // Covers the menu's enabling rules with an empty search string.
        emit Meny("Find")->aboutToShow();
        TopButtonClick();
        const int32_t topp = Pos();
        ValgtObjekt.Vare.Varenr.set("F3-TREFF");
        LagreData();
        NyKnappClick();
        ValgtObjekt.Vare.Varenr.set("F3-1");
        LagreData();
        NyKnappClick();
        ValgtObjekt.Vare.Varenr.set("F3-TREFF");
        LagreData();
        f3Treff = Pos();
        rec.inputs = {"F3-TREFF"};
        // Ctrl+F takes the scripted text and must land on the first of the two matches; F3 then
        // has to move on to f3Treff.
        Tast(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(Pos(), topp);
      }
      if (t.tast == Qt::Key_F1)
        NesteDialog([&](QDialog* d) {
          sysInfo = d->metaObject()->className();
          d->reject();
        });
      Tast(t.tast, t.mod);
      t.etter();
      // The key code and modifiers combine into one sequence, so a failure is reported as, e.g.,
      // "Ctrl+Q".
      if (QTest::currentTestFailed()) QFAIL(QKeySequence(t.tast | t.mod).toString().toUtf8());
    }
  }

  void aTextBoxKeepsItsOwnCopyAndPaste() {
    // Ctrl+C sent to the run's name field must copy its text to the clipboard and leave the
    // window's copy command unrun, which LimInn shows.
    QLineEdit* navn = f->findChild<QLineEdit*>("RorStrekkEdit");
    navn->setFocus();
    navn->selectAll();
    Tast(Qt::Key_C, Qt::ControlModifier, navn);
    QCOMPARE(QApplication::clipboard()->text(), QString("Rør 1"));
    QVERIFY(!Rediger2Click().LimInn);  // the object was not copied
    // Elsewhere Ctrl+C copies the object.
    Tast(Qt::Key_C, Qt::ControlModifier);
    QVERIFY(Rediger2Click().LimInn);
  }

  void toolButtons() {
    // The dock panel widens the window by exactly DokkBredde, and hiding it gives back the old
    // width. hKnapp and vKnapp swap visibility, so only the one that fits the current state is
    // offered.
    const int bredde = f->width();
    f->Knapp("hKnapp")->click();
    QApplication::processEvents();
    QVERIFY(!f->dokkPanel()->isHidden());
    QCOMPARE(f->width(), bredde + TObjektForm::DokkBredde);
    QVERIFY(f->Knapp("vKnapp")->isVisible() && !f->Knapp("hKnapp")->isVisible());
    f->Knapp("vKnapp")->click();
    QApplication::processEvents();
    QVERIFY(f->dokkPanel()->isHidden());
    QCOMPARE(f->width(), bredde);
    QVERIFY(!f->Knapp("vKnapp")->isVisible() && f->Knapp("hKnapp")->isVisible());

    f->Knapp("StiftKnapp")->click();
    // Changing window flags hides a Qt window, so it has to be shown again; isVisible checks that
    // it was.
    QVERIFY(f->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(f->isVisible());
    f->Knapp("StiftKnapp")->click();
    QVERIFY(!(f->windowFlags() & Qt::WindowStaysOnTopHint));

    // SpeedButton22 opens the calculator and SpeedButton2 the sum window.
    f->Knapp("SpeedButton22")->click();
    QVERIFY(SynligVindu("TKalkulatorForm"));
    f->Knapp("SpeedButton2")->click();
    QVERIFY(f->sumForm()->isVisible());
  }

  void hidingTheDockPanelGivesBackTheLayoutOfBefore() {
    QWidget* sider = f->findChild<QWidget*>("KalkPageControl");
    QApplication::processEvents();
    // The window's geometry, the page control in window coordinates and the warnings dock. After
    // the panel is shown, the shortcut window is docked and the panel is hidden again, all three
    // must match exactly.
    const auto Oppsett = [&] {
      return QList<QRect>{f->geometry(), QRect(sider->mapTo(f.get(), QPoint()), sider->size()),
                          f->advarselForm()->geometry()};
    };
    const QList<QRect> foer = Oppsett();
    QVERIFY(!f->advarselForm()->isFloating() && f->advarselForm()->isVisible());
    f->Knapp("hKnapp")->click();
    QApplication::processEvents();
    // The shortcut window docked into the panel beside the warnings.
    f->Snarveier1Click();
    // Docked explicitly, so it lands in the right area next to the warnings before the panel is
    // hidden.
    f->desktopForm()->setFloating(false);
    QApplication::processEvents();
    QCOMPARE(f->dockWidgetArea(f->desktopForm()), Qt::RightDockWidgetArea);
    QVERIFY(f->desktopForm()->isVisible());
    f->Knapp("vKnapp")->click();
    QApplication::processEvents();
    QCOMPARE(Oppsett(), foer);
    QVERIFY(!f->desktopForm()->isVisible());
    QVERIFY(f->advarselForm()->isVisible());
  }

  void theToolBarNeverDrawsOneLabelOverAnother() {
    auto* bar = f->findChild<QToolBar*>("Panel2");
    for (int bredde : {1000, 1400}) {
      f->resize(bredde, f->height());
      QApplication::processEvents();
      QCOMPARE(f->width(), bredde);
      QList<QRect> vist;
      // Only direct children are taken, so buttons inside other widgets of the bar are not
      // counted. Each visible button must fit its text, lie inside the bar and overlap no button
      // checked before it.
      for (auto* b : bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!b->isVisible()) continue;  // in the overflow menu
        const QString navn = QString("%1 at %2 px").arg(b->objectName()).arg(bredde);
        QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text()), qPrintable(navn));
        QVERIFY2(bar->rect().contains(b->geometry()), qPrintable(navn));
        for (const QRect& r : vist) QVERIFY2(!r.intersects(b->geometry()), qPrintable(navn));
        vist << b->geometry();
      }
      // Narrow, the rest is one click away.
      if (bredde == 1000) QVERIFY(bar->findChild<QToolButton*>("qt_toolbar_ext_button")->isVisible());
      Bilde(f.get(), QString("hovedvindu-%1").arg(bredde));
    }
  }

  void renamingTheRunShowsInTheStatusBar() {
    auto* navn = f->findChild<QLineEdit*>("RorStrekkEdit");
    auto* status = f->findChild<QLabel*>("StatusPosisjon");
    QVERIFY(status->text().endsWith(" i Rør 1"));
    QTest::mouseClick(navn, Qt::LeftButton);
    navn->selectAll();
    // Typed without pressing Enter: the run is renamed with each key, and the status bar follows.
    QTest::keyClicks(navn, "Hovedledning");
    QApplication::processEvents();
    QCOMPARE(GetRorStrekkNavn(), std::string("Hovedledning"));
    QVERIFY2(status->text().endsWith(" i Hovedledning"), qPrintable(status->text()));
  }

  void undoWorksInTheSessionThatMadeTheDatabase() {
    // SetStdSec selects the registry section the next write goes to, and ResetStdSec selects the
    // default again.
    SetStdSec("ARBOLINK-SERVER");
    SetRegBoolean("CreateBackup", true);
    ResetStdSec();
    // "gammel.fluxa" once existed: its backup, of another pipe, is still there.
    ValgtObjekt.Diameter = 250;
    LagreData();
    const QString gammel = dir.path() + "/gammel.fluxa";
    QFile::remove(gammel + ".backup");
    QVERIFY(QFile::copy(Q(db()), gammel + ".backup"));
    QFile::remove(gammel);
    // Once for a name never used and once for a name whose stale backup exists. In both cases the
    // start value must not be 250, and undo must bring back the start value after the change to
    // 160.
    for (const QString& fil : {dir.path() + "/ny-angre.fluxa", gammel}) {
      VelgFil(fil);
      Velg("Ny1");
      QVERIFY(f->windowTitle().contains(fil));
      const double start = ValgtObjekt.Diameter;
      QVERIFY(start != 250);
      ValgtObjekt.Diameter = 160;
      LagreData();
      Velg("Angre1");
      QCOMPARE(ValgtObjekt.Diameter, start);
    }
  }

  void theTestPageOfTheSystemInformationTakesClicks() {
    InstallPrintForm(f.get());
    // Starts as the message for a window that never opened; each step replaces it, and it is
    // emptied only when the preview took the click and became active.
    QString feil = "systeminformasjonen ble ikke vist";
    int klikk = 0;
    NesteDialog([&](QDialog* d) {
      // Activating the preview link opens the print form from within the modal dialog.
      emit d->findChild<QLabel*>("Forhandsvisning")->linkActivated("#");
      // Counts the mouse-down events that reach the preview's drawing handler; exactly one is
      // expected.
      HitMouseDown = [&](int, int, int, int) { ++klikk; };
      TPrintForm* p = PrintForm();
      if (!QTest::qWaitForWindowExposed(p)) {
        feil = "forhåndsvisningen vises ikke";
      } else {
        // In front of the modal window and not blocked by it: the click
        // comes as the window system delivers it, through the modality check.
        QTest::mouseClick(p->window()->windowHandle(), Qt::LeftButton, {},
                          p->paintBox()->mapTo(p->window(), QPoint(30, 30)));
        QApplication::processEvents();
        feil = QTest::qWaitForWindowActive(p) ? "" : "forhåndsvisningen er ikke fremst";
      }
      d->reject();
    });
    Velg("Omprogrammet1");
    QCOMPARE(feil, QString());
    QCOMPARE(klikk, 1);
    // After the window has closed the preview is the editor's again.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // While the dialog was open the preview belonged to it; afterwards it must be the main
    // window's child again.
    QCOMPARE(PrintForm()->parentWidget(), f.get());
    // Clears the page before the preview is closed.
    SettSide(nopaint);
    PrintForm()->close();
  }

  void thePreviewAndTheDrawingToolsDock() {
    // The drawing tools and the preview start as floating docks when the drawing button is
    // pressed.
    InstallPrintForm(f.get());  // as the program does at start
    f->Knapp("TegneKnapp")->click();
    auto* verktoy = qobject_cast<QDockWidget*>(f->findChild<TTegneForm*>("TegneForm"));
    QDockWidget* forhand = PrintForm();
    for (QDockWidget* d : {verktoy, forhand}) {
      QVERIFY(d);
      QVERIFY2(d->isVisible() && d->isFloating(), qPrintable(d->objectName()));
      QVERIFY(d->features() & QDockWidget::DockWidgetMovable);
      // Docked into the main window, and floated again by its own button.
      d->setFloating(false);
      QApplication::processEvents();
      QVERIFY2(!d->isWindow() && d->window() == f.get(), qPrintable(d->objectName()));
      QCOMPARE(f->dockWidgetArea(d), Qt::RightDockWidgetArea);
      auto* flyt = d->findChild<QAbstractButton*>("qt_dockwidget_floatbutton");
      QVERIFY(flyt && flyt->isVisible());
      flyt->click();
      QApplication::processEvents();
      QVERIFY(d->isFloating() && d->isVisible());
    }
    // Releasing the drawing button hides both docks.
    f->Knapp("TegneKnapp")->click();
    QVERIFY(!verktoy->isVisible() && !forhand->isVisible());
  }

  void thePaletteAddsItsComponentBelowTheCurrentOne() {
    TObjektValgForm* p = f->objektValg();
    // One button for each entry of ObjektValgKnapper, in the same order, so the tooltips can be
    // compared by index.
    QCOMPARE(static_cast<int>(p->Knapper().size()), AntallObjektValg);
    for (size_t i = 0; i < p->Knapper().size(); ++i) {
      QToolButton* b = p->Knapper()[i];
      QCOMPARE(b->toolTip(), Q(ObjektValgKnapper[i].hint));
      QCOMPARE(b->size(), QSize(70, 70));
      // Each button shows its own picture.
      QVERIFY2(!b->icon().isNull(), ObjektValgKnapper[i].hint);
    }
    // The pipe, and a second component below it.
    ValgtObjekt.Diameter = 160;
    LagreData();
    const int32_t ror = Pos();
    NyKnappClick();
    const int32_t neste = Pos();
    // Back on the pipe, so the palette must insert the new component between the pipe and the one
    // below it.
    TopButtonClick();
    QCOMPARE(Pos(), ror);
    f->findChild<QToolButton*>("ObjektValg2_1")->click();  // "Albu"
    const int32_t albu = Pos();
    QVERIFY(albu != ror && albu != neste);
    // The bend is subtype 1, and its diameter, 160, is taken from the pipe above it.
    QCOMPARE(ValgtObjekt.RorDelType, c_Bend);
    QCOMPARE(ValgtObjekt.UnderType, int16_t(1));
    QCOMPARE(ValgtObjekt.Diameter, 160.0);
    // Linked in between: its upper neighbour is the pipe and its lower one the component made
    // before.
    QCOMPARE(DataArk.DataPointer.yUp, ror);
    QCOMPARE(DataArk.DataPointer.yDown, neste);

    // The strip keeps its height when the window is made taller.
    p->show();
    p->setFloating(true);
    // Resized to 900x400 while floating, the strip stays below 200 px and its scroll area keeps
    // its fixed client height.
    p->resize(900, 400);
    QApplication::processEvents();
    QVERIFY(p->height() < 200);
    QCOMPARE(p->Rulle()->viewport()->height(), TObjektValgForm::KlientHoyde);
    p->setFloating(false);
  }

  void closingRemembersPaletteAndPage() {
    f->objektValg()->show();
    // Closing must store the current page index and whether the palette is shown.
    f->findChild<QTabWidget*>("KalkPageControl")->setCurrentIndex(2);
    Bilde(f.get(), "hovedvindu-objektvalg");
    f->close();
    QCOMPARE(GetRegInt("FluxentaLastTab"), 2);
    QVERIFY(GetRegBoolean("FluxentaShowObjects"));
    f.reset();
    // Start() left rec installed; start-up has to run on qplat again.
    SetPlatform(&qplat);
    Start();
    QVERIFY(!f->objektValg()->isHidden());
    f->objektValg()->close();
    f->move(120, 90);
    // Read back after the move, so it is compared with what the window itself reports after the
    // restart.
    const QPoint her = f->geometry().topLeft();
    f->close();
    QVERIFY(!GetRegBoolean("FluxentaShowObjects"));
    f.reset();
    SetPlatform(&qplat);
    Start();
    QVERIFY(f->objektValg()->isHidden());
    QCOMPARE(f->geometry().topLeft(), her);  // the same place, not a title bar higher
    // A place above or left of the screen brings the title bar back onto it.
    f->close();
    f.reset();
    // A saved position 3 px left of and 60 px above the screen; start-up must bring it to
    // non-negative coordinates.
    SaveWindow({-3, -60, 898, 550, false}, "OBJEKTFORM", "");
    SetPlatform(&qplat);
    Start();
    QVERIFY(f->geometry().left() >= 0 && f->geometry().top() >= 0);
  }

  void smallWindowScreenshots() {
    // Skipped unless screenshots are asked for, since it checks nothing.
    if (qgetenv("VARNHOLT_SCREENSHOTS").isEmpty()) QSKIP("VARNHOLT_SCREENSHOTS not set");
    f->Snarveier1Click();
    Bilde(f->desktopForm(), "snarveier");
    f->objektValg()->show();
    f->Knapp("hKnapp")->click();
    QApplication::processEvents();
    Bilde(f.get(), "hovedvindu-dokkpanel");
    // Each dialog is registered before the command that opens it, then captured and dismissed.
    NesteDialog([this](QDialog* d) {
      Bilde(d, "oppstart");
      d->reject();
    });
    f->Oppstart1Click();
    // Two more runs are added from scripted names, so the list shows more than one.
    for (const char* navn : {"Rør 2 hovedledning", "Rør 3 stikk nord"}) {
      rec.inputs = {navn};
      Nyttrrstrekk1Click();
    }
    NesteDialog([this](QDialog* d) {
      Bilde(d, "rorstrekk");
      d->reject();
    });
    f->Liste1Click();
    Nyttnotat1Click();
    NesteDialog([this](QDialog* d) {
      d->findChild<QPlainTextEdit*>("Memo")->setPlainText("Trykkprøve 12.03: 16 bar i 2 timer, godkjent.\nFlenser ettertrukket.");
      Bilde(d, "notat");
      d->reject();
    });
    f->MemoButtonClick();
    f->SpeedButton2Click();
    Bilde(f->sumForm(), "sum");
  }
};

// QTEST_MAIN creates the application and runs each private slot between init() and cleanup(). The
// moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestHovedmeny)
#include "test_hovedmeny.moc"
