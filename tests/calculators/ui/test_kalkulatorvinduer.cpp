// The calculator windows opened from their real entry points (the panel's
// helper buttons and the "Verktøy" menu), typed into as a user would, with
// "Hent" putting the result into the current object and the stored record.
// Also the panel's other helper buttons, and screenshots on request.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QFileDialog>
#include <QtTest>
#include <functional>

#include "app/Felles.h"
#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "calculators/TFM.h"
#include "calculators/KalkulatorUnit.h"
#include "calculators/ui/KalkulatorForm.h"
#include "calculators/ui/PytagorasForm.h"
#include "calculators/ui/TFMform.h"
#include "calculators/trekant.h"
#include "calculators/trekant_tegning.h"
#include "calculators/ui/bendform.h"
#include "calculators/ui/vannform.h"
#include "net/systeminfo.h"
#include "output/OpptakFlate.h"
#include "output/utskrift.h"
#include "Rorvar/Matte.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "refdata/refdata.h"
#include "refdata/tabeller.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/ui/ObjektForm.h"
#include "support/nestedialog.h"
#include "support/lagret.h"
#include "support/testenv.h"
#include "support/vindustart.h"

namespace {

int32_t Pos() { return DataArk.DataPointer.Pos; }

RorRecord Lagret(int32_t pos) { return LagretRor(pos); }

bool HarAdvarsel(const std::string& del) {
  for (const std::string& a : AdvarselListe)
    if (a.find(del) != std::string::npos) return true;
  return false;
}

// The user clears a box and types `tekst` (focus first, as a click would).
void Skriv(QWidget* w, const char* navn, const QString& tekst) {
  auto* e = w->findChild<QLineEdit*>(navn);
  QVERIFY2(e, navn);
  e->setFocus();
  QFocusEvent inn(QEvent::FocusIn);
  QApplication::sendEvent(e, &inn);
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, tekst);
}
QString Tekst(QWidget* w, const char* navn) {
  if (auto* l = w->findChild<QLabel*>(navn)) return l->text();
  if (auto* e = w->findChild<QLineEdit*>(navn)) return e->text();
  return "<ingen>";
}
// The button of that name on the window itself, not on one of its tool
// windows (the drawing window has arrow buttons with the same names).
void Trykk(QWidget* w, const char* navn) {
  QAbstractButton* b = nullptr;
  for (auto* k : w->findChildren<QAbstractButton*>(navn))
    if (k->window() == w->window()) b = k;
  QVERIFY2(b, navn);
  QVERIFY2(b->isEnabled(), navn);
  b->click();
}

}  // namespace

class TestKalkulatorvinduer : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QtPlatform qplat;
  RecordingPlatform rec;
  TObjektForm* form = nullptr;

  std::string db() const { return S(dir.path() + "/kalk.fluxa"); }
  void Velg(const char* navn, int i) {
    auto* c = form->findChild<QComboBox*>(navn);
    QVERIFY2(c && i < c->count(), navn);
    c->setCurrentIndex(i);
    emit c->activated(i);
  }
  void VisSide(const char* side) {
    auto* t = form->findChild<QTabWidget*>("KalkPageControl");
    t->setCurrentWidget(t->findChild<QWidget*>(side));
  }

 private slots:
  void init() {
    QFile::remove(Q(db()));
    StartVindusProgram(S(dir.path() + "/appdata"), &qplat);
    ProgramLabelName.clear();  // as at program start
    form = new TObjektForm(&qplat);
    form->CreateAdvarselForm();
    form->FormCreate({db()});
    form->show();
    form->VisFormShow();
    SetPlatform(&rec);
    AdvarselFormExists = true;
  }
  void cleanup() {
    delete form;
    form = nullptr;
    EditorSlutt();
    SetPlatform(nullptr);
  }

  void waterDemandFromTheFlowButton() {
    Velg("MaterialCombo", 1);
    VisSide("TabHydraulikk");
    const double for_ = ValgtObjekt.VannMengd[1];
    // closing without "Hent" leaves the flow alone
    NesteDialog([](QDialog* d) { d->reject(); });
    Trykk(form, "SpeedButton4");
    QCOMPARE(ValgtObjekt.VannMengd[1], for_);
    // surface water: 1000 m² of roof at 0.02
    NesteDialog([](QDialog* d) {
      d->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(3);
      Skriv(d, "nTakAreal", "1000");
      QCOMPARE(Tekst(d, "nTakVannmengde"), QString("20 l/sec"));
      QCOMPARE(Tekst(d, "nAsfaltmengde"), QString(""));
      Trykk(d, "HentOvervann");
    });
    Trykk(form, "SpeedButton4");
    QCOMPARE(Tekst(form, "EditVannmengde"), QString("20"));
    QCOMPARE(ValgtObjekt.VannMengd[1], 20.0);
    QCOMPARE(Lagret(Pos()).VannMengd[1], 20.0);
    // the main line with its starting values
    NesteDialog([](QDialog* d) {
      QCOMPARE(Tekst(d, "lqmax"), QString("Største vannforbruk 36.13 l/sec"));
      Skriv(d, "ep", "tusen");  // unreadable: 0 inhabitants, only the fire flow
      QCOMPARE(Tekst(d, "lqmax"), QString("Største vannforbruk 35 l/sec"));
      Trykk(d, "HentHovedvann");
    });
    Trykk(form, "SpeedButton4");
    QCOMPARE(ValgtObjekt.VannMengd[1], 35.0);
  }

  void waterDemandTabsComputeAsTheirFormulas() {
    ValgtObjekt.VannMengd[1] = 1;
    Tvannform* v = vannform(form);
    v->show();
    QTabWidget* t = v->faner();
    // sanitary grid: 10 l/s once and 11 l/s never
    t->setCurrentIndex(1);
    auto* g = v->findChild<QTableWidget*>("TappeGrid");
    g->setRowCount(2);
    const char* celler[2][3] = {{"A", "10", "1"}, {"B", "11", "0"}};
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < 3; ++k) g->setItem(r, k, new QTableWidgetItem(celler[r][k]));
    QCOMPARE(Tekst(v, "NormalVann"), QString("10 l/sec"));
    QCOMPARE(Tekst(v, "MaxSamtidig"), QString("10 l/sec"));
    // weir: the head from the flow, and a factor of 0 says so instead of infinity
    t->setCurrentIndex(4);
    Skriv(v, "KantVannmengde", "0");
    QCOMPARE(Tekst(v, "KantHoyde"), QString("0.00000"));
    Skriv(v, "KantBredde", "1");
    Skriv(v, "KantHoyde", "0,1");
    QCOMPARE(Tekst(v, "KantVannmengde"), QString("56.92100"));
    Skriv(v, "KantVannmengde", "10");
    Skriv(v, "cFaktor", "0");
    Skriv(v, "KantVannmengde", "10");
    QCOMPARE(Tekst(v, "KantHoyde"), QString("kan ikke beregnes"));
    QCOMPARE(Tekst(v, "RenneMengde"), QString("1000"));
    // a change on the main line reruns the whole showing routine: the crest
    // is the pipe's circumference again, with the object's flow over it
    Skriv(v, "cFaktor", "1,8");
    Skriv(v, "KantBredde", "5");
    t->setCurrentIndex(0);
    Skriv(v, "ep", "200");
    QCOMPARE(Tekst(v, "KantBredde"), Q(DoubleToStr(0, 5, M_PI * Idia / 1000)));
    QCOMPARE(Tekst(v, "KantVannmengde"), QString("1.00000"));
    QCOMPARE(Tekst(v, "lqmax"), QString("Største vannforbruk 37.27 l/sec"));
    // surface water too large to compute: said, and no total handed back
    t->setCurrentIndex(3);
    Skriv(v, "nTakFaktor", "1E308");
    Skriv(v, "nTakAreal", "1E308");
    Skriv(v, "nAsfaltAreal", "1000");
    QCOMPARE(Tekst(v, "nTakVannmengde"), QString("kan ikke beregnes"));
    QCOMPARE(Tekst(v, "nAsfaltmengde"), QString("19 l/sec"));
    v->VannUttall = -1;
    Trykk(v, "HentOvervann");
    QVERIFY(v->isVisible());
    QCOMPARE(v->VannUttall, -1.0);
    QVERIFY(QString::fromStdString(rec.messages.back().text).contains("kan ikke beregnes"));
    Skriv(v, "nTakFaktor", "1");
    Skriv(v, "nTakAreal", "0");
    Skriv(v, "nAsfaltAreal", "0");
    // conversion, the sequence of the worked example
    t->setCurrentIndex(6);
    QCOMPARE(Tekst(v, "lmin"), QString("60"));
    QCOMPARE(Tekst(v, "ktim"), QString("3.6"));
    QCOMPARE(Tekst(v, "kdag"), QString("86.4"));
    Skriv(v, "lmin", "120");
    QCOMPARE(Tekst(v, "lsec"), QString("2"));
    QCOMPARE(Tekst(v, "ktim"), QString("7.2"));
    QCOMPARE(Tekst(v, "kdag"), QString("172.8"));
    Skriv(v, "min", "2");
    QCOMPARE(Tekst(v, "lsec"), QString("1"));
    QCOMPARE(Tekst(v, "kdag"), QString("86.4"));
    Skriv(v, "sec", "10");
    QCOMPARE(Tekst(v, "lmin"), QString("12"));
    QCOMPARE(Tekst(v, "kdag"), QString("8.64"));
    QCOMPARE(Tekst(v, "ktim"), QString("0.36"));
    v->VannUttall = -1;
    Trykk(v, "HentOmregning");
    QCOMPARE(v->VannUttall, 0.1);
    // the maximal flow needs an inlet head
    v->show();
    ValgtObjekt.TrykkTilNaa = 0;
    Trykk(v, "HentMaxFlow");
    QCOMPARE(v->VannUttall, 0.0);
    QVERIFY(HarAdvarsel("Trykkhøyde inn mangler"));
  }

  // A change on the main line reruns the showing routine, which fills the
  // grids from the tables: an equipment cell typed before is kept, not lost.
  void waterDemandEquipmentEditSurvivesTheMainLine() {
    MaxUtstyrSteder = 1;
    UtstyrSteder[0].navn.set("Pumpe");
    UtstyrSteder[0].Vannmengde = 2;
    UtstyrSteder[0].Antall = 1;
    Tvannform* v = vannform(form);
    v->show();
    v->faner()->setCurrentIndex(2);
    auto* g = v->findChild<QTableWidget*>("UtstyrGrid");
    QCOMPARE(g->item(0, 1)->text(), QString("2"));
    g->item(0, 1)->setText("7");
    v->faner()->setCurrentIndex(0);
    Skriv(v, "ep", "200");
    QCOMPARE(g->item(0, 1)->text(), QString("7"));
    v->VannUttall = -1;
    Trykk(v, "HentUtstyr");
    QCOMPARE(v->VannUttall, 7.0);
    MaxUtstyrSteder = 0;
  }

  // A box that says "kan ikke beregnes" is never handed back as a flow of 0:
  // the dialog says so and stays open.
  void waterDemandBoxesThatCannotBeComputedAreNotHandedBack() {
    ValgtObjekt.VannMengd[1] = 1;
    Tvannform* v = vannform(form);
    struct {
      int fane;
      std::vector<std::pair<const char*, const char*>> skriv;
      const char *boks, *knapp;
    } t[] = {
        {4, {{"KantHoyde", "1E300"}}, "KantVannmengde", "HentKant"},
        {4, {{"RenneBredde", "1E308"}, {"RenneNiva", "1E308"}}, "RenneMengde", "HentRenne"},
        {6, {{"lmin", "1E308"}, {"min", "1E-300"}}, "lsec", "HentOmregning"},
    };
    for (const auto& c : t) {
      v->show();
      v->faner()->setCurrentIndex(c.fane);
      for (const auto& [boks, tekst] : c.skriv) Skriv(v, boks, tekst);
      QCOMPARE(Tekst(v, c.boks), QString("kan ikke beregnes"));
      v->VannUttall = -1;
      rec.messages.clear();
      Trykk(v, c.knapp);
      QVERIFY2(v->isVisible(), c.knapp);
      QCOMPARE(v->VannUttall, -1.0);
      QVERIFY2(!rec.messages.empty() && QString::fromStdString(rec.messages.back().text).contains("kan ikke beregnes"),
               c.knapp);
    }
    // a tapping-point sum too large: its simultaneous flow is not 0 either
    v->show();
    v->faner()->setCurrentIndex(1);
    auto* g = v->findChild<QTableWidget*>("TappeGrid");
    g->setRowCount(1);
    g->setItem(0, 0, new QTableWidgetItem("A"));
    g->setItem(0, 1, new QTableWidgetItem("1E308"));
    g->setItem(0, 2, new QTableWidgetItem("1E308"));
    QCOMPARE(Tekst(v, "NormalVann"), QString("kan ikke beregnes"));
    QCOMPARE(Tekst(v, "MaxSamtidig"), QString("kan ikke beregnes"));
    v->VannUttall = -1;
    Trykk(v, "HentMaxSamtidig");
    QVERIFY(v->isVisible());
    QCOMPARE(v->VannUttall, -1.0);
    v->reject();
  }

  void bendCalculatorFromTheBendPanel() {
    Velg("ComboType", c_Bend);
    Velg("MaterialCombo", 1);
    NesteDialog([](QDialog* d) {
      QCOMPARE(d->windowTitle(), QString("Beregning av byggelengder"));
      Skriv(d, "eRadius", "300");
      Skriv(d, "vi", "45");
      QCOMPARE(d->findChild<QSlider*>("Vink")->value(), 450);
      QCOMPARE(Tekst(d, "LabelBLB"), QString(" 124.3"));
      QCOMPARE(Tekst(d, "CL"), QString(" 235.6"));
      QCOMPARE(Tekst(d, "YL"), QString(" 278.8"));  // 2 pi (300 + 55) / 8
      QCOMPARE(Tekst(d, "IL"), QString(" 192.4"));  // 2 pi (300 - 55) / 8
      QCOMPARE(Tekst(d, "H2"), QString("175.7"));
      // a wanted height finds the angle
      Skriv(d, "H2", "175");
      QTest::keyClick(d->findChild<QLineEdit*>("H2"), Qt::Key_Return);
      QCOMPARE(Tekst(d, "vi"), QString("44.9"));
      Skriv(d, "vi", "45");
      Trykk(d, "HentKnapp");
    });
    Trykk(form, "SpeedButton19");
    QCOMPARE(ValgtObjekt.Vinkel, 45.0);
    QCOMPARE(ValgtObjekt.BendRadius, 300.0);
    QVERIFY(std::fabs(ValgtObjekt.ByggeLengde - 124.264069) < 1e-6);  // 300 tan 22.5 degrees
    QCOMPARE(ValgtObjekt.Diameter, 110.0);
    QVERIFY(std::fabs(ValgtObjekt.gangerD - 2.727273) < 1e-6);  // 300 / 110
    QCOMPARE(Lagret(Pos()).BendRadius, 300.0);
    QCOMPARE(Tekst(form, "EditBendRadius"), QString("300"));
  }

  // Enter in a height box finds the angle; the box then shows the height of
  // that angle, not what was typed nor the height before.
  void bendHeightBoxesShowTheHeightOfTheAngleFound() {
    Velg("ComboType", c_Bend);
    Velg("MaterialCombo", 1);
    NesteDialog([](QDialog* d) {
      auto enter = [d](const char* boks, const char* hoyde) {
        Skriv(d, boks, hoyde);
        QTest::keyClick(d->findChild<QLineEdit*>(boks), Qt::Key_Return);
      };
      Skriv(d, "DiaEdit", "110");
      Skriv(d, "eRadius", "110");
      Skriv(d, "vi", "90");
      QCOMPARE(Tekst(d, "H2"), QString("220.0"));
      struct {
        const char *radius, *boks, *hoyde, *vinkel, *vist;
      } t[] = {
          {"110", "H2", "80", "50.4", "79.8"},
          {"300", "H1", "100", "16.8", "99.5"},
          // the slider is already at the angle found: the box still shows its height
          {"300", "H1", "99.9", "16.8", "99.5"},
      };
      for (const auto& c : t) {
        Skriv(d, "eRadius", c.radius);
        enter(c.boks, c.hoyde);
        QCOMPARE(Tekst(d, "vi"), QString(c.vinkel));
        QCOMPARE(Tekst(d, c.boks), QString(c.vist));
      }
      // too large to compute: said, never 0
      Skriv(d, "eRadius", "1E308");
      Skriv(d, "vi", "90");
      QCOMPARE(Tekst(d, "H2"), QString("kan ikke beregnes"));
      QCOMPARE(Tekst(d, "H1"), QString("kan ikke beregnes"));
      // two decimals: stored as the tenth of a degree the lengths are for
      Skriv(d, "eRadius", "300");
      Skriv(d, "vi", "45.67");
      QCOMPARE(d->findChild<QSlider*>("Vink")->value(), 457);
      Trykk(d, "HentKnapp");
    });
    Trykk(form, "SpeedButton19");
    QCOMPARE(ValgtObjekt.Vinkel, 45.7);
    QCOMPARE(ValgtObjekt.ByggeLengde, Byggelengde(300, 45.7));
    QCOMPARE(Lagret(Pos()).Vinkel, 45.7);
  }

  void slopeFromTheElevationBox() {
    Velg("MaterialCombo", 1);
    ValgtObjekt.RorLengde = 50;
    ComboTypeChange();
    VisSide("TabHydraulikk");
    NesteDialog([](QDialog* d) {
      Skriv(d, "fall", "100");
      Trykk(d, "HentKnapp");
    });
    Trykk(form, "SpeedButton3");
    QCOMPARE(ValgtObjekt.LofteHoyde, -0.5);
    QCOMPARE(Lagret(Pos()).LofteHoyde, -0.5);
    // opening again shows the slope; text gives a slope of 0 and no lift
    NesteDialog([](QDialog* d) {
      QCOMPARE(Tekst(d, "fall"), QString("100"));
      Skriv(d, "fall", "flatt");
      QTest::keyClick(d->findChild<QLineEdit*>("fall"), Qt::Key_Return);
    });
    Trykk(form, "SpeedButton3");
    QCOMPARE(ValgtObjekt.LofteHoyde, 0.0);
    // a lift too large to compute is not handed back as 0: said, and the
    // dialog stays for another slope
    ValgtObjekt.RorLengde = 1E308;
    ValgtObjekt.LofteHoyde = 2;
    NesteDialog([this](QDialog* d) {
      Skriv(d, "fall", "1E-308");
      Trykk(d, "HentKnapp");
      QVERIFY(d->isVisible());
      QVERIFY(QString::fromStdString(rec.messages.back().text).contains("kan ikke beregnes"));
      d->reject();
    });
    Trykk(form, "SpeedButton3");
    QCOMPARE(ValgtObjekt.LofteHoyde, 2.0);
  }

  // The tank heating does not block the editor. "Avbryt" after the user
  // moved on never puts the first component's copy into the one now shown;
  // a change made after moving is undone on the component it was made on.
  void tankHeatingCancelNeverWritesAnotherComponent() {
    const int32_t a = Pos();
    ValgtObjekt.MaxVolum = 200;
    ValgtObjekt.RorLengde = 12;
    LagKalk();
    nyttobjekt(DirDown, c_Ror, 0);
    const int32_t b = Pos();
    ValgtObjekt.MaxVolum = 50;
    ValgtObjekt.RorLengde = 34;
    LagKalk();
    QVERIFY(a != b);
    oButtonClick();
    QCOMPARE(Pos(), a);
    form->findChild<QAction*>("Oppvarming1")->trigger();
    auto* v = form->findChild<QDialog*>("Varmeform");
    QVERIFY(v && v->isVisible());

    // Opened on A, "Avbryt" on B: B stays B, A stays A.
    nButtonClick();
    QCOMPARE(Pos(), b);
    Trykk(v, "AvbrytKnapp");
    QVERIFY(!v->isVisible());
    QCOMPARE(Pos(), b);
    QCOMPARE(ValgtObjekt.RorLengde, 34.0);
    QCOMPARE(Lagret(b).RorLengde, 34.0);
    QCOMPARE(Lagret(b).MaxVolum, 50.0);
    QCOMPARE(Lagret(a).RorLengde, 12.0);
    QCOMPARE(Lagret(a).MaxVolum, 200.0);

    // Opened on B, moved to A, a volume typed there: "Avbryt" gives A back
    // its own volume and leaves B alone.
    form->findChild<QAction*>("Oppvarming1")->trigger();
    oButtonClick();
    QCOMPARE(Pos(), a);
    Skriv(v, "TankVolum", "999");
    QCOMPARE(ValgtObjekt.MaxVolum, 999.0);
    Trykk(v, "AvbrytKnapp");
    QCOMPARE(ValgtObjekt.MaxVolum, 200.0);
    QCOMPARE(ValgtObjekt.RorLengde, 12.0);
    QCOMPARE(Lagret(a).MaxVolum, 200.0);
    QCOMPARE(Lagret(a).RorLengde, 12.0);
    QCOMPARE(Lagret(b).MaxVolum, 50.0);
    QCOMPARE(Lagret(b).RorLengde, 34.0);
  }

  // A volume too large to compute with: the energy and the heating time say
  // so instead of 0, and a heating time given then finds no element power
  // (it used to set the element to 0 kW).
  void tankHeatingTooLargeIsSaidNotZero() {
    Velg("MaterialCombo", 1);
    form->findChild<QAction*>("Oppvarming1")->trigger();
    auto* v = form->findChild<QDialog*>("Varmeform");
    QVERIFY(v && v->isVisible());
    // typed into in the active window, so the box keeps the text typed
    v->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(v));
    Skriv(v, "MinTemp", "5");
    Skriv(v, "MaxTemp", "70");
    Skriv(v, "ElementAnt", "1");
    v->findChild<QComboBox*>("ElementKW")->setCurrentText("3");
    Skriv(v, "TankVolum", "1E308");
    QCOMPARE(Tekst(v, "KWH"), QString("kan ikke beregnes"));
    QCOMPARE(Tekst(v, "Oppvarmingstid"), QString("kan ikke beregnes"));
    QCOMPARE(Tekst(v, "Vannmengde"), QString("0.01"));
    QVERIFY(Tekst(v, "Melding").contains("for store"));
    Skriv(v, "Oppvarmingstid", "2");
    QTest::keyClick(v->findChild<QLineEdit*>("Oppvarmingstid"), Qt::Key_Return);
    QCOMPARE(ValgtObjekt.ElementKW, 3.0);
    QVERIFY(Tekst(v, "Melding").contains("kan ikke beregnes"));
    // a volume that can be computed again gives the figures back
    Skriv(v, "TankVolum", "200");
    QCOMPARE(Tekst(v, "KWH"), QString("15.09 KWh"));
    QCOMPARE(Tekst(v, "Melding"), QString(""));
    Trykk(v, "AvbrytKnapp");
  }

  // Escape closes the tank heating as the close box does: the record keeps
  // the dialog's values, stored and shown by the editor (it used to keep
  // them only in memory, lost on the next move).
  void tankHeatingEscapeKeepsTheValuesAsTheCloseBox() {
    Velg("MaterialCombo", 1);
    const int32_t a = Pos();
    auto* handling = form->findChild<QAction*>("Oppvarming1");
    auto* v = form->findChild<QDialog*>("Varmeform");
    const std::function<void()> lukk[] = {
        [&] { QTest::keyClick(v->findChild<QLineEdit*>("TankVolum"), Qt::Key_Escape); },
        [&] { v->close(); },
    };
    double volum = 900;
    for (const auto& l : lukk) {
      handling->trigger();
      v = form->findChild<QDialog*>("Varmeform");
      v->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(v));
      volum += 1;
      Skriv(v, "TankVolum", QString::number(volum));
      l();
      QVERIFY(!v->isVisible());
      QCOMPARE(ValgtObjekt.MaxVolum, volum);
      QCOMPARE(Lagret(a).MaxVolum, volum);
    }
    // "Avbryt" still puts the record back
    handling->trigger();
    Skriv(v, "TankVolum", "5");
    Trykk(v, "AvbrytKnapp");
    QCOMPARE(ValgtObjekt.MaxVolum, volum);
    QCOMPARE(Lagret(a).MaxVolum, volum);
  }

  void tankHeatingAndLiquidColumnFromTheMenu() {
    Velg("MaterialCombo", 1);
    form->findChild<QAction*>("Oppvarming1")->trigger();
    auto* v = form->findChild<QDialog*>("Varmeform");
    QVERIFY(v && v->isVisible());
    Skriv(v, "TankVolum", "200");
    Skriv(v, "MinTemp", "5");
    Skriv(v, "MaxTemp", "70");
    Skriv(v, "ElementAnt", "1");
    v->findChild<QComboBox*>("ElementKW")->setCurrentText("3");
    QCOMPARE(Tekst(v, "KWH"), QString("15.09 KWh"));
    QCOMPARE(Tekst(v, "Oppvarmingstid"), QString("5.03"));
    QCOMPARE(Tekst(v, "Vannmengde"), QString("0.01"));
    Skriv(v, "Oppvarmingstid", "2");
    QTest::keyClick(v->findChild<QLineEdit*>("Oppvarmingstid"), Qt::Key_Return);
    QCOMPARE(v->findChild<QComboBox*>("ElementKW")->currentText(), QString("7.547"));
    // the record keeps what the boxes show
    QCOMPARE(ValgtObjekt.ElementKW, 7.547);
    // typed into as the user does, in the active window
    v->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(v));
    Skriv(v, "TankVolum", "200.456");
    QCOMPARE(ValgtObjekt.MaxVolum, 200.46);
    QCOMPARE(Tekst(v, "KWH"), QString("15.13 KWh"));
    QTest::keyClick(v->findChild<QLineEdit*>("TankVolum"), Qt::Key_Return);
    QCOMPARE(Tekst(v, "TankVolum"), QString("200.46"));
    Skriv(v, "TankVolum", "200");
    QVERIFY(!Tekst(v, "lVarmetap").contains("INF") && !Tekst(v, "lVarmetap").contains("NAN"));
    bool kapasitet = false;
    for (auto* l : v->findChildren<QLabel*>()) kapasitet |= l->text() == "Spesifikk varmekapasitet 4,18 J/(g·°C)";
    QVERIFY(kapasitet);
    Skriv(v, "ElementAnt", "to");
    QVERIFY(Tekst(v, "Melding").contains("helt tall"));
    QCOMPARE(ValgtObjekt.ElementAntall, 1);
    Trykk(v, "HentKnapp");
    QCOMPARE(Lagret(Pos()).MaxVolum, 200.0);
    // "Avbryt" puts the record back
    form->findChild<QAction*>("Oppvarming1")->trigger();
    Skriv(v, "TankVolum", "999");
    QCOMPARE(ValgtObjekt.MaxVolum, 999.0);
    Trykk(v, "AvbrytKnapp");
    QCOMPARE(ValgtObjekt.MaxVolum, 200.0);
    QCOMPARE(Lagret(Pos()).MaxVolum, 200.0);

    form->findChild<QAction*>("Veskesyle1")->trigger();
    auto* k = form->findChild<QDialog*>("VeskeTankForm");
    QVERIFY(k && k->isVisible());
    QCOMPARE(Tekst(k, "TotalTrykkLabel"), QString("985"));
    QCOMPARE(Tekst(k, "TotalHoydeLabel"), QString("1000"));
    QCOMPARE(Tekst(k, "DiffHoydeLabel"), QString("15"));
    Trykk(k, "Topplag");
    Trykk(k, "Medielag");
    Trykk(k, "Bunnlag");
    QCOMPARE(Tekst(k, "TotalTrykkLabel"), QString("400"));
    QCOMPARE(Tekst(k, "DiffHoydeLabel"), QString("-200"));
    // the height arrow runs from the tank's bottom to the top layer shown
    auto* pil = k->findChild<THoydepil*>("Hoydepil");
    QVERIFY(pil && pil->isVisible());
    auto topp = [k, pil](const char* figur) {
      QApplication::processEvents();
      return pil->mapFromGlobal(k->findChild<QWidget*>(figur)->mapToGlobal(QPoint(0, 0))).y();
    };
    const int bunn = topp("FigurBunnlag");
    QCOMPARE(pil->Pil().y1(), bunn);
    QVERIFY(pil->Pil().y2() > bunn + 20);
    Trykk(k, "Topplag");
    QCOMPARE(pil->Pil().y1(), topp("FigurTopplag"));
    QVERIFY(pil->Pil().y1() < bunn);
  }

  void tfmCodeIntoTheRecord() {
    VisSide("TabSheet3");
    NesteDialog([](QDialog* d) {
      auto* hent = d->findChild<QPushButton*>("HentKnapp");
      QVERIFY(hent->isVisible());
      d->findChild<QComboBox*>("Lokalisering")->setEditText("B1 BYGG 1");
      d->findChild<QComboBox*>("Produkt")->setEditText("KA Kanaler for luft");
      d->findChild<QComboBox*>("System")->setEditText("360 Luftbehandling, generelt");
      Trykk(d, "Unik");
      QCOMPARE(Tekst(d, "TFMLabel"), QString("+B1=360.01-KA01T"));
      // the filters follow the system and component
      QCOMPARE(d->findChild<QComboBox*>("SystemCombo")->currentText(), QString("3. VVS"));
      QCOMPARE(d->findChild<QComboBox*>("ProduktCombo")->currentText().left(1), QString("K"));
      Trykk(d, "SpeedButton2");
      QCOMPARE(Tekst(d, "Nr1"), QString("02"));
      Trykk(d, "BitBtn1");
      QCOMPARE(d->findChild<QListWidget*>("MerkeListe")->count(), 1);
      hent->click();
    });
    Trykk(form, "TFMKnapp");
    QCOMPARE(ValgtObjekt.TFM_Nr.str(), std::string("+B1=360.02-KA01T"));
    QCOMPARE(Lagret(Pos()).TFM_Nr.str(), std::string("+B1=360.02-KA01T"));
    QCOMPARE(Tekst(form, "TFMEdit"), QString("+B1=360.02-KA01T"));
    // from the menu: no "Hent", and the choices were remembered
    form->findChild<QAction*>("FMTverrfagligmerkesystem1")->trigger();
    auto* t = tfmform();
    QVERIFY(t->isVisible());
    QVERIFY(t->findChild<QPushButton*>("HentKnapp")->isHidden());
    QCOMPARE(t->findChild<QComboBox*>("Lokalisering")->currentText(), QString("B1 BYGG 1"));
    // searching the systems
    rec.inputs = {"luft"};
    Trykk(t, "SpeedButton8");
    QVERIFY(t->findChild<QComboBox*>("System")->currentText().toUpper().contains("LUFT"));
    QVERIFY(t->findChild<QToolButton*>("SystemNeste")->isEnabled());
    t->close();
  }

  // Narrowing by main group and system group, then choosing a system: the
  // group box keeps the group of the system chosen.
  void tfmChoosingASystemAfterNarrowingKeepsItsGroup() {
    VisTFM(form);
    auto* t = tfmform();
    auto* hoved = t->findChild<QComboBox*>("SystemCombo");
    auto* gruppe = t->findChild<QComboBox*>("SystemUnderCOmbo");
    auto* system = t->findChild<QComboBox*>("System");
    auto velg = [](QComboBox* c, const QString& begynner) {
      int i = 0;
      while (i < c->count() && !c->itemText(i).startsWith(begynner)) ++i;
      QVERIFY2(i < c->count(), qPrintable(begynner));
      c->setCurrentIndex(i);
      emit c->activated(i);
    };
    velg(hoved, "2.");
    QCOMPARE(t->focusWidget(), gruppe);
    QVERIFY(gruppe->count() > 4 && gruppe->itemText(0).startsWith("2"));
    velg(gruppe, "22.");
    QCOMPARE(t->focusWidget(), system);
    velg(system, "221");
    QCOMPARE(gruppe->currentText(), QString("22. RÅBYGG"));
    QCOMPARE(hoved->currentText(), QString("2. BYGNING"));
    QVERIFY(Tekst(t, "TFMLabel").contains("=221."));
    // each choice moves on to the box after it
    QCOMPARE(t->focusWidget(), t->findChild<QLineEdit*>("Nr1"));
    velg(t->findChild<QComboBox*>("Lokalisering"), "B2");
    QCOMPARE(t->focusWidget(), hoved);
    velg(t->findChild<QComboBox*>("ProduktCombo"), "K.");
    QCOMPARE(t->focusWidget(), t->findChild<QComboBox*>("Produkt"));
    velg(t->findChild<QComboBox*>("Produkt"), "KR");
    QCOMPARE(t->focusWidget(), t->findChild<QLineEdit*>("Nr2"));
    // a filter whose list file is gone says so in the text-file routines' words
    QVERIFY(QFile::remove(Q(TFMMappe() + "tfm-system.txt")));
    rec.messages.clear();
    velg(gruppe, "21.");
    QCOMPARE(rec.messages.size(), size_t(1));
    QVERIFY(rec.messages[0].text.find("Feil under åpning av") != std::string::npos);
    QVERIFY(rec.messages[0].text.find("tfm-system.txt") != std::string::npos);
    t->close();
  }

  // The marking list saved under a name typed without an extension is a
  // ".csv" file.
  void tfmMarkingListIsSavedAsCsv() {
    VisTFM(form);
    auto* t = tfmform();
    t->findChild<QComboBox*>("Lokalisering")->setEditText("B1 BYGG 1");
    t->findChild<QComboBox*>("System")->setEditText("360 Luftbehandling");
    t->findChild<QComboBox*>("Produkt")->setEditText("KA Kanaler for luft");
    Trykk(t, "BitBtn1");
    const QString navn = dir.path() + "/merker";
    NesteDialog([navn](QDialog* dialog) {
      auto* d = qobject_cast<QFileDialog*>(dialog);
      QVERIFY(d);
      d->selectFile(navn);
      if (auto* e = d->findChild<QLineEdit*>("fileNameEdit")) e->setText(navn);
      dialog->done(QDialog::Accepted);
    });
    Trykk(t, "BitBtn2");
    QVERIFY(!QFile::exists(navn));
    QFile f(navn + ".csv");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray innhold = f.readAll();
    QVERIFY2(innhold.startsWith("+B1=360.01-KA01,") && innhold.endsWith("\r\n"), innhold.constData());
    f.close();
    // "merker." is the same file: replaced only after a question, kept on "Nei"
    Trykk(t, "BitBtn1");
    for (bool svar : {false, true}) {
      rec.questions.clear();
      rec.answers = {svar};
      NesteDialog([navn](QDialog* dialog) {
        auto* d = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(d);
        d->selectFile(navn + ".");
        if (auto* e = d->findChild<QLineEdit*>("fileNameEdit")) e->setText(navn + ".");
        dialog->done(QDialog::Accepted);
      });
      Trykk(t, "BitBtn2");
      QCOMPARE(rec.questions.size(), size_t(1));
      QVERIFY(Q(rec.questions[0]).contains("merker.csv"));
      QFile g(navn + ".csv");
      QVERIFY(g.open(QIODevice::ReadOnly));
      QCOMPARE(g.readAll() == innhold, !svar);  // "Nei" keeps one row, "Ja" writes two
      QVERIFY(!QFile::exists(navn + "..csv"));
    }
    t->close();
  }

  void tfmWindowWithoutItsListFilesSaysWhatIsMissing() {
    QFile::remove(Q(TFMMappe() + "tfm-system.txt"));
    QFile::remove(Q(TFMMappe() + "tfm-produkt.txt"));
    VisTFM(form);
    auto* t = tfmform();
    QVERIFY(t->isVisible());
    auto* m = t->findChild<QLabel*>("ManglerLister");
    QVERIFY(!m->isHidden());
    QVERIFY(m->text().contains("tfm-system.txt") && m->text().contains("tfm-produkt.txt"));
    t->close();
    // the next start writes them again
    InstallerTFMLister();
    VisTFM(form);
    QVERIFY(t->findChild<QLabel*>("ManglerLister")->isHidden());
    t->close();
  }

  void helperButtonsFillTheirBoxes() {
    Velg("MaterialCombo", 1);
    // pipe: 6/12 m, whole pipes
    QCOMPARE(Tekst(form, "EditKappLengd"), QString("6000"));
    Trykk(form, "SpeedButton9");
    QCOMPARE(Lagret(Pos()).ByggeLengde, 12000.0);
    Skriv(form, "LengdEdit", "100");
    Trykk(form, "SpeedButton23");
    QCOMPARE(Tekst(form, "LengdEdit"), QString("108"));
    QCOMPARE(Lagret(Pos()).RorLengde, 108.0);
    // hydraulics: inlet and outlet factors
    VisSide("TabHydraulikk");
    Skriv(form, "EditInnlopsfaktor", "0,9");
    Trykk(form, "SpeedButton12");
    QCOMPARE(Lagret(Pos()).InnLopsFaktor, 0.5);
    // item lookup in the shipped price file, exactly as written
    VisSide("TabSheet2");
    Skriv(form, "EditVareNr", "eks-1003");
    Trykk(form, "HentVareKnapp");
    QVERIFY(HarAdvarsel("Finner ikke dette varenummeret i prisfilen"));
    Skriv(form, "EditVareNr", "EKS-1003");
    Trykk(form, "HentVareKnapp");
    QCOMPARE(Tekst(form, "eTekst"), QString("EKSEMPEL: PE 100 SDR 11 rør 110 x 10,0"));
    QCOMPARE(Tekst(form, "EditPris"), QString("230.00"));
    QCOMPARE(Lagret(Pos()).Vare.Pris, 230.0);
    QCOMPARE(Lagret(Pos()).Vekt, 3.02);  // as the weight box shows it
    // welding: the machine list ticks the machines that fit
    VisSide("TabSveising");
    Trykk(form, "SpeedButton15");
    auto* liste = form->findChild<QListWidget*>("ListeSveisemaskin");
    QVERIFY(liste && liste->isVisible());
    // the 110 pipe: the shipped 20-125 machine fits it, the 200-450 one does not
    QCOMPARE(ValgtObjekt.Diameter, 110.0);
    auto maskin = [liste](const char* navn) -> QListWidgetItem* {
      const auto funnet = liste->findItems(QString::fromUtf8(navn), Qt::MatchExactly);
      return funnet.size() == 1 ? funnet[0] : nullptr;
    };
    QListWidgetItem* passer = maskin("Mekanisk 20-125");
    QListWidgetItem* passerIkke = maskin("Hydraulisk 200-450 (2 x Ø30)");
    QVERIFY(passer && passerIkke);
    QCOMPARE(passer->checkState(), Qt::Checked);
    QCOMPARE(passerIkke->checkState(), Qt::Unchecked);
    emit liste->itemClicked(passerIkke);
    QVERIFY(!liste->isVisible());
    QVERIFY(HarAdvarsel("Sveisemaskinen kan ikke sveise dette røret"));
    QCOMPARE(Lagret(Pos()).SylinderFlate, 14.14);  // chosen all the same, with the warning
  }

  void diameterSearchFindsAWorkingDiameter() {
    Velg("MaterialCombo", 1);
    ValgtObjekt.RorLengde = 100;
    ValgtObjekt.VannMengd[1] = 5;
    ValgtObjekt.TrykkTilNaa = 30;
    ComboTypeChange();
    Trykk(form, "DiaKnapp");
    auto* d = form->findChild<QComboBox*>("DiameterCombo");
    const int valgt = d->currentIndex();
    QVERIFY(valgt > 0);
    QVERIFY(resttrykk > 0);
    QCOMPARE(Lagret(Pos()).Diameter, StrToDouble(S(d->itemText(valgt))));
    // the first that works: the entry before it leaves no residual head
    const RorRecord valgtRecord = ValgtObjekt;
    ValgtObjekt.Diameter = StrToDouble(S(d->itemText(valgt - 1)));
    Kalkuler();
    QVERIFY(resttrykk <= 0);
    ValgtObjekt = valgtRecord;
    LagKalk();

    // no diameter works: the last entry's size, no entry selected, and the
    // empty box passed through with Tab stores nothing
    ValgtObjekt.LofteHoyde = 10000;  // a lift no inlet pressure reaches
    LagKalk();
    Trykk(form, "DiaKnapp");
    const double siste = StrToDouble(S(d->itemText(d->count() - 1)));
    QCOMPARE(d->currentIndex(), -1);
    QCOMPARE(d->currentText(), QString());
    QCOMPARE(Lagret(Pos()).Diameter, siste);
    QFocusEvent inn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(d->lineEdit(), &inn);
    QFocusEvent ut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(d->lineEdit(), &ut);
    QCOMPARE(Lagret(Pos()).Diameter, siste);
    QVERIFY(!HarAdvarsel("Mangler diameter"));
  }

  void tapeCalculatorFromTheMenu() {
    form->findChild<QAction*>("Kalkulator1")->trigger();
    auto* k = form->findChild<TKalkulatorForm*>("KalkulatorForm");
    QVERIFY(k && k->isVisible());
    auto* inn = k->findChild<QLineEdit*>("eInn");
    auto skriv = [inn](const QString& t) {
      inn->setFocus();
      QTest::keyClicks(inn, t);
      QTest::keyClick(inn, Qt::Key_Return);
    };
    skriv("12*3");
    skriv("*2");  // the sum doubled
    QCOMPARE(k->findChild<QLabel*>("ListeSumLabel")->text(), QString("108.00"));
    QCOMPARE(k->findChild<QListWidget*>("TallListe")->item(0)->text(), QString("           72.00"));
    const int beep = rec.beeps;
    skriv("0");
    QCOMPARE(rec.beeps, beep + 1);
    QCOMPARE(k->findChild<QListWidget*>("TallListe")->count(), 2);
    QCOMPARE(inn->text(), QString("0"));  // a refused input stays
    inn->clear();
    // the letter keys are commands
    QTest::keyClicks(inn, "9");
    QTest::keyClick(inn, Qt::Key_R);
    QCOMPARE(inn->text(), QString("3.00000000"));
    QTest::keyClick(inn, Qt::Key_C);
    QCOMPARE(inn->text(), QString(""));
    // VAT and the other calculation
    k->findChild<QCheckBox*>("mvacheck")->setChecked(true);
    QCOMPARE(k->findChild<QLabel*>("mvaLabel")->text(), QString("21.60"));
    QCOMPARE(k->findChild<QLabel*>("mva2label")->text(), QString("eks. mva"));
    k->findChild<QLineEdit*>("RegneTall")->setText("10");
    QCOMPARE(k->findChild<QLabel*>("RegneSum")->text(), QString("10.80"));
    // closing keeps the tape and the settings; the next window has them back
    k->close();
    std::vector<TapeTall> lagret;
    QVERIFY(HentTape(lagret, ""));
    QCOMPARE(lagret.size(), size_t(2));
    delete k;
    form->findChild<QAction*>("Kalkulator1")->trigger();
    k = form->findChild<TKalkulatorForm*>("KalkulatorForm");
    QCOMPARE(k->findChild<QListWidget*>("TallListe")->count(), 2);
    QVERIFY(k->findChild<QCheckBox*>("mvacheck")->isChecked());
    QCOMPARE(k->findChild<QLineEdit*>("RegneTall")->text(), QString("10"));
    k->close();
  }

  // Ctrl+digit saves the tape to list file n, Ctrl+Shift+digit loads it. The
  // events are those X11 delivers: Shift changes the symbol and Qt's key by
  // layout (US "#", Norwegian "\"" "¤" "/" "="), never the key's own code.
  void tapeCalculatorNumberedListsOnEveryLayout() {
    form->findChild<QAction*>("Kalkulator1")->trigger();
    auto* k = form->findChild<TKalkulatorForm*>("KalkulatorForm");
    auto* inn = k->findChild<QLineEdit*>("eInn");
    auto* tape = k->findChild<QListWidget*>("TallListe");
    for (int n = 0; n < 10; ++n) QVERIFY(LagreTape({{true, TapeTekst(100 + n)}}, std::to_string(n)));
    struct {
      const char* hva;
      int key;
      Qt::KeyboardModifiers mod;
      const char* tekst;
      quint32 kode, sym;
      int liste;
      bool hent;
    } t[] = {
        {"US Ctrl+Shift+3", Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier, "#", 12, 0x23, 3, true},
        {"US Ctrl+Shift+9", Qt::Key_ParenLeft, Qt::ControlModifier | Qt::ShiftModifier, "(", 18, 0x28, 9, true},
        {"NO Ctrl+Shift+2", Qt::Key_QuoteDbl, Qt::ControlModifier | Qt::ShiftModifier, "\"", 11, 0x22, 2, true},
        {"NO Ctrl+Shift+4", Qt::Key_currency, Qt::ControlModifier | Qt::ShiftModifier, "¤", 13, 0xa4, 4, true},
        {"NO Ctrl+Shift+7", Qt::Key_Slash, Qt::ControlModifier | Qt::ShiftModifier, "/", 16, 0x2f, 7, true},
        {"NO Ctrl+Shift+8", Qt::Key_ParenLeft, Qt::ControlModifier | Qt::ShiftModifier, "(", 17, 0x28, 8, true},
        {"NO Ctrl+Shift+0", Qt::Key_Equal, Qt::ControlModifier | Qt::ShiftModifier, "=", 19, 0x3d, 0, true},
        {"Ctrl+Shift+keypad 6", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier, "", 85,
         0xff98, 6, true},
        {"no native code", Qt::Key_5, Qt::ControlModifier | Qt::ShiftModifier, "5", 0, 0, 5, true},
        {"Ctrl+1 saves", Qt::Key_1, Qt::ControlModifier, "1", 10, 0x31, 1, false},
        {"AZERTY Ctrl+& saves", Qt::Key_Ampersand, Qt::ControlModifier, "&", 10, 0x26, 1, false},
    };
    for (const auto& c : t) {
      // the tape holds 999 before, so a load and a save both show
      k->findChild<QLineEdit*>("eInn")->setText("999");
      tape->clear();
      k->SettInnTall();
      const quint32 nativ = (c.mod & Qt::ShiftModifier ? 1 : 0) | 4;  // ShiftMask | ControlMask
      for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, c.key, c.mod, c.kode, c.sym, nativ, QString::fromUtf8(c.tekst));
        QApplication::sendEvent(inn, &e);
      }
      QVERIFY2(inn->text().isEmpty(), c.hva);  // the symbol is not typed
      std::vector<TapeTall> fil;
      QVERIFY2(HentTape(fil, std::to_string(c.liste)) && fil.size() == 1, c.hva);
      const QString ventet = Q(c.hent ? TapeTekst(100 + c.liste) : TapeTekst(999));
      QCOMPARE(tape->count(), 1);
      QVERIFY2(tape->item(0)->text() == ventet, c.hva);
      QVERIFY2(Q(fil[0].tekst) == ventet, c.hva);
      if (!c.hent) QVERIFY(LagreTape({{true, TapeTekst(100 + c.liste)}}, std::to_string(c.liste)));
    }
    k->close();
  }

  // Ctrl+Shift+3 let go in another order: Shift first, so the 3 comes up
  // with Ctrl alone. It still loads list 3 and never saves over it; a plain
  // 3 typed later is only typed. A damaged list is said and the tape stays.
  void tapeCalculatorNumberedListsWhateverOrderKeysComeUp() {
    form->findChild<QAction*>("Kalkulator1")->trigger();
    auto* k = form->findChild<TKalkulatorForm*>("KalkulatorForm");
    auto* inn = k->findChild<QLineEdit*>("eInn");
    auto* tape = k->findChild<QListWidget*>("TallListe");
    QVERIFY(LagreTape({{true, TapeTekst(103)}}, "3"));
    inn->setText("999");
    tape->clear();
    k->SettInnTall();
    // X11's events: the key code of the top row's 3 is 12 on every layout
    auto send = [inn](QEvent::Type type, int key, Qt::KeyboardModifiers mod, quint32 kode, const char* tekst) {
      QKeyEvent e(type, key, mod, kode, 0, 0, QString::fromUtf8(tekst));
      QApplication::sendEvent(inn, &e);
    };
    send(QEvent::KeyPress, Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier, 12, "#");
    send(QEvent::KeyRelease, Qt::Key_3, Qt::ControlModifier, 12, "3");  // Shift went up first
    std::vector<TapeTall> fil;
    QVERIFY(HentTape(fil, "3") && fil.size() == 1);
    QCOMPARE(Q(fil[0].tekst), Q(TapeTekst(103)));
    QCOMPARE(tape->count(), 1);
    QCOMPARE(tape->item(0)->text(), Q(TapeTekst(103)));
    // a plain 3 afterwards: typed, nothing saved or loaded
    inn->setFocus();
    QTest::keyClick(inn, Qt::Key_3);
    QCOMPARE(inn->text(), QString("3"));
    QVERIFY(HentTape(fil, "3") && fil.size() == 1 && fil[0].tekst == TapeTekst(103));

    WriteFileBytes(TapeFil("4"), std::string("1  12\r\n\0\xff", 9));
    rec.messages.clear();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      send(type, Qt::Key_currency, Qt::ControlModifier | Qt::ShiftModifier, 13, "\u00a4");
    QCOMPARE(tape->count(), 1);
    QCOMPARE(tape->item(0)->text(), Q(TapeTekst(103)));
    QCOMPARE(rec.messages.size(), size_t(1));
    QCOMPARE(Q(rec.messages[0].text), Q("Listen " + TapeFil("4") + " er skadet og ble ikke hentet."));
    k->close();
  }

  // "Mini" leaves the menu bar only; the "Hjelp" menu; the program label of
  // the system information window.
  void tapeCalculatorMiniAndHelp() {
    form->findChild<QAction*>("Kalkulator1")->trigger();
    auto* k = form->findChild<TKalkulatorForm*>("KalkulatorForm");
    QAction* mini = k->findChild<QAction*>("Mini");
    const int hoyde = k->height();
    QVERIFY(hoyde > 200);
    mini->trigger();
    QCOMPARE(k->height(), 42);
    QCOMPARE(mini->text(), QString("Normal"));
    QVERIFY(!k->findChild<QLineEdit*>("eInn")->isVisible());
    mini->trigger();
    QCOMPARE(k->height(), hoyde);
    QCOMPARE(mini->text(), QString("Mini"));
    QVERIFY(k->findChild<QLineEdit*>("eInn")->isVisible());
    // "Juster vindu etter antall" while small: the window stays at the menu
    // bar, the height it comes back to follows the tape
    QAction* juster = nullptr;
    QAction* slettAlle = nullptr;
    for (QAction* a : k->findChildren<QAction*>()) {
      if (a->text() == "Juster vindu etter antall") juster = a;
      if (a->text() == "Slett hele listen") slettAlle = a;
    }
    QVERIFY(juster && slettAlle);
    auto* inn = k->findChild<QLineEdit*>("eInn");
    k->findChild<QListWidget*>("TallListe")->clear();
    for (const char* t : {"5", "6"}) {
      inn->setText(t);
      k->SettInnTall();
    }
    juster->setChecked(true);
    mini->trigger();
    slettAlle->trigger();
    QCOMPARE(k->height(), 42);
    mini->trigger();
    QCOMPARE(k->height(), hoyde - 28);
    juster->setChecked(false);
    k->resize(k->width(), hoyde);
    // closed while small, it comes back whole
    mini->trigger();
    k->close();
    form->findChild<QAction*>("Kalkulator1")->trigger();
    QCOMPARE(k->height(), hoyde);
    QVERIFY(k->findChild<QLineEdit*>("eInn")->isVisible());

    // the main window was created first, so the program is named after it
    QString navn;
    NesteDialog([&navn](QDialog* d) {
      navn = d->findChild<QLabel*>("ProgramLabel")->text();
      d->accept();
    });
    k->findChild<QAction*>("Systeminformasjon1")->trigger();
    QCOMPARE(navn, QString("Varnholt 6.18"));
    QString oppdatering;
    NesteDialog([&oppdatering](QDialog* d) {
      oppdatering = qobject_cast<QMessageBox*>(d)->text();
      d->accept();
    });
    k->findChild<QAction*>("Oppdaterdirekte1")->trigger();
    QVERIFY2(oppdatering.contains("pakkebehandleren"), qPrintable(oppdatering));
    k->close();
    // a calculator created before any other program window names it
    ProgramLabelName.clear();
    TKalkulatorForm alene;
    navn.clear();
    NesteDialog([&navn](QDialog* d) {
      navn = d->findChild<QLabel*>("ProgramLabel")->text();
      d->accept();
    });
    alene.findChild<QAction*>("Systeminformasjon1")->trigger();
    QCOMPARE(navn, QString("Kalkulator"));
  }

  // A division by zero says so; a negative sum has neither square nor root;
  // a result dropped on the input is entered; a click on a panel colours it.
  void tapeCalculatorRefusalsDropsAndColours() {
    form->findChild<QAction*>("Kalkulator1")->trigger();
    auto* k = form->findChild<TKalkulatorForm*>("KalkulatorForm");
    auto* inn = k->findChild<QLineEdit*>("eInn");
    auto* tape = k->findChild<QListWidget*>("TallListe");
    auto* melding = k->findChild<QLabel*>("InnMelding");
    tape->clear();
    auto skriv = [inn](const QString& t) {
      inn->setFocus();
      inn->clear();
      QTest::keyClicks(inn, t);
      QTest::keyClick(inn, Qt::Key_Return);
    };
    skriv("1250");
    skriv("36");
    const int beep = rec.beeps;
    skriv("5/0");
    QCOMPARE(rec.beeps, beep + 1);
    QCOMPARE(tape->count(), 2);
    QVERIFY(melding->isVisible());
    QCOMPARE(melding->text(), QString("Kan ikke dele på 0."));
    QTest::keyClick(inn, Qt::Key_Backspace);  // typing again puts the line away
    QVERIFY(!melding->isVisible());
    skriv("0");  // a plain 0 only beeps
    QVERIFY(!melding->isVisible());

    // an absurdly large number neither widens the window past the screen nor
    // changes when its sum is dropped back on the input
    QVERIFY(k->minimumSizeHint().width() < 400);
    skriv("1E300");
    auto* sum = k->findChild<QLabel*>("ListeSumLabel");
    QCOMPARE(sum->text(), QString("1E+300"));
    QVERIFY2(k->minimumSizeHint().width() < 400, qPrintable(QString::number(k->minimumSizeHint().width())));
    {
      inn->clear();
      std::unique_ptr<QMimeData> data(KalkulatorTallData(sum->text()));
      QDragEnterEvent over(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(inn, &over);
      QDropEvent slipp(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(inn, &slipp);
    }
    QCOMPARE(tape->count(), 4);
    QCOMPARE(sum->text(), QString("2E+300"));
    for (int i = 0; i < 2; ++i) {  // the two taken off again
      tape->item(0)->setCheckState(Qt::Unchecked);
      delete tape->takeItem(0);
    }

    // the sum dragged onto the input: its figure without the blanks
    QCOMPARE(sum->text(), QString("1 286.00"));
    inn->clear();
    std::unique_ptr<QMimeData> data(KalkulatorTallData(sum->text()));
    QDragEnterEvent over(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(inn, &over);
    QVERIFY(over.isAccepted());
    QDropEvent slipp(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(inn, &slipp);
    QCOMPARE(tape->count(), 3);
    QCOMPARE(tape->item(0)->text(), QString("        1 286.00"));
    QCOMPARE(sum->text(), QString("2 572.00"));

    // a negative sum: both the square and the root are left empty
    skriv("-3000");
    QVERIFY(sum->text().startsWith("-"));
    QCOMPARE(k->findChild<QLabel*>("Kvadrat")->text(), QString(""));
    QCOMPARE(k->findChild<QLabel*>("Kvadratrot")->text(), QString(""));
    skriv("500");
    QCOMPARE(k->findChild<QLabel*>("Kvadrat")->text(), QString("5 184.00"));

    // a click on the list panel (not on one of its buttons) chooses its
    // colour, and the tape takes it too
    auto* panel = k->findChild<QWidget*>("ListePanel");
    QVERIFY(!panel->childAt(QPoint(2, 2)));
    bool spurt = false;
    NesteDialog([&spurt](QDialog* d) {
      auto* c = qobject_cast<QColorDialog*>(d);
      QVERIFY(c);
      spurt = true;
      c->setCurrentColor(QColor(200, 220, 255));
      c->accept();
    });
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QVERIFY(spurt);
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(200, 220, 255));
    QCOMPARE(tape->palette().color(QPalette::Base), QColor(200, 220, 255));
    k->close();
  }

  void triangleFromTheMenu() {
    Pytagoras = Trekant{};
    PytagorasVisning = TrekantVisning{};
    form->findChild<QAction*>("Geometri1")->trigger();
    auto* p = form->findChild<TPytagorasForm*>("PytagorasForm");
    QVERIFY(p && p->isVisible());
    QVERIFY(Tekst(p, "Verdier").contains("Z = 223.61"));
    QVERIFY(Tekst(p, "Verdier").contains("a = 26.57°"));
    rec.inputs = {"45"};
    p->findChild<QAction*>("VinkelA1")->trigger();
    QCOMPARE(Pytagoras.LenX, 100.0);
    QVERIFY(Tekst(p, "Verdier").contains("Z = 141.42"));
    // an angle of 90 leaves no triangle: said, and nothing changes
    rec.inputs = {"90"};
    p->findChild<QAction*>("VinkelB1")->trigger();
    QCOMPARE(rec.messages.back().text, std::string("Vinkelen må være større enn 0 og mindre enn 90 grader."));
    QCOMPARE(Pytagoras.LenX, 100.0);
    // so near 90 that X vanishes: a flat triangle, not a number too large
    rec.inputs = {"89,9999999999"};
    p->findChild<QAction*>("VinkelA1")->trigger();
    QCOMPARE(rec.messages.back().text,
             std::string("Trekanten blir flat: vinklene må være større enn 0 og mindre enn 90 grader."));
    QCOMPARE(Pytagoras.LenX, 100.0);
    rec.inputs = {"ti"};
    p->findChild<QAction*>("KatetX1")->trigger();
    QVERIFY(rec.messages.back().text.find("større enn 0") != std::string::npos);
    QTest::keyClick(p, Qt::Key_Left);
    QVERIFY(std::fabs(Pytagoras.LenX - 110) < 1e-9);
    QVERIFY(Tekst(p, "Verdier").contains("Z = 148.66"));
    // the menus read as they are meant to, with the letter as the shortcut
    struct {
      const char* navn;
      const char* tekst;
      const char* tast;
    } meny[] = {{"VinkelA1", "Vinkel", "A"}, {"VinkelB1", "Vinkel", "B"},         {"KatetX1", "Katet", "X"},
                {"KatetY1", "Katet", "Y"},   {"Hypotenus1", "Hypotenus", "Z"}, {"Utskrift1", "Utskrift", "Ctrl+P"}};
    for (const auto& m : meny) {
      QAction* a = p->findChild<QAction*>(m.navn);
      QCOMPARE(a->text(), QString(m.tekst));
      QCOMPARE(a->shortcut().toString(), QString(m.tast));
    }
    // the view options; "Diagonalt" does not stay on without "Isometrisk"
    p->findChild<QAction*>("Diagonalt1")->trigger();
    QVERIFY(!p->findChild<QAction*>("Diagonalt1")->isChecked());
    p->findChild<QAction*>("Isometrisk1")->trigger();
    p->findChild<QAction*>("Diagonalt1")->trigger();
    QVERIFY(PytagorasVisning.isometrisk && PytagorasVisning.diagonalt);
    p->findChild<QAction*>("Isometrisk1")->trigger();
    QVERIFY(!PytagorasVisning.diagonalt);
    p->close();
  }

  // The isometric drawing as pixels: X = 100, Y = 100, XB 200 at D (250, 250)
  // put A (250, 450), B (450, 135), C (450, 335), AI (50, 335), DI (50, 135)
  // (tan 30° x 200 = 115). The triangle is solid dark blue, the box dashed grey.
  void triangleIsDrawnWhereItsCornersAre() {
    Pytagoras = Trekant{};
    Pytagoras.LenX = 100;
    PytagorasVisning = TrekantVisning{};
    PytagorasVisning.isometrisk = PytagorasVisning.diagonalt = true;
    form->findChild<QAction*>("Geometri1")->trigger();
    auto* p = form->findChild<TPytagorasForm*>("PytagorasForm");
    QApplication::processEvents();
    const QImage bilde = p->findChild<QWidget*>("PaintBox1")->grab().toImage();
    auto bla = [&bilde](int x, int y) {
      for (int dx = -1; dx <= 1; ++dx) {
        const QColor c = bilde.pixelColor(x + dx, y);
        if (c.blue() > 100 && c.red() < 60 && c.green() < 60) return true;
      }
      return false;
    };
    auto hvit = [&bilde](int x, int y) { return bilde.pixelColor(x, y) == QColor(Qt::white); };
    // B to C: solid, every pixel of the side
    for (int y = 145; y <= 320; ++y) QVERIFY2(bla(450, y), qPrintable(QString("BC y=%1").arg(y)));
    // the diagonal AI to B through (250, 235)
    QVERIFY(bla(250, 235));
    QVERIFY(bla(150, 285));
    // DI to AI: grey and dashed, so some of its pixels are white and none blue
    int strek = 0, luke = 0;
    for (int y = 145; y <= 325; ++y) {
      const bool farget = !hvit(49, y) || !hvit(50, y);
      QVERIFY(!bla(50, y));
      (farget ? strek : luke)++;
    }
    QVERIFY2(strek > 60 && luke > 30, qPrintable(QString("strek %1, luke %2").arg(strek).arg(luke)));
    // and nothing inside the top face
    QVERIFY(hvit(320, 135) && hvit(180, 135));
    p->close();
    PytagorasVisning = TrekantVisning{};
  }

  // "Zoom ut" on the keypad's divide key as X11 delivers it (the shortcut
  // map is not asked: X11 offers the key without its keypad flag); the
  // ordinary "/" (Shift+7 on a Norwegian keyboard) leaves the zoom alone.
  void triangleZoomOutOnTheKeypad() {
    PytagorasVisning = TrekantVisning{};
    form->findChild<QAction*>("Geometri1")->trigger();
    auto* p = form->findChild<TPytagorasForm*>("PytagorasForm");
    struct {
      const char* hva;
      Qt::KeyboardModifiers mod;
      quint32 kode, sym, nativ;
      int XB;
    } t[] = {{"keypad /", Qt::KeypadModifier, 106, 0xffaf, 0x10, 150},
             {"Shift+7 (NO)", Qt::ShiftModifier, 16, 0x2f, 0x11, 150},
             {"keypad / again", Qt::KeypadModifier, 106, 0xffaf, 0x10, 100}};
    for (const auto& c : t) {
      QKeyEvent e(QEvent::KeyPress, Qt::Key_Slash, c.mod, c.kode, c.sym, c.nativ, "/");
      QApplication::sendEvent(p, &e);
      QVERIFY2(PytagorasVisning.XB == c.XB, c.hva);
    }
    p->close();
    PytagorasVisning = TrekantVisning{};
  }

  // "Utskrift" prints the window's drawing sized to the page: X a sixth of
  // the page width (350 of 2100), D at (525, 700); the window keeps its view.
  void trianglePrintedFromItsMenu() {
    Pytagoras = Trekant{};
    PytagorasVisning = TrekantVisning{};
    form->findChild<QAction*>("Geometri1")->trigger();
    auto* p = form->findChild<TPytagorasForm*>("PytagorasForm");
    OpptakFlate side(true, 2100, 2970, 254);
    int utskrifter = 0;
    const std::function<void()> skriver = PrintPageHook;
    PrintPageHook = [&side, &utskrifter] {
      ++utskrifter;
      TegnSide(side);
    };
    // the page the print preview shows (a report, say) is not the triangle's
    bool rapport = false, klikk = false;
    const PagePaintProc forSide = PrintPreView;
    const MouseDownProc forMus = HitMouseDown;
    PrintPreView = [&rapport] { rapport = true; };
    HitMouseDown = [&klikk](int, int, int, int) { klikk = true; };
    p->findChild<QAction*>("Utskrift1")->trigger();
    PrintPageHook = skriver;
    QCOMPARE(utskrifter, 1);
    // and the preview still shows it and takes its clicks afterwards
    PrintPreView();
    HitMouseDown(1, 0, 10, 10);
    QVERIFY(rapport && klikk);
    PrintPreView = forSide;
    HitMouseDown = forMus;
    for (const char* t : {"Z = 223.61", "a = 26.57°", "Pytagoras:", "Z²=200²+100²"})
      QVERIFY2(side.FindText(t), t);
    // the triangle A (525, 1050), B (875, 700), C (875, 1050): Y drawn as X
    bool ab = false;
    for (const auto& o : side.ops)
      ab |= o.kind == "line" && o.v == std::vector<int>{525, 1050, 875, 700};
    QVERIFY(ab);
    QCOMPARE(PytagorasVisning.XB, 200);
    QCOMPARE(PytagorasVisning.DX, 250);
    p->close();
  }

  // Not a check: pictures of each calculator window, only when asked for.
  void screenshots() {
    const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS");
    if (ut.isEmpty()) QSKIP("VARNHOLT_SCREENSHOTS er ikke satt");
    const QString mappe = QString::fromUtf8(ut);
    QDir().mkpath(mappe);
    Velg("MaterialCombo", 1);
    ValgtObjekt.VannMengd[1] = 5;
    ValgtObjekt.TrykkTilNaa = 40;
    ValgtObjekt.RorLengde = 100;
    ComboTypeChange();
    VisSide("TabHydraulikk");
    QApplication::processEvents();
    form->findChild<QWidget*>("ObjektPanel")->grab().save(mappe + "/hjelpeknapper.png");
    Tvannform* v = vannform(form);
    v->show();
    const char* faner[] = {"hovedvannledning", "sanitaer", "utstyr", "overvann", "renne", "annet", "omregning"};
    for (int i = 0; i < 7; ++i) {
      v->faner()->setCurrentIndex(i);
      QApplication::processEvents();
      v->grab().save(mappe + "/vannmengde-" + faner[i] + ".png");
    }
    v->hide();
    Velg("ComboType", c_Bend);
    NesteDialog([mappe](QDialog* d) {
      Skriv(d, "eRadius", "300");
      Skriv(d, "vi", "45");
      QApplication::processEvents();
      d->grab().save(mappe + "/bend.png");
      d->reject();
    });
    Trykk(form, "SpeedButton19");
    Velg("ComboType", c_Ror);
    VisSide("TabHydraulikk");
    NesteDialog([mappe](QDialog* d) {
      d->grab().save(mappe + "/fall.png");
      d->reject();
    });
    Trykk(form, "SpeedButton3");
    form->findChild<QAction*>("Oppvarming1")->trigger();
    auto* o = form->findChild<QDialog*>("Varmeform");
    Skriv(o, "TankVolum", "200");
    Skriv(o, "MinTemp", "5");
    Skriv(o, "MaxTemp", "70");
    Skriv(o, "Omgivelse", "20");
    Skriv(o, "ElementAnt", "1");
    o->findChild<QComboBox*>("ElementKW")->setCurrentText("3");
    QApplication::processEvents();
    o->grab().save(mappe + "/oppvarming.png");
    o->close();
    form->findChild<QAction*>("Veskesyle1")->trigger();
    auto* k = form->findChild<QDialog*>("VeskeTankForm");
    QApplication::processEvents();
    k->grab().save(mappe + "/veskehoyde.png");
    k->close();
    form->findChild<QAction*>("FMTverrfagligmerkesystem1")->trigger();
    auto* t = tfmform();
    t->findChild<QComboBox*>("Lokalisering")->setEditText("B1 BYGG 1");
    t->findChild<QComboBox*>("System")->setEditText("313 Ledningsnett for vannforsyning");
    t->findChild<QComboBox*>("Produkt")->setEditText("KR Rør og rørdeler");
    t->findChild<QComboBox*>("Tekst")->setEditText("FORSYNINGSLEDNING");
    Trykk(t, "BitBtn1");
    QApplication::processEvents();
    t->grab().save(mappe + "/tfm.png");
    t->close();
    form->findChild<QAction*>("Kalkulator1")->trigger();
    auto* kk = form->findChild<TKalkulatorForm*>("KalkulatorForm");
    for (QAction* a : kk->findChildren<QAction*>())
      if (a->text() == "Mva" || a->text() == "Snitt") a->setChecked(true);
    for (const char* x : {"1250", "12*3", "99,5"}) {
      kk->findChild<QLineEdit*>("eInn")->setText(x);
      kk->SettInnTall();
    }
    QApplication::processEvents();
    kk->grab().save(mappe + "/kalkulator.png");
    Pytagoras = Trekant{};
    form->findChild<QAction*>("Geometri1")->trigger();
    auto* py = form->findChild<TPytagorasForm*>("PytagorasForm");
    QApplication::processEvents();
    py->grab().save(mappe + "/pytagoras.png");
    PytagorasVisning.isometrisk = PytagorasVisning.farger = PytagorasVisning.diagonalt = true;
    py->Oppdater();
    QApplication::processEvents();
    py->grab().save(mappe + "/pytagoras-isometrisk.png");
    PytagorasVisning = TrekantVisning{};
    PytagorasVisning.kube = true;
    py->Oppdater();
    QApplication::processEvents();
    py->grab().save(mappe + "/pytagoras-kube.png");
    PytagorasVisning = TrekantVisning{};
    kk->close();
  }
};

QTEST_MAIN(TestKalkulatorvinduer)
#include "test_kalkulatorvinduer.moc"
