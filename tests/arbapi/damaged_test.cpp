// Damaged files: cycles, links outside the file or into the middle of a
// record, lengths that claim more than a record holds, truncated blocks.
// Every operation returns its failure result and the file is not harmed.
#include <functional>
#include <sstream>
#include <vector>

#include "arbapi/arbapi_dump.h"
#include "arbapi_fixture.h"

class DamagedTest : public ArbapiTest {
 protected:
  // "Data" child D with the list A, B (3056-byte data, memo), C below it.
  void SetUp() override {
    ArbapiTest::SetUp();
    OpenNew(1);
    d = dp().Pos;
    ASSERT_EQ(ark.Header.Add(DirRight, "A"), 0);
    a = dp().Pos;
    ASSERT_EQ(ark.Header.Add(DirDown, "B"), 0);
    b = dp().Pos;
    std::vector<uint8_t> rec(3056, 3);
    ASSERT_EQ(ark.AddData(3056, rec.data()), 0);
    char memo[MemoSize] = "notat";
    ASSERT_EQ(ark.AddMemo(memo), 0);
    ASSERT_EQ(ark.Header.Add(DirDown, "C"), 0);
    c = dp().Pos;
    ark.Done();
    dp().Rec() = tDataPointerRec{};
  }
  void Patch(int64_t offset, int32_t value) {
    std::string bytes = Bytes();
    ASSERT_LE(offset + 4, static_cast<int64_t>(bytes.size()));
    std::memcpy(&bytes[offset], &value, 4);
    WriteFileBytes(file, bytes);
  }
  int32_t Field(int32_t pos, size_t offset) { return I32(Bytes(), pos + offset); }
  void Reopen() {
    Settings(true, false, 1);
    ark.Create(file);
    ASSERT_TRUE(ark.IsValidDatabase());
  }
  int32_t d = 0, a = 0, b = 0, c = 0;
};

// Walks over a damaged tree end, and the cursor only ever holds real records.
TEST_F(DamagedTest, BadLinksAndCyclesEndEveryWalk) {
  struct Case { const char* what; std::function<void()> damage; };
  const Case cases[] = {
      {"yDown to itself", [this] { Patch(c + 12, c); }},
      {"yDown back up the list", [this] { Patch(c + 12, a); }},
      {"yUp to itself", [this] { Patch(a + 8, a); }},
      {"child list back to an ancestor", [this] { Patch(c + 20, d); }},
      {"xLeft cycle", [this] { Patch(d + 16, a); }},
      {"link past the end", [this] { Patch(b + 12, 1 << 30); }},
      {"negative link", [this] { Patch(b + 12, -256); }},
      {"link into the middle of a record", [this] { Patch(b + 12, b + 8); }},
      {"link into a name record", [this] { Patch(b + 12, Field(b, 68)); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    k.damage();
    const std::string damaged = Bytes();
    Reopen();
    EXPECT_EQ(ark.ScanForString("Finnes ikke", true), -1);
    ark.ScanForString("C", true);
    for (int32_t start : {a, b, c}) {
      ASSERT_EQ(dp().Read(start), 0);
      dp().Last();
      dp().First();
      dp().LastRight();
      dp().FirstLeft();
      dp().MoveBack();
      EXPECT_EQ(dp().Length, 256);
      EXPECT_EQ(I32(damaged, dp().Pos + 4), dp().Pos);  // a real record
    }
    ASSERT_EQ(dp().Read(b), 0);
    const int32_t down = dp().MoveDown();
    if (down != 0) {
      EXPECT_EQ(dp().Pos, b);
    }
    ark.Done();
    std::ostringstream report;
    EXPECT_GT(ArbapiCheckFile(file, report), 0) << report.str();
  }
}

TEST_F(DamagedTest, LengthsThatClaimTooMuchAreRefused) {
  const int32_t name = Field(b, 68), data = Field(b, 40), memoPos = Field(b, 168);
  struct Case { const char* what; int64_t offset; int32_t value; };
  const Case cases[] = {
      {"data block longer than the file", data, 1 << 29},
      {"data block shorter than its header", data, 3},
      {"negative data position", b + 40, -5},
      {"data position past the end", b + 40, 1 << 30},
      {"inherited block past the end", b + 32, 1 << 30},
      {"memo link into the data block", b + 168, data + 100},
      {"name link into the data block", b + 68, data + 16},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    Patch(k.offset, k.value);
    const std::string damaged = Bytes();
    Reopen();
    ASSERT_EQ(dp().Read(b), 0);
    std::vector<uint8_t> buf(3056, 0);
    const bool dataDamaged = k.offset != b + 168 && k.offset != b + 68;
    if (dataDamaged) {
      EXPECT_EQ(ark.ReadData(buf.data(), 3056), -1);
      EXPECT_EQ(ark.WriteData(buf.data(), 3056), -1);
      std::vector<uint8_t> whole;
      EXPECT_EQ(ark.ReadData(whole), -1);
      // The block itself is damaged: nothing to paste from it.
      if (k.offset != b + 32) {
        EXPECT_NE(ark.CopyData() > 0 && ark.PasteData() == 0, true);
      }
    }
    char memo[MemoSize] = "ny";
    if (k.offset == b + 168) {
      EXPECT_EQ(ark.WriteMemo(memo), -1);
    }
    if (k.offset == b + 68) {
      EXPECT_EQ(ark.Header.SetHeaderString("Nytt navn"), -1);
      ark.GetAnyString();
    }
    ark.GetFieldStr();
    ark.Header.GetHeaderString();
    ark.Done();
    EXPECT_TRUE(Bytes() == damaged);
  }
  (void)name;
  (void)memoPos;
}

TEST_F(DamagedTest, NameLengthByteBeyondItsRecordIsCut) {
  const int32_t name = Field(c, 68);
  // The record says it is 20 bytes long: 11 characters at most.
  Patch(name, 20);
  std::string bytes = Bytes();
  bytes[name + 8] = static_cast<char>(200);
  WriteFileBytes(file, bytes);
  Reopen();
  ASSERT_EQ(dp().Read(c), 0);
  EXPECT_EQ(ark.Header.GetHeaderString().size(), 11u);
  // Truncated right inside the name record.
  ark.Done();
  WriteFileBytes(file, bytes.substr(0, name + 12));
  Reopen();
  ASSERT_EQ(dp().Read(c), 0);
  EXPECT_LE(ark.Header.GetHeaderString().size(), 3u);
}

TEST_F(DamagedTest, TruncatedDataBlock) {
  const int32_t data = Field(b, 40);
  std::string bytes = Bytes();
  bytes.resize(data + 1000);  // the block and everything after it are cut
  WriteFileBytes(file, bytes);
  Reopen();
  ASSERT_EQ(dp().Read(b), 0);
  std::vector<uint8_t> buf(3056);
  EXPECT_EQ(ark.ReadData(buf.data(), 3056), -1);
  EXPECT_EQ(ark.DataSize(), -1);
  char memo[MemoSize];
  EXPECT_EQ(ark.ReadMemo(memo), -1);
  EXPECT_EQ(dp().MoveDown(), -1);  // C is gone
  EXPECT_EQ(dp().Pos, b);
}

TEST_F(DamagedTest, EmptyFileOpenedReadOnlyIsNotADatabase) {
  WriteFileBytes(file, "");
  Settings(true, false, 0, false, /*readOnly=*/true);
  ark.Create(file);
  EXPECT_EQ(ark.OpenState, tOpenState::NotADatabase);
  EXPECT_EQ(ark.ScanForString("Data", true), -1);
  EXPECT_EQ(dp().MoveDown(), -1);
  EXPECT_EQ(ark.GetAnyString(), "");
  ark.Done();
  EXPECT_TRUE(Bytes().empty());
}

// Found by the fuzz target: a record (at 256, unreachable from the root)
// whose Status is the largest int32. Naming it and adding data must not
// overflow (the sanitizer build checks): the value wraps.
TEST_F(DamagedTest, StatusAtTheTopOfItsRangeWraps) {
  // The file the fuzzer found: its root's down link is bad, so there is no
  // "Data" record, and such a file is only looked at.
  const std::string crash = ReadFileBytes(std::string(VARNHOLT_TEST_DATA) + "/status-overflow.fluxa");
  ASSERT_EQ(crash.size(), 517u);
  const std::string good = Bytes();
  WriteFileBytes(file, crash);
  Settings(true, false, 0);
  ark.Create(file);
  EXPECT_EQ(ark.OpenState, tOpenState::NoData);
  ASSERT_EQ(dp().Read(256), 0);
  ASSERT_EQ(dp().Status, INT32_MAX);
  EXPECT_NE(ark.Header.SetHeaderString("Prosjekt"), 0);
  ark.Done();
  EXPECT_TRUE(Bytes() == crash);

  // The same Status in a database that may be written.
  WriteFileBytes(file, good);
  Patch(a + 64, INT32_MAX);
  Reopen();
  ASSERT_EQ(dp().Read(a), 0);
  ASSERT_EQ(dp().NewDown(), 0);
  const int32_t n = dp().Pos;
  dp().Status = INT32_MAX;
  ASSERT_EQ(dp().Save(), 0);
  ASSERT_EQ(ark.Header.SetHeaderString("Prosjekt"), 0);
  EXPECT_EQ(dp().Status, INT32_MIN);
  ASSERT_EQ(dp().Read(a), 0);
  std::vector<uint8_t> rec(16, 1);
  ASSERT_EQ(ark.AddData(16, rec.data()), 0);
  EXPECT_EQ(dp().Status, INT32_MIN + 1);
  ASSERT_EQ(dp().Read(n), 0);
  EXPECT_EQ(ark.Header.GetHeaderString(), "Prosjekt");
}
