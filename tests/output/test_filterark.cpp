// The filter sheet drawn on a recording target from a perforated pipe.
#include <cmath>
#include <limits>

#include "Rorvar/Rorvar.h"
#include "Varvindu/FilterUtskrift.h"
#include "Varvindu/Varvindu.h"
#include "app/hs_reg.h"
#include "output/FilterObjekt.h"
#include "output/OpptakFlate.h"
#include "output/utskrift.h"
#include "support/testenv.h"

namespace {

// Each test starts from a reset print engine, 10 mm margins on all four sides, a company name and
// the perforated pipe from LagFilterObjekt; Tegn then draws the filter page onto a fresh A4
// recorder.
class FilterArk : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    ResetPrintEngine();
    for (const char* m : {"Skriver_VenstreMarg", "Skriver_ToppMarg", "Skriver_HoyreMarg", "Skriver_BunnMarg"})
      SetRegInt(m, 10);
    SetRegStr("Firma_Navn", "Rørlegger Hansen AS");
    LagFilterObjekt();
  }
  void TearDown() override {
    // DataArk is global, so the database name set by LagFilterObjekt is cleared here rather than
    // carried into the next test.
    DataArk.PointerFileName.clear();
    ResetPrintEngine();
    VarnholtTest::TearDown();
  }
  OpptakFlate Tegn() {
    // 254 dpi is 10 device units per mm (254 / 25.4), which matches the 2100 × 2970 A4 page in
    // tenths of a millimetre.
    OpptakFlate paper(true, 2100, 2970, 254);
    SettSide(FilterUtskrift);
    TegnSide(paper);
    return paper;
  }
  // Top-left corners of the 5 mm holes, in mm from the drawing's origin.
  static std::vector<std::pair<int, int>> Hull(const OpptakFlate& p) {
    std::vector<std::pair<int, int>> h;
    for (const auto& op : p.ops)
      if (op.kind == "ellipse" && op.v[2] - op.v[0] == 50 && op.v[3] - op.v[1] == 50)
        h.push_back({op.v[0] / 10 - 20, op.v[1] / 10 - 50});
    return h;
  }
};

TEST_F(FilterArk, DrawsPipeHolesDimensionsAndDetailUnderTheHeader) {
  OpptakFlate p = Tegn();
  for (const char* t : {"FILTER", "Rørlegger Hansen AS", "Ø 5 mm", "10 mm", "7 mm", "12 stk hull", "600 hull",
                        "6000 mm totallengde", "DETALJ HULL", "r=1", "5", "60°",
                        "tegningskilde: /data/fluxa/brønn.fluxa"})
    EXPECT_TRUE(p.FindText(t)) << t;
  EXPECT_EQ(p.FindText("DETALJ HULL")->font.name, "Arial Black");
  auto hull = Hull(p);
  ASSERT_EQ(hull.size(), 79u);
  // Staggered: odd rows at 10i, even rows half a step on; (1, 1) left out.
  EXPECT_EQ(hull[0], std::make_pair(15, 14));
  EXPECT_EQ(hull[7], std::make_pair(20, 7));
  EXPECT_EQ(hull[8], std::make_pair(25, 14));
  int hatched = 0;
  // Each rectangle with the BDiagonal brush adds 1, since the bool converts to 0 or 1.
  for (const auto& op : p.ops) hatched += op.kind == "rect" && op.brush.style == BrushStyle::BDiagonal;
  EXPECT_EQ(hatched, 2);
}

TEST_F(FilterArk, StraightRowsAtNinetyDegreesAndGarbageStillDraws) {
  ValgtObjekt.HullVinkel = 90;
  OpptakFlate p = Tegn();
  // At 90° the rows are not staggered, so every hole's x ends in 5, as in row one's (15, 14).
  for (const auto& [x, y] : Hull(p)) EXPECT_EQ(x % 10, 5) << x << "," << y;
  EXPECT_FALSE(p.FindText("90°"));

  // NaN, a huge value and a negative angle in the angle, radius and row count still give the same
  // 79 holes and the detail heading.
  for (double v : {std::numeric_limits<double>::quiet_NaN(), 1e308, -720.0}) {
    ValgtObjekt.HullVinkel = v;
    ValgtObjekt.HullRadius = v;
    HullRekker = v;
    OpptakFlate q = Tegn();
    EXPECT_EQ(Hull(q).size(), 79u);
    EXPECT_TRUE(q.FindText("DETALJ HULL"));
  }
}

}  // namespace
