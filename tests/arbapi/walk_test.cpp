// A walk over many records: reads through a read-ahead window, a payload
// stored again and again reaches the file once, nothing is held after the
// walk, and bytes already on disk are never written again.
#include <vector>

#include "arbapi_fixture.h"

namespace {

class WalkTest : public ArbapiTest {
 protected:
  // A run of `n` components below the current record; their positions.
  std::vector<int32_t> Run(int n) {
    std::vector<int32_t> pos;
    std::vector<uint8_t> rec(3056);
    for (int i = 0; i < n; ++i) {
      rec.assign(3056, static_cast<uint8_t>(i + 1));
      dp().Direction = i == 0 ? DirRight : DirDown;
      EXPECT_EQ(ark.NewDataPointer(3056, rec.data()), 0);
      pos.push_back(dp().Pos);
    }
    return pos;
  }
  // The first payload byte of the component at `p` as the file holds it.
  uint8_t OnDisk(int32_t p) {
    const std::string b = Bytes();
    return static_cast<uint8_t>(b[static_cast<size_t>(I32(b, static_cast<size_t>(p) + 40)) + 16]);
  }
};

}  // namespace

TEST_F(WalkTest, APayloadStoredAgainReachesTheFileWhenTheWalkMovesOnAndReadsSeeIt) {
  OpenNew(1);
  const std::vector<int32_t> pos = Run(3);
  std::vector<uint8_t> rec(3056), back(3056);
  {
    tDataWalk walk(ark);
    ASSERT_EQ(dp().Read(pos[0]), 0);
    for (uint8_t v : {50, 51, 52}) {
      rec.assign(3056, v);
      ASSERT_EQ(ark.WriteData(rec.data(), 3056), 0);
    }
    // Read back through the database: the last version, before it is on disk.
    ASSERT_EQ(ark.ReadData(back.data(), 3056), 3056);
    EXPECT_EQ(back[0], 52);
    EXPECT_EQ(OnDisk(pos[0]), 1);
    // Storing the next record writes the one before.
    ASSERT_EQ(dp().Read(pos[1]), 0);
    rec.assign(3056, 60);
    ASSERT_EQ(ark.WriteData(rec.data(), 3056), 0);
    EXPECT_EQ(OnDisk(pos[0]), 52);
    EXPECT_EQ(OnDisk(pos[1]), 2);
    // A pointer written in the walk is read back as written (the window
    // follows every write).
    dp().Level = 77;
    ASSERT_EQ(dp().Save(), 0);
    ASSERT_EQ(dp().Read(pos[2]), 0);
    ASSERT_EQ(dp().Read(pos[1]), 0);
    EXPECT_EQ(dp().Level, 77);
  }
  // The walk is over: nothing is held.
  EXPECT_EQ(OnDisk(pos[1]), 60);
  // Logical writes are counted, whatever reached the file.
  EXPECT_GE(ark.BlockWriteCount, 4);
}

TEST_F(WalkTest, ClosingInTheMiddleOfAWalkLosesNothing) {
  OpenNew(1);
  const std::vector<int32_t> pos = Run(2);
  std::vector<uint8_t> rec(3056, 99);
  tDataWalk walk(ark);
  ASSERT_EQ(dp().Read(pos[1]), 0);
  ASSERT_EQ(ark.WriteData(rec.data(), 3056), 0);
  ark.Done();
  EXPECT_EQ(OnDisk(pos[1]), 99);
}

TEST_F(WalkTest, AWalkSeesAFileThatGrowsAndAWindowNeverReadsPastTheEnd) {
  OpenNew(1);
  const std::vector<int32_t> pos = Run(2);
  tDataWalk walk(ark);
  ASSERT_EQ(dp().Read(pos[1]), 0);
  // A record appended during the walk lies past the window read so far.
  std::vector<uint8_t> rec(3056, 33), back(3056);
  dp().Direction = DirDown;
  ASSERT_EQ(ark.NewDataPointer(3056, rec.data()), 0);
  const int32_t neu = dp().Pos;
  ASSERT_EQ(dp().Read(pos[0]), 0);
  ASSERT_EQ(dp().Read(neu), 0);
  ASSERT_EQ(ark.ReadData(back.data(), 3056), 3056);
  EXPECT_EQ(back[100], 33);
  // Positions past the end are refused as before.
  EXPECT_NE(dp().Read(static_cast<int32_t>(ark.FileSize()) - 100), 0);
  EXPECT_FALSE(ark.ReadAt(ark.FileSize() - 10, back.data(), 16));
}

TEST_F(WalkTest, UnchangedBytesAreNotWrittenAgainWithoutTheCaches) {
  OpenNew(1, /*cache=*/false);
  const std::vector<int32_t> pos = Run(1);
  ASSERT_EQ(dp().Read(pos[0]), 0);
  const double updated = dp().Updated;
  std::vector<uint8_t> rec(3056);
  ASSERT_EQ(ark.ReadData(rec.data(), 3056), 3056);
  const std::string before = Bytes();
  // Storing what is there already leaves the file (and the record's time) alone.
  ASSERT_EQ(dp().Save(), 0);
  ASSERT_EQ(ark.WriteData(rec.data(), 3056), 0);
  EXPECT_EQ(dp().Updated, updated);
  EXPECT_TRUE(Bytes() == before);
  // A change is written, and only the bytes of that record change.
  rec[10] = 0xEE;
  ASSERT_EQ(ark.WriteData(rec.data(), 3056), 0);
  const std::string after = Bytes();
  ASSERT_EQ(after.size(), before.size());
  size_t changed = 0;
  for (size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
  EXPECT_EQ(changed, 1u);
}
