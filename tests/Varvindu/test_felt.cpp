// The panel's field rules as tables of cases: what each kind of box writes
// into the current object and the stored record, the defaults the panel
// fills in, the coupled bend boxes, the Enter boxes, the pictures, and the
// calculation pages' visibility and label texts.
#include <cmath>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "Rorvar/Rorvar_navn.h"

#include "app/Felles.h"
#include "app/hs_reg.h"
#include "Rorvar/Rorvar_beregn.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "Varvindu/Feltregler.h"
#include "Varvindu/Kalkside.h"
#include "editor_fixture.h"
#include "refdata/tabeller.h"
#include "support/verktoy.h"

namespace {

// The editor's window part of ComboTypeChange, without a window.
struct KjernePanel : EditorVisning {
  // Drives the editor's field rules through tables of cases without a window. KjernePanel routes
  // the editor's panel fill to ComboTypeChangeFyll, and FeltTest installs it as Visning for each
  // test. Each test then shows a component type with Vis before typing into boxes. BoksEndret
  // takes a box name and text and returns a RegelSvar telling whether the field was written, what
  // to run next, and which boxes to show or refill. The tests compare ValgtObjekt with the stored
  // record read back by Lagret at the current position, then check pictures, the calculation pages
  // offered, and their label texts.
  void FyllPanel() override { ComboTypeChangeFyll(); }
};

// Builds on EditorTest, so each test starts with its own database and a stored current object.
class FeltTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // RadiusKAlk is cleared so every test starts from the same setting; Visning then sends
    // ComboTypeChange's panel work to the windowless panel.
    RadiusKAlk = false;
    Visning = &panel;
  }
  void TearDown() override {
    // Visning is cleared before the editor closes, since it points at a member of this fixture.
    Visning = nullptr;
    EditorTest::TearDown();
  }
  KjernePanel panel;
  // Makes the current object a `type` and shows it as the editor does.
  void Vis(int16_t type, int16_t undertype = 0) {
    ValgtObjekt.RorDelType = type;
    ValgtObjekt.UnderType = undertype;
    ComboTypeChange();
  }
  // Returns "<ingen>" when the fill wrote no text for the box, so a test can tell an untouched box
  // from an empty one.
  std::string Tekst(const PanelFyll& p, const std::string& boks) {
    for (const auto& [b, t] : p.tekster)
      if (b == boks) return t;
    return "<ingen>";
  }
  // Returns −1 if the name never appears, else 1 or 0.
  int Synlig(const std::vector<std::pair<std::string, bool>>& v, const std::string& navn) {
    int s = -1;
    for (const auto& [b, x] : v)
      if (b == navn) s = x;  // the last word counts
    return s;
  }
  // Matches any part of a warning, so level prefixes need not be known.
  bool HarAdvarsel(const std::string& del) {
    for (const std::string& a : AdvarselListe)
      if (a.find(del) != std::string::npos) return true;
    return false;
  }
  // The editor's current position, where Lagret reads the record just written.
  int32_t Her() const { return DataArk.DataPointer.Pos; }
};

// One number-box case: felt picks the field to compare. An empty advarsel means no "not a number"
// warning may appear.
struct TallCase {
  const char* boks;
  int type;
  const char* tekst;
  std::function<double(const RorRecord&)> felt;
  double ventet;
  const char* advarsel;  // part of a warning expected, "" none
};

// Text is read with a comma or a point as the decimal sign and with spaces dropped, so " 5 800 "
// is 5800. Unreadable or overflowing text stores 0 with a warning, and empty text stores 0
// silently. −40 is stored but warned about, and "2e3" stores 23 with a warning while "2E3" is
// 2000.
TEST_F(FeltTest, NumberBoxesReadTheirTextWithStrToDoubleAndStoreIt) {
  const TallCase cases[] = {
      {"LengdEdit", c_Ror, "12,5", [](const RorRecord& r) { return r.RorLengde; }, 12.5, ""},
      {"EditKappLengd", c_Ror, " 5 800 ", [](const RorRecord& r) { return r.ByggeLengde; }, 5800, ""},
      {"EditKappLengd", c_Ror, "abc", [](const RorRecord& r) { return r.ByggeLengde; }, 0,
       "\"abc\" er ikke et tall"},
      {"EditKappLengd", c_Ror, "", [](const RorRecord& r) { return r.ByggeLengde; }, 0, ""},
      {"LengdEdit", c_Ror, "-40", [](const RorRecord& r) { return r.RorLengde; }, -40, "kan ikke være negativ"},
      {"EditTankVolum", c_Tank, "1E999", [](const RorRecord& r) { return r.MaxVolum; }, 0, "er ikke et tall"},
      {"EditTankVolum", c_Tank, "2e3", [](const RorRecord& r) { return r.MaxVolum; }, 23, "lagret som 23"},
      {"EditTankVolum", c_Tank, "2E3", [](const RorRecord& r) { return r.MaxVolum; }, 2000, ""},
      {"EditVannmengde2", c_Tror, "3.25", [](const RorRecord& r) { return r.VannMengd[2]; }, 3.25, ""},
      {"EditBendMotstand", c_Bend, "0,35", [](const RorRecord& r) { return r.EnkeltMotstand; }, 0.35, ""},
      {"ComboTrorRed", c_Tror, "63", [](const RorRecord& r) { return r.RedDim; }, 63, ""},
      {"ComboKryssS2", c_Kryss, "5,8", [](const RorRecord& r) { return r.KryssVeggtykkelse; }, 5.8, ""},
      {"ventiltrykk", c_Ventil, "4.5", [](const RorRecord& r) { return r.RedTrykk; }, 4.5, ""},
      {"EditPris", c_Flens, "1 234,50", [](const RorRecord& r) { return r.Vare.Pris; }, 1234.5, ""},
      {"Edithulldiameter", c_Filter, "8", [](const RorRecord& r) { return r.HullDiameter; }, 8, ""},
      {"EditKote", c_Ror, "-12", [](const RorRecord& r) { return r.Kote; }, -12, ""},
  };
  for (const TallCase& c : cases) {
    SCOPED_TRACE(std::string(c.boks) + " <- '" + c.tekst + "'");
    Vis(static_cast<int16_t>(c.type));
    RegelSvar s = BoksEndret(c.boks, c.tekst);
    EXPECT_TRUE(s.kjent);
    EXPECT_EQ(s.etter, Etter::LagKalk);
    // The value must reach both the live object and the stored record.
    EXPECT_DOUBLE_EQ(c.felt(ValgtObjekt), c.ventet);
    EXPECT_DOUBLE_EQ(c.felt(Lagret(Her())), c.ventet) << "stored";
    if (*c.advarsel) {
      EXPECT_TRUE(HarAdvarsel(c.advarsel));
    } else {
      EXPECT_FALSE(HarAdvarsel("er ikke et tall"));
    }
  }
}

// Whole-number boxes reject decimals, trailing letters, empty text and values past the integer
// range: the field keeps 750 and skrevet is false.
TEST_F(FeltTest, WholeNumberBoxesKeepTheFieldOnUnreadableText) {
  Vis(c_Pumpe);
  BoksEndret("WattEdit", "750");
  EXPECT_EQ(Lagret(Her()).Effektforbruk, 750);
  for (const char* tekst : {"", "7,5", "12x", "99999999999", "abc"}) {
    SCOPED_TRACE(tekst);
    RegelSvar s = BoksEndret("WattEdit", tekst);
    EXPECT_FALSE(s.skrevet);
    EXPECT_EQ(ValgtObjekt.Effektforbruk, 750);
    EXPECT_TRUE(HarAdvarsel("er ikke et gyldig heltall"));
  }
  // Spaces around a signed number are accepted.
  BoksEndret("EditPosNr", " -7 ");
  EXPECT_EQ(Lagret(Her()).PosNr, -7);
  BoksEndret("FaseEdit", "3");
  EXPECT_EQ(Lagret(Her()).Faser, 3);
}

// Texts are cut to the field's length: 25 for the valve text and 8 for the pipe number. The pipe
// number also asks for a redraw.
TEST_F(FeltTest, TextBoxesAreCutToTheirFieldAndFlagsAndChoicesStore) {
  Vis(c_Armatur);
  BoksEndret("EditArmaturTekst", std::string(40, 'x'));
  EXPECT_EQ(Lagret(Her()).VentilTekst.str(), std::string(25, 'x'));
  RegelSvar s = BoksEndret("RorNrEdit", "R-12345678");
  EXPECT_TRUE(s.tegning);
  EXPECT_EQ(Lagret(Her()).RorNr.str(), "R-123456");
  s = BoksEndret("EditVareNr", "4711");
  EXPECT_EQ(Lagret(Her()).Vare.Varenr.str(), "4711");
  // The fetch button is shown only while an item number is typed.
  ASSERT_EQ(s.synlig.size(), 1u);
  EXPECT_EQ(s.synlig[0], std::make_pair(std::string("HentVareKnapp"), true));
  EXPECT_FALSE(BoksEndret("EditVareNr", "").synlig[0].second);

  Vis(c_Ventil);
  BoksEndret("ventillukket", "1");
  EXPECT_EQ(Lagret(Her()).Lukket, 1);
  BoksEndret("RadioKgM", "1");
  EXPECT_EQ(Lagret(Her()).BelastningMetode, 1);
  BoksEndret("RadioCC", "0");  // unchecking a radio button writes nothing
  EXPECT_EQ(ValgtObjekt.BelastningMetode, 1);
  BoksEndret("ComboBoxRespirent", "2");
  EXPECT_EQ(Lagret(Her()).RespirentNr, 2);
}

// Checking the load box sets its bit and UnderVann together and reveals the under-water panel.
// Unchecking clears both, so only kn_Klammer remains.
TEST_F(FeltTest, SettingsCheckBoxesSetBitsAndFlags) {
  Vis(c_Ror);
  ValgtObjekt.KalkulerNr = 0;
  RegelSvar s = BoksEndret("CheckKalk8", "1");
  EXPECT_EQ(ValgtObjekt.KalkulerNr & kn_Vektbelastning, kn_Vektbelastning);
  EXPECT_EQ(ValgtObjekt.UnderVann, 1);  // the user's click couples the two
  EXPECT_EQ(Synlig(s.synlig, "UnderVannPanel"), 1);
  BoksEndret("CheckKalk64", "1");
  BoksEndret("CheckKalk8", "0");
  EXPECT_EQ(Lagret(Her()).KalkulerNr, kn_Klammer);
  EXPECT_EQ(Lagret(Her()).UnderVann, 0);
  // CheckSjul is inverted: unchecked stores Skjult = 1.
  BoksEndret("CheckSjul", "0");
  EXPECT_EQ(Lagret(Her()).Skjult, 1);
  // The null-object flag asks for LagreData rather than LagKalk.
  EXPECT_EQ(BoksEndret("cNullObjekt", "1").etter, Etter::LagreData);
  EXPECT_EQ(Lagret(Her()).NullObjekt, 1);
  BoksEndret("CheckAvbrudd", "1");
  EXPECT_EQ(Lagret(Her()).Avbrudd, 1);
  // showing the object ticks "Skjult objekt" from the record
  PanelFyll p = ComboTypeChangeFyll();
  for (const auto& [b, x] : p.avkrysset) {
    if (b == "cNullObjekt") {
      EXPECT_TRUE(x);
    }
    if (b == "CheckSjul") {
      EXPECT_FALSE(x);
    }
  }
}

// Zero or out-of-range fields are replaced when the object is shown, and the replacement is stored
// too; for example, a tee's reduced size becomes its own diameter.
TEST_F(FeltTest, ShowingAnObjectWritesTheDisplayDefaults) {
  struct Case {
    int16_t type;
    std::function<void(RorRecord&)> sett;
    std::function<void(const RorRecord&)> sjekk;
  };
  const Case cases[] = {
      {c_Ror, [](RorRecord& r) { r.ByggeLengde = 0; r.RorLengde = 0; },
       [](const RorRecord& r) { EXPECT_EQ(r.ByggeLengde, 6000); EXPECT_EQ(r.RorLengde, 100); }},
      {c_Bend, [](RorRecord& r) { r.Vinkel = 0; r.gangerD = 0; r.BendRadius = 0; r.EnkeltMotstand = 0; },
       [](const RorRecord& r) { EXPECT_EQ(r.Vinkel, 90); EXPECT_EQ(r.gangerD, 1); EXPECT_EQ(r.EnkeltMotstand, 0.5); }},
      {c_Tror, [](RorRecord& r) { r.RedDim = 0; r.Vinkel = 0; },
       [](const RorRecord& r) { EXPECT_EQ(r.RedDim, r.Diameter); EXPECT_EQ(r.Vinkel, 90); }},
      {c_Flens, [](RorRecord& r) { r.Diameter = 2; },
       [](const RorRecord& r) { EXPECT_EQ(r.Diameter, 110); }},
      {c_Muffe, [](RorRecord& r) { r.BrukPN = 1; r.PN = 0; },
       [](const RorRecord& r) { EXPECT_EQ(r.PN, 10); }},
      {c_Filter, [](RorRecord& r) { r.BrukPN = 0; r.VeggTykkelse = 0; },
       [](const RorRecord& r) { EXPECT_EQ(r.VeggTykkelse, 6.3); }},
      {c_Ventil, [](RorRecord& r) { r.BrukPN = 2; r.VeggTykkelse = 0.05; },
       [](const RorRecord& r) { EXPECT_EQ(r.VeggTykkelse, 6.3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ValgtObjekt.RorDelType = c.type;
    c.sett(ValgtObjekt);
    ComboTypeChange();
    c.sjekk(ValgtObjekt);
    c.sjekk(Lagret(Her()));
  }
}

// The subtype decides some boxes. Valve subtypes 4 and 5 show the pressure box, and 5 hides the
// resistance box. Tank subtype 5 shows NStall, and subtype 3 shows the pressure box.
TEST_F(FeltTest, FillingShowsTheTypePanelItsBoxesAndVisibility) {
  struct Case {
    int16_t type, undertype;
    std::vector<std::pair<const char*, int>> synlig;
  };
  const Case cases[] = {
      {c_Ror, 0,
       {{"PanelRorData", 1}, {"PanelRorHydraulikk", 1}, {"LoftePanel", 1}, {"PanelStikk1", 0}, {"VektKalk", 1}}},
      {c_Tror, 0,
       {{"PanelRorData", 0}, {"PanelRorHydraulikk", 0}, {"LoftePanel", 0}, {"PanelStikk1", 1}, {"PanelStikk2", 0},
        {"VektKalk", 0}}},
      {c_Kryss, 0, {{"PanelStikk1", 1}, {"PanelStikk2", 1}}},
      {c_Ventil, 4, {{"ventiltrykk", 1}, {"EditVentilMotstand", 1}}},
      {c_Ventil, 5, {{"ventiltrykk", 1}, {"EditVentilMotstand", 0}}},
      {c_Ventil, 2, {{"ventiltrykk", 0}, {"EditVentilMotstand", 1}}},
      {c_Tank, 5, {{"NStall", 1}, {"EditTankTrykk", 0}}},
      {c_Tank, 7, {{"NStall", 0}, {"EditTankTrykk", 0}}},
      {c_Tank, 3, {{"NStall", 0}, {"EditTankTrykk", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.undertype));
    ValgtObjekt.RorDelType = c.type;
    ValgtObjekt.UnderType = c.undertype;
    PanelFyll p = ComboTypeChangeFyll();
    EXPECT_EQ(p.typePanel, c.type);
    for (const auto& [navn, ventet] : c.synlig) EXPECT_EQ(Synlig(p.synlig, navn), ventet) << navn;
  }
  // Type 12 has no panel and gets −1.
  ValgtObjekt.RorDelType = 12;
  EXPECT_EQ(ComboTypeChangeFyll().typePanel, -1);
  // A fitting that carries a lift shows it (it costs head like a pipe's).
  ValgtObjekt.RorDelType = c_Bend;
  ValgtObjekt.LofteHoyde = 4;
  EXPECT_EQ(Synlig(ComboTypeChangeFyll().synlig, "LoftePanel"), 1);
  ValgtObjekt.LofteHoyde = 0;

  ValgtObjekt.RorDelType = c_Pumpe;
  ValgtObjekt.Effektforbruk = 1500;
  ValgtObjekt.TrykkOkning = 12.345;
  PanelFyll p = ComboTypeChangeFyll();
  EXPECT_EQ(Tekst(p, "WattEdit"), "1500");
  EXPECT_EQ(Tekst(p, "EditTrykkPumpe"), "12.35");  // the default form keeps two decimals
  EXPECT_EQ(ValgtObjekt.TrykkOkning, 12.345);        // the record keeps its value
  EXPECT_EQ(Tekst(p, "EditKappLengd"), "<ingen>");   // another type's box is not filled
}

// Only the box entered last with BoksInn leads; its partner is computed and returned in vis.
// Radius 500 at D 250 shows 2 × D, and then 3 × D writes a radius of 750.
TEST_F(FeltTest, CoupledBendBoxesFollowTheBoxEnteredLast) {
  Vis(c_Bend);
  ValgtObjekt.Diameter = 250;
  BoksInn("EditBendRadius");
  RegelSvar s = BoksEndret("EditBendRadius", "500");
  ASSERT_EQ(s.vis.size(), 1u);
  EXPECT_EQ(s.vis[0], std::make_pair(std::string("EditBendGangerD"), std::string("2")));
  EXPECT_EQ(ValgtObjekt.gangerD, 2);
  // the xD box does not lead now: its change is ignored
  EXPECT_FALSE(BoksEndret("EditBendGangerD", "7").skrevet);
  EXPECT_EQ(ValgtObjekt.gangerD, 2);

  BoksInn("EditBendGangerD");
  s = BoksEndret("EditBendGangerD", "3");
  EXPECT_EQ(s.vis[0], std::make_pair(std::string("EditBendRadius"), std::string("750")));
  EXPECT_EQ(Lagret(Her()).BendRadius, 750);

  // page "Bøying": the radius in metres
  Vis(c_Ror);
  ValgtObjekt.Diameter = 110;
  BoksInn("EditBoyRadius");
  // The bending page takes metres: 2.75 m is 2750 mm, and 2750 / 110 = 25 D. 30 D gives 3300 mm,
  // shown as 3.3.
  s = BoksEndret("EditBoyRadius", "2,75");
  EXPECT_EQ(ValgtObjekt.BendRadius, 2750);
  EXPECT_EQ(s.vis[0], std::make_pair(std::string("EditBoyGangerD"), std::string("25")));
  BoksInn("EditBoyGangerD");
  s = BoksEndret("EditBoyGangerD", "30");
  EXPECT_EQ(s.vis[0], std::make_pair(std::string("EditBoyRadius"), std::string("3.3")));
}

// The chosen list index picks ND from the table. Typed text without an index, or an index past the
// table, leaves RedNominell as it was.
TEST_F(FeltTest, ReducerOutletTakesTheNominalDiameterOfTheChosenEntry) {
  Vis(c_Reduksjon);
  BoksEndret("Diameter2Combo", "63", 7);
  EXPECT_EQ(Lagret(Her()).RedDim, 63);
  EXPECT_EQ(Lagret(Her()).RedNominell, ND[7]);
  // a size typed by hand that is no entry keeps the nominal diameter
  BoksEndret("Diameter2Combo", "64");
  EXPECT_EQ(Lagret(Her()).RedDim, 64);
  EXPECT_EQ(Lagret(Her()).RedNominell, ND[7]);
  BoksEndret("Diameter2Combo", "64", 4000);  // never read past the table
  EXPECT_EQ(Lagret(Her()).RedNominell, ND[7]);
}

// Arc length is radius × angle: 2.75 m × π/2 = 4.32 m, and typing 4.32 back gives about 2750 mm.
// An angle of 0 shows nothing and keeps the radius finite.
TEST_F(FeltTest, ArcLengthIsShownAndTypedBack) {
  Vis(c_Ror);
  ValgtObjekt.Diameter = 110;
  ValgtObjekt.BendRadius = 2750;
  ValgtObjekt.Vinkel = 90;
  EXPECT_EQ(Tekst(ComboTypeChangeFyll(), "EditBueLengde"), "4.32");
  BueLengdeEnter("4.32");
  EXPECT_NEAR(ValgtObjekt.BendRadius, 2750, 2);
  // an angle of 0 leaves the box as it was and the radius unchanged
  ValgtObjekt.Vinkel = 0;
  const double r = ValgtObjekt.BendRadius;
  EXPECT_EQ(Tekst(ComboTypeChangeFyll(), "EditBueLengde"), "<ingen>");
  BueLengdeEnter("3");
  EXPECT_EQ(ValgtObjekt.BendRadius, r);
  EXPECT_TRUE(std::isfinite(ValgtObjekt.BendRadius));
}

// ND 150 finds row 14, an outer diameter of 160, and choosing it with DiameterComboValg stores
// both the diameter and the row. An unknown size warns and shows the old value; non-numeric text
// changes nothing.
TEST_F(FeltTest, NominalDiameterBoxFindsTheFirstRowOrWarns) {
  Vis(c_Ror);
  std::string vis;
  int pos = -1;
  ASSERT_TRUE(EditNDEnter("150", vis, pos));
  EXPECT_EQ(pos, 14);
  EXPECT_EQ(PlastDim[pos], 160);
  DiameterComboValg(pos, std::to_string(PlastDim[pos]));
  EXPECT_EQ(Lagret(Her()).Diameter, 160);
  EXPECT_EQ(Lagret(Her()).DiameterValg, 14);

  const int16_t før = ValgtObjekt.NominellDia;
  EXPECT_FALSE(EditNDEnter("90", vis, pos));
  EXPECT_TRUE(HarAdvarsel("ND90 er ingen nominell diameter."));
  EXPECT_EQ(vis, std::to_string(før));
  EXPECT_FALSE(EditNDEnter("ti", vis, pos));
  EXPECT_EQ(ValgtObjekt.NominellDia, før);
}

// Series kind 1 offers seven PN values and kind 2 eleven SDR values; choosing from a list stores
// both the value and the kind. A kind of −1 brings an out-of-range BrukPN back to 2.
TEST_F(FeltTest, WallSeriesListFollowsTheSeriesKind) {
  Vis(c_Ror);
  EXPECT_EQ(sTypeValg(1).size(), 7u);
  EXPECT_EQ(ValgtObjekt.BrukPN, 1);
  sTypeListValg(1, "16");
  EXPECT_EQ(Lagret(Her()).PN, 16);
  EXPECT_EQ(sTypeValg(2).size(), 11u);
  sTypeListValg(2, "17");
  EXPECT_EQ(Lagret(Her()).SDR, 17);
  EXPECT_EQ(Lagret(Her()).BrukPN, 2);
  // no series chosen keeps the record's own (within 0..2)
  ValgtObjekt.BrukPN = 7;
  sTypeListValg(-1, "11");
  EXPECT_EQ(ValgtObjekt.BrukPN, 2);
}

// The wet weight is shown rounded to two decimals, and the rounded value is what is stored.
TEST_F(FeltTest, DryWeightGivesTheWetWeightInTheSurroundingFluid) {
  Vis(c_Ror);
  ValgtObjekt.RespirentNr = 0;
  RegelSvar s = BoksEndret("EditTorrvekt", "24");
  // 24 - 24 / 2.4 × 1.02767 = 13.7233: the box shows 13.72 and stores that
  ASSERT_DOUBLE_EQ(24 - 10 * Medier[0].densitet, 13.7233);
  EXPECT_EQ(s.vis[0].first, "EditLoddvekt");
  EXPECT_EQ(s.vis[0].second, "13.72");
  EXPECT_EQ(ValgtObjekt.VaatVekt, 13.72);
}

// The target elevation sets the lift as the difference, 12 − 5 = 7, and is refused under water. A
// velocity of 2 m/s times the volume per metre gives the flow, which is stored rounded as shown,
// and Hastighet is recomputed from that stored flow.
TEST_F(FeltTest, TargetElevationAndVelocityBoxes) {
  Vis(c_Ror);
  ValgtObjekt.Kote = 5;
  ValgtObjekt.UnderVann = 0;
  EXPECT_TRUE(TilKoteEnter("12"));
  EXPECT_EQ(Lagret(Her()).LofteHoyde, 7);
  ValgtObjekt.UnderVann = 1;
  EXPECT_FALSE(TilKoteEnter("50"));
  EXPECT_EQ(ValgtObjekt.LofteHoyde, 7);

  ValgtObjekt.UnderVann = 0;
  LagKalk();
  const double volum = Volum;
  ASSERT_GT(volum, 0);
  // 2 m/s × 6.3617 l/m = 12.7234 l/s, shown 12.72 and stored as shown
  ASSERT_NEAR(2 * volum, 12.7234, 1e-4);
  const std::string q = mSecEnter("2");
  EXPECT_EQ(q, "12.72");
  EXPECT_EQ(ValgtObjekt.VannMengd[1], 12.72);
  EXPECT_EQ(Lagret(Her()).VannMengd[1], 12.72);
  EXPECT_NEAR(Hastighet, 12.72 / volum, 1e-9);
}

// Subtype and welding method ask for a full panel rebuild. Method 3 hides the air-temperature box,
// and an empty subtype writes nothing.
TEST_F(FeltTest, SubtypeAndWeldingMethodRebuildThePanel) {
  Vis(c_Ventil);
  RegelSvar s = BoksEndret("ComboVentil", "5");
  EXPECT_EQ(s.etter, Etter::ComboTypeChange);
  EXPECT_EQ(Lagret(Her()).UnderType, 5);
  EXPECT_EQ(BoksEndret("SveiseMetodeCombo", "3").etter, Etter::ComboTypeChange);
  EXPECT_EQ(Lagret(Her()).SveiseMetode, 3);
  EXPECT_EQ(Synlig(ComboTypeChangeFyll().synlig, "EditLuftTemperatur"), 0);
  EXPECT_FALSE(BoksEndret("ComboVentil", "").skrevet);
}

// FinnFeltRegel must return this very entry, which holds only if no other rule has the same box.
// RorStrekk rules are left out of the text check.
TEST_F(FeltTest, EveryBoxOfTheTableNamesARecordFieldAndShowsItsText) {
  Vis(c_Ror);
  for (const FeltRegel& r : FeltRegler()) {
    SCOPED_TRACE(r.boks);
    EXPECT_EQ(FinnFeltRegel(r.boks), &r) << "box names are unique";
    if (r.regel != Regel::RorStrekk) {
      EXPECT_NO_THROW(BoksTekst(r.boks));
    }
  }
}

// ---- pictures ----

TEST_F(FeltTest, PictureFallsBackToSubtypeZeroThenDefault) {
  const std::string mappe = SolvantaPath("images");
  ForceDirectories(mappe);
  ValgtObjekt.RorDelType = c_Ventil;
  ValgtObjekt.UnderType = 3;
  // The folder is emptied so only the files written below exist.
  std::filesystem::remove_all(mappe);
  ForceDirectories(mappe);
  // The search order is the subtype's own picture, then subtype 0's, then default.bmp; with none
  // of them the result is empty.
  EXPECT_EQ(ObjektBilde(), "");
  WriteFileBytes(mappe + "default.bmp", "BM");
  EXPECT_EQ(ObjektBilde(), mappe + "default.bmp");
  WriteFileBytes(mappe + "pipe0800.bmp", "BM");
  EXPECT_EQ(ObjektBilde(), mappe + "pipe0800.bmp");
  WriteFileBytes(mappe + "pipe0803.bmp", "BM");
  EXPECT_EQ(ObjektBilde(), mappe + "pipe0803.bmp");
}

TEST_F(FeltTest, ShippedPicturesAreInstalledWithoutOverwriting) {
  const std::string mappe = SolvantaPath("images");
  // The editor's start has installed them already; begin again from none.
  EXPECT_TRUE(FileExists(mappe + "default.bmp"));
  std::filesystem::remove_all(mappe);
  ForceDirectories(mappe);
  // A user's own file must survive the install.
  WriteFileBytes(mappe + "pipe0000.bmp", "mitt eget");
  const int n = InstallerStandardBilder();
  EXPECT_EQ(ReadFileBytes(mappe + "pipe0000.bmp"), "mitt eget");
  // The count is checked only when shipped pictures exist; a second run installs nothing.
  if (std::filesystem::is_directory(ShippedDataFolder() + "images")) {
    EXPECT_GE(n, 12);
    EXPECT_FALSE(ReadFileBytes(mappe + "default.bmp").empty());
    EXPECT_EQ(InstallerStandardBilder(), 0);
  }
}

TEST_F(FeltTest, ShippedPicturesAreWhatTheDrawingToolMakes) {
  // the tool lies beside the test programs' folder
  const std::string verktoy = ByggetVerktoy("varnholt-lagbilder");
  ASSERT_TRUE(std::filesystem::exists(verktoy)) << "varnholt-lagbilder er ikke bygget (" << verktoy << ")";
  const std::string ut = root + "bilder/";
  // Paths are quoted for the shell.
  const Kjoring k = KjorVerktoy("'" + verktoy + "' '" + ut + "'");
  ASSERT_EQ(k.kode, 0) << k.ut;
  const std::string levert = ShippedDataFolder() + "images/";
  // t = −1 stands for default.bmp, then each type's subtype-0 picture.
  for (int t = -1; t <= MaxRorDelType; ++t) {
    const std::string navn = t < 0 ? "default.bmp" : ObjektBildeNavn(t, 0);
    SCOPED_TRACE(navn);
    const std::string b = ReadFileBytes(ut + navn);
    // A 54-byte BMP header plus 144 × 72 pixels at 3 bytes each.
    ASSERT_EQ(b.size(), 54u + 144 * 3 * 72);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(ReadFileBytes(levert + navn), b) << "data/images is not what the tool draws";
  }
}

// ---- calculation pages ----

TEST_F(FeltTest, PagesOfferedFollowTheBitsTypeAndMaterial) {
  // In these cases the pages appear in a fixed order with TabSheet2 to 4 last. Welding needs bit
  // 16 and a material that can be butt-welded, and a bend gets no page from bits 8, 64 or 128.
  struct Case {
    int16_t type;
    int32_t bits;
    int materiale;  // position in the shipped material file
    std::vector<const char*> tilbudt;
  };
  const Case cases[] = {
      {c_Ror, 7, 1, {"TabRor", "TabMekanisk", "TabHydraulikk", "TabSheet2", "TabSheet3", "TabSheet4"}},
      {c_Ror, 16, 1, {"TabSveising", "TabSheet2", "TabSheet3", "TabSheet4"}},
      {c_Ror, 16, 8, {"TabSheet2", "TabSheet3", "TabSheet4"}},  // PVC cannot be butt-welded
      {c_Bend, 8 | 64 | 128, 1, {"TabSheet2", "TabSheet3", "TabSheet4"}},
      {c_Ror, 8 | 32 | 64 | 128, 1,
       {"TabKlammer", "TabVektbelastning", "TabFilterKalk", "TabBoying", "TabSheet2", "TabSheet3", "TabSheet4"}},
      {c_Ror, 128, 8, {"TabSheet2", "TabSheet3", "TabSheet4"}},  // material type 2
      {c_Filter, 32, 1, {"TabFilterKalk", "TabSheet2", "TabSheet3", "TabSheet4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " bits " + std::to_string(c.bits) + " mat " + std::to_string(c.materiale));
    ValgtObjekt.RorDelType = c.type;
    ValgtObjekt.KalkulerNr = c.bits;
    ValgtObjekt.MaterialNr = c.materiale;
    std::vector<std::string> vist;
    for (const auto& [side, paa] : KalkSideOppdater().sider)
      if (paa) vist.push_back(side);
    EXPECT_EQ(vist, std::vector<std::string>(c.tilbudt.begin(), c.tilbudt.end()));
  }
}

// Labels use a fixed width and number of decimals: 0.004 shows as "  0.00" while its hint keeps
// eight decimals. 10 l/s is shown as 600 l/min and 36 per hour.
TEST_F(FeltTest, ResultLabelsUseTheirFormatAndUnit) {
  Vis(c_Ror);
  ValgtObjekt.KalkulerNr = 0xFF;
  ValgtObjekt.VannMengd[1] = 10;
  LagKalk();
  FriksjonsTap = 0.004;
  KalkVisning v = KalkSideOppdater();
  auto tekst = [&](const std::string& l) {
    for (const auto& [b, t] : v.tekster)
      if (b == l) return t;
    return std::string("<ingen>");
  };
  EXPECT_EQ(tekst("LabelFriksjonstap"), "  0.00");
  EXPECT_EQ(FriksjonstapHint(), "0.00400000");
  EXPECT_EQ(tekst("LabelDiameter"), DoubleToStr(6, 1, ValgtObjekt.Diameter));
  EXPECT_EQ(tekst("LabelYtreAreal"), DoubleToStr(6, 2, YtreAreal) + " m²");
  EXPECT_EQ(tekst("LabelND"), std::to_string(ValgtObjekt.NominellDia));
  EXPECT_EQ(tekst("LabelBoltDiameter"), "M" + std::to_string(BoltDia[ValgtObjekt.DiameterValg]));
  EXPECT_EQ(tekst("EditmSec"), DoubleToStr(0, 0, Hastighet));
  EXPECT_EQ(VannmengdeHint(), "600 l/min   36 m/time");
  // the radius of bending and its multiple of D
  RorBoy1 = 2.75;
  ValgtObjekt.Diameter = 110;
  v = KalkSideOppdater();
  // 2.75 m rounds to 2.8, and 2750 / 110 = 25 D.
  EXPECT_EQ(tekst("LabelBoy1"), "2.8 m   (25D)");
  // the load box the method takes as input is left as typed
  ValgtObjekt.BelastningMetode = 1;
  v = KalkSideOppdater();
  EXPECT_EQ(tekst("Editkilobelastning"), "<ingen>");
  EXPECT_NE(tekst("EditProsentbelastning"), "<ingen>");
  // welding: P4, T5 and T6 only for the two-stage method
  ValgtObjekt.SveiseMetode = 0;
  EXPECT_EQ(Synlig(KalkSideOppdater().synlig, "Sveisepanel"), 0);
  ValgtObjekt.SveiseMetode = 1;
  EXPECT_EQ(Synlig(KalkSideOppdater().synlig, "Sveisepanel"), 1);
  // under water: the target elevation box keeps its text
  ValgtObjekt.UnderVann = 1;
  v = KalkSideOppdater();
  EXPECT_EQ(tekst("EditTilKote"), "<ingen>");
  EXPECT_EQ(Synlig(v.synlig, "UVPanel"), 1);
  // a copper size of 0 hides the copper equivalent
  ValgtObjekt.DiameterValg = 0;
  KobberDia[0] = 0;
  EXPECT_EQ(Synlig(KalkSideOppdater().synlig, "LabelCror"), 0);
  // outside the tables nothing is read out of bounds
  ValgtObjekt.DiameterValg = 400;
  v = KalkSideOppdater();
  // A DiameterValg past the tables gives "0" rather than a table read.
  EXPECT_EQ(tekst("LabelHullSirkel"), "0");
}

}  // namespace
