// The cursor: pointer writes and their cache, new records, delete, moves.
#include <vector>

#include "arbapi_fixture.h"

namespace {
tDataPointerRec RecAt(const std::string& b, int32_t pos) {
  tDataPointerRec r{};
  if (pos >= 0 && static_cast<size_t>(pos) + 256 <= b.size()) std::memcpy(&r, b.data() + pos, 256);
  return r;
}
}  // namespace

class PointerTest : public ArbapiTest {
 protected:
  // A new minimal database; the cursor on the first child of "Data".
  void SetUp() override {
    ArbapiTest::SetUp();
    OpenNew(1, true);
    first = dp().Pos;
  }
  // Three records A, B, C as a list under "Data"'s first child.
  void MakeList() {
    ASSERT_EQ(ark.Header.Add(DirRight, "A"), 0);
    a = dp().Pos;
    ASSERT_EQ(ark.Header.Add(DirDown, "B"), 0);
    b = dp().Pos;
    ASSERT_EQ(ark.Header.Add(DirDown, "C"), 0);
    c = dp().Pos;
  }
  int32_t first = 0, a = 0, b = 0, c = 0;
};

TEST_F(PointerTest, FirstTopLevelRecordHasNoWayUp) {
  ASSERT_EQ(dp().Read(0), 0);
  EXPECT_EQ(dp().MoveDown(), 0);
  EXPECT_EQ(dp().yUp, 0);
  EXPECT_EQ(ark.Header.GetHeaderString(), "System");
  EXPECT_EQ(dp().MoveUp(), -1);
  EXPECT_EQ(ark.Header.GetHeaderString(), "System");
  EXPECT_EQ(dp().MoveLeft(), -1);
}

TEST_F(PointerTest, SecondSaveOfAnUnchangedRecordTouchesNothing) {
  dp().Level = 5;
  ASSERT_EQ(dp().Save(), 0);
  const double updated = dp().Updated;
  const int64_t writes = ark.BlockWriteCount;
  const std::string before = Bytes();
  EXPECT_EQ(dp().Save(), 0);
  EXPECT_EQ(ark.BlockWriteCount, writes);
  EXPECT_EQ(dp().Updated, updated);
  EXPECT_TRUE(Bytes() == before);
  dp().Mark[2] = 1;  // any change is written
  EXPECT_EQ(dp().Save(), 0);
  EXPECT_EQ(ark.BlockWriteCount, writes + 1);
  EXPECT_EQ(static_cast<uint8_t>(Bytes()[dp().Pos + 178]), 1);
}

TEST_F(PointerTest, NewDownAtTheEndAndInTheMiddleOfAList) {
  MakeList();
  std::string bytes = Bytes();
  EXPECT_EQ(RecAt(bytes, c).yDown, 0);
  EXPECT_EQ(RecAt(bytes, c).yUp, b);
  EXPECT_EQ(RecAt(bytes, a).xLeft, first);  // head points back to its parent
  EXPECT_EQ(RecAt(bytes, first).xRight, a);
  // Insert below A: between A and B.
  ASSERT_EQ(dp().Read(a), 0);
  const int64_t size = ark.FileSize();
  ASSERT_EQ(dp().NewDown(), 0);
  const int32_t n = dp().Pos;
  EXPECT_EQ(n, size);  // appended
  bytes = Bytes();
  const tDataPointerRec r = RecAt(bytes, n);
  EXPECT_EQ(r.Length, 256);
  EXPECT_EQ(r.yUp, a);
  EXPECT_EQ(r.yDown, b);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Name, 0);
  EXPECT_GT(r.Created, 0);
  EXPECT_EQ(r.MyArboName.raw(), ArboSign);
  EXPECT_EQ(RecAt(bytes, a).yDown, n);
  EXPECT_EQ(RecAt(bytes, b).yUp, n);
  // The move back to the new record leaves the direction "up".
  EXPECT_EQ(dp().Direction, DirUp);
  EXPECT_EQ(dp().NewPointer(), -1);
  EXPECT_EQ(ark.FileSize(), size + 256);
}

TEST_F(PointerTest, NewRightOnAParentInsertsBeforeItsFirstChild) {
  MakeList();
  ASSERT_EQ(dp().Read(first), 0);
  ASSERT_EQ(dp().NewRight(), 0);
  const int32_t n = dp().Pos;
  const std::string bytes = Bytes();
  EXPECT_EQ(RecAt(bytes, first).xRight, n);
  EXPECT_EQ(RecAt(bytes, n).xLeft, first);
  EXPECT_EQ(RecAt(bytes, n).xRight, a);
  EXPECT_EQ(RecAt(bytes, a).xLeft, n);
}

TEST_F(PointerTest, NewPointerFollowsTheDirectionOfTheLastMove) {
  MakeList();
  ASSERT_EQ(dp().MoveUp(), 0);
  const int64_t size = ark.FileSize();
  EXPECT_EQ(dp().NewPointer(), -1);
  ASSERT_EQ(dp().Last(), 0);
  EXPECT_EQ(dp().Direction, DirUp);
  EXPECT_EQ(dp().NewPointer(), -1);
  EXPECT_EQ(ark.FileSize(), size);
  ASSERT_EQ(dp().First(), 0);
  EXPECT_EQ(dp().Pos, a);
  EXPECT_EQ(dp().First(), -1);  // already at the head
  EXPECT_EQ(dp().NewPointer(), 0);
  EXPECT_EQ(dp().yUp, a);
}

TEST_F(PointerTest, DeleteOfAHeadMakesTheSiblingTheFirstChild) {
  MakeList();
  ASSERT_EQ(dp().Read(a), 0);
  ASSERT_EQ(dp().Delete(), 0);
  EXPECT_EQ(dp().DeletePos, a);
  const std::string bytes = Bytes();
  EXPECT_EQ(RecAt(bytes, first).xRight, b);
  EXPECT_EQ(RecAt(bytes, b).yUp, 0);
  const tDataPointerRec gone = RecAt(bytes, a);
  EXPECT_EQ(gone.Status & 0x400, 0x400);
  EXPECT_EQ(gone.yDown, b);  // keeps its own links
  ASSERT_EQ(dp().Read(a), 0);
  EXPECT_EQ(ark.Header.GetHeaderString(), "A");
  ASSERT_EQ(dp().Read(first), 0);
  ASSERT_EQ(dp().MoveRight(), 0);
  EXPECT_EQ(ark.Header.GetHeaderString(), "B");
}

// Whatever list the deleted head led, the record below it takes over the
// link back to what holds the list, so the tree stays whole: the parent of
// a child list, the cross of a second branch, the root of the top level.
TEST_F(PointerTest, DeleteOfAHeadHandsItsBackLinkToTheNewHead) {
  MakeList();
  // Second branch of B: Y, then Y2 below it.
  ASSERT_EQ(dp().Read(b), 0);
  ASSERT_EQ(ark.Header.Add(DirLeft, "Y"), 0);
  const int32_t y = dp().Pos;
  ASSERT_EQ(ark.Header.Add(DirDown, "Y2"), 0);
  const int32_t y2 = dp().Pos;
  ASSERT_EQ(dp().Read(0), 0);
  const int32_t system = dp().yDown;
  ASSERT_EQ(dp().Read(system), 0);
  const int32_t data = dp().yDown;

  // Head of the child list of `first`: B has a second branch, so it cannot
  // head the list without losing it; the delete is refused whole.
  std::string before = Bytes();
  ASSERT_EQ(dp().Read(a), 0);
  EXPECT_EQ(dp().Delete(), -1);
  EXPECT_TRUE(Bytes() == before);

  // Head of the second branch: Y2 heads it and links back to the cross.
  ASSERT_EQ(dp().Read(y), 0);
  ASSERT_EQ(dp().Delete(), 0);
  std::string bytes = Bytes();
  EXPECT_EQ(RecAt(bytes, b).xLeft, y2);
  EXPECT_EQ(RecAt(bytes, y2).xRight, b);
  EXPECT_EQ(RecAt(bytes, y2).yUp, 0);

  // Head of a child list: the second record gets the parent link, and the
  // way back to the parent works from it.
  ASSERT_EQ(dp().Read(y2), 0);
  ASSERT_EQ(dp().Delete(), 0);  // the branch is gone; B heads nothing now
  ASSERT_EQ(dp().Read(a), 0);
  ASSERT_EQ(dp().Delete(), 0);
  bytes = Bytes();
  EXPECT_EQ(RecAt(bytes, first).xRight, b);
  EXPECT_EQ(RecAt(bytes, b).xLeft, first);
  ASSERT_EQ(dp().Read(c), 0);
  EXPECT_EQ(dp().MoveBack(), first);

  // Head of the top level: the root leads to the next record.
  ASSERT_EQ(dp().Read(system), 0);
  ASSERT_EQ(dp().Delete(), 0);
  bytes = Bytes();
  EXPECT_EQ(RecAt(bytes, 0).yDown, data);
  EXPECT_EQ(RecAt(bytes, data).yUp, 0);
  EXPECT_GT(ark.ScanForString("Data", true), 0);
  EXPECT_EQ(dp().Pos, data);
}

TEST_F(PointerTest, DeleteInTheMiddleJoinsTheNeighbours) {
  MakeList();
  ASSERT_EQ(dp().Read(b), 0);
  ASSERT_EQ(dp().Delete(), 0);
  const std::string bytes = Bytes();
  EXPECT_EQ(RecAt(bytes, a).yDown, c);
  EXPECT_EQ(RecAt(bytes, c).yUp, a);
  EXPECT_EQ(dp().Pos, c);  // the last neighbour read
}

TEST_F(PointerTest, MovePosDownOfAHeadKeepsTheParentLink) {
  MakeList();
  ASSERT_EQ(dp().Read(a), 0);
  EXPECT_EQ(dp().MovePosDown(), a);
  EXPECT_EQ(dp().Pos, a);
  const std::string bytes = Bytes();
  EXPECT_EQ(RecAt(bytes, first).xRight, b);
  EXPECT_EQ(RecAt(bytes, b).xLeft, first);
  EXPECT_EQ(RecAt(bytes, b).yUp, 0);
  EXPECT_EQ(RecAt(bytes, b).yDown, a);
  EXPECT_EQ(RecAt(bytes, a).xLeft, 0);
  EXPECT_EQ(RecAt(bytes, a).yUp, b);
  EXPECT_EQ(RecAt(bytes, a).yDown, c);
  EXPECT_EQ(RecAt(bytes, c).yUp, a);
  EXPECT_EQ(dp().MoveBack(), first);
}

TEST_F(PointerTest, MovePosDownOfTheLastRecordChangesNothing) {
  MakeList();
  const std::string before = Bytes();
  EXPECT_EQ(dp().MovePosDown(), -1);
  EXPECT_TRUE(Bytes() == before);
  EXPECT_EQ(dp().Pos, c);
}

TEST_F(PointerTest, FirstLeftStopsAtHomeAndMoveBackFindsTheParent) {
  MakeList();
  ASSERT_EQ(dp().Read(a), 0);
  ASSERT_EQ(ark.Header.Add(DirRight, "A1"), 0);
  const int32_t a1 = dp().Pos;
  ASSERT_EQ(dp().Read(a), 0);
  ark.SetHome();
  EXPECT_EQ(ark.GetHome(), a);
  ASSERT_EQ(dp().Read(a1), 0);
  dp().FirstLeft();
  EXPECT_EQ(dp().Pos, a);  // A still has a left link (its parent), but it is home
  EXPECT_EQ(dp().Direction, DirRight);
  dp().HomePosition = 0;
  ASSERT_EQ(dp().Read(a1), 0);
  dp().FirstLeft();
  EXPECT_EQ(ark.Header.GetHeaderString(), "Data");  // heads all the way up
  ASSERT_EQ(dp().Read(c), 0);
  EXPECT_EQ(dp().MoveBack(), first);  // from the last of the list
  EXPECT_EQ(dp().Direction, DirLeft);
}

TEST_F(PointerTest, VerboseLoggingOfMovesAndNewRecords) {
  VerboseLogging = true;
  MakeList();
  EXPECT_TRUE(LogHas("ARBAPI: Datapointer.NewDown pos: " + std::to_string(b)));
  EXPECT_EQ(dp().MoveDown(), -1);
  EXPECT_TRUE(LogHas("ARBAPI: There is no pointer down from pos " + std::to_string(c)));
  EXPECT_EQ(dp().MoveRight(), -1);
  EXPECT_TRUE(LogHas("ARBAPI: There is no pointer right from pos " + std::to_string(c)));
  dp().Delete();
  EXPECT_TRUE(LogHas("ARBAPI: Datapointer.Delete pos: " + std::to_string(c)));
}
