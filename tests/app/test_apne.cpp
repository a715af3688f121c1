// Opening documents, folders and addresses: always handed to the desktop's
// opener, never run, and never with a password on the command line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/platform.h"
#include "support/testenv.h"

namespace {

class ApneTest : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    SetPlatform(nullptr);  // the program's own opener, not the recording one
    // A stand-in xdg-open that writes down its arguments, one per line.
    std::filesystem::create_directories(root + "bin");
    WriteFileBytes(root + "bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + root + "apnet.tmp\"\nmv \"" +
                                              root + "apnet.tmp\" \"" + root + "apnet\"\n");
    chmod((root + "bin/xdg-open").c_str(), 0755);
    gammelPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (root + "bin:" + gammelPath).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", gammelPath.c_str(), 1);
    if (chdir("/") != 0) ADD_FAILURE();
    VarnholtTest::TearDown();
  }
  // What the opener was given; empty when it was not called within 10 s.
  std::string Apnet() {
    for (int i = 0; i < 200 && !std::filesystem::exists(root + "apnet"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string s = ReadFileBytes(root + "apnet");
    std::filesystem::remove(root + "apnet");
    return s;
  }
  std::string gammelPath;
};

}  // namespace

TEST(Apne, AdresseForSkrivebordet) {
  const std::string cwd = std::filesystem::current_path().string();
  struct Tilfelle { std::string inn, ut; } tilfeller[] = {
      {"/tmp/rapport.html", "/tmp/rapport.html"},
      {"rapporter/x.pdf", cwd + "/rapporter/x.pdf"},
      {"-x", cwd + "/-x"},                // never read as an option
      {"--help", cwd + "/--help"},
      {"D:\\doc\\a.pdf", cwd + "/D:\\doc\\a.pdf"},  // a drive is not a scheme
      {"sftp://ola:hemm@lig@post/x", "sftp://ola@post/x"},
      {"ftp://ola:pw@ftp1:2121/pub?a=b", "ftp://ola@ftp1:2121/pub?a=b"},
      {"ftp://ola@ftp1/pub", "ftp://ola@ftp1/pub"},
      {"http://h/p?q=a:b@c", "http://h/p?q=a:b@c"},
      {"mailto:ola@firma.no", "mailto:ola@firma.no"},
      {"smb://fs1/felles", "smb://fs1/felles"},
      {"", ""},
  };
  for (const Tilfelle& t : tilfeller) EXPECT_EQ(DokumentAdresse(t.inn), t.ut) << t.inn;
}

TEST_F(ApneTest, DokumentMedKjorerettApnesOgKjoresIkke) {
  // A "report" that is a script with the executable bit, as every file on a
  // FAT or CIFS mount looks.
  const std::string dok = root + "rapport.html";
  WriteFileBytes(dok, "#!/bin/sh\ntouch \"" + root + "kjort\"\n");
  chmod(dok.c_str(), 0755);
  ASSERT_TRUE(platform().ApneDokument(dok));
  EXPECT_EQ(Apnet(), dok + "\n");
  // A folder, a path that looks like an option, and an address with a
  // password: one argument each, the password left for the handler to ask.
  ASSERT_EQ(chdir(root.c_str()), 0);
  ASSERT_TRUE(platform().ApneDokument("--manual"));
  EXPECT_EQ(Apnet(), root + "--manual\n");
  ASSERT_TRUE(platform().ApneDokument("sftp://ola:hemmelig@post/x y"));
  EXPECT_EQ(Apnet(), "sftp://ola@post/x y\n");
  EXPECT_FALSE(platform().ApneDokument(""));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(std::filesystem::exists(root + "kjort"));
}
