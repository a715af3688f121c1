// varnholt-kalk --kalkulator run as a real process, as a script would.
#include <gtest/gtest.h>

#include "support/testenv.h"
#include "support/verktoy.h"

namespace {

class KalkulatorKommando : public VarnholtTest {
 protected:
  Kjoring Kjor(const std::string& argumenter) {
    return KjorVerktoy(ByggetVerktoy("varnholt-kalk") + " --kalkulator " + argumenter);
  }
};

TEST_F(KalkulatorKommando, RegnerSomVinduene) {
  struct {
    const char* argumenter;
    const char* navn;
    const char* ventet;
  } t[] = {
      {"bend DiaEdit=110 eRadius=300 vi=45", "LabelBLB", "124.3"},
      {"bend DiaEdit=110 eRadius=300 vi=45", "CL", "235.6"},
      {"bend DiaEdit=110 eRadius=300 vi=45", "YL", "278.8"},
      {"bend DiaEdit=110 eRadius=300 vi=45", "IL", "192.4"},
      {"bend DiaEdit=110 eRadius=300 vi=45", "H2", "175.7"},
      {"bend eRadius=300 H2=175.7", "vi", "45"},
      {"bend eRadius=300 H2=175", "vi", "44.9"},
      {"bend eRadius=300 vi=0", "CL", "0"},
      {"fall RorLengde=50 fall=100", "LofteHoyde", "-0.5"},
      {"fall RorLengde=50 LofteHoyde=-0.5", "fall", "100"},
      {"fall RorLengde=50 fall=0", "LofteHoyde", "0"},
      {"veskehoyde", "TotalTrykkLabel", "985"},
      {"veskehoyde Topplag=0 Medielag=0 Bunnlag=1", "DiffHoydeLabel", "-200"},
      {"pytagoras LenX=3 LenY=4", "LenZ", "5"},
      {"pytagoras LenY=100 VinkelA=45", "LenX", "100"},
      {"vannmengde", "lqmax", "Største vannforbruk 36.13 l/sec"},
      {"vannmengde Fane=overvann nTakAreal=1000", "Overvann", "20"},
      {"vannmengde Fane=Renne", "KantVannmengde", "56.920997883030836"},
      {"vannmengde Fane=Renne BRH=1 KantVannmengde=0", "KantHoyde", "0"},
      {"vannmengde Fane=Omregning lmin=120", "kdag", "172.8"},
      {"vannmengde Fane=Omregning lsec=1 sec=10 min=2", "lmin", "12"},
      {"'vannmengde' 'Fane=Sanitæranlegg' 'TappeGrid[1]=Servant;1;10'", "MaxSamtidig", "1.645"},
      {"tfm Lokalisering='b1 bygg 1' System='360 Luft' Produkt=KA Unik=1", "TFMLabel", "+B1=360.01-KA01T"},
      {"vannmengde 'Fane=Overvann' 'nTakAreal=abc'", "Overvann", "0"},
  };
  for (const auto& c : t) {
    const Kjoring k = Kjor(c.argumenter);
    EXPECT_EQ(k.kode, 0) << c.argumenter << "\n" << k.ut;
    const auto it = k.verdier.find(c.navn);
    EXPECT_EQ(it == k.verdier.end() ? "<mangler>" : it->second, c.ventet) << c.argumenter << "\n" << k.ut;
  }
}

TEST_F(KalkulatorKommando, FeilGirKodeOgMelding) {
  struct {
    const char* argumenter;
    int kode;
    const char* melding;
  } t[] = {
      {"", 2, "mangler navnet"},
      {"kaffe", 2, "ukjent kalkulator"},
      {"bend Radius=3", 2, "kjenner ikke feltet \"Radius\""},
      {"bend 300", 2, "ukjent argument"},
      {"vannmengde Fane=Regn", 2, "ukjent fane"},
      {"vannmengde Fane=Renne BRH=1 cFaktor=0 KantVannmengde=5", 1, "faktor og bredde"},
      {"pytagoras VinkelA=90", 1, "mindre enn 90"},
      {"pytagoras LenX=1E200", 1, "for stort"},
  };
  for (const auto& c : t) {
    const Kjoring k = Kjor(c.argumenter);
    EXPECT_EQ(k.kode, c.kode) << c.argumenter << "\n" << k.ut;
    EXPECT_NE(k.ut.find(c.melding), std::string::npos) << c.argumenter << "\n" << k.ut;
    EXPECT_EQ(k.ut.find("nan"), std::string::npos) << k.ut;
    EXPECT_EQ(k.ut.find("inf"), std::string::npos) << k.ut;
  }
}

TEST_F(KalkulatorKommando, OppvarmingRegnerPaaRoret) {
  const Kjoring k = Kjor(
      "oppvarming Diameter=110 BrukPN=2 SDR=11 MaterialNr=1 RorLengde=100 MaxVolum=200 MinTemperatur=5 "
      "MaxTemperatur=70 ElementKW=3 ElementAntall=1 OmgivelseTemperatur=20");
  ASSERT_EQ(k.kode, 0) << k.ut;
  EXPECT_EQ(k.verdier.at("KWH"), "15.09 KWh");
  EXPECT_NEAR(std::stod(k.verdier.at("varmevannmengde")), 0.01104159, 1e-8);  // 3 / (4.18 x 65)
  // 110 mm SDR 11: a 10 mm wall, 90 mm inside. 200 l in 0.9^2 pi / 4 x 10 =
  // 6.3617 l per metre is 31.438 m of pipe; 50 K through 10 mm at 0.4 W/(m K)
  // is 2 kW/m2, over pi x 0.09 x 100 = 28.274 m2 of inner wall 56.549 kW.
  EXPECT_NEAR(std::stod(k.verdier.at("TankRorlengde")), 31.438, 1e-3);
  EXPECT_NEAR(std::stod(k.verdier.at("varmetapprkvadrat")), 2, 1e-9);
  EXPECT_NEAR(std::stod(k.verdier.at("varmetap")), 56.549, 1e-3);
}

TEST_F(KalkulatorKommando, HjelpenNevnerKalkulatorene) {
  const Kjoring k = KjorVerktoy(ByggetVerktoy("varnholt-kalk") + " --hjelp");
  for (const char* n : {"--kalkulator", "vannmengde", "oppvarming", "bend", "fall", "veskehoyde", "pytagoras", "tfm"})
    EXPECT_NE(k.ut.find(n), std::string::npos) << n;
}

}  // namespace
