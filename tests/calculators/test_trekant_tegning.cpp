// The triangle drawing on a recording target: the view modes, the labels
// and formulas, the zoom floor, and the printed page through the engine.
#include <gtest/gtest.h>

#include <algorithm>

#include "calculators/trekant_tegning.h"
#include "output/OpptakFlate.h"
#include "output/utskrift.h"

namespace {

int Antall(const OpptakFlate& f, const std::string& slag) {
  return static_cast<int>(std::count_if(f.ops.begin(), f.ops.end(), [&](const auto& o) { return o.kind == slag; }));
}
bool HarTekst(const OpptakFlate& f, const std::string& t) {
  const auto v = f.Texts();
  return std::find(v.begin(), v.end(), t) != v.end();
}

TEST(TrekantTegning, FlatMedKvadrateneOgFormlene) {
  Trekant t;
  TrekantVisning v;
  OpptakFlate f;
  TegnTrekant(f, t, v);
  EXPECT_EQ(Antall(f, "polygon"), 3);  // the squares on the three sides
  for (const char* s : {"a = 26.57°", "b = 63.43°", "c = 90°", "X = 200", "Y = 100", "Z = 223.61", "Pytagoras:",
                        "Z²=200²+100²", "Z=   40000+10000", "Z=223.61", "a=Sin(0.4472)", "b=c-a"})
    EXPECT_TRUE(HarTekst(f, s)) << s;
  // the triangle: A bottom left, B above C, C bottom right
  const TrekantHjorner h = TrekantGeometri(t, v);
  EXPECT_EQ(h.A.x, 250);
  EXPECT_EQ(h.A.y, 450);
  EXPECT_EQ(h.C.x, 450);
  EXPECT_EQ(h.B.y, 250);
  EXPECT_EQ(h.AI.x, 250 - 150);  // the back face moved by ZD and YS
  EXPECT_EQ(h.AI.y, 450 - 100);
}

TEST(TrekantTegning, Visningene) {
  Trekant t;
  // proportional: Y drawn as X / (X/Y)
  TrekantVisning v;
  v.proporsjonal = true;
  TrekantGeometri(t, v);
  EXPECT_EQ(v.YH, 100);
  // isometric with colours: two filled faces, and no squares
  v = TrekantVisning{};
  v.isometrisk = v.farger = true;
  OpptakFlate f;
  TegnTrekant(f, t, v);
  std::vector<int32_t> farger;
  for (const auto& o : f.ops)
    if (o.kind == "polygon") farger.push_back(o.brush.color);
  EXPECT_EQ(farger, (std::vector<int32_t>{RGB(192, 192, 192), RGB(192, 220, 192)}));
  EXPECT_EQ(v.ZD, v.XB);
  // the box dashed in grey, the triangle solid in dark blue
  int stiplet = 0;
  for (const auto& o : f.ops)
    if (o.kind == "line") {
      if (o.pen.color == RGB(128, 128, 128)) stiplet += o.pen.dashed;
      if (o.pen.color == RGB(0, 0, 128)) EXPECT_FALSE(o.pen.dashed);
    }
  EXPECT_GE(stiplet, 10);
  // diagonal needs isometric: it is switched off in the flat view
  v = TrekantVisning{};
  v.diagonalt = true;
  OpptakFlate g;
  TegnTrekant(g, t, v);
  EXPECT_FALSE(v.diagonalt);
  // the cube: the wire frame instead of the squares
  v = TrekantVisning{};
  v.kube = true;
  OpptakFlate k;
  TegnTrekant(k, t, v);
  EXPECT_EQ(Antall(k, "polygon"), 0);
  EXPECT_GE(Antall(k, "line"), 13);
}

TEST(TrekantTegning, ZoomOgUtskrift) {
  TrekantVisning v;
  for (int i = 0; i < 10; ++i) TrekantZoom(v, false);
  EXPECT_EQ(v.XB, 50);  // never to zero or below
  TrekantZoom(v, true);
  EXPECT_EQ(v.XB, 100);
  // the printed page's sizes (the window's "Utskrift" is driven in the window test)
  const TrekantVisning p = TrekantUtskrift(TrekantVisning{}, 2100);
  EXPECT_EQ(p.XB, 350);
  EXPECT_EQ(p.DX, 525);
  EXPECT_EQ(p.DY, 700);
}

}  // namespace
