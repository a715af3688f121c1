#pragma once
// What every test needs: a private APPDATA folder (so no test touches the
// user's folders or another test's files), fresh settings and log state, and
// a platform that records what the program asked of the desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/platform.h"

// Records message boxes, beeps, status panels and answers questions from a
// queue (the default answer when the queue is empty).
class RecordingPlatform : public Platform {
 public:
  struct Message { std::string title, text; };
  std::vector<Message> messages;
  std::vector<std::string> questions;
  std::vector<bool> answers;              // consumed front to back by AskJaNei
  std::vector<std::string> inputs;        // consumed by InputStr; "\x1b" cancels
  std::vector<std::string> started;       // documents and addresses handed to the desktop
  std::string status[4];
  int beeps = 0;
  int busy = 0;
  std::vector<std::string> warnings;      // entries shown by the warnings window
  std::string user = "tester";

  void MessageBox(const std::string& title, const std::string& text) override;
  bool AskJaNei(const std::string& question, bool defaultYes) override;
  bool InputStr(const std::string& caption, const std::string& prompt, std::string& value) override;
  void Beep() override { ++beeps; }
  void SetBusy(bool b) override { busy += b ? 1 : -1; }
  void SetStatusPanel(int panel, const std::string& text) override;
  void WarningAdded(const std::string& entry) override { warnings.push_back(entry); }
  void WarningsCleared() override { warnings.clear(); }
  bool ApneDokument(const std::string& dokument) override;
  bool StartArgs(const std::string& program, const std::vector<std::string>& args,
                 const std::string& folder) override;
  std::vector<std::vector<std::string>> startedArgs;  // StartArgs calls: program, then each argument
  std::string UserName() override { return user; }
  std::string ComputerName() override { return "testmaskin"; }
  std::string DomainName() override { return ""; }
};

// Base fixture: makes a temporary folder, points APPDATA at it, resets the
// settings, log and warnings, installs a RecordingPlatform and removes it
// all afterwards. `root` ends with '/'.
class VarnholtTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs the program's start-up sequence with these arguments.
  void StartProgram(const std::vector<std::string>& args = {});

  std::string root;        // the temporary folder
  std::string appdata;     // root + "appdata/"
  RecordingPlatform plat;
};

// Whole file as bytes; empty when missing.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
