// The component panel driven as a user would: choosing each of the twelve
// types, typing into the boxes of each type panel and of the calculation
// pages, and checking the current object, the record stored in the database
// file and the result labels. Also: the same pipe gives the same figures as
// the command-line calculator, and screenshots of every panel and page.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <functional>

#include "app/Felles.h"
#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "Varvindu/Feltregler.h"
#include "Varvindu/Kalkside.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/ui/PanelObjekt.h"
#include "output/utskrift.h"
#include "refdata/tabeller.h"
#include "support/testenv.h"

namespace {

int32_t Pos() { return DataArk.DataPointer.Pos; }

// The record stored at `pos`, read from the file without moving the editor.
RorRecord Lagret(int32_t pos) {
  RorRecord r{};
  tDataPointerRec p{};
  DataArk.ReadAt(pos, &p, 256);
  DataArk.ReadAt(static_cast<int64_t>(p.data) + 16, &r, sizeof r);
  return r;
}

bool HarAdvarsel(const std::string& del) {
  for (const std::string& a : AdvarselListe)
    if (a.find(del) != std::string::npos) return true;
  return false;
}

}  // namespace

class TestPanel : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  RecordingPlatform rec;
  TObjektPanel* panel = nullptr;
  TObjektPanelVisning* visning = nullptr;

  std::string db() const { return S(dir.path() + "/panel.fluxa"); }

  template <typename T>
  T* K(const char* navn) {
    T* w = panel->Kontroll<T>(navn);
    if (!w) qWarning("mangler kontroll %s", navn);
    return w;
  }
  // The user picks entry `i` of a list.
  void Velg(const char* navn, int i) {
    auto* c = K<QComboBox>(navn);
    QVERIFY2(c && i < c->count(), navn);
    c->setCurrentIndex(i);
    emit c->activated(i);
  }
  // The user clears a box and types `tekst`.
  void Skriv(const char* navn, const QString& tekst) {
    auto* e = K<QLineEdit>(navn);
    QVERIFY2(e, navn);
    QVERIFY2(!e->isHidden(), navn);
    e->setFocus();
    QFocusEvent inn(QEvent::FocusIn);
    QApplication::sendEvent(e, &inn);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, tekst);
  }
  void SkrivEnter(const char* navn, const QString& tekst) {
    Skriv(navn, tekst);
    QTest::keyClick(K<QLineEdit>(navn), Qt::Key_Return);
  }
  QString Tekst(const char* navn) {
    if (auto* l = panel->Kontroll<QLabel>(navn)) return l->text();
    if (auto* e = panel->Kontroll<QLineEdit>(navn)) return e->text();
    if (auto* c = panel->Kontroll<QComboBox>(navn)) return c->currentText();
    return "<ingen>";
  }
  bool Skjult(const char* navn) { return panel->findChild<QWidget*>(navn)->isHidden(); }
  // The box (or a list's typing field) loses the focus, as with Tab.
  void Forlat(const char* navn) {
    QWidget* w = K<QWidget>(navn);
    if (auto* c = qobject_cast<QComboBox*>(w)) w = c->lineEdit();
    QFocusEvent ut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &ut);
  }
  // The user types into a list with typing, after clearing it.
  void SkrivListe(const char* navn, const QString& tekst) {
    auto* c = K<QComboBox>(navn);
    QVERIFY2(c && c->isEnabled(), navn);
    QFocusEvent inn(QEvent::FocusIn);
    QApplication::sendEvent(c->lineEdit(), &inn);
    c->lineEdit()->selectAll();
    QTest::keyClick(c->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(c->lineEdit(), tekst);
  }
  void SlaaPaa(const char* navn) {
    auto* c = K<QCheckBox>(navn);
    if (!c->isChecked()) c->click();
  }

 private slots:
  void init() {
    qputenv("APPDATA", (dir.path() + "/appdata").toUtf8());
    ResetSettingsState();
    ResetLog();
    AdvarselListe.clear();
    AdvarselFormExists = true;
    ValgtObjekt = RorRecord{};
    NullstillResultater();
    RadiusKAlk = false;
    QFile::remove(Q(db()));
    SetPlatform(&rec);
    StartUp({});
    InstallerStandardBilder();
    panel = new TObjektPanel;
    panel->resize(898, 490);
    panel->show();
    visning = new TObjektPanelVisning(panel);
    Visning = visning;
    EditorStart({db()});
    FormShow();
  }
  void cleanup() {
    Visning = nullptr;
    EditorSlutt();
    delete visning;
    delete panel;
    SetPlatform(nullptr);
  }

  void everyTypeShowsItsPanelAndStoresWhatIsTyped() {
    struct Case {
      int type;
      const char* boks;
      QString tekst;
      std::function<double(const RorRecord&)> felt;
      double ventet;
    };
    const Case cases[] = {
        {c_Ror, "LengdEdit", "250", [](const RorRecord& r) { return r.RorLengde; }, 250},
        {c_Flens, "EditFlensLengd", "45,5", [](const RorRecord& r) { return r.ByggeLengde; }, 45.5},
        {c_Bend, "EditBendMotstand", "0.3", [](const RorRecord& r) { return r.EnkeltMotstand; }, 0.3},
        {c_Tror, "EDitStikkLengd", "120", [](const RorRecord& r) { return r.StikkByggeLengde; }, 120},
        {c_Kryss, "EditKryssStikkLengd2", "80", [](const RorRecord& r) { return r.KryssByggeLengde; }, 80},
        {c_Muffe, "EditMuffeMotstand", "0,2", [](const RorRecord& r) { return r.EnkeltMotstand; }, 0.2},
        // the building length of a reducer follows its multiple of D
        {c_Reduksjon, "EditRedGangerD", "2,5", [](const RorRecord& r) { return r.ByggeLengde / r.Diameter; }, 2.5},
        {c_Filter, "EditFilterLengd", "1000", [](const RorRecord& r) { return r.ByggeLengde; }, 1000},
        {c_Ventil, "EditVentilLengd", "230", [](const RorRecord& r) { return r.ByggeLengde; }, 230},
        {c_Tank, "EditTankVolum", "1500", [](const RorRecord& r) { return r.MaxVolum; }, 1500},
        {c_Armatur, "EditArmaturGangerD", "2", [](const RorRecord& r) { return r.gangerD; }, 2},
        {c_Pumpe, "EditTrykkPumpe", "25", [](const RorRecord& r) { return r.TrykkOkning; }, 25},
    };
    for (const Case& c : cases) {
      const QByteArray hva = QByteArray(RorDelListe[c.type]) + " / " + c.boks;
      Velg("ComboType", c.type);
      QCOMPARE(ValgtObjekt.RorDelType, c.type);
      QCOMPARE(Lagret(Pos()).RorDelType, c.type);
      for (int t = 0; t <= MaxRorDelType; ++t)
        QVERIFY2(Skjult(TypePanelNavn[t]) == (t != c.type), hva.constData());
      Skriv(c.boks, c.tekst);
      QVERIFY2(c.felt(ValgtObjekt) == c.ventet, hva.constData());
      QVERIFY2(c.felt(Lagret(Pos())) == c.ventet, hva.constData());
      // the result labels follow the calculation just made
      QCOMPARE(Tekst("LabelDiameter"), Q(DoubleToStr(6, 1, ValgtObjekt.Diameter)));
      QCOMPARE(Tekst("Labelidia"), Q(DoubleToStr(6, 1, Idia)));
    }
    Velg("ComboType", 12);
    for (int t = 0; t <= MaxRorDelType; ++t) QVERIFY(Skjult(TypePanelNavn[t]));
  }

  // The panel fits the main window's client area (898 × 550 less the tool
  // bar and the status bar) for every type and page.
  void thePanelFitsTheWindowsDesignSize() {
    for (int t = 0; t <= MaxRorDelType + 1; ++t) {
      Velg("ComboType", t);
      const QSize s = panel->minimumSizeHint();
      QString hvilke;
      for (const KalkSide& k : KalkSider)
        hvilke += QString(" %1=%2").arg(k.navn).arg(panel->findChild<QWidget*>(k.navn)->minimumSizeHint().height());
      if (s.height() > 490) qWarning("%s", qPrintable(hvilke));
      QVERIFY2(s.width() <= 898 && s.height() <= 490,
               qPrintable(QString("type %1: %2 x %3 (venstre %4, sider %5)")
                              .arg(t)
                              .arg(s.width())
                              .arg(s.height())
                              .arg(K<QWidget>("Venstrepanel")->minimumSizeHint().height())
                              .arg(panel->kalkPageControl()->minimumSizeHint().height())));
    }
  }

  void subtypeListsRebuildThePanel() {
    Velg("ComboType", c_Ventil);
    Velg("ComboVentil", 5);
    QCOMPARE(Lagret(Pos()).UnderType, 5);
    QVERIFY(!Skjult("ventiltrykk"));
    QVERIFY(Skjult("EditVentilMotstand"));
    Skriv("ventiltrykk", "3,5");
    QCOMPARE(Lagret(Pos()).RedTrykk, 3.5);
    Velg("ComboVentil", 4);
    QVERIFY(!Skjult("ventiltrykk") && !Skjult("EditVentilMotstand"));
    Velg("ComboVentil", 0);
    QVERIFY(Skjult("ventiltrykk"));
    K<QCheckBox>("ventillukket")->click();
    QCOMPARE(Lagret(Pos()).Lukket, 1);

    Velg("ComboType", c_Tank);
    Velg("COmboTankType", 5);
    QVERIFY(!Skjult("NStall") && Skjult("EditTankTrykk"));
    Velg("COmboTankType", 8);
    QVERIFY(Skjult("NStall") && Skjult("EditTankTrykk"));
  }

  void coupledBendBoxesAndBranchLists() {
    Velg("ComboType", c_Bend);
    ValgtObjekt.Diameter = 250;
    Skriv("EditBendRadius", "500");
    QCOMPARE(Tekst("EditBendGangerD"), QString("2"));
    Skriv("EditBendGangerD", "3");
    QCOMPARE(Tekst("EditBendRadius"), QString("750"));
    QCOMPARE(Lagret(Pos()).BendRadius, 750.0);

    // the reducer's outlet: the chosen entry gives the nominal diameter too
    Velg("ComboType", c_Reduksjon);
    auto* d2 = K<QComboBox>("Diameter2Combo");
    QVERIFY(d2->count() == AntallDimensjoner);
    QVERIFY(!K<QComboBox>("s2Combo")->isEnabled());  // plastics: no branch wall list
    Velg("Diameter2Combo", 10);
    QCOMPARE(Lagret(Pos()).RedDim, static_cast<double>(PlastDim[10]));
    QCOMPARE(Lagret(Pos()).RedNominell, ND[10]);

    Velg("ComboType", c_Tror);
    SkrivListe("ComboTrorRed", "63");
    Forlat("ComboTrorRed");
    QCOMPARE(Lagret(Pos()).RedDim, 63.0);
  }

  void badInputNeverBreaksTheRecord() {
    Velg("ComboType", c_Pumpe);
    Skriv("WattEdit", "1500");
    QCOMPARE(Lagret(Pos()).Effektforbruk, 1500);
    // every keystroke is a change: "15" is stored, "15O" is refused
    Skriv("WattEdit", "15OO");
    QCOMPARE(Lagret(Pos()).Effektforbruk, 15);
    QVERIFY(HarAdvarsel("er ikke et gyldig heltall"));
    Skriv("EditTrykkPumpe", "abc");
    QCOMPARE(Lagret(Pos()).TrykkOkning, 0.0);
    QVERIFY(HarAdvarsel("\"abc\" er ikke et tall"));
    Skriv("EditTrykkPumpe", "1E400");
    QCOMPARE(Lagret(Pos()).TrykkOkning, 0.0);
    Velg("ComboType", c_Ror);
    Skriv("LengdEdit", "-5");
    QCOMPARE(Lagret(Pos()).RorLengde, -5.0);
    QVERIFY(HarAdvarsel("kan ikke være negativ"));
    Skriv("EditKappLengd", "99999999999999999999");
    QVERIFY(std::isfinite(Lagret(Pos()).ByggeLengde));
    SkrivEnter("editND", "90");
    QVERIFY(HarAdvarsel("ND90 er ingen nominell diameter."));
    QCOMPARE(Tekst("editND"), QString::number(ValgtObjekt.NominellDia));
    QVERIFY(HarRiktigVersjon(Lagret(Pos())));
  }

  void pagesFollowTheSelectionAndShowTheResults() {
    Velg("ComboType", c_Ror);
    Velg("MaterialCombo", 3);  // PE 100
    for (const char* n : {"CheckKalk1", "CheckKalk2", "CheckKalk4", "CheckKalk8", "CheckKalk16", "CheckKalk32",
                          "CheckKalk64", "CheckKalk128"}) {
      auto* c = K<QCheckBox>(n);
      if (!c->isChecked()) c->click();
    }
    QCOMPARE(Lagret(Pos()).KalkulerNr, 255);
    for (const KalkSide& s : KalkSider)
      QVERIFY2(panel->SideVist(s.navn) == (std::string(s.navn) != "TabSheet5"), s.navn);
    // the check box of ballast also puts the pipe under water
    QVERIFY(K<QCheckBox>("CheckUnderVann")->isChecked());
    QVERIFY(!Skjult("UnderVannPanel"));
    K<QCheckBox>("CheckUnderVann")->click();
    QCOMPARE(Lagret(Pos()).UnderVann, 0);
    QVERIFY(Skjult("UnderVannPanel"));

    Skriv("EditVannmengde", "10");
    Skriv("EditTrykk", "50");
    QCOMPARE(Lagret(Pos()).VannMengd[1], 10.0);
    QCOMPARE(Tekst("EditmSec"), Q(DoubleToStr(0, 0, Hastighet)));
    QCOMPARE(Tekst("LabelResttrykk"), Q(DoubleToStr(6, 2, resttrykk)));
    QCOMPARE(Tekst("LabelTotalVOlum"), Q(DoubleToStr(6, 1, TotalVolum)));
    QCOMPARE(Tekst("LabelYtreArealTotal"), Q(DoubleToStr(6, 2, YtreArealTotal) + " m²"));
    QCOMPARE(Tekst("LabelND"), QString::number(ValgtObjekt.NominellDia));
    QVERIFY(Tekst("LabelKlammerLengde").endsWith(" mm"));
    QVERIFY(Tekst("LabelBoy1").contains("D)"));
    // a velocity typed with Enter turns into an inflow
    SkrivEnter("EditmSec", "1");
    QCOMPARE(Tekst("EditVannmengde"), Q(DoubleToStr(0, 0, ValgtObjekt.VannMengd[1])));
    // the flow is stored as shown (two decimals), so the velocity is 1 to
    // within that rounding
    QVERIFY(std::abs(Hastighet - 1) < 0.005 / Volum);
    // the target elevation
    Skriv("EditKote", "10");
    SkrivEnter("EditTilKote", "14");
    QCOMPARE(Lagret(Pos()).LofteHoyde, 4.0);
    // the hover texts
    QEvent over(QEvent::Enter);
    QApplication::sendEvent(K<QLabel>("LabelFriksjonstap"), &over);
    QCOMPARE(K<QLabel>("LabelFriksjonstap")->toolTip(), Q(FriksjonstapHint()));
    QApplication::sendEvent(K<QLineEdit>("EditVannmengde"), &over);
    QCOMPARE(rec.status[2], VannmengdeHint());
    QVERIFY(Q(rec.status[2]).endsWith(" m/time"));
    // welding: P4, T5 and T6 only for the two-stage method
    Velg("SveiseMetodeCombo", 1);
    QVERIFY(!Skjult("Sveisepanel"));
    Velg("SveiseMetodeCombo", 0);
    QVERIFY(Skjult("Sveisepanel"));
    // a bend offers neither ballast nor clamps
    Velg("ComboType", c_Bend);
    QVERIFY(!panel->SideVist("TabVektbelastning") && !panel->SideVist("TabKlammer"));
    QVERIFY(panel->SideVist("TabSheet4"));
    // the filter drawing goes to the print engine's preview
    int vist = 0;
    ShowPreviewHook = [&vist] { ++vist; };
    K<QAbstractButton>("BitBtn1")->click();
    QCOMPARE(vist, 1);
    ShowPreviewHook = nullptr;
  }

  void itemAndPositionPagesStore() {
    Velg("ComboType", c_Flens);
    Skriv("eTekst", "Løsflens PN10");
    Skriv("EditPris", "1 250,50");
    Skriv("EditPosNr", "17");
    Skriv("TFMEdit", "=100.01-JP001");
    Skriv("RorNrEdit", "R12");
    const RorRecord r = Lagret(Pos());
    QCOMPARE(Q(r.Vare.Tekst.str()), QString("Løsflens PN10"));
    QCOMPARE(r.Vare.Pris, 1250.5);
    QCOMPARE(r.PosNr, 17);
    QCOMPARE(Q(r.TFM_Nr.str()), QString("=100.01-JP001"));
    QCOMPARE(Q(r.RorNr.str()), QString("R12"));
    // the stored Windows-1252 bytes of the text
    // the stored bytes: length byte at offset 20, then Windows-1252 text
    const auto* b = reinterpret_cast<const unsigned char*>(&r);
    QCOMPARE(static_cast<int>(b[20]), 13);
    QCOMPARE(static_cast<int>(b[22]), 0xF8);  // ø
    K<QCheckBox>("cNullObjekt")->click();
    QCOMPARE(Lagret(Pos()).NullObjekt, 1);
    // showing another object and coming back shows what was stored
    Velg("ComboType", c_Muffe);
    HentData();
    QCOMPARE(Tekst("eTekst"), QString("Løsflens PN10"));
    QVERIFY(K<QCheckBox>("cNullObjekt")->isChecked());
  }

  void aPipeTypedInShowsTheCalculatorsFigures() {
    Velg("ComboType", c_Ror);
    Velg("MaterialCombo", 3);  // PE 100
    auto* dia = K<QComboBox>("DiameterCombo");
    const int i110 = dia->findText("110");
    QVERIFY(i110 >= 0);
    Velg("DiameterCombo", i110);
    Velg("sType", 2);
    Velg("sTypeList", K<QComboBox>("sTypeList")->findText("11"));
    Skriv("EditVannmengde", "10");
    Skriv("EditTrykk", "40");
    Skriv("LengdEdit", "100");
    QCOMPARE(Lagret(Pos()).SDR, 11.0);
    QCOMPARE(Lagret(Pos()).Diameter, 110.0);

    const QString fil = dir.path() + "/ror.obj";
    {
      QFile f(fil);
      QVERIFY(f.open(QIODevice::WriteOnly));
      RorRecord r = Lagret(Pos());
      f.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
    const QString verktoy = QString(VARNHOLT_BIN_DIR) + "/varnholt-kalk";
    QVERIFY2(QFile::exists(verktoy), "varnholt-kalk er ikke bygget");
    QProcess p;
    p.start(verktoy, {"--objekt", fil});
    QVERIFY(p.waitForFinished(60000));
    std::map<QString, double> v;
    for (const QString& linje : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
      const int eq = linje.indexOf('=');
      if (eq > 0) v[linje.left(eq)] = linje.mid(eq + 1).toDouble();
    }
    QVERIFY2(v.count("Hastighet"), "ingen Hastighet fra varnholt-kalk");
    QCOMPARE(Tekst("EditmSec"), Q(DoubleToStr(0, 0, v["Hastighet"])));
    QCOMPARE(Tekst("LabelFriksjonstap"), Q(DoubleToStr(6, 2, v["FriksjonsTap"])));
    QCOMPARE(Tekst("LabelResttrykk"), Q(DoubleToStr(6, 2, v["resttrykk"])));
    QCOMPARE(Tekst("Labelidia"), Q(DoubleToStr(6, 1, v["Idia"])));
    QCOMPARE(Tekst("lReynold"), Q(DoubleToStr(0, 0, v["Reynold"])));
    QCOMPARE(Tekst("LabelTotalVOlum"), Q(DoubleToStr(6, 1, v["TotalVolum"])));
  }

  void typedListValuesCountWhenTheBoxIsLeftAndNeverJoinTheList() {
    Velg("ComboType", c_Ror);
    Velg("MaterialCombo", 1);
    auto* dia = K<QComboBox>("DiameterCombo");
    const int antall = dia->count();
    QCOMPARE(antall, AntallDimensjoner);
    const double for_ = Lagret(Pos()).Diameter;
    // typing alone stores nothing; Enter does, and the list stays as it was
    SkrivListe("DiameterCombo", "999");
    QCOMPARE(Lagret(Pos()).Diameter, for_);
    QTest::keyClick(dia->lineEdit(), Qt::Key_Return);
    QCOMPARE(Lagret(Pos()).Diameter, 999.0);
    QCOMPARE(dia->count(), antall);
    QVERIFY(Lagret(Pos()).DiameterValg >= 0 && Lagret(Pos()).DiameterValg <= MaxDimensjoner);
    // leaving the box counts too; a size of the list takes its row
    SkrivListe("DiameterCombo", "160");
    Forlat("DiameterCombo");
    QCOMPARE(Lagret(Pos()).Diameter, 160.0);
    QCOMPARE(Lagret(Pos()).DiameterValg, static_cast<int16_t>(dia->findText("160")));
    QCOMPARE(dia->count(), antall);
    // the branch lists the same way
    Velg("ComboType", c_Tror);
    auto* red = K<QComboBox>("ComboTrorRed");
    SkrivListe("ComboTrorRed", "63");
    QVERIFY(Lagret(Pos()).RedDim != 63.0);
    Forlat("ComboTrorRed");
    QCOMPARE(Lagret(Pos()).RedDim, 63.0);
    SkrivListe("ComboTrorRed", "77");
    QTest::keyClick(red->lineEdit(), Qt::Key_Return);
    QCOMPARE(Lagret(Pos()).RedDim, 77.0);
    QCOMPARE(red->count(), antall);
    // emptied and left: the tee's branch is the main diameter again
    SkrivListe("ComboTrorRed", "");
    Forlat("ComboTrorRed");
    QCOMPARE(Lagret(Pos()).RedDim, Lagret(Pos()).Diameter);
    QCOMPARE(red->currentText(), Q(DoubleToStr(0, 0, Lagret(Pos()).Diameter)));
    // the wall series value
    Velg("sType", 2);
    auto* serie = K<QComboBox>("sTypeList");
    const int serier = serie->count();
    SkrivListe("sTypeList", "13,6");
    Forlat("sTypeList");
    QCOMPARE(Lagret(Pos()).SDR, 13.6);
    QCOMPARE(serie->count(), serier);
  }

  void ballastRadioButtonsAreExclusiveAndShowTheRecord() {
    Velg("ComboType", c_Ror);
    SlaaPaa("CheckKalk8");
    panel->VisSide("TabVektbelastning");
    auto b = [this](const char* n) { return K<QAbstractButton>(n); };
    auto valgt = [&](std::initializer_list<const char*> navn) {
      QString s;
      for (const char* n : navn)
        if (b(n)->isChecked()) s += QString(n) + " ";
      return s.trimmed();
    };
    const auto metode = {"RadioProsent", "RadioKgM", "RadioCC"};
    const auto type = {"RadioLodd", "RadioTrad"};
    b("RadioKgM")->click();
    QCOMPARE(valgt(metode), QString("RadioKgM"));
    b("RadioKgM")->click();  // clicking the checked one keeps it
    QCOMPARE(valgt(metode), QString("RadioKgM"));
    b("RadioCC")->click();
    QCOMPARE(valgt(metode), QString("RadioCC"));
    QCOMPARE(Lagret(Pos()).BelastningMetode, 2);
    b("RadioTrad")->click();
    QCOMPARE(valgt(type), QString("RadioTrad"));
    QCOMPARE(Lagret(Pos()).BelastningType, 1);
    // another pipe loaded with other choices, then back and forth
    const int32_t her = Pos();
    NyKnappClick();
    Velg("ComboType", c_Ror);
    ValgtObjekt.BelastningMetode = 1;
    ValgtObjekt.BelastningType = 0;
    LagreData();
    const int32_t neste = Pos();
    for (int runde = 0; runde < 2; ++runde) {
      oButtonClick();
      QCOMPARE(Pos(), her);
      QCOMPARE(valgt(metode), QString("RadioCC"));
      QCOMPARE(valgt(type), QString("RadioTrad"));
      nButtonClick();
      QCOMPARE(Pos(), neste);
      QCOMPARE(valgt(metode), QString("RadioKgM"));
      QCOMPARE(valgt(type), QString("RadioLodd"));
    }
    // a value outside the choices shows none of them
    ValgtObjekt.BelastningMetode = 7;
    ComboTypeChange();
    QCOMPARE(valgt(metode), QString());
    b("RadioKgM")->click();
    b("RadioProsent")->click();
    QCOMPARE(valgt(metode), QString("RadioProsent"));
    QCOMPARE(Lagret(Pos()).BelastningMetode, 0);
  }

  void everyTypeHasItsElevationOnlyPipesTheTarget() {
    for (int t : {c_Ror, c_Pumpe, c_Tank, c_Ventil, c_Flens}) {
      Velg("ComboType", t);
      SlaaPaa("CheckKalk4");
      panel->VisSide("TabHydraulikk");
      const QByteArray hva = RorDelListe[t];
      QVERIFY2(K<QWidget>("EditKote")->isVisibleTo(panel), hva.constData());
      QVERIFY2(K<QWidget>("EditTilKote")->isVisibleTo(panel) == (t == c_Ror), hva.constData());
      const bool loft = t == c_Ror || ValgtObjekt.LofteHoyde != 0;
      QVERIFY2(K<QWidget>("EditLofteHoyde")->isVisibleTo(panel) == loft, hva.constData());
      Skriv("EditKote", QString::number(10 + t));
      QCOMPARE(Lagret(Pos()).Kote, 10.0 + t);
    }
    // a fitting that carries a lift shows it, and it can be changed there
    ValgtObjekt.LofteHoyde = 3;
    ComboTypeChange();
    panel->VisSide("TabHydraulikk");
    QVERIFY(K<QWidget>("EditLofteHoyde")->isVisibleTo(panel));
    QCOMPARE(Tekst("EditLofteHoyde"), QString("3"));
    Skriv("EditLofteHoyde", "0");
    QCOMPARE(Lagret(Pos()).LofteHoyde, 0.0);
  }

  void enterOnlyBoxesLeftWithoutEnterShowTheRecordAgain() {
    Velg("ComboType", c_Ror);
    Velg("MaterialCombo", 1);
    for (const char* n : {"CheckKalk4", "CheckKalk128"}) SlaaPaa(n);
    Skriv("EditVannmengde", "5");
    for (const char* navn : {"editND", "EditmSec", "EditTilKote", "EditBueLengde"}) {
      panel->VisSide(std::string(navn) == "EditBueLengde" ? "TabBoying" : "TabHydraulikk");
      const QString vist = Tekst(navn);
      const RorRecord for_ = Lagret(Pos());
      Skriv(navn, "77");
      Forlat(navn);
      QCOMPARE(Tekst(navn), vist);
      QVERIFY2(std::memcmp(&for_, &ValgtObjekt, sizeof for_) == 0, navn);
    }
    // with Enter the value is applied and stays shown
    SkrivEnter("EditTilKote", "25");
    Forlat("EditTilKote");
    QCOMPARE(Tekst("EditTilKote"), QString("25"));
    QCOMPARE(Lagret(Pos()).Kote + Lagret(Pos()).LofteHoyde, 25.0);
  }

  void warningsNameTheCaptionTheUserSees() {
    struct Case {
      int type;
      const char* boks;
      const char* tekst;
      const char* ventet;
    };
    const Case cases[] = {
        {c_Ror, "LengdEdit", "abc", "rørlengd meter: \"abc\" er ikke et tall"},
        {c_Ror, "EditProsentbelastning", "-3", "belastning i %: -3 kan ikke være negativ"},
        {c_Pumpe, "WattEdit", "x", "Energiforbruk W: 'x' er ikke et gyldig heltall"},
        {c_Tror, "EDitStikkLengd", "1a", "stikklengde mm: \"1a\" er ikke et tall"},
    };
    for (const Case& c : cases) {
      Velg("ComboType", c.type);
      if (std::string(c.boks) == "EditProsentbelastning") {
        SlaaPaa("CheckKalk8");
        panel->VisSide("TabVektbelastning");
      }
      AdvarselListe.clear();
      Skriv(c.boks, c.tekst);
      QVERIFY2(HarAdvarsel(c.ventet), c.ventet);
      QVERIFY2(!HarAdvarsel(c.boks), c.boks);
    }
  }

  void seriesKindShowsItsValueAndTheStatusBarFollowsTheCalculation() {
    Velg("ComboType", c_Ror);
    Velg("MaterialCombo", 1);
    Velg("sType", 2);
    Velg("sTypeList", K<QComboBox>("sTypeList")->findText("11"));
    QCOMPARE(Lagret(Pos()).SDR, 11.0);
    // the PN series: the box shows the record's PN, not the SDR left in it
    Velg("sType", 1);
    QCOMPARE(Tekst("sTypeList"), Q(DoubleToStr(0, 0, ValgtObjekt.PN)));
    Velg("sTypeList", K<QComboBox>("sTypeList")->findText("6"));
    QCOMPARE(Lagret(Pos()).PN, 6.0);
    QVERIFY(Lagret(Pos()).SDR != 11.0);
    QCOMPARE(rec.status[0], ReferanseStatus());
    Velg("sType", 0);
    QCOMPARE(Tekst("sTypeList"), Q(DoubleToStr(0, 0, ValgtObjekt.VeggTykkelse)));
  }

  // A value the editor computes into a box is stored as the box shows it,
  // as if the user had typed that text.
  void valuesComputedIntoABoxAreStoredAsShown() {
    Velg("ComboType", c_Ror);
    SlaaPaa("CheckKalk8");
    SlaaPaa("CheckKalk4");
    panel->VisSide("TabSheet2");
    K<QPushButton>("VektKalk")->click();
    QVERIFY(TotalRorvekt * 100 != std::round(TotalRorvekt * 100));  // a weight with more than two decimals
    QCOMPARE(Lagret(Pos()).Vekt, StrToDouble(S(Tekst("EditVekt"))));
    QVERIFY(Tekst("EditVekt").size() <= Q(DoubleToStr(0, 2, TotalRorvekt)).size());
    panel->VisSide("TabVektbelastning");
    Skriv("EditTorrvekt", "2,5");
    // 2.5 - 2.5 / 2.4 × 1.02767 (the fluid around the pipe) = 1.4295…, shown 1.43
    QCOMPARE(Medier[ValgtObjekt.RespirentNr].densitet, 1.02767);
    QCOMPARE(Tekst("EditLoddvekt"), QString("1.43"));
    QCOMPARE(Lagret(Pos()).VaatVekt, 1.43);
    // a velocity turned into a flow: the flow box's figure is the flow
    panel->VisSide("TabHydraulikk");
    SkrivEnter("EditmSec", "1");
    const QString flyt = Tekst("EditVannmengde");
    QVERIFY(!flyt.isEmpty());
    QCOMPARE(Lagret(Pos()).VannMengd[1], StrToDouble(S(flyt)));
    QVERIFY(Lagret(Pos()).VannMengd[1] != Volum);  // not the full-precision product
    const RorRecord for_ = Lagret(Pos());
    ComboTypeChange();  // F5: shown again, nothing changes
    QCOMPARE(Lagret(Pos()).VaatVekt, for_.VaatVekt);
    QCOMPARE(Lagret(Pos()).Vekt, for_.Vekt);
    QCOMPARE(Lagret(Pos()).VannMengd[1], for_.VannMengd[1]);
  }

  // A typed text that is not a clean number is read by the number rule;
  // once the box is left it shows what was stored, and the warning names
  // the box, what was typed and what was stored.
  void aTypedTextThatIsNoCleanNumberShowsWhatWasStored() {
    struct Case {
      int type;
      const char* boks;
      const char* tekst;
      const char* vist;
      std::function<double(const RorRecord&)> felt;
      const char* advarsel;
    };
    const Case cases[] = {
        {c_Ror, "LengdEdit", "1O0", "10", [](const RorRecord& r) { return r.RorLengde; },
         "rørlengd meter: \"1O0\" er ikke et tall, lagret som 10"},
        {c_Ror, "EditKappLengd", "12 kg", "12", [](const RorRecord& r) { return r.ByggeLengde; },
         "kapplengde mm: \"12 kg\" er ikke et tall, lagret som 12"},
        {c_Pumpe, "EditTrykkPumpe", "2,5 bar", "2.5", [](const RorRecord& r) { return r.TrykkOkning; },
         "trykkøkning: \"2,5 bar\" er ikke et tall, lagret som 2.5"},
        {c_Ror, "DiameterCombo", "16O", "16", [](const RorRecord& r) { return r.Diameter; },
         "diameter: \"16O\" er ikke et tall, lagret som 16"},
        {c_Tror, "ComboTrorRed", "9O", "9", [](const RorRecord& r) { return r.RedDim; },
         "stikk Ø / s: \"9O\" er ikke et tall, lagret som 9"},
    };
    for (const Case& c : cases) {
      Velg("ComboType", c.type);
      AdvarselListe.clear();
      if (panel->Kontroll<QComboBox>(c.boks)) SkrivListe(c.boks, c.tekst);
      else Skriv(c.boks, c.tekst);
      Forlat(c.boks);
      QCOMPARE(Tekst(c.boks), QString(c.vist));
      QCOMPARE(c.felt(Lagret(Pos())), StrToDouble(c.vist));
      QVERIFY2(HarAdvarsel(c.advarsel), c.advarsel);
    }
    // a whole-number box that refused the text shows the value it kept
    Velg("ComboType", c_Pumpe);
    Skriv("WattEdit", "15OO");
    Forlat("WattEdit");
    QCOMPARE(Tekst("WattEdit"), QString("15"));
    QCOMPARE(Lagret(Pos()).Effektforbruk, 15);
    // a clean number is shown as typed
    Velg("ComboType", c_Ror);
    Skriv("LengdEdit", "12,50");
    Forlat("LengdEdit");
    QCOMPARE(Tekst("LengdEdit"), QString("12,50"));
    QCOMPARE(Lagret(Pos()).RorLengde, 12.5);
  }

  // A size typed into a list with typing is taken as typed: the list never
  // completes it to one of its entries.
  void aTypedDiameterIsNeverCompletedByTheList() {
    Velg("ComboType", c_Ror);
    Velg("MaterialCombo", 1);
    auto* dia = K<QComboBox>("DiameterCombo");
    QVERIFY(dia->findText("560") >= 0 && dia->findText("40") >= 0);
    for (const char* t : {"56", "4"}) {
      SkrivListe("DiameterCombo", t);
      QTest::keyClick(dia->lineEdit(), Qt::Key_Tab);
      Forlat("DiameterCombo");
      QCOMPARE(dia->currentText(), QString(t));
      QCOMPARE(Lagret(Pos()).Diameter, StrToDouble(t));
    }
    Velg("ComboType", c_Tror);
    SkrivListe("ComboTrorRed", "56");
    Forlat("ComboTrorRed");
    QCOMPARE(Lagret(Pos()).RedDim, 56.0);
  }

  // Not a check: pictures of every type panel and every page at the
  // window's size, for a person to look at. Only when asked for.
  void screenshots() {
    const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS");
    if (ut.isEmpty()) QSKIP("VARNHOLT_SCREENSHOTS er ikke satt");
    QDir().mkpath(QString::fromUtf8(ut));
    Velg("MaterialCombo", 3);  // PE 100
    ValgtObjekt.KalkulerNr = 255;
    ValgtObjekt.VannMengd[1] = 5;
    ValgtObjekt.TrykkTilNaa = 40;
    LagKalk();
    const char* filnavn[] = {"ror", "flens", "bend", "tror", "kryss", "muffe",
                             "reduksjon", "filter", "ventil", "tank", "armatur", "pumpe"};
    for (int t = 0; t <= MaxRorDelType; ++t) {
      Velg("ComboType", t);
      panel->VisSide("TabHydraulikk");
      QApplication::processEvents();
      panel->grab().save(QString::fromUtf8(ut) + "/panel-" + QString::fromUtf8(filnavn[t]) + ".png");
    }
    Velg("ComboType", c_Ror);
    ValgtObjekt.UnderVann = 1;
    ValgtObjekt.KalkulerNr = 255;
    ValgtObjekt.RorLengde = 100;
    ComboTypeChange();
    for (const KalkSide& s : KalkSider) {
      if (!panel->SideVist(s.navn)) continue;
      panel->VisSide(s.navn);
      QApplication::processEvents();
      QString navn = QString::fromUtf8(s.tekst).toLower();
      navn.replace(QChar(0xF8), 'o');  // ASCII file names
      panel->grab().save(QString::fromUtf8(ut) + "/side-" + navn + ".png");
    }
  }
};

QTEST_MAIN(TestPanel)
#include "test_panel.moc"
