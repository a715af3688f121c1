// The print engine's page model and routines against a recording target.
#include <climits>

#include "app/hs_reg.h"
#include "output/OpptakFlate.h"
#include "output/utskrift.h"
#include "support/testenv.h"

namespace {

// Each test starts and ends with ResetPrintEngine, because the engine keeps its state in globals.
// SetUp registers `preview` as the preview canvas, so anything drawn outside a paper run is
// recorded there.
class PrintEngine : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    ResetPrintEngine();
    SetPreviewCanvas(&preview);
  }
  void TearDown() override {
    ResetPrintEngine();
    VarnholtTest::TearDown();
  }
  // The arguments run left, top, right, bottom, while the registry keys are written top-first.
  // Values are in mm: at zoom 5, a left margin of 10 becomes PView.Left 50.
  void Margins(int left, int top, int right, int bottom) {
    SetRegInt("Skriver_VenstreMarg", left);
    SetRegInt("Skriver_ToppMarg", top);
    SetRegInt("Skriver_HoyreMarg", right);
    SetRegInt("Skriver_BunnMarg", bottom);
  }
  // Runs `page` on an A4 portrait paper target of 10 device units per mm.
  template <class F>
  void OnPaper(OpptakFlate& paper, F page) {
    // The engine finds the page routine through the global PrintPreView, so it must be assigned
    // before TegnSide runs it on `paper`.
    PrintPreView = page;
    TegnSide(paper);
  }

  // Tests read both its recorded ops and its current pen and font, which show what the engine last
  // set on the preview.
  OpptakFlate preview;
};

// Zoom 5 gives 5 units per mm. The page is 210 × 297 mm, so it measures 1050 × 1485 units. The
// right edge is 1050 - 15·5 - 1 = 974 and the bottom is 1485 - 25·5 - 1 = 1359. XCenter is (974 -
// 50) / 2 / 5, which is 92 in integer arithmetic. Roter swaps the sides and stores the rotation in
// the registry.
TEST_F(PrintEngine, ResetViewInThePreviewFollowsZoomMarginsAndRotation) {
  Margins(10, 20, 15, 25);
  ZoomSize = 5;
  ResetView();
  EXPECT_EQ(PixPrMM, 5);
  EXPECT_EQ(PaintBoxWidth, 1050);
  EXPECT_EQ(PaintBoxHeight, 1485);
  EXPECT_EQ(Xpluss, 10);
  EXPECT_EQ(Ypluss, 20);
  EXPECT_EQ(PView.Left, 50);
  EXPECT_EQ(PView.Top, 100);
  EXPECT_EQ(PView.Right, 1050 - 75 - 1);
  EXPECT_EQ(PView.Bottom, 1485 - 125 - 1);
  EXPECT_EQ(XcenterView, 974 / 2);
  EXPECT_EQ(YCenterView, 1359 / 2);
  EXPECT_EQ(XCenter, (974 - 50) / 2 / 5);
  EXPECT_EQ(YCenter, (1359 - 100) / 2 / 5);
  EXPECT_EQ(XplussEnd, 974 / 5);
  EXPECT_EQ(YplussEnd, 1359 / 5);

  Roter();
  EXPECT_TRUE(RotatedView);
  EXPECT_EQ(PaintBoxWidth, 1485);
  EXPECT_EQ(PaintBoxHeight, 1050);
  EXPECT_TRUE(GetRegBoolean("RotatedView"));
}

// Both orientations give 2100 / 210 = 10 units per mm. PrintOutPut is true only during the page,
// and PrintCanvas returns to the preview afterwards.
TEST_F(PrintEngine, PaperScaleComesFromTheShortSide) {
  for (auto [w, h] : {std::pair{2100, 2970}, std::pair{2970, 2100}}) {
    OpptakFlate paper(true, w, h, 254);
    double seen = 0;
    OnPaper(paper, [&] { seen = PixPrMM; EXPECT_TRUE(PrintOutPut); });
    EXPECT_EQ(seen, 10);
    EXPECT_FALSE(PrintOutPut);
    EXPECT_EQ(PrintCanvas, &preview);
  }
}

// At zoom 6, a width of 2 is two thirds of a mm at 6 units per mm, which gives 4 units. Zero and
// negative widths still give 1 unit, and INT_MAX stops at 10000.
TEST_F(PrintEngine, PenWidthIsThirdsOfAMillimetreAtLeastOneUnit) {
  struct Case { int zoom, w, expected; } cases[] = {
      {2, 1, 1}, {6, 2, 4}, {5, 3, 3}, {9, 1, 3}, {6, 0, 1}, {6, -5, 1}, {6, INT_MAX, 10000}};
  for (const Case& c : cases) {
    ZoomSize = c.zoom;
    ResetView();
    SetPen(c.w);
    EXPECT_EQ(preview.pen.width, c.expected) << "zoom " << c.zoom << " W " << c.w;
  }
}

// On paper, 10 points at 254 dpi is 10 / 72 · 254 ≈ 35.3, which gives 35 pixels. In the preview
// the size is scaled by the zoom instead.
TEST_F(PrintEngine, FontSizeKeepsItsSizeOnThePageAtEveryZoom) {
  ZoomSize = 5;
  ResetView();
  SetFontSize(10);
  EXPECT_EQ(FontSize, 13);  // round(10 / 3.85 * 5)
  EXPECT_EQ(preview.font.pixelSize, 17);
  SetFontSize(0);  // a record's font size 0 still gives readable text
  EXPECT_EQ(FontSize, 10);  // as 8 points

  OpptakFlate paper(true, 2100, 2970, 254);
  int size = 0, pixels = 0;
  OnPaper(paper, [&] {
    SetFont("Arial", 10);
    size = FontSize;
    pixels = paper.font.pixelSize;
  });
  EXPECT_EQ(size, 10);
  EXPECT_EQ(pixels, 35);  // 10 pt at 254 dpi
}

// Coordinates are mm offsets from the origin (Xpluss, Ypluss), which starts at the margins (10,
// 20). setXPluss(5) and setYPluss(-2) move the origin to (15, 18). The rectangle's corner (4, 3)
// therefore lands at (190, 210). The rectangle, ellipse and arc take corner coordinates.
TEST_F(PrintEngine, LinesAndShapesAreInMillimetresFromTheOrigin) {
  OpptakFlate paper(true, 2100, 2970, 254);
  Margins(10, 20, 10, 10);
  OnPaper(paper, [] {
    PrintLine(10, 10, 0, 5);
    setXPluss(5);
    setYPluss(-2);
    PrintRectangle(0, 0, 4, 3);
    PrintEllipse(1, 1, 2, 2);
    PrintArc(0, 0, 10, 10, 10, 5, 0, 5);
  });
  ASSERT_EQ(paper.ops.size(), 4u);
  EXPECT_EQ(paper.ops[0].v, (std::vector<int>{200, 300, 200, 350}));  // vertical 5 mm
  EXPECT_EQ(paper.ops[1].v, (std::vector<int>{150, 180, 190, 210}));
  EXPECT_EQ(paper.ops[2].v, (std::vector<int>{160, 190, 170, 200}));
  EXPECT_EQ(paper.ops[3].v, (std::vector<int>{150, 180, 250, 280, 250, 230, 150, 230}));
}

// Only direction 3 (right) and direction 5 (down) record anything, each as an 8-point polygon.
// With Size 4 the tip lies 10 mm beyond the start: X 10 becomes 20 mm (200 units), and Y 20
// becomes 30 mm (300 units).
TEST_F(PrintEngine, ArrowsPointRightOrDownAndNothingElse) {
  OpptakFlate paper(true, 2100, 2970, 254);
  OnPaper(paper, [] {
    PrintArrow(10, 20, 4, 3);
    PrintArrow(10, 20, 4, 5);
    for (int d : {0, 1, 2, 4, 6, -3, 99}) PrintArrow(10, 20, 4, d);
  });
  ASSERT_EQ(paper.ops.size(), 2u);
  auto maxX = [](const OpptakFlate::Op& o) {
    TegnePunkt m = o.points[0];
    for (auto p : o.points) if (p.x > m.x) m = p;
    return m;
  };
  auto maxY = [](const OpptakFlate::Op& o) {
    TegnePunkt m = o.points[0];
    for (auto p : o.points) if (p.y > m.y) m = p;
    return m;
  };
  ASSERT_EQ(paper.ops[0].points.size(), 8u);
  EXPECT_EQ(maxX(paper.ops[0]).x, 200);  // tip 2.5 x Size to the right
  EXPECT_EQ(maxX(paper.ops[0]).y, 200);  // at the height Y
  EXPECT_EQ(paper.ops[0].points[1].x, 100);  // shaft starts at X
  EXPECT_EQ(maxY(paper.ops[1]).y, 300);  // tip 2.5 x Size below
  EXPECT_EQ(maxY(paper.ops[1]).x, 100);
}

// Ypluss grows by lines × Yheight, rounded half to even. For example, 0.5·5 = 2.5 gives 2 and
// 1.5·5 = 7.5 gives 8. Negative counts move up: 10 - 4 = 6. A huge product stops at 1000000.
TEST_F(PrintEngine, LineFeedRoundsHalvesToEven) {
  struct Case { int yheight, ypluss; double lines; int expected; } cases[] = {
      {5, 0, 0.5, 2}, {5, 0, 1.5, 8}, {3, 10, 1, 13}, {4, 10, -1, 6}, {7, 0, 1e300, 1000000}};
  for (const Case& c : cases) {
    Yheight = c.yheight;
    Ypluss = c.ypluss;
    Linjened(c.lines);
    EXPECT_EQ(Ypluss, c.expected) << c.lines;
  }
}

// ZoomUt does not go below 1. The expected values match the largest zoom whose page fits the
// screen. 3 · 297 = 891 fits 1080 while 1188 does not. For the width, 9 · 210 = 1890 fits 1920.
// When rotated, the 210 mm side must fit 1080, which gives 5.
TEST_F(PrintEngine, ZoomCommands) {
  ZoomSize = 1;
  ZoomUt();
  EXPECT_EQ(ZoomSize, 1);
  ZoomInn();
  EXPECT_EQ(ZoomSize, 2);
  ZoomHeleSiden(1080);
  EXPECT_EQ(ZoomSize, 3);
  ZoomSidebredde(1920);
  EXPECT_EQ(ZoomSize, 9);
  RotatedView = true;
  ZoomHeleSiden(1080);
  EXPECT_EQ(ZoomSize, 5);
  ZoomHeleSiden(100);  // tiny screen: still a page
  EXPECT_EQ(ZoomSize, 1);
}

// The recording target measures text as 1.2 × pixelSize high and 0.6 × pixelSize wide per
// character. Yheight and MaxXWidth are read just after the ten-character line. `after` is the
// advance that OkPrintNext makes once IncYOn is set.
TEST_F(PrintEngine, TextRoutinesTrackLineHeightWidthAndAlignment) {
  OpptakFlate paper(true, 2100, 2970, 254);
  Margins(10, 10, 20, 10);
  int yheight = 0, maxw = 0, after = 0;
  OnPaper(paper, [&] {
    SetFont("Arial", 10);  // 35 units: sample 42 high, 21 per character
    PrintXY(0, 0, "abcdefghij");
    yheight = Yheight;
    maxw = MaxXWidth;
    WriteFromRight(0, "abcd");
    IncYOn = true;
    int before = Ypluss;
    OkPrintNext("neste");
    after = Ypluss - before;
    WriteFromLeft(3, "venstre");
  });
  EXPECT_EQ(yheight, 5);   // trunc(42 / 10) + 1
  EXPECT_EQ(maxw, 21);     // trunc(210 / 10)
  EXPECT_EQ(after, 5);
  const auto* right = paper.FindText("abcd");
  ASSERT_TRUE(right);
  // Right edge of the text within 1 mm inside the right margin (x 1899).
  int end = right->v[0] + 4 * 21;
  EXPECT_LE(end, 1899);
  EXPECT_GT(end, 1899 - 20);
  EXPECT_EQ(paper.FindText("venstre")->v[0], 140);
  EXPECT_EQ(paper.FindText("neste")->v[0], 110);
}

// Rotation is given in tenths of a degree, so 900 is 90°. The following PrintXY is recorded
// unrotated.
TEST_F(PrintEngine, RotatedTextTurnsOnlyThatText) {
  OpptakFlate paper(true, 2100, 2970, 254);
  OnPaper(paper, [] {
    PrintRotated(900, 10, 10, "opp");
    PrintXY(0, 0, "rett");
  });
  EXPECT_EQ(paper.FindText("opp")->font.rotation, 900);
  EXPECT_EQ(paper.FindText("rett")->font.rotation, 0);
}

// With Skriver_BrukFarge at -2, a requested colour is replaced by black.
TEST_F(PrintEngine, FontColourIsBlackWhenColourIsSwitchedOff) {
  SetFontColor(clRed);
  EXPECT_EQ(preview.font.color, clRed);
  SetRegInt("Skriver_BrukFarge", -2);
  SetFontColor(clRed);
  EXPECT_EQ(preview.font.color, clBlack);
}

// Both calls set bit 2 and draw a 2 mm square from (10, 10) mm. Bits 16|1|8 give a green pen with
// solid black fill, while without them the pen is black and there is no fill. Bit 4 adds a cross
// through the centre (11, 11) reaching 2 mm each way.
TEST_F(PrintEngine, DotBitsChoosePenBrushAndShape) {
  OpptakFlate paper(true, 2100, 2970, 254);
  OnPaper(paper, [] {
    PrintDot(10, 10, 2 | 16 | 1 | 8);
    PrintDot(10, 10, 2 | 4);
  });
  ASSERT_EQ(paper.ops.size(), 4u);
  EXPECT_EQ(paper.ops[0].kind, "rect");
  EXPECT_EQ(paper.ops[0].v, (std::vector<int>{100, 100, 120, 120}));
  EXPECT_EQ(paper.ops[0].pen.color, RGB(0, 255, 0));
  EXPECT_EQ(paper.ops[0].brush.color, clBlack);
  EXPECT_EQ(paper.ops[0].brush.style, BrushStyle::Solid);
  EXPECT_EQ(paper.ops[1].pen.color, clBlack);
  EXPECT_EQ(paper.ops[1].brush.style, BrushStyle::Clear);
  EXPECT_EQ(paper.ops[2].v, (std::vector<int>{90, 110, 130, 110}));
  EXPECT_EQ(paper.ops[3].v, (std::vector<int>{110, 90, 110, 130}));
}

// The pattern is drawn with a white pen and a black hatch. Afterwards the canvas is left with a
// black pen and a solid white brush, whatever was set before.
TEST_F(PrintEngine, PatternLeavesBlackPenAndWhiteBrush) {
  OpptakFlate paper(true, 2100, 2970, 254);
  OnPaper(paper, [] { PrintPattern(0, 0, 10, 10, BrushStyle::DiagCross); });
  ASSERT_EQ(paper.ops.size(), 1u);
  EXPECT_EQ(paper.ops[0].pen.color, clWhite);
  EXPECT_EQ(paper.ops[0].brush.style, BrushStyle::DiagCross);
  EXPECT_EQ(paper.ops[0].brush.color, clBlack);
  EXPECT_EQ(paper.pen.color, clBlack);
  EXPECT_EQ(paper.brush.color, clWhite);
  EXPECT_EQ(paper.brush.style, BrushStyle::Solid);
}

// With spacing 4 up to XplussEnd 20 and YplussEnd 8, there are vertical lines at x 0, 4, …, 20
// (six) and horizontal lines at y 0, 4, 8 (three). Zero or negative spacing adds nothing. The grid
// pen is 1 unit, and the earlier blue pen is restored.
TEST_F(PrintEngine, GridCoversThePrintableAreaAndRestoresTheColour) {
  OpptakFlate paper(true, 2100, 2970, 254);
  Margins(0, 0, 0, 0);
  OnPaper(paper, [] {
    SetColor(clBlue);
    XplussEnd = 20;
    YplussEnd = 8;
    RuteNett(0, 4, 0, 0, clRed);
    RuteNett(0, 0, 0, 0, clRed);  // no spacing: nothing, and no endless loop
    RuteNett(0, -4, 0, 0, clRed);
  });
  ASSERT_EQ(paper.ops.size(), 6u + 3u);  // x = 0,4,..,20 and y = 0,4,8
  EXPECT_EQ(paper.ops[0].v, (std::vector<int>{0, 0, 0, 80}));
  EXPECT_EQ(paper.ops[6].v, (std::vector<int>{10, 0, 200, 0}));
  EXPECT_EQ(paper.ops[0].pen.color, clRed);
  EXPECT_EQ(paper.ops[0].pen.width, 1);
  EXPECT_EQ(paper.pen.color, clBlue);
}

// Every recorded coordinate stays within ±1000000 units, and an absurd font size still gives a
// positive pixel size. A zero-sized page at 0 dpi still records nopaint's text.
TEST_F(PrintEngine, GarbageNeverBreaksThePage) {
  OpptakFlate paper(true, 2100, 2970, 254);
  OnPaper(paper, [] {
    PrintLine(INT_MAX, INT_MIN, INT_MAX, INT_MAX);
    PrintRectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    PrintArrow(INT_MAX, INT_MAX, INT_MAX, 3);
    PrintArrow(-5, -5, -3, 5);
    setXPluss(INT_MAX);
    setYPluss(INT_MIN);
    PrintXY(INT_MAX, INT_MAX, "langt ute");
    PrintRotated(INT_MIN, 0, 0, "snudd");
    SetFont("", 0);
    SetFontSize(INT_MAX);
    PrintXY(0, 0, "stor");
  });
  for (const auto& op : paper.ops) {
    for (int v : op.v) EXPECT_LE(std::abs(static_cast<long long>(v)), 1000000LL) << op.kind;
    for (auto p : op.points) EXPECT_LE(std::abs(p.x), 1000000);
  }
  EXPECT_TRUE(paper.FindText("stor"));
  EXPECT_GT(paper.FindText("stor")->font.pixelSize, 0);

  // A target without a page and a preview without a window still draw.
  OpptakFlate empty(true, 0, 0, 0);
  OnPaper(empty, nopaint);
  EXPECT_FALSE(empty.Texts().empty());
  // The preview window closes while its canvas is the one drawn on: the
  // engine lets go of it at once, and what is drawn later goes nowhere
  // instead of into a canvas that is gone.
  ScreenPrint();
  ASSERT_EQ(PrintCanvas, &preview);
  // Clearing the preview canvas during ScreenPrint moves PrintCanvas to whatever PreviewCanvas()
  // now returns, so later drawing never reaches `preview`.
  SetPreviewCanvas(nullptr);
  EXPECT_NE(PrintCanvas, &preview);
  EXPECT_EQ(PrintCanvas, PreviewCanvas());
  const size_t foer = preview.ops.size();
  ResetView();
  nopaint();
  EXPECT_EQ(preview.ops.size(), foer);
}

// The header leaves IncYOn on. The title is white. The frame spans the margins: 100 to 2100 - 100
// - 1 = 1999 across, and down to 2970 - 100 - 1 = 2869. The first grid line lies at y 350, which
// is 25 mm below the top margin.
TEST_F(PrintEngine, PageHeaderCarriesTitleCompanyAndContacts) {
  SetRegStr("Firma_Navn", "Rørlegger Hansen AS");
  SetRegStr("Firma_PostNr", "7010");
  SetRegStr("Firma_PostSted", "Trondheim");
  SetRegStr("Firma_Epost", "post@hansen.no");
  SetRegStr("Firma_Telefon", "73 00 00 00");
  SetRegStr("Firma_OrgNr", "987 654 321");
  SetRegStr("Skriver_HeaderFont", "Verdana");
  Margins(10, 10, 10, 10);
  OpptakFlate paper(true, 2100, 2970, 254);
  bool incy = false;
  OnPaper(paper, [&] {
    PrintPageHeader("FILTER");
    incy = IncYOn;
  });
  EXPECT_TRUE(incy);
  const auto* title = paper.FindText("FILTER");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->font.color, clWhite);
  EXPECT_EQ(paper.FindText("Rørlegger Hansen AS")->font.name, "Verdana");
  EXPECT_TRUE(paper.FindText("7010 Trondheim"));
  // Labels in one column, values in the next, line by line.
  const auto* label = paper.FindText("e-post:");
  const auto* value = paper.FindText("post@hansen.no");
  ASSERT_TRUE(label && value);
  EXPECT_EQ(label->v[1], value->v[1]);
  EXPECT_GT(value->v[0], label->v[0] + 20);
  EXPECT_LT(paper.FindText("e-post:")->v[1], paper.FindText("org.nr.:")->v[1]);
  // Frame first, then the grid below the title band.
  EXPECT_EQ(paper.ops[0].kind, "rect");
  EXPECT_EQ(paper.ops[0].v, (std::vector<int>{100, 100, 1999, 2869}));
  EXPECT_EQ(paper.ops[1].pen.color, RGB(176, 255, 255));
  EXPECT_EQ(paper.ops[1].v[1], 350);
}

// The telefax appears only once Firma_Telefax is set. With the second argument true, the info line
// goes below the printable bottom of 2969. With pre-printed paper (Skriver_FortryktHeader and
// PrnLHJH) only the title is written, placed far right. PrinterTitle keeps the title.
TEST_F(PrintEngine, MiniHeaderInfoLineAndPrePrintedPaper) {
  SetRegStr("Firma_Navn", "Hansen");
  SetRegStr("Firma_PostNr", "7010");
  SetRegStr("Firma_PostSted", "Trondheim");
  SetRegStr("Firma_Telefon", "1");
  SetRegStr("Firma_OrgNr", "2");
  SetRegStr("Firma_KontoNr", "3");
  OpptakFlate a(true, 2100, 2970, 254);
  OnPaper(a, [] { PrintMiniHeader("Tegning", false); });
  EXPECT_EQ(PrinterTitle, "Tegning");
  EXPECT_TRUE(a.FindText("7010 Trondheim Telefon: 1 Org.nr: 2  Kontonr.:3"));
  EXPECT_TRUE(a.FindText("Tegning"));

  SetRegStr("Firma_Telefax", "4");
  OpptakFlate b(true, 2100, 2970, 254);
  OnPaper(b, [] { PrintMiniHeader("Tegning", true); });
  const auto* info = b.FindText("7010 Trondheim Telefon: 1 Telefax: 4 Org.nr: 2  Kontonr.:3");
  ASSERT_TRUE(info);
  EXPECT_GT(info->v[1], 2969 - 1);  // below the printable area

  SetRegInt("Skriver_FortryktHeader", 1);
  SetRegInt("PrnLHJH", 1);
  OpptakFlate c(true, 2100, 2970, 254);
  OnPaper(c, [] { PrintMiniHeader("Tegning", false); });
  EXPECT_EQ(c.Texts(), std::vector<std::string>{"Tegning"});
  EXPECT_GT(c.FindText("Tegning")->v[0], 1000);  // right-aligned
}

namespace {
// Where a recorded text runs across the page, as OpptakFlate measures it.
int Bredde(const OpptakFlate::Op& t) {
  // This counts UTF-8 characters by skipping continuation bytes (10xxxxxx). "Rør" is 4 bytes but 3
  // characters, so at 35 pixels it measures 3 · 35 · 0.6 = 63 units.
  int tegn = 0;
  for (unsigned char c : t.text) tegn += (c & 0xC0) != 0x80;
  return static_cast<int>(tegn * t.font.pixelSize * 0.6);
}
}  // namespace

// For each company and title, every text must start at or after PView.Left and end by PView.Right.
// The company's first seven characters must appear in exactly one text, or in none when the
// company is empty. No two text boxes, each pixelSize tall, may overlap.
TEST_F(PrintEngine, MiniHeaderNeverOverlapsAndStaysInsideTheMargins) {
  const std::string lang(70, 'F');
  const struct {
    std::string firma, tittel;
  } tilfeller[] = {{"Nordvik Rørteknikk", "Rapport rørberegninger, Rør 1"},
                   {"Nordvik Rørteknikk AS avdeling Vestlandet og Nord-Norge", "Rapport rørberegninger, Rør 1"},
                   {"Nordvik", "Hydraulisk dimensjonering, rørliste hovedledning fra høydebasseng til pumpestasjon"},
                   {lang, std::string(80, 'T')},
                   {"", "Bare tittel"}};
  for (const auto& t : tilfeller) {
    SCOPED_TRACE(t.firma + " | " + t.tittel);
    Margins(10, 10, 10, 10);
    SetRegStr("Firma_Navn", t.firma);
    OpptakFlate a(true, 2100, 2970, 254);
    OnPaper(a, [&] { PrintMiniHeader(t.tittel, false); });
    std::vector<const OpptakFlate::Op*> tekster;
    for (const auto& op : a.ops)
      if (op.kind == "text") tekster.push_back(&op);
    int firma = 0;
    for (const auto* op : tekster) {
      EXPECT_GE(op->v[0], PView.Left) << op->text;
      EXPECT_LE(op->v[0] + Bredde(*op), PView.Right) << op->text;
      if (!t.firma.empty()) firma += op->text.find(t.firma.substr(0, 7)) != std::string::npos;
    }
    EXPECT_EQ(firma, t.firma.empty() ? 0 : 1);  // the company once
    for (size_t i = 0; i < tekster.size(); ++i)
      for (size_t j = i + 1; j < tekster.size(); ++j) {
        const auto &p = *tekster[i], &q = *tekster[j];
        const bool x = p.v[0] < q.v[0] + Bredde(q) && q.v[0] < p.v[0] + Bredde(p);
        const bool y = p.v[1] < q.v[1] + q.font.pixelSize && q.v[1] < p.v[1] + p.font.pixelSize;
        EXPECT_FALSE(x && y) << p.text << " / " << q.text;
      }
  }
}

// At margins of 0, 10 and 40 mm, the three unrotated sample lines must end inside PView.Right. A
// long company name must end before 60 mm (600 units) from the left margin.
TEST_F(PrintEngine, TestPageSampleLinesStayOnThePaperAtAnyMargins) {
  SetRegStr("Firma_Navn", "Nordvik Rørteknikk og Sveiseservice Aktieselskap");
  for (const int m : {0, 10, 40}) {
    SCOPED_TRACE(m);
    Margins(m, m, m, m);
    OpptakFlate paper(true, 2100, 2970, 254);
    OnPaper(paper, nopaint);
    int prover = 0;
    for (const auto& op : paper.ops) {
      if (op.kind != "text" || op.font.rotation != 0) continue;
      const bool prove = op.text.rfind("1234567890", 0) == 0 || op.text.rfind("Dette er en test", 0) == 0;
      prover += prove;
      if (prove) EXPECT_LE(op.v[0] + Bredde(op), PView.Right) << op.text;
      if (op.text.rfind("Nordvik", 0) == 0)  // the company ends before the contact column
        EXPECT_LT(op.v[0] + Bredde(op), PView.Left + 60 * 10) << op.text;
    }
    EXPECT_EQ(prover, 3);
  }
}

// The footer uses Skriver_Font and starts 15 mm from the paper edge. Its top lies one sample
// height plus 1 mm above the printable bottom of 2869.
TEST_F(PrintEngine, FooterSitsAboveTheBottomEdge) {
  Margins(10, 10, 10, 10);
  SetRegStr("Skriver_Font", "Courier New");
  OpptakFlate paper(true, 2100, 2970, 254);
  OnPaper(paper, [] { PrintFoot("tegningskilde: x", 0); });
  const auto* foot = paper.FindText("tegningskilde: x");
  ASSERT_TRUE(foot);
  EXPECT_EQ(foot->font.name, "Courier New");
  EXPECT_EQ(foot->v[0], 150);
  int sample = static_cast<int>(foot->font.pixelSize * 1.2);
  EXPECT_EQ(foot->v[1], 2869 - (sample + 10));
}

// The ruler is 92 digits long, running 1 to 9, 0 and repeating. There are 36 rotated texts, 10°
// apart. The rotation is stored modulo 3600, so the 36th text (3600) is recorded as 0.
TEST_F(PrintEngine, TestPageHasEveryPart) {
  OpptakFlate paper(true, 2100, 2970, 254);
  OnPaper(paper, nopaint);
  std::vector<std::string> t = paper.Texts();
  auto has = [&](const std::string& s) { return paper.FindText(s) != nullptr; };
  for (const char* s : {"Test utskrift", "Test 123", "Ny linje under", "Skal være på",
                        "Samme vertikale linje", "TESTING", "Testing 1234", "tegningskilde: TEST"})
    EXPECT_TRUE(has(s)) << s;
  std::string ruler;
  for (int i = 0; i < 92; ++i) ruler += char('0' + (i + 1) % 10);
  EXPECT_EQ(paper.FindText(ruler)->font.name, "Courier New");
  int rotated = 0;
  for (const auto& op : paper.ops)
    if (op.kind == "text" && op.text.rfind("Rotert tekst, ", 0) == 0) {
      ++rotated;
      EXPECT_EQ(op.text, "Rotert tekst, " + std::to_string(10 * rotated) + " grader");
      EXPECT_EQ(op.font.rotation, (100 * rotated) % 3600);
    }
  EXPECT_EQ(rotated, 36);
  int polys = 0;
  for (const auto& op : paper.ops) polys += op.kind == "polygon";
  EXPECT_GE(polys, 2);
}

// ScreenPrint calls ShowPreviewHook once, clears PrintOutPut and returns to the preview canvas.
// LPTPrint without a window shows one message titled "FEIL". HitMouseDown beeps by default, and
// SettSide restores that beep even over a handler assigned earlier.
TEST_F(PrintEngine, PreviewAndPrintGoThroughTheWindowsHooks) {
  int shown = 0;
  ShowPreviewHook = [&] { ++shown; };
  PrintOutPut = true;
  ScreenPrint();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(PrintOutPut);
  EXPECT_EQ(PrintCanvas, &preview);

  LPTPrint();  // no window to print from: the user is told
  ASSERT_EQ(plat.messages.size(), 1u);
  EXPECT_EQ(plat.messages[0].title, "FEIL");

  // Clicks beep until a page takes them; a new page set afterwards gets
  // the beep back, so it never edits through the old page's handler.
  int clicks = 0;
  EXPECT_EQ(plat.beeps, 0);
  HitMouseDown(1, 0, 5, 5);
  EXPECT_EQ(plat.beeps, 1);
  HitMouseDown = [&](int, int, int, int) { ++clicks; };
  SettSide(nopaint);
  HitMouseDown(1, 0, 5, 5);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(plat.beeps, 2);
}

}  // namespace
