// The calculators' arithmetic as tables of cases from their formulas and
// worked examples, with the inputs that leave no result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "app/Felles.h"
#include "calculators/FallUnit.h"
#include "calculators/bendunit.h"
#include "calculators/oppvarming.h"
#include "calculators/trekant.h"
#include "calculators/vannkalk.h"
#include "calculators/vannsoyle.h"
#include "Rorvar/Matte.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "refdata/tabeller.h"
#include "support/testenv.h"

namespace {

TEST(Vannmengde, Formler) {
  struct {
    const char* hva;
    double faktisk, ventet;
  } t[] = {
      // 500 x 100 x 1.4 x 1.4 = 98000 l a day, / 86400 s = 1.134259 l/s, + 35
      {"hovedledning med starttallene", kalkq(100, 500, 1.4, 1.4, 35), 36.134259},
      {"1000 m2 tak, faktor 1, 0.02", vm(1, 1000, 0.02), 20},
      {"overkant 1.8 x 1 m, 0.1 m", KantVannmengde(1.8, 1, 0.1), 56.920998},
      {"overkant uten høyde", KantVannmengde(1.8, 1, 0), 0},
      {"overkant med negativ høyde", KantVannmengde(1.8, 1, -1), 0},
      {"renne med starttallene", RenneMengde(1, 1, 1.25), 1000},
      {"omregning, sekunder 0 teller som 1", OmregningHent(5, 0), 5},
      {"omregning 1 l på 10 s", OmregningHent(1, 10), 0.1},
  };
  for (const auto& c : t) EXPECT_NEAR(c.faktisk, c.ventet, 1e-6) << c.hva;
  EXPECT_EQ(DoubleToStr(0, 0, kalkq(100, 500, 1.4, 1.4, 35)), "36.13");
  EXPECT_EQ(DoubleToStr(0, 5, KantVannmengde(1.8, 1, 0.1)), "56.92100");
}

TEST(Vannmengde, OverkantHoydeFraVannmengde) {
  // the head found for a flow gives that flow back
  const auto h = KantHoyde(1.8, 1, 56.920998);
  ASSERT_TRUE(h);
  EXPECT_NEAR(*h, 0.1, 1e-6);
  EXPECT_EQ(*KantHoyde(1.8, 1, 0), 0);
  // a factor or width of 0 leaves no head to compute
  EXPECT_FALSE(KantHoyde(0, 1, 10));
  EXPECT_FALSE(KantHoyde(1.8, 0, 10));
}

TEST(Vannmengde, GridSumOgSamtidighet) {
  struct {
    const char* hva;
    std::vector<VannRad> rader;
    double sum, biggest, samtidig;
  } t[] = {
      // a row with count 0 never becomes the largest, even with a larger flow
      {"rad med antall 0", {{"a", 10, 1}, {"b", 11, 0}}, 10, 10, 10},
      {"ti tappesteder à 1 l/s", {{"a", 1, 10}}, 10, 1, 1 + 0.135 + 0.17 * 3},
      {"tom tabell", {}, 0, 0, 0},
  };
  for (const auto& c : t) {
    double b = -1;
    const double x = GridSum(c.rader, b);
    EXPECT_NEAR(x, c.sum, 1e-9) << c.hva;
    EXPECT_NEAR(b, c.biggest, 1e-9) << c.hva;
    if (x > 0) {
      EXPECT_NEAR(MaxSamtidigVannmengde(x, b), c.samtidig, 1e-9) << c.hva;
    }
  }
  EXPECT_EQ(LsecTekst(0), "");
  EXPECT_EQ(LsecTekst(20), "20 l/sec");
}

TEST(Vannmengde, GridRaderTilbakeITabellen) {
  MaxTappeSteder = 1;
  TappeSteder[0].navn.set("Servant");
  TappeSteder[0].Vannmengde = 0.2;
  TappeSteder[0].Antall = 0;
  auto r = TappeRader(false);
  ASSERT_EQ(r.size(), 1u);
  r[0].antall = 3;
  r[0].navn = std::string(80, 'x');
  LagreTappeRader(false, r);
  EXPECT_EQ(TappeSteder[0].Antall, 3);
  EXPECT_EQ(TappeSteder[0].navn.str().size(), 51u);
}

TEST(Vannmengde, Omregning) {
  const double en[5] = {0, 1, 1, 1, 1};
  // 1 l/s
  Omregning o = OmregnFra(1, en);
  EXPECT_NEAR(o.mengde[1], 1, 1e-9);
  EXPECT_NEAR(o.mengde[2], 60, 1e-9);
  EXPECT_NEAR(o.mengde[3], 3.6, 1e-9);
  EXPECT_NEAR(o.mengde[4], 86.4, 1e-9);
  // 120 l per minute: 2 l/s
  o = OmregnFra(120 * OmregningFaktor(2), en);
  EXPECT_NEAR(o.mengde[1], 2, 1e-9);
  EXPECT_NEAR(o.mengde[3], 7.2, 1e-9);
  EXPECT_NEAR(o.mengde[4], 172.8, 1e-9);
  // 1 l per 10 s with 2 minutes in the minutes row: 12 l
  const double ant[5] = {0, 10, 2, 1, 1};
  o = OmregnFra(0.1, ant);
  EXPECT_NEAR(o.mengde[2], 12, 1e-9);
  EXPECT_NEAR(o.mengde[4], 8.64, 1e-9);
  EXPECT_NEAR(o.mengde[3], 0.36, 1e-9);
}

class Oppvarming : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    Tank();
  }
  // 200 litres from 5 to 70 degrees with one 3 kW element, 10 mm wall
  void Tank() {
    ValgtObjekt = RorRecord{};
    ValgtObjekt.MaxVolum = 200;
    ValgtObjekt.MinTemperatur = 5;
    ValgtObjekt.MaxTemperatur = 70;
    ValgtObjekt.OmgivelseTemperatur = 20;
    ValgtObjekt.ElementKW = 3;
    ValgtObjekt.ElementAntall = 1;
    ValgtObjekt.VeggTykkelse = 10;
    ValgtObjekt.MaterialNr = 0;
    ValgtObjekt.RorLengde = 10;
    Materiale[0].Varmeledningstall = 0.4;
    Volum = 5;
    IndreArealTotal = 3;
    PauseKalkuler = false;
  }
};

TEST_F(Oppvarming, EksempeletFraTanken) {
  ASSERT_TRUE(varmekalk());
  EXPECT_NEAR(KWHtank, 15.094444, 1e-6);            // 200 kg x 4.18 x 65 K = 54340 kJ, / 3600
  EXPECT_NEAR(varmevannmengde, 0.01104159, 1e-8);   // 3 kW / (4.18 x 65) = 3 / 271.7
  EXPECT_NEAR(varmetapprkvadrat, 2, 1e-12);  // 50 K through 10 mm at 0.4 W/(m K)
  EXPECT_NEAR(varmetap, 6, 1e-12);
  EXPECT_NEAR(TankRorlengde, 40, 1e-12);
  const VarmeTekster t = VarmeVisning();
  EXPECT_EQ(t.KWH, "15.09 KWh");
  EXPECT_EQ(t.Oppvarmingstid, "5.03");
  EXPECT_EQ(t.Vannmengde, "0.01");
  // the inner surface is an area, the loss per square metre a power per area
  EXPECT_EQ(t.lVarmetap, "Teoretisk varmetap 6.000 KW på hele rørstrekket (10 meter = 3 m²), 0.6 KW pr/m. "
                         "Varmetap pr kvadrat: 2 KW/m²");
  // two hours wanted: the element that does it
  std::string feil;
  ASSERT_TRUE(VarmetidGitt(2, feil));
  EXPECT_EQ(DoubleToStr(0, 3, ValgtObjekt.ElementKW), "7.547");
}

TEST_F(Oppvarming, DetSomIkkeKanBeregnes) {
  std::string feil;
  PauseKalkuler = true;
  EXPECT_FALSE(varmekalk(&feil));
  PauseKalkuler = false;
  // no wall: the heat loss is left out with a message, the rest stands
  ValgtObjekt.VeggTykkelse = 0;
  EXPECT_FALSE(varmekalk(&feil));
  EXPECT_NE(feil.find("Veggtykkelsen"), std::string::npos);
  EXPECT_GT(KWHtank, 0);
  EXPECT_EQ(varmetap, 0);
  // no elements: the heating time cannot give an element size
  ValgtObjekt.VeggTykkelse = 10;
  ValgtObjekt.ElementAntall = 0;
  EXPECT_FALSE(VarmetidGitt(2, feil));
  // a length of 0 and huge numbers never show infinity
  ValgtObjekt.RorLengde = 0;
  ValgtObjekt.MaxVolum = 1e306;
  varmekalk(&feil);
  const VarmeTekster t = VarmeVisning();
  for (const std::string& s : {t.KWH, t.lVarmetap, t.lengd, t.Vannmengde})
    EXPECT_EQ(s.find("INF"), std::string::npos) << s;
}

// Numbers too large to compute with: every result that rests on them says
// so, the others are still computed, and the result variables never hold an
// infinity nor a 0 shown as if it were the answer.
TEST_F(Oppvarming, ForStoreTallSiesIkkeSomNull) {
  struct {
    const char* hva;
    std::function<void(RorRecord&)> sett;
    std::vector<std::string> ikke;  // the texts that must say "kan ikke beregnes"
    std::string KWH;                // and what the energy shows
  } t[] = {
      {"volume", [](RorRecord& o) { o.MaxVolum = 1e308; }, {"KWH", "Oppvarmingstid"}, "kan ikke beregnes"},
      // an element power that overflows: heating time and heated flow rest on it
      {"elements", [](RorRecord& o) { o.ElementKW = 1e308; o.ElementAntall = 10; },
       {"Oppvarmingstid", "Vannmengde"}, "15.09 KWh"},
      {"temperatures", [](RorRecord& o) { o.MinTemperatur = -1e308; o.MaxTemperatur = 1e308; },
       {"KWH", "Oppvarmingstid", "Vannmengde", "lDelta", "lVarmetap"}, "kan ikke beregnes"},
  };
  for (const auto& c : t) {
    Tank();
    c.sett(ValgtObjekt);
    std::string feil;
    EXPECT_FALSE(varmekalk(&feil)) << c.hva;
    EXPECT_NE(feil.find("for store"), std::string::npos) << c.hva;
    const VarmeTekster v = VarmeVisning();
    const std::map<std::string, std::string> vist = {
        {"KWH", v.KWH}, {"Oppvarmingstid", v.Oppvarmingstid}, {"Vannmengde", v.Vannmengde}, {"lengd", v.lengd},
        {"lDelta", v.lDelta}, {"lDeltaTemp", v.lDeltaTemp}, {"lVarmetap", v.lVarmetap}};
    for (const auto& [navn, tekst] : vist) {
      const bool ikke = std::find(c.ikke.begin(), c.ikke.end(), navn) != c.ikke.end();
      EXPECT_EQ(tekst.find("kan ikke beregnes") != std::string::npos, ikke) << c.hva << " " << navn << ": " << tekst;
      EXPECT_EQ(tekst.find("inf"), std::string::npos) << c.hva << " " << navn << ": " << tekst;
    }
    EXPECT_EQ(v.KWH, c.KWH) << c.hva;
    for (double x : {KWHtank, tankvarmetid, varmevannmengde, TankRorlengde, DeltaT, deltatemperatur,
                     varmetapprkvadrat, varmetap})
      EXPECT_TRUE(std::isfinite(x)) << c.hva;
  }
  // the heat loss does not rest on the volume: still computed
  Tank();
  ValgtObjekt.MaxVolum = 1e308;
  varmekalk();
  EXPECT_NEAR(varmetap, 6, 1e-12);
  EXPECT_NE(VarmeVisning().lVarmetap.find("6.000 KW"), std::string::npos);
  // no energy to share out: the heating time gives no element power
  std::string feil;
  EXPECT_FALSE(VarmetidGitt(2, feil));
  EXPECT_NE(feil.find("kan ikke beregnes"), std::string::npos);
  EXPECT_EQ(ValgtObjekt.ElementKW, 3);
}

TEST(Bend, EksempeletOgKanter) {
  BendResultat b = BendKalk(300, 45, 110);
  EXPECT_EQ(b.LabelBLB, " 124.3");
  EXPECT_EQ(b.H2, "175.7");
  EXPECT_EQ(b.CL, " 235.6");
  // an eighth of a circle (45 degrees) at R +- D/2: 2 pi 355 / 8 and 2 pi 245 / 8
  EXPECT_EQ(b.YL, " 278.8");
  EXPECT_EQ(b.IL, " 192.4");
  // angle 0: no arc
  b = BendKalk(300, 0, 110);
  EXPECT_EQ(b.CL, "0");
  EXPECT_EQ(b.IL, "0");
  // radius 0: every length 0, and no angle reaches a height
  b = BendKalk(0, 60, 110);
  EXPECT_EQ(b.LabelBLB, "   0.0");
  EXPECT_EQ(BendVinkelFraHoyde(0, 10, false), 900);
  EXPECT_EQ(BendVinkelFraHoyde(300, SlagHoyde(300, 30), false), 300);
  EXPECT_EQ(BendVinkelFraHoyde(300, VriHoydeMedBend(300, 45), true), 450);
  EXPECT_EQ(BendVinkelFraHoyde(300, 0, false), 0);
}

TEST(Bend, HentUtenDiameter) {
  ValgtObjekt = RorRecord{};
  ValgtObjekt.gangerD = 1.5;
  BendHent(30, 300, 80.4);
  EXPECT_EQ(ValgtObjekt.Vinkel, 30);
  EXPECT_EQ(ValgtObjekt.BendRadius, 300);
  EXPECT_EQ(ValgtObjekt.ByggeLengde, 80.4);
  EXPECT_EQ(ValgtObjekt.gangerD, 1.5);  // no diameter: the multiple stays
  ValgtObjekt.Diameter = 100;
  BendHent(30, 300, 80.4);
  EXPECT_EQ(ValgtObjekt.gangerD, 3);
}

TEST(Fall, LofteHoyde) {
  EXPECT_DOUBLE_EQ(FallHoyde(50, 100), -0.5);
  EXPECT_DOUBLE_EQ(FallHoyde(10, 200), -0.05);
  EXPECT_EQ(FallHoyde(10, 0), 0);
  EXPECT_EQ(FallTekst(50, -0.5), "100");
  EXPECT_EQ(FallTekst(50, 0), "");       // the field keeps its text
  EXPECT_EQ(FallTekst(5, 2), "2");       // 2.5 to the even number
  EXPECT_EQ(FallTekst(7, 2), "4");       // 3.5 to the even number
  EXPECT_EQ(FallTekst(1e300, 1e-300), "");
}

TEST(Veskehoyde, Lag) {
  Vannsoyle v = VannsoyleKalk(true, 0.85, 100, true, 1, 900, false, 2, 200);
  EXPECT_DOUBLE_EQ(v.SumLag.Trykk, 985);
  EXPECT_DOUBLE_EQ(v.SumLag.Hoyde, 1000);
  EXPECT_DOUBLE_EQ(v.Diff(), 15);
  v = VannsoyleKalk(false, 0.85, 100, false, 1, 900, true, 2, 200);
  EXPECT_DOUBLE_EQ(v.SumLag.Trykk, 400);
  EXPECT_DOUBLE_EQ(v.SumLag.Hoyde, 200);
  EXPECT_DOUBLE_EQ(v.Diff(), -200);
}

TEST(Pytagoras, Trekanten) {
  Trekant t;
  t.beregn();
  EXPECT_EQ(DoubleToStr(0, 0, t.LenZ), "223.61");
  EXPECT_EQ(DoubleToStr(0, 0, t.VinkelA), "26.57");
  EXPECT_EQ(DoubleToStr(0, 0, t.VinkelB), "63.43");
  std::string feil;
  ASSERT_TRUE(t.SettVinkelA(45, feil));
  EXPECT_NEAR(t.LenZ, 141.4213562, 1e-6);
  EXPECT_NEAR(t.LenX, 100, 1e-9);
  Trekant b, a;
  ASSERT_TRUE(b.SettVinkelB(30, feil));
  ASSERT_TRUE(a.SettVinkelA(60, feil));
  EXPECT_NEAR(a.LenX, b.LenX, 1e-9);
  EXPECT_NEAR(a.VinkelA, b.VinkelA, 1e-9);
  // a hypotenuse shorter than Y: KatetLengde takes the larger as hypotenuse
  Trekant z;
  ASSERT_TRUE(z.SettZ(60, feil));
  EXPECT_NEAR(z.LenX, 80, 1e-9);
  // and Z follows the legs at once
  EXPECT_EQ(z.Formler()[4], "Z=128.06");
}

TEST(Pytagoras, DetSomIkkeBlirTrekant) {
  const std::string vinkel = "Vinkelen må være større enn 0 og mindre enn 90 grader.",
                    lengde = "Lengden må være større enn 0.",
                    stor = "Tallet er for stort: trekanten kan ikke beregnes.",
                    liten = "Tallet er for lite: trekanten kan ikke beregnes.",
                    flat = "Trekanten blir flat: vinklene må være større enn 0 og mindre enn 90 grader.";
  struct {
    const char* hva;
    bool (Trekant::*sett)(double, std::string&);
    double verdi;
    std::string melding;
    double x0 = 200;  // X before the entry (Y is 100)
  } t[] = {
      {"vinkel 0", &Trekant::SettVinkelA, 0, vinkel},
      {"vinkel 90", &Trekant::SettVinkelA, 90, vinkel},
      {"vinkel b 95", &Trekant::SettVinkelB, 95, vinkel},
      {"X 0", &Trekant::SettX, 0, lengde},
      {"Y negativ", &Trekant::SettY, -5, lengde},
      {"X enormt", &Trekant::SettX, 1e200, stor},
      {"Z lik Y", &Trekant::SettZ, 100, "Hypotenusen kan ikke være lik Y: trekanten blir flat."},
      {"Z 0", &Trekant::SettZ, 0, lengde},
      // flat: one leg vanishes beside the other, so an angle is 0 or 90
      {"vinkel nær 90", &Trekant::SettVinkelA, 89.9999999999, flat},
      {"vinkel nær 0", &Trekant::SettVinkelA, 1e-15, flat},
      {"X bitte liten", &Trekant::SettX, 1e-7, flat},
      {"Y bitte liten", &Trekant::SettY, 1e-170, flat},
      // tiny: both squares vanish, nothing is left to compute
      {"begge bitte små", &Trekant::SettY, 1e-170, liten, 1e-170},
  };
  for (const auto& c : t) {
    Trekant tr;
    tr.LenX = c.x0;
    tr.beregn();
    std::string feil;
    EXPECT_FALSE((tr.*c.sett)(c.verdi, feil)) << c.hva;
    EXPECT_EQ(feil, c.melding) << c.hva;
    EXPECT_EQ(tr.LenX, c.x0) << c.hva;
    EXPECT_EQ(tr.LenY, 100) << c.hva;
  }
  // thin but not flat is still a triangle
  Trekant tynn;
  std::string ok;
  EXPECT_TRUE(tynn.SettY(1e-5, ok)) << ok;
  // the arrow keys scale one leg
  Trekant tr;
  std::string feil;
  ASSERT_TRUE(tr.Skaler(true, true, feil));
  EXPECT_NEAR(tr.LenX, 220, 1e-9);
  ASSERT_TRUE(tr.Skaler(false, false, feil));
  EXPECT_NEAR(tr.LenY, 100 / 1.1, 1e-9);
}

}  // namespace
