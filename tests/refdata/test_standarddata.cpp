// The reference data the program ships, used as a new user uses it: the
// material order the welding tables depend on, the fluids the hydraulics can
// handle, and flange rows that really describe a flange.
#include <cmath>
#include <string>

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "refdata/refdata.h"
#include "refdata/tabeller.h"
#include "support/testenv.h"

namespace {

class LevertDataTest : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    AdvarselFormExists = true;
    NullstillTabeller();
    NullstillDimensjonTabeller();
    NullstillResultater();
    HentMaterialer(Fil("materiale.xml"));
    HentMedier(Fil("vesker.xml"));
    ValgtObjekt = RorRecord{};
    SettStandardVerdier(ValgtObjekt);  // what a new component starts with
  }
  static std::string Fil(const char* navn) { return ShippedDataFolder() + "xml/" + navn; }
  static int Finn(const std::string& navn) {
    for (int i = 0; i < MaxMaterial; ++i)
      if (Materiale[i].MaterialNavn.str() == navn) return i;
    return -1;
  }
};

TEST_F(LevertDataTest, NewComponentsArePe100AndPpGetsNoPeWeldingTimes) {
  ASSERT_EQ(Materiale[ValgtObjekt.MaterialNr].MaterialNavn.str(), "PE 100");

  // Entries 0 to 5 select the built-in time tables, all made for PE. Entry
  // 5's table (8.1 s per mm at 195 degrees) fits no grade we ship, so what
  // sits there is not butt-welded.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Materiale[i].MaterialNavn.str().rfind("PE ", 0), 0u);
    EXPECT_EQ(+Materiale[i].MaterialType, 1);
  }
  EXPECT_EQ(Materiale[5].Sveisbarhet & SveisButt, 0);

  // 110 x 10, two-stage method, 20 degrees: PE 100 gets its times, PP gets
  // none rather than a PE table's (95 s where PP needs about 175-245 s).
  for (const char* navn : {"PE 100", "PP-H", "PP-R"}) {
    SCOPED_TRACE(navn);
    const int nr = Finn(navn);
    ASSERT_GE(nr, 0);
    RorRecord& o = ValgtObjekt;
    o.MaterialNr = nr;
    o.KalkulerNr = kn_Rordata | kn_Sveising;
    o.SveiseMetode = 1;
    o.LuftTemp = 20;
    o.SylinderFlate = 10;
    Varmetid = kjoletid3 = -1;
    ASSERT_TRUE(Kalkuler());
    ASSERT_EQ(o.VeggTykkelse, 10);
    if (std::string(navn) == "PE 100") {
      EXPECT_NEAR(Varmetid, 95, 1e-9);
      EXPECT_NEAR(kjoletid3, 12, 1e-9);
    } else {
      EXPECT_GE(nr, 6);
      EXPECT_EQ(Varmetid, -1);
      EXPECT_EQ(kjoletid3, -1);
      EXPECT_GT(Fugetrykk, 0);  // the pressures are still given
    }
  }
}

TEST_F(LevertDataTest, FluidsAreLiquidsAndTheDefaultsMakeSense) {
  EXPECT_EQ(MedieListe.at(ValgtObjekt.MedieNr), "Vann 10°C");
  EXPECT_EQ(MedieListe.at(ValgtObjekt.RespirentNr).rfind("Sjøvann", 0), 0u);

  // The hydraulics take the density (kg/l) into the Reynolds number; the
  // figure from the viscosity alone (Reynold2) shows how far that moves it.
  // For a liquid it stays within a quarter, for a gas it is off a thousandfold.
  ASSERT_GE(MedieListe.size(), 10u);
  for (size_t i = 0; i < MedieListe.size(); ++i) {
    SCOPED_TRACE(MedieListe[i]);
    ValgtObjekt.MedieNr = static_cast<int16_t>(i);
    ASSERT_TRUE(Kalkuler());
    ASSERT_GT(Reynold2, 0);
    EXPECT_NEAR(Reynold / Reynold2, 1, 0.25);
  }
}

TEST_F(LevertDataTest, FlangeFilesDescribeARealFlangeInEveryRowWithAStubEnd) {
  for (const char* fil : {"flens.xml", "flens_PN16.xml"}) {
    NullstillDimensjonTabeller();
    // The built-in table has backing rings from d16 to d1200.
    bool medKrage[AntallDimensjoner];
    for (int i = 0; i < AntallDimensjoner; ++i) medKrage[i] = FlenseTykkelse[i] > 0 && PlastDim[i] >= 16;
    HentFlensData(Fil(fil));
    for (int i = 0; i < AntallDimensjoner; ++i) {
      if (!medKrage[i]) continue;
      SCOPED_TRACE(testing::Message() << fil << " d" << PlastDim[i]);
      EXPECT_GT(FlenseTykkelse[i], 0);
      EXPECT_GT(AntBolter[i], 0);
      EXPECT_GT(FlenseVekt[i], 0);
      EXPECT_GT(BoltHull[i], BoltDia[i]);
      EXPECT_GT(BoltDia[i], 0);
      EXPECT_GT(KrageSirkel[i], PlastDim[i]);                   // the ring goes over the pipe
      EXPECT_GT(Hullsirkel[i] - BoltHull[i], KrageSirkel[i]);  // the bolts clear the ring bore
      EXPECT_GT(FlensYdia[i], Hullsirkel[i] + BoltHull[i]);    // and stay inside the flange
    }
  }
}

}  // namespace
