// The pipe report: its sections, rows, conditions and the minimal mode,
// against a record and result variables set up here.
#include "rapport_fixture.h"
#include <filesystem>

#include "Rorvar/Rorvar_beregn.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "refdata/tabeller.h"

namespace {

// Test fixture with helpers that write the pipe report through RapportKnappClick into one fixed
// file and hand back its lines for matching with Har and Antall.
class RorRapportTest : public RapportTest {
 protected:
  // Each call overwrites the same tmp file. A false return fails the test with the error text, but
  // the file is still read. The lines start at the title, as the no-section test shows with the h2
  // line first.
  std::vector<std::string> Rapport(const RapportValg& v) {
    const std::string fil = appdata + "Solvanta/tmp/fluxenta.html";
    std::string feil;
    EXPECT_TRUE(RapportKnappClick(v, fil, feil)) << feil;
    return Fra(Linjer(fil), "<h2");
  }
  // Clears objekt and ror and sets the one member given as a pointer to member. For example,
  // Bare(&RapportValg::klammer, true) asks for the clamp section in minimal mode.
  static RapportValg Bare(bool RapportValg::*felt, bool minimal = false) {
    RapportValg v;
    v.objekt = v.ror = false;
    v.*felt = true;
    v.minimal = minimal;
    return v;
  }
  // One three-cell row: the label, the figure in class ron and the unit in class rox. The unit is
  // matched exactly, including any leading space.
  static std::string Rad(const std::string& s, const std::string& n, const std::string& e) {
    return "<tr class=\"ro\"><td class=\"ro\">" + s + "</td><td class=\"ron\">" + n + "</td><td class=\"rox\">" + e +
           "</td></tr>";
  }
};

// With nothing ticked the report is still written: the title and the closing line only. The run
// name's <, > and & come out as entities.
TEST_F(RorRapportTest, NoSectionGivesOnlyTheTitle) {
  SetRorStrekkNavn("Rør <DN 110> & kum 3");
  RapportValg v = Bare(&RapportValg::objekt);
  // Clears the one section Bare just set, so no section is chosen at all.
  v.objekt = false;
  EXPECT_EQ(Rapport(v), (std::vector<std::string>{
                            "<h2 class=\"rpro\">Rapport rørberegninger, Rør &lt;DN 110&gt; &amp; kum 3</h2>",
                            "</body></html>"}));
}

TEST_F(RorRapportTest, ObjektdataForAPipeAndForAFlange) {
  Endre([](RorRecord& o) {
    o.RorLengde = 12;
    o.ByggeLengde = 6000;
  });
  // l[1] is the section's opening line, which follows the title.
  std::vector<std::string> l = Rapport(Bare(&RapportValg::objekt));
  // the shipped pictures are installed
  EXPECT_EQ(l[1], "<div class=\"kalkobj\"><p><img src=\"../images/pipe0000.bmp\"><strong>Objektdata</strong></p>"
                  "<table class=\"ro\">");
  EXPECT_TRUE(Har(l, "<tr class=\"ro\"><td class=\"ro\">Objekttype</td><td class=\"ron\">Rør</td></tr>"));
  EXPECT_TRUE(Har(l, "<tr class=\"ro\"><td class=\"ro\">Diameter</td><td class=\"ron\">110</td></tr>"));
  EXPECT_TRUE(Har(l, "<tr class=\"ro\"><td class=\"ro\">SDR</td><td class=\"ron\">11</td></tr>"));
  // The empty spacer row between the object rows.
  EXPECT_TRUE(Har(l, "<tr><td></td><td></td></tr>"));
  EXPECT_TRUE(Har(l, Rad("Kapplengde", "6000", "mm")));
  // RorLengde 12 is printed with one decimal, and its unit carries a leading space.
  EXPECT_TRUE(Har(l, Rad("Rørlengde", "12.0", " meter")));
  EXPECT_EQ(Antall(l, "Nominell diameter"), 1);
  // minimal: no nominal diameter, no cut length
  l = Rapport(Bare(&RapportValg::objekt, true));
  EXPECT_EQ(Antall(l, "Nominell diameter"), 0);
  EXPECT_EQ(Antall(l, "Kapplengde"), 0);
  EXPECT_EQ(Antall(l, "Rørlengde"), 1);
  // not a pipe: neither length row; no picture when there is none
  std::filesystem::remove(appdata + "Solvanta/images/pipe0100.bmp");
  // A new flange object, which is not a pipe.
  Ny(c_Flens);
  l = Rapport(Bare(&RapportValg::objekt));
  EXPECT_EQ(l[1], "<div class=\"kalkobj\"><p><strong>Objektdata</strong></p><table class=\"ro\">");
  EXPECT_EQ(Antall(l, "Kapplengde") + Antall(l, "Rørlengde"), 0);
}

TEST_F(RorRapportTest, RordataFullAndMinimal) {
  Idia = 90.0;
  RorVekt = 3.456;
  Mdia = 100;
  std::vector<std::string> l = Rapport(Bare(&RapportValg::ror));
  EXPECT_TRUE(Har(l, Rad("Indre diameter", "90.0", "mm")));
  EXPECT_TRUE(Har(l, Rad("Rørvekt", "3.46", "kg/m")));
  EXPECT_TRUE(Har(l, Rad("Midlere diameter", "100.0", "mm")));
  // Sixteen rows in the full pipe section.
  EXPECT_EQ(Antall(l, "<tr class=\"ro\">"), 16);
  l = Rapport(Bare(&RapportValg::ror, true));
  // exactly the seven "full" rows go
  EXPECT_EQ(Antall(l, "<tr class=\"ro\">"), 9);
  // The loop checks six of the dropped row names.
  for (const char* full : {"Midlere", "Indre flatemål", "Ytre flatemål", "Snittflate", "Omkrets", "Ytre areal"})
    EXPECT_EQ(Antall(l, full), 0) << full;
}

// A bend made after a 100 m pipe keeps the pipe's length in its record; the
// report shows no figure worked out from that length as the bend's.
TEST_F(RorRapportTest, AFittingShowsNoFiguresOfThePipeLengthItWasMadeFrom) {
  // Length 100, a temperature span and the kn_Klammer bit make every length-dependent clamp and
  // expansion row appear for the pipe.
  Endre([](RorRecord& o) {
    o.RorLengde = 100;
    o.MinTemperatur = 5;
    o.MaxTemperatur = 25;
    o.KalkulerNr |= kn_Klammer;
  });
  RapportValg v = Bare(&RapportValg::ror);
  v.klammer = true;
  const char* lengde[] = {"Totalvolum", "rørlengden", "Vekt pr rør", "Antall rør", "Antall klammer",
                          "Vekt pr. klammer", "Lengdeutvidelse", "Slaglengde", "Ekspansjonloop lengde"};
  std::vector<std::string> l = Rapport(v);
  for (const char* r : lengde) EXPECT_GE(Antall(l, r), 1) << r;
  // The bend is created after the 100 m pipe and keeps RorLengde 100, as the assert below checks.
  Ny(c_Bend);
  ASSERT_EQ(ValgtObjekt.RorLengde, 100);
  l = Rapport(v);
  for (const char* r : lengde) EXPECT_EQ(Antall(l, r), 0) << r;
  EXPECT_EQ(Antall(l, "Klammeravstand"), 1);  // what does not hang on the length stays
}

TEST_F(RorRapportTest, HydraulicsWithLossesUnderWaterAndTappingPoints) {
  Endre([](RorRecord& o) { o.UnderVann = 0; });
  innlopstap = 0.5;
  // A zero outlet loss leaves out its row entirely.
  utlopstap = 0;
  // A negative residual pressure keeps its sign: -1.234 prints as -1.23.
  resttrykk = -1.234;
  RapportValg v = Bare(&RapportValg::hydraulikk);
  v.tappesteder = true;
  // one tapping point in use
  TappeSteder[0].Antall = 2;
  TappeSteder[0].Vannmengde = 0.2;
  TappeSteder[0].navn.set("Servant <1>");
  for (int i = 1; i < MaxTappeSteder; ++i) TappeSteder[i].Antall = 0;
  std::vector<std::string> l = Rapport(v);
  EXPECT_TRUE(Har(l, Rad("Innløpstap", "0.50", "mvs")));
  EXPECT_EQ(Antall(l, "Utløpstap"), 0);
  EXPECT_EQ(Antall(l, "Respirent"), 0);
  EXPECT_TRUE(Har(l, Rad("Resttrykk", "-1.23", "mvs")));
  EXPECT_TRUE(Har(l, "<tr class=\"ro\"><td class=\"ro\">Servant &lt;1&gt;</td><td class=\"ron\">0.2 l/sec</td>"
                     "<td class=\"ron\">2 stk</td></tr>"));
  // The normal flow is the count times the flow per point: 2 × 0.2 = 0.4 l/sec.
  EXPECT_EQ(Antall(l, "<strong>Normalvannmengde</strong></td><td class=\"ron\"><strong>0.4 l/sec</strong>"), 1);
  EXPECT_EQ(Antall(l, "Max samtidig vannmengde"), 1);
  // tapping points need the hydraulics box too
  v.hydraulikk = false;
  l = Rapport(v);
  EXPECT_EQ(Antall(l, "Normalvannmengde"), 0);
  // under water: the buoyant medium's rows
  Endre([](RorRecord& o) { o.UnderVann = 1; });
  l = Rapport(Bare(&RapportValg::hydraulikk));
  EXPECT_EQ(Antall(l, "Respirent"), 1);
  EXPECT_EQ(Antall(l, "Tetthetstap"), 1);
  l = Rapport(Bare(&RapportValg::hydraulikk, true));
  EXPECT_EQ(Antall(l, "Tetthetstap") + Antall(l, "viskositet") + Antall(l, "Reynold"), 0);
}

TEST_F(RorRapportTest, ClampsFillingAndTemperatures) {
  // A 100 % fill and equal minimum and maximum temperatures give no fill rows, temperature rows or
  // stroke length in the clamp section.
  Endre([](RorRecord& o) {
    o.FyllingsGrad = 100;
    o.MinTemperatur = o.MaxTemperatur = 20;
  });
  std::vector<std::string> l = Rapport(Bare(&RapportValg::klammer));
  EXPECT_EQ(Antall(l, "% fylt") + Antall(l, "Fyllingsgrad") + Antall(l, "temperatur") + Antall(l, "Slaglengde"), 0);
  Endre([](RorRecord& o) {
    // A partial fill of 62.5 shows in the row labels, with the value taken as is.
    o.FyllingsGrad = 62.5;
    o.MinTemperatur = 5;
    o.MaxTemperatur = 40;
  });
  l = Rapport(Bare(&RapportValg::klammer));
  EXPECT_EQ(Antall(l, "<td class=\"ro\"><strong>Fyllingsgrad i rør</strong></td><td class=\"ron\">62.5</td>"), 1);
  EXPECT_EQ(Antall(l, "Vekt pr. klammer ,62.5% fylt"), 1);
  EXPECT_EQ(Antall(l, "Klammeravstand, 62.5% fylt"), 1);
  EXPECT_EQ(Antall(l, "Diameterøkning"), 1);
  l = Rapport(Bare(&RapportValg::klammer, true));
  EXPECT_EQ(Antall(l, "Diameterøkning") + Antall(l, "Max nedbøyning"), 0);
  EXPECT_EQ(Antall(l, "Lengdeutvidelse"), 1);
}

TEST_F(RorRapportTest, WeldingMethodsAndWeightLoadingKinds) {
  Varmetid = 130.4;
  minutt = 2;
  sekund = 10;
  Endre([](RorRecord& o) { o.SveiseMetode = 1; });
  Varmetid = 130.5;  // a half goes to the even number
  minutt = 2;
  sekund = 10;
  std::vector<std::string> l = Rapport(Bare(&RapportValg::sveising));
  EXPECT_EQ(l[1], "<div class=\"kalkobj\"><p><strong>Sveisedata</strong>");
  // Method 1 prints the heating time as whole seconds, then minutes and seconds from minutt and
  // sekund.
  EXPECT_TRUE(Har(l, Rad("Varmetid", "130", "sekund (  2 minutt  10 sekund)")));
  // Method 1 has two cooling rows and a mirror temperature. Method 3 has neither and only a single
  // plain Kjøletid row.
  EXPECT_EQ(Antall(l, "Kjøletid 2") + Antall(l, "Kjøletid totalt"), 2);
  EXPECT_EQ(Antall(l, "Speiltemperatur"), 1);
  Endre([](RorRecord& o) { o.SveiseMetode = 3; });
  l = Rapport(Bare(&RapportValg::sveising));
  EXPECT_EQ(Antall(l, "Speiltemperatur") + Antall(l, "Kjøletid 2"), 0);
  EXPECT_EQ(Antall(l, ">Kjøletid<"), 1);

  // In minimal mode, l[2] holds the load kind's heading word for types 0 and 1. For type 2 the
  // heading closes with no kind.
  for (int type : {0, 1, 2}) {
    Endre([&](RorRecord& o) { o.BelastningType = type; });
    l = Rapport(Bare(&RapportValg::vekt, true));
    EXPECT_EQ(l[2], type == 0 ? "Vektbelastning" : type == 1 ? "Trådbelastning" : "</strong></p><table class=\"ro\">");
    EXPECT_EQ(Antall(l, "Loddvekt"), type == 0 ? 1 : 0);
    EXPECT_EQ(Antall(l, "Trådvekt"), type == 1 ? 1 : 0);
    EXPECT_EQ(Antall(l, "Total belastning"), 1);
  }
}

TEST_F(RorRapportTest, MechanicalItemAndFilter) {
  Endre([](RorRecord& o) {
    o.Vare.Ekstratekst.set("Ekstra & mer");
    o.Vare.Pris = 123.456;
  });
  RapportValg v = Bare(&RapportValg::mekanisk);
  v.vare = v.filter = true;
  std::vector<std::string> l = Rapport(v);
  // DiameterValg is the index into the Hullsirkel table, so the expected figure comes from the
  // same table the report reads.
  const int i = ValgtObjekt.DiameterValg;
  EXPECT_TRUE(Har(l, "<tr class=\"ro\"><td class=\"roh\">Løsflens</td></tr>"));
  EXPECT_TRUE(Har(l, Rad("Hullsirkel", std::to_string(Hullsirkel[i]), "mm")));
  // The extra text sits in an unlabelled row, with & escaped.
  EXPECT_TRUE(Har(l, "<tr class=\"ro\"><td class=\"ro\"></td><td class=\"ron\">Ekstra &amp; mer</td></tr>"));
  EXPECT_TRUE(Har(l, Rad("Pris", "123.46", "kr")));
  // The hole area was not set here, so it prints as 0.
  EXPECT_TRUE(Har(l, Rad("Areal pr. hull", "0", "mm²")));
  // sections in the order of the report, whatever the order of the boxes
  const auto pos = [&](const char* s) {
    return std::find_if(l.begin(), l.end(), [&](const std::string& x) { return x.find(s) != std::string::npos; }) -
           l.begin();
  };
  EXPECT_LT(pos("Filterdata"), pos("Mekaniske data"));
  EXPECT_LT(pos("Mekaniske data"), pos("Varedata"));
  // Minimal mode drops the collar, the extra text and the persons rows.
  v.minimal = true;
  l = Rapport(v);
  EXPECT_EQ(Antall(l, "Krage") + Antall(l, "Ekstra") + Antall(l, "Antall personer"), 0);
}

TEST_F(RorRapportTest, UnitsMatchWhatTheFiguresAre) {
  Endre([](RorRecord& o) {
    o.BelastningType = 1;
    o.KiloBelastning = 12.5;
    o.TradVekt = 5;
    o.FyllingsGrad = 50;
    o.SveiseMetode = 1;
  });
  // The result values are set directly, so each row's figure and unit can be checked exactly.
  SnittFlate = 31.42;
  VektPrRor = 36.2;
  Vulst = 1.5;
  blyprm = 2.5;
  KlammerVekt = 9.6;
  KlammerVekt2 = 6.3;
  HullAreal = 78.54;
  TapPrHull = 0.25;
  RapportValg v = Bare(&RapportValg::ror);
  v.sveising = v.vekt = v.filter = v.klammer = true;
  const std::vector<std::string> l = Rapport(v);
  const struct {
    const char *tekst, *tall, *enhet;
  } rader[] = {
      {"Snittflate", "31.4", "cm²"},          // wall cross-section
      {"Vekt pr rør", "36.2", "kg"},          // one pipe length
      {"Vulsthøyde", "1.5", "mm"},            // the bead is not rounded to 2
      {"Belastning pr. meter", "12.5", "kg/m"},
      {"Bly pr. meter", "2.500", "m"},        // metres of wire per metre of pipe
      {"Vekt pr. meter", "9.6", "kg/m"},
      {"Vekt pr. meter, 50% fylt", "6.3", "kg/m"},
      {"Areal pr. hull", "78.54", "mm²"},
      {"Hullareal", "78.54", "mm²"},           // the same area, not cm²
      {"Tap pr. hull", "0.25", "mvs"},
  };
  for (const auto& r : rader) EXPECT_TRUE(Har(l, Rad(r.tekst, r.tall, r.enhet))) << r.tekst;
  // Text that must not appear: a unit placed after the label, and a misspelt label.
  for (const char* feil : {"Snittflate cm²", "Betastning"})
    EXPECT_EQ(Antall(l, feil), 0) << feil;
}

TEST_F(RorRapportTest, AnIndexOutsideItsTableAbandonsTheReport) {
  // Material number 150 lies outside the material table.
  Endre([](RorRecord& o) { o.MaterialNr = 150; });
  const std::string fil = appdata + "Solvanta/tmp/fluxenta.html";
  std::string feil;
  // The writer fails, names the number in its error and leaves no file behind.
  EXPECT_FALSE(RapportKnappClick(Bare(&RapportValg::materiale), fil, feil));
  EXPECT_NE(feil.find("materialnummer 150"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(fil));
  // through the dialog: a FEIL box, and nothing is opened
  EXPECT_EQ(LagRapport(RapportType::Objekt, Bare(&RapportValg::materiale)), "");
  ASSERT_EQ(plat.messages.size(), 1u);
  EXPECT_EQ(plat.messages[0].title, "FEIL");
  EXPECT_TRUE(plat.started.empty());
}

TEST_F(RorRapportTest, TheDialogsChoicesAndSettings) {
  RapportValg v;
  v.mekanisk = v.hydraulikk = v.materiale = v.tappesteder = true;
  // ClearCheck leaves objekt, ror, materiale and tappesteder on, and clears mekanisk and
  // hydraulikk.
  ClearCheck(v);
  EXPECT_TRUE(v.objekt && v.ror && v.materiale && v.tappesteder);
  EXPECT_FALSE(v.mekanisk || v.hydraulikk);
  // VelgFane ticks the section that belongs to the named calculation tab.
  VelgFane(v, "Sveising");
  EXPECT_TRUE(v.sveising);
  VelgFane(v, "Rørdata");
  EXPECT_FALSE(v.klammer || v.filter || v.vekt);

  v.minimal = true;
  v.ror = false;
  // Saved with false, nothing is kept: LesRapportOppsett returns false and ror stays at its
  // default.
  LagreRapportOppsett(v, false);
  RapportValg les;
  EXPECT_FALSE(LesRapportOppsett(les));
  EXPECT_TRUE(les.ror);  // not remembered
  // Saved with true, the choices read back as they were, ror off included.
  LagreRapportOppsett(v, true);
  EXPECT_TRUE(LesRapportOppsett(les));
  EXPECT_TRUE(les.minimal && les.materiale);
  EXPECT_FALSE(les.ror || les.mekanisk);
}

}  // namespace
