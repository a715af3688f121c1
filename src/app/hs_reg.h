#pragma once
// Settings, program folders, the user and the machine, and the start-up and
// exit sequence of the program.
#include <cstdint>
#include <string>
#include <vector>

class IniFile;

extern std::string InifilNavn;       // full path of the settings file
extern std::string Inifilpath;       // its folder, with trailing '/'
extern std::string MyLoginUsername;  // cached by GetBrukerNavn
extern std::string ForceIPAddress;   // "-ip"
extern std::string NyttProgramNavn;  // "--caption"
extern std::string Tvungenbruker;    // "--user"
extern std::string MailProgramName;
extern std::string MyLoginInitials;
extern std::string PrinterTitle;
extern std::string StdSec;
extern std::string PrevStdSec;
extern const char* const PlatFormStr[6];
// The program folders in the order CreateSolvantaFolders makes them.
extern const std::vector<std::string> SolvantaFolders;

// The open settings file (main or per-user).
IniFile& Inifil();

// Settings values, always in the current section StdSec.
void SetStdSec(const std::string& section);
void ResetStdSec();
std::string GetRegStr(const std::string& key);
void SetRegStr(const std::string& key, const std::string& value);
int32_t GetRegInt(const std::string& key);
void SetRegInt(const std::string& key, int32_t value);
bool GetRegBoolean(const std::string& key);
void SetRegBoolean(const std::string& key, bool value);
double GetRegDouble(const std::string& key);
void SwapToUserIni();
void SwapToMainIni();
bool UserIniActive();
void SetSisteFil(const std::string& ext, const std::string& file);
std::string GetSisteFil(const std::string& ext, int n);
std::string TextNavn();

// Placement of a window, as SaveWindow/LoadWindow store it.
struct WindowPlacement {
  int left = 0, top = 0, width = 0, height = 0;
  bool maximized = false;
};
int SaveWindow(const WindowPlacement& form, const std::string& name, const std::string& diverse);
// `form` holds the window's designed size on entry and the placement to use
// on return; `diverse` becomes the stored Diverse value.
int LoadWindow(WindowPlacement& form, const std::string& name, std::string& diverse);

// Folders. Every returned folder ends with '/'.
std::string BaseFolder();
std::string SolvantaPath(const std::string& name);
void SetSolvantaPath(const std::string& name, const std::string& path);
void CreateSolvantaFolders();
std::string SetBinPath();
std::string DocFilPath();
std::string GetLogFilePath();
int MkDirSafe(const std::string& path);
std::string WindowsTempDir();
std::string WindowsEtcDir();
std::string GetSpoolDirectory();
std::string NotesDataDir();
std::string SkriveBord();
std::string HentdirStr(const std::string& def);
void DeleteTemporaryFiles(bool system);
void DeleteScan(const std::string& path);
void LagSkrivebordIkon();
// The folder of a path, and a path with exactly one trailing '/'.
std::string IncludeTrailingSlash(const std::string& path);
bool DirectoryExists(const std::string& path);
bool FileExists(const std::string& path);
bool ForceDirectories(const std::string& path);

// User, machine, network.
std::string GetBrukerNavn();
std::string GetNetworkUser();
std::string GetComputername();
std::string GetDomain();
std::string GetIPAddress();
std::string WindowsVersjon();
void LogLogin();

// Start-up (command line, settings file, folders, log) and exit (settings
// and log written). `args` excludes the program name.
void StartUp(const std::vector<std::string>& args);
void ShutDown();
// Forgets every setting and cached value, as at a fresh start (tests).
void ResetSettingsState();

// The folder of the files the program ships (reference XML, pictures, ...):
// "../share/varnholt/data/" of an installed program, else "data/" beside or
// above the program file, or the source tree's "data/" when running from a
// build folder. Ends with '/'.
std::string ShippedDataFolder();
