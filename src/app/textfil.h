#pragma once
// The log (one line per event, kept in memory and written to the log file)
// and the line-oriented text-file routines with their Norwegian messages.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern std::vector<std::string> LogStrings;  // UTF-8 lines with their time stamps
extern std::string LogFilePath;              // the log folder, with trailing '/'
extern std::string LogFileName;              // full path of the log file
extern bool LogToFile;
extern bool LogDirect;
extern bool VerboseLogging;
extern std::string LastLogLine;
extern int32_t ErrorCount, WarningCount, HintCount;
extern int32_t textfileerror;
extern int32_t LastError;

// Norwegian description of a file or run-time error code (1..216); empty
// for codes without a text or outside the table.
std::string DosErrorStr(int code);

// Date and time as the log writes them: "dd.mm.yyyy hh:mm:ss".
std::string LogTimeStamp();
int32_t LogLine(const std::string& text);
void ClearLog();
std::string SetLogFileName();
// Start-up: load the existing log file into LogStrings.
void LoadLogFile();
// Exit: write LogStrings to the log file, replacing it. Failures are silent.
void SaveLogFile();
// Back to the state of a fresh start (tests and the start-up code).
void ResetLog();

// A line-oriented text file in Windows-1252; lines are UTF-8 inside the program.
struct TextFile {
  FILE* f = nullptr;
  std::string name;
};

int32_t opentextfile(TextFile& f, const std::string& name);
int32_t appendtextfile(TextFile& f, const std::string& name);
int32_t createtextfile(TextFile& f, const std::string& name);
int32_t closetextfile(TextFile& f);
int32_t Writelntextfile(TextFile& f, const std::string& text);
// Reads one line (line end CR LF or LF), blanks around it removed.
int32_t readshortstr(TextFile& f, std::string& text);
// True at the end of a file opened for reading.
bool eoftextfile(TextFile& f);
int32_t AppendLine(const std::string& name, const std::string& text);
