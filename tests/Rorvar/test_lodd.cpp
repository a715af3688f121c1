// Ballast weights and wire for a submerged pipe, clamp spacing with thermal
// expansion, and filter perforation, on a 110 x 10 PE pipe (bore 90 mm).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "app/advarsler.h"
#include "refdata/tabeller.h"
#include "support/testenv.h"

namespace {

constexpr double Pi = std::numbers::pi;

// Warnings are collected in AdvarselListe, which Har searches; derived fixtures extend Grunnlag
// and call it again to reset between table rows.
class BeregnTest : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    AdvarselFormExists = true;
    Grunnlag();
  }

  // Every case of a table starts again from here.
  virtual void Grunnlag() {
    // Warnings, tables, results and the object are cleared before media, material 3 and the 110 x
    // 10 object are set, so nothing from an earlier case survives.
    SlettAdvarsler();
    NullstillTabeller();
    NullstillResultater();
    ValgtObjekt = RorRecord{};
    Medier[0].densitet = 1.0;  // water
    Medier[1].densitet = 1.025;  // sea water
    Materiale[3].MaterialType = 1;
    Materiale[3].Utvidelse = 0.2;  // mm per m and degree
    RorRecord& o = ValgtObjekt;
    o.MaterialNr = 3;
    o.MedieNr = 0;
    o.RespirentNr = 1;
    o.Diameter = 110;
    o.VeggTykkelse = 10;
    // Dimensioning results of 110 x 10 with density 0.96.
    Idia = 90;
    // Dimensioning results are set by hand: bore area 6361.7 mm², 6.3617 l/m inside, 9.5033 l/m
    // outside, and a pipe of 31.416 cm² at 0.96 weighing 3.0159 kg/m, 9.3777 kg/m when full.
    Iareal = Pi * 45 * 45;
    Omkrets = Pi * 110;
    MOmkrets = Pi * 100;
    Volum = Iareal / 1000;
    YVolum = Pi * 55 * 55 / 1000;
    RorVekt = Pi * (55 * 55 - 45 * 45) / 100 * 0.96 / 10;
    FyltRorVekt = Volum + RorVekt;
  }

  // The warning list holds the level prefix, a space and the message, so a message must match in
  // full; a fragment is not found.
  static bool Har(int level, const std::string& text) {
    const std::string e = AdvarselPrefix(level) + " " + text;
    return std::find(AdvarselListe.begin(), AdvarselListe.end(), e) != AdvarselListe.end();
  }
};

// ---- Ballast ----

class LoddTest : public BeregnTest {
 protected:
  void Grunnlag() override {
    BeregnTest::Grunnlag();
    RorRecord& o = ValgtObjekt;
    o.UnderVann = 1;
    o.BelastningType = bt_Lodd;
    o.BelastningMetode = bm_Prosent;
    o.ProsentB = 30;
    o.VaatVekt = 40;
    o.LengdeUV = 100;
  }
};

// Buoyancy in sea water: 9.5033 l/m displaced * 1.025.
constexpr double OppdriftFylt = 0.36324665057131966;
// Empty: 9.7409 kg/m of displaced sea water less the 3.0159 kg/m pipe gives 6.7250; OppdriftFylt
// also takes off the 6.3617 kg/m of water inside, 9.7409 - 9.3777 = 0.3632.
constexpr double OppdriftTom = 6.72497177409065;

TEST_F(LoddTest, WeightsFromPercentOfBuoyancy) {
  ASSERT_TRUE(LoddKalk());
  const RorRecord& o = ValgtObjekt;
  EXPECT_NEAR(OppDrift, OppdriftFylt, 1e-12);
  EXPECT_NEAR(OppDriftTomtRor, OppdriftTom, 1e-12);
  // 30 % of 6.7250 is 2.0175 kg/m; 40 kg weights are then 19.826 m apart, 180.2 diameters of 0.11
  // m, and 100 m takes trunc(5.04) + 1 = 6 weights and 201.75 kg in all.
  EXPECT_NEAR(o.KiloBelastning, OppdriftTom * 0.3, 1e-12);
  EXPECT_NEAR(o.LoddAvstand, 40 / (OppdriftTom * 0.3), 1e-12);  // m between weights
  EXPECT_EQ(AntallLodd, std::trunc(100 / (40 / (OppdriftTom * 0.3))) + 1);
  EXPECT_EQ(AntallLodd, 6);
  EXPECT_NEAR(AvstandxD, 40 / (OppdriftTom * 0.3) / 0.11, 1e-9);
  EXPECT_NEAR(TotalBelastning, OppdriftTom * 0.3 * 100, 1e-9);
  EXPECT_TRUE(AdvarselListe.empty());
}

TEST_F(LoddTest, PercentFromKilograms) {
  ValgtObjekt.BelastningMetode = bm_Kilo;
  ValgtObjekt.KiloBelastning = 5;
  ASSERT_TRUE(LoddKalk());
  // 5 kg/m of a 6.7250 kg/m buoyancy is 74.35 %; 40 kg weights at 8 m give trunc(100 / 8) + 1 =
  // 13.
  EXPECT_NEAR(ValgtObjekt.ProsentB, 74.3497544370898, 1e-9);
  EXPECT_NEAR(ValgtObjekt.LoddAvstand, 8, 1e-12);
  EXPECT_EQ(AntallLodd, 13);
}

TEST_F(LoddTest, CentreDistanceNeedsTheWetWeightFirst) {
  RorRecord& o = ValgtObjekt;
  o.BelastningMetode = bm_Avstand;
  o.TorrVekt = 96;
  o.VaatVekt = 0;
  o.LoddAvstand = 3;
  o.KiloBelastning = 0;
  // First pass: the load comes from a wet weight of 0, then the wet weight
  // is estimated and the pass stops. 96 kg of concrete displace 40 l of sea
  // water: 96 - 40 * 1.025 = 55 kg in the water.
  EXPECT_FALSE(LoddKalk());
  // The estimate uses a concrete density of 2.4, as the message says: 96 / 2.4 = 40 l displaced.
  EXPECT_NEAR(o.VaatVekt, 55, 1e-12);
  EXPECT_EQ(o.KiloBelastning, 0);
  EXPECT_TRUE(Har(103, "våtvekt kalkulert med betongfaktor på 2.4"));
  EXPECT_TRUE(Har(38, "Avbryter kalkulasjon pga. manglende data. Belastning er ikke kalkulert"));
  // Second pass has it.
  SlettAdvarsler();
  // With a wet weight of 55 and 3 m spacing: 18.333 kg/m, trunc(100 / 3) + 1 = 34 weights, 3 /
  // 0.11 = 27.27 diameters, 1833.3 kg in all.
  EXPECT_TRUE(LoddKalk());
  EXPECT_NEAR(o.KiloBelastning, 55.0 / 3, 1e-12);
  EXPECT_NEAR(o.LoddAvstand, 3, 1e-12);
  EXPECT_EQ(AntallLodd, 34);
  EXPECT_NEAR(AvstandxD, 27.272727272727273, 1e-9);
  EXPECT_NEAR(TotalBelastning, 5500.0 / 3, 1e-9);
  EXPECT_TRUE(AdvarselListe.empty());
}

// A 110 x 10 pipe in sea water, ballasted to 120 % of its buoyancy with
// 60 kg concrete weights given by their dry weight. The weights the program
// spaces out must hold the empty pipe down: per metre, their weight less the
// water they displace exceeds the pipe's buoyancy.
TEST_F(LoddTest, ConcreteWeightsFromTheirDryWeightSinkThePipe) {
  RorRecord& o = ValgtObjekt;
  o.ProsentB = 120;
  o.TorrVekt = 60;
  o.VaatVekt = 0;
  ASSERT_TRUE(LoddKalk());
  EXPECT_NEAR(o.VaatVekt, 34.375, 1e-12);  // 60 - 25 l * 1.025
  EXPECT_TRUE(Har(103, "våtvekt kalkulert med betongfaktor på 2.4"));

  // Each 60 kg weight displaces 25 l, weighs 34.375 kg in sea water, and is spread over its
  // spacing; 34.375 / 8.0700 (120 % of 6.7250) gives 4.2596 m and trunc(23.48) + 1 = 24 weights.
  const double nedPrMeter = (60 - 60 / 2.4 * 1.025) / o.LoddAvstand;
  EXPECT_NEAR(nedPrMeter, 1.2 * OppdriftTom, 1e-9);
  EXPECT_GT(nedPrMeter - OppDriftTomtRor, 0);  // sinks
  EXPECT_NEAR(o.LoddAvstand, 4.259621, 1e-6);
  EXPECT_EQ(AntallLodd, 24);

  // Concrete in a fluid as heavy as itself does not sink: nothing is stored.
  Grunnlag();
  // Grunnlag has just set sea water to 1.025, so the 2.4 below must come after it; at 2.4 the
  // weight's wet weight would be 60 - 25 * 2.4 = 0.
  o.TorrVekt = 60;
  o.VaatVekt = 0;
  Medier[1].densitet = 2.4;
  EXPECT_FALSE(LoddKalk());
  EXPECT_TRUE(Har(30, "AVBRYTER KALKULASJON. Betonglodd synker ikke i dette mediet."));
  EXPECT_EQ(o.VaatVekt, 0);
}

TEST_F(LoddTest, Wire) {
  RorRecord& o = ValgtObjekt;
  o.BelastningType = bt_Trad;
  o.BelastningMetode = bm_Kilo;
  o.KiloBelastning = 5;
  o.TradVekt = 2;
  // 5 kg/m from wire of 2 kg/m needs 5 / 2 = 2.5 m of wire per metre; 5 kg/m over 100 m gives 500.
  ASSERT_TRUE(LoddKalk());
  EXPECT_EQ(blyprm, 2.5);  // m of wire per m of pipe
  EXPECT_NEAR(TradVind, 7.231421868848117, 1e-12);
  EXPECT_EQ(TotalBelastning, 500);

  // No wire weight: reported, the total load is still set.
  SlettAdvarsler();
  // Without a wire weight the call still returns true and the total is 6 * 100 = 600.
  o.TradVekt = 0;
  o.KiloBelastning = 6;
  EXPECT_TRUE(LoddKalk());
  EXPECT_TRUE(Har(36, "Trådvekt er ikke oppgitt"));
  EXPECT_EQ(TotalBelastning, 600);

  // Wire cannot be given by a centre distance.
  SlettAdvarsler();
  // The c/c method is refused for wire with a message, but the call still returns true.
  o.BelastningMetode = bm_Avstand;
  o.LoddAvstand = 2;
  o.TradVekt = 2;
  EXPECT_TRUE(LoddKalk());
  EXPECT_TRUE(
      Har(32, "Trådbelastning krever belastning i kg/m eller i %. c/c kan ikke brukes her."));
}

TEST_F(LoddTest, MessagesThatGoOnAndMessagesThatStop) {
  struct Case {
    const char* navn;
    void (*sett)(RorRecord&);
    bool ok;
    int level;
    const char* tekst;
  } cases[] = {
      {"ingen vekt", [](RorRecord& o) { o.VaatVekt = 0; }, false, 31,
       "Tørrvekt eller våtvekt må være større enn 0"},
      {"ingen vekt stopper", [](RorRecord& o) { o.VaatVekt = 0; }, false, 39,
       "Mangler tørrvekt og våtvekt. Et av parameterene må oppgies."},
      {"ingen prosent", [](RorRecord& o) { o.ProsentB = 0; }, false, 33,
       "Prosent belastning ikke oppgitt"},
      {"ingen kilo", [](RorRecord& o) { o.BelastningMetode = bm_Kilo; }, false, 34,
       "Belastning ikke oppgitt"},
      {"ingen c/c", [](RorRecord& o) { o.BelastningMetode = bm_Avstand; }, false, 35,
       "C/C avstand er ikke oppgitt"},
      {"ingen lengde", [](RorRecord& o) { o.LengdeUV = 0; }, true, 37,
       "Lengde under vann ikke oppgitt."},
      {"omgivelse utenfor tabellen", [](RorRecord& o) { o.RespirentNr = 101; }, false, 30,
       "AVBRYTER KALKULASJON. Ikke nok parametere til å beregne oppdrift i røret."},
      {"ingen diameter", [](RorRecord& o) { o.Diameter = 0; }, false, 30, "AVBRYTER KALKULASJON"},
  };
  // Each row starts from Grunnlag, changes one input and checks the return value and one exact
  // message; the two zero wet weight rows expect two messages from the same change, since
  // RorRecord{} leaves TorrVekt at 0 too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.navn);
    Grunnlag();
    c.sett(ValgtObjekt);
    EXPECT_EQ(LoddKalk(), c.ok);
    EXPECT_TRUE(Har(c.level, c.tekst));
  }
}

TEST_F(LoddTest, KilogramsOnAPipeWithoutBuoyancy) {
  // Nothing to take a percentage of: reported as missing buoyancy rather
  // than dividing by zero.
  YVolum = 0;
  // With no outside volume and no pipe weight the buoyancy is 0; the call stops with a message and
  // leaves ProsentB at 12.
  RorVekt = 0;
  ValgtObjekt.BelastningMetode = bm_Kilo;
  ValgtObjekt.KiloBelastning = 5;
  ValgtObjekt.ProsentB = 12;
  EXPECT_FALSE(LoddKalk());
  EXPECT_TRUE(
      Har(30, "AVBRYTER KALKULASJON. Ikke nok parametere til å beregne oppdrift i røret."));
  EXPECT_EQ(ValgtObjekt.ProsentB, 12);
}

// ---- Clamps and expansion ----

class KlammerTest : public BeregnTest {
 protected:
  void Grunnlag() override {
    BeregnTest::Grunnlag();
    RorRecord& o = ValgtObjekt;
    o.Emodul = 200;
    o.NedBoyning = 3;
    o.FyllingsGrad = 50;
    o.RorLengde = 12;
    o.MinTemperatur = 0;
    o.MaxTemperatur = 40;
    // A pipe of 3.2383 kg/m plus 6.3617 l of water gives 9.6 full; half full, as FyllingsGrad 50
    // sets, it is 3.2383 + 3.1809 = 6.4192, the KlammerVekt2 below.
    RorVekt = 9.6 - Volum;  // 9.6 kg/m full of water
    FyltRorVekt = 9.6;
  }
};

TEST_F(KlammerTest, SpacingCountAndLoop) {
  ASSERT_TRUE(HentKlammerData());
  EXPECT_NEAR(KlammerVekt, 9.6, 1e-12);
  EXPECT_NEAR(KlammerVekt2, 6.419137438240334, 1e-12);
  EXPECT_EQ(FyltRorVekt2, KlammerVekt2);
  EXPECT_NEAR(KlammerLengde, 1011.5708281340806, 1e-6);  // (1.047e12)^0.25
  // Spacing scales with weight to the power -1/4: 1011.57 * (9.6 / 6.4191)^0.25 = 1118.65. Counts
  // are 12000 / spacing + 1, e.g. 12000 / 1011.57 + 1 = 12.863, and each clamp carries 9.6 * 12 /
  // 12.863 = 8.956 kg.
  EXPECT_NEAR(KlammerAvstand, 1118.651826993497, 1e-6);
  EXPECT_NEAR(AntallKlammer, 12.862738294000545, 1e-9);  // not rounded
  EXPECT_NEAR(VektPrKlammer, 8.956102298507599, 1e-9);
  EXPECT_NEAR(AntallKlammer2, 11.727198320724469, 1e-9);
  EXPECT_NEAR(VektPrKlammer2, 6.568461379454642, 1e-9);
  EXPECT_EQ(InnleggBredde, 11);
  EXPECT_NEAR(Ekspansjon, 2.5132741228718345, 1e-12);
  EXPECT_EQ(BoyeRadius, 40);
  // 0.2 mm per m and degree over 40 degrees and 12 m is 96 mm.
  EXPECT_NEAR(TotalEkspansjon, 96, 1e-9);
  EXPECT_NEAR(LoopLengde, 914.1028388534849, 1e-6);
  EXPECT_NEAR(LoopHoyde, 829.3804605477054, 1e-9);
  EXPECT_NEAR(BoyeAvstand, 1027.6186062932104, 1e-9);
  EXPECT_TRUE(AdvarselListe.empty());
}

TEST_F(KlammerTest, EqualTemperaturesGiveNoExpansion) {
  ValgtObjekt.MaxTemperatur = 0;
  ASSERT_TRUE(HentKlammerData());
  // A span of 0 degrees gives 0.2 * 0 * 12 = 0, and the loop figures that follow from it are 0
  // too.
  EXPECT_EQ(TotalEkspansjon, 0);
  EXPECT_EQ(LoopLengde, 0);
  EXPECT_EQ(BoyeAvstand, 0);
}

TEST_F(KlammerTest, Failures) {
  struct Case {
    const char* navn;
    void (*sett)(RorRecord&);
    int level;
    const char* tekst;
  } cases[] = {
      {"nedbøyning", [](RorRecord& o) { o.NedBoyning = 0; }, 51,
       "Mangler prosentvis nedbøyning, avbryter kalkulasjon"},
      {"e-modul", [](RorRecord& o) { o.Emodul = -1; }, 51,
       "Mangler e-modul for bøyning, avbryter kalkulasjon"},
      {"lengde", [](RorRecord& o) { o.RorLengde = 0; }, 7, "Rørlengde er ikke oppgitt"},
      {"temperatur", [](RorRecord& o) { o.MinTemperatur = 50; }, 53,
       "Makstemperatur er større enn minimumtemperatur"},
      {"for lang", [](RorRecord& o) { o.RorLengde = 600; }, 52, "Looplengde kan ikke beregnes"},
      // Arithmetic that has no answer ends the calculation with a message.
      {"tomt rør uten vekt", [](RorRecord& o) {
         // RorVekt is a global, not a field of the object; Grunnlag resets it for the next row, as
         // it resets Utvidelse after the negative case.
         RorVekt = 0;
         o.FyllingsGrad = 0;
       }, 50, "AVBRYTER KALKULASJON"},
      {"medie ikke valgt", [](RorRecord& o) { o.MedieNr = -1; }, 50, "AVBRYTER KALKULASJON"},
      {"negativ utvidelse", [](RorRecord&) { Materiale[3].Utvidelse = -0.2; }, 50,
       "AVBRYTER KALKULASJON"},
  };
  // The expansion results are set to 5 before each row so the final block can see whether a
  // failure clears them; each row must give exactly one message and leave the spacing figures
  // finite.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.navn);
    Grunnlag();
    TotalEkspansjon = LoopLengde = LoopHoyde = BoyeAvstand = 5;
    c.sett(ValgtObjekt);
    EXPECT_FALSE(HentKlammerData());
    ASSERT_EQ(AdvarselListe.size(), 1u);
    EXPECT_TRUE(Har(c.level, c.tekst)) << AdvarselListe[0];
    EXPECT_TRUE(std::isfinite(KlammerAvstand) && std::isfinite(AntallKlammer2) &&
                std::isfinite(VektPrKlammer2) && std::isfinite(BoyeAvstand));
  }
  // The temperature failure clears the expansion results.
  Grunnlag();
  ValgtObjekt.MinTemperatur = 50;
  TotalEkspansjon = LoopLengde = LoopHoyde = BoyeAvstand = 5;
  // Only this failure is checked to clear the four results: 5 each before, a sum of 0 after.
  EXPECT_FALSE(HentKlammerData());
  EXPECT_EQ(TotalEkspansjon + LoopLengde + LoopHoyde + BoyeAvstand, 0);
}

// ---- Filter ----

class FilterTest : public BeregnTest {
 protected:
  void Grunnlag() override {
    BeregnTest::Grunnlag();
    RorRecord& o = ValgtObjekt;
    o.RorDelType = c_Filter;
    // Holes of 10 mm are 78.54 mm²; five times the 6361.7 mm² bore is 405 holes.
    o.HullDiameter = 10;
    o.GangerAreal = 5;
    o.PerforertDel = 1;
    o.HullAvstand = 20;
    o.HullVinkel = 60;
    o.MotstandHull = 0.2;
    o.VannMengd[1] = 10;
    o.VannMengd[2] = 3;
  }
};

TEST_F(FilterTest, Perforation) {
  ASSERT_TRUE(FilterKalk());
  EXPECT_NEAR(HullAreal, 78.53981633974483, 1e-12);
  EXPECT_NEAR(AntallHull, 405, 1e-9);
  // 20 mm spacing on a 345.58 mm circumference gives 18 holes a row and 23 rows, 414 holes in all.
  EXPECT_EQ(HullPaRekke, 18);  // Int(345.58 / 20) + 1
  EXPECT_EQ(HullRekker, 23);   // Int(405 / 18) + 1
  EXPECT_EQ(TotalHull, 414);
  // Rows at 60 degrees lie 20 * sin 60 = 17.32 mm apart, 415.69 mm for 24 spacings.
  EXPECT_NEAR(HullLengde, 17.32050807568877, 1e-9);
  EXPECT_NEAR(SilLengde, 415.6921938165305, 1e-9);
  // SilAreal is the hole area, 414 * 78.54 mm² = 325.15 cm²; PerfPros sets it against 345.58 *
  // 415.69 mm² of pipe wall, 22.63 %.
  EXPECT_NEAR(SilAreal, 325.15483964654356, 1e-9);
  EXPECT_NEAR(PerfPros, 22.634754871638737, 1e-9);
  EXPECT_NEAR(HullVannmengd, 10.0 / 414, 1e-15);
  // 10 l/s over 414 holes of 78.54 mm² is 0.3075 m/s; v² / 2G = 0.004821 m, and a resistance of
  // 0.2 gives a loss of 0.000964 per hole.
  EXPECT_NEAR(HullHastighet, 0.3075457837524548, 1e-12);
  EXPECT_NEAR(SingulerF, 0.004820815958405284, 1e-15);
  EXPECT_NEAR(TapPrHull, 0.0009641631916810569, 1e-15);
  EXPECT_EQ(HullTap, TapPrHull);
  // The inflow is copied to VannMengd[4] and VannMengd[2] is cleared by the calculation.
  EXPECT_EQ(ValgtObjekt.VannMengd[4], 10);
  EXPECT_EQ(ValgtObjekt.VannMengd[2], 0);
  EXPECT_TRUE(AdvarselListe.empty());
}

TEST_F(FilterTest, Failures) {
  struct Case {
    const char* navn;
    void (*sett)(RorRecord&);
    bool ok;
    int level;
    const char* tekst;
  } cases[] = {
      {"hulldiameter", [](RorRecord& o) { o.HullDiameter = 0; }, false, 60,
       "Hulldiameter er ikke oppgitt."},
      {"ganger areal", [](RorRecord& o) { o.GangerAreal = -1; }, false, 65,
       "Ganger areal er ikke oppgitt."},
      {"perforert del", [](RorRecord& o) { o.PerforertDel = 0; }, false, 64,
       "Perforert del er ikke oppgitt."},
      {"hullavstand", [](RorRecord& o) { o.HullAvstand = 0; }, false, 63,
       "Avstand mellom hull er ikke oppgitt."},
      {"vinkel", [](RorRecord& o) { o.HullVinkel = 0; }, false, 62,
       "Vinkel mellom hullrekker er ikke oppgitt."},
      {"vannmengde", [](RorRecord& o) { o.VannMengd[1] = 0; }, false, 66,
       "Vannmengde inn mangler"},
      {"svekket", [](RorRecord& o) { o.HullAvstand = 19.9; }, true, 61,
       "Hullavstand bør økes, røret er for svekket."},
      {"medie ikke valgt", [](RorRecord& o) { o.MedieNr = -1; }, false, 60,
       "AVBRYTER KALKULASJON"},
  };
  // HullTap is zeroed before each row, so a loss above 0 shows the calculation ran; only the
  // weakened case, spacing 19.9 mm, returns true with its warning.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.navn);
    Grunnlag();
    HullTap = 0;
    c.sett(ValgtObjekt);
    EXPECT_EQ(FilterKalk(), c.ok);
    ASSERT_EQ(AdvarselListe.size(), 1u);
    EXPECT_TRUE(Har(c.level, c.tekst)) << AdvarselListe[0];
    EXPECT_EQ(HullTap > 0, c.ok);
  }
}

}  // namespace
