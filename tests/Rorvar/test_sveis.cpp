// Butt-fusion welding parameters: the worked example, the band and
// temperature tables at their edges, every method and material number,
// the gap table and the failures.
#include <algorithm>
#include <cmath>
#include <string>

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "app/advarsler.h"
#include "refdata/tabeller.h"
#include "support/testenv.h"

namespace {

// Checks the welding-data calculation Hentsveisedata against fixed cases. SetUp gives ten material
// slots the same pressure factors and plate temperature, selects a 110 × 10 pipe of material 2 on
// method 1 at 20 degrees with cylinder area 10, and marks every result with Urort. Each test
// changes one input, calls Hentsveisedata, and reads the global results and the warning list. A
// result still equal to Urort was not written by the call.
constexpr double Pi = 3.14159265358979323846;
constexpr double Urort = -999;  // a value no table gives: "left as it was"

class SveisTest : public VarnholtTest {
 protected:
  // The materials are written after NullstillTabeller, so the tables hold only the values set
  // below.
  void SetUp() override {
    VarnholtTest::SetUp();
    AdvarselFormExists = true;
    NullstillTabeller();
    NullstillResultater();
    // Material numbers 0..6 are partly crystalline thermoplastics (6 has no
    // time table), 7 a thermoset, 8 unknown, 9 amorphous.
    for (int i = 0; i <= 9; ++i) {
      // Pressures come out as factor × SnittFlate / SylinderFlate. With the default pipe, FT gives
      // 31.416 × 0.15 / 10 = 0.471.
      Materiale[i].MaterialType = 1;
      Materiale[i].FT = 0.15;
      Materiale[i].VT = 0.02;
      Materiale[i].ST1 = 0.16;
      Materiale[i].ST2 = 0.05;
      Materiale[i].SveisTemp = 210;
    }
    Materiale[7].MaterialType = 3;
    Materiale[8].MaterialType = 0;
    Materiale[9].MaterialType = 2;
    // Pipe(110, 10) gives SnittFlate = π(110² − 90²)/4/100 = 10π ≈ 31.42.
    Pipe(110, 10);
    RorRecord& o = ValgtObjekt;
    o.MaterialNr = 2;
    o.SveiseMetode = 1;
    o.LuftTemp = 20;
    o.SylinderFlate = 10;
    Merk();
  }

  // SnittFlate must follow every change of diameter or wall, so the tests change the pipe only
  // through this.
  static void Pipe(double D, double s) {
    ValgtObjekt.Diameter = D;
    ValgtObjekt.VeggTykkelse = s;
    SnittFlate = Pi * (D * D - (D - 2 * s) * (D - 2 * s)) / 4 / 100;
  }

  // Marks every result so that "not set" can be seen.
  static void Merk() {
    // Looping tests that check for Urort call this each round, so a value from the case before
    // cannot pass for the new one.
    for (double* v : {&luftgap, &eksenter, &Vulst, &Fugetrykk, &Varmetrykk, &sveisetrykk1,
                      &sveisetrykk2, &Varmetid, &minutt, &sekund, &omstid, &trykktid, &Kjoletid1,
                      &kjoletid2, &kjoletid3, &temp})
      *v = Urort;
  }

  // Needs an exact entry: the level's prefix, one space and the whole text.
  static bool Har(int level, const std::string& text) {
    const std::string e = AdvarselPrefix(level) + " " + text;
    return std::find(AdvarselListe.begin(), AdvarselListe.end(), e) != AdvarselListe.end();
  }
};

// The level-100 hint expected below 5 degrees of air; at exactly 5 none is given.
const char* const Kald =
    "Ved temperaturer under 5°C anbefales det å forvarme rørender eller benytte sveisetelt med "
    "oppvarming";

// s = 10 falls in the 7.01–12 band. Heating is 16.48 × 10 = 164.8 s = 2 min 44.8 s. Cooling is
// 1.38 × 10 = 13.8, split into thirds of 4.6 and 9.2. The bead is 1.5, the plate 208 degrees, and
// eksenter s/10 = 1.0.
TEST_F(SveisTest, TwoStageExample) {
  ASSERT_TRUE(Hentsveisedata());
  EXPECT_NEAR(SnittFlate, 31.4, 0.02);
  EXPECT_NEAR(Fugetrykk, 31.41592653589793 * 0.15 / 10, 1e-12);  // 0.47
  EXPECT_NEAR(Fugetrykk, 0.47, 0.005);
  EXPECT_NEAR(Varmetrykk, 31.41592653589793 * 0.02 / 10, 1e-12);
  EXPECT_NEAR(sveisetrykk1, 31.41592653589793 * 0.16 / 10, 1e-12);
  EXPECT_NEAR(sveisetrykk2, 31.41592653589793 * 0.05 / 10, 1e-12);
  EXPECT_NEAR(Varmetid, 164.8, 1e-9);
  EXPECT_EQ(minutt, 2);
  EXPECT_NEAR(sekund, 44.8, 1e-9);
  EXPECT_EQ(omstid, 5);
  EXPECT_EQ(trykktid, 9);
  EXPECT_NEAR(kjoletid3, 13.8, 1e-12);
  EXPECT_NEAR(Kjoletid1, 4.6, 1e-12);
  EXPECT_NEAR(kjoletid2, 9.2, 1e-12);
  EXPECT_EQ(temp, 208);
  EXPECT_EQ(Vulst, 1.5);
  EXPECT_EQ(eksenter, 1.0);
  EXPECT_EQ(luftgap, 0.5);
  EXPECT_TRUE(AdvarselListe.empty());
}

TEST_F(SveisTest, ColdAirLengthensHeatingAndGivesAHint) {
  ValgtObjekt.LuftTemp = 0;
  ASSERT_TRUE(Hentsveisedata());
  EXPECT_NEAR(Varmetid, 214.8, 1e-9);  // + 0.25 * 10 mm * 20 degrees
  EXPECT_EQ(minutt, 3);
  EXPECT_NEAR(sekund, 34.8, 1e-9);
  EXPECT_TRUE(Har(100, Kald));

  SlettAdvarsler();
  ValgtObjekt.LuftTemp = 5;
  ASSERT_TRUE(Hentsveisedata());
  EXPECT_NEAR(Varmetid, 164.8 + 0.25 * 10 * 15, 1e-9);
  EXPECT_TRUE(AdvarselListe.empty());
}

// Method 0 reports the whole cooling time 13.8 as Kjoletid1 instead of its first third.
TEST_F(SveisTest, SingleStageCoolsInOnePhase) {
  ValgtObjekt.SveiseMetode = 0;
  ASSERT_TRUE(Hentsveisedata());
  EXPECT_NEAR(Varmetid, 164.8, 1e-9);
  EXPECT_EQ(omstid, 5);
  EXPECT_EQ(trykktid, 9);
  EXPECT_NEAR(Kjoletid1, 13.8, 1e-12);
  EXPECT_NEAR(kjoletid3, 13.8, 1e-12);
  EXPECT_NEAR(kjoletid2, 9.2, 1e-12);
}

// Each band includes its upper edge: 4.5 is in the first band and 4.51 in the second. Above 50 mm,
// changeover and build-up stay Urort.
TEST_F(SveisTest, WallThicknessBandsClosedAtTheirUpperEnd) {
  struct Case {
    double s, vulst, varmeFaktor, omstid, trykktid, kjoleFaktor;
  } cases[] = {
      {4.5, 0.5, 15.28, 3, 4, 1.5},      {4.51, 1.0, 16.34, 4, 5, 1.38},
      {7, 1.0, 16.34, 4, 5, 1.38},       {7.01, 1.5, 16.48, 5, 9, 1.38},
      {12, 1.5, 16.48, 5, 9, 1.38},      {12.01, 2.0, 14.49, 6, 13, 1.3},
      {19, 2.0, 14.49, 6, 13, 1.3},      {19.5, 2.5, 12.93, 7, 18, 1.245},
      {26, 2.5, 12.93, 7, 18, 1.245},    {26.1, 3.0, 12.56, 8, 25, 1.156},
      {37, 3.0, 12.56, 8, 25, 1.156},    {37.1, 3.5, 12.215, 10, 30, 0.99},
      {50, 3.5, 12.215, 10, 30, 0.99},
      {50.1, 4.0, 12.0, Urort, Urort, 0.9},  // no changeover or build-up above 50 mm
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    Merk();
    Pipe(2000, c.s);
    ValgtObjekt.MaterialNr = 1;
    ASSERT_TRUE(Hentsveisedata());
    EXPECT_EQ(Vulst, c.vulst);
    EXPECT_NEAR(Varmetid, c.varmeFaktor * c.s, 1e-9);
    EXPECT_EQ(omstid, c.omstid);
    EXPECT_EQ(trykktid, c.trykktid);
    EXPECT_NEAR(kjoletid3, c.kjoleFaktor * c.s, 1e-9);
    EXPECT_NEAR(Kjoletid1, c.kjoleFaktor * c.s / 3, 1e-9);
    EXPECT_NEAR(kjoletid2, c.kjoleFaktor * c.s * 2 / 3, 1e-9);
  }
}

// Materials 0, 1, 2 and 4 share this table, each step again closed at its top: 4 → 220, 4.01 →
// 218.
TEST_F(SveisTest, PlateTemperatureTableEdges) {
  struct Case {
    double s, temp;
  } cases[] = {{3, 220},   {4, 220},    {4.01, 218}, {5, 218},   {6, 216},   {7, 215},
               {8, 211},   {9, 209},    {10, 208},   {11, 207},  {12, 206},  {13, 205},
               {14, 204},  {15, 203},   {15.5, 202}, {17, 202},  {17.5, 201}, {20, 201},
               {25, 199},  {30, 198},   {35, 197},   {45, 196},  {45.1, 195}, {60, 195}};
  for (int nr : {0, 1, 2, 4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "materiale " << nr << " s " << c.s);
      Pipe(2000, c.s);
      ValgtObjekt.MaterialNr = nr;
      ASSERT_TRUE(Hentsveisedata());
      EXPECT_EQ(temp, c.temp);
    }
  }
}

// Heating for number 0 is 20 × s at 4 and 5 mm, 15 × s at 15, 10 × s at 30 and 9 × s at 31. Number
// 3 uses 9.5 × s and number 5 uses 8.1 × s.
TEST_F(SveisTest, TimesOfTheOtherMaterialNumbers) {
  struct Case {
    int nr;
    double s, T1, T2, T3, T6, temp;
  } cases[] = {
      // Number 0: its own heating and changeover times, the common rest.
      {0, 4, 80, 3, 4, 6.0, 220},
      {0, 5, 100, 5, 5, 6.9, 218},
      {0, 15, 225, 5, 13, 19.5, 203},
      {0, 30, 300, 5, 25, 30 * 1.156, 198},
      {0, 31, 279, 5, 25, 31 * 1.156, 197},
      // Number 3.
      {3, 4.9, 46.55, 2, 5, 1.2 * 4.9, 205},
      {3, 5, 47.5, 3, 5, 6.0, 205},
      {3, 6, 57, 3, 5, 7.2, 200},
      // Number 5.
      {5, 4, 32.4, 3, 5, 1.36 * 4, 195},
      {5, 5, 40.5, 5, 5, 1.02 * 5 + 3, 195},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "materiale " << c.nr << " s " << c.s);
    Merk();
    Pipe(2000, c.s);
    ValgtObjekt.MaterialNr = c.nr;
    ASSERT_TRUE(Hentsveisedata());
    EXPECT_NEAR(Varmetid, c.T1, 1e-9);
    EXPECT_EQ(omstid, c.T2);
    EXPECT_EQ(trykktid, c.T3);
    EXPECT_NEAR(kjoletid3, c.T6, 1e-9);
    EXPECT_NEAR(Kjoletid1, c.T6 / 3, 1e-9);
    EXPECT_EQ(temp, c.temp);
  }
}

// Pressures and bead are still computed and the call returns true; only the times and the plate
// temperature keep Urort.
TEST_F(SveisTest, MaterialNumberWithoutTimeTableLeavesTheTimes) {
  ValgtObjekt.MaterialNr = 6;
  ASSERT_TRUE(Hentsveisedata());
  for (double v : {Varmetid, omstid, trykktid, Kjoletid1, kjoletid2, kjoletid3, temp})
    EXPECT_EQ(v, Urort);
  EXPECT_NEAR(Fugetrykk, 0.471, 0.001);  // the pressures are still there
  EXPECT_EQ(Vulst, 1.5);
}

// Changeover rises by one second past diameters of 140, 225, 315 and 400 mm. The bead is 1.0 at a
// 9.99 mm wall and 2.0 at 10.
TEST_F(SveisTest, SimplifiedMethod) {
  ValgtObjekt.SveiseMetode = 2;
  struct Case {
    double D, s, vulst, omstid;
  } cases[] = {{140, 9.99, 1.0, 4}, {141, 10, 2.0, 5}, {225, 10, 2.0, 5}, {226, 10, 2.0, 6},
               {315, 10, 2.0, 6},   {316, 10, 2.0, 7}, {400, 10, 2.0, 7}, {401, 10, 2.0, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.D);
    Pipe(c.D, c.s);
    ASSERT_TRUE(Hentsveisedata());
    EXPECT_EQ(Vulst, c.vulst);
    EXPECT_EQ(omstid, c.omstid);
    EXPECT_EQ(trykktid, 5);
    EXPECT_NEAR(Varmetid, 15 * c.s, 1e-9);  // no air correction in this method
    EXPECT_NEAR(kjoletid3, 1.5 * c.s, 1e-9);
    EXPECT_NEAR(Kjoletid1, 1.5 * c.s, 1e-9);  // one cooling phase
    EXPECT_NEAR(kjoletid2, 1.5 * c.s * 2 / 3, 1e-9);
    EXPECT_EQ(temp, 210);  // the material's own plate temperature
    EXPECT_NEAR(eksenter, c.s / 10, 1e-12);
  }
}

// Heating of 15 × 10 = 150 s gets no cold correction at 0 degrees, yet the cold hint is still
// added.
TEST_F(SveisTest, DsInf70ReplacesPressuresAndTimes) {
  ValgtObjekt.SveiseMetode = 3;
  ValgtObjekt.LuftTemp = 0;
  ASSERT_TRUE(Hentsveisedata());
  const double A = SnittFlate;
  EXPECT_NEAR(Vulst, 1.5, 1e-12);
  EXPECT_NEAR(Fugetrykk, 1.5 * A / 10, 1e-12);
  EXPECT_NEAR(Varmetrykk, 0.1 * A / 10, 1e-12);
  EXPECT_NEAR(sveisetrykk1, 1.5 * A / 10, 1e-12);
  EXPECT_NEAR(sveisetrykk2, 0.05 * A / 10, 1e-12);  // not replaced
  EXPECT_NEAR(Varmetid, 150, 1e-9);
  EXPECT_NEAR(omstid, 4.1, 1e-12);
  EXPECT_NEAR(trykktid, 6.3, 1e-12);
  EXPECT_NEAR(Kjoletid1, 15, 1e-12);
  EXPECT_NEAR(kjoletid3, 15, 1e-12);
  EXPECT_EQ(kjoletid2, 0);
  EXPECT_EQ(temp, 220);
  EXPECT_EQ(minutt, 2);
  EXPECT_NEAR(sekund, 30, 1e-9);
  EXPECT_TRUE(Har(100, Kald));
}

// Method 4 caps heating at 11 × s and Kjoletid1 at s + s/3 = 13.33 here. The other cooling parts
// keep their two-stage values.
TEST_F(SveisTest, MostEconomicalMethodShortens) {
  ValgtObjekt.SveiseMetode = 4;
  ASSERT_TRUE(Hentsveisedata());
  EXPECT_NEAR(Varmetid, 110, 1e-9);             // min(164.8, 11 s)
  EXPECT_NEAR(Kjoletid1, 10 + 10.0 / 3, 1e-9);  // min(13.8, 15, 30, s/3 + s)
  EXPECT_NEAR(kjoletid3, 13.8, 1e-12);          // stays
  EXPECT_NEAR(kjoletid2, 9.2, 1e-12);           // stays
  EXPECT_EQ(temp, 220);

  // Above 15 mm the 1.5 s limit applies: material 1, s = 20 gives T6 = 24.9.
  ValgtObjekt.MaterialNr = 1;
  // Heating of 12.93 × 20 = 258.6 is capped to 11 × 20 = 220.
  Pipe(250, 20);
  ASSERT_TRUE(Hentsveisedata());
  EXPECT_NEAR(Kjoletid1, 20, 1e-9);
  EXPECT_NEAR(kjoletid3, 24.9, 1e-9);
  EXPECT_NEAR(Varmetid, 220, 1e-9);  // min(12.93 * 20, 220)
}

// Method 5 still succeeds but leaves eksenter at Urort.
TEST_F(SveisTest, MisalignmentOnlyForTheKnownMethods) {
  ValgtObjekt.SveiseMetode = 5;
  ASSERT_TRUE(Hentsveisedata());
  EXPECT_EQ(eksenter, Urort);
  ValgtObjekt.SveiseMetode = 4;
  ASSERT_TRUE(Hentsveisedata());
  EXPECT_EQ(eksenter, 1.0);
}

// A 1 mm wall keeps only the diameter in play. 15.5, 560.5 and 2000.5 still get a gap, although
// 561 and 2001 do not.
TEST_F(SveisTest, GapByDiameter) {
  struct Case {
    double D, gap;
  } cases[] = {{14.5, Urort}, {15, Urort}, {15.5, 0.5} /* rounds to 16 */, {16, 0.5},     {16.5, 0.5},  {560, 0.5},
               {560.5, 0.5}, {561, Urort},           {600, Urort},  {630, 0.6},   {710, 0.7},
               {800, 0.8},   {900, 0.9},             {1000, 1.0},   {1100, Urort}, {1200, 1.2},
               {1399, Urort}, {1400, 1.5},           {2000, 1.5},   {2000.5, 1.5}, {2001, Urort}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.D);
    Merk();
    Pipe(c.D, 1);
    ASSERT_TRUE(Hentsveisedata());
    EXPECT_EQ(luftgap, c.gap);
  }
}

// Each failure gives exactly one warning. The cylinder check comes after the gap, so a missing
// area leaves luftgap set but the pressures and times at Urort.
TEST_F(SveisTest, Failures) {
  // Not a thermoplastic, or no material at all: nothing is computed.
  for (int nr : {7, 8, -1, 101}) {
    SCOPED_TRACE(nr);
    SlettAdvarsler();
    Merk();
    ValgtObjekt.MaterialNr = nr;
    EXPECT_FALSE(Hentsveisedata());
    EXPECT_TRUE(Har(40, "Kan ikke sveise dette rørmaterialet"));
    EXPECT_EQ(AdvarselListe.size(), 1u);
    EXPECT_EQ(luftgap, Urort);
    EXPECT_EQ(Fugetrykk, Urort);
  }
  // Amorphous thermoplastic welds.
  ValgtObjekt.MaterialNr = 9;
  EXPECT_TRUE(Hentsveisedata());

  // No cylinder: the gap is set, no pressure.
  SlettAdvarsler();
  Merk();
  ValgtObjekt.SylinderFlate = 0;
  EXPECT_FALSE(Hentsveisedata());
  EXPECT_TRUE(Har(42, "Sylinderflate er ikke oppgitt, kan ikke beregne sveisetrykk."));
  EXPECT_EQ(luftgap, 0.5);
  EXPECT_EQ(Fugetrykk, Urort);
  EXPECT_EQ(Varmetid, Urort);
}

// Thick walls only add a level-41 warning: material 2 from 66 mm, material 3 from 100 mm. The call
// returns true in every case.
TEST_F(SveisTest, VeryThickWallWarnsAndGoesOn) {
  struct Case {
    int nr;
    double s;
    bool advarsel;
  } cases[] = {{2, 65, false}, {2, 66, true}, {3, 66, false}, {3, 99, false}, {3, 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nr << " " << c.s);
    SlettAdvarsler();
    Pipe(2000, c.s);
    ValgtObjekt.MaterialNr = c.nr;
    EXPECT_TRUE(Hentsveisedata());
    EXPECT_EQ(Har(41, "Veggtykkelse er trolig for stor til sveising"), c.advarsel);
  }
}

}  // namespace
