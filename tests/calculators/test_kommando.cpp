// varnholt-kalk --kalkulator run as a real process, as a script would.
#include <gtest/gtest.h>

#include <cmath>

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
      {"veskehoyde 'Topplag= 1' Medielag=0", "TotalTrykkLabel", "85"},
      {"pytagoras LenX=3 LenY=4", "LenZ", "5"},
      {"pytagoras LenY=100 VinkelA=45", "LenX", "100"},
      {"vannmengde", "lqmax", "Største vannforbruk 36.13 l/sec"},
      {"vannmengde Fane=overvann nTakAreal=1000", "Overvann", "20"},
      // a field given twice: the last counts, the tab too
      {"vannmengde Fane=Annet Fane=Overvann nTakAreal=5 nTakAreal=1000", "Overvann", "20"},
      {"vannmengde Fane=Renne", "KantVannmengde", "56.920997883030836"},
      {"vannmengde Fane=Renne BRH=1 KantVannmengde=0", "KantHoyde", "0"},
      {"vannmengde Fane=Omregning lmin=120", "kdag", "172.8"},
      {"vannmengde Fane=Omregning lsec=1 sec=10 min=2", "lmin", "12"},
      {"'vannmengde' 'Fane=Sanitæranlegg' 'TappeGrid[1]=Servant;1;10'", "MaxSamtidig", "1.645"},
      {"tfm Lokalisering='b1 bygg 1' System='360 Luft' Produkt=KA Unik=1", "TFMLabel", "+B1=360.01-KA01T"},
      {"vannmengde 'Fane=Overvann' 'nTakAreal=abc'", "Overvann", "0"},
      // no negative zero
      {"fall RorLengde=0 fall=100", "LofteHoyde", "0"},
      // "Hent" takes the seconds box as the window shows it: 1/60 l/s as 0.02
      {"vannmengde Fane=Omregning lmin=1", "Hent", "0.02"},
      {"vannmengde Fane=Omregning lsec=0,125 sec=1", "Hent", "0.125"},
      // the angle the lengths are computed for
      {"bend eRadius=300 vi=45.67", "vi", "45.7"},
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
      {"vannmengde Fane", 2, "ukjent argument"},
      {"vannmengde Fane=Regn", 2, "ukjent fane"},
      {"vannmengde Fane=Renne BRH=1 cFaktor=0 KantVannmengde=5", 1, "faktor og bredde"},
      {"pytagoras VinkelA=90", 1, "mindre enn 90"},
      {"pytagoras LenX=1E200", 1, "for stort"},
      // a check box or switch is 1 or 0: "ja" is not read as 0
      {"veskehoyde Topplag=ja", 2, "Topplag=ja: ventet 1 eller 0"},
      {"vannmengde Fane=Renne BRH=true", 2, "BRH=true: ventet 1 eller 0"},
      // a grid row is numbered from 1
      {"vannmengde Fane=Sanitæranlegg 'TappeGrid[x]=A;1;2'", 2, "kjenner ikke feltet \"TappeGrid[x]\""},
      {"vannmengde Fane=Sanitæranlegg 'TappeGrid[0]=A;1;2'", 2, "kjenner ikke feltet"},
      {"vannmengde Fane=Utstyr 'UtstyrGrid[-1]=A;1;2'", 2, "kjenner ikke feltet"},
      {"vannmengde Fane=Utstyr 'UtstyrGrid[99999999999999999999]=A;1;2'", 2, "kjenner ikke feltet"},
  };
  for (const auto& c : t) {
    const Kjoring k = Kjor(c.argumenter);
    EXPECT_EQ(k.kode, c.kode) << c.argumenter << "\n" << k.ut;
    EXPECT_NE(k.ut.find(c.melding), std::string::npos) << c.argumenter << "\n" << k.ut;
    EXPECT_EQ(k.ut.find("nan"), std::string::npos) << k.ut;
    EXPECT_EQ(k.ut.find("inf"), std::string::npos) << k.ut;
  }
  // results that cannot be written (a full disk) are not reported as written
  for (const char* a : {"bend eRadius=300 vi=45", "oppvarming MaxVolum=200 Diameter=110"}) {
    const Kjoring k = KjorVerktoy("{ " + ByggetVerktoy("varnholt-kalk") + " --kalkulator " + a + " >/dev/full; }");
    EXPECT_EQ(k.kode, 2) << a << "\n" << k.ut;
    EXPECT_NE(k.ut.find("kan ikke skrive resultatene"), std::string::npos) << a << "\n" << k.ut;
  }
}

// A result that cannot be computed (numbers too large, a sum below its
// largest flow, a missing inlet head) exits 1 and says why on standard
// error; a value refused outright exits 2.
TEST_F(KalkulatorKommando, KanIkkeBeregnesGirKode1MedGrunn) {
  const std::string ror = " Diameter=110 BrukPN=2 SDR=11 MaterialNr=1 RorLengde=100";
  struct {
    std::string argumenter;
    int kode;
    const char* navn;   // an output that says so ("" for none)
    const char* grunn;  // on standard error
  } t[] = {
      {"vannmengde ep=1E308 eqx=1E308", 1, "qmax", "qmax kan ikke beregnes"},
      {"vannmengde Fane=Overvann nTakFaktor=1E308 nTakAreal=1E308 nAsfaltAreal=1000", 1, "Overvann",
       "TakVannMengde kan ikke beregnes"},
      {"vannmengde Fane=Renne KantHoyde=1E300", 1, "KantVannmengde", "KantVannmengde kan ikke beregnes"},
      {"vannmengde Fane=Renne RenneBredde=1E308 RenneNiva=1E308", 1, "RenneMengde", "RenneMengde kan ikke"},
      {"vannmengde Fane=Omregning lsec=1E308 sec=1E-308", 1, "lmin", "lmin kan ikke beregnes"},
      {"vannmengde Fane=Utstyr 'UtstyrGrid[1]=A;1E308;1E308'", 1, "UtstyrSum", "UtstyrSum kan ikke"},
      {"vannmengde Fane=Sanitæranlegg 'TappeGrid[1]=A;1E308;1E308'", 1, "NormalVann", "NormalVann kan ikke"},
      // half a tap of 10 l/s: the sum 5 is below the largest flow
      {"vannmengde Fane=Sanitæranlegg 'TappeGrid[1]=A;10;0,5'", 1, "MaxSamtidig",
       "Kan ikke beregne maksimal samtidig vannmengde"},
      {"bend eRadius=1E308 vi=90", 1, "H2", "H2 kan ikke beregnes"},
      {"fall RorLengde=1E308 fall=1E-308", 1, "LofteHoyde", "LofteHoyde kan ikke beregnes"},
      {"veskehoyde eDtopplag=1E308 eHtopplag=1E308", 1, "TotalTrykkLabel", "TotalTrykkLabel kan ikke"},
      {"vannmengde Fane=Annet TrykkTilNaa=0" + ror, 1, "", "Trykkhøyde inn mangler"},
      {"oppvarming ElementAntall=to" + ror, 2, "", "Antall elementer må være et helt tall"},
      // a calculator writes no file: asking for one is refused, never ignored
      {"oppvarming MaxVolum=200 --lagre ut.pobj" + ror, 2, "", "--lagre og --eksport gjelder ett objekt"},
      {"vannmengde Fane=Annet --eksport ut.xml" + ror, 2, "", "--lagre og --eksport gjelder ett objekt"},
      {"oppvarming MaxVolum=200 MinTemperatur=5 MaxTemperatur=70 ElementAntall=0 Oppvarmingstid=2" + ror, 1, "",
       "Antall elementer må være større enn 0"},
      // the energy of a huge volume, and what rests on it
      {"oppvarming MaxVolum=1E308 MinTemperatur=5 MaxTemperatur=70 ElementKW=3 ElementAntall=1" + ror, 1, "KWHtank",
       "KWHtank kan ikke beregnes"},
      {"oppvarming MaxVolum=1E308 MinTemperatur=5 MaxTemperatur=70 ElementKW=3 ElementAntall=1" + ror, 1,
       "tankvarmetid", "Oppvarmingstid kan ikke beregnes"},
      {"oppvarming MaxVolum=200 MinTemperatur=5 MaxTemperatur=70 ElementKW=1E308 ElementAntall=10" + ror, 1,
       "varmevannmengde", "tankvarmetid kan ikke beregnes"},
  };
  for (const auto& c : t) {
    const Kjoring k = Kjor(c.argumenter);
    EXPECT_EQ(k.kode, c.kode) << c.argumenter << "\n" << k.ut;
    if (*c.navn) {
      const auto it = k.verdier.find(c.navn);
      EXPECT_EQ(it == k.verdier.end() ? "<mangler>" : it->second, "kan ikke beregnes") << c.argumenter << "\n" << k.ut;
    }
    // standard error alone
    const Kjoring feil =
        KjorVerktoy("{ " + ByggetVerktoy("varnholt-kalk") + " --kalkulator " + c.argumenter + " 2>&1 >/dev/null; }");
    EXPECT_NE(feil.ut.find(c.grunn), std::string::npos) << c.argumenter << "\n" << feil.ut;
    for (const char* ord : {"nan", "inf", "-0\n"}) EXPECT_EQ(k.ut.find(ord), std::string::npos) << c.argumenter << k.ut;
  }
}

TEST_F(KalkulatorKommando, AnnetRegnerPaaRoret) {
  const Kjoring k = Kjor(
      "vannmengde Fane=Annet eVortex=800 Diameter=110 BrukPN=2 SDR=11 MaterialNr=1 RorLengde=100 "
      "'VannMengd[1]=5' TrykkTilNaa=40");
  ASSERT_EQ(k.kode, 0) << k.ut;
  // the vortex limit: Volum h / (0.73 sqrt d), inner diameter 90 mm
  const double volum = M_PI * 0.09 * 0.09 / 4 * 1000;
  EXPECT_NEAR(std::stod(k.verdier.at("VortexFlow")), volum * 0.8 / (0.73 * std::sqrt(0.09)), 1e-6) << k.ut;
  EXPECT_GT(std::stod(k.verdier.at("MaxFlow")), 5) << k.ut;
  EXPECT_GT(std::stod(k.verdier.at("LaminerFlow")), 0) << k.ut;
  // a lower Reynolds number allows less flow
  const Kjoring lav = Kjor(
      "vannmengde Fane=Annet eReynold=2300 Diameter=110 BrukPN=2 SDR=11 MaterialNr=1 RorLengde=100 "
      "'VannMengd[1]=5' TrykkTilNaa=40");
  EXPECT_LT(std::stod(lav.verdier.at("LaminerFlow")), std::stod(k.verdier.at("LaminerFlow"))) << lav.ut;
}

TEST_F(KalkulatorKommando, OppvarmingLeserSomDialogen) {
  const std::string ror = " Diameter=110 BrukPN=2 SDR=11 MaterialNr=1 RorLengde=100 OmgivelseTemperatur=20";
  // comma and the two decimals the box shows: 200.456 is kept as 200.46
  Kjoring k = Kjor("oppvarming 'MaxVolum=200,456' MinTemperatur=5 MaxTemperatur=70 ElementKW=3 ElementAntall=1" + ror);
  ASSERT_EQ(k.kode, 0) << k.ut;
  EXPECT_DOUBLE_EQ(std::stod(k.verdier.at("KWHtank")), 200.46 * 4.18 * 65 / 3600) << k.ut;
  // the heating time given finds the element power, kept with three decimals
  k = Kjor("oppvarming MaxVolum=200 MinTemperatur=5 MaxTemperatur=70 ElementAntall=1 Oppvarmingstid=2" + ror);
  ASSERT_EQ(k.kode, 0) << k.ut;
  EXPECT_EQ(k.verdier.at("ElementKW"), "7.547") << k.ut;
  EXPECT_EQ(k.verdier.at("Oppvarmingstid"), "2") << k.ut;
  // a heat loss too large to compute does not keep the element power from
  // being found, as in the dialog; the exit code still says what failed
  k = Kjor("oppvarming MaxVolum=200 MinTemperatur=5 MaxTemperatur=70 ElementKW=3 ElementAntall=1 Oppvarmingstid=2 "
           "Diameter=110 BrukPN=2 SDR=11 MaterialNr=1 RorLengde=100 OmgivelseTemperatur=-1E308");
  EXPECT_EQ(k.kode, 1) << k.ut;
  EXPECT_EQ(k.verdier.at("ElementKW"), "7.547") << k.ut;
  EXPECT_EQ(k.verdier.at("varmetap"), "kan ikke beregnes") << k.ut;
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
  for (const char* n : {"--kalkulator", "vannmengde", "oppvarming", "bend", "fall", "veskehoyde", "pytagoras", "tfm",
                        "Fane=Annet", "eReynold", "eVortex", "MaxFlow", "LaminerFlow", "VortexFlow", "Oppvarmingstid"})
    EXPECT_NE(k.ut.find(n), std::string::npos) << n;
}

}  // namespace
