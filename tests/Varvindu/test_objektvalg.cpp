// The object palette's buttons and pictures, and the start-up folder command.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

#include "app/hs_reg.h"
#include "Varvindu/Objektvalg.h"
#include "support/testenv.h"
#include "support/verktoy.h"

namespace {

// Needs nothing beyond the shared test environment.
class ObjektvalgTest : public VarnholtTest {};

TEST_F(ObjektvalgTest, EveryButtonMakesItsOwnKindAndShowsItsOwnPicture) {
  std::set<std::pair<int, int>> kinds;
  // Each button's type and undertype pair must be unique; insert returns false as its second value
  // on a duplicate.
  for (const ObjektValgKnapp& k : ObjektValgKnapper) EXPECT_TRUE(kinds.insert({k.type, k.undertype}).second) << k.hint;
  // Valves 2, 3, 10-12 and pumps 1, 3-5 are chosen in the panel's lists only.
  for (auto [t, u] : {std::pair{8, 2}, {8, 3}, {8, 10}, {8, 11}, {8, 12}, {11, 1}, {11, 3}, {11, 4}, {11, 5}})
    EXPECT_EQ(kinds.count({t, u}), 0u) << t << "/" << u;
  // Index 33 pins the order of the list: the valves come before the filters.
  EXPECT_STREQ(ObjektValgKnapper[33].hint, "Spjeldventil");  // valves before filters
  EXPECT_STREQ(ObjektValgKnapper.back().hint, "Overvannskum");

  // The pictures built into the program are what the drawing tool makes.
  const std::string verktoy = ByggetVerktoy("varnholt-lagbilder");
  ASSERT_TRUE(std::filesystem::exists(verktoy)) << "varnholt-lagbilder er ikke bygget";
  const std::string ut = root + "valg/";
  // The tool writes every button's picture into ut; each must be 54 + 64 × 3 × 64 bytes, equal to
  // the shipped copy and unlike every other button's picture.
  const Kjoring k = KjorVerktoy("'" + verktoy + "' --objektvalg '" + ut + "'");
  ASSERT_EQ(k.kode, 0) << k.ut;
  std::set<std::string> bilder;
  for (const ObjektValgKnapp& k : ObjektValgKnapper) {
    SCOPED_TRACE(k.hint);
    const std::string b = ReadFileBytes(ut + ObjektValgBilde(k));
    ASSERT_EQ(b.size(), 54u + 64 * 3 * 64);
    EXPECT_EQ(ReadFileBytes(ShippedDataFolder() + "objektvalg/" + ObjektValgBilde(k)), b)
        << "data/objektvalg is not what the tool draws";
    EXPECT_TRUE(bilder.insert(b).second) << "the same picture as another button";
  }
}

TEST_F(ObjektvalgTest, ProgramFoldersAreMadeAgainOnlyWhenTheUserSaysYes) {
  StartProgram();
  const std::string csv = SolvantaPath("export\\csv");
  // The folder is removed first, so its presence after each answer shows whether the command made
  // it; a "no" returns false and leaves it missing.
  std::filesystem::remove_all(csv);
  plat.answers = {false};
  EXPECT_FALSE(Opprettprogrammapper1Click());
  EXPECT_EQ(plat.questions.back(), "Opprette alle programmapper på nytt?");
  EXPECT_FALSE(std::filesystem::exists(csv));
  plat.answers = {true};
  EXPECT_TRUE(Opprettprogrammapper1Click());
  EXPECT_TRUE(std::filesystem::is_directory(csv));
}

}  // namespace
