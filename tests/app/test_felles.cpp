// Number, date and text formatting, and the Windows-1252 boundary.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "app/Felles.h"
#include "app/cp1252.h"
#include "app/shortstring.h"

TEST(Felles, DoubleToStrForms) {
  struct Case { int width, dec; double x; const char* want; } cases[] = {
      {0, 0, 2.0, "2"},        {0, 0, 3.10, "3.1"},      {0, 0, 1234.567, "1234.57"},
      {0, 0, -0.004, "0"},     {100, 3, 1.5, "1.500"},   {8, 2, 1.5, "    1.50"},
      {2, 2, 12345.678, "12345.68"}, {0, 3, 2.25, "2.250"}, {5, 0, -7.0, "   -7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DoubleToStr(c.width, c.dec, c.x), c.want) << c.width << "," << c.dec << "," << c.x;
}

TEST(Felles, DoubleToStr2DropsAllZeroFraction) {
  EXPECT_EQ(DoubleToStr2(0, 3, 2.0), "2");
  EXPECT_EQ(DoubleToStr2(0, 2, 2.5), "2.50");
  EXPECT_EQ(DoubleToStr2(0, 2, 1.5), "1.50");
  EXPECT_EQ(DoubleToStr2(0, 4, 1.0), "1.0000");
  EXPECT_EQ(DoubleToStr2(6, 1, 3.0), "   3");
  EXPECT_EQ(DoubleToStr2(100, 2, 40.0), "40");
}

TEST(Felles, TusenFormatGroupsThousandsAndMillions) {
  EXPECT_EQ(TusenFormat(14, 2, 1234567.891), "    1 234 567.89");
  EXPECT_EQ(TusenFormat(0, 2, 1234.5), " 1 234.50");  // short numbers get spaces in front
  EXPECT_EQ(TusenFormat(0, 2, 12.0), "  12.00");
}

TEST(Felles, StrToDoubleReadsWhatUsersType) {
  struct Case { const char* text; double want; } cases[] = {
      {"1 234,5", 1234.5}, {"12 kg", 12}, {"abc", 0}, {"", 0}, {"1e3", 13},
      {"1E3", 1000},       {"-2.5", -2.5}, {"+4", 4}, {"1.2.3", 0}, {"--1", 0},
      {"1E", 0},           {"1E999", 0},  {".5", 0.5}, {"   7   ", 7},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(StrToDouble(c.text), c.want) << c.text;
}

TEST(Felles, NumbersIgnoreTheLocale) {
  // A desktop in Norwegian or German uses a decimal comma; the program never does.
  for (const char* loc : {"nb_NO.UTF-8", "de_DE.UTF-8", "C.UTF-8"}) {
    if (!std::setlocale(LC_ALL, loc)) continue;
    EXPECT_EQ(DoubleToStr(0, 0, 3.25), "3.25") << loc;
    EXPECT_DOUBLE_EQ(StrToDouble("3.25"), 3.25) << loc;
  }
  std::setlocale(LC_ALL, "C");
}

TEST(Felles, ShortStrAndShortNumStr) {
  EXPECT_EQ(ShortStr("  a b\t "), "a b\t");
  EXPECT_EQ(ShortNumStr(" 12.500 "), "12.5");
  EXPECT_EQ(ShortNumStr("1 000"), "1000");
  EXPECT_EQ(ShortNumStr("2.000"), "2");
  EXPECT_EQ(ShortNumStr(""), "");
  EXPECT_EQ(ShortNumStr("100"), "100");  // zeros of an integer stay
}

TEST(Felles, NewFileExtCutsAtTheFirstDot) {
  EXPECT_EQ(NewFileExt("prog.exe", "log"), "prog.log");
  EXPECT_EQ(NewFileExt("varnholt", "log"), "varnholt.log");
  EXPECT_EQ(NewFileExt("/opt/v.1/prog.exe", "TXT"), "/opt/v.TXT");
}

TEST(Felles, TilWindowsCaseRepairsOldNordicText) {
  EXPECT_EQ(TilWindowsCase("\xC2\x8F" "S \xC2\x9D" "Y \xE2\x80\x98 \xE2\x80\x99 \xE2\x80\xA0"),
            "ÅS ØY æ Æ å");
  // ø becomes the degree sign, but a repaired ø stays ø.
  EXPECT_EQ(TilWindowsCase("20ø \xE2\x80\xBA"), "20° ø");
}

TEST(Felles, DatoStrFromPackedDate) {
  uint32_t v = 5u | (7u << 8) | (0xEEu << 16) | (9u << 24);
  EXPECT_EQ(DatoStr(v), "05.07.09");
  EXPECT_EQ(DatoStr(0), TodayStr());
}

TEST(Felles, EnkelKryptRoundTrip) {
  EXPECT_EQ(EnkelKryptStr("abc"), "zbdf2");
  for (const char* t : {"", "hemmelig", "Passord med æøå og 123!", "~~~~"})
    EXPECT_EQ(EnkelDeKryptStr(EnkelKryptStr(t)), t);
}

TEST(Cp1252, NorwegianLettersAndUnmappable) {
  EXPECT_EQ(Utf8ToCp1252("Rør æÆåÅ€"), "R\xF8r \xE6\xC6\xE5\xC5\x80");
  EXPECT_EQ(Utf8ToCp1252("漢"), "?");
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), one) << b;
  }
  EXPECT_EQ(Utf8Upper("rør å"), "RØR Å");
}

TEST(ShortString, CutsAndClampsLength) {
  ShortString<5> s{};
  s.set("Flensrør");
  EXPECT_EQ(s.len, 5);
  EXPECT_EQ(s.str(), "Flens");
  s.len = 200;  // a damaged length byte never reads past the field
  EXPECT_EQ(s.raw().size(), 5u);
}
