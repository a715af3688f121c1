// The hydraulic, welding and clamp figures as the command-line calculator
// prints them: the real program, run against reference files this test
// writes, for a 110 mm SDR 11 PE 100 pipe of 100 m carrying 10 l/s of water.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "support/testenv.h"
#include "support/verktoy.h"

namespace {

const char* const Materialer = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<materialer>
	<materiale>
		<navn>PE 100</navn>
		<ruhet>0.01</ruhet>
		<type>1</type>
		<sigma>8</sigma>
		<mrs>10</mrs>
		<densitet>0.96</densitet>
		<utvidelse>0.2</utvidelse>
		<nr>0</nr>
		<sveis>15</sveis>
		<sveistemp>210</sveistemp>
	</materiale>
</materialer>
)";

const char* const Medier = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<vesker>
	<medie>
		<medienavn>Vann</medienavn>
		<medieviskositet>0.000001</medieviskositet>
		<mediedensitet>1</mediedensitet>
		<medietemperatur>20</medietemperatur>
	</medie>
</vesker>
)";

const char* const Sveis = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<sveisemaskiner>
	<sveisemaskin>
		<navn>Maskin 160</navn>
		<mekanisk>0</mekanisk>
		<mindim>40</mindim>
		<maxdim>160</maxdim>
		<sylinder>3.14</sylinder>
		<nr>0</nr>
	</sveisemaskin>
</sveisemaskiner>
)";

class HydraulikkVerktoyTest : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    verktoy = ByggetVerktoy("varnholt-kalk");
    xml = root + "xml/";
    std::filesystem::create_directories(xml);
    WriteFileBytes(xml + "materiale.xml", Materialer);
    WriteFileBytes(xml + "vesker.xml", Medier);
    WriteFileBytes(xml + "sveis.xml", Sveis);
  }

  // Runs the calculator and returns its name=value lines.
  std::map<std::string, std::string> Kjor(const std::string& argumenter, int& kode) {
    const Kjoring k = KjorVerktoy("APPDATA='" + appdata + "' '" + verktoy + "' --xml '" + xml + "' " + argumenter);
    kode = k.kode;
    return k.verdier;
  }

  std::string verktoy, xml;
};

double Tall(const std::map<std::string, std::string>& v, const std::string& navn) {
  const auto it = v.find(navn);
  if (it == v.end()) {
    ADD_FAILURE() << navn << " is not printed";
    return -1;
  }
  return std::stod(it->second);
}

TEST_F(HydraulikkVerktoyTest, PrintsTheHydraulicsOfThePipe) {
  ASSERT_TRUE(std::filesystem::exists(verktoy)) << verktoy;
  int kode = -1;
  // Hydraulics, welding and clamps selected; inlet head 100 m by default.
  const auto v = Kjor("Diameter=110 BrukPN=2 SDR=11 MaterialNr=0 MedieNr=0 RorLengde=100 "
                      "'VannMengd[1]=10' ByggeLengde=12000 KalkulerNr=85",
                      kode);
  ASSERT_EQ(kode, 0) << "the calculator stopped or could not read its files";
  EXPECT_NEAR(Tall(v, "Hastighet"), 1.5719006725125466, 1e-9);
  EXPECT_NEAR(Tall(v, "Reynold"), 141471.0605261292, 1e-6);
  EXPECT_NEAR(Tall(v, "FriksjonsFaktor"), 0.017350786215663924, 1e-12);
  EXPECT_NEAR(Tall(v, "FriksjonsTap"), 2.4278835119328788, 1e-9);
  EXPECT_NEAR(Tall(v, "resttrykk"), 100 - 2.4278835119328788, 1e-9);
  // The new record's DS/INF 70 weld and its clamps are printed as well.
  EXPECT_EQ(Tall(v, "Varmetid"), 150);
  EXPECT_EQ(Tall(v, "temp"), 220);
  EXPECT_GT(Tall(v, "KlammerLengde"), 0);
}

}  // namespace
