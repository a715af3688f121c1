// The list reports of the report dialog on a run of a few hundred
// components, in the window as the user has it: with the dialog's default
// "Rekalkuler før rapport genereres" the editor is out of sight during the
// walk and shows nothing of it (the warnings list is redrawn once, not for
// every component); "Avbryt" on the progress dialog, or closing the program
// meanwhile, stops the walk and leaves the last complete report file.
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/ui/AdvarselForm.h"
#include "app/ui/FremdriftDialog.h"
#include "app/ui/QtPlatform.h"
#include "rapport/rapport.h"
#include "rapport/ui/RapportForm.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/ui/ObjektForm.h"
#include "support/testenv.h"
#include "support/vindustart.h"

namespace {

// Nothing is opened; what would be, and whether the editor was in sight then.
class OpptakPlatform : public QtPlatform {
 public:
  std::vector<std::string> startet, meldinger;
  QWidget* editor = nullptr;
  bool editorSynlig = true;
  bool ApneDokument(const std::string& dokument) override {
    startet.push_back(dokument);
    editorSynlig = editor && editor->isVisible();
    return true;
  }
  void MessageBox(const std::string& tittel, const std::string& tekst) override {
    meldinger.push_back(tittel + ": " + tekst);
  }
};

}  // namespace

class TestRapportGang : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  OpptakPlatform qplat;
  std::string db;

  // A run of `antall` pipes with a tee and a branch every 50th, written
  // before the editor's window exists (as a file the user opens).
  void LagRunde(int antall) {
    db = S(dir.path()) + "/lang.fluxa";
    QFile::remove(QString::fromStdString(db));
    EditorStart({db});
    FormShow();
    for (int i = 1; i < antall; ++i) {
      nyttobjekt(DirDown, i % 50 == 25 ? c_Tror : c_Ror, 0);
      ValgtObjekt.RorNr.set(std::to_string(i));
      ValgtObjekt.RorLengde = 12;
      LagKalk();
      if (i % 50 == 25) {
        nyttobjekt(DirRight, c_Ror, 0);
        nyttobjekt(DirDown, c_Ror, 0);
        HomeKnappClick();
        BottomButtonClick();
      }
    }
    EditorSlutt();
  }

 private slots:
  void init() {
    StartVindusProgram(S(dir.path() + "/appdata"), &qplat);
    qplat.startet.clear();
    qplat.meldinger.clear();
  }
  void cleanup() { SetPlatform(nullptr); }

  void theDefaultHydraulicListIsOneWalkOutOfSight() {
    LagRunde(300);
    TObjektForm f(&qplat);
    qplat.editor = &f;
    f.CreateAdvarselForm();
    f.FormCreate({db});
    f.show();
    f.VisFormShow();
    TRapportform* d = VisRapportForm(&f, "");
    QVERIFY(d->findChild<QCheckBox*>("Rekalkuler")->isChecked());
    const QString plass = f.findChild<QLabel*>("StatusPosisjon")->text();
    QVERIFY(plass.contains("komponent 1 av"));

    // What the editor shows of the walk: its warnings list redrawn.
    int tomt = 0, lagtTil = 0;
    QAbstractItemModel* modell = f.advarselForm()->liste()->model();
    connect(modell, &QAbstractItemModel::modelReset, this, [&] { ++tomt; });
    connect(modell, &QAbstractItemModel::rowsInserted, this, [&] { ++lagtTil; });
    d->findChild<QPushButton*>("SpeedButton1")->click();

    QVERIFY2(qplat.meldinger.empty(), qplat.meldinger.empty() ? "" : qplat.meldinger[0].c_str());
    QCOMPARE(qplat.startet, std::vector<std::string>{SolvantaPath("tmp") + "fluxentalist.html"});
    QVERIFY(!qplat.editorSynlig);  // hidden while the list was written
    QVERIFY(f.isVisible());
    QVERIFY(d->isVisible());
    // Once for the whole report; a live display redraws it for every one
    // of the some thousand calculations of the recalculation and the walk.
    QVERIFY2(tomt <= 2, qPrintable(QString("tømt %1 ganger").arg(tomt)));
    QVERIFY2(lagtTil <= 2, qPrintable(QString("lagt til %1 ganger").arg(lagtTil)));
    const QByteArray html = ReadFileBytes(qplat.startet[0]).c_str();
    QVERIFY(html.count("<tr class=\"rl\">") > 300);
    QCOMPARE(f.findChild<QLabel*>("StatusPosisjon")->text(), plass);
    d->close();
  }

  void avbrytAndClosingStopTheWalkAndKeepTheLastFile() {
    LagRunde(300);
    TObjektForm f(&qplat);
    qplat.editor = &f;
    f.CreateAdvarselForm();
    f.FormCreate({db});
    f.show();
    f.VisFormShow();
    nButtonClick();
    const QString plass = f.findChild<QLabel*>("StatusPosisjon")->text();
    TRapportform* d = VisRapportForm(&f, "");
    const std::string fil = SolvantaPath("tmp") + "fluxentalist.html";
    ForceDirectories(SolvantaPath("tmp"));
    std::ofstream(fil) << "forrige rapport\n";
    f.fremdrift()->SettVisEtter(0);

    // "Avbryt" as soon as the progress dialog shows.
    bool sett = false;
    QTimer::singleShot(0, this, [&] {
      QProgressDialog* p = f.fremdrift()->dialog();
      if (!p) return;
      sett = p->isVisible() && p->labelText() == "Lager rapporten ...";
      const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS");
      if (!ut.isEmpty()) p->grab().save(QString::fromUtf8(ut) + "/rapport-fremdrift.png");
      p->cancel();
    });
    d->findChild<QPushButton*>("SveisetabellKnapp")->click();
    QVERIFY(sett);
    QVERIFY(qplat.startet.empty());
    QVERIFY(qplat.meldinger.empty());
    QCOMPARE(ReadFileBytes(fil), std::string("forrige rapport\n"));
    QCOMPARE(QDir(QString::fromStdString(SolvantaPath("tmp"))).entryList(QDir::Files),
             QStringList{"fluxentalist.html"});
    QCOMPARE(f.StatusPanel(2), QString::fromUtf8(RapportAvbrutt));
    QVERIFY(f.isVisible());
    QCOMPARE(f.findChild<QLabel*>("StatusPosisjon")->text(), plass);
    QVERIFY(!f.fremdrift()->Aktiv());

    // The program asked to close (a stop signal, a logout) meanwhile: the
    // walk stops, and the window closes once it has.
    QTimer::singleShot(0, this, [&] { f.close(); });
    d->findChild<QPushButton*>("VarelisteKnapp")->click();
    QVERIFY(qplat.startet.empty());
    QCOMPARE(ReadFileBytes(fil), std::string("forrige rapport\n"));
    QTRY_VERIFY(!f.isVisible());
  }
};

QTEST_MAIN(TestRapportGang)
#include "test_rapportgang.moc"
