// Definitions and record texts, variables, global links.
#include <vector>

#include "arbapi_fixture.h"

namespace {
// Value-initialised, so every member the arguments do not set stays zero; the arguments are name,
// data length, type, field length, decimals and the hidden flag.
tDataData Entry(const char* name, uint16_t length, uint16_t type, uint16_t flen = 0, uint16_t dec = 0,
                bool hidden = false) {
  tDataData e{};
  e.Length = length;
  e.DataType = type;
  e.FieldLength = flen;
  e.FieldDec = dec;
  e.Hidden = hidden;
  e.FieldName.set(name);
  return e;
}
}  // namespace

// Each test starts on a new database with the cursor on the first child of "Data"; dataChild keeps
// that position so helpers can return to it.
class TextsTest : public ArbapiTest {
 protected:
  void SetUp() override {
    ArbapiTest::SetUp();
    OpenNew(0);
    dataChild = dp().Pos;
  }
  // A record below the first child of "Data" with `payload` and Tag = the
  // definition named `def`.
  void RecordWith(const std::string& def, const std::vector<uint8_t>& payload) {
    // The search leaves the cursor on the definition record, whose position becomes the Tag; an
    // ASSERT failing here returns from this helper only, and the calling test carries on.
    ASSERT_GT(ark.ScanForString(def, true), 0);
    const int32_t tag = dp().Pos;
    ASSERT_EQ(dp().Read(dataChild), 0);
    // DirDown makes NewDataPointer insert the new record below dataChild.
    dp().Direction = DirDown;
    ASSERT_EQ(ark.NewDataPointer(static_cast<int32_t>(payload.size()), payload.data()), 0);
    dp().Tag = tag;
    ASSERT_EQ(dp().Save(), 0);
  }
  int32_t dataChild = 0;
};

TEST_F(TextsTest, FieldTextOfAUserRecord) {
  tUserRec u{};
  u.Username.set("ola");
  u.Group.set("");
  u.FullName.set("Ola Nordmann");
  u.Password.set("hemmelig");
  u.Epost.set("ola@example.no");
  u.UserID = -7;
  u.LastReplicated = 45000.75;  // 15.03.2023
  std::vector<uint8_t> payload(sizeof u);
  std::memcpy(payload.data(), &u, sizeof u);
  RecordWith("Database Bruker", payload);
  // The last date field is zero and prints as 30.12.1899, day zero of the OLE Automation date
  // count.
  EXPECT_EQ(ark.GetFieldStr(), "ola, Ola Nordmann, hemmelig, ola@example.no, -7, 15.03.2023, 30.12.1899");
  EXPECT_EQ(ark.GetAnyString(), ark.GetFieldStr());  // Status 2 without a name
  EXPECT_TRUE(ark.DataDefLoaded);
  EXPECT_EQ(ark.DataDefCount, 10);
  EXPECT_EQ(ark.DataDefInherited, 0);
  EXPECT_EQ(ark.DataDefName.str(), "Database Bruker");
  tDataData e;
  // The index counts from zero, so with ten fields 9 is the last one and 10 is refused.
  ASSERT_TRUE(ark.GetDataDef(9, e));
  EXPECT_EQ(e.FieldName.str(), "Repliker Mappe");
  EXPECT_FALSE(ark.GetDataDef(10, e));
}

TEST_F(TextsTest, NoDefinitionGivesTheFixedText) {
  std::vector<uint8_t> payload(8, 1);
  ASSERT_EQ(ark.NewDataPointer(8, payload.data()), 0);
  EXPECT_EQ(dp().Tag, 0);
  // Tag 0 means the record has no definition, so the fixed text is given instead of field values.
  EXPECT_EQ(ark.GetFieldStr(), "** DEFINISJON-DATA IKKE HENTET **");
  // Also after another record's definition was loaded.
  EXPECT_EQ(ark.LoadDataDef("Database Bruker"), 0);
  // Loading a definition by name does not attach it to the record; the text still follows the
  // record's own Tag.
  EXPECT_EQ(ark.GetFieldStr(), "** DEFINISJON-DATA IKKE HENTET **");
  EXPECT_EQ(ark.LoadDataDef("Finnes ikke"), -1);
}

TEST_F(TextsTest, ValueTypesHiddenFieldsAndInheritance) {
  // "Grunn": a hidden integer and a shown Boolean.
  ASSERT_EQ(ark.NewDataDef("Grunn"), 0);
  // Type 3 with four bytes is the integer; being hidden, it takes data space but prints no text.
  ark.AddDef(Entry("Skjult", 4, 3, 8, 0, true));
  ark.AddDef(Entry("Aktiv", 1, 32));
  ASSERT_EQ(ark.EndDataDef(), 0);
  // EndDataDef leaves the cursor on the finished definition record.
  EXPECT_EQ(dp().Status, 4);
  // "Avledet": inherits "Grunn", then a float, a string, a password and a date.
  ASSERT_EQ(ark.NewDataDef("Avledet"), 0);
  // A first field named after another definition, with that definition's data length (4 + 1 = 5),
  // makes this definition inherit it.
  ark.AddDef(Entry("Grunn", 5, 0));
  ark.AddDef(Entry("Trykk", 8, 8, 8, 2));
  ark.AddDef(Entry("Navn", 11, 16, 10));
  ark.AddDef(Entry("Kode", 5, 28));
  ark.AddDef(Entry("Dato", 4, 40));
  ASSERT_EQ(ark.EndDataDef(), 0);
  const std::string b = Bytes();
  EXPECT_EQ(U16(b, dp().data + 10), 1);  // inherits
  // The stored total data length includes the inherited part: 5 + 8 + 11 + 5 + 4 = 33.
  EXPECT_EQ(I32(b, dp().data + 4), 5 + 8 + 11 + 5 + 4);

  {
    std::vector<uint8_t> p(5, 0);
    p[4] = 1;
    RecordWith("Grunn", p);
    EXPECT_EQ(ark.GetFieldStr(), "Ja");  // no separator before it
  }
  // Layout: bytes 0-4 inherited (hidden integer, then Boolean at 4), 5-12 the float, 13-23 the
  // string with its length byte at 13, 24-28 the password with its length byte at 24, and 29-32
  // the date.
  std::vector<uint8_t> p(5 + 8 + 11 + 5 + 4, 0);
  int32_t hidden = 99;
  std::memcpy(&p[0], &hidden, 4);
  p[4] = 0;  // Nei
  double trykk = 2.345;
  std::memcpy(&p[5], &trykk, 8);
  p[13] = 3;
  std::memcpy(&p[14], "R\xF8r", 3);  // Windows-1252
  p[24] = 2;  // a password of two characters
  // Day in the low byte, month in the next and the two-digit year in the high byte: 17, 5, 24 give
  // "17.05.24".
  uint32_t dato = 17u | (5u << 8) | (24u << 24);
  std::memcpy(&p[29], &dato, 4);
  RecordWith("Avledet", p);
  // The float is right-aligned to its field length of 8 with 2 decimals ("    2.35"). The password
  // prints as eight stars whatever its stored length, and the string comes back as UTF-8.
  EXPECT_EQ(ark.GetFieldStr(), "Nei,     2.35, R\xC3\xB8r, ********, 17.05.24");
  EXPECT_EQ(ark.DataDefInherited, 2);
  EXPECT_EQ(ark.DataDefCount, 5);
  EXPECT_EQ(ark.InheritedDataLength, 5);
  tDataData e;
  // The inherited fields come first, so index 1 is the second field of "Grunn".
  ASSERT_TRUE(ark.GetDataDef(1, e));
  EXPECT_EQ(e.FieldName.str(), "Aktiv");
}

TEST_F(TextsTest, DefinitionThatInheritsItselfStillLoads) {
  ASSERT_EQ(ark.NewDataDef("Sirkel"), 0);
  // Here the inherited name is the definition's own, with length 0; the load must end and still
  // show the field that follows.
  ark.AddDef(Entry("Sirkel", 0, 0));
  ark.AddDef(Entry("Tall", 4, 5));
  ASSERT_EQ(ark.EndDataDef(), 0);
  std::vector<uint8_t> p(4, 0);
  p[0] = 42;
  RecordWith("Sirkel", p);
  EXPECT_EQ(ark.GetFieldStr(), "42");
}

TEST_F(TextsTest, VariablesAreCreatedOnceAndUpdatedInPlace) {
  const int32_t here = dp().Pos;
  EXPECT_EQ(ark.GetVarString("Versjon"), "");
  EXPECT_EQ(dp().Pos, here);
  const int64_t size = ark.FileSize();
  // The file grows by one 256-byte record and two 264-byte blocks, and the cursor is put back
  // where it was.
  EXPECT_EQ(ark.SetVarString("Versjon", "6.18"), 1);
  EXPECT_EQ(dp().Pos, here);
  EXPECT_EQ(ark.FileSize(), size + 256 + 264 + 264);
  // Setting an existing variable rewrites its blocks in place, so the file does not grow.
  EXPECT_EQ(ark.SetVarString("Versjon", "6.19"), 1);
  EXPECT_EQ(ark.FileSize(), size + 256 + 264 + 264);
  EXPECT_EQ(ark.GetVarString("Versjon"), "6.19");
  const int32_t var = ark.GotoVar("Versjon");
  ASSERT_GT(var, 0);
  EXPECT_EQ(dp().Status, 64);
  EXPECT_EQ(ark.GetAnyString(), "Versjon=6.19");
  EXPECT_EQ(dp().yUp > 0, true);  // below "User", the list's first record
  ASSERT_EQ(dp().MoveUp(), 0);
  EXPECT_EQ(ark.Header.GetHeaderString(), "User");
}

TEST_F(TextsTest, NoRegisterMeansNoVariableInTheUsersTree) {
  // The file is closed and removed so that OpenNew builds a new one.
  ark.Done();
  std::remove(file.c_str());
  OpenNew(1);
  const std::string before = Bytes();
  EXPECT_EQ(ark.SetVarString("Versjon", "6.18"), -1);
  EXPECT_EQ(ark.NewIndex("Standard"), -1);
  EXPECT_EQ(ark.NewDataDef("Bruker"), -1);
  // Comparing the bytes shows that the three refused calls wrote nothing.
  EXPECT_TRUE(Bytes() == before);
  EXPECT_EQ(ark.Header.GetHeaderString(), IngenDataTekst);
}

TEST_F(TextsTest, AnyStringByStatus) {
  dp().Direction = DirDown;
  ASSERT_EQ(ark.Header.Add(DirDown, "Navn"), 0);
  struct Case { int32_t status; std::string text; };
  const Case cases[] = {{1, "Navn"},    {4, "Navn"},    {16, "Navn"}, {129, "Navn"}, {257, "Navn"},
                        {2, "Navn"},    {10, "Navn"},   {32, "INDEX: Navn"},       {2048, "Solvanta Rørdata"},
                        {4096, "Data fra ekstern leverandør"}, {4608, "Data fra ekstern leverandør"},
                        {4609, ""},     {3, ""},        {0, ""}};
  for (const Case& c : cases) {
    // Status is changed in memory only, without Save, so each case reads the same header "Navn".
    dp().Status = c.status;
    EXPECT_EQ(ark.GetAnyString(), c.text) << c.status;
  }
}

TEST_F(TextsTest, GlobalLinkTextAndJump) {
  // The other database, with a record named "Mål".
  const std::string other = root + "annen.fluxa";
  {
    tDataArk second;
    Settings(true, false, 1);
    second.Create(other);
    ASSERT_EQ(second.Header.Add(DirDown, "Mål"), 0);
    second.Done();
  }
  tGlobalPointerRec g{};
  g.Length = 640;
  // The flag 0x80 on the method gives the "[AUTOMATISK] " prefix; the text is then file name, " :
  // " and key name.
  g.Methode = 1 | 0x80;
  g.FileName.set(other);
  g.KeyName.set("Mål");
  ASSERT_EQ(ark.NewDataPointer(640, &g), 0);
  dp().Status = 640;
  ASSERT_EQ(dp().Save(), 0);
  const int32_t linkPos = dp().Pos;
  EXPECT_EQ(ark.GlobalPointerString(), "[AUTOMATISK] " + other + " : Mål");
  EXPECT_EQ(ark.GetAnyString(), ark.GlobalPointerString());

  // Reading the link with automatic change on follows it into the other file.
  dp().AutomaticChangeFile = true;
  // With AutomaticChangeFile set, reading the link record switches to the target file and lands on
  // the key record.
  ASSERT_EQ(dp().Read(linkPos), 0);
  EXPECT_EQ(ark.PointerFileName, other);
  EXPECT_EQ(ark.Header.GetHeaderString(), "Mål");
  EXPECT_TRUE(dp().AutomaticChangeFile);
  ark.Done();

  // A link to a missing file creates nothing and stays where it is.
  Settings(true, false, 0);
  ark.Create(file);
  ASSERT_EQ(dp().Read(linkPos), 0);
  // Method 0 with a position makes the text show the position where the key name would be.
  g.Methode = 0;
  g.Position = 256;
  g.FileName.set(root + "finnes-ikke.fluxa");
  ASSERT_EQ(ark.WriteData(&g, 640), 0);
  EXPECT_EQ(ark.GlobalPointerString(), root + "finnes-ikke.fluxa : 256");
  // The jump fails before creating the missing file and leaves the current file open.
  EXPECT_EQ(ark.GlobalJump(false), -1);
  EXPECT_FALSE(FileExists(root + "finnes-ikke.fluxa"));
  EXPECT_EQ(ark.PointerFileName, file);
  EXPECT_EQ(ark.GlobalJump(true), -1);  // not marked automatic
}
