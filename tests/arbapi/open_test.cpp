// Opening and creating database files, the skeleton tree, backup, read-only
// opening, the caches and the refusal to write into foreign files.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "arbapi_fixture.h"
#include "support/fifo.h"

namespace {
// Names of a list: the record at hand and every record below it.
std::vector<std::string> ListNames(tDataArk& ark) {
  std::vector<std::string> names;
  for (int guard = 0; guard < 100; ++guard) {
    names.push_back(ark.Header.GetHeaderString());
    if (ark.DataPointer.MoveDown() != 0) break;
  }
  return names;
}
std::vector<std::string> ChildNames(tDataArk& ark, const std::string& parent) {
  if (ark.ScanForString(parent, true) < 1 || ark.DataPointer.MoveRight() != 0) return {};
  return ListNames(ark);
}
}  // namespace

TEST_F(ArbapiTest, NewDatabaseHasRootSkeletonDefinitionAndIndex) {
  SetStdSec("STANDARD");
  SetRegStr("FulltNavn", "Kari Nordmann");
  SetRegStr("Firma_Navn", "Rør & Co");
  OpenNew(0);
  EXPECT_EQ(ark.OpenState, tOpenState::Created);
  EXPECT_TRUE(ark.IsValidDatabase());
  EXPECT_EQ(ark.Header.GetHeaderString(), IngenDataTekst);

  const std::string b = Bytes();
  // Root: Length 256, the marker at 104, first top-level record right after it.
  EXPECT_EQ(I32(b, 0), 256);
  EXPECT_EQ(I32(b, 4), 0);
  EXPECT_EQ(static_cast<uint8_t>(b[104]), 31);
  EXPECT_EQ(b.substr(105, 31), "ARBOLINK-POINTER-RECORD-H050962");
  EXPECT_EQ(I32(b, 12), 256);  // yDown
  // "System" at 256, named by the 264-byte record that follows it.
  EXPECT_EQ(I32(b, 256 + 4), 256);
  EXPECT_EQ(I32(b, 256 + 8), 0);      // yUp: the root reads as no link
  EXPECT_EQ(I32(b, 256 + 64), 1);     // Status: named
  EXPECT_EQ(I32(b, 256 + 68), 512);   // Name
  EXPECT_EQ(U16(b, 512), 264);
  EXPECT_EQ(U16(b, 514), 0);
  EXPECT_EQ(I32(b, 516), 256);        // PointerPos
  EXPECT_EQ(NameAt(b, 512), "System");

  EXPECT_EQ(ListNames((ark.ScanForString("System", true), ark)),
            (std::vector<std::string>{"System", "Data"}));
  EXPECT_EQ(ChildNames(ark, "System"),
            (std::vector<std::string>{"Version", "Definitions", "Programs", "Index", "Deleted",
                                      "SystemRegister", "Services", "Filelinks", "Documents", "Users",
                                      "Replicate"}));
  std::vector<std::string> version = ChildNames(ark, "Version");
  ASSERT_EQ(version.size(), 10u);
  EXPECT_EQ(version[0], "Solvanta Arbolink 1.8.1 04.07.2011");
  EXPECT_EQ(version[1], "Build: 30.10.2011 #519");
  EXPECT_EQ(version[2], "Create Mode: Enbruker");
  EXPECT_EQ(version[3].rfind("Program file: ", 0), 0u);
  EXPECT_EQ(version[4].rfind("Username: ", 0), 0u);
  EXPECT_EQ(version[5], "Author: Kari Nordmann");
  EXPECT_EQ(version[6], "Company: Rør & Co");
  EXPECT_EQ(version[7].rfind("Created: ", 0), 0u);
  EXPECT_EQ(version[8], "Original File Name: " + file);
  EXPECT_EQ(version[9].rfind("OS: ", 0), 0u);
  EXPECT_EQ(ChildNames(ark, "Definitions"), (std::vector<std::string>{"User", "Database Bruker"}));
  EXPECT_EQ(ChildNames(ark, "Index"), (std::vector<std::string>{"User", "Standard"}));
  EXPECT_EQ(ChildNames(ark, "Users"), (std::vector<std::string>{"Administrators"}));
  EXPECT_EQ(ChildNames(ark, "Replicate"), (std::vector<std::string>{"User"}));
  EXPECT_EQ(ChildNames(ark, "Data"), (std::vector<std::string>{IngenDataTekst}));

  // The index: Status 32 and a 1035-byte payload that is zero but its length.
  ASSERT_GT(ark.ScanForString("Standard", true), 0);
  EXPECT_EQ(dp().Status, 32);
  EXPECT_EQ(ark.GetAnyString(), "INDEX: Standard");
  EXPECT_EQ(I32(b, dp().data), 16 + 1035);
  EXPECT_EQ(I32(b, dp().data + 16), 1035);
  EXPECT_EQ(b.substr(dp().data + 20, 1031), std::string(1031, '\0'));

  // The user definition: ten 64-byte entries after the 16-byte header.
  ASSERT_GT(ark.ScanForString("Database Bruker", true), 0);
  EXPECT_EQ(dp().Status, 4);
  const size_t d = static_cast<size_t>(dp().data);
  EXPECT_EQ(I32(b, d), 16 + 64 * 10);
  EXPECT_EQ(I32(b, d + 4), 436);
  EXPECT_EQ(U16(b, d + 8), 10);
  EXPECT_EQ(U16(b, d + 10), 0);
  struct Row { const char* name; uint16_t len, type, flen, dlen; uint8_t nec; };
  const Row rows[] = {{"Brukernavn", 32, 16, 31, 15, 1},       {"Gruppe", 32, 16, 31, 15, 0},
                      {"Full Navn", 64, 16, 63, 30, 0},        {"Passord", 32, 16, 31, 10, 0},
                      {"e-post", 64, 16, 63, 25, 0},           {"Domene", 64, 16, 63, 20, 0},
                      {"Bruker ID", 4, 5, 8, 8, 0},            {"Sist replikert", 8, 43, 14, 14, 0},
                      {"Start replikering", 8, 43, 14, 14, 0}, {"Repliker Mappe", 128, 16, 127, 30, 0}};
  for (size_t i = 0; i < 10; ++i) {
    const size_t e = d + 16 + 64 * i;
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(U16(b, e), rows[i].len);
    EXPECT_EQ(U16(b, e + 2), rows[i].type);
    EXPECT_EQ(U16(b, e + 4), rows[i].flen);
    EXPECT_EQ(U16(b, e + 6), 0);
    EXPECT_EQ(U16(b, e + 8), rows[i].dlen);
    EXPECT_EQ(static_cast<uint8_t>(b[e + 10]), 0);
    EXPECT_EQ(static_cast<uint8_t>(b[e + 11]), rows[i].nec);
    EXPECT_EQ(b.substr(e + 13, static_cast<uint8_t>(b[e + 12])), rows[i].name);
  }
  EXPECT_TRUE(LogHas("ARBAPI: creating file " + file));
}

TEST_F(ArbapiTest, MinimalDatabaseHasOnlyVersionUnderSystem) {
  OpenNew(1);
  EXPECT_EQ(ChildNames(ark, "System"), (std::vector<std::string>{"Version"}));
  EXPECT_EQ(ark.ScanForString("Definitions", true), -1);
  EXPECT_EQ(ark.ScanForString("Standard", true), -1);
  EXPECT_EQ(ChildNames(ark, "Data"), (std::vector<std::string>{IngenDataTekst}));
  // No record carries data: pointer and name records only.
  EXPECT_EQ(ark.FileSize(), 256 + 14 * (256 + 264));  // System, Version, 10 lines, Data, 1 line
}

TEST_F(ArbapiTest, ReopeningADatabaseChangesNothing) {
  OpenNew(0);
  ark.Done();
  const std::string before = Bytes();
  Settings(true, true, 0);
  ark.Create(file);
  EXPECT_EQ(ark.OpenState, tOpenState::Opened);
  EXPECT_EQ(ark.Header.GetHeaderString(), IngenDataTekst);
  ark.DataPointer.Save();  // unchanged record, cache on: nothing written
  ark.Done();
  EXPECT_TRUE(Bytes() == before);
}

// Files that are not (or no longer) databases are opened but never written.
TEST_F(ArbapiTest, ForeignAndRootlessFilesAreLeftUnchanged) {
  std::string rootOnly(256, '\0');
  int32_t len = 256;
  std::memcpy(&rootOnly[0], &len, 4);
  rootOnly[104] = 31;
  std::memcpy(&rootOnly[105], ArboSign, 31);
  struct Case { const char* what; std::string bytes; tOpenState state; };
  const Case cases[] = {
      {"text file", std::string("Dette er et brev, ikke en database.\n") + std::string(500, 'x'),
       tOpenState::NotADatabase},
      {"short file", std::string("ARBO"), tOpenState::NotADatabase},
      {"root without children and more records", rootOnly + std::string(300, '\x01'), tOpenState::NoTree},
  };
  Settings(true, false, 0, /*backup=*/true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(file, c.bytes);
    ark.Create(file);
    EXPECT_EQ(FileExists(file + ".backup"), c.state == tOpenState::NoTree);  // only our own files
    EXPECT_TRUE(ark.IsOpen());
    EXPECT_EQ(ark.OpenState, c.state);
    EXPECT_FALSE(ark.IsValidDatabase());
    // The editor's own check sees no marker either.
    EXPECT_NE(dp().MyArboName.raw(), ArboSign);
    // What the editor would do next: build its default tree. Nothing lands.
    EXPECT_NE(ark.Header.SetHeaderString("Prosjekt"), 0);
    EXPECT_NE(ark.Header.Add(DirRight, "Prosjekt 1"), 0);
    char rec[3056] = {};
    EXPECT_NE(ark.NewDataPointer(3056, rec), 0);
    EXPECT_NE(dp().Save(), 0);
    ark.Done();
    EXPECT_TRUE(Bytes() == c.bytes);
  }
  EXPECT_TRUE(LogHas("is not an Arbolink database"));
}

// A named pipe, a device or a folder is refused before anything opens it
// (opening a pipe waits for a writer), also by the backup copy.
TEST_F(ArbapiTest, PipesDevicesAndFoldersAreRefusedWithoutOpeningThem) {
  const std::string fifo = root + "ror.fluxa", mappe = root + "mappe.fluxa";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(mappe.c_str(), 0700), 0);
  struct Case { std::string path; const char* kind; };
  const Case cases[] = {{fifo, "et navngitt rør (FIFO)"}, {"/dev/null", "en tegnenhet"}, {mappe, "en mappe"}};
  Settings(true, false, 0, /*backup=*/true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    for (bool lookOnly : {false, true}) {
      EXPECT_TRUE(EndesUtenAaVente(fifo, [&] { lookOnly ? ark.CreateReadOnly(c.path) : ark.Create(c.path); }));
      EXPECT_EQ(ark.OpenState, tOpenState::NotAFile);
      EXPECT_FALSE(ark.IsOpen());
      ark.Done();
    }
    EXPECT_FALSE(FileExists(c.path + ".backup"));
    EXPECT_EQ(ArbapiNotAFileMessage(c.path),
              c.path + " er " + c.kind + ", ikke en vanlig fil, og kan ikke åpnes som database");
  }
  EXPECT_TRUE(LogHas("is not a regular file"));
  EXPECT_EQ(ArbapiNotAFileMessage(root + "finnes-ikke.fluxa"), "");
  OpenNew();
  EXPECT_EQ(ArbapiNotAFileMessage(file), "");
}

// A file whose "Data" record is gone or empty is damaged: the editor would
// build its tree on whatever the cursor stands on. It is looked at only.
TEST_F(ArbapiTest, ADatabaseWithoutAUsableDataRecordIsNeverWritten) {
  struct Case { const char* what; std::function<void()> damage; };
  const Case cases[] = {
      {"Data renamed", [this] { ASSERT_EQ(ark.Header.SetHeaderString("Dat"), 0); }},
      {"Data without records", [this] { ASSERT_EQ(dp().Delete(), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(file.c_str());
    OpenNew(1);
    dp().MoveBack();  // "Data"
    ASSERT_EQ(ark.Header.GetHeaderString(), "Data");
    if (std::string(c.what) == "Data without records") {
      ASSERT_EQ(dp().MoveRight(), 0);
    }
    c.damage();
    ark.Done();
    const std::string before = Bytes();
    Settings(true, false, 0, /*backup=*/false);
    ark.Create(file);
    EXPECT_TRUE(ark.IsOpen());
    EXPECT_EQ(ark.OpenState, tOpenState::NoData);
    EXPECT_FALSE(ark.IsValidDatabase());
    EXPECT_TRUE(ark.WritesRefused());
    EXPECT_NE(ark.Header.SetHeaderString("Prosjekt"), 0);
    EXPECT_NE(ark.Header.Add(DirRight, "Prosjekt 1"), 0);
    ark.Done();
    EXPECT_TRUE(Bytes() == before);
  }
  EXPECT_TRUE(LogHas("has no \"Data\" record with records under it"));
}

TEST_F(ArbapiTest, EmptyFileIsMadeIntoANewDatabase) {
  WriteFileBytes(file, "");
  OpenNew(1);
  EXPECT_EQ(ark.OpenState, tOpenState::Created);
  const std::string b = Bytes();
  EXPECT_EQ(I32(b, 0), 256);
  EXPECT_EQ(I32(b, 12), 256);
  EXPECT_EQ(ark.Header.GetHeaderString(), IngenDataTekst);
}

TEST_F(ArbapiTest, MissingFileIsNotCreatedWithoutAutoCreate) {
  Settings(false, false, 0);
  ark.Create(file);
  EXPECT_FALSE(ark.IsOpen());
  EXPECT_EQ(ark.OpenState, tOpenState::NotCreated);
  EXPECT_FALSE(FileExists(file));
  EXPECT_TRUE(LogHas("ARBAPI: Did NOT creating database " + file));
}

TEST_F(ArbapiTest, BackupIsAByteCopyAndBackupFilesAreNotCopiedAgain) {
  OpenNew(0);
  ark.Done();
  const std::string before = Bytes();
  Settings(true, false, 0, /*backup=*/true);
  ark.Create(file);
  ark.Done();
  EXPECT_TRUE(ReadFileBytes(file + ".backup") == before);
  ark.Create(file + ".backup");
  EXPECT_EQ(ark.OpenState, tOpenState::Opened);
  ark.Done();
  EXPECT_FALSE(FileExists(file + ".backup.backup"));
}

// A database opened only for reading gets nothing written beside it: not
// the write-protected file an ordinary user opens, not one opened with the
// setting ReadOnlyDatabase, not one only looked at.
TEST_F(ArbapiTest, NoBackupIsMadeOfADatabaseOpenedReadOnly) {
  const std::string mappe = root + "felles/";
  ASSERT_EQ(::mkdir(mappe.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(mappe.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
  file = mappe + "ror.fluxa";
  OpenNew(0);
  ark.Done();
  struct Case { const char* what; mode_t mode; bool asUser, setting, lookOnly, backup; };
  const Case cases[] = {
      {"writable", 0666, true, false, false, true},
      {"write-protected file", 0444, true, false, false, false},
      {"setting ReadOnlyDatabase", 0644, false, true, false, false},
      {"looked at only", 0644, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove((file + ".backup").c_str());
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    Settings(true, false, 0, /*backup=*/true, c.setting);
    const bool user = c.asUser && ::geteuid() == 0;
    if (user) ASSERT_EQ(::seteuid(65534), 0);
    c.lookOnly ? ark.CreateReadOnly(file) : ark.Create(file);
    const bool opened = ark.IsOpen();
    ark.Done();
    if (user) ASSERT_EQ(::seteuid(0), 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(FileExists(file + ".backup"), c.backup);
  }
}

// Whatever sits at the backup's name that is no regular file is left alone:
// the open neither waits on a pipe nor fails for it. Opened in a child with
// an alarm, so a regression fails instead of hanging.
TEST_F(ArbapiTest, APipeAtTheBackupNameNeitherHangsNorStopsTheOpen) {
  OpenNew(0);
  ark.Done();
  const std::string before = Bytes();
  const std::string fifo = file + ".backup";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Settings(true, false, 0, /*backup=*/true);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::alarm(5);
    ark.Create(file);
    const bool ok = ark.OpenState == tOpenState::Opened && ark.PointError == 0;
    ark.Done();
    ::_exit(!ok ? 1 : LogHas("is not a regular file; no backup copy is made") ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_FALSE(WIFSIGNALED(status)) << "the open waited on the pipe (signal " << WTERMSIG(status) << ")";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
  struct stat st {};
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(Bytes() == before);
}

// A link at the backup's name that leads back to the database itself: the
// copy would be renamed over the open database, and everything stored
// after it would go to a file no longer in any folder.
TEST_F(ArbapiTest, ALinkFromTheBackupNameToTheDatabaseIsNoBackup) {
  OpenNew(0);
  ark.Done();
  ASSERT_EQ(::symlink(file.c_str(), (file + ".backup").c_str()), 0);
  struct stat foer {};
  ASSERT_EQ(::stat(file.c_str(), &foer), 0);
  Settings(true, false, 0, /*backup=*/true);
  ark.Create(file);
  ASSERT_TRUE(ark.IsOpen());
  ASSERT_EQ(ark.Header.SetHeaderString("Data"), 0);
  ASSERT_EQ(ark.Header.Add(DirRight, "Lagret etter åpningen"), 0);
  ark.Done();
  struct stat etter {};
  ASSERT_EQ(::stat(file.c_str(), &etter), 0);
  EXPECT_EQ(etter.st_ino, foer.st_ino);
  EXPECT_NE(Bytes().find("Lagret etter"), std::string::npos);
  struct stat lenke {};
  ASSERT_EQ(::lstat((file + ".backup").c_str(), &lenke), 0);
  EXPECT_TRUE(S_ISLNK(lenke.st_mode));
}

TEST_F(ArbapiTest, AccessDeniedOpensReadOnlyAndRefusesEveryWrite) {
  OpenNew(0);
  ark.Done();
  const std::string before = Bytes();
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  // root ignores file modes: look at the file as an ordinary user.
  const bool wasRoot = ::geteuid() == 0;
  if (wasRoot) {
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    ASSERT_EQ(::seteuid(65534), 0);
  }
  Settings(true, false, 0);
  ark.Create(file);
  const bool opened = ark.IsOpen();
  const bool readOnly = ReadOnlyDatabase;
  int32_t addResult = ark.Header.Add(DirDown, "Ny");
  int32_t writeResult = ark.WriteFile("abc", 3);
  ark.Done();
  if (wasRoot) {
    ASSERT_EQ(::seteuid(0), 0);
  }
  EXPECT_TRUE(opened);
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(addResult, -1);
  EXPECT_EQ(writeResult, -1);
  EXPECT_TRUE(Bytes() == before);
  EXPECT_TRUE(LogHas("ARBAPI: ERROR opening file. System reported error: 5 Ikke tilgang til fil/mappe"));
  EXPECT_TRUE(LogHas("ARBAPI: trying to open database in Read Only Mode"));
  EXPECT_TRUE(LogHas("ARBAPI: Success opening file."));
}

TEST_F(ArbapiTest, DataCacheSkipsARewriteOfTheSamePayload) {
  OpenNew(0, /*cache=*/true);
  std::vector<uint8_t> rec(3056, 7);
  ASSERT_EQ(ark.NewDataPointer(3056, rec.data()), 0);
  ASSERT_EQ(ark.WriteData(rec.data(), 3056), 0);
  const int64_t writes = ark.BlockWriteCount, cached = ark.CacheWriteCount;
  const std::string before = Bytes();
  EXPECT_EQ(ark.WriteData(rec.data(), 3056), 0);
  EXPECT_EQ(ark.BlockWriteCount, writes);
  EXPECT_EQ(ark.CacheWriteCount, cached + 1);
  EXPECT_EQ(ark.CacheWriteBytes, 3056);
  // Any change, however small, is written.
  rec[3055] = 8;
  EXPECT_EQ(ark.WriteData(rec.data(), 3056), 0);
  EXPECT_EQ(ark.BlockWriteCount, writes + 1);
  EXPECT_TRUE(Bytes() != before);
  // A payload that was only read is known too (read cache on).
  ASSERT_EQ(ark.ReadData(rec.data(), 3056), 3056);
  EXPECT_EQ(ark.WriteData(rec.data(), 3056), 0);
  EXPECT_EQ(ark.BlockWriteCount, writes + 1);
}

// Two files with the same layout: what the cache knows about one must not
// let a write to the other be skipped.
TEST_F(ArbapiTest, CacheOfOneFileDoesNotSkipWritesToAnother) {
  const std::string other = root + "other.fluxa";
  std::vector<uint8_t> a(3056, 1), b(3056, 2);
  OpenNew(0, true);
  ASSERT_EQ(ark.NewDataPointer(3056, b.data()), 0);
  const int32_t pos = dp().Pos;
  ark.Done();
  std::filesystem::copy_file(file, other);
  Settings(true, true, 0);
  ark.Create(file);
  ASSERT_EQ(dp().Read(pos), 0);
  ASSERT_EQ(ark.WriteData(a.data(), 3056), 0);  // cache now holds `a` at this position
  ark.Done();
  ark.Create(other);
  ASSERT_EQ(dp().Read(pos), 0);
  ASSERT_EQ(ark.WriteData(a.data(), 3056), 0);
  std::vector<uint8_t> back(3056);
  ASSERT_EQ(ark.ReadData(back.data(), 3056), 3056);
  EXPECT_EQ(back, a);
}

TEST_F(ArbapiTest, CheckPointErrorLinesAndStatisticsOfAnOpen) {
  OpenNew(1);
  EXPECT_GT(ark.BlockWriteCount, 0);
  EXPECT_GT(ark.BytesReadCount, 0);
  ark.PointError = 300;  // beyond the table: no description
  ark.CheckPointError(9, "write file");
  EXPECT_TRUE(LogHas("ARBAPI: ERROR 300  FILENAME:" + file + " TASK:write file CODE POSITION:9"));
  ark.PointError = 0;
  ark.CheckPointError(6, "open database");
  EXPECT_TRUE(LogHas("ARBAPI: FILENAME:" + file + " TASK:open database"));
  ark.Done();
  EXPECT_TRUE(LogHas("ARBAPI: closing file " + file));
  // A fresh open starts the counters again.
  Settings(true, false, 1);
  ark.Create(file);
  EXPECT_EQ(ark.BlockWriteCount, 0);
}
