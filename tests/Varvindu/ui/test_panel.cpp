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
    d2->setCurrentIndex(10);
    QCOMPARE(Lagret(Pos()).RedDim, static_cast<double>(PlastDim[10]));
    QCOMPARE(Lagret(Pos()).RedNominell, ND[10]);

    Velg("ComboType", c_Tror);
    K<QComboBox>("ComboTrorRed")->setEditText("63");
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
    Velg("MaterialCombo", 1);  // PE 100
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
    QVERIFY(std::abs(Hastighet - 1) < 1e-9);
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
    Velg("MaterialCombo", 1);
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

  // Not a check: pictures of every type panel and every page at the
  // window's size, for a person to look at. Only when asked for.
  void screenshots() {
    const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS");
    if (ut.isEmpty()) QSKIP("VARNHOLT_SCREENSHOTS er ikke satt");
    QDir().mkpath(QString::fromUtf8(ut));
    Velg("MaterialCombo", 1);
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
