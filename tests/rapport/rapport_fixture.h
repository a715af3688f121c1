#pragma once
// A started editor with a small run to report on, and the report file read
// back as lines (Windows-1252 bytes, CR LF removed).
#include <algorithm>
#include <string>
#include <vector>

#include "Varvindu/editor_fixture.h"
#include "app/cp1252.h"
#include "rapport/rapport.h"

class RapportTest : public EditorTest {
 protected:
  // The report file's lines as UTF-8.
  std::vector<std::string> Linjer(const std::string& fil) {
    const std::string b = ReadFileBytes(fil);
    std::vector<std::string> l;
    size_t start = 0;
    for (size_t p; (p = b.find("\r\n", start)) != std::string::npos; start = p + 2)
      l.push_back(Cp1252ToUtf8(b.substr(start, p - start)));
    EXPECT_EQ(start, b.size()) << "every line ends with CR LF";
    return l;
  }
  std::string Skriv(RapportType t, const RapportValg& v = {}) {
    const std::string fil = appdata + "Solvanta/tmp/" + RapportNavn(t) + ".html";
    std::string feil;
    EXPECT_TRUE(SkrivRapport(t, v, fil, feil)) << feil;
    return fil;
  }
  static bool Har(const std::vector<std::string>& l, const std::string& s) {
    return std::find(l.begin(), l.end(), s) != l.end();
  }
  static int Antall(const std::vector<std::string>& l, const std::string& del) {
    return static_cast<int>(std::count_if(l.begin(), l.end(), [&](const std::string& x) {
      return x.find(del) != std::string::npos;
    }));
  }
  // Lines from the first that starts with `fra` (the body of a report).
  static std::vector<std::string> Fra(const std::vector<std::string>& l, const std::string& fra) {
    auto it = std::find_if(l.begin(), l.end(), [&](const std::string& x) { return x.rfind(fra, 0) == 0; });
    return {it, l.end()};
  }

  // A run of five: pipe "1", tee "2" with a branch of two pipes ("3" and
  // "3"), pipe "4" (a null object), flange with an empty pipe number.
  void LagRunde() {
    const auto sett = [this](const char* nr, const char* tekst, double pris) {
      Endre([&](RorRecord& o) {
        o.RorNr.set(nr);
        o.Vare.Tekst.set(tekst);
        o.Vare.Varenr.set(std::string("V-") + nr);
        o.Vare.Pris = pris;
        o.Tid = 0.5;
        o.AntallPersoner = 2;
        o.Vekt = 1.5;
        o.RorLengde = 10;
      });
    };
    home = DataArk.DataPointer.Pos;
    sett("1", "Rør A", 10);
    tee = Ny(c_Tror);
    sett("2", "T-rør", 100);
    NyStikk(DirRight, c_Ror);
    sett("3", "Stikk 1", 20);
    Ny(c_Ror);
    sett("3", "Stikk 2", 30);
    GaaTil(tee);
    Ny(c_Ror);
    sett("4", "Null", 5);
    SettNullObjekt(true);
    Ny(c_Flens);
    SettNullObjekt(false);
    sett("", "Flens", 50);
    GaaTil(home);
  }
  int32_t home = 0, tee = 0;
};
