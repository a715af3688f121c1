// Naming of the current object: kind, dimension text, description,
// picture file, reference numbers, collar diameter.
#include <gtest/gtest.h>

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "Rorvar/Rorvar_navn.h"
#include "support/testenv.h"

namespace {

class NavnTest : public VarnholtTest {
 protected:
  // The object is a PE100 pipe of 110 mm, SDR 11, PN 10, wall 10, named by SDR until a case picks
  // another BrukPN.
  void SetUp() override {
    VarnholtTest::SetUp();
    NullstillDimensjonTabeller();
    ValgtObjekt = RorRecord{};
    ValgtObjekt.Material.set("PE100");
    ValgtObjekt.Diameter = 110;
    ValgtObjekt.SDR = 11;
    ValgtObjekt.PN = 10;
    ValgtObjekt.VeggTykkelse = 10;
    ValgtObjekt.BrukPN = bp_SDR;
  }
  // Only type and subtype are set; every other field keeps what the last case left, so each table
  // row sets all the fields its text uses.
  void Sett(int16_t type, int16_t under = 0) {
    ValgtObjekt.RorDelType = type;
    ValgtObjekt.UnderType = under;
  }
};

TEST_F(NavnTest, DiameterOgFullTekst) {
  struct Tilfelle {
    int16_t type, under;
    uint8_t brukPN;
    double vinkel, redDim, kryssDim;
    const char* diameter;
    const char* full;
  } tilfeller[] = {
      {c_Ror, 0, bp_SDR, 0, 0, 0, "110mm SDR11", "PE100 110mm SDR11 Glatte rør"},
      {c_Ror, 1, bp_PN, 0, 0, 0, "110mm PN10", "PE100 110mm PN10 Mufferør"},
      {c_Ror, 2, bp_S, 0, 0, 0, "110x10mm", "PE100 110x10mm Flenserør"},
      {c_Muffe, 1, bp_S, 0, 0, 0, "110mm", "PE100 110mm Elektromuffe"},
      {c_Bend, 0, bp_SDR, 45, 0, 0, "110x45º SDR11", "PE100 110x45º SDR11 Bend"},
      {c_Bend, 0, bp_S, 22.5, 0, 0, "110x22.5ºx10", "PE100 110x22.5ºx10 Bend"},
      {c_Tror, 0, bp_PN, 90, 110, 0, "110mm PN10", "PE100 110mm PN10 T-rør"},
      {c_Tror, 0, bp_PN, 60, 63, 0, "110x63x60º PN10", "PE100 110x63x60º PN10 T-rør"},
      {c_Tror, 0, bp_SDR, 90, 63, 0, "110x63mm SDR11", "PE100 110x63mm SDR11 T-rør"},
      {c_Kryss, 0, bp_SDR, 90, 90, 63, "110x90x63 SDR11", "PE100 110x90x63 SDR11 Kryss"},
      {c_Reduksjon, 0, bp_SDR, 0, 90, 0, "110x90 SDR11",
       "PE100 110x90 SDR11 Sentrisk kort Reduksjon"},
      {c_Ror, 0, 7, 0, 0, 0, "110", "PE100 110 Glatte rør"},
  };
  // BrukPN picks the suffix: SDR 11, PN 10, or the wall as 110x10; a value outside them leaves the
  // bare 110. A T-pipe with RedDim equal to the diameter and 90 degrees shows only the diameter.
  for (const auto& t : tilfeller) {
    Sett(t.type, t.under);
    ValgtObjekt.BrukPN = t.brukPN;
    ValgtObjekt.Vinkel = t.vinkel;
    ValgtObjekt.RedDim = t.redDim;
    ValgtObjekt.KryssDim = t.kryssDim;
    EXPECT_EQ(DiameterStr(), t.diameter) << t.full;
    EXPECT_EQ(FullObjektStr(), t.full);
  }
}

TEST_F(NavnTest, NominellDiameterForFlensVentilOgTank) {
  ValgtObjekt.NominellDia = 100;
  // For these types the nominal diameter replaces the pipe dimension whatever BrukPN holds.
  for (int16_t type : {c_Flens, c_Filter, c_Ventil, c_Tank, c_Armatur, c_Pumpe}) {
    Sett(type);
    for (uint8_t b : {bp_S, bp_PN, bp_SDR}) {
      ValgtObjekt.BrukPN = b;
      EXPECT_EQ(DiameterStr(), "DN100") << type;
    }
  }
  Sett(c_Ventil, 8);
  EXPECT_EQ(FullObjektStr(), "DN100 Kuleventil");
  Sett(c_Armatur);
  EXPECT_EQ(FullObjektStr(), "DN100 Armatur");
  Sett(c_Flens, 1);
  EXPECT_EQ(FullObjektStr(), "PE100 DN100 Sveiseflens");
  // This tank subtype is named by its volume instead of a diameter.
  Sett(c_Tank, 1);
  ValgtObjekt.MaxVolum = 2500;
  EXPECT_EQ(FullObjektStr(), "Trykktank 2500 liter");
}

TEST_F(NavnTest, ObjektStrOgUgyldigUndertype) {
  Sett(c_Reduksjon, 3);
  EXPECT_EQ(ObjektStr(), "Sentrisk lang Reduksjon");
  Sett(c_Kryss, 4);
  EXPECT_EQ(ObjektStr(), "Kryss");
  Sett(c_Pumpe, 5);
  EXPECT_EQ(ObjektStr(), "Pumpe");
  Sett(c_Filter, 4);
  EXPECT_EQ(ObjektStr(), "Trommelfilter");
  // Outside the tables: no text, and nothing read past them.
  Sett(c_Ror, 3);
  EXPECT_EQ(ObjektStr(), "");
  Sett(c_Ventil, -1);
  EXPECT_EQ(ObjektStr(), "");
  Sett(c_Reduksjon, 5);
  EXPECT_EQ(ObjektStr(), "");
  Sett(40, 0);
  EXPECT_EQ(ObjektStr(), "");
  EXPECT_EQ(FullObjektStr(), "");
}

TEST_F(NavnTest, MaterialnavnMedOverlangLengdebyte) {
  Sett(c_Ror);
  // A length byte past the capacity reads as the capacity (30 characters).
  ValgtObjekt.Material.len = 200;
  // Only the 30 characters of capacity are filled; the name text is expected to stop there.
  std::memset(ValgtObjekt.Material.data, 'A', 30);
  EXPECT_EQ(FullObjektStr(), std::string(30, 'A') + " 110mm SDR11 Glatte rør");
}

TEST_F(NavnTest, BildeNavnOgReferanser) {
  // Type and subtype each take two digits; the test expects 123 to give 12.
  EXPECT_EQ(ObjektBildeNavn(8, 3), "pipe0803.bmp");
  EXPECT_EQ(ObjektBildeNavn(11, 12), "pipe1112.bmp");
  EXPECT_EQ(ObjektBildeNavn(0, 0), "pipe0000.bmp");
  EXPECT_EQ(ObjektBildeNavn(123, 4), "pipe1204.bmp");

  Sett(c_Reduksjon, 3);
  ValgtObjekt.DetaljertType = 0;
  EXPECT_EQ(ReferanseNummer1(), "80-6-3-0");

  ValgtObjekt.MaterialNr = 3;
  // SDR 17.6 appears as 18 in the reference.
  ValgtObjekt.SDR = 17.6;
  ValgtObjekt.DiameterValg = 11;
  EXPECT_EQ(ReferanseNummer2(), "3-18-11");

  EXPECT_EQ(MaxKrageDiameter(), 180 - 16);
  ValgtObjekt.DiameterValg = 36;
  // DiameterValg 36 and -1 both give 0.
  EXPECT_EQ(MaxKrageDiameter(), 0);
  ValgtObjekt.DiameterValg = -1;
  EXPECT_EQ(MaxKrageDiameter(), 0);
}

}  // namespace
