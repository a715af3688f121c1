// The calculations of this unit reached through Kalkuler, as the editor
// reaches them: from the record's own inputs through the dimensioning to the
// figures, with the selection bits deciding what runs and in which order.
#include <algorithm>
#include <string>

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "app/advarsler.h"
#include "refdata/tabeller.h"
#include "support/testenv.h"

namespace {

constexpr double Urort = -999;

class KalkulerBeregnTest : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    AdvarselFormExists = true;
    NullstillTabeller();
    NullstillResultater();
    // PE 100 as material 3 and water at 20 degrees as fluid 5: the numbers
    // a new record points at.
    MaterialRec& pe = Materiale[3];
    pe.MaterialType = 1;
    pe.Sigma = 8;
    pe.MRS = 10;
    pe.Densitet = 0.96;
    pe.Ruhet = 0.01;
    pe.Utvidelse = 0.2;
    pe.Sveisbarhet = 15;
    pe.FT = 0.15;
    pe.SveisTemp = 210;
    MaterialRec& pvc = Materiale[6];  // glued, not welded
    pvc = pe;
    pvc.MaterialType = 2;
    pvc.Sveisbarhet = 0;
    Medier[5].densitet = 0.99821;
    Medier[5].viskositet = 1.0034e-6;
    Medier[0].densitet = 1.025;
    ValgtObjekt = RorRecord{};
    SettStandardVerdier(ValgtObjekt);
    ValgtObjekt.ByggeLengde = 12000;
  }

  static bool Har(int level, const std::string& text) {
    const std::string e = AdvarselPrefix(level) + " " + text;
    return std::find(AdvarselListe.begin(), AdvarselListe.end(), e) != AdvarselListe.end();
  }
};

TEST_F(KalkulerBeregnTest, PipeOf110Sdr11With10LitresOfWater) {
  ASSERT_TRUE(Kalkuler());
  EXPECT_EQ(ValgtObjekt.VeggTykkelse, 10);
  EXPECT_EQ(Idia, 90);
  EXPECT_NEAR(Hastighet, 1.5719006725125466, 1e-12);
  EXPECT_NEAR(Reynold, 140739.31366133888, 1e-6);
  EXPECT_NEAR(FriksjonsFaktor, 0.017365864585407693, 1e-12);
  EXPECT_NEAR(FriksjonsTap, 2.425643729562125, 1e-9);
  EXPECT_NEAR(TotalTap, 2.425643729562125, 1e-9);
  EXPECT_NEAR(resttrykk, 97.57435627043787, 1e-9);
  EXPECT_FALSE(Har(104, "Feil i hydraulisk dimensjonering"));
}

TEST_F(KalkulerBeregnTest, FilterRunsBeforeTheHydraulicsSoItsHoleLossCounts) {
  RorRecord& o = ValgtObjekt;
  o.RorDelType = c_Filter;
  o.ByggeLengde = 500;
  o.KalkulerNr = kn_Hydraulikk | kn_Filter;
  ASSERT_TRUE(Kalkuler());
  EXPECT_GT(HullTap, 0);
  EXPECT_EQ(FriksjonsTap, 0);  // a filter has no single loss of its own
  EXPECT_EQ(TotalTap, HullTap);
  EXPECT_NEAR(resttrykk, 100 - HullTap, 1e-12);

  // Without the filter bit the hole loss of an earlier pass is cleared.
  o.KalkulerNr = kn_Hydraulikk;
  ASSERT_TRUE(Kalkuler());
  EXPECT_EQ(HullTap, 0);
  EXPECT_EQ(TotalTap, 0);
}

TEST_F(KalkulerBeregnTest, SelectionBitsAndConditions) {
  RorRecord& o = ValgtObjekt;
  struct Case {
    const char* navn;
    int32_t bits;
    bool underVann;
    int materiale;
    bool lodd, sveis, klammer;
  } cases[] = {
      {"ingen", kn_Rordata, true, 3, false, false, false},
      {"lodd over vann", kn_Vektbelastning, false, 3, false, false, false},
      {"lodd under vann", kn_Vektbelastning, true, 3, true, false, false},
      {"sveis", kn_Sveising, false, 3, false, true, false},
      {"sveis, limt materiale", kn_Sveising, false, 6, false, false, false},
      {"klammer", kn_Klammer, false, 3, false, false, true},
      {"alle", kn_Vektbelastning | kn_Sveising | kn_Klammer, true, 3, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.navn);
    OppDrift = Varmetid = KlammerLengde = Urort;
    o.KalkulerNr = c.bits;
    o.UnderVann = c.underVann;
    o.MaterialNr = c.materiale;
    ASSERT_TRUE(Kalkuler());
    EXPECT_EQ(OppDrift != Urort, c.lodd);
    EXPECT_EQ(Varmetid != Urort, c.sveis);
    EXPECT_EQ(KlammerLengde != Urort, c.klammer);
  }
  // The new record's DS/INF 70 weld of a 110 x 10 pipe.
  EXPECT_EQ(Varmetid, 150);
  EXPECT_EQ(temp, 220);
}

}  // namespace
