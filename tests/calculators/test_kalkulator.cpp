// The tape calculator: what an input line enters, the figures of the tape,
// marking the extremes, the list files and the remembered settings.
#include <gtest/gtest.h>

#include "app/hs_reg.h"
#include "calculators/KalkulatorUnit.h"
#include "support/testenv.h"

namespace {

std::vector<TapeTall> Tape(std::initializer_list<double> tall) {
  std::vector<TapeTall> t;
  for (double x : tall) t.push_back({true, TapeTekst(x)});
  return t;
}

TEST(Kalkulator, Inntasting) {
  struct {
    const char* inn;
    double sum, ventet;
  } t[] = {{"12*3", 0, 36},  {"*2", 50, 100},   {"100/4", 0, 25}, {"/2", 50, 25}, {"1,5", 0, 1.5},
           {"0", 10, 0},     {"abc", 10, 0},    {"5/0", 0, 0},    {"", 0, 0},     {"2*3/4", 0, 3.0 / 8}};
  for (const auto& c : t) EXPECT_DOUBLE_EQ(TolkTapeInn(c.inn, c.sum), c.ventet) << c.inn;
  // a refused input says why when a beep alone would hide it
  struct {
    const char* inn;
    double sum;
    const char* feil;
  } nekt[] = {{"5/0", 0, "Kan ikke dele på 0."}, {"/0", 50, "Kan ikke dele på 0."}, {"/0", 0, "Kan ikke dele på 0."},
              {"3*0/", 0, "Kan ikke dele på 0."}, {"1E308*10", 0, "Tallet er for stort."},
              {"1E-300/1E-300", 0, ""},  {"0", 10, ""}, {"abc", 10, ""}};
  for (const auto& c : nekt) {
    std::string feil;
    const double v = TolkTapeInn(c.inn, c.sum, &feil);
    EXPECT_EQ(feil, c.feil) << c.inn;
    if (*c.feil) EXPECT_EQ(v, 0) << c.inn;
  }
  EXPECT_EQ(TapeTekst(1234567.891), "    1 234 567.89");
  EXPECT_EQ(TapeTekst(25), "           25.00");  // the blanks go in whatever stands there
  EXPECT_EQ(TapeTekst(25).size(), 14u + 2u);
}

TEST(Kalkulator, Summer) {
  std::vector<TapeTall> t = Tape({100, 25});
  TapeValg v;
  TapeSum s = SummerListe(t, v);
  EXPECT_EQ(s.ListeSum, 125);
  EXPECT_EQ(s.ListeAntall, 2);
  EXPECT_EQ(s.ListeSnitt, 62.5);
  EXPECT_DOUBLE_EQ(s.mva, 31.25);
  EXPECT_DOUBLE_EQ(s.inklmva, 156.25);
  EXPECT_STREQ(s.mva2label, "inkl. mva");
  v.mvaInkludert = true;
  s = SummerListe(t, v);
  EXPECT_DOUBLE_EQ(s.mva, 25);
  EXPECT_DOUBLE_EQ(s.inklmva, 100);
  EXPECT_STREQ(s.mva2label, "eks. mva");
  // the other calculation: 10 % of 250, and 0 gives 0
  t = Tape({250});
  v = TapeValg{};
  v.regnetall = 10;
  EXPECT_DOUBLE_EQ(SummerListe(t, v).RegneSum, 25);
  v.regneart = 1;
  EXPECT_DOUBLE_EQ(SummerListe(t, v).RegneSum, 25);
  v.regnetall = 0;
  EXPECT_EQ(SummerListe(t, v).RegneSum, 0);
  // a negative sum has neither square nor root; nothing checked has no average
  t = Tape({-4});
  EXPECT_FALSE(SummerListe(t, v).Kvadratrot);
  EXPECT_FALSE(SummerListe(t, v).Kvadrat);
  t = Tape({4});
  EXPECT_EQ(SummerListe(t, v).Kvadrat, 16);
  EXPECT_EQ(SummerListe(t, v).Kvadratrot, 2);
  t[0].merket = false;
  EXPECT_EQ(SummerListe(t, v).ListeSnitt, 0);
}

TEST(Kalkulator, MerkMinOgMax) {
  std::vector<TapeTall> t = Tape({5, 1, 9, 1, 9});
  MerkMinOgMax(t);
  EXPECT_EQ(SummerListe(t, {}).ListeSum, 5 + 1 + 9);  // the first of equal values goes
  EXPECT_FALSE(t[1].merket);
  EXPECT_FALSE(t[2].merket);
  // all negative: the top item counts as the largest
  t = Tape({-1, -5});
  MerkMinOgMax(t);
  EXPECT_FALSE(t[0].merket);
  EXPECT_FALSE(t[1].merket);
}

class KalkulatorFiler : public VarnholtTest {};

TEST_F(KalkulatorFiler, ListeOgOppsett) {
  StartProgram();
  std::vector<TapeTall> t = Tape({1234567.891, 2});
  t[1].merket = false;
  ASSERT_TRUE(LagreTape(t, "3"));
  EXPECT_EQ(ReadFileBytes(TapeFil("3")), "1    1 234 567.89\r\n0            2.00\r\n");
  std::vector<TapeTall> inn = Tape({7});
  EXPECT_FALSE(HentTape(inn, "4"));  // missing: the tape stays
  EXPECT_EQ(inn.size(), 1u);
  ASSERT_TRUE(HentTape(inn, "3"));
  ASSERT_EQ(inn.size(), 2u);
  EXPECT_EQ(inn[0].tekst, t[0].tekst);
  EXPECT_FALSE(inn[1].merket);
  TapeOppsett o;
  o.mva = o.microsoft = true;
  o.regneart = 2;
  o.regnetall = "12,5";
  EXPECT_EQ(TapeOppsettTekst(o), "01002000" "1" "0" "12,5");
  const TapeOppsett b = TolkTapeOppsett(TapeOppsettTekst(o));
  EXPECT_TRUE(b.mva && b.microsoft && !b.overst && !b.snitt);
  EXPECT_EQ(b.regneart, 2);
  EXPECT_EQ(b.regnetall, "12,5");
  // a short or damaged text reads as the defaults
  const TapeOppsett d = TolkTapeOppsett("1x");
  EXPECT_TRUE(d.snitt);
  EXPECT_EQ(d.regneart, 0);
  EXPECT_EQ(d.regnetall, "0");
}

}  // namespace
