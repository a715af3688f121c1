#pragma once
// The few things the core needs from the desktop and the operating system:
// message boxes, questions, beep, busy cursor, status bar, starting other
// programs, and facts about the user and the machine. The program installs
// the Qt implementation at start-up; tests install a recording fake; the
// command-line tools keep the plain default, which asks nobody.
#include <cstdint>
#include <string>
#include <vector>

class Platform {
 public:
  virtual ~Platform() = default;

  // Windows and dialogs. The defaults write to standard error and answer
  // with the default, so a tool without a window never waits for a user.
  virtual void MessageBox(const std::string& title, const std::string& text);
  virtual bool AskJaNei(const std::string& question, bool defaultYes);
  // One line of input; false when the user cancels. `value` holds the default.
  virtual bool InputStr(const std::string& caption, const std::string& prompt, std::string& value);
  // Folder selection; returns `start` when cancelled.
  virtual std::string ChooseFolder(const std::string& title, const std::string& start);
  virtual void Beep() {}
  virtual void SetBusy(bool busy) {}
  // Panels of the main window's status bar (0-based as the status bar counts).
  virtual void SetStatusPanel(int panel, const std::string& text) {}
  // The warnings list changed (entry added, or list emptied when entry is empty).
  virtual void WarningAdded(const std::string& entry) {}
  virtual void WarningsCleared() {}
  // Opens a document, folder or address with the desktop's default program
  // (xdg-open). Never runs the file itself, whatever its permission bits
  // say, and never puts a password on a command line. False when nothing
  // could be handed over.
  virtual bool ApneDokument(const std::string& dokument);
  // Starts a program (never a document the user clicked) with these
  // arguments (no shell sees them) in `folder` without waiting. False when
  // the program could not be started.
  virtual bool StartArgs(const std::string& program, const std::vector<std::string>& args,
                         const std::string& folder);
  // Screen size in pixels, for placing remembered windows.
  virtual int ScreenWidth() { return 1920; }
  virtual int ScreenHeight() { return 1080; }

  // Operating-system facts (POSIX by default).
  virtual std::string GetEnv(const std::string& name);
  virtual std::string UserName();        // the login name
  virtual std::string ComputerName();
  virtual std::string DomainName();
  virtual std::string ProgramPath();     // full path of the running program file
  // Registry values: there is no registry here, so every value reads empty.
  virtual std::string RegistryValue(const std::string& key, const std::string& value) { return {}; }
};

// What the desktop is handed for `dokument`: an address (scheme:...) with
// any password taken out of it, or a local path made absolute, so it can
// never be read as an option. Empty when there is nothing to open.
std::string DokumentAdresse(const std::string& dokument);
// True when `dokument` is an address with a scheme (http:, sftp:, mailto: ...)
// rather than a path.
bool ErAdresse(const std::string& dokument);

// The installed platform; never null (the plain default until one is set).
Platform& platform();
// Installs `p` (not owned); nullptr restores the plain default.
void SetPlatform(Platform* p);

// Busy cursor for the lifetime of the object.
struct BusyCursor {
  BusyCursor() { platform().SetBusy(true); }
  ~BusyCursor() { platform().SetBusy(false); }
};
