/*
 * Implements the recording platform and the base test fixture. RecordingPlatform stores each call
 * in its public vectors and answers from the queues a test filled beforehand. VarnholtTest undoes
 * in TearDown what SetUp installs, so no settings, log or platform state carries from one test to
 * the next.
 */
#include "support/testenv.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/textfil.h"

void RecordingPlatform::MessageBox(const std::string& title, const std::string& text) {
  messages.push_back({title, text});
}

// Answers come from the front, so answers = {false, true} gives false to the first question and
// true to the second. Every question is recorded, even when the queue is empty.
bool RecordingPlatform::AskJaNei(const std::string& question, bool defaultYes) {
  questions.push_back(question);
  if (answers.empty()) return defaultYes;
  bool a = answers.front();
  answers.erase(answers.begin());
  return a;
}

bool RecordingPlatform::InputStr(const std::string& caption, const std::string& prompt,
                                 std::string& value) {
  questions.push_back(prompt);
  if (inputs.empty()) return false;
  std::string a = inputs.front();
  inputs.erase(inputs.begin());
  // A queued ESC character stands for a cancelled prompt: value is left untouched and false is
  // returned.
  if (a == "\x1b") return false;
  value = a;
  return true;
}

void RecordingPlatform::SetStatusPanel(int panel, const std::string& text) {
  // Panels outside 0..3 are ignored rather than written past the array.
  if (panel >= 0 && panel < 4) status[panel] = text;
}

bool RecordingPlatform::ApneDokument(const std::string& dokument) {
  started.push_back(dokument);
  return true;
}

bool RecordingPlatform::StartArgs(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& folder) {
  std::vector<std::string> v{program};
  v.insert(v.end(), args.begin(), args.end());
  startedArgs.push_back(v);
  return true;
}

void VarnholtTest::SetUp() {
  // mkdtemp replaces the XXXXXX in place, so the template has to be a writable array, not a
  // literal.
  char tmpl[] = "/tmp/varnholt-test-XXXXXX";
  const char* dir = mkdtemp(tmpl);
  ASSERT_NE(dir, nullptr);
  root = std::string(dir) + "/";
  appdata = root + "appdata/";
  std::filesystem::create_directories(appdata);
  setenv("APPDATA", appdata.c_str(), 1);
  ResetSettingsState();
  ResetLog();
  AdvarselListe.clear();
  AdvarselFormExists = false;
  SlettAdvarselListe = true;
  SetPlatform(&plat);
}

void VarnholtTest::TearDown() {
  // Cleared first, so the global platform never points at this fixture's member once the fixture
  // is destroyed.
  SetPlatform(nullptr);
  ResetSettingsState();
  ResetLog();
  std::error_code ec;
  // Removal errors go into ec and are ignored, so a failed cleanup does not fail the test.
  std::filesystem::remove_all(root, ec);
}

void VarnholtTest::StartProgram(const std::vector<std::string>& args) { StartUp(args); }

std::string ReadFileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
