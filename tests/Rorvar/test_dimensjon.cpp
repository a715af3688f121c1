// Kalkuler and its helpers: expected figures are written from the
// dimensioning formulas (Barlow, SDR series, areas, weights) by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "refdata/tabeller.h"
#include "support/testenv.h"

namespace {

// Prefix that every expected warning in this file is built with, so the lists compare whole
// message lines as AdvarselListe holds them.
const std::string kObjekt = "OBJEKT:  ";

// Each case starts from the PE100 110 SDR 11 record that Grunnoppsett builds, and o is an alias of
// the global ValgtObjekt, so edits made through o are the ones Kalkuler reads.
class KalkTest : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    AdvarselFormExists = true;
    Grunnoppsett();
  }
  // Tables, results, warnings and the record as at the start of each case.
  void Grunnoppsett() {
    // The resets run before the material and medium rows below are filled in, so those hand-set
    // rows are the ones each case sees.
    AdvarselListe.clear();
    NullstillTabeller();
    NullstillDimensjonTabeller();
    NullstillResultater();
    // PE100 with Sigma 8 and MRS 10. The PN case works from these: 110*10/(20*8+10) = 6.47 mm. MRS
    // 10 also gives MRSOmform 1.0.
    MaterialRec& pe = Materiale[3];
    pe.MaterialType = 1;  // partly crystalline thermoplastic
    pe.MaterialNavn.set("PE100");
    pe.Sigma = 8;
    pe.MRS = 10;
    pe.Densitet = 0.96;
    pe.Sveisbarhet = 0;
    // Steel is row 4 and ductile iron row 5; the material-type cases switch MaterialNr to these.
    MaterialRec& staal = Materiale[4];
    staal.MaterialType = 18;
    staal.Sigma = 100;
    staal.Densitet = 7.9;
    MaterialRec& duktil = Materiale[5];
    duktil.MaterialType = 5;
    duktil.Densitet = 7.05;
    // Bounds the material numbers, so MaterialNr 101 in the message table lies outside it.
    MaxMaterial = 6;
    // The filled weight in the first case uses density 1.0; the 1.025 row is sea water.
    Medier[5].densitet = 1.0;
    Medier[7].densitet = 1.025;

    // The record is emptied first, then versioned and given its defaults, so no field from an
    // earlier case survives.
    ValgtObjekt = RorRecord{};
    SettVersjon(ValgtObjekt);
    SettStandardVerdier(ValgtObjekt);  // PE100 110 SDR 11, 100 m, water
    // Limits Kalkuler to the dimensioning alone; cases add kn_Mekanisk, kn_Vektbelastning or
    // kn_Sveising by OR-ing the bits in.
    ValgtObjekt.KalkulerNr = kn_Rordata;  // the dimensioning alone
    // Six-metre lengths in mm: 100 m of pipe gives AntallRor 100/6 = 16.67.
    ValgtObjekt.ByggeLengde = 6000;
  }
  RorRecord& o = ValgtObjekt;
};

// Wall 110/11 = 10 mm and bore 90. Section (π·55² − π·45²)/100 = 31.4 cm². Volume π·45²/1000 =
// 6.36 l/m.
TEST_F(KalkTest, PE100Ror110SDR11) {
  ASSERT_TRUE(Kalkuler());
  EXPECT_TRUE(AdvarselListe.empty()) << AdvarselListe.front();
  EXPECT_DOUBLE_EQ(o.VeggTykkelse, 10.0);
  EXPECT_DOUBLE_EQ(SRD, 11.0);
  EXPECT_DOUBLE_EQ(o.SDR, 11.0);
  EXPECT_DOUBLE_EQ(RorSerie, 5);
  EXPECT_EQ(o.NominellDia, 100);
  EXPECT_EQ(o.DiameterValg, 11);
  EXPECT_DOUBLE_EQ(Idia, 90);
  EXPECT_NEAR(SnittFlate, 31.4, 0.05);
  EXPECT_NEAR(Volum, 6.36, 0.005);

  const double yA = M_PI * 55 * 55, iA = M_PI * 45 * 45;
  EXPECT_NEAR(Omkrets, M_PI * 110, 1e-9);
  EXPECT_NEAR(YtreAreal, M_PI * 0.110, 1e-12);
  EXPECT_NEAR(YtreArealTotal, M_PI * 0.110 * 100, 1e-9);
  EXPECT_DOUBLE_EQ(IRadius, 45);
  EXPECT_DOUBLE_EQ(Mdia, 100);
  EXPECT_NEAR(MOmkrets, M_PI * 100, 1e-9);
  EXPECT_NEAR(IndreArealTotal, M_PI * 90 / 1000 * 100, 1e-9);
  EXPECT_NEAR(SnittFlate, (yA - iA) / 100, 1e-9);
  // Section in cm² times density over 10 gives kg/m: 31.4*0.96/10 = 3.02.
  EXPECT_NEAR(RorVekt, (yA - iA) / 100 * 0.96 / 10, 1e-9);
  EXPECT_NEAR(YVolum, yA / 1000, 1e-9);
  EXPECT_NEAR(FyltRorVekt, iA / 1000 * 1.0 + RorVekt, 1e-9);
  EXPECT_NEAR(TotalVolum, iA / 1000 * 100, 1e-9);
  EXPECT_NEAR(TotalRorvekt, RorVekt * 100, 1e-9);
  EXPECT_NEAR(AntallRor, 100.0 / 6, 1e-12);  // not rounded
  EXPECT_NEAR(VektPrRor, 6 * RorVekt, 1e-12);
  // (√110 − √20)² = 6.016² = 36.19, and 36.19/110*100 = 32.9 %.
  const double p = std::sqrt(110.0) - std::sqrt(20.0);
  EXPECT_NEAR(ProsentRor, p * p / 110 * 100, 1e-9);
  // Bending radii with MRS 10 MPa -> M = 1.
  EXPECT_NEAR(RorBoy1, 10 * 11 / 1.12 * 0.110, 1e-12);
  // RorBoy1 is 10*11/1.12*0.110 = 10.80 m. RorBoy2 is 0.110*33*(33/3/11) = 3.63 m. RorBoy3 is
  // 50*0.04 = 2 m.
  EXPECT_NEAR(RorBoy2, 0.110 * 33 * (33.0 / 3 / 11), 1e-12);
  EXPECT_NEAR(RorBoy3, 50 * 0.04, 1e-12);
  EXPECT_EQ(HullTap, 0);
  // Level pipe: no slope, the diagonal is the length.
  EXPECT_EQ(StigningsVInkel, 0);
  EXPECT_DOUBLE_EQ(RorDiagonal, 100);
  EXPECT_EQ(Stigningsvinkel2, 0);
}

// A cross with branches of 90 and 63 mm in the same SDR 11. Each branch wall is rounded up to a
// tenth, and ByggeLengde 0 is filled in as gangerD times D.
TEST_F(KalkTest, GrenerOgMekaniskeData) {
  o.RorDelType = c_Kryss;
  o.RedDim = 90;
  o.KryssDim = 63;
  o.ByggeLengde = 0;
  o.gangerD = 2;
  o.KalkulerNr = kn_Rordata | kn_Mekanisk;
  ASSERT_TRUE(Kalkuler());
  EXPECT_DOUBLE_EQ(o.RedVeggtykkelse, 8.2);    // 90/11 = 8.18 up to 8.2
  EXPECT_DOUBLE_EQ(o.KryssVeggtykkelse, 5.8);  // 63/11 = 5.73 up to 5.8
  // Branch inner radius is (D − 2·wall)/2, which here is (90 − 16.4)/2 = 36.8 mm.
  EXPECT_DOUBLE_EQ(StikkIRadius, (90 - 16.4) / 2);
  EXPECT_DOUBLE_EQ(KryssIRadius, (63 - 11.6) / 2);
  EXPECT_NEAR(StikkIareal, M_PI * 36.8 * 36.8, 1e-9);
  EXPECT_NEAR(KryssVolum, M_PI * 25.7 * 25.7 / 1000, 1e-9);
  EXPECT_DOUBLE_EQ(o.ByggeLengde, 220);  // 2 x D
  EXPECT_DOUBLE_EQ(o.BendRadius, 0);
  // Index 11: M16 bolts, flange 18 + collar 18 mm.
  EXPECT_EQ(NokkelVidde, 24);
  EXPECT_DOUBLE_EQ(BoltLengde, 95);  // round((18+18+12.5)*2/5)*5
  // In metres: 0.110⁴ − 0.090⁴ = 1.4641e-4 − 6.561e-5 = 8.08e-5.
  EXPECT_NEAR(D4, std::pow(0.110, 4) - std::pow(0.090, 4), 1e-15);
  EXPECT_NEAR(PolarMoment, M_PI * D4, 1e-18);
}

// PN 10 on sigma 8 gives e = 1100/170 = 6.47, rounded up to 6.5. SDR is then 110/6.5 = 16.92,
// rounded to 16.9. With no branch, the branch walls stay 0.
TEST_F(KalkTest, TrykklasseGirVeggFraBarlow) {
  o.BrukPN = bp_PN;
  o.PN = 10;
  ASSERT_TRUE(Kalkuler());
  EXPECT_DOUBLE_EQ(o.VeggTykkelse, 6.5);  // 110*10/170 = 6.47 up to 6.5
  EXPECT_DOUBLE_EQ(o.RedVeggtykkelse, 0);
  EXPECT_DOUBLE_EQ(o.KryssVeggtykkelse, 0);
  EXPECT_DOUBLE_EQ(SRD, 16.9);  // 110/6.5 = 16.92
  EXPECT_DOUBLE_EQ(o.SDR, 16.9);
}

// MaterialNr 3 makes SPN take PE100's sigma. SDRS(11, 125) is 125/11 = 11.36, which becomes 11.4.
TEST_F(KalkTest, SPNogSDRS) {
  ValgtObjekt.MaterialNr = 3;
  EXPECT_DOUBLE_EQ(SPN(110, 10), 6.5);
  EXPECT_DOUBLE_EQ(SPN(0, 10), 0);
  EXPECT_DOUBLE_EQ(SDRS(11, 125), 11.4);
  EXPECT_DOUBLE_EQ(SDRS(11, 110), 10.0);
  EXPECT_DOUBLE_EQ(SDRS(17.6, 110), 6.3);  // 6.25 up to 6.3
  // 10.8/9 is 1.2000000000000002 in binary: still 1.2, not 1.3.
  EXPECT_DOUBLE_EQ(SDRS(9, 10.8), 1.2);
  EXPECT_DOUBLE_EQ(MRSOmform(), 1.0);
  EXPECT_TRUE(AdvarselListe.empty());
  // SDR zero, SDR negative and PN zero each return 0 and add one warning, in call order. That
  // gives the three-message list below.
  EXPECT_EQ(SDRS(0, 110), 0);
  EXPECT_EQ(SDRS(-11, 110), 0);
  EXPECT_EQ(SPN(110, 0), 0);
  EXPECT_EQ(AdvarselListe,
            (std::vector<std::string>{kObjekt + "Mangler SDR, må være større enn 0",
                                      kObjekt + "Mangler SDR, må være større enn 0",
                                      kObjekt + "Mangler trykklasse, må være større en 0"}));
}

// Each row gives a material, an outer diameter, and the expected DN and table index. Plastic,
// steel and ductile sizes map to the same DN 100 at index 11.
TEST_F(KalkTest, NominellDiameterEtterMaterialtype) {
  struct Tilfelle {
    int32_t material;
    double diameter;
    int16_t nd, valg;
  } tilfeller[] = {
      {3, 110, 100, 11}, {3, 105, 100, 11}, {3, 10, 6, 0},   {3, 2000, 2000, 35},
      {4, 114.3, 100, 11}, {4, 60.3, 50, 8}, {5, 118, 100, 11}, {5, 222, 200, 16},
  };
  for (const auto& t : tilfeller) {
    o.MaterialNr = t.material;
    o.Diameter = t.diameter;
    // The -7 sentinel shows whether FinnNominellDiameter wrote the fields at all.
    o.NominellDia = -7;
    o.DiameterValg = -7;
    FinnNominellDiameter();
    EXPECT_EQ(o.NominellDia, t.nd) << t.material << " " << t.diameter;
    EXPECT_EQ(o.DiameterValg, t.valg) << t.material << " " << t.diameter;
  }
  // No row qualifies: both fields keep their values.
  o.MaterialNr = 3;
  // Too small, too large, negative and NaN diameters match no row.
  for (double d : {5.0, 2001.0, -110.0, double(NAN)}) {
    o.Diameter = d;
    o.NominellDia = -7;
    o.DiameterValg = -7;
    FinnNominellDiameter();
    EXPECT_EQ(o.NominellDia, -7);
    EXPECT_EQ(o.DiameterValg, -7);
  }
}

// With the S series the given 6.3 mm wall is kept, and 114.3/6.3 = 18.14 gives 18.1. The bending
// radii stay 0 for steel.
TEST_F(KalkTest, StaalOgDuktiltJern) {
  o.MaterialNr = 4;
  o.Diameter = 114.3;
  o.BrukPN = bp_S;
  o.VeggTykkelse = 6.3;
  ASSERT_TRUE(Kalkuler());
  EXPECT_EQ(o.DiameterValg, 11);
  EXPECT_EQ(o.NominellDia, 100);
  EXPECT_DOUBLE_EQ(SRD, 18.1);  // 114.3/6.3 = 18.14
  EXPECT_DOUBLE_EQ(o.SDR, 18.1);
  EXPECT_EQ(RorBoy1, 0);
  EXPECT_EQ(RorBoy2, 0);
  EXPECT_EQ(RorBoy3, 0);

  // Ductile iron: the wall is half of D - DN.
  o.MaterialNr = 5;
  o.Diameter = 118;
  o.VeggTykkelse = 1;
  ASSERT_TRUE(Kalkuler());
  EXPECT_DOUBLE_EQ(o.VeggTykkelse, 9);
  EXPECT_EQ(RorBoy1, 0);
}

// One decimal, with the half going to even: 11.25 becomes 11.2, not 11.3.
TEST_F(KalkTest, SRDAvrundesHalvTilPar) {
  o.BrukPN = bp_S;
  o.Diameter = 11.25;
  o.VeggTykkelse = 1;  // 11.25 -> 11.2
  ASSERT_TRUE(Kalkuler());
  EXPECT_DOUBLE_EQ(SRD, 11.2);
  o.Diameter = 11.35;  // 113.5 in binary is a hair off the half; only check one decimal
  o.VeggTykkelse = 1;
  ASSERT_TRUE(Kalkuler());
  EXPECT_NEAR(SRD * 10, std::round(SRD * 10), 1e-9);
}

// A bend with no length takes its ByggeLengde: 250 mm is 0.25 m. Its radius is gangerD times D,
// 3*110 = 330 mm.
TEST_F(KalkTest, KomponentFarLengdeFraByggelengde) {
  o.RorDelType = c_Bend;
  o.ByggeLengde = 250;
  o.RorLengde = 0;
  o.gangerD = 3;
  ASSERT_TRUE(Kalkuler());
  EXPECT_DOUBLE_EQ(o.RorLengde, 0.25);
  EXPECT_DOUBLE_EQ(o.BendRadius, 330);
  EXPECT_DOUBLE_EQ(o.ByggeLengde, 250);  // a bend keeps its building length
  EXPECT_TRUE(AdvarselListe.empty());
}

// Lift 50 over 100 m: asin(50/100) = 30°. The diagonal is √12500 = 111.8 m and the second angle is
// asin(50/111.8) = 26.57°.
TEST_F(KalkTest, Stigning) {
  o.RorLengde = 100;
  o.LofteHoyde = 50;
  ASSERT_TRUE(Kalkuler());
  EXPECT_NEAR(StigningsVInkel, 30, 1e-9);
  EXPECT_NEAR(RorDiagonal, std::sqrt(12500.0), 1e-9);
  EXPECT_NEAR(Stigningsvinkel2, std::asin(50 / std::sqrt(12500.0)) * 180 / M_PI, 1e-9);
  // Higher than long: no first angle.
  o.LofteHoyde = 150;
  ASSERT_TRUE(Kalkuler());
  EXPECT_EQ(StigningsVInkel, 0);
}

// Each case: the record change, the expected return and the messages in order.
TEST_F(KalkTest, MeldingerOgStopp) {
  struct Tilfelle {
    const char* hva;
    void (*endre)(RorRecord&);
    bool resultat;
    std::vector<std::string> meldinger;
  } tilfeller[] = {
      {"ikke satt opp", [](RorRecord& r) { r.Kalkuler = 0; }, false, {}},
      {"uten materiale", [](RorRecord& r) { r.MaterialNr = -1; }, false,
       {"Materiale ikke valgt"}},
      {"materiale utenfor tabellen", [](RorRecord& r) { r.MaterialNr = 101; }, false,
       {"Materiale ikke valgt"}},
      {"uten materiale og diameter", [](RorRecord& r) { r.MaterialNr = -1; r.Diameter = 0; },
       false, {"Materiale ikke valgt", "Mangler diameter."}},
      {"uten diameter", [](RorRecord& r) { r.Diameter = 0; }, false, {"Mangler diameter."}},
      {"diameter NaN", [](RorRecord& r) { r.Diameter = NAN; }, false, {"Mangler diameter."}},
      {"diameter uendelig", [](RorRecord& r) { r.Diameter = INFINITY; }, false,
       {"Mangler diameter."}},
      {"PN 0", [](RorRecord& r) { r.BrukPN = bp_PN; r.PN = 0; }, false,
       {"Mangler trykklasse, må være større en 0", "Mangler trykklasse, må være større en 0",
        "Mangler trykklasse, må være større en 0", "Veggtykkelse er feil elle mangler."}},
      {"SDR 0 med stikk", [](RorRecord& r) { r.SDR = 0; r.RedDim = 63; }, false,
       {"Mangler SDR, må være større enn 0", "Mangler SDR, må være større enn 0",
        "Veggtykkelse er feil elle mangler."}},
      {"vegg halve diameteren",
       [](RorRecord& r) { r.BrukPN = bp_S; r.VeggTykkelse = 55; }, false,
       {"Veggtykkelse er feil elle mangler."}},
      {"vegg 0", [](RorRecord& r) { r.BrukPN = bp_S; r.VeggTykkelse = 0; }, false,
       {"Veggtykkelse er feil elle mangler."}},
      {"vegg NaN", [](RorRecord& r) { r.BrukPN = bp_S; r.VeggTykkelse = NAN; }, false,
       {"Veggtykkelse er feil elle mangler."}},
      {"negativ diameter", [](RorRecord& r) { r.Diameter = -110; }, false,
       {"Kan ikke beregne Nominell diameter", "Veggtykkelse er feil elle mangler."}},
      {"for liten for tabellene", [](RorRecord& r) { r.Diameter = 5; r.SDR = 6; }, true,
       {"Kan ikke beregne Nominell diameter"}},
      {"rør uten byggelengde", [](RorRecord& r) { r.ByggeLengde = 0; }, true,
       {"Byggelengde på rør er ikke oppgitt, kan ikke regne ut antall lengder"}},
      {"rør uten lengde", [](RorRecord& r) { r.RorLengde = 0; }, true,
       {"Rørlengde er ikke oppgitt"}},
      {"T-rør uten stikk", [](RorRecord& r) { r.RorDelType = c_Tror; r.ByggeLengde = 0; }, true,
       {"Diameter på stikk mangler"}},
      {"kryss uten stikk", [](RorRecord& r) { r.RorDelType = c_Kryss; r.ByggeLengde = 0; }, true,
       {"Diameter på stikk mangler"}},
      {"reduksjon uten redusert ende",
       [](RorRecord& r) { r.RorDelType = c_Reduksjon; r.ByggeLengde = 0; }, true,
       {"Redusert diameter mangler"}},
      {"stikkvegg NaN",
       [](RorRecord& r) { r.BrukPN = bp_S; r.VeggTykkelse = 10; r.RedVeggtykkelse = NAN; },
       false, {"AVBRYTER KALKULASJON"}},
      {"lengde uendelig", [](RorRecord& r) { r.RorLengde = INFINITY; }, false,
       {"AVBRYTER KALKULASJON"}},
      {"medie utenfor tabellen", [](RorRecord& r) { r.MedieNr = 101; }, false,
       {"AVBRYTER KALKULASJON"}},
  };
  for (const auto& t : tilfeller) {
    // SetUp runs once per TEST_F, so each row rebuilds the base record itself; otherwise one row's
    // change would leak into the next.
    Grunnoppsett();
    t.endre(o);
    EXPECT_EQ(Kalkuler(), t.resultat) << t.hva;
    std::vector<std::string> ventet;
    for (const auto& m : t.meldinger) ventet.push_back(kObjekt + m);
    EXPECT_EQ(AdvarselListe, ventet) << t.hva;
  }
}

// Diameter 5 finds no row, and DiameterValg 30000 lies far outside the tables. The NokkelVidde
// sentinel 77 shows the mechanical part did not read a flange row at that index. Both parts report
// the nominal diameter.
TEST_F(KalkTest, UgyldigDiameterValgLesesIkke) {
  // A stored record with an index far outside the tables and a diameter the
  // tables do not hold: the index must not be used.
  o.Diameter = 5;
  o.SDR = 6;
  o.NominellDia = 100;
  o.DiameterValg = 30000;
  o.KalkulerNr = kn_Rordata | kn_Mekanisk;
  NokkelVidde = 77;
  EXPECT_TRUE(Kalkuler());
  EXPECT_EQ(NokkelVidde, 77);
  EXPECT_EQ(AdvarselListe, (std::vector<std::string>{kObjekt + "Kan ikke beregne Nominell diameter",
                                                     kObjekt + "Kan ikke beregne Nominell diameter"}));
}

// Without a medium the filled weight stays 0, while the empty pipe weight is still worked out.
TEST_F(KalkTest, UtenMediumIngenFyltVekt) {
  o.MedieNr = -1;
  ASSERT_TRUE(Kalkuler());
  EXPECT_EQ(FyltRorVekt, 0);
  EXPECT_GT(RorVekt, 0);
}

// After a good run, a zero length must clear the length totals rather than keep the previous run's
// figures. The return value is not checked here.
TEST_F(KalkTest, LengdetallNullstillesNarDeIkkeKanRegnes) {
  ASSERT_TRUE(Kalkuler());
  ASSERT_GT(TotalVolum, 0);
  o.RorLengde = 0;
  Kalkuler();
  EXPECT_EQ(TotalVolum, 0);
  EXPECT_EQ(TotalRorvekt, 0);
  EXPECT_EQ(AntallRor, 0);
  EXPECT_EQ(VektPrRor, 0);
}

// Row 11 changed to M20 gives a 30 mm wrench. The reset brings back M16, and M21 has no wrench
// size, which gives 0.
TEST_F(KalkTest, FlensfilKanErstatteRaderOgTilbakestilles) {
  BoltDia[11] = 20;
  o.KalkulerNr = kn_Rordata | kn_Mekanisk;
  ASSERT_TRUE(Kalkuler());
  EXPECT_EQ(NokkelVidde, 30);
  NullstillDimensjonTabeller();
  EXPECT_EQ(BoltDia[11], 16);
  BoltDia[11] = 21;  // no wrench size for M21
  ASSERT_TRUE(Kalkuler());
  EXPECT_EQ(NokkelVidde, 0);
}

// Spot values of the built-in tables right after the reset; row 35 is the largest size, DN 2000.
TEST(Dimensjonstabeller, Stikkprover) {
  NullstillDimensjonTabeller();
  EXPECT_EQ(ND[0], 6);
  EXPECT_EQ(ND[35], 2000);
  EXPECT_EQ(PlastDim[25], 560);
  EXPECT_EQ(DuktilDim[26], 635);
  EXPECT_DOUBLE_EQ(StaalDim[9], 76.1);
  EXPECT_DOUBLE_EQ(KobberDia[9], 76.1);
  EXPECT_STREQ(TommeDia[6], "1 1/4");
  EXPECT_EQ(FlenseTykkelse[31], 80);
  EXPECT_EQ(FlenseTykkelsePP[22], 46);
  EXPECT_EQ(KrageTykkelse[29], 55);
  EXPECT_EQ(FlensYdia[18], 295);
  EXPECT_EQ(Hullsirkel[11], 180);
  EXPECT_EQ(BoltHull[35], 48);
  EXPECT_EQ(AntBolter[35], 48);
  EXPECT_DOUBLE_EQ(FlenseVekt[3], 0.662);
  EXPECT_EQ(KrageSirkel[35], 2080);
  EXPECT_EQ(KrageSirkelPP[16], 235);
  EXPECT_EQ(MinKrage[30], 980);
  EXPECT_EQ(MaxKrage[23], 662);
  EXPECT_EQ(KrageVinkel[8], 45);
  EXPECT_EQ(SluseBredde[24], 700);
  EXPECT_EQ(VentilBredde[26], 154);
  EXPECT_DOUBLE_EQ(LoddVekt1[29], 2380);
  int duktil = 0;
  // The bound is inclusive: rows run 0 to MaxDimensjoner.
  for (int i = 0; i <= MaxDimensjoner; ++i) duktil += DuktilDim[i] != 0;
  EXPECT_EQ(duktil, 20);  // the rows of the ductile column that hold a size
  // Every bolt size in the table must have a wrench size.
  for (int i = 0; i <= MaxDimensjoner; ++i)
    EXPECT_NE(NokkelViddeFor(BoltDia[i]), 0) << "M" << BoltDia[i];
  EXPECT_EQ(NokkelViddeFor(125), 180);
  EXPECT_EQ(SDRListe[4], 17.6);
  EXPECT_EQ(RorSerie125[4], 8.3);
  EXPECT_EQ(PlastPN[MaxPlastPN], 16);
  EXPECT_EQ(StaalS[MaxStaalS], 12.5);
}

TEST_F(KalkTest, MotstandstallForstOgBareNarInnstillingenSierDet) {
  // With the setting on, the coefficients come from the type even for a
  // record that is not calculated further; with the "only when 0" setting
  // a typed coefficient stays.
  o.RorDelType = c_Tror;  // cast tee: 0.2 through the run
  o.UnderType = 0;
  o.Vinkel = 90;
  o.EnkeltMotstand = 0.7;
  // Kalkuler 0 makes Kalkuler return false, so these checks show what is set before that stop.
  o.Kalkuler = 0;
  EXPECT_FALSE(Kalkuler());
  EXPECT_EQ(o.EnkeltMotstand, 0.7);  // setting off: untouched

  // The key names are used as they stand.
  SetRegBoolean(SetFittingXFluxentaKey, true);
  EXPECT_FALSE(Kalkuler());
  EXPECT_DOUBLE_EQ(o.EnkeltMotstand, 0.2);
  EXPECT_GT(o.StikkMotstand, 0);

  // With the second key also on, a non-zero coefficient stays and only 0 is replaced.
  SetRegBoolean(SetFittingXFluxentaNullKey, true);
  o.EnkeltMotstand = 0.7;
  EXPECT_FALSE(Kalkuler());
  EXPECT_EQ(o.EnkeltMotstand, 0.7);
  o.EnkeltMotstand = 0;
  EXPECT_FALSE(Kalkuler());
  EXPECT_DOUBLE_EQ(o.EnkeltMotstand, 0.2);
}

TEST_F(KalkTest, ValgteBeregningerKjoresBareMedSineVilkar) {
  // Ballast needs UnderVann as well as its bit; welding needs a material
  // that can be butt-welded as well as its bit.
  o.KalkulerNr = kn_Rordata | kn_Vektbelastning | kn_Sveising;
  o.UnderVann = 0;
  // -12345 sentinels show whether the ballast and welding parts ran.
  OppDrift = -12345;
  Varmetid = -12345;
  ASSERT_TRUE(Kalkuler());
  EXPECT_EQ(OppDrift, -12345);
  EXPECT_EQ(Varmetid, -12345);

  o.UnderVann = 1;
  // UnderVann 1 and a butt-weldable material together let both selected parts run.
  Materiale[3].Sveisbarhet = SveisButt;
  ASSERT_TRUE(Kalkuler());
  EXPECT_NE(OppDrift, -12345);
  EXPECT_NE(Varmetid, -12345);

  // Without the bits nothing runs, whatever the record says.
  o.KalkulerNr = kn_Rordata;
  OppDrift = -12345;
  Varmetid = -12345;
  ASSERT_TRUE(Kalkuler());
  EXPECT_EQ(OppDrift, -12345);
  EXPECT_EQ(Varmetid, -12345);
}

}  // namespace
