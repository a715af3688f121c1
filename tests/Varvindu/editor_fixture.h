#pragma once
// A started program with a fresh database of its own, and small helpers to
// build runs component by component through the editor's commands.
#include <string>
#include <vector>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"
#include "support/lagret.h"
#include "support/testenv.h"

class EditorTest : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    StartProgram();
    AdvarselFormExists = true;
    ValgtObjekt = RorRecord{};
    NullstillResultater();
    db = root + "test.fluxa";
    EditorStart({db});
    FormShow();
  }
  void TearDown() override {
    EditorSlutt();
    VarnholtTest::TearDown();
  }

  // A new component of `type` below the current one, calculated and stored.
  int32_t Ny(int16_t type, int16_t undertype = 0) {
    nyttobjekt(DirDown, type, undertype);
    return DataArk.DataPointer.Pos;
  }
  int32_t NyStikk(tDirection retning, int16_t type) {
    nyttobjekt(retning, type, 0);
    return DataArk.DataPointer.Pos;
  }
  // Changes the current object as a panel box would, then LagKalk.
  template <typename F>
  void Endre(F f) {
    f(ValgtObjekt);
    LagKalk();
  }
  void GaaTil(int32_t pos) {
    ASSERT_EQ(DataArk.DataPointer.Read(pos), 0);
    HentData();
  }
  // The stored record at `pos`, read without moving the editor.
  RorRecord Lagret(int32_t pos) {
    bool lest = false;
    const RorRecord r = LagretRor(pos, &lest);
    EXPECT_TRUE(lest) << pos;
    return r;
  }
  tDataPointerRec Peker(int32_t pos) {
    tDataPointerRec p{};
    EXPECT_TRUE(DataArk.ReadAt(pos, &p, 256));
    return p;
  }
  std::string Navn(int32_t pos) {
    DataArk.PushPointer();
    DataArk.DataPointer.Read(pos);
    std::string n = DataArk.Header.GetHeaderString();
    DataArk.PopPointer();
    return n;
  }
  // Positions down the list that starts at `hode`.
  std::vector<int32_t> Kolonne(int32_t hode) {
    std::vector<int32_t> v;
    for (int32_t p = hode; p > 0 && v.size() < 1000; p = Peker(p).yDown) v.push_back(p);
    return v;
  }

  std::string db;
};
