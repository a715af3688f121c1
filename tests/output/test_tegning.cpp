// The system drawing's model: clicks and tool buttons stored in the records,
// the hit search, the walk and "Plasser automatisk".
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "Varvindu/editor_fixture.h"
#include "output/Tegning.h"

namespace {

class TegningTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Tegneverktoy = TegneValg{};
    ValgtPosisjon = 0;
    Startpunkt = true;
    TegneVinduer = TegningVinduer{};
  }
  void TearDown() override {
    TegneVinduer = TegningVinduer{};
    EditorTest::TearDown();
  }
  void Klikk(TegneVerktoy v, int32_t x, int32_t y) {
    VelgVerktoy(v);
    TegneKlikk(x, y);
  }
  // home pipe, tee with a branch (pipe, valve, pipe), pipe, cross with a
  // branch on each side, pipe, flange.
  struct Runde {
    int32_t hjem, tee, b1, b1v, b1p, p2, kryss, k1, k1f, k2, k2v, p3, flens;
  };
  Runde LagRunde() {
    Runde r{};
    r.hjem = DataArk.DataPointer.Pos;
    r.tee = Ny(c_Tror);
    r.b1 = NyStikk(DirRight, c_Ror);
    r.b1v = Ny(c_Ventil);
    r.b1p = Ny(c_Ror);
    GaaTil(r.tee);
    r.p2 = Ny(c_Ror);
    r.kryss = Ny(c_Kryss);
    r.k1 = NyStikk(DirRight, c_Ror);
    r.k1f = Ny(c_Flens);
    GaaTil(r.kryss);
    r.k2 = NyStikk(DirLeft, c_Ror);
    r.k2v = Ny(c_Ventil);
    GaaTil(r.kryss);
    r.p3 = Ny(c_Ror);
    r.flens = Ny(c_Flens);
    return r;
  }
  // A placement written straight into the stored record.
  void Plasser(int32_t pos, int32_t x, int32_t y) {
    GaaTil(pos);
    ValgtObjekt.oObjekt.x = x;
    ValgtObjekt.oObjekt.y = y;
    ASSERT_TRUE(LagreData());
  }
};

}  // namespace

TEST_F(TegningTest, PositionClickStoresTheSymbolWithTheToolSettingsAndReturnsToThePointer) {
  const int32_t flens = Ny(c_Flens);
  Tegneverktoy.Farge = 0x0000FF;
  Tegneverktoy.FontSize = "12";
  Tegneverktoy.LinjeTykkelse = "5";
  Klikk(TegneVerktoy::Posisjon, 40, 55);
  const RorRecord s = Lagret(flens);
  EXPECT_EQ(s.oObjekt.x, 40);
  EXPECT_EQ(s.oObjekt.y, 55);
  EXPECT_EQ(s.oObjekt.Farge, 0x0000FF);
  EXPECT_EQ(s.oObjekt.Font, 12);
  EXPECT_EQ(s.oObjekt.Tykkelse, 5);
  EXPECT_EQ(Tegneverktoy.verktoy, TegneVerktoy::Peker);

  // Text that is no number is stored as 0 from a click ...
  Tegneverktoy.FontSize = "stor";
  Tegneverktoy.LinjeTykkelse = "";
  Klikk(TegneVerktoy::Posisjon, 41, 56);
  EXPECT_EQ(Lagret(flens).oObjekt.Font, 0);
  EXPECT_EQ(Lagret(flens).oObjekt.Tykkelse, 0);
  // ... and as 6 from the boxes themselves.
  SettFontSize("x");
  SettLinjeTykkelse("99999");
  EXPECT_EQ(Lagret(flens).oObjekt.Font, 6);
  EXPECT_EQ(Lagret(flens).oObjekt.Tykkelse, 6);
  SettFontSize(" 14 ");
  SettFarge(0x00FF00);
  EXPECT_EQ(Lagret(flens).oObjekt.Font, 14);
  EXPECT_EQ(Lagret(flens).oObjekt.Farge, 0x00FF00);
}

TEST_F(TegningTest, APipeTakesTwoClicksAndItsRetningKeepsItLevelOrUpright) {
  struct Tilfelle {
    int32_t retning, lengde, hoyde;
  } tilfeller[] = {{0, 30, 0}, {1, 0, 12}, {7, 30, 12}};
  const int32_t ror = DataArk.DataPointer.Pos;
  for (const Tilfelle& t : tilfeller) {
    SCOPED_TRACE(t.retning);
    GaaTil(ror);
    ValgtObjekt.oObjekt.Retning = t.retning;
    ASSERT_TRUE(LagreData());
    Klikk(TegneVerktoy::Posisjon, 20, 30);
    // The first click sets the start and the tool waits for the end.
    EXPECT_FALSE(Startpunkt);
    EXPECT_EQ(Tegneverktoy.verktoy, TegneVerktoy::Posisjon);
    EXPECT_EQ(Lagret(ror).oObjekt.x, 20);
    TegneKlikk(50, 42);
    const RorRecord s = Lagret(ror);
    EXPECT_EQ(s.oObjekt.x, 20);
    EXPECT_EQ(s.oObjekt.y, 30);
    EXPECT_EQ(s.oObjekt.lengde, t.lengde);
    EXPECT_EQ(s.oObjekt.hoyde, t.hoyde);
    EXPECT_TRUE(Startpunkt);
    EXPECT_EQ(Tegneverktoy.verktoy, TegneVerktoy::Peker);
  }
}

TEST_F(TegningTest, LabelsArePlacedRelativeSwitchedOnByTheirButtonAndClearedByTheRightButton) {
  const int32_t ror = DataArk.DataPointer.Pos;
  Klikk(TegneVerktoy::Posisjon, 20, 30);
  TegneKlikk(60, 30);
  Klikk(TegneVerktoy::Rornummer, 25, 26);
  Klikk(TegneVerktoy::Diameter, 25, 33);
  RorRecord s = Lagret(ror);
  EXPECT_EQ(s.oNummer.x, 5);
  EXPECT_EQ(s.oNummer.y, -4);
  EXPECT_EQ(s.oNummer.Vis, 1);
  EXPECT_EQ(s.oDia.y, 3);
  EXPECT_EQ(s.oDia.Vis, 1);
  EXPECT_EQ(s.oTekst.Vis, 0);

  SlettEtikett(TegneVerktoy::Rornummer);
  s = Lagret(ror);
  const TegneObjekt null{};
  EXPECT_EQ(std::memcmp(&s.oNummer, &null, sizeof null), 0);
  EXPECT_EQ(s.oDia.Vis, 1);
}

TEST_F(TegningTest, RotationWrapsWithinTheTypesRange) {
  struct Tilfelle {
    int16_t type;
    int32_t start;
    bool medKlokken;
    int32_t ventet;
  } tilfeller[] = {
      {c_Kryss, 0, true, 0},   {c_Filter, 0, false, 0},  {c_Tank, 0, true, 0},  {c_Armatur, 0, false, 0},
      {c_Ventil, 0, true, 1},  {c_Ventil, 1, true, 0},   {c_Bend, 0, false, 3}, {c_Bend, 3, true, 0},
      {c_Tror, 2, true, 3},    {c_Muffe, 1, false, 0},   {c_Ror, 1, true, 0},   {c_Pumpe, 42, true, 0},
      {c_Pumpe, -5, false, 3}, {25, 3, true, 0},
  };
  for (const Tilfelle& t : tilfeller) {
    SCOPED_TRACE(testing::Message() << "type " << t.type << " start " << t.start);
    ValgtObjekt.RorDelType = t.type;
    ValgtObjekt.oObjekt.Retning = t.start;
    t.medKlokken ? RoterMedKlokken() : RoterMotKlokken();
    EXPECT_EQ(Lagret(DataArk.DataPointer.Pos).oObjekt.Retning, t.ventet);
  }
}

TEST_F(TegningTest, NudgesAreStoredAndStopAtTheEdgeOfTheField) {
  const int32_t ror = DataArk.DataPointer.Pos;
  FlyttObjekt(-1, 0);
  FlyttObjekt(0, 1);
  EXPECT_EQ(Lagret(ror).oObjekt.x, -1);
  EXPECT_EQ(Lagret(ror).oObjekt.y, 1);
  ValgtObjekt.oObjekt.x = 2147483647;
  FlyttObjekt(1, 0);
  EXPECT_EQ(Lagret(ror).oObjekt.x, 2147483647);
}

TEST_F(TegningTest, TheWalkSkipsTheBranchOfTheFirstComponentAndFollowsTheOthers) {
  // A tee first in its run: drawn, its branch not.
  ValgtObjekt.RorDelType = c_Tror;
  LagKalk();
  const int32_t hjem = DataArk.DataPointer.Pos;
  const int32_t skjult = NyStikk(DirRight, c_Ror);
  GaaTil(hjem);
  const auto r = [&] {
    Runde x{};
    x.tee = Ny(c_Tror);
    x.b1 = NyStikk(DirRight, c_Ror);
    GaaTil(x.tee);
    x.kryss = Ny(c_Kryss);
    x.k1 = NyStikk(DirRight, c_Ror);
    GaaTil(x.kryss);
    x.k2 = NyStikk(DirLeft, c_Ror);
    return x;
  }();
  GaaTil(r.k2);
  const std::vector<int32_t> rekke = TegneRekkefolge();
  EXPECT_EQ(rekke, (std::vector<int32_t>{hjem, r.tee, r.b1, r.kryss, r.k1, r.k2}));
  EXPECT_EQ(std::count(rekke.begin(), rekke.end(), skjult), 0);
  // The editor stays where it was.
  EXPECT_EQ(DataArk.DataPointer.Pos, r.k2);
  EXPECT_EQ(ValgtObjekt.RorDelType, c_Ror);
}

TEST_F(TegningTest, APointerClickSelectsTheSymbolWithinFourMillimetres) {
  const Runde r = LagRunde();
  Plasser(r.hjem, 10, 10);
  Plasser(r.tee, 13, 12);     // on the main line, within reach of home too
  Plasser(r.b1, 100, 100);    // a branch hit ...
  Plasser(r.p3, 103, 97);     // ... replaced by a later hit on the main line
  Plasser(r.k2, 50, 50);
  Plasser(r.flens, 150, 150);
  GaaTil(r.flens);
  bool hentet = false;
  TegneVinduer.HovedvinduSynlig = [] { return true; };
  TegneVinduer.HentData = [&] {
    hentet = true;
    HentData();
  };

  const struct {
    int32_t x, y, ventet;
  } klikk[] = {{12, 11, r.hjem}, {100, 99, r.p3}, {54, 46, r.k2}, {55, 50, r.k2}, {150, 150, r.flens}};
  for (const auto& k : klikk) {
    SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
    TegneKlikk(k.x, k.y);
    EXPECT_EQ(DataArk.DataPointer.Pos, k.ventet);
    EXPECT_EQ(ValgtPosisjon, k.ventet);
  }
  EXPECT_TRUE(hentet);
}

namespace {

struct Linjestykke {
  double ax, ay, bx, by;
};

// Whether two level or upright segments share more than a point.
bool Krysser(const Linjestykke& a, const Linjestykke& b) {
  const double ax0 = std::min(a.ax, a.bx), ax1 = std::max(a.ax, a.bx), ay0 = std::min(a.ay, a.by),
               ay1 = std::max(a.ay, a.by);
  const double bx0 = std::min(b.ax, b.bx), bx1 = std::max(b.ax, b.bx), by0 = std::min(b.ay, b.by),
               by1 = std::max(b.ay, b.by);
  return ax0 <= bx1 && bx0 <= ax1 && ay0 <= by1 && by0 <= ay1;
}

}  // namespace

TEST_F(TegningTest, AutomaticLayoutOfARunWithTeeAndCrossHasNoOverlapAndLeavesPlacedSymbolsAlone) {
  const Runde r = LagRunde();
  for (int32_t p : {r.hjem, r.p2, r.p3, r.b1, r.b1p, r.k1, r.k2}) {
    GaaTil(p);
    ValgtObjekt.RorLengde = p == r.p2 ? 400 : 20;  // one long pipe
    ValgtObjekt.RorNr.set(std::to_string(p % 1000));
    LagKalk();
  }
  // One symbol the user has already placed.
  Plasser(r.k1f, 180, 250);
  GaaTil(r.k1f);
  const RorRecord forHand = Lagret(r.k1f);
  Tegneverktoy.Farge = 0x800000;

  const TegneOmraade flate{190, 277};
  EXPECT_EQ(PlasserAutomatisk(flate), 12);
  EXPECT_EQ(DataArk.DataPointer.Pos, r.k1f);
  const RorRecord etter = Lagret(r.k1f);
  EXPECT_EQ(std::memcmp(&etter, &forHand, sizeof etter), 0);

  const std::vector<int32_t> alle = TegneRekkefolge();
  ASSERT_EQ(alle.size(), 13u);
  std::vector<Linjestykke> ror;
  std::vector<std::pair<int32_t, int32_t>> symboler;
  for (int32_t p : alle) {
    if (p == r.k1f) continue;
    const RorRecord s = Lagret(p);
    const TegneObjekt& o = s.oObjekt;
    SCOPED_TRACE(p);
    EXPECT_EQ(o.Farge, 0x800000);
    // Inside the page.
    EXPECT_GE(std::min(o.x, o.x + o.lengde), 0);
    EXPECT_LE(std::max(o.x, o.x + o.lengde), flate.bredde);
    EXPECT_GE(std::min(o.y, o.y + o.hoyde), 0);
    EXPECT_LE(std::max(o.y, o.y + o.hoyde), flate.hoyde);
    if (s.RorDelType == c_Ror) {
      EXPECT_TRUE(o.lengde == 0 || o.hoyde == 0);
      EXPECT_GE(std::abs(o.lengde) + std::abs(o.hoyde), 10);
      EXPECT_EQ(s.oNummer.Vis, 1);
      EXPECT_EQ(s.oDia.Vis, 1);
      // Shortened by a millimetre at each end: pipes meet only at symbols.
      const double lx = o.lengde > 0 ? 1 : o.lengde < 0 ? -1 : 0, ly = o.hoyde > 0 ? 1 : o.hoyde < 0 ? -1 : 0;
      ror.push_back({o.x + lx, o.y + ly, o.x + o.lengde - lx, o.y + o.hoyde - ly});
    } else {
      symboler.emplace_back(o.x, o.y);
    }
  }
  // The long pipe is drawn longer than the short ones on the main line.
  EXPECT_GT(std::abs(Lagret(r.p2).oObjekt.lengde), 2 * std::abs(Lagret(r.p3).oObjekt.lengde));
  // The tee's branch goes down and the cross's two branches go down and up.
  EXPECT_GT(Lagret(r.b1).oObjekt.hoyde, 0);
  EXPECT_GT(Lagret(r.k1).oObjekt.hoyde, 0);
  EXPECT_LT(Lagret(r.k2).oObjekt.hoyde, 0);

  for (size_t i = 0; i < ror.size(); ++i)
    for (size_t j = i + 1; j < ror.size(); ++j) EXPECT_FALSE(Krysser(ror[i], ror[j])) << i << " " << j;
  // Every symbol can be clicked on its own, and no pipe runs through one.
  for (size_t i = 0; i < symboler.size(); ++i) {
    for (size_t j = i + 1; j < symboler.size(); ++j)
      EXPECT_GT(std::max(std::abs(symboler[i].first - symboler[j].first),
                         std::abs(symboler[i].second - symboler[j].second)),
                4)
          << i << " " << j;
    const Linjestykke punkt{symboler[i].first - 0.5, symboler[i].second - 0.5, symboler[i].first + 0.5,
                            symboler[i].second + 0.5};
    for (const Linjestykke& l : ror) EXPECT_FALSE(Krysser(l, punkt)) << i;
  }

  // A second run of the command leaves everything where it is.
  std::map<int32_t, RorRecord> for2;
  for (int32_t p : alle) for2[p] = Lagret(p);
  EXPECT_EQ(PlasserAutomatisk(flate), 0);
  for (int32_t p : alle) {
    const RorRecord naa = Lagret(p);
    EXPECT_EQ(std::memcmp(&for2[p], &naa, sizeof naa), 0);
  }
}

TEST_F(TegningTest, TheEditorTellsAnOpenDrawingWhenItLoadsAnotherComponent) {
  const int32_t hjem = DataArk.DataPointer.Pos;
  const int32_t tee = Ny(c_Tror);
  int tegnet = 0;
  TegneVinduer.Tegn = [&] { ++tegnet; };
  ValgtPosisjon = hjem;
  GaaTil(tee);
  EXPECT_GT(tegnet, 0);
  // Loading alone does not move the highlight; a change the drawing shows does.
  EXPECT_EQ(ValgtPosisjon, hjem);
  updateobject(true);
  EXPECT_EQ(ValgtPosisjon, tee);
}

namespace {
// Every symbol's anchor and every pipe inside the area, and no two pipes
// crossing (each shortened by a millimetre at its ends, where pipes meet).
template <class Les>
void InnenforOgUtenKryss(const std::vector<int32_t>& alle, const TegneOmraade& flate, Les Lagret) {
  std::vector<Linjestykke> ror;
  for (int32_t p : alle) {
    const RorRecord s = Lagret(p);
    const TegneObjekt& o = s.oObjekt;
    SCOPED_TRACE(p);
    EXPECT_GE(std::min(o.x, o.x + o.lengde), 4);
    EXPECT_LE(std::max(o.x, o.x + o.lengde), flate.bredde - 4);
    EXPECT_GE(std::min(o.y, o.y + o.hoyde), 4);
    EXPECT_LE(std::max(o.y, o.y + o.hoyde), flate.hoyde - 4);
    if (s.RorDelType != c_Ror) continue;
    EXPECT_TRUE(o.lengde == 0 || o.hoyde == 0);
    EXPECT_GE(std::abs(o.lengde) + std::abs(o.hoyde), 10);
    const double lx = o.lengde > 0 ? 1 : o.lengde < 0 ? -1 : 0, ly = o.hoyde > 0 ? 1 : o.hoyde < 0 ? -1 : 0;
    ror.push_back({o.x + lx, o.y + ly, o.x + o.lengde - lx, o.y + o.hoyde - ly});
  }
  for (size_t i = 0; i < ror.size(); ++i)
    for (size_t j = i + 1; j < ror.size(); ++j)
      EXPECT_FALSE(Krysser(ror[i], ror[j])) << "(" << ror[i].ax << "," << ror[i].ay << ")-(" << ror[i].bx << ","
                                            << ror[i].by << ") (" << ror[j].ax << "," << ror[j].ay << ")-("
                                            << ror[j].bx << "," << ror[j].by << ")";
}
}  // namespace

TEST_F(TegningTest, AutomaticLayoutWrapsLongRunsIntoRowsInsideThePage) {
  // 60 components with garbage lengths, valves, a tee and a cross with
  // branches of their own.
  const double lengder[] = {std::nan(""), -5, 1e300, 0, 12, 80, 3};
  std::vector<int32_t> linje{DataArk.DataPointer.Pos};
  for (int i = 1; i < 44; ++i) {
    const int16_t type = i == 12 ? c_Tror : i == 30 ? c_Kryss : i % 7 == 3 ? c_Ventil : c_Ror;
    linje.push_back(Ny(type));
    ValgtObjekt.RorLengde = lengder[i % 7];
    ValgtObjekt.RorNr.set("1." + std::to_string(i));
    ASSERT_TRUE(LagreData());
  }
  auto gren = [&](int32_t fra, tDirection side, int n) {
    GaaTil(fra);
    NyStikk(side, c_Ror);
    for (int i = 1; i < n; ++i) {
      Ny(i % 3 == 1 ? c_Ventil : c_Ror);
      ValgtObjekt.RorLengde = 20;
      ValgtObjekt.RorNr.set("G" + std::to_string(i));
      ASSERT_TRUE(LagreData());
    }
  };
  gren(linje[12], DirRight, 6);
  gren(linje[30], DirRight, 5);
  gren(linje[30], DirLeft, 5);
  const std::vector<int32_t> alle = TegneRekkefolge();
  ASSERT_EQ(alle.size(), 60u);

  for (const TegneOmraade flate : {TegneOmraade{190, 277}, TegneOmraade{277, 190}}) {
    SCOPED_TRACE(flate.bredde);
    EXPECT_EQ(PlasserAutomatisk(flate, true), 60);
    InnenforOgUtenKryss(alle, flate, [this](int32_t p) { return Lagret(p); });
    // The main line runs in rows, the second back from right to left.
    int venstre = 0;
    for (int32_t p : linje) venstre += Lagret(p).oObjekt.lengde < 0;
    EXPECT_GT(venstre, 3);
    // Symbols do not lie on top of each other (neighbours without a pipe
    // between them touch).
    for (size_t i = 0; i < alle.size(); ++i)
      for (size_t j = i + 1; j < alle.size(); ++j) {
        const TegneObjekt a = Lagret(alle[i]).oObjekt, b = Lagret(alle[j]).oObjekt;
        if (Lagret(alle[i]).RorDelType == c_Ror || Lagret(alle[j]).RorDelType == c_Ror) continue;
        EXPECT_GT(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)), 2) << i << " " << j;
      }
  }
}

TEST_F(TegningTest, ABendTurnsTheLineAndItsQuarterJoinsThePipes) {
  // pipe, bend, pipe, bend, pipe: right, down, back to the left.
  std::vector<int32_t> p{DataArk.DataPointer.Pos};
  for (int16_t t : {c_Bend, c_Ror, c_Bend, c_Ror}) p.push_back(Ny(t));
  for (int32_t q : p) {
    GaaTil(q);
    ValgtObjekt.RorLengde = 10;
    ASSERT_TRUE(LagreData());
  }
  ASSERT_EQ(PlasserAutomatisk(TegneOmraade{190, 277}), 5);
  const TegneObjekt r1 = Lagret(p[0]).oObjekt, b1 = Lagret(p[1]).oObjekt, r2 = Lagret(p[2]).oObjekt,
                    b2 = Lagret(p[3]).oObjekt, r3 = Lagret(p[4]).oObjekt;
  EXPECT_GT(r1.lengde, 0);
  EXPECT_EQ(r1.hoyde, 0);
  EXPECT_EQ(r2.lengde, 0);
  EXPECT_GT(r2.hoyde, 0);
  EXPECT_LT(r3.lengde, 0);
  EXPECT_EQ(r3.hoyde, 0);
  // Right then down: the upper-right quarter from the first pipe's end to
  // the second pipe's start; down then left: the lower-right quarter.
  EXPECT_EQ(b1.Retning, 1);
  EXPECT_EQ(std::make_pair(b1.x, b1.y - 8), std::make_pair(r1.x + r1.lengde, r1.y));
  EXPECT_EQ(std::make_pair(b1.x + 8, b1.y), std::make_pair(r2.x, r2.y));
  EXPECT_EQ(b2.Retning, 2);
  EXPECT_EQ(std::make_pair(b2.x + 8, b2.y), std::make_pair(r2.x, r2.y + r2.hoyde));
  EXPECT_EQ(std::make_pair(b2.x, b2.y + 8), std::make_pair(r3.x, r3.y));
}

TEST_F(TegningTest, TheButtonLaysOutAgainForAnotherPageOnlyWhenTheUserSaysSo) {
  std::vector<int32_t> alle{DataArk.DataPointer.Pos};
  for (int i = 0; i < 24; ++i) {
    alle.push_back(Ny(i % 4 == 1 ? c_Flens : c_Ror));
    ValgtObjekt.RorLengde = 25;
    ASSERT_TRUE(LagreData());
  }
  // Nothing placed yet: no question.
  EXPECT_EQ(PlasserAutomatiskSpor(TegneOmraade{277, 190}), 25);
  EXPECT_TRUE(plat.questions.empty());
  EXPECT_EQ(AntallPlassert(), 25);
  std::map<int32_t, RorRecord> for_;
  for (int32_t p : alle) for_[p] = Lagret(p);

  // Narrower paper: "Nei" leaves the placed ones alone ...
  const TegneOmraade smal{150, 277};
  plat.answers = {false};
  EXPECT_EQ(PlasserAutomatiskSpor(smal), 0);
  ASSERT_EQ(plat.questions.size(), 1u);
  EXPECT_NE(plat.questions[0].find("25 objekter er plassert"), std::string::npos) << plat.questions[0];
  for (int32_t p : alle) {
    const RorRecord naa = Lagret(p);
    EXPECT_EQ(std::memcmp(&for_[p], &naa, sizeof naa), 0);
  }
  // ... "Ja" lays the whole run out again inside the new area.
  plat.answers = {true};
  EXPECT_EQ(PlasserAutomatiskSpor(smal), 25);
  InnenforOgUtenKryss(alle, smal, [this](int32_t p) { return Lagret(p); });
}



TEST_F(TegningTest, ABranchJustBeforeABendAtTheRowsEndDoesNotCrossTheReturnLeg) {
  // pipe, pipe, tee with a branch of three pipes, valve, bend, pipe, pipe:
  // the line turns down right after the tee.
  std::vector<int32_t> alle{DataArk.DataPointer.Pos};
  alle.push_back(Ny(c_Ror));
  const int32_t tee = Ny(c_Tror);
  alle.push_back(tee);
  for (int16_t t : {c_Ventil, c_Bend, c_Ror, c_Ror, c_Ror}) alle.push_back(Ny(t));
  GaaTil(tee);
  alle.push_back(NyStikk(DirRight, c_Ror));
  alle.push_back(Ny(c_Ror));
  alle.push_back(Ny(c_Ror));
  for (int32_t p : alle) {
    GaaTil(p);
    ValgtObjekt.RorLengde = 30;
    ASSERT_TRUE(LagreData());
  }
  const TegneOmraade flate{190, 277};
  EXPECT_EQ(PlasserAutomatisk(flate), static_cast<int>(alle.size()));
  InnenforOgUtenKryss(alle, flate, [this](int32_t p) { return Lagret(p); });
  // No level pipe is squeezed shorter than its diameter label ("110mm
  // SDR11", about 15 mm at 6 points), which would run into the leg.
  for (int32_t p : alle) {
    const TegneObjekt o = Lagret(p).oObjekt;
    if (Lagret(p).RorDelType == c_Ror && o.hoyde == 0) EXPECT_GE(std::abs(o.lengde), 16) << p;
  }
  // The branch hangs up, its tee's stub with it.
  EXPECT_EQ(Lagret(tee).oObjekt.Retning, 0);
  EXPECT_LT(Lagret(alle[8]).oObjekt.hoyde, 0);
}
