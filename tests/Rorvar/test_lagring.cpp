// A component written to the database as its data block, read back and
// recalculated gives the same bytes and the same figures.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "Rorvar/Rorvar_felt.h"
#include "app/hs_reg.h"
#include "arbapi/arbapi.h"
#include "refdata/tabeller.h"
#include "support/testenv.h"

namespace {

// Copies every byte of the record, padding and reserve areas included, so two records compare
// exactly as stored rather than field by field.
std::string Bytes(const RorRecord& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// Reads each result variable in table order; two such vectors compare exactly, so a recalculation
// must reproduce every figure bit for bit.
std::vector<double> Resultater() {
  std::vector<double> v;
  for (const ResultatVariabel& r : ResultatVariabler()) v.push_back(ResultatVerdi(r));
  return v;
}

class LagringTest : public VarnholtTest {
 protected:
  // Registry values are written and the section reset first; tables and results are cleared so
  // each test starts alike, with material 1 and medium 5 filled in by hand.
  void SetUp() override {
    VarnholtTest::SetUp();
    SetStdSec("ARBOLINK-SERVER");
    SetRegBoolean("AutoCreateDatabase", true);
    SetRegInt("AutoCreateRecords", 0);
    ResetStdSec();
    NullstillTabeller();
    NullstillDimensjonTabeller();
    NullstillResultater();
    MaterialRec& pe = Materiale[1];
    pe.MaterialType = 1;
    pe.MaterialNavn.set("PE 100");
    pe.Sigma = 8;
    pe.MRS = 10;
    pe.Densitet = 0.96;
    pe.Ruhet = 0.01;
    MaxMaterial = 2;
    Medier[5].densitet = 0.9997;
    Medier[5].viskositet = 1.3063e-6;
    Medier[5].temperatur = 10;
    fil = root + "lagring.fluxa";
  }
  void TearDown() override {
    ark.Done();
    VarnholtTest::TearDown();
  }
  tDataArk ark;
  std::string fil;
};

TEST_F(LagringTest, LagretLestOgBeregnetPaNyttGirSammeBytesOgTall) {
  // Insignificant bytes (after string texts, the reserve areas) hold noise:
  // they must survive the trip unchanged.
  std::mt19937 rng(7);
  RorRecord r;
  auto* b = reinterpret_cast<unsigned char*>(&r);
  // Noise fills the whole record; the loop below zeroes the listed numeric fields and each
  // string's length byte, so text past each length and bytes outside those fields keep noise.
  for (size_t i = 0; i < sizeof r; ++i) b[i] = static_cast<unsigned char>(rng());
  for (const RorFelt& f : RorFelter()) {
    if (f.type == FeltType::Str) b[f.offset] = 0;
    if (f.type == FeltType::F64 || f.type == FeltType::I16 || f.type == FeltType::I32 ||
        f.type == FeltType::U8 || f.type == FeltType::Bool)
      std::memset(b + f.offset, 0, size_t(f.storrelse) * f.antall);
  }
  SettVersjon(r);
  SettStandardVerdier(r);
  r.MaterialNr = 1;
  r.Material.set("PE 100");
  r.ByggeLengde = 12000;
  r.RorNr.set("12");
  // A pipe of 12000, then two parts with RedDim 90 and 63 that get a build length of 250 in the
  // loop.
  struct Tilfelle {
    int16_t type;
    double redDim;
  } tilfeller[] = {{c_Ror, 0}, {c_Reduksjon, 90}, {c_Tror, 63}};

  ark.Create(fil);
  ASSERT_TRUE(ark.IsValidDatabase());
  std::vector<int32_t> pos;
  std::vector<std::string> lagret;
  std::vector<std::vector<double>> tall;
  for (const auto& t : tilfeller) {
    ValgtObjekt = NyttObjekt(r, t.type, 0);
    ValgtObjekt.ByggeLengde = t.type == c_Ror ? 12000 : 250;
    ValgtObjekt.RedDim = t.redDim;
    ASSERT_TRUE(Kalkuler()) << t.type;
    // Each calculated object becomes a new data block; its position, bytes and results are kept
    // for comparison after reopening.
    ASSERT_EQ(ark.NewDataPointer(sizeof(RorRecord), &ValgtObjekt), 0);
    pos.push_back(ark.DataPointer.Pos);
    lagret.push_back(Bytes(ValgtObjekt));
    tall.push_back(Resultater());
  }
  ark.Done();

  ark.Create(fil);
  ASSERT_TRUE(ark.IsValidDatabase());
  for (size_t i = 0; i < pos.size(); ++i) {
    ASSERT_EQ(ark.DataPointer.Read(pos[i]), 0);
    ASSERT_EQ(ark.DataSize(), static_cast<int32_t>(sizeof(RorRecord)));
    RorRecord lest;
    ASSERT_EQ(ark.ReadData(&lest, sizeof lest), static_cast<int32_t>(sizeof lest));
    EXPECT_EQ(Bytes(lest), lagret[i]) << "objekt " << i;
    EXPECT_TRUE(HarRiktigVersjon(lest));

    // Results are cleared first so a match shows the recalculation produced them rather than
    // leftovers from the last object.
    ValgtObjekt = lest;
    NullstillResultater();
    ASSERT_TRUE(Kalkuler());
    EXPECT_EQ(Bytes(ValgtObjekt), lagret[i]) << "objekt " << i;
    EXPECT_EQ(Resultater(), tall[i]) << "objekt " << i;
    // Written back as the editor does: the file does not change.
    const std::string filFor = ReadFileBytes(fil);
    // Writing the unchanged record back to the current block must leave every byte of the file as
    // it was.
    ASSERT_EQ(ark.WriteData(&ValgtObjekt, sizeof ValgtObjekt), 0);
    EXPECT_EQ(ReadFileBytes(fil), filFor);
  }
}

}  // namespace
