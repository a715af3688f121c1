// Data blocks, inherited data, memos, names and document links.
#include <vector>

#include "arbapi_fixture.h"

class DataTest : public ArbapiTest {
 protected:
  // Every test starts from a database freshly made by the fixture's OpenNew, so the offsets below
  // are measured from that file's size before each step.
  void SetUp() override {
    ArbapiTest::SetUp();
    OpenNew(1, true);
  }
};

TEST_F(DataTest, AddDataAppendsAHeaderAndThePayloadAfterTheNewPointer) {
  std::vector<uint8_t> rec(3056);
  // Multiplying by 7 and wrapping at 256 gives bytes that differ from their neighbours, so a
  // shifted or cut copy of the payload would not compare equal.
  for (size_t i = 0; i < rec.size(); ++i) rec[i] = static_cast<uint8_t>(i * 7);
  const int64_t size = ark.FileSize();
  dp().Direction = DirDown;
  ASSERT_EQ(ark.NewDataPointer(3056, rec.data()), 0);
  const std::string b = Bytes();
  // The file grows by a 256-byte pointer record plus a block of 3072 bytes, which is the 3056-byte
  // payload behind a 16-byte header.
  ASSERT_EQ(static_cast<int64_t>(b.size()), size + 256 + 3072);
  // The data block starts right after the new pointer record, which itself starts at the old end
  // of the file.
  const size_t block = static_cast<size_t>(size + 256);
  EXPECT_EQ(dp().Pos, size);
  EXPECT_EQ(dp().data, block);
  EXPECT_EQ(I32(b, size + 40), block);  // data link stored
  // The word at offset 64 is Status; a record that carries data reads 2 here.
  EXPECT_EQ(I32(b, size + 64), 2);      // Status rose by 2
  // The block header's first word is the block length, header included (3072, not 3056), followed
  // by three zero words; the payload starts at offset 16.
  EXPECT_EQ(I32(b, block), 3072);
  EXPECT_EQ(I32(b, block + 4), 0);
  EXPECT_EQ(I32(b, block + 8), 0);
  EXPECT_EQ(I32(b, block + 12), 0);
  EXPECT_EQ(b.substr(block + 16), std::string(rec.begin(), rec.end()));

  std::vector<uint8_t> back(3056);
  EXPECT_EQ(ark.ReadData(back.data(), 3056), 3056);
  EXPECT_EQ(back, rec);
  tDataHeaderRec h;
  ASSERT_EQ(ark.GetDataHeader(h), 0);
  EXPECT_EQ(h.Length, 3072);
  // A named record with data gets Status 3: no text for it.
  ASSERT_EQ(ark.Header.SetHeaderString("Rør"), 0);
  // Naming a record that already has data adds 1 to its Status, so 2 becomes 3.
  EXPECT_EQ(dp().Status, 3);
  EXPECT_EQ(ark.GetAnyString(), "");
  dp().Status = StatusRorData;
  EXPECT_EQ(ark.GetAnyString(), "Solvanta Rørdata");
}

TEST_F(DataTest, ReadAndWriteWithoutDataOrWithTheWrongSize) {
  uint8_t buf[16];
  std::memset(buf, 0x5A, sizeof buf);
  EXPECT_EQ(dp().data, 0);
  // With no data block (data is 0), reads and writes return -1 and leave the buffer untouched.
  EXPECT_EQ(ark.ReadData(buf, sizeof buf), -1);
  EXPECT_EQ(buf[0], 0x5A);  // untouched
  EXPECT_EQ(ark.WriteData(buf, sizeof buf), -1);
  EXPECT_EQ(ark.SeekData(), -1);
  char memo[MemoSize] = {};
  EXPECT_EQ(ark.ReadMemo(memo), -1);
  EXPECT_EQ(ark.WriteMemo(memo), -1);

  std::vector<uint8_t> rec(100, 1);
  ASSERT_EQ(ark.AddData(100, rec.data()), 0);
  const std::string before = Bytes();
  // The caller's buffer is never read or written past its size.
  EXPECT_EQ(ark.ReadData(buf, sizeof buf), -1);
  std::vector<uint8_t> big(3056, 2);
  EXPECT_EQ(ark.WriteData(big.data(), 3056), -1);
  EXPECT_TRUE(Bytes() == before);
}

TEST_F(DataTest, WriteDataRewritesInPlace) {
  std::vector<uint8_t> rec(3056, 1);
  ASSERT_EQ(ark.NewDataPointer(3056, rec.data()), 0);
  const int64_t size = ark.FileSize();
  rec[0] = 9;
  rec[3055] = 9;
  // A payload of the same size overwrites the block in place, so the file size does not change.
  EXPECT_EQ(ark.WriteData(rec.data(), 3056), 0);
  EXPECT_EQ(ark.FileSize(), size);
  std::vector<uint8_t> back(3056);
  ASSERT_EQ(ark.ReadData(back.data(), 3056), 3056);
  EXPECT_EQ(back, rec);
}

TEST_F(DataTest, InheritedDataIsReadAndWrittenAsOne) {
  std::vector<uint8_t> base(40, 'b'), own(24, 'o');
  ASSERT_EQ(ark.NewDataPointer(40, base.data()), 0);
  const int32_t baseBlock = dp().data;
  ASSERT_EQ(ark.NewDataPointer(24, own.data()), 0);
  // The own block inherits the earlier block; Save puts the link on disk before DataSize adds 40 +
  // 24 = 64.
  dp().InheritedData = baseBlock;
  ASSERT_EQ(dp().Save(), 0);
  EXPECT_EQ(ark.DataSize(), 64);
  std::vector<uint8_t> all(64);
  ASSERT_EQ(ark.ReadData(all.data(), 64), 64);
  EXPECT_EQ(std::string(all.begin(), all.end()), std::string(40, 'b') + std::string(24, 'o'));
  std::vector<uint8_t> changed(64, 'x');
  changed[0] = 'B';
  changed[40] = 'O';
  // A whole write is split at 40: the first 40 bytes go to the inherited block and the last 24 to
  // the own block, each at offset 16.
  EXPECT_EQ(ark.WriteData(changed.data(), 64), 64);
  const std::string b = Bytes();
  EXPECT_EQ(b[baseBlock + 16], 'B');
  EXPECT_EQ(b[dp().data + 16], 'O');
  EXPECT_EQ(ark.WriteData(changed.data(), 24), -1);  // only the whole is accepted
}

TEST_F(DataTest, MemoRoundTrip) {
  char memo[MemoSize] = {};
  std::strcpy(memo, "Linje 1\r\nLinje 2\r\n");
  // Setting the last byte shows the round trip copies the whole MemoSize buffer, not just the text
  // up to its end.
  memo[MemoSize - 1] = 'z';
  const int64_t size = ark.FileSize();
  EXPECT_EQ(ark.AddMemo(memo), 0);
  EXPECT_EQ(dp().MemoPos, size);
  EXPECT_EQ(dp().Status & 0x100, 0x100);
  const std::string b = Bytes();
  // The memo block starts at the old end of the file; 8208 counts its 16-byte header together with
  // the memo.
  EXPECT_EQ(I32(b, size), 8208);
  EXPECT_EQ(I32(b, size + 4), 0);
  EXPECT_EQ(I32(b, size + 8), 0);
  EXPECT_EQ(I32(b, size + 12), 1);
  char back[MemoSize];
  EXPECT_EQ(ark.ReadMemo(back), MemoSize);
  EXPECT_EQ(std::memcmp(back, memo, MemoSize), 0);
  memo[0] = 'l';
  EXPECT_EQ(ark.WriteMemo(memo), MemoSize);
  // Rewriting the memo leaves the file exactly one memo block larger than before AddMemo.
  EXPECT_EQ(ark.FileSize(), size + 8208);
  EXPECT_EQ(ark.ReadMemo(back), MemoSize);
  EXPECT_EQ(back[0], 'l');
}

TEST_F(DataTest, NamesAreCutRewrittenInPlaceAndEmptyWithoutARecord) {
  dp().Direction = DirDown;
  ASSERT_EQ(dp().NewPointer(), 0);
  EXPECT_EQ(ark.Header.GetHeaderString(), "");
  // An empty name on a record without one: nothing is written anywhere.
  const std::string before = Bytes();
  EXPECT_EQ(ark.Header.SetHeaderString(""), 0);
  EXPECT_TRUE(Bytes() == before);
  EXPECT_EQ(dp().Name, 0);

  // The name is 300 characters long; "æ" is stored as a single Windows-1252 byte, and the length
  // byte caps it at 255 characters, so what is read back is "æ" followed by 254 "n".
  const std::string longName = "æ" + std::string(299, 'n');
  ASSERT_EQ(ark.Header.SetHeaderString(longName), 0);
  const int32_t namePos = dp().Name;
  const int64_t size = ark.FileSize();
  std::string b = Bytes();
  EXPECT_EQ(static_cast<uint8_t>(b[namePos + 8]), 255);
  EXPECT_EQ(static_cast<uint8_t>(b[namePos + 9]), 0xE6);  // Windows-1252 æ
  EXPECT_EQ(ark.Header.GetHeaderString(), "æ" + std::string(254, 'n'));
  EXPECT_EQ(dp().Status, 1);
  // A shorter name reuses the same 264-byte name record, so neither the file size nor Name
  // changes.
  ASSERT_EQ(ark.Header.SetHeaderString("Kort"), 0);
  EXPECT_EQ(ark.FileSize(), size);
  EXPECT_EQ(dp().Name, namePos);
  EXPECT_EQ(dp().Status, 1);
  EXPECT_EQ(ark.Header.GetHeaderString(), "Kort");
  EXPECT_EQ(ark.Header.LastDataPos, namePos);
  EXPECT_TRUE(ark.Header.IsHeader);
}

TEST_F(DataTest, DocumentLinkIsSetRewrittenAndDeleted) {
  dp().Direction = DirDown;
  ASSERT_EQ(dp().NewPointer(), 0);
  const int32_t pos = dp().Pos;
  EXPECT_EQ(ark.Document.GetDocumentString(), "");
  EXPECT_FALSE(ark.Document.IsDocument);
  ASSERT_EQ(ark.Document.SetDocumentString("/home/ola/tegning.pdf"), 0);
  EXPECT_EQ(dp().Status, 512);
  const int32_t link = dp().DocumentLink;
  const std::string b = Bytes();
  // A document link is a 264-byte record shaped like a name record, holding the owning pointer's
  // position at offset 4.
  EXPECT_EQ(U16(b, link), 264);
  EXPECT_EQ(I32(b, link + 4), pos);
  EXPECT_EQ(NameAt(b, link), "/home/ola/tegning.pdf");
  EXPECT_EQ(ark.GetAnyString(), "/home/ola/tegning.pdf");
  const int64_t size = ark.FileSize();
  ASSERT_EQ(ark.Document.SetDocumentString("/ny.pdf"), 0);
  EXPECT_EQ(ark.FileSize(), size);
  // Delete returns the position of the link record and clears DocumentLink.
  EXPECT_EQ(ark.Document.Delete(), link);
  EXPECT_EQ(dp().DocumentLink, 0);
  EXPECT_EQ(ark.Document.GetDocumentString(), "");
  // Still in the tree.
  ASSERT_EQ(dp().MoveUp(), 0);
  ASSERT_EQ(dp().MoveDown(), 0);
  EXPECT_EQ(dp().Pos, pos);
  EXPECT_EQ(NameAt(Bytes(), link), "/ny.pdf");  // the record stays in the file
}

TEST_F(DataTest, AutoUpDateCopiesTheLinkedPayloadOnAccess) {
  std::vector<uint8_t> source(64, 's'), own(64, 'o'), odd(10, 'x');
  ASSERT_EQ(ark.NewDataPointer(64, source.data()), 0);
  const int32_t from = dp().Pos;
  ASSERT_EQ(ark.NewDataPointer(10, odd.data()), 0);
  const int32_t oddPos = dp().Pos;
  ASSERT_EQ(ark.NewDataPointer(64, own.data()), 0);
  // UpDateData holds a pointer record's position; with AutoUpDate on, a read copies that record's
  // payload first.
  dp().UpDateData = from;
  ASSERT_EQ(dp().Save(), 0);
  std::vector<uint8_t> back(64);
  ASSERT_EQ(ark.ReadData(back.data(), 64), 64);
  EXPECT_EQ(back, own);  // off by default
  ark.AutoUpDate = true;
  ASSERT_EQ(ark.ReadData(back.data(), 64), 64);
  EXPECT_EQ(back, source);
  // A linked payload of another size is not forced into this block.
  dp().UpDateData = oddPos;
  ASSERT_EQ(dp().Save(), 0);
  ASSERT_EQ(ark.WriteData(own.data(), 64), 0);
  ASSERT_EQ(ark.ReadData(back.data(), 64), 64);
  EXPECT_EQ(back, own);
}
