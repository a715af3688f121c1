// The panel's helper buttons: the value each proposes for the current object.
#include <gtest/gtest.h>

#include <cmath>

#include "app/advarsler.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Hjelpeknapper.h"
#include "refdata/refdata.h"
#include "refdata/tabeller.h"
#include "support/testenv.h"

namespace {

// Each test starts from an empty RorRecord with AdvarselFormExists set to true. Tests that expect
// a warning read it from AdvarselListe.
class Hjelpeknapp : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    ValgtObjekt = RorRecord{};
    AdvarselFormExists = true;
  }
  // Presses the named button through HjelpeKnappKlikk and returns the given field of ValgtObjekt
  // through a pointer-to-member, so one helper serves every button and field.
  double Klikk(const char* knapp, double RorRecord::*felt) {
    HjelpeKnappKlikk(knapp);
    return ValgtObjekt.*felt;
  }
};

TEST_F(Hjelpeknapp, Lengder) {
  struct {
    double lengde, bygge, ventet;
  } hele[] = {{100, 6000, 102}, {96, 6000, 96}, {1, 12000, 12}, {0, 6000, 0}};
  // Rounds the run up to whole pipes. 100 m with 6000 mm pipes gives 16.67, so 17 pipes and 102 m.
  // 96 m is exactly 16 pipes and stays. 1 m with 12 m pipes gives 12 m. 0 stays 0.
  for (const auto& c : hele) {
    ValgtObjekt.RorLengde = c.lengde;
    ValgtObjekt.ByggeLengde = c.bygge;
    EXPECT_DOUBLE_EQ(Klikk("SpeedButton23", &RorRecord::RorLengde), c.ventet) << c.lengde;
  }
  // a length that is already whole pipes stays, though the division gives
  // 7.000000000000001 for 40.6 m of 5.8 m pipes (and 29 more of these 200)
  for (int k = 1; k <= 200; ++k) {
    // The 1e-9 tolerance checks that floating noise such as 7.000000000000001 pipes is not rounded
    // up to an extra pipe.
    ValgtObjekt.RorLengde = k * 5.8;
    ValgtObjekt.ByggeLengde = 5800;
    EXPECT_NEAR(Klikk("SpeedButton23", &RorRecord::RorLengde), k * 5.8, 1e-9) << k << " x 5.8 m";
  }
  // a negative length: its whole part (towards zero) and one more
  for (auto [lengde, ventet] : {std::pair{-40.0, -30.0}, {-36.0, -36.0}, {-0.5, 6.0}}) {
    // -40/6 = -6.67, whole part -6, one more -5, so -30. -36/6 is exactly -6, so -36 stays. -0.5/6
    // has whole part 0, one more 1, so 6.
    ValgtObjekt.RorLengde = lengde;
    ValgtObjekt.ByggeLengde = 6000;
    EXPECT_DOUBLE_EQ(Klikk("SpeedButton23", &RorRecord::RorLengde), ventet) << lengde;
  }
  // no pipe length: the run length stays and the user is told
  ValgtObjekt.RorLengde = 100;
  ValgtObjekt.ByggeLengde = 0;
  EXPECT_EQ(HjelpeKnappKlikk("SpeedButton23").etter, HjelpEtter::Ingen);
  EXPECT_EQ(ValgtObjekt.RorLengde, 100);
  EXPECT_FALSE(AdvarselListe.empty());
  for (auto [fra, til] : {std::pair{6000.0, 12000.0}, {12000.0, 6000.0}, {5000.0, 6000.0}}) {
    ValgtObjekt.ByggeLengde = fra;
    // The button turns 6000 into 12000 and 12000 into 6000; any other length, such as 5000,
    // becomes 6000.
    EXPECT_EQ(Klikk("SpeedButton9", &RorRecord::ByggeLengde), til);
  }
}

TEST_F(Hjelpeknapp, BendMotstandOgRadius) {
  struct {
    int16_t undertype;
    double vinkel, ventet;
  } t[] = {{0, 45, 0.3},  {0, 46, 0.51}, {0, 2, 0},    {0, 91, -1},  {1, 90, 1},
           {2, 0, -1},    {2, 15, 0.06}, {2, 23, 0.08}, {2, 30, 0.1}, {2, 45, 0.15},
           {2, 60, 0.2},  {2, 90, 0.25}, {2, 45.5, 0.2}, {3, 45, -1}};
  // an elbow of 90° computes 0.999, which its box shows as 1 and stores as
  // shown
  for (const auto& c : t) {
    ValgtObjekt.UnderType = c.undertype;
    ValgtObjekt.Vinkel = c.vinkel;
    // -1 marks "left unchanged" in the table: angles outside a sub-type's range (such as 91 for
    // sub-type 0) and sub-type 3 leave it. 45.5 for sub-type 2 already gets the 60° value, 0.2.
    ValgtObjekt.EnkeltMotstand = -1;  // "left unchanged" shows as -1
    EXPECT_NEAR(Klikk("SpeedButton25", &RorRecord::EnkeltMotstand), c.ventet, 1e-12)
        << c.undertype << " " << c.vinkel;
  }
  for (auto [undertype, radius] : {std::pair{0, 110.0}, {1, 55.0}, {2, 220.0}}) {
    ValgtObjekt.UnderType = static_cast<int16_t>(undertype);
    ValgtObjekt.Diameter = 110;
    // Diameter 110: sub-type 0 gives 1 x D, sub-type 1 gives 0.5 x D, sub-type 2 gives 2 x D, and
    // gangerD is the radius divided by D.
    EXPECT_EQ(Klikk("SpeedButton11", &RorRecord::BendRadius), radius);
    EXPECT_EQ(ValgtObjekt.gangerD, radius / 110);
  }
}

TEST_F(Hjelpeknapp, Reduksjon) {
  ValgtObjekt.MaterialNr = 0;
  ValgtObjekt.Diameter = 110;
  ValgtObjekt.RedDim = 90;
  ValgtObjekt.NominellDia = 100;
  Materiale[0].MaterialType = 0;  // plastic
  EXPECT_EQ(Klikk("SpeedButton8", &RorRecord::ByggeLengde), 57);
  Materiale[0].MaterialType = 20;  // black steel
  EXPECT_EQ(Klikk("SpeedButton8", &RorRecord::ByggeLengde), 70);
  // Only material types 0 and 20 have a building length here, so the 5 set below remains.
  Materiale[0].MaterialType = 10;  // neither: unchanged
  ValgtObjekt.ByggeLengde = 5;
  EXPECT_EQ(Klikk("SpeedButton8", &RorRecord::ByggeLengde), 5);
}

TEST_F(Hjelpeknapp, StandardverdierOgFilter) {
  struct {
    const char* knapp;
    double RorRecord::*felt;
    double ventet;
  } t[] = {{"SpeedButton12", &RorRecord::InnLopsFaktor, 0.5}, {"SpeedButton13", &RorRecord::Utlopsfaktor, 1},
           {"SpeedButton24", &RorRecord::ProsentB, 30},       {"SpeedButton14", &RorRecord::NedBoyning, 3},
           {"SpeedButton7", &RorRecord::MotstandHull, 1.5},   {"SpeedButton17", &RorRecord::HullVinkel, 60},
           {"SpeedButton16", &RorRecord::GangerAreal, 4}};
  for (const auto& c : t) EXPECT_EQ(Klikk(c.knapp, c.felt), c.ventet) << c.knapp;
  // the filter defaults need a hole diameter
  ValgtObjekt.HullAvstand = 7;
  EXPECT_EQ(HjelpeKnappKlikk("SpeedButton18").etter, HjelpEtter::Ingen);
  EXPECT_EQ(ValgtObjekt.HullAvstand, 7);
  ValgtObjekt.HullDiameter = 8;
  // Once a hole diameter is set the button fills in the filter values: a distance of 16 (twice the
  // diameter 8), a resistance of 0.2 and a perforated part of 1.
  EXPECT_EQ(HjelpeKnappKlikk("SpeedButton18").etter, HjelpEtter::LagreHent);
  EXPECT_EQ(ValgtObjekt.HullAvstand, 16);
  EXPECT_EQ(ValgtObjekt.MotstandHull, 0.2);
  EXPECT_EQ(ValgtObjekt.PerforertDel, 1);
  // a material without modulus: nothing changes, warning 50
  ValgtObjekt.MaterialNr = 0;
  Materiale[0].Emodul = 0;
  ValgtObjekt.Emodul = 900;
  EXPECT_EQ(Klikk("SpeedButton26", &RorRecord::Emodul), 900);
  ASSERT_FALSE(AdvarselListe.empty());
  EXPECT_NE(AdvarselListe.back().find("Emodul er ikke lagt inn"), std::string::npos);
  Materiale[0].Emodul = 1100;
  EXPECT_EQ(Klikk("SpeedButton26", &RorRecord::Emodul), 1100);
}

TEST_F(Hjelpeknapp, Sveisemaskin) {
  Sveisemaskin[0].MinDim = 40;
  Sveisemaskin[0].MaxDim = 160;
  Sveisemaskin[0].SylinderFlate = 2.5;
  Sveisemaskin[1].MinDim = 200;
  Sveisemaskin[1].MaxDim = 630;
  Sveisemaskin[1].SylinderFlate = 9;
  SveisemaskinListe = {"Liten", "Stor"};
  ValgtObjekt.Diameter = 110;
  // Only the first machine's 40–160 range contains diameter 110.
  EXPECT_EQ(SveisemaskinerSomPasser(), (std::vector<bool>{true, false}));
  EXPECT_TRUE(SveisemaskinValgt(0));
  EXPECT_EQ(ValgtObjekt.SylinderFlate, 2.5);
  // a machine that does not fit is used all the same
  EXPECT_FALSE(SveisemaskinValgt(1));
  EXPECT_EQ(ValgtObjekt.SylinderFlate, 9);
  EXPECT_FALSE(SveisemaskinValgt(500));
}

TEST_F(Hjelpeknapp, TFMNrKappesTil29Tegn) {
  SettTFMNr("+B1=360.01-KA01T");
  EXPECT_EQ(ValgtObjekt.TFM_Nr.str(), "+B1=360.01-KA01T");
  // 40 characters are cut to 29.
  SettTFMNr(std::string(40, 'X'));
  EXPECT_EQ(ValgtObjekt.TFM_Nr.str().size(), 29u);
}

}  // namespace
