// The dump and the link check of the command-line tool.
#include <sys/stat.h>

#include <sstream>
#include <vector>

#include "arbapi/arbapi_dump.h"
#include "arbapi_fixture.h"
#include "support/fifo.h"

namespace {
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}
}  // namespace

TEST_F(ArbapiTest, DumpShowsTheTreeOfADatabaseMadeHere) {
  OpenNew(1);
  ASSERT_EQ(ark.Header.SetHeaderString("Prosjekt"), 0);
  ASSERT_EQ(ark.Header.Add(DirRight, "Rør 1"), 0);
  std::vector<uint8_t> rec(3056, 0);
  dp().Direction = DirRight;
  ASSERT_EQ(ark.NewDataPointer(3056, rec.data()), 0);
  dp().Status = StatusRorData;
  ASSERT_EQ(dp().Save(), 0);
  const int32_t comp = dp().Pos, block = dp().data;
  ark.Done();

  std::ostringstream out;
  ASSERT_EQ(ArbapiDumpTree(file, out), 0);
  const auto lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 1u + 14u + 2u);
  EXPECT_EQ(lines[0].rfind("@0 root size=", 0), 0u);
  EXPECT_EQ(lines[1].rfind("  @256 status=1 \"System\" data=- up=0 down=", 0), 0u);
  EXPECT_NE(lines[2].find("    @"), std::string::npos);
  EXPECT_NE(lines[2].find("\"Version\""), std::string::npos);
  EXPECT_NE(lines[3].find("      @"), std::string::npos);
  EXPECT_NE(lines[3].find("\"Solvanta Arbolink 1.8.1 04.07.2011\""), std::string::npos);
  EXPECT_NE(lines[13].find("  @"), std::string::npos);
  EXPECT_NE(lines[13].find("\"Data\""), std::string::npos);
  EXPECT_NE(lines[14].find("\"Prosjekt\""), std::string::npos);
  EXPECT_NE(lines[15].find("\"Rør 1\""), std::string::npos);
  EXPECT_EQ(lines[16], std::string(8, ' ') + "@" + std::to_string(comp) + " status=2048 \"\" data=3056@" +
                           std::to_string(block) + " up=0 down=0 left=" + std::to_string(comp - 520) +
                           " right=0 in=0 out=0");

  std::ostringstream report;
  EXPECT_EQ(ArbapiCheckFile(file, report), 0) << report.str();
  EXPECT_NE(report.str().find("no problems found"), std::string::npos);
}

TEST_F(ArbapiTest, CheckReportsLinksOutsideTheFileAndIntoRecords) {
  OpenNew(1);
  ASSERT_EQ(ark.Header.Add(DirDown, "A"), 0);
  const int32_t a = dp().Pos;
  std::vector<uint8_t> rec(100, 0);
  ASSERT_EQ(ark.AddData(100, rec.data()), 0);
  const int32_t block = dp().data;
  ark.Done();
  std::string b = Bytes();
  auto put = [&](size_t off, int32_t v) { std::memcpy(&b[off], &v, 4); };
  put(a + 24, static_cast<int32_t>(b.size()) + 5000);  // zIn past the end
  put(a + 28, -512);                                   // zOut negative
  put(a + 68, a + 100);                                // Name into its own record
  put(a + 100, block);                                 // document link at a data block
  put(a + 52, block + 16);                             // Tag into the payload
  WriteFileBytes(file, b);

  std::ostringstream report;
  EXPECT_EQ(ArbapiCheckFile(file, report), 5) << report.str();
  const std::string r = report.str();
  const std::string at = "@" + std::to_string(a) + " ";
  EXPECT_NE(r.find(at + "zIn=" + std::to_string(b.size() + 5000) + ": points outside the file"), std::string::npos) << r;
  EXPECT_NE(r.find(at + "zOut=-512: negative position"), std::string::npos) << r;
  EXPECT_NE(r.find(at + "Name=" + std::to_string(a + 100) + ": points into the middle of the record at " +
                   std::to_string(a)), std::string::npos) << r;
  EXPECT_NE(r.find(at + "DocumentLink=" + std::to_string(block) + ": not a 264-byte name record"), std::string::npos) << r;
  EXPECT_NE(r.find(at + "Tag=" + std::to_string(block + 16) + ": points into the middle"), std::string::npos) << r;

  // A file that is no database at all.
  WriteFileBytes(file, "hei");
  std::ostringstream out;
  EXPECT_EQ(ArbapiDumpTree(file, out), 2);
  EXPECT_EQ(ArbapiCheckFile(root + "mangler.fluxa", out), -1);
}

// The damage the program refuses to open is reported by the check too: a
// root that leads nowhere, and a tree without a "Data" record holding any.
TEST_F(ArbapiTest, CheckReportsALostTreeAndAMissingDataRecord) {
  OpenNew(1);
  const int32_t first = dp().Pos;
  dp().MoveBack();
  ASSERT_EQ(ark.Header.SetHeaderString("Dat"), 0);
  ark.Done();
  std::ostringstream report;
  EXPECT_EQ(ArbapiCheckFile(file, report), 1) << report.str();
  EXPECT_NE(report.str().find("no \"Data\" record with records under it"), std::string::npos) << report.str();

  std::string b = Bytes();
  const int32_t none = 0;
  std::memcpy(&b[12], &none, 4);  // the root's yDown
  WriteFileBytes(file, b);
  report.str("");
  EXPECT_EQ(ArbapiCheckFile(file, report), 1) << report.str();
  EXPECT_NE(report.str().find("@0 yDown=0: the root leads to no records"), std::string::npos) << report.str();
  EXPECT_GT(first, 0);
}

// A named pipe or a device is refused at once, in words the user reads.
TEST_F(ArbapiTest, DumpAndCheckRefuseAPipeWithoutWaiting) {
  const std::string fifo = root + "ror.fluxa";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ostringstream out;
  int dump = 0, check = 0;
  EXPECT_TRUE(EndesUtenAaVente(fifo, [&] {
    dump = ArbapiDumpTree(fifo, out);
    check = ArbapiCheckFile(fifo, out);
  }));
  EXPECT_EQ(dump, 2);
  EXPECT_EQ(check, -1);
  EXPECT_EQ(Lines(out.str()), std::vector<std::string>(2, ArbapiNotAFileMessage(fifo)));
  EXPECT_NE(out.str().find("er et navngitt rør (FIFO), ikke en vanlig fil"), std::string::npos);
  out.str("");
  EXPECT_EQ(ArbapiDumpTree("/dev/null", out), 2);
  EXPECT_EQ(out.str(), "/dev/null er en tegnenhet, ikke en vanlig fil, og kan ikke åpnes som database\n");
}

// A second branch hangs to the left of a cross inside a list; its own list
// is checked like any other: a down link back into it is a cycle, and the
// head's link back to its cross is no problem.
TEST_F(ArbapiTest, CheckWalksSecondBranchesAndFindsACycleInOne) {
  OpenNew(1);
  ASSERT_EQ(ark.Header.SetHeaderString("Rør 1"), 0);
  ASSERT_EQ(ark.Header.Add(DirRight, "A"), 0);
  ASSERT_EQ(ark.Header.Add(DirDown, "Kryss"), 0);
  const int32_t kryss = dp().Pos;
  ASSERT_EQ(ark.Header.Add(DirLeft, "S1"), 0);
  const int32_t s1 = dp().Pos;
  ASSERT_EQ(dp().xRight, kryss);
  ASSERT_EQ(ark.Header.Add(DirDown, "S2"), 0);
  const int32_t s2 = dp().Pos;
  ASSERT_EQ(ark.Header.Add(DirDown, "S3"), 0);
  const int32_t s3 = dp().Pos;
  ark.Done();
  std::ostringstream ren;
  EXPECT_EQ(ArbapiCheckFile(file, ren), 0) << ren.str();

  ark.Create(file);
  ASSERT_EQ(dp().Read(s3), 0);
  dp().yDown = s2;
  ASSERT_EQ(dp().Save(), 0);
  ark.Done();
  std::ostringstream out;
  EXPECT_GT(ArbapiCheckFile(file, out), 0) << out.str();
  EXPECT_NE(out.str().find("@" + std::to_string(s2) + " is reached twice from the root (link cycle)"),
            std::string::npos)
      << out.str();

  // A cross whose left link leads to a record that does not link back: the
  // branch is lost to every walk, which is damage too.
  ark.Create(file);
  ASSERT_EQ(dp().Read(s3), 0);
  dp().yDown = 0;
  ASSERT_EQ(dp().Save(), 0);
  ASSERT_EQ(dp().Read(kryss), 0);
  dp().xLeft = s2;
  ASSERT_EQ(dp().Save(), 0);
  ark.Done();
  std::ostringstream tapt;
  EXPECT_GT(ArbapiCheckFile(file, tapt), 0) << tapt.str();
  EXPECT_NE(tapt.str().find("@" + std::to_string(kryss) + " xLeft=" + std::to_string(s2) + ": "), std::string::npos)
      << tapt.str();
  (void)s1;
}
