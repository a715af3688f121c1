// The helper every test runs other programs through: a program that is
// missing, fails or hangs must fail the test that ran it, never pass it
// or hold it up.
#include <gtest/gtest.h>

#include <chrono>

#include "support/verktoy.h"

TEST(Programkjoring, FailuresAreReportedAndAHangIsCutShort) {
  const Kjoring mangler = KjorProgram({"varnholt-finnes-ikke", "x"});
  EXPECT_EQ(mangler.kode, 127);
  EXPECT_NE(mangler.ut.find("varnholt-finnes-ikke: kan ikke startes"), std::string::npos) << mangler.ut;
  EXPECT_EQ(KjorVerktoy("varnholt-finnes-ikke").kode, 127);

  KjorValg kort;
  kort.sekunder = 1;
  const auto start = std::chrono::steady_clock::now();
  const Kjoring hengt = KjorProgram({"sleep", "30"}, kort);
  EXPECT_EQ(hengt.kode, -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_NE(hengt.feil.find("ble stoppet"), std::string::npos);

  EXPECT_EQ(KjorProgram({"sh", "-c", "exit 3"}).kode, 3);
  EXPECT_EQ(KjorVerktoy("exit 4").kode, 4);
}

// Standard error stays apart when asked, on both paths; the environment is
// set, and an argument is never shell syntax.
TEST(Programkjoring, OutputErrorAndEnvironment) {
  KjorValg valg;
  valg.egenFeil = true;
  valg.miljo["VARNHOLT_PROVE"] = "a b";
  const Kjoring k = KjorProgram({"sh", "-c", "echo \"ut=$VARNHOLT_PROVE\"; echo feil >&2; echo \"$1\"", "sh", "$(ls); 'x'"}, valg);
  EXPECT_EQ(k.kode, 0);
  EXPECT_EQ(k.ut, "ut=a b\n$(ls); 'x'\n");
  EXPECT_EQ(k.feil, "feil\n");
  EXPECT_EQ(k.verdier.at("ut"), "a b");

  const Kjoring blandet = KjorProgram({"sh", "-c", "echo en; echo to >&2"});
  EXPECT_NE(blandet.ut.find("to"), std::string::npos);
  EXPECT_TRUE(blandet.feil.empty());

  const Kjoring skall = KjorVerktoy("echo en; echo to >&2", true);
  EXPECT_EQ(skall.ut, "en\n");
  EXPECT_EQ(skall.feil, "to\n");
}
