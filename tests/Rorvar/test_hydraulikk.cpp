// Hydraulics of one component: resistance coefficients, the per-object
// calculation with its failures, residual heads by type, the two searches
// and the small flow formulas. Expected figures are worked out by hand from
// the formulas (water, 110 x 10 PE pipe: bore 90 mm, 10 l/s).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "app/advarsler.h"
#include "refdata/tabeller.h"
#include "support/testenv.h"

namespace {

constexpr double Pi = std::numbers::pi;

class HydraulikkTest : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    AdvarselFormExists = true;
    Grunnlag();
  }

  // A 110 x 10 PE pipe of 100 m carrying 10 l/s of water with 50 m at its
  // inlet; every case starts from here.
  void Grunnlag() {
    SlettAdvarsler();
    NullstillTabeller();
    NullstillResultater();
    ValgtObjekt = RorRecord{};
    ErSisteObjektIRor = nullptr;
    Medier[0].densitet = 1.0;  // water
    Medier[0].viskositet = 1.0e-6;
    Medier[1].densitet = 1.025;  // sea water
    Medier[1].viskositet = 1.05e-6;
    Medier[2].densitet = 0;  // a fluid the file left empty
    Medier[2].viskositet = 1.0e-6;
    Materiale[3].MaterialType = 1;
    Materiale[3].Ruhet = 0.01;

    RorRecord& o = ValgtObjekt;
    o.RorDelType = c_Ror;
    o.MaterialNr = 3;
    o.MedieNr = 0;
    o.Diameter = 110;
    o.VeggTykkelse = 10;
    o.RorLengde = 100;
    o.VannMengd[1] = 10;
    o.TrykkTilNaa = 50;
    o.InnLopsFaktor = 0.5;
    o.Utlopsfaktor = 1.0;
    o.LofteHoyde = 2;
    // Dimensioning results of a 110 x 10 pipe.
    Idia = 90;
    Volum = Pi * 45 * 45 / 1000;
    StikkVolum = Pi * 36.8 * 36.8 / 1000;  // 90 x 8.2 branch
    KryssVolum = Pi * 29 * 29 / 1000;      // 75 x 8.5 branch
  }
  void TearDown() override {
    ErSisteObjektIRor = nullptr;
    VarnholtTest::TearDown();
  }

  static bool Har(int level, const std::string& text) {
    const std::string e = AdvarselPrefix(level) + " " + text;
    return std::find(AdvarselListe.begin(), AdvarselListe.end(), e) != AdvarselListe.end();
  }
};

// Velocity head of the example pipe: 1.5719 m/s.
constexpr double SF = 0.12593637738253805;

TEST_F(HydraulikkTest, PipeExampleGivesEveryFigure) {
  ASSERT_TRUE(HydraulikkKalk());
  EXPECT_NEAR(Volum, 6.362, 0.0005);
  EXPECT_NEAR(Hastighet, 1.5719006725125466, 1e-12);
  EXPECT_NEAR(Hdia, 90, 1e-12);
  EXPECT_NEAR(LdivD, 1111.111111111111, 1e-9);
  EXPECT_NEAR(Reynold, 141471.0605261292, 1e-6);
  EXPECT_NEAR(Reynold2, 141466.6666666667, 1e-6);
  EXPECT_NEAR(SingulerF, SF, 1e-12);
  EXPECT_NEAR(f, 0.00016000660621788153, 1e-15);
  EXPECT_NEAR(FriksjonsFaktor, 0.017350786215663924, 1e-12);
  EXPECT_NEAR(FriksjonsTap, 2.4278835119328788, 1e-9);
  EXPECT_NEAR(innlopstap, 0.5 * SF, 1e-12);
  EXPECT_NEAR(utlopstap, SF, 1e-12);
  EXPECT_EQ(TetthetsTap, 0);
  // Friction + outlet + inlet + lift of 2 m of water.
  EXPECT_NEAR(TotalTap, 4.616788078006685, 1e-9);
  EXPECT_NEAR(resttrykk, 50 - 4.616788078006685, 1e-9);
  // the branch heads too are taken at the outlet's level
  EXPECT_EQ(RestTrykkStikk, 48);
  EXPECT_EQ(RestTrykkKryss, 48);
  EXPECT_EQ(ValgtObjekt.VannMengd[4], 10);
  EXPECT_TRUE(AdvarselListe.empty());
}

// Each failure: its message and category, false, and resttrykk untouched.
struct Feil {
  const char* navn;
  void (*sett)(RorRecord&);
  int level;
  const char* tekst;
};

const Feil Feilene[] = {
    {"ingen vannmengde", [](RorRecord& o) { o.VannMengd[1] = 0; }, 20, "Vannmengde inn mangler"},
    {"negativ vannmengde", [](RorRecord& o) { o.VannMengd[1] = -1; }, 20, "Vannmengde inn mangler"},
    {"ingen boring", [](RorRecord&) { Idia = 0; }, 21, "Innerdiameter er 0"},
    {"ikke valgt medie", [](RorRecord& o) { o.MedieNr = -1; }, 22, "Medie ikke valgt"},
    {"medie uten densitet", [](RorRecord& o) { o.MedieNr = 2; }, 10,
     "Medie densitet eller viskositet er ikke spesifisert."},
    {"medie uten viskositet", [](RorRecord& o) { Medier[0].viskositet = 0; }, 10,
     "Medie densitet eller viskositet er ikke spesifisert."},
    {"medie utenfor tabellen", [](RorRecord& o) { o.MedieNr = 101; }, 104,
     "Feil i hydraulisk dimensjonering"},
    {"materiale utenfor tabellen", [](RorRecord& o) { o.MaterialNr = 101; }, 104,
     "Feil i hydraulisk dimensjonering"},
    {"omgivelse utenfor tabellen",
     [](RorRecord& o) {
       o.UnderVann = 1;
       o.RespirentNr = 5000;
     },
     104, "Feil i hydraulisk dimensjonering"},
    {"volum null", [](RorRecord&) { Volum = 0; }, 104, "Feil i hydraulisk dimensjonering"},
    {"ikke et tall", [](RorRecord& o) { o.RorLengde = std::nan(""); }, 104,
     "Feil i hydraulisk dimensjonering"},
};

TEST_F(HydraulikkTest, EachFailureReportsItsMessageAndLeavesTheResidualHead) {
  for (const Feil& c : Feilene) {
    SCOPED_TRACE(c.navn);
    Grunnlag();
    resttrykk = 123;
    TotalTap = 77;
    c.sett(ValgtObjekt);
    EXPECT_FALSE(HydraulikkKalk());
    ASSERT_EQ(AdvarselListe.size(), 1u) << AdvarselListe[0];
    EXPECT_TRUE(Har(c.level, c.tekst)) << AdvarselListe[0];
    EXPECT_EQ(resttrykk, 123);
    EXPECT_EQ(TotalTap, 77);
  }
}

TEST_F(HydraulikkTest, NegativeInletHeadWarnsAndGoesOn) {
  ValgtObjekt.TrykkTilNaa = -1;
  EXPECT_TRUE(HydraulikkKalk());
  EXPECT_TRUE(Har(23, "Trykkhøyde inn er negativ"));
  EXPECT_EQ(AdvarselListe.size(), 1u);  // a pipe gets only the first

  SlettAdvarsler();
  ValgtObjekt.RorDelType = c_Bend;
  EXPECT_TRUE(HydraulikkKalk());
  EXPECT_TRUE(Har(23, "Trykkhøyde inn er negativ"));
  EXPECT_TRUE(Har(23, "Trykkhøyde mangler"));
}

TEST_F(HydraulikkTest, FlowSplitByType) {
  struct Case {
    int16_t type;
    double q2, q3, v2, v3, v4;
  } cases[] = {
      {c_Tror, 4, 2, 4, 0, 6},    // a tee has one branch
      {c_Kryss, 4, 3, 4, 3, 3},   // a cross two
      {c_Bend, 4, 3, 0, 0, 10},   // everything else passes it all on
      {c_Filter, 4, 3, 0, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ValgtObjekt.RorDelType = c.type;
    ValgtObjekt.VannMengd[2] = c.q2;
    ValgtObjekt.VannMengd[3] = c.q3;
    ASSERT_TRUE(HydraulikkKalk());
    EXPECT_EQ(ValgtObjekt.VannMengd[1], 10);
    EXPECT_EQ(ValgtObjekt.VannMengd[2], c.v2);
    EXPECT_EQ(ValgtObjekt.VannMengd[3], c.v3);
    EXPECT_EQ(ValgtObjekt.VannMengd[4], c.v4);
  }
}

TEST_F(HydraulikkTest, CrossLossesIntoBothBranches) {
  RorRecord& o = ValgtObjekt;
  o.RorDelType = c_Kryss;
  o.VannMengd[2] = 4;
  o.VannMengd[3] = 3;
  o.EnkeltMotstand = 0.2;
  o.StikkMotstand = 1.1;
  o.KryssMotstand = 0.4;
  ASSERT_TRUE(HydraulikkKalk());
  const double v2 = 4 / StikkVolum, v3 = 3 / KryssVolum;
  EXPECT_NEAR(StikkHastigHet, v2, 1e-12);
  EXPECT_NEAR(Krysshastighet, v3, 1e-12);
  EXPECT_NEAR(StikkSingulerF, v2 * v2 / (2 * 9.81), 1e-12);
  EXPECT_NEAR(KryssSingulerF, v3 * v3 / (2 * 9.81), 1e-12);
  EXPECT_NEAR(TapiStikk, 1.1 * v2 * v2 / (2 * 9.81), 1e-12);
  EXPECT_NEAR(TapIStikk2, 0.4 * v3 * v3 / (2 * 9.81), 1e-12);
  EXPECT_NEAR(FriksjonsTap, 0.2 * SF, 1e-12);
  // no inlet or outlet loss on a fitting, but its 2 m of lift, into the
  // branches as through the run
  EXPECT_NEAR(TotalTap, 0.2 * SF + 2, 1e-12);
  EXPECT_NEAR(resttrykk, 50 - 0.2 * SF - 2, 1e-12);
  EXPECT_NEAR(RestTrykkStikk, 50 - TapiStikk - 2, 1e-12);
  EXPECT_NEAR(RestTrykkKryss, 50 - TapIStikk2 - 2, 1e-12);

  // The next component, a pipe, must not show the cross's branch figures.
  o.RorDelType = c_Ror;
  ASSERT_TRUE(HydraulikkKalk());
  EXPECT_EQ(StikkHastigHet, 0);
  EXPECT_EQ(Krysshastighet, 0);
  EXPECT_EQ(TapiStikk, 0);
  EXPECT_EQ(TapIStikk2, 0);
  EXPECT_EQ(RestTrykkStikk, 48);
}

TEST_F(HydraulikkTest, ResidualHeadByTypeAndSubtype) {
  struct Case {
    const char* navn;
    int16_t type, under;
    double inn, rest, totalTap;
  };
  // Single loss 0.5 velocity heads everywhere except where stated, and a
  // lift of L m on every component: paid wherever the outlet head follows
  // the inlet; a reducing valve, an open tank and a separator set their own.
  constexpr double L = 2;
  const Case cases[] = {
      {"reduksjonsventil", c_Ventil, 5, 50, 30, 0},
      {"annen ventil", c_Ventil, 0, 50, 50 - 0.5 * SF - L, 0.5 * SF + L},
      {"åpen tank", c_Tank, 0, 50, 3 - 0.5 * SF, 0.5 * SF + L},
      {"rundt kar", c_Tank, 2, 50, 3 - 0.5 * SF, 0.5 * SF + L},
      {"trykktank", c_Tank, 1, 50, 50 - 0.5 * SF - L, 0.5 * SF + L},
      {"hydrofortank", c_Tank, 4, 50, 50 - 0.5 * SF - L, 0.5 * SF + L},
      {"oljeutskiller", c_Tank, 5, 50, 0, 0.5 * SF + L},
      {"fettutskiller", c_Tank, 6, 50, 0, 0.5 * SF + L},
      {"sandfangkum", c_Tank, 7, 50, 50 - 0.5 * SF - L, 0.5 * SF + L},
      {"pumpe", c_Pumpe, 0, 50, 70 - L, 0.5 * SF + L},
      {"armatur", c_Armatur, 0, 50, 50 - L, L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.navn);
    Grunnlag();
    RorRecord& o = ValgtObjekt;
    o.RorDelType = c.type;
    o.UnderType = c.under;
    o.TrykkTilNaa = c.inn;
    o.EnkeltMotstand = 0.5;
    o.RedTrykk = 30;
    o.MinTrykkHoyde = 3;
    o.TrykkOkning = 20;
    o.LofteHoyde = L;
    ASSERT_TRUE(HydraulikkKalk());
    EXPECT_NEAR(resttrykk, c.rest, 1e-12);
    EXPECT_NEAR(TotalTap, c.totalTap, 1e-12);
    EXPECT_TRUE(AdvarselListe.empty());
  }
}

TEST_F(HydraulikkTest, ReducingValveBelowItsSetting) {
  RorRecord& o = ValgtObjekt;
  o.RorDelType = c_Ventil;
  o.UnderType = 5;
  o.RedTrykk = 30;
  o.TrykkTilNaa = 20;
  o.EnkeltMotstand = 0;
  ASSERT_TRUE(HydraulikkKalk());
  EXPECT_EQ(resttrykk, 30);
  EXPECT_EQ(FriksjonsTap, 0);
  EXPECT_EQ(TotalTap, 0);
  EXPECT_TRUE(Har(23, "Trykk inn er mindre enn innstilt trykk."));
}

TEST_F(HydraulikkTest, DensityLossUnderWaterCountsInThePipe) {
  ValgtObjekt.UnderVann = 1;
  ValgtObjekt.RespirentNr = 1;
  ValgtObjekt.Dybde = 10;
  ASSERT_TRUE(HydraulikkKalk());
  EXPECT_NEAR(TetthetsTap, 0.25, 1e-12);  // (1.025 - 1) / 1 * 10 m
  EXPECT_NEAR(TotalTap, 4.616788078006685 + 0.25, 1e-9);
}

TEST_F(HydraulikkTest, FilterHoleLossOnlyOnAFilter) {
  HullTap = 0.3;
  ValgtObjekt.LofteHoyde = 0;
  ValgtObjekt.RorDelType = c_Filter;
  ValgtObjekt.EnkeltMotstand = 0;
  ASSERT_TRUE(HydraulikkKalk());
  EXPECT_NEAR(TotalTap, 0.3, 1e-12);
  EXPECT_NEAR(resttrykk, 49.7, 1e-12);
  EXPECT_TRUE(AdvarselListe.empty());

  ValgtObjekt.RorDelType = c_Bend;
  ASSERT_TRUE(HydraulikkKalk());
  EXPECT_EQ(TotalTap, 0);
  EXPECT_TRUE(Har(103, "Tap i hull på filter er ikke tatt med i totaltap."));
}

// ---- Resistance coefficients ----

TEST_F(HydraulikkTest, ResistanceCoefficientsByTypeSubtypeAndAngle) {
  struct Case {
    int16_t type, under;
    double vinkel, enkelt, stikk, kryss;
  } cases[] = {
      {c_Ror, 0, 90, 0, 0, 0},
      {c_Bend, 0, 2, 0, 0, 0},
      {c_Bend, 0, 2.5, 0, 0, 0},  // rounds to 2
      {c_Bend, 0, 3, 0.3, 0, 0},
      {c_Bend, 0, 45, 0.3, 0, 0},
      {c_Bend, 0, 45.5, 0.51, 0, 0},  // halves to even: 46
      {c_Bend, 3, 46, 0.51, 0, 0},
      {c_Bend, 0, 90, 0.51, 0, 0},
      {c_Bend, 0, 91, 0, 0, 0},
      {c_Bend, 0, -10, 0, 0, 0},
      {c_Bend, 1, 90, 0.999, 0, 0},
      {c_Bend, 4, 45, 0.4995, 0, 0},
      {c_Bend, 1, std::nan(""), 0, 0, 0},  // damaged record: no angle, no NaN stored
      {c_Bend, 2, 0, 0, 0, 0},
      {c_Bend, 2, 1, 0.06, 0, 0},
      {c_Bend, 2, 15, 0.06, 0, 0},
      {c_Bend, 2, 16, 0.08, 0, 0},
      {c_Bend, 2, 23, 0.08, 0, 0},
      {c_Bend, 2, 24, 0.1, 0, 0},
      {c_Bend, 2, 31, 0.15, 0, 0},
      {c_Bend, 2, 60, 0.2, 0, 0},
      {c_Bend, 2, 61, 0.25, 0, 0},
      {c_Bend, 2, 90, 0.25, 0, 0},
      {c_Bend, 2, 91, 0, 0, 0},
      {c_Bend, 7, 45, 0, 0, 0},  // no such subtype
      {c_Tror, 2, 45, 0.1, 0.3, 0},
      {c_Tror, 2, 46, 0.1, 0.6, 0},
      {c_Tror, 0, 45, 0.2, 0.4, 0},
      {c_Tror, 4, 90, 0.2, 1.1, 0},
      {c_Kryss, 2, 90, 0.1, 0.6, 0.6},
      {c_Kryss, 1, 30, 0.2, 0.4, 0.4},
      {c_Muffe, 0, 0, 0, 0, 0},
      {c_Filter, 0, 0, 0, 0, 0},
      {c_Tank, 0, 0, 0.5, 0, 0},
      {c_Tank, 3, 0, 0.5, 0, 0},
      {c_Tank, 4, 0, 0.2, 0, 0},
      {c_Tank, 5, 0, 0, 0, 0},
      {c_Tank, 6, 0, 0, 0, 0},
      {c_Tank, 7, 0, 0.6, 0, 0},
      {c_Tank, 9, 0, 0.5, 0, 0},
      {c_Tank, 10, 0, 0, 0, 0},
      {c_Armatur, 0, 0, 0, 0, 0},
      {c_Pumpe, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " under " << c.under << " vinkel "
                                    << c.vinkel);
    RorRecord& o = ValgtObjekt;
    o.RorDelType = c.type;
    o.UnderType = c.under;
    o.Vinkel = c.vinkel;
    o.EnkeltMotstand = o.StikkMotstand = o.KryssMotstand = 9;  // all three are rewritten
    EXPECT_NEAR(MotstandsTal(), c.enkelt, 1e-12);
    EXPECT_NEAR(o.EnkeltMotstand, c.enkelt, 1e-12);
    EXPECT_EQ(o.StikkMotstand, c.stikk);
    EXPECT_EQ(o.KryssMotstand, c.kryss);
  }
}

TEST_F(HydraulikkTest, ValveCoefficientsAndASubtypeOutsideTheTable) {
  const double forventet[] = {0.2, 0.3, 8, 2.5, 10, 0, 9, 1.2, 0.2, 30, 0, 7, 0};
  ValgtObjekt.RorDelType = c_Ventil;
  for (int u = 0; u <= 12; ++u) {
    ValgtObjekt.UnderType = static_cast<int16_t>(u);
    EXPECT_EQ(MotstandsTal(), forventet[u]) << u;
  }
  for (int16_t u : {13, -1, 300}) {
    ValgtObjekt.UnderType = u;
    EXPECT_EQ(MotstandsTal(), 0) << u;
  }
}

TEST_F(HydraulikkTest, ReducerCoefficientFromBothBores) {
  RorRecord& o = ValgtObjekt;
  o.RorDelType = c_Reduksjon;
  o.RedDim = 90;
  o.RedVeggtykkelse = 8.2;  // bore 73.6 into 90
  const double forhold = 1 - (73.6 * 73.6) / (90.0 * 90.0);
  const double k[] = {0.5, 0.9, 0.5, 0.1, 0.3};
  for (int u = 0; u <= 4; ++u) {
    o.UnderType = static_cast<int16_t>(u);
    EXPECT_NEAR(MotstandsTal(), forhold * k[u], 1e-12) << u;
  }
  // Before any diameter is entered (MotstandsTal runs before every check)
  // there is no main bore: no coefficient rather than a division by zero.
  o.UnderType = 0;
  o.Diameter = 0;
  o.VeggTykkelse = 0;
  EXPECT_EQ(MotstandsTal(), 0);
  EXPECT_EQ(o.EnkeltMotstand, 0);
}

TEST_F(HydraulikkTest, FlangeAtTheEndOfItsRunHasAnOutletLoss) {
  ValgtObjekt.RorDelType = c_Flens;
  EXPECT_EQ(MotstandsTal(), 0);  // nobody tells it where it is
  ErSisteObjektIRor = [] { return false; };
  EXPECT_EQ(MotstandsTal(), 0);
  ErSisteObjektIRor = [] { return true; };
  EXPECT_EQ(MotstandsTal(), 0.5);
}

// ---- Searches ----

// Runs the hydraulics at flow q and returns the residual head, leaving the
// object at its own flow afterwards.
double RestVed(double q) {
  const double lagret = ValgtObjekt.VannMengd[1];
  ValgtObjekt.VannMengd[1] = q;
  EXPECT_TRUE(HydraulikkKalk());
  const double r = resttrykk;
  ValgtObjekt.VannMengd[1] = lagret;
  return r;
}

TEST_F(HydraulikkTest, MaxFlowLeavesAPositiveHeadWithinAHundredth) {
  ASSERT_TRUE(HydraulikkKalk());
  const double rest = resttrykk, re = Reynold, tap = TotalTap;
  SlettAdvarsler();

  const double q = GetMaxFlow();
  // The record and the results are those of the 10 l/s it started with.
  EXPECT_EQ(ValgtObjekt.VannMengd[1], 10);
  EXPECT_EQ(ValgtObjekt.VannMengd[4], 10);
  EXPECT_EQ(resttrykk, rest);
  EXPECT_EQ(Reynold, re);
  EXPECT_EQ(TotalTap, tap);
  EXPECT_TRUE(Har(103, "Reynoldstall = 141471.06"));
  int n = 0;
  for (const std::string& e : AdvarselListe)
    if (e.find(" tester for å finne maksimal vannmengde") != std::string::npos)
      n = std::stoi(e.substr(AdvarselPrefix(103).size() + 1));
  EXPECT_GT(n, 5);
  EXPECT_LE(n, 29);

  // 48 m of head for friction and single losses at about 45 l/s.
  EXPECT_GT(q, 40);
  EXPECT_LT(q, 50);
  EXPECT_GT(RestVed(q - 0.01), 0);
  EXPECT_LT(RestVed(q + 0.01), 0);
  EXPECT_LT(std::fabs(RestVed(q)), 0.05);
}

TEST_F(HydraulikkTest, MaxFlowWhenTheHydraulicsFail) {
  // No fluid: no flow can be found. The search stops after one pass,
  // answers 0 and gives back what it was handed.
  ValgtObjekt.MedieNr = -1;
  resttrykk = 123;
  Reynold = 456;
  EXPECT_EQ(GetMaxFlow(), 0);
  EXPECT_TRUE(Har(103, "1 tester for å finne maksimal vannmengde"));
  EXPECT_TRUE(Har(103, "Reynoldstall = 456"));
  EXPECT_EQ(ValgtObjekt.VannMengd[1], 10);
  EXPECT_EQ(resttrykk, 123);
}

TEST_F(HydraulikkTest, MaxFlowStartingFromNoFlowGivesBackTheOldResults) {
  ValgtObjekt.VannMengd[1] = 0;
  ValgtObjekt.VannMengd[4] = 7;
  resttrykk = 123;
  const double q = GetMaxFlow();
  EXPECT_GT(q, 40);
  EXPECT_EQ(ValgtObjekt.VannMengd[1], 0);
  EXPECT_EQ(ValgtObjekt.VannMengd[4], 7);
  EXPECT_EQ(resttrykk, 123);
  EXPECT_TRUE(Har(20, "Vannmengde inn mangler"));
}

TEST_F(HydraulikkTest, MaxFlowEndsWhenTheHeadIsExactlyZero) {
  // A separator leaves exactly 0 m whatever the flow: no bound ever moves.
  ValgtObjekt.RorDelType = c_Tank;
  ValgtObjekt.UnderType = 5;
  EXPECT_EQ(GetMaxFlow(), 1342177.28);
  EXPECT_TRUE(Har(103, "1 tester for å finne maksimal vannmengde"));
}

TEST_F(HydraulikkTest, LaminarFlowFindsTheWantedReynoldsNumber) {
  ASSERT_TRUE(HydraulikkKalk());
  const double rest = resttrykk;
  // Re is 14147.1 per l/s here, so 2300 lies at 0.1626 l/s.
  const double q = GetLaminerFlow(2300);
  EXPECT_NEAR(q, 2300 / 14147.10605261292, 0.01);
  EXPECT_EQ(ValgtObjekt.VannMengd[1], 10);
  EXPECT_EQ(resttrykk, rest);
  bool funnet = false;
  for (const std::string& e : AdvarselListe)
    funnet |= e.find(" tester for å finne teynolds tall = 141471.06") != std::string::npos;
  EXPECT_TRUE(funnet);

  // Wider band than one step of 0.01 l/s: ends inside +-20.
  Medier[0].viskositet = 1.0e-4;  // Re 141.47 per l/s
  ValgtObjekt.VannMengd[1] = GetLaminerFlow(2000);
  ASSERT_TRUE(HydraulikkKalk());
  EXPECT_NEAR(Reynold, 2000, 20);
}

TEST_F(HydraulikkTest, LaminarFlowSearchEndsForANumberThatIsNone) {
  SlettAdvarsler();
  GetLaminerFlow(std::nan(""));
  EXPECT_EQ(ValgtObjekt.VannMengd[1], 10);
  bool en = false;
  for (const std::string& e : AdvarselListe) en |= e.find("1 tester for å finne teynolds") != std::string::npos;
  EXPECT_TRUE(en);
}

// ---- Small formulas ----

TEST_F(HydraulikkTest, VortexFlow) {
  // 6.3617 l/m * 0.5 m / (0.73 * sqrt(0.09 m))
  EXPECT_NEAR(GetVortexFlow(500), Pi * 45 * 45 / 1000 * 0.5 / (0.73 * 0.3), 1e-12);
  EXPECT_TRUE(AdvarselListe.empty());
  Idia = 0;
  Volum = 0;
  EXPECT_EQ(GetVortexFlow(500), 0);
  EXPECT_TRUE(Har(21, "Innerdiameter er 0"));
}

TEST_F(HydraulikkTest, SimultaneousFlow) {
  EXPECT_NEAR(MaxSamtidigVannmengde(10, 1), 1 + 0.135 + 0.51, 1e-12);
  EXPECT_EQ(MaxSamtidigVannmengde(1, 1), 1);
  EXPECT_TRUE(AdvarselListe.empty());
  EXPECT_EQ(MaxSamtidigVannmengde(1, 10), 0);
  EXPECT_TRUE(Har(24, "Kan ikke beregne maksimal samtidig vannmengde"));
}

}  // namespace
