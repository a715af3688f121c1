// The log, the text-file routines and the warnings list.
#include <gtest/gtest.h>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/textfil.h"
#include "support/testenv.h"

class Logg : public VarnholtTest {};

// With logging off, LogLine returns -1 and neither the in-memory list nor the error count moves.
TEST_F(Logg, OffMeansNothingChanges) {
  LogToFile = false;
  EXPECT_EQ(LogLine("FEIL: noe"), -1);
  EXPECT_TRUE(LogStrings.empty());
  EXPECT_EQ(ErrorCount, 0);
}

TEST_F(Logg, CountsByTheStartOfTheText) {
  LogToFile = true;
  // Only a text that begins with an upper-case marker counts: "feil: f", "Det ble FEIL: g" and
  // "Hint: h" count nothing, giving 2 errors, 2 warnings and 1 hint, while all nine lines are
  // still kept.
  for (const char* t : {"FEIL: a", "ERROR: b", "ADVARSEL: c", "WARNING: d", "HINT: e",
                        "feil: f", "Det ble FEIL: g", "Hint: h", "ok"})
    EXPECT_EQ(LogLine(t), 0);
  EXPECT_EQ(ErrorCount, 2);
  EXPECT_EQ(WarningCount, 2);
  EXPECT_EQ(HintCount, 1);
  ASSERT_EQ(LogStrings.size(), 9u);
  // "dd.mm.yyyy hh:mm:ss text"
  EXPECT_EQ(LogStrings[0].substr(19), " FEIL: a");
  // LastLogLine tracks the newest entry of LogStrings.
  EXPECT_EQ(LastLogLine, LogStrings.back());
}

TEST_F(Logg, ClearLogLeavesOneLine) {
  LogToFile = true;
  LogFilePath = root;
  // LogFileName is derived from LogFilePath, so the path must be set before this call.
  SetLogFileName();
  LogLine("FEIL: før");
  // ClearLog also resets ErrorCount and rewrites the file so that only its own marker line, ending
  // in CRLF, remains.
  ClearLog();
  EXPECT_EQ(ErrorCount, 0);
  std::string file = ReadFileBytes(LogFileName);
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 1);
  EXPECT_NE(file.find(" LOGGFIL T\xD8MT (TextFile.ClearLog).\r\n"), std::string::npos);
}

TEST_F(Logg, DirectLoggingAppendsAtOnce) {
  // With LogDirect each line is appended at once, so the file can be read without a shutdown; ø is
  // stored as the Windows-1252 byte 0xF8.
  LogToFile = LogDirect = true;
  LogFilePath = root;
  SetLogFileName();
  LogLine("første");
  LogLine("andre");
  std::string file = ReadFileBytes(LogFileName);
  EXPECT_NE(file.find(" f\xF8rste\r\n"), std::string::npos);
  EXPECT_NE(file.find(" andre\r\n"), std::string::npos);
}

TEST_F(Logg, TextFileFailuresShowFeilAndCount) {
  TextFile f;
  // A missing file returns 2 and sets textfileerror, LastError and ErrorCount, and shows one
  // "FEIL" message with two blanks before the error number.
  EXPECT_EQ(opentextfile(f, root + "mangler.txt"), 2);
  ASSERT_EQ(plat.messages.size(), 1u);
  EXPECT_EQ(plat.messages[0].title, "FEIL");
  EXPECT_EQ(plat.messages[0].text, "Feil under åpning av " + root + "mangler.txt  (FEILNR.: 2)");
  EXPECT_EQ(textfileerror, 2);
  EXPECT_EQ(LastError, 2);
  EXPECT_EQ(ErrorCount, 1);
  EXPECT_NE(createtextfile(f, root + "ingen/mappe/fil.txt"), 0);
  // rfind at position 0 checks that the second message only begins with this text.
  EXPECT_EQ(plat.messages[1].text.rfind("Feil under oppretting av ny fil: ", 0), 0u);
}

TEST_F(Logg, AppendLineCreatesAndReadsBack) {
  std::string name = root + "liste.txt";
  // AppendLine creates the file when it is missing and keeps leading and trailing blanks on disk,
  // while readshortstr trims them on reading back.
  EXPECT_EQ(AppendLine(name, "  første linje  "), 0);
  EXPECT_EQ(AppendLine(name, "Ærlig"), 0);
  TextFile f;
  ASSERT_EQ(opentextfile(f, name), 0);
  std::string a, b;
  EXPECT_EQ(readshortstr(f, a), 0);
  EXPECT_EQ(readshortstr(f, b), 0);
  EXPECT_TRUE(eoftextfile(f));
  EXPECT_EQ(closetextfile(f), 0);
  EXPECT_EQ(a, "første linje");
  EXPECT_EQ(b, "Ærlig");
  EXPECT_EQ(ReadFileBytes(name), "  f\xF8rste linje  \r\n\xC6rlig\r\n");
}

// Codes in the gaps give "UDOKUMENTERT" with the code in hex (40 gives 28h), spelled "DOS FEIL"
// for 40–49 and "DOSFEIL" for 73–99; 0, 107, 163, 217 and -1 give an empty string.
TEST(DosError, Table) {
  EXPECT_EQ(DosErrorStr(2), "Filen fins ikke");
  EXPECT_EQ(DosErrorStr(39), "Disk full");
  EXPECT_EQ(DosErrorStr(40), "UDOKUMENTERT DOS FEIL, 28h");
  EXPECT_EQ(DosErrorStr(49), "UDOKUMENTERT DOS FEIL, 31h");
  EXPECT_EQ(DosErrorStr(73), "UDOKUMENTERT DOSFEIL, 49h");
  EXPECT_EQ(DosErrorStr(79), "UDOKUMENTERT DOSFEIL, 4Fh");
  EXPECT_EQ(DosErrorStr(91), "UDOKUMENTERT DOSFEIL, 61h");
  EXPECT_EQ(DosErrorStr(99), "UDOKUMENTERT DOSFEIL, 69h");
  EXPECT_EQ(DosErrorStr(107), "");
  EXPECT_EQ(DosErrorStr(163), "");
  EXPECT_EQ(DosErrorStr(216), "GENERELL BESKYTTELSE FEIL");
  EXPECT_EQ(DosErrorStr(0), "");
  EXPECT_EQ(DosErrorStr(217), "");
  EXPECT_EQ(DosErrorStr(-1), "");
}

class Advarsler : public VarnholtTest {};

// The level picks the prefix; only levels 0–99 also fill status fields 1 and 2 and beep once.
TEST_F(Advarsler, LevelsSelectPrefixAndStatusBar) {
  struct Case { int level; const char* prefix; bool status; } cases[] = {
      {0, "OBJEKT: ", true},       {9, "OBJEKT: ", true},     {10, "RØRDATA: ", true},
      {24, "HYDRAULIKK: ", true},  {30, "VEKTBELASTNING: ", true}, {49, "SVEISING: ", true},
      {53, "KLAMMER: ", true},     {66, "FILTER: ", true},    {70, "XMLDATA: ", true},
      {71, "FEIL: ", true},        {99, "FEIL: ", true},      {100, "HINT: ", false},
      {101, " ", false},           {102, "  ·", false},       {103, "info: ", false},
      {104, "FEIL: ", false},      {1000, "FEIL: ", false},   {5000, "FEIL: ", false},
      {7001, "XML: ", false},      {7999, "XML: ", false},    {8000, "FEIL: ", false},
      {-5, "FEIL: ", false},
  };
  AdvarselFormExists = true;
  for (const auto& c : cases) {
    // The fields are cleared so that a level that leaves them alone shows as empty.
    plat.status[1] = plat.status[2] = "";
    int beeps = plat.beeps;
    NyAdvarsel(c.level, "tekst");
    EXPECT_EQ(AdvarselListe.back(), std::string(c.prefix) + " tekst") << c.level;
    EXPECT_EQ(plat.status[1], c.status ? c.prefix : "") << c.level;
    EXPECT_EQ(plat.status[2], c.status ? "tekst" : "") << c.level;
    EXPECT_EQ(plat.beeps - beeps, c.status ? 1 : 0) << c.level;
  }
  // Every level, shown in the status bar or not, adds one entry to plat.warnings.
  EXPECT_EQ(plat.warnings.size(), std::size(cases));
}

TEST_F(Advarsler, BeforeTheWindowOnlyStatusBarAndLog) {
  LogToFile = VerboseLogging = true;
  NyAdvarsel(11, "Materialfil mangler");
  EXPECT_TRUE(AdvarselListe.empty());
  EXPECT_EQ(plat.status[2], "Materialfil mangler");
  // substr(20) skips the timestamp and its blank; the prefix's own blank plus the separator leave
  // two blanks before the text.
  EXPECT_EQ(LogStrings.back().substr(20), "RØRDATA:  Materialfil mangler");
}

TEST_F(Advarsler, SlettAdvarslerRespectsTheKeepSwitch) {
  AdvarselFormExists = true;
  NyAdvarsel(5, "a");
  SlettAdvarselListe = false;
  // With the keep switch off the list survives, though status field 1 is still cleared.
  SlettAdvarsler();
  EXPECT_EQ(AdvarselListe.size(), 1u);
  EXPECT_EQ(plat.status[1], "");
  SlettAdvarselListe = true;
  SlettAdvarsler();
  EXPECT_TRUE(AdvarselListe.empty());
}
