// The system drawing on a recording target: the symbol of each type and
// Retning, the labels, the highlight in the preview only, the header on
// paper, and records whose placements hold garbage.
#include <algorithm>
#include <climits>
#include <functional>
#include <cstring>
#include <sstream>

#include "app/hs_reg.h"
#include "Varvindu/editor_fixture.h"
#include "app/advarsler.h"
#include "output/OpptakFlate.h"
#include "output/Tegning.h"
#include "output/utskrift.h"

namespace {

class TegneTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ResetPrintEngine();
    // Paper without margins (a new user starts with 10 mm).
    for (const char* m : {"Skriver_ToppMarg", "Skriver_BunnMarg", "Skriver_VenstreMarg", "Skriver_HoyreMarg"})
      SetRegInt(m, 0);
    TegneVinduer = TegningVinduer{};
    ValgtPosisjon = 0;
  }
  void TearDown() override {
    ResetPrintEngine();
    EditorTest::TearDown();
  }
  // A4 paper at 10 device units per mm without margins: every mm value
  // appears times ten.
  OpptakFlate Papir() { return OpptakFlate(true, 2100, 2970, 254); }

  // What the procedure draws on paper, shapes only, in mm, one per line.
  std::string Former(const std::function<void()>& side) {
    OpptakFlate f = Papir();
    PrintPreView = side;
    TegnSide(f);
    std::ostringstream ut;
    for (const auto& op : f.ops) {
      if (op.kind == "text") continue;
      ut << op.kind;
      for (int v : op.v) ut << " " << v / 10;
      ut << "\n";
    }
    return ut.str();
  }
};

}  // namespace

TEST_F(TegneTest, EachTypeAndRetningDrawsItsSymbol) {
  struct Tilfelle {
    int16_t type, undertype;
    int32_t retning;
    const char* former;
  } tilfeller[] = {
      {c_Ror, 0, 0, "line 20 30 45 25\n"},
      {c_Flens, 0, 1, "rect 20 26 21 34\n"},
      {c_Flens, 0, 3, "rect 16 30 24 31\n"},
      {c_Flens, 0, 4, ""},
      {c_Bend, 0, 0, "arc 12 22 28 38 20 22 12 30\n"},
      {c_Bend, 0, 1, "arc 12 22 28 38 28 30 20 22\n"},
      {c_Bend, 0, 2, "arc 12 22 28 38 20 38 28 30\n"},
      {c_Bend, 0, 3, "arc 12 22 28 38 12 30 20 38\n"},
      {c_Tror, 0, 0, "line 17 30 23 30\nline 20 30 20 28\n"},
      {c_Tror, 0, 3, "line 20 27 20 33\nline 20 30 18 30\n"},
      {c_Kryss, 0, 2, "line 17 30 23 30\nline 20 27 20 33\n"},
      {c_Muffe, 0, 1, "rect 19 30 21 36\n"},
      {c_Reduksjon, 0, 1, "line 20 27 14 29\nline 20 33 14 31\nline 20 27 20 33\nline 14 29 14 31\n"},
      {c_Ventil, 0, 2, "line 20 27 20 33\nline 26 27 26 33\nline 20 27 26 33\nline 20 33 26 27\n"},
      {c_Pumpe, 0, 2, "ellipse 16 26 24 34\nline 20 26 20 34\nline 20 26 16 30\nline 20 34 16 30\n"},
      {c_Tank, 0, 0, "rect 20 30 28 38\n"},
      {c_Armatur, 0, 5, "rect 20 30 28 38\n"},
      {40, 0, 0, "rect 20 30 28 38\n"},
  };
  for (const Tilfelle& t : tilfeller) {
    SCOPED_TRACE(testing::Message() << "type " << t.type << " Retning " << t.retning);
    ValgtObjekt.RorDelType = t.type;
    ValgtObjekt.UnderType = t.undertype;
    ValgtObjekt.oObjekt.x = 20;
    ValgtObjekt.oObjekt.y = 30;
    ValgtObjekt.oObjekt.lengde = 25;
    ValgtObjekt.oObjekt.hoyde = -5;
    ValgtObjekt.oObjekt.Retning = t.retning;
    EXPECT_EQ(Former(tegnobjekt), t.former);
  }
  // The filter: a square with five hatch lines, eleven for a fine filter.
  ValgtObjekt.RorDelType = c_Filter;
  for (int16_t u : {0, 2}) {
    ValgtObjekt.UnderType = u;
    const std::string f = Former(tegnobjekt);
    EXPECT_EQ(f.rfind("rect 17 27 23 33\n", 0), 0u);
    EXPECT_EQ(std::count(f.begin(), f.end(), '\n'), u == 2 ? 12 : 6);
  }
  // A hidden component is not drawn at all.
  ValgtObjekt.Skjult = 1;
  EXPECT_EQ(Former(tegnobjekt), "");
}

TEST_F(TegneTest, LabelsShowTheirTextsWhereTheyArePlacedInTheirColourAndSize) {
  RorRecord& o = ValgtObjekt;
  o.oObjekt.x = 50;
  o.oObjekt.y = 60;
  o.RorNr.set("R7");
  o.Vare.Tekst.set("Hovedledning");
  o.VannMengd[1] = 12.5;
  o.TrykkTilNaa = 33.26;
  o.RorLengde = 100;
  auto vis = [](TegneObjekt& e, int x, int y) {
    e.Vis = 1;
    e.x = x;
    e.y = y;
    e.Font = 10;
    e.Farge = clNavy;
  };
  vis(o.oNummer, 2, -5);
  vis(o.oTekst, 0, 10);
  vis(o.oFlow, 0, 15);
  vis(o.oTrykk, 0, 20);
  vis(o.oLengde, 0, 25);
  vis(o.oVare, 0, 30);  // placed, but never written
  o.oDia.x = 5;         // placed but switched off
  struct {
    double kote;
    const char* tekst;
  } koter[] = {{2, "kote +2"}, {0, "kote 0"}, {-1.5, "kote -1.5"}};
  for (const auto& k : koter) {
    o.Kote = k.kote;
    vis(o.oKote, 0, 35);
    OpptakFlate f = Papir();
    PrintPreView = tegnobjekt;
    TegnSide(f);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"Hovedledning", "R7", "12.5 l/sec", "33.3 mws",
                                                   "100 meter", k.tekst}));
  }
  OpptakFlate f = Papir();
  PrintPreView = tegnobjekt;
  TegnSide(f);
  const auto* nr = f.FindText("R7");
  ASSERT_NE(nr, nullptr);
  EXPECT_EQ(nr->v, (std::vector<int>{520, 550}));
  EXPECT_EQ(nr->font.color, clNavy);
  EXPECT_EQ(nr->font.pixelSize, 35);  // 10 points at 254 dpi
}

TEST_F(TegneTest, TheSelectedComponentIsRedWithMarkersInThePreviewButNotOnPaper) {
  const int32_t hjem = DataArk.DataPointer.Pos;
  Ny(c_Tror);
  ValgtObjekt.oObjekt.x = 50;  // beside the pipe's end, Retning 0
  ValgtObjekt.oObjekt.y = 10;
  ValgtObjekt.oObjekt.Retning = 0;
  ASSERT_TRUE(LagreData());
  GaaTil(hjem);
  ValgtObjekt.oObjekt.x = 10;
  ValgtObjekt.oObjekt.y = 10;
  ValgtObjekt.oObjekt.lengde = 30;
  ValgtObjekt.oObjekt.Farge = clBlue;
  ValgtObjekt.oNummer.Vis = 1;
  ValgtObjekt.RorNr.set("1");
  ASSERT_TRUE(LagreData());
  SetRegStr("Firma_Navn", "Rørlegger AS");
  SetRegStr("Firma_Telefon", "12345678");

  OpptakFlate skjerm;
  SetPreviewCanvas(&skjerm);
  PrintPreView = paintTheBox;
  ResetView();
  paintTheBox();
  EXPECT_EQ(ValgtPosisjon, hjem);
  bool rod = false, prikk = false;
  for (const auto& op : skjerm.ops) {
    if (op.kind == "line" && op.v == std::vector<int>{50, 50, 200, 50}) rod = op.pen.color == RGB(255, 0, 0);
    if (op.kind == "rect" && op.pen.color == RGB(0, 255, 0)) prikk = true;
  }
  EXPECT_TRUE(rod);
  EXPECT_TRUE(prikk);
  EXPECT_TRUE(skjerm.Texts() == std::vector<std::string>{"1"});

  // On paper: the header with the run's name, the company line below the
  // printable area, the component's own colour and no markers.
  OpptakFlate papir = Papir();
  TegnSide(papir);
  const auto tekster = papir.Texts();
  EXPECT_EQ(tekster[0], "Rørlegger AS");
  EXPECT_EQ(tekster[1], "Rør 1");
  // the company leads the header already; the line below carries the rest
  const auto* info = papir.FindText("  Telefon: 12345678 Org.nr:   Kontonr.:");
  ASSERT_NE(info, nullptr);
  EXPECT_GT(info->v[1], PView.Bottom);
  for (const auto& op : papir.ops) {
    EXPECT_NE(op.pen.color, RGB(255, 0, 0));
    EXPECT_NE(op.pen.color, RGB(0, 255, 0));
  }
  // The run is walked: the tee at (50, 10) is drawn too, its bar from 47 to
  // 53 mm and its leg 2 mm up, and the editor stays on the pipe. On paper
  // the drawing sits 12 mm lower, below the header (the pipe: y 22 mm).
  const auto har = [&](const std::vector<int>& v) {
    return std::any_of(papir.ops.begin(), papir.ops.end(),
                       [&](const OpptakFlate::Op& op) { return op.kind == "line" && op.v == v; });
  };
  EXPECT_TRUE(har({100, 220, 400, 220}));
  EXPECT_TRUE(har({470, 220, 530, 220}));
  EXPECT_TRUE(har({500, 220, 500, 200}));
  EXPECT_EQ(DataArk.DataPointer.Pos, hjem);
}

TEST_F(TegneTest, GarbagePlacementsDrawWithoutHarm) {
  const int32_t verdier[] = {INT_MAX, INT_MIN, -1, 0, 123456789};
  int n = 0;
  for (int16_t type = 0; type <= 13; ++type) {
    if (type != c_Ror) Ny(std::min<int16_t>(type, 12));
    RorRecord& o = ValgtObjekt;
    o.RorDelType = type == 13 ? -7 : type;
    std::memset(&o.oObjekt, 0xA5, sizeof o.oObjekt);
    o.oObjekt.Tykkelse = n % 2 ? 32767 : -32768;
    o.oObjekt.x = verdier[n % 5];
    o.oObjekt.y = verdier[(n + 2) % 5];
    o.oObjekt.lengde = verdier[(n + 1) % 5];
    o.oObjekt.hoyde = verdier[(n + 3) % 5];
    o.oObjekt.Retning = verdier[(n + 4) % 5];
    for (TegneObjekt* e : {&o.oNummer, &o.oDia, &o.oKote, &o.oTekst}) {
      std::memset(e, 0xFF, sizeof *e);
      e->Font = static_cast<int16_t>(n % 3 == 0 ? 0 : n % 3 == 1 ? -32768 : 32767);
      e->x = verdier[(n + 1) % 5];
    }
    ASSERT_TRUE(LagreData());
    ++n;
  }
  OpptakFlate skjerm;
  SetPreviewCanvas(&skjerm);
  PrintPreView = paintTheBox;
  ResetView();
  paintTheBox();
  OpptakFlate papir = Papir();
  TegnSide(papir);
  for (const OpptakFlate* f : {&skjerm, &papir}) {
    EXPECT_GT(f->ops.size(), 20u);
    for (const auto& op : f->ops) {
      EXPECT_GE(op.font.pixelSize, 1);
      EXPECT_GE(op.pen.width, 1);
    }
  }
  // On paper no garbage pen or font is larger than the tool offers: 5 mm
  // (10 units per mm) and 32 points.
  for (const auto& op : papir.ops) {
    EXPECT_LE(op.pen.width, 50) << op.kind;
    EXPECT_LE(op.font.pixelSize, 32 * 254 / 72 + 1) << op.kind;
  }
}

TEST_F(TegneTest, AClickInThePreviewIsTurnedIntoMillimetresOfThePage) {
  const int32_t flens = Ny(c_Flens);
  OpptakFlate skjerm;
  SetPreviewCanvas(&skjerm);
  ZoomSize = 4;
  ResetView();
  VelgVerktoy(TegneVerktoy::Posisjon);
  TegneBoksMouseDown(0, 0, 163, 81);
  EXPECT_EQ(Lagret(flens).oObjekt.x, 40);
  EXPECT_EQ(Lagret(flens).oObjekt.y, 20);
}

TEST_F(TegneTest, AbsurdPenAndFontSizesAreDrawnAtTheLargestTheToolOffersWithAWarning) {
  ValgtObjekt.RorNr.set("R-9");
  ValgtObjekt.oObjekt.x = 20, ValgtObjekt.oObjekt.y = 30, ValgtObjekt.oObjekt.lengde = 50;
  ValgtObjekt.oObjekt.Tykkelse = 32767;
  ValgtObjekt.oNummer.Vis = 1;
  ValgtObjekt.oNummer.Font = 32767;
  ASSERT_TRUE(LagreData());
  AdvarselFormExists = true;
  SlettAdvarsler();
  PrintPreView = paintTheBox;
  for (int gang = 0; gang < 2; ++gang) {
    OpptakFlate papir = Papir();
    TegnSide(papir);
    for (const auto& op : papir.ops) {
      EXPECT_LE(op.pen.width, 50) << op.kind;            // 5 mm at 10 units per mm
      EXPECT_LE(op.font.pixelSize, 32 * 254 / 72 + 1);  // 32 points
    }
    const auto t = papir.Texts();
    EXPECT_NE(std::find(t.begin(), t.end(), "R-9"), t.end());
  }
  // Said once, not on every repaint.
  std::vector<std::string> sagt;
  for (const std::string& a : AdvarselListe)
    if (a.find("Tegningen") != std::string::npos) sagt.push_back(a);
  ASSERT_EQ(sagt.size(), 2u);
  EXPECT_NE(sagt[0].find("linjebredden 32767 for \"R-9\""), std::string::npos) << sagt[0];
  EXPECT_NE(sagt[1].find("skriftstørrelsen 32767"), std::string::npos) << sagt[1];
  AdvarselFormExists = false;
}

TEST_F(TegneTest, ADrawingTallerThanThePageIsDrawnPageByPageAndClickedOnItsPage) {
  // Without margins a page is 297 mm: a pipe on page 1, an upright pipe
  // from page 1 into page 2, and a flange on page 2.
  ValgtObjekt.oObjekt = TegneObjekt{};
  ValgtObjekt.oObjekt.x = 10, ValgtObjekt.oObjekt.y = 20, ValgtObjekt.oObjekt.lengde = 50;
  ASSERT_TRUE(LagreData());
  Ny(c_Ror);
  ValgtObjekt.oObjekt = TegneObjekt{};
  ValgtObjekt.oObjekt.x = 100, ValgtObjekt.oObjekt.y = 250, ValgtObjekt.oObjekt.hoyde = 100;
  ValgtObjekt.oObjekt.Retning = 1;
  ASSERT_TRUE(LagreData());
  const int32_t flens = Ny(c_Flens);
  ValgtObjekt.oObjekt = TegneObjekt{};
  ValgtObjekt.oObjekt.x = 30, ValgtObjekt.oObjekt.y = 297 + 40;
  ASSERT_TRUE(LagreData());

  OpptakFlate skjerm;
  SetPreviewCanvas(&skjerm);
  ZoomSize = 10;  // device units are tenths of a mm
  PrintPreView = paintTheBox;
  const auto side = [&](int nr) {
    skjerm.ops.clear();
    SideNr = nr;
    ResetView();
    SideAntall = 1;
    paintTheBox();
    std::vector<std::vector<int>> ut;
    for (const auto& op : skjerm.ops)
      if (op.kind == "line" || op.kind == "rect") ut.push_back(op.v);
    return ut;
  };
  const auto har = [](const std::vector<std::vector<int>>& v, std::vector<int> s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  // Page 1: the first pipe whole, the upright one down to the foot room.
  auto former = side(0);
  EXPECT_EQ(SideAntall, 2);
  EXPECT_TRUE(har(former, {100, 200, 600, 200}));
  EXPECT_TRUE(har(former, {1000, 2500, 1000, 2840}));
  EXPECT_FALSE(har(former, {300, 3330, 310, 3410}));
  EXPECT_NE(skjerm.FindText("A: til side 2"), nullptr);
  // Page 2: the flange 40 mm down, the pipe on from the top room.
  former = side(1);
  EXPECT_TRUE(har(former, {300, 360, 310, 440}));
  EXPECT_TRUE(har(former, {1000, 30, 1000, 530}));
  EXPECT_FALSE(har(former, {100, 200, 600, 200}));
  EXPECT_NE(skjerm.FindText("A: fra side 1"), nullptr);
  // A page beyond the last shows the last.
  side(5);
  EXPECT_NE(skjerm.FindText("A: fra side 1"), nullptr);

  // "Posisjon" on page 2 stores the point of page 2.
  GaaTil(flens);
  side(1);
  VelgVerktoy(TegneVerktoy::Posisjon);
  TegneBoksMouseDown(0, 0, 500, 700);
  EXPECT_EQ(Lagret(flens).oObjekt.x, 50);
  EXPECT_EQ(Lagret(flens).oObjekt.y, 297 + 70);

  // Printing every page (as "Lagre som PDF ..." does, with no repaint of
  // the preview after it) leaves a click on the page the preview shows.
  side(0);
  OpptakFlate papir = Papir();
  for (SideNr = 0; SideNr < 2; ++SideNr) TegnSide(papir);
  SideNr = 0;
  ResetView();
  VelgVerktoy(TegneVerktoy::Posisjon);
  TegneBoksMouseDown(0, 0, 500, 700);
  EXPECT_EQ(Lagret(flens).oObjekt.y, 70);
}
