// Search by name, the position stack, copy and the three pastes.
#include <vector>

#include "arbapi_fixture.h"

class SearchTest : public ArbapiTest {
 protected:
  void SetUp() override {
    ArbapiTest::SetUp();
    OpenNew(0);
    dataChild = dp().Pos;
  }
  int32_t dataChild = 0;
};

TEST_F(SearchTest, FindsDataFromTheTopAndFailsWithoutMoving) {
  const int32_t dataPos = ark.ScanForString("Data", true);
  ASSERT_GT(dataPos, 0);
  EXPECT_EQ(dp().Pos, dataPos);
  EXPECT_EQ(dp().xRight, dataChild);
  EXPECT_EQ(dp().xLeft, 0);
  EXPECT_EQ(ark.PStackPointer, 0);
  ASSERT_EQ(dp().Read(dataChild), 0);
  VerboseLogging = true;
  EXPECT_EQ(ark.ScanForString("data", true), -1);  // letter case counts
  EXPECT_EQ(ark.ScanForString("Ikke her", true), -1);
  EXPECT_EQ(ark.ScanForString("Blåbær€", true), -1);
  EXPECT_EQ(ark.ScanForString("Ru\xD0\xB1", true), -1);  // no stored name can hold it
  EXPECT_EQ(dp().Pos, dataChild);
  EXPECT_EQ(ark.PStackPointer, 0);
  EXPECT_TRUE(LogHas("ARBAPI: ScanForString Failed. Search: data"));
}

TEST_F(SearchTest, FirstMatchInDepthFirstOrder) {
  // Data child: "P" with child "Dobbel"; below "P": "Dobbel" again.
  ASSERT_EQ(ark.Header.SetHeaderString("P"), 0);
  ASSERT_EQ(ark.Header.Add(DirRight, "Q"), 0);
  ASSERT_EQ(ark.Header.Add(DirRight, "Dobbel"), 0);
  const int32_t deep = dp().Pos;
  ASSERT_EQ(dp().Read(dataChild), 0);
  ASSERT_EQ(ark.Header.Add(DirDown, "Dobbel"), 0);
  const int32_t sibling = dp().Pos;
  EXPECT_EQ(ark.ScanForString("Dobbel", true), deep);
  // From the sibling: only it and what follows is searched.
  ASSERT_EQ(dp().Read(sibling), 0);
  EXPECT_EQ(ark.ScanForString("Dobbel", false), sibling);
  EXPECT_EQ(ark.ScanForString("Q", false), -1);
  EXPECT_EQ(ark.ScanForString("System", false), -1);  // never up or left
  // "Æ" is stored in Windows-1252 and found by its UTF-8 text.
  ASSERT_EQ(ark.Header.Add(DirDown, "Ærlig"), 0);
  const int32_t ae = dp().Pos;
  EXPECT_EQ(ark.ScanForString("Ærlig", true), ae);
}

TEST_F(SearchTest, PositionStackAndHome) {
  EXPECT_EQ(ark.PopPointer(), -1);
  EXPECT_EQ(ark.DecPointer(), -1);
  EXPECT_EQ(ark.PushPointer(), dataChild);
  ASSERT_GT(ark.ScanForString("System", true), 0);
  EXPECT_EQ(ark.PopPointer(), dataChild);
  EXPECT_EQ(dp().Pos, dataChild);
  for (int i = 1; i <= 253; ++i) ASSERT_EQ(ark.PushPointer(), dataChild) << i;
  EXPECT_EQ(ark.PushPointer(), -1);  // full
  EXPECT_EQ(ark.PStackPointer, 253);
  // A search with a full stack still returns to where it started.
  EXPECT_EQ(ark.ScanForString("Ikke her", true), -1);
  EXPECT_EQ(dp().Pos, dataChild);
  EXPECT_EQ(ark.DecPointer(), dataChild);
  EXPECT_EQ(ark.PStackPointer, 252);
  EXPECT_EQ(ark.SetHome(), dataChild);
  EXPECT_EQ(ark.GetHome(), dataChild);
}

TEST_F(SearchTest, PasteDataMakesAnIndependentCopyBelow) {
  std::vector<uint8_t> rec(3056);
  for (size_t i = 0; i < rec.size(); ++i) rec[i] = static_cast<uint8_t>(i);
  dp().Direction = DirDown;
  ASSERT_EQ(ark.NewDataPointer(3056, rec.data()), 0);
  dp().Status = StatusRorData;
  dp().Tag = 1234;
  ASSERT_EQ(dp().Save(), 0);
  const int32_t original = dp().Pos, block = dp().data;
  EXPECT_EQ(ark.PasteData(), -1);  // nothing copied yet
  EXPECT_EQ(ark.CopyData(), block);
  const int64_t size = ark.FileSize();
  EXPECT_EQ(ark.PasteData(), 0);
  EXPECT_EQ(ark.FileSize(), size + 256 + 3072);
  EXPECT_EQ(dp().yUp, original);
  EXPECT_NE(dp().data, block);
  EXPECT_EQ(dp().Name, 0);
  EXPECT_EQ(dp().Status, 2);
  EXPECT_EQ(dp().OriginalStatus, 4);
  EXPECT_EQ(dp().Tag, 1234);
  std::vector<uint8_t> back(3056);
  ASSERT_EQ(ark.ReadData(back.data(), 3056), 3056);
  EXPECT_EQ(back, rec);
  // Independent: changing the copy leaves the original.
  back[0] = 99;
  ASSERT_EQ(ark.WriteData(back.data(), 3056), 0);
  ASSERT_EQ(dp().Read(original), 0);
  ASSERT_EQ(ark.ReadData(back.data(), 3056), 3056);
  EXPECT_EQ(back[0], 0);
}

TEST_F(SearchTest, PastedLinksShareTheCopiedBlock) {
  std::vector<uint8_t> rec(3056, 5);
  EXPECT_EQ(ark.CopyData(), -1);  // no data on this record
  EXPECT_EQ(ark.PasteNewLink(), 0);  // nothing copied: no record is made
  EXPECT_EQ(dp().Pos, dataChild);
  ASSERT_EQ(ark.NewDataPointer(3056, rec.data()), 0);
  dp().Status = StatusRorData;
  ASSERT_EQ(dp().Save(), 0);
  const int32_t original = dp().Pos, block = dp().data;
  ASSERT_EQ(ark.CopyData(), block);
  EXPECT_EQ(ark.PasteNewLink(), block);
  EXPECT_EQ(dp().yUp, original);
  EXPECT_EQ(dp().data, block);
  EXPECT_EQ(dp().Status, StatusRorData);
  EXPECT_EQ(dp().OriginalStatus, 3);
  EXPECT_EQ(dp().OriginalTag, original);
  rec[10] = 42;
  ASSERT_EQ(ark.WriteData(rec.data(), 3056), 0);
  ASSERT_EQ(dp().Read(original), 0);
  std::vector<uint8_t> back(3056);
  ASSERT_EQ(ark.ReadData(back.data(), 3056), 3056);
  EXPECT_EQ(back[10], 42);
  // Onto an existing record.
  ASSERT_EQ(dp().Read(dataChild), 0);
  EXPECT_EQ(ark.PasteDataLink(), block);
  EXPECT_EQ(dp().data, block);
  EXPECT_EQ(I32(Bytes(), dataChild + 40), block);
}
