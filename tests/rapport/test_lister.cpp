// The list reports against a small run with a branch: rows in walking
// order, conditions, totals, and the position given back.
#include <cstring>

#include "rapport_fixture.h"
#include "app/Felles.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "app/hs_reg.h"
#include "refdata/tabeller.h"

namespace {

class ListeTest : public RapportTest {
 protected:
  void SetUp() override {
    RapportTest::SetUp();
    LagRunde();
  }
  static RapportValg UtenKalk() {
    RapportValg v;
    v.rekalkuler = false;
    return v;
  }
};

TEST_F(ListeTest, HydraulicListRowsInWalkingOrder) {
  SetRorStrekkNavn("Rør <DN 110> & kum 3");
  const int32_t flens = Kolonne(home).back();
  GaaTil(flens);
  const std::vector<std::string> l = Linjer(Skriv(RapportType::Hydraulikk));
  EXPECT_TRUE(Har(l, "<h2 class=\"rl\">Hydraulisk dimensjonering, rørliste Rør &lt;DN 110&gt; &amp; kum 3</h2>"));
  const std::vector<std::string> rader = Fra(l, "<tr class=\"rl\"><td");
  // pipe 1, tee 2, its branch 3 and 3, (null object left out), the flange
  ASSERT_EQ(rader.size(), 5u + 2u);  // + </table> and the closing line
  EXPECT_EQ(rader[0].rfind("<tr class=\"rl\"><td class=\"rl\">1</td><td class=\"rl\">Rør A</td>", 0), 0u) << rader[0];
  EXPECT_NE(rader[1].find(">T-rør<"), std::string::npos);
  EXPECT_NE(rader[2].find("<td class=\"rl\">3</td><td class=\"rl\">Stikk 1<"), std::string::npos);
  // the same pipe number again: small, in class rlm
  EXPECT_NE(rader[3].find("<td class=\"rlm\"><small>3</small></td><td class=\"rl\">Stikk 2<"), std::string::npos);
  // an empty pipe number is no repetition
  EXPECT_NE(rader[4].find("<td class=\"rl\"></td><td class=\"rl\">Flens<"), std::string::npos);
  EXPECT_NE(rader[0].find("<td class=\"rln\">10<td class=\"rln\">"), std::string::npos);
  // The tee and the flange were made from a 10 m pipe and still hold its
  // length: no length of theirs is listed.
  for (int i : {1, 4}) EXPECT_NE(rader[i].find("<td class=\"rln\"><td class=\"rln\">"), std::string::npos) << rader[i];
  EXPECT_NE(rader[0].find(" l/sec</td><td class=\"rln\">"), std::string::npos);
  EXPECT_EQ(rader[5], "</table>");
  // back where the user was
  EXPECT_EQ(DataArk.DataPointer.Pos, flens);
  EXPECT_EQ(ValgtObjekt.RorDelType, c_Flens);
}

TEST_F(ListeTest, NegativeResidualHeadIsMarked) {
  // a head too small for the flow: every residual head below zero
  Endre([](RorRecord& o) {
    o.TrykkTilNaa = 0.1;
    o.VannMengd[1] = 40;
    o.KalkulerNr |= kn_Hydraulikk;
  });
  const std::vector<std::string> rader = Fra(Linjer(Skriv(RapportType::Hydraulikk)), "<tr class=\"rl\"><td");
  EXPECT_NE(rader[0].find("<td class=\"rlr\">-"), std::string::npos) << rader[0];
}

TEST_F(ListeTest, WeldingTableOnlyForWeldedObjects) {
  std::vector<std::string> l = Linjer(Skriv(RapportType::Sveisetabell, UtenKalk()));
  // No pipe marked for welding: one line says why, no empty table.
  EXPECT_EQ(Antall(l, "<table"), 0);
  EXPECT_TRUE(Har(l, "<p>Ingen rør i rørstrekket er merket for sveising, så sveisetabellen har ingen rader.</p>"));
  // weld the tee and one branch pipe
  GaaTil(tee);
  SettKalkulerBit(kn_Sveising, true);
  DataArk.DataPointer.MoveRight();
  HentData();
  SettKalkulerBit(kn_Sveising, true);
  l = Linjer(Skriv(RapportType::Sveisetabell, UtenKalk()));
  const std::vector<std::string> rader = Fra(l, "<tr class=\"rl\"><td");
  ASSERT_GE(rader.size(), 2u);
  EXPECT_EQ(Antall(l, "<tr class=\"rl\"><td class=\"rl\">110</td><td class=\"rln\">11</td><td class=\"rln\">"), 2);
  EXPECT_TRUE(Har(l, "<th class=\"rl\">KJØLETID</th></tr>"));
  EXPECT_EQ(Antall(l, "</table>"), 1);
  EXPECT_EQ(rader[0].substr(rader[0].size() - 10), "</td></tr>");
  EXPECT_EQ(std::count(rader[0].begin(), rader[0].end(), '<'), 22);  // ten cells
  // d110 SDR 11 (10 mm wall): the 1.5 mm bead, not rounded to 2
  EXPECT_NE(rader[0].find("<td class=\"rln\">11</td><td class=\"rln\">" + DoubleToStr(0, 1, Fugetrykk) +
                          "</td><td class=\"rln\">1.5</td>"),
            std::string::npos)
      << rader[0];
}

TEST_F(ListeTest, ItemListPricesWorkAndTotals) {
  SetRegStr("Arbeid_Timepris", "500");
  const std::vector<std::string> l = Linjer(Skriv(RapportType::Vareliste, UtenKalk()));
  const std::vector<std::string> rader = Fra(l, "<tr class=\"rl\"><td");
  // every object, the null object too, then the two sum lines
  ASSERT_EQ(rader.size(), 6u + 2u + 2u);
  // a pipe: length x unit price; work 500 x 2 x 0.5
  EXPECT_EQ(rader[0], "<tr class=\"rl\"><td class=\"rl\">V-1</td><td class=\"rl\">Rør A<td class=\"rln\">100.00</td>"
                      "<td class=\"rln\">0.50x2</td><td class=\"rln\">500.00</td><td class=\"rln\">600</td>"
                      "<td class=\"rln\">1.5</td></tr>");
  // the tee: its unit price alone
  EXPECT_NE(rader[1].find("<td class=\"rln\">100.00</td>"), std::string::npos);
  // prices 100 + 100 + 200 + 300 + 50 (null pipe) + 50 (flange)
  EXPECT_EQ(rader[6], "<tr class=\"rl\"><td class=\"rl\">SUM</td><td class=\"rl\"></td><td class=\"rl\">800.00</td>");
  EXPECT_EQ(rader[7], "<td class=\"rln\">6.00</td><td class=\"rln\">3000.00</td><td class=\"rln\">3800.00</td>"
                      "<td class=\"rln\">9.0</td></tr>");
}

TEST_F(ListeTest, WeldingParameterTableFullAndMinimal) {
  const RorRecord for_ = ValgtObjekt;
  RapportValg v = UtenKalk();
  std::vector<std::string> l = Linjer(Skriv(RapportType::Sveiseparametere, v));
  EXPECT_EQ(Antall(l, "<th colspan=\"3\">SDR"), 11);
  EXPECT_EQ(Antall(l, "<tr class=\"line\">") + Antall(l, "<tr class=\"uline\">"), 34);
  EXPECT_TRUE(Har(l, "<tr class=\"uline\"><td class=\"rln\">16</td>"));
  EXPECT_TRUE(Har(l, "<th colspan=\"3\">SDR17.6</th>"));
  EXPECT_GT(Antall(l, "<td class=\"rlnG\">"), 0);
  v.minimal = true;
  l = Linjer(Skriv(RapportType::Sveiseparametere, v));
  EXPECT_EQ(Antall(l, "<th colspan=\"3\">SDR"), 3);
  EXPECT_TRUE(Har(l, "<th colspan=\"3\">SDR26</th>"));
  EXPECT_EQ(Antall(l, "<tr class=\"line\">") + Antall(l, "<tr class=\"uline\">"), 27);
  EXPECT_TRUE(Har(l, "<tr class=\"line\"><td class=\"rln\">32</td>"));
  // the object is as it was
  EXPECT_EQ(ValgtObjekt.Diameter, for_.Diameter);
  EXPECT_EQ(ValgtObjekt.SDR, for_.SDR);
  EXPECT_EQ(ValgtObjekt.BrukPN, for_.BrukPN);
  EXPECT_EQ(ValgtObjekt.KalkulerNr, for_.KalkulerNr);
  EXPECT_EQ(std::memcmp(&ValgtObjekt, &for_, sizeof for_), 0);
  EXPECT_EQ(Lagret(home).Diameter, for_.Diameter);
}

TEST_F(ListeTest, RunListAndFlangeTable) {
  plat.inputs = {"Kum & ventil"};
  Nyttrrstrekk1Click();
  std::vector<std::string> l = Linjer(Skriv(RapportType::Rorstrekk));
  EXPECT_TRUE(Har(l, "<tr><td>Rør 1</td></tr>"));
  EXPECT_TRUE(Har(l, "<tr><td>Kum &amp; ventil</td></tr>"));

  // the reader takes one tag a line, as the data files are written
  WriteFileBytes(appdata + "Solvanta/xml/flens.xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<flenser>\n<flensinfo>\n<standard>EN & 1092</standard>\n"
                 "<navn>PN10</navn>\n</flensinfo>\n<flensedata>\n<flens>\n<ND>100</ND>\n<dia>110</dia>\n<di>0</di>\n"
                 "<dy>220</dy>\n<boltdia>16</boltdia>\n<boltant>8</boltant>\n<hoyde>22</hoyde>\n<hullsirkel>180</hullsirkel>\n"
                 "<hulldia>18</hulldia>\n<vekt>2.5</vekt>\n</flens>\n<flens>\n<ND></ND>\n<dia>125</dia>\n</flens>\n"
                 "</flensedata>\n</flenser>\n");
  FlenseFilNavn = appdata + "Solvanta/xml/flens.xml";
  l = Linjer(Skriv(RapportType::Flensemaal));
  EXPECT_TRUE(Har(l, "<h2 class=\"rpro\">Flensemål EN &amp; 1092, PN10</h2>"));
  EXPECT_EQ(Antall(l, "<img"), 0);  // no picture of the flange here
  EXPECT_EQ(Antall(l, "<th class=\"rl\">"), 10);
  EXPECT_EQ(Antall(l, "<tr class=\"rln\">"), 1);
  EXPECT_TRUE(Har(l, "<td class=\"rln\">110</td>"));
  EXPECT_TRUE(Har(l, "<td class=\"rln\"></td>"));  // the "0" cell
}

TEST_F(ListeTest, ADamagedRunWithACircleEnds) {
  // The last object's next link pointed back at the first: each object once.
  const std::vector<int32_t> kolonne = Kolonne(home);
  tDataPointerRec siste = Peker(kolonne.back());
  siste.yDown = home;
  ASSERT_EQ(DataArk.WriteAt(kolonne.back(), &siste, 256), 0);
  const std::vector<std::string> l = Linjer(Skriv(RapportType::Vareliste, UtenKalk()));
  const std::vector<std::string> rader = Fra(l, "<tr class=\"rl\"><td");
  EXPECT_EQ(rader.size(), 6u + 2u + 2u);
}

}  // namespace
