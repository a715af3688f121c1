#pragma once
// The desktop as the core sees it, built on Qt: message boxes, questions,
// the busy cursor, the main window's status bar and the warnings window.
#include <functional>

#include "app/platform.h"

class QtPlatform : public Platform {
 public:
  // Where status-bar texts and warnings go; set by the windows that show them.
  std::function<void(int, const std::string&)> statusPanel;
  std::function<void(const std::string&)> warningAdded;
  std::function<void()> warningsCleared;

  void MessageBox(const std::string& title, const std::string& text) override;
  bool AskJaNei(const std::string& question, bool defaultYes) override;
  bool InputStr(const std::string& caption, const std::string& prompt, std::string& value) override;
  std::string ChooseFolder(const std::string& title, const std::string& start) override;
  void Beep() override;
  void SetBusy(bool busy) override;
  void SetStatusPanel(int panel, const std::string& text) override;
  void WarningAdded(const std::string& entry) override;
  void WarningsCleared() override;
  bool ApneDokument(const std::string& dokument) override;
  int ScreenWidth() override;
  int ScreenHeight() override;
};

// Loads Qt's own Norwegian translation for the whole program, so the file,
// print and message dialogs Qt draws itself speak Norwegian. Returns the
// language loaded ("nb", "no" or "nn"), empty when none is installed.
std::string InstallerQtOversettelse();

// QString <-> the core's UTF-8 std::string.
#include <QString>
inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
inline std::string S(const QString& s) { return s.toUtf8().toStdString(); }
