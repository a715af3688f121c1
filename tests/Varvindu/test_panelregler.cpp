// Panel rules found wanting when the editor was used as a user would: the
// tee's empty branch diameter, diameters typed outside the table, values
// the editor computes into a box, the place of the cursor in words, and the
// length of one line of input.
#include <functional>

#include "Rorvar/Rorvar_beregn.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "Varvindu/Feltregler.h"
#include "Varvindu/JaNei.h"
#include "Varvindu/Plassering.h"
#include "app/Felles.h"
#include "editor_fixture.h"
#include "refdata/tabeller.h"

namespace {

struct UtenVindu : EditorVisning {
  void FyllPanel() override { ComboTypeChangeFyll(); }
};

class PanelRegelTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Visning = &panel;
  }
  void TearDown() override {
    Visning = nullptr;
    EditorTest::TearDown();
  }
  void Vis(int16_t type) {
    ValgtObjekt.RorDelType = type;
    ComboTypeChange();
  }
  int32_t Her() const { return DataArk.DataPointer.Pos; }
  UtenVindu panel;
};

TEST_F(PanelRegelTest, EmptyingTheTeesBranchDiameterGivesTheMainDiameter) {
  struct Case {
    const char* tekst;
    double ventet;  // 0: the main diameter
    bool visesIgjen;
  };
  const Case cases[] = {{"63", 63, false}, {"", 0, true}, {"  ", 0, true}, {"0", 0, true}, {"abc", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tekst);
    Vis(c_Tror);
    ValgtObjekt.Diameter = 160;
    const RegelSvar s = BoksEndret("ComboTrorRed", c.tekst);
    const double ventet = c.ventet != 0 ? c.ventet : 160;
    EXPECT_EQ(ValgtObjekt.RedDim, ventet);
    EXPECT_EQ(Lagret(Her()).RedDim, ventet);
    const bool vist = !s.vis.empty() && s.vis[0] == std::make_pair(std::string("ComboTrorRed"), std::string("160"));
    EXPECT_EQ(vist, c.visesIgjen);
  }
  // a cross has no such default: an empty branch is stored as typed
  Vis(c_Kryss);
  BoksEndret("ComboKryssRed", "");
  EXPECT_EQ(Lagret(Her()).RedDim, 0.0);
}

TEST_F(PanelRegelTest, DiameterChoiceNeverLeavesTheTables) {
  struct Case {
    int pos;
    const char* tekst;
  };
  // positions a list that grew with typed entries would report, and typed
  // diameters outside every table
  const Case cases[] = {{36, "110"}, {37, "999"}, {-1, "5000"}, {-1, "1"}, {1000, "63"}, {-7, "abc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tekst);
    Vis(c_Ror);
    DiameterComboValg(c.pos, c.tekst);
    EXPECT_GE(ValgtObjekt.DiameterValg, 0);
    EXPECT_LE(ValgtObjekt.DiameterValg, MaxDimensjoner);
    EXPECT_GE(Lagret(Her()).DiameterValg, 0);
    EXPECT_LE(Lagret(Her()).DiameterValg, MaxDimensjoner);
  }
  // a chosen entry is taken as it is
  DiameterComboValg(14, DoubleToStr(0, 0, PlastDim[14]));
  EXPECT_EQ(Lagret(Her()).DiameterValg, 14);
  // a typed size is stored as typed and its row is the calculation's: the
  // first row whose outer diameter reaches it and whose ND does not exceed
  // it (112 → the 125 mm row); a size no row takes keeps the row it had
  ASSERT_EQ(PlastDim[12], 125);
  for (auto [tekst, rad] : {std::pair{"999", int16_t(14)}, {"112", int16_t(12)}, {"1", int16_t(12)}}) {
    DiameterComboValg(-1, tekst);
    EXPECT_EQ(Lagret(Her()).Diameter, StrToDouble(tekst)) << tekst;
    EXPECT_EQ(Lagret(Her()).DiameterValg, rad) << tekst;
  }
}

TEST_F(PanelRegelTest, ComputedValuesAreStoredAsShownAndShowingThemChangesNothing) {
  Vis(c_Ror);
  ValgtObjekt.KalkulerNr = kn_Rordata | kn_Hydraulikk | kn_Vektbelastning;
  ValgtObjekt.RorLengde = 123.457;
  LagKalk();
  // wet weight from dry weight: 2.5 - 2.5 / 2.4 × 1.02767 = 1.4295…, shown 1.43
  ASSERT_DOUBLE_EQ(Medier[ValgtObjekt.RespirentNr].densitet, 1.02767);
  const RegelSvar s = BoksEndret("EditTorrvekt", "2,5");
  EXPECT_EQ(Lagret(Her()).VaatVekt, 1.43);
  ASSERT_EQ(s.vis.size(), 1u);
  EXPECT_EQ(s.vis[0].second, "1.43");
  // flow from velocity: the flow box stores the flow it shows
  const double volum = Volum;
  ASSERT_GT(volum, 0);
  const std::string flyt = mSecEnter("1,234");
  EXPECT_NE(flyt, "");
  EXPECT_EQ(Lagret(Her()).VannMengd[1], StrToDouble(flyt));
  EXPECT_NEAR(Lagret(Her()).VannMengd[1], 1.234 * volum, 0.005);
  EXPECT_NE(Lagret(Her()).VannMengd[1], 1.234 * volum);
  // the calculated pipe weight, the same way
  const std::string vist = VektKalkClick();
  EXPECT_EQ(Lagret(Her()).Vekt, StrToDouble(vist));
  EXPECT_NEAR(Lagret(Her()).Vekt, TotalRorvekt, 0.005);
  // showing the object again keeps every figure
  const RorRecord for_ = Lagret(Her());
  HentData();
  const RorRecord etter = Lagret(Her());
  EXPECT_EQ(etter.VaatVekt, for_.VaatVekt);
  EXPECT_EQ(etter.VannMengd[1], for_.VannMengd[1]);
  EXPECT_EQ(etter.Vekt, for_.Vekt);
  EXPECT_EQ(etter.RorLengde, 123.457);
}

TEST_F(PanelRegelTest, ThePlaceOfTheCursorInWords) {
  const int32_t forste = Her();
  const int32_t tee = Ny(c_Tror);
  const int32_t siste = Ny(c_Ror);
  EXPECT_EQ(PlasseringTekst(), "komponent 3 av 3 i Rør 1");
  GaaTil(forste);
  EXPECT_EQ(PlasseringTekst(), "komponent 1 av 3 i Rør 1");
  GaaTil(tee);
  NyStikk(DirRight, c_Ror);
  Ny(c_Bend);
  EXPECT_EQ(PlasseringTekst(), "komponent 2 av 2 på stikk 1 fra komponent 2 av 3 i Rør 1");
  GaaTil(tee);
  EXPECT_EQ(PlasseringTekst(), "komponent 2 av 3 i Rør 1");
  // a run whose last component links back to the first: no hang, no words
  tDataPointerRec p = Peker(forste);
  tDataPointerRec s = Peker(siste);
  s.yDown = forste;
  p.yUp = siste;
  DataArk.WriteAt(siste, &s, 256);
  DataArk.WriteAt(forste, &p, 256);
  GaaTil(tee);
  EXPECT_EQ(PlasseringTekst(), "");
}

TEST_F(EditorTest, OneLineOfInputHolds255LettersWhateverTheirBytes) {
  // letters of one, two and three bytes in UTF-8
  for (const std::string bokstav : {"a", "ø", "€"}) {
    SCOPED_TRACE(bokstav);
    std::string lang;
    for (int i = 0; i < 300; ++i) lang += bokstav;
    plat.inputs = {lang};
    const std::string svar = InputStr("Tekst", "x");
    EXPECT_EQ(svar.size(), 255 * bokstav.size());
    EXPECT_EQ(svar, lang.substr(0, 255 * bokstav.size()));
    EXPECT_EQ(LastInputStr, svar);
  }
}

}  // namespace
