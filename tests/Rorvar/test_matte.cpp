// Geometry helpers: the values the calculators and the slope rely on, and
// the two guarded failure values.
#include <gtest/gtest.h>

#include <cmath>

#include "Rorvar/Matte.h"

TEST(Matte, KjenteVerdier) {
  struct Tilfelle {
    const char* hva;
    double faktisk, ventet;
  } tilfeller[] = {
      {"Radian", Radian(), 180 / M_PI},
      {"Vinkel(10,5)", Vinkel(10, 5), 30},
      {"Vinkel(10,-5)", Vinkel(10, -5), -30},
      {"Vinkel(2,2)", Vinkel(2, 2), 90},
      {"Katet(10,30)", Katet(10, 30), 5},
      {"Sinus(90)", Sinus(90), 1},
      {"Tangens(45)", Tangens(45), 1},
      {"KatetLengde(3,5)", KatetLengde(3, 5), 4},
      {"KatetLengde(5,3)", KatetLengde(5, 3), 4},
      {"DenAndreKateten(3,5)", DenAndreKateten(3, 5), 4},
      {"Diagonal(3,4)", Diagonal(3, 4), 5},
      {"Potens(2,0.5)", Potens(2, 0.5), std::sqrt(2.0)},
      {"Potens(10,3)", Potens(10, 3), 1000},
      {"Lg(1000)", Lg(1000), 3},
      {"Byggelengde(100,90)", Byggelengde(100, 90), 100},
      {"Byggelengde(100,0)", Byggelengde(100, 0), 0},
      {"SlagLengde(100,90)", SlagLengde(100, 90), 200},
      {"SlagHoyde(100,90)", SlagHoyde(100, 90), 200},
      // 60 degrees: X1 = 2*100*tan30, length X1 + X1 cos 60, height X1 sin 60.
      {"SlagLengde(100,60)", SlagLengde(100, 60), 1.5 * 200 * std::tan(M_PI / 6)},
      {"SlagHoyde(100,60)", SlagHoyde(100, 60), 200 * std::tan(M_PI / 6) * std::sin(M_PI / 3)},
      {"VriHoydeMedBend(100,90)", VriHoydeMedBend(100, 90), 200},
      {"VriLengdeMedBend(100,60)", VriLengdeMedBend(100, 60),
       (100 * std::tan(M_PI / 6) + 100) * 0.5},
      // 30 degrees: phi = 60.
      {"TotalVriLengdeMedBend(100,30)", TotalVriLengdeMedBend(100, 30),
       100 * std::tan(M_PI / 6) + (100 * std::tan(M_PI / 6) + 100) * 0.5},
  };
  // All values compare to within 1e-9; Vinkel gives degrees from a hypotenuse and opposite side,
  // 10 and 5 give 30, and KatetLengde takes its two sides in either order.
  for (const auto& t : tilfeller) EXPECT_NEAR(t.faktisk, t.ventet, 1e-9) << t.hva;
  // The constants are compared exactly, so any change to them shows here.
  EXPECT_EQ(G, 9.81);
  EXPECT_EQ(Cj, 4.18);
}

TEST(Matte, FeilverdierForUgyldigeArgumenter) {
  // Vinkel returns -1 for a zero hypotenuse, an opposite side longer than it, or NaN; Potens
  // returns 0 for any base of 0 or below, 0^0 included.
  EXPECT_EQ(Vinkel(0, 5), -1);
  EXPECT_EQ(Vinkel(5, 10), -1);
  EXPECT_EQ(Vinkel(NAN, 1), -1);
  EXPECT_EQ(Potens(0, 2), 0);
  EXPECT_EQ(Potens(-2, 2), 0);
  EXPECT_EQ(Potens(0, 0), 0);
  // Unguarded: the caller's protected block sees a non-finite value.
  EXPECT_FALSE(std::isfinite(Lg(-1)));
  // A leg longer than the hypotenuse takes the square root of a negative number.
  EXPECT_FALSE(std::isfinite(DenAndreKateten(5, 3)));
}
