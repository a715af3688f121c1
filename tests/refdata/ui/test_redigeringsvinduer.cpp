// The reference file editors opened from the main window's menu
// "XML-datafiler" > "Rediger", typed into as a user would, saved, and the
// file and the tables in memory checked. Screenshots on request.
#include <sys/stat.h>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "refdata/referanseredigering.h"
#include "refdata/refdata.h"
#include "refdata/tabeller.h"
#include "refdata/ui/ReferanseRedigerForm.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/ui/ObjektForm.h"
#include "support/hovedvindu.h"
#include "support/testenv.h"

class TestRedigeringsvinduer : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QtPlatform qplat;
  RecordingPlatform rec;
  TObjektForm* form = nullptr;

  std::string db() const { return S(dir.path() + "/ref.fluxa"); }
  // Opens an editor through its menu entry.
  TReferanseRedigerForm* Apne(const char* handling, const char* vindu) {
    auto* a = form->findChild<QAction*>(handling);
    if (!a) qFatal("mangler %s", handling);
    a->trigger();
    auto* v = form->findChild<TReferanseRedigerForm*>(vindu);
    if (!v || !v->isVisible()) qFatal("%s ble ikke vist", vindu);
    return v;
  }
  // Types into a cell as a user does: select it, start editing, type, Enter.
  static void Skriv(TReferanseRedigerForm* v, int rad, int kol, const QString& tekst) {
    QTableView* t = v->GridVisning();
    const QModelIndex i = t->model()->index(rad - 1, kol);
    t->setCurrentIndex(i);
    t->edit(i);
    // The cell's editor lives in the grid's viewport.
    auto* e = t->viewport()->findChild<QLineEdit*>();
    QVERIFY(e);
    e->selectAll();
    QTest::keyClicks(e, tekst);
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();  // the grid takes the text in a queued call
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // and drops the editor
  }
  // Picks `fil` in the file dialog about to open, typed as a user does; it
  // looks every 50 ms, as the dialog may show late on a busy machine.
  static void VelgFil(const QString& fil, int forsok = 100) {
    QTimer::singleShot(50, [fil, forsok] {
      auto* f = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!f || !f->isVisible()) {
        if (forsok > 0) VelgFil(fil, forsok - 1);
        return;
      }
      if (auto* e = f->findChild<QLineEdit*>("fileNameEdit")) e->setText(fil);
      else f->selectFile(fil);
      static_cast<QDialog*>(f)->accept();
      if (f->isVisible()) f->reject();
    });
  }
  static void Meny(QWidget* v, const char* navn) {
    auto* a = v->findChild<QAction*>(navn);
    QVERIFY2(a, navn);
    a->trigger();
  }

 private slots:
  void init() {
    form = StartHovedvindu(dir.path() + "/appdata", db(), qplat);
    rec.messages.clear();
    rec.questions.clear();
    rec.answers.clear();
    SetPlatform(&rec);
  }
  void cleanup() { StoppHovedvindu(form); }

  void everyEditorOpensFromItsMenuWithItsFile() {
    struct Sak { const char* handling; ReferanseFilType type; };
    const Sak saker[] = {{"Rdigermaterialfil1", ReferanseFilType::Materialer},
                         {"Redigerveskefil1", ReferanseFilType::Vesker},
                         {"Redigersveisemaskiner1", ReferanseFilType::Sveisemaskiner},
                         {"Utstyr1", ReferanseFilType::Utstyr},
                         {"appesteder1", ReferanseFilType::Tappesteder},
                         {"RedigerFlenser1", ReferanseFilType::Flenser},
                         {"Referanser1", ReferanseFilType::Referanser},
                         {"Gjenger1", ReferanseFilType::Gjenger}};
    for (const Sak& s : saker) {
      const ReferanseFilSort& sort = ReferanseSort(s.type);
      TReferanseRedigerForm* v = Apne(s.handling, sort.vindu);
      QVERIFY2(v->Grid().BrukteRader() > 0, sort.vindu);
      QCOMPARE(v->GridVisning()->model()->columnCount(), sort.kolonner);
      QCOMPARE(v->GridVisning()->model()->headerData(0, Qt::Horizontal).toString(), Q(sort.titler[0]));
      QVERIFY(v->GridVisning()->model()->rowCount() >= MinDataRader);
      if (s.type != ReferanseFilType::Referanser && s.type != ReferanseFilType::Flenser)
        QCOMPARE(v->windowTitle(), Q(*sort.filNavn));
      QCOMPARE(v->findChild<QAction*>("Settinnlinje1") != nullptr, sort.radKommandoer);
      QCOMPARE(v->findChild<QAction*>("Lagny1") != nullptr, sort.flensinfo);
      v->close();
      QVERIFY(!v->isVisible());
    }
  }

  void materialEditSavedAndUsedAtOnce() {
    TReferanseRedigerForm* v = Apne("Rdigermaterialfil1", "MATERIALREDIGERFORM");
    const std::string fil = MaterialFilNavn;
    const int antall = v->Grid().BrukteRader();
    Skriv(v, 1, 3, "7.5");  // "Strekkspenning" of the first material
    QCOMPARE(v->Grid().Celle(1, 3), std::string("7.5"));
    // A letter in a number column: marked, asked about, and "Nei" saves nothing.
    const std::string for_ = ReadFileBytes(fil);
    Skriv(v, 2, 5, "tung");
    QVERIFY(v->GridVisning()->model()->data(v->GridVisning()->model()->index(1, 5), Qt::BackgroundRole).isValid());
    rec.answers = {false};
    Meny(v, "Lagre1");
    QCOMPARE(rec.questions.size(), size_t(1));
    QVERIFY(rec.questions[0].find("\"tung\" er ikke et tall") != std::string::npos);
    QCOMPARE(ReadFileBytes(fil), for_);
    Skriv(v, 2, 5, "0.95");
    Meny(v, "Lagre1");
    QCOMPARE(rec.questions.size(), size_t(1));
    QVERIFY(ReadFileBytes(fil).find("<sigma>7.5</sigma>") != std::string::npos);
    QCOMPARE(Materiale[0].Sigma, 7.5);  // the loader ran
    auto* materialer = form->findChild<QComboBox*>("MaterialCombo");
    QVERIFY(materialer);
    QCOMPARE(materialer->count(), static_cast<int>(MaterialListe.size()));
    QCOMPARE(v->Grid().BrukteRader(), antall);
    // Closing with unsaved edits asks; "Ja" saves them.
    Skriv(v, 3, 0, "PE 63 grå");
    QVERIFY(v->Endret());
    rec.answers = {true};
    // Column widths are kept when the window closes.
    v->GridVisning()->setColumnWidth(1, 150);
    v->close();
    QCOMPARE(rec.questions.size(), size_t(2));
    QVERIFY(ReadFileBytes(fil).find("PE 63 gr") != std::string::npos);
    QCOMPARE(MaterialListe[2], std::string("PE 63 grå"));
    QVERIFY(materialer->findText("PE 63 grå") >= 0);  // the main window shows the new name at once
    SetStdSec("MATERIALGRID");
    QCOMPARE(GetRegInt("COLWIDTH_1"), 150);
    ResetStdSec();
  }

  void flangeNewTableRowCommandsAndReload() {
    TReferanseRedigerForm* v = Apne("RedigerFlenser1", "FLENSREDIGERFORM");
    Meny(v, "Lagny1");
    QCOMPARE(v->Grid().Celle(1, 0), std::to_string(ND[0]));
    v->findChild<QLineEdit*>("FlensStandard")->setText("EN 1092-1");
    v->findChild<QLineEdit*>("FlensNavn")->setText("PN 10 løsflens");
    v->GridVisning()->setCurrentIndex(v->GridVisning()->model()->index(2, 0));
    Meny(v, "Settinnlinje1");
    QCOMPARE(v->Grid().Celle(3, 0), std::string());
    QCOMPARE(v->Grid().Celle(4, 0), std::to_string(ND[2]));
    Meny(v, "Slettlinje1");
    QCOMPARE(v->Grid().Celle(3, 0), std::to_string(ND[2]));
    Skriv(v, 2, 9, "12");
    Meny(v, "Lagre1");
    QVERIFY(rec.messages.empty());
    const std::string tekst = ReadFileBytes(FlenseFilNavn);
    QVERIFY(tekst.find("<flensedata>") != std::string::npos);
    QCOMPARE(FlensNavn, std::string("PN 10 løsflens"));
    QCOMPARE(FlenseVekt[1], 12.0);
    QCOMPARE(v->windowTitle(), Q("EN 1092-1 PN 10 løsflens [" + FlenseFilNavn + "]"));
  }

  // "XML-datafiler > Åpne ny" of another file while the editor shows
  // materiale.xml: "Lagre" in the editor writes materiale.xml only, and the
  // program keeps using the file the user opened.
  void saveWritesOnlyTheFileTheEditorShows() {
    TReferanseRedigerForm* v = Apne("Rdigermaterialfil1", "MATERIALREDIGERFORM");
    const std::string vist = MaterialFilNavn;
    QCOMPARE(v->windowTitle(), Q(vist));
    const std::string annen = S(dir.path()) + "/andre-materialer.xml";
    WriteFileBytes(annen, "<materialer>\n<materiale>\n<navn>Annet</navn>\n</materiale>\n</materialer>\n");
    VelgFil(Q(annen));
    Meny(form, "pnenymaterialfil1");
    QCOMPARE(MaterialFilNavn, annen);
    const std::string annenFor = ReadFileBytes(annen);
    Skriv(v, 1, 3, "7.25");
    Meny(v, "Lagre1");
    QVERIFY(rec.messages.empty());
    QCOMPARE(ReadFileBytes(annen), annenFor);
    QVERIFY(ReadFileBytes(vist).find("<sigma>7.25</sigma>") != std::string::npos);
    QCOMPARE(v->windowTitle(), Q(vist));
    QCOMPARE(MaterialFilNavn, annen);
    QCOMPARE(MaterialListe.size(), size_t(1));
  }

  // The menu entry of an editor that is open brings it to the front with
  // what is typed in it; nothing is loaded over it and nothing is asked.
  void reopeningAnOpenEditorKeepsItsEdits() {
    TReferanseRedigerForm* v = Apne("Redigerveskefil1", "VESKEREDIGERFORM");
    const std::string fil = VeskeFilNavn, for_ = ReadFileBytes(fil);
    Skriv(v, 1, 0, "Sjøvann");
    QVERIFY(v->Endret());
    QCOMPARE(Apne("Redigerveskefil1", "VESKEREDIGERFORM"), v);
    QCOMPARE(v->Grid().Celle(1, 0), std::string("Sjøvann"));
    QVERIFY(v->Endret());
    QVERIFY(rec.questions.empty());
    QCOMPARE(ReadFileBytes(fil), for_);
    // Minimised, it comes back as it was.
    v->setWindowState(v->windowState() | Qt::WindowMinimized);
    QVERIFY(v->isMinimized());
    QCOMPARE(Apne("Redigerveskefil1", "VESKEREDIGERFORM"), v);
    QVERIFY(!v->isMinimized());
    QCOMPARE(v->Grid().Celle(1, 0), std::string("Sjøvann"));
  }

  // A file with tags the grid has no column for, and text it cannot hold:
  // the tags survive a save; the text is named and "Nei" saves nothing.
  void unknownTagsAreKeptAndLossIsAskedAbout() {
    WriteFileBytes(VeskeFilNavn,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<vesker><medie><medienavn>Vann</medienavn>"
                   "<kilde>NS 3031</kilde></medie><medie><medienavn>Olje</medienavn></medie></vesker>\n");
    TReferanseRedigerForm* v = Apne("Redigerveskefil1", "VESKEREDIGERFORM");
    QCOMPARE(v->Grid().BrukteRader(), 2);
    QVERIFY(v->findChild<QLabel*>("Status")->text().contains("1 felt uten kolonne beholdes"));
    Skriv(v, 2, 1, "40");
    Meny(v, "Lagre1");
    QVERIFY(rec.questions.empty());
    QVERIFY(ReadFileBytes(VeskeFilNavn).find("<kilde>NS 3031</kilde>") != std::string::npos);
    QVERIFY(ReadFileBytes(VeskeFilNavn).find("<medieviskositet>40</medieviskositet>") != std::string::npos);

    WriteFileBytes(VeskeFilNavn, "<vesker><medie>Merknad<medienavn>Vann</medienavn></medie></vesker>\n");
    Meny(v, "Hent1");
    const std::string for_ = ReadFileBytes(VeskeFilNavn);
    Skriv(v, 1, 1, "1.2");
    rec.answers = {false};
    Meny(v, "Lagre1");
    QCOMPARE(rec.questions.size(), size_t(1));
    QVERIFY(rec.questions[0].find("\"Merknad\" i <medie>") != std::string::npos);
    QCOMPARE(ReadFileBytes(VeskeFilNavn), for_);
  }

  void manyEntriesAreAllKeptAndReadOnlyFilesAreNotOverwritten() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<referanser>\n<referanser>\n";
    for (int i = 1; i <= 130; ++i)
      xml += "<referanse>\n<kode>K" + std::to_string(i) + "</kode>\n<firma>Rør &amp; Co</firma>\n</referanse>\n";
    xml += "</referanser>\n</referanser>\n";
    WriteFileBytes(ReferanseFilNavn, xml);
    TReferanseRedigerForm* v = Apne("Referanser1", "REFERANSEFORM");
    QCOMPARE(v->Grid().BrukteRader(), 130);
    QVERIFY(v->GridVisning()->model()->rowCount() >= 130 + LedigeRader);
    Skriv(v, 130, 2, "siste");
    Meny(v, "Lagre1");
    ReferanseGrid g(ReferanseSort(ReferanseFilType::Referanser));
    QVERIFY(g.Hent(ReferanseFilNavn));
    QCOMPARE(g.BrukteRader(), 130);
    QCOMPARE(g.Celle(130, 2), std::string("siste"));
    QCOMPARE(g.Celle(1, 1), std::string("Rør & Co"));

    chmod(ReferanseFilNavn.c_str(), 0444);
    const std::string for_ = ReadFileBytes(ReferanseFilNavn);
    Meny(v, "Hent1");
    QVERIFY(v->findChild<QLabel*>("Status")->text().contains("skrivebeskyttet"));
    Skriv(v, 1, 1, "Nytt firma");
    Meny(v, "Lagre1");
    QCOMPARE(rec.messages.size(), size_t(1));
    QVERIFY(rec.messages[0].text.find("skrivebeskyttet") != std::string::npos);
    QCOMPARE(ReadFileBytes(ReferanseFilNavn), for_);
    chmod(ReferanseFilNavn.c_str(), 0644);
  }

  void screenshots() {
    const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS");
    if (ut.isEmpty()) QSKIP("VARNHOLT_SCREENSHOTS er ikke satt");
    const QString mappe = QString::fromUtf8(ut);
    QDir().mkpath(mappe);
    struct Bilde { const char* handling; const char* vindu; const char* fil; };
    const Bilde bilder[] = {{"Rdigermaterialfil1", "MATERIALREDIGERFORM", "materialer"},
                            {"Redigerveskefil1", "VESKEREDIGERFORM", "vesker"},
                            {"Redigersveisemaskiner1", "SVEISEREDIGERFORM", "sveisemaskiner"},
                            {"appesteder1", "TAPPESTEDREDIGERFORM", "tappesteder"},
                            {"Utstyr1", "UTSTYRREDIGERFORM", "utstyr"},
                            {"RedigerFlenser1", "FLENSREDIGERFORM", "flenser"},
                            {"Referanser1", "REFERANSEFORM", "referanser"},
                            {"Gjenger1", "GJENGEREDIGERFORM", "gjenger"}};
    for (const Bilde& b : bilder) {
      TReferanseRedigerForm* v = Apne(b.handling, b.vindu);
      v->resize(900, 420);
      if (std::string(b.vindu) == "MATERIALREDIGERFORM") {
        Skriv(v, 2, 5, "tung");  // shown marked
        v->GridVisning()->setCurrentIndex(v->GridVisning()->model()->index(3, 1));
      }
      QApplication::processEvents();
      v->grab().save(mappe + "/redigering-" + b.fil + ".png");
      rec.answers = {false};  // the marked cell is not saved
      v->close();
    }
  }
};

QTEST_MAIN(TestRedigeringsvinduer)
#include "test_redigeringsvinduer.moc"
