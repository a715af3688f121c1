/*
 * Keeps the program's settings in one in-memory ini file and derives its folders, user and machine
 * details from them and from the environment. Every Get/SetReg call works in the section named by
 * the global StdSec, so helpers that need another section save StdSec, call SetStdSec and put it
 * back. SwapToUserIni and SwapToMainIni come in pairs: they switch the active file to a per-user
 * file and back while the main file's unsaved edits stay in memory. StartUp must run first: it
 * reads the options, finds and opens the settings file, creates the folders and prepares the log;
 * ShutDown writes settings and log.
 */
#include "app/hs_reg.h"

#include <ifaddrs.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/Felles.h"
#include "app/cp1252.h"
#include "app/inifile.h"
#include "app/platform.h"
#include "app/textfil.h"

// Defaults only: StartUp replaces both with an absolute path and folder, and ResetSettingsState
// restores these values.
std::string InifilNavn = "solvanta.ini";
std::string Inifilpath = "../etc/";
std::string MyLoginUsername;
std::string ForceIPAddress;
std::string NyttProgramNavn;
std::string Tvungenbruker;
std::string MailProgramName = "Thunderbird";
std::string MyLoginInitials = "NNN";
std::string PrinterTitle = "utskrift";
std::string StdSec = "STANDARD";
std::string PrevStdSec;
// Index 3 is what WindowsVersjon returns when uname fails.
const char* const PlatFormStr[6] = {"Windows Win32", "Windows 95/98/ME", "Windows NT/2000/XP",
                                    "Ukjent", "Ukjent 2", "Ukjent 3"};
// The names keep backslashes because they are also the keys in the FOLDERS section ("data\\fluxa"
// is stored as "data\\fluxa_folder"); ToDiskPath turns them into '/' only for the disk path.
const std::vector<std::string> SolvantaFolders = {
    "archive", "backup", "data", "data\\arbolink", "data\\fluxa", "data\\ff2", "data\\docs",
    "data\\tfm", "etc", "export", "export\\xml", "export\\pdf", "export\\csv", "export\\html",
    "export\\html\\varer", "import", "images", "spool", "tmp", "xml", "log", "maler",
    "maler\\docs", "maler\\ff2"};

namespace {

// Created on the first Inifil call, so it is never null after that.
std::unique_ptr<IniFile> gIni;
// The main file while the per-user file is open: kept as it is in memory, so
// a change that could not be written (a read-only file) is not lost by the
// swap back.
std::unique_ptr<IniFile> gMainIni;
// True between SwapToUserIni and SwapToMainIni; decides whether a swap stores the main file or
// just reopens the user file.
bool gUserIniActive = false;
// Set by --debug or -install, so StartUp does not let the VerboseLogging setting override the
// option.
bool gVerboseByOption = false;

// For example "export\\html\\varer" becomes "export/html/varer".
std::string ToDiskPath(const std::string& shortName) {
  std::string p = shortName;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// Relative paths are resolved against the working directory, then "." and ".." are removed
// lexically without touching the disk: "/opt/app/bin/../doc" becomes "/opt/app/doc".
std::string AbsoluteNormal(const std::string& path) {
  std::filesystem::path p(path);
  std::error_code ec;
  if (p.is_relative()) p = std::filesystem::current_path(ec) / p;
  return p.lexically_normal().string();
}

// Keeps the trailing slash: "/usr/bin/prog" gives "/usr/bin/", and a name without '/' gives "./".
std::string FolderOf(const std::string& file) {
  auto slash = file.rfind('/');
  return slash == std::string::npos ? std::string("./") : file.substr(0, slash + 1);
}

}  // namespace

IniFile& Inifil() {
  if (!gIni) gIni = std::make_unique<IniFile>();
  return *gIni;
}

// ---- settings values -------------------------------------------------------

void SetStdSec(const std::string& section) {
  // Only one level is remembered; the helpers below that must restore the section keep their own
  // copy instead.
  PrevStdSec = StdSec;
  StdSec = section;
}

void ResetStdSec() { StdSec = "STANDARD"; }

std::string GetRegStr(const std::string& key) { return Inifil().ReadString(StdSec, key); }

void SetRegStr(const std::string& key, const std::string& value) {
  Inifil().WriteString(StdSec, key, value);
}

// Only a whole decimal number within int32 counts: "12abc", "" and "99999999999" all give 0, so 0
// also stands for a missing or unreadable value.
int32_t GetRegInt(const std::string& key) {
  std::string v = ShortStr(GetRegStr(key));
  if (v.empty()) return 0;
  char* end = nullptr;
  errno = 0;
  long long n = std::strtoll(v.c_str(), &end, 10);
  if (end == v.c_str() || *end != '\0' || errno == ERANGE || n < INT32_MIN || n > INT32_MAX)
    return 0;
  return static_cast<int32_t>(n);
}

void SetRegInt(const std::string& key, int32_t value) { SetRegStr(key, std::to_string(value)); }

// Any nonzero number is true ("-1", "2"); text such as "true" parses as 0 and gives false.
bool GetRegBoolean(const std::string& key) { return GetRegInt(key) != 0; }

void SetRegBoolean(const std::string& key, bool value) { SetRegStr(key, value ? "1" : "0"); }

double GetRegDouble(const std::string& key) { return StrToDouble(GetRegStr(key)); }

// Pending edits are written first. Already in user mode, the user file is just read again by name.
void SwapToUserIni() {
  Inifil().UpdateFile();
  if (gUserIniActive) {
    Inifil().Open(Inifilpath + GetBrukerNavn() + ".INI");
    return;
  }
  // A fresh object is swapped into gIni, so the main file's object moves to gMainIni with its
  // in-memory state intact.
  gMainIni = std::make_unique<IniFile>();
  std::swap(gMainIni, gIni);
  Inifil().Open(Inifilpath + GetBrukerNavn() + ".INI");
  gUserIniActive = true;
}

void SwapToMainIni() {
  if (gUserIniActive) {
    // The per-user file holds the mail passwords: readable by the user
    // alone, also while it is being written.
    const mode_t mask = umask(077);
    // With umask 077 a newly created user file gets no group or other bits; the chmod below also
    // narrows a file that already existed.
    Inifil().UpdateFile();
    umask(mask);
    if (FileExists(Inifil().FileName())) chmod(Inifil().FileName().c_str(), 0600);
  } else if (!Inifil().UpdateFile() && Inifil().FileName() == InifilNavn) {
    // Not written (a full disk): reading the file again would throw away
    // what the user set; kept for the next save.
    return;
  }
  // The kept main object is reused only when it is the file StartUp opened; otherwise the main
  // file is read again from disk by name.
  if (gUserIniActive && gMainIni && gMainIni->FileName() == InifilNavn) {
    gIni = std::move(gMainIni);
  } else {
    gMainIni.reset();
    Inifil().Open(InifilNavn);
  }
  gUserIniActive = false;
}

bool UserIniActive() { return gUserIniActive; }

// Keeps a most-recent list of nine entries per extension section. With A, B, C stored and file B,
// the list becomes [A, "", C, ...]: B is written to SISTEFIL1, A to 2, C to 3, so the file moves
// to the top without a duplicate. Only the first eight old entries can move down.
void SetSisteFil(const std::string& ext, const std::string& file) {
  std::string saved = StdSec;
  SetStdSec(ext);
  std::vector<std::string> list;
  for (int i = 1; i <= 9; ++i) {
    std::string v = GetRegStr("SISTEFIL" + std::to_string(i));
    list.push_back(v == file ? std::string() : v);
  }
  SetRegStr("SISTEFIL1", file);
  int n = 2;
  for (int i = 0; i < 8; ++i)
    if (!list[i].empty()) SetRegStr("SISTEFIL" + std::to_string(n++), list[i]);
  // Restored directly rather than through SetStdSec, so PrevStdSec is left at ext.
  StdSec = saved;
}

std::string GetSisteFil(const std::string& ext, int n) {
  // Out-of-range positions are clamped to 1..9.
  if (n < 1) n = 1;
  if (n > 9) n = 9;
  std::string saved = StdSec;
  SetStdSec(ext);
  std::string v = GetRegStr("SISTEFIL" + std::to_string(n));
  StdSec = saved;
  return v;
}

// Built from the program file's own name with its folder removed, placed in the settings folder.
std::string TextNavn() {
  std::string prog = platform().ProgramPath();
  auto slash = prog.rfind('/');
  if (slash != std::string::npos) prog = prog.substr(slash + 1);
  return Inifilpath + NewFileExt(prog, "TXT");
}

// The placement goes into the per-user file, section "VINDU-<name>"; the result is always 0.
int SaveWindow(const WindowPlacement& form, const std::string& name, const std::string& diverse) {
  SwapToUserIni();
  std::string saved = StdSec;
  SetStdSec("VINDU-" + name);
  SetRegBoolean("Maximized", form.maximized);
  SetRegInt("Left", form.left);
  SetRegInt("Top", form.top);
  SetRegInt("Height", form.height);
  SetRegInt("Width", form.width);
  SetRegStr("Diverse", diverse);
  StdSec = saved;
  SwapToMainIni();
  return 0;
}

int LoadWindow(WindowPlacement& form, const std::string& name, std::string& diverse) {
  SwapToUserIni();
  std::string saved = StdSec;
  SetStdSec("VINDU-" + name);
  // A stored position beyond the screen is pulled back using the size `form` holds on entry:
  // screen width 1920, width 800 and stored Left 2500 give Left 1120.
  int sw = platform().ScreenWidth(), sh = platform().ScreenHeight();
  form.left = GetRegInt("Left");
  if (form.left > sw) form.left = sw - form.width;
  form.top = GetRegInt("Top");
  if (form.top > sh) form.top = sh - form.height;
  // "OnlyPos" keeps the designed size; a stored size of 0 or none keeps it too.
  if (diverse != "OnlyPos") {
    if (GetRegInt("Height") > 0) form.height = GetRegInt("Height");
    if (GetRegInt("Width") > 0) form.width = GetRegInt("Width");
  }
  form.maximized = GetRegBoolean("Maximized");
  diverse = GetRegStr("Diverse");
  StdSec = saved;
  SwapToMainIni();
  return 0;
}

// ---- folders ---------------------------------------------------------------

std::string IncludeTrailingSlash(const std::string& path) {
  // An empty path stays empty, so appending to it still gives a relative name.
  if (path.empty() || path.back() == '/') return path;
  return path + "/";
}

// stat follows links, so a link to a folder counts as a folder.
bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Anything that exists and is not a folder counts, a device or pipe included.
bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Success is judged by the folder existing afterwards, so a folder that was already there is also
// true.
bool ForceDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return DirectoryExists(path);
}

// APPDATA first, then XDG_DATA_HOME, then HOME: with only HOME=/home/u the result is
// "/home/u/.local/share/Solvanta/".
std::string BaseFolder() {
  std::string appdata = platform().GetEnv("APPDATA");
  if (appdata.empty()) {
    std::string xdg = platform().GetEnv("XDG_DATA_HOME");
    appdata = xdg.empty() ? platform().GetEnv("HOME") + "/.local/share" : xdg;
  }
  return IncludeTrailingSlash(appdata) + "Solvanta/";
}

// Stored in FOLDERS as "<name>_folder"; an empty path is stored empty, without a slash.
void SetSolvantaPath(const std::string& name, const std::string& path) {
  std::string saved = StdSec;
  SetStdSec("FOLDERS");
  SetRegStr(name + "_folder", path.empty() ? path : IncludeTrailingSlash(path));
  StdSec = saved;
}

// A stored folder wins, else base + name. A missing folder is created only when it lies within the
// base folder and is not "bin", so a setting pointing elsewhere never makes folders there. The
// result is stored again and the active settings file written on every call.
std::string SolvantaPath(const std::string& name) {
  std::string base = BaseFolder();
  if (name.empty()) return base;
  std::string saved = StdSec;
  SetStdSec("FOLDERS");
  std::string folder = GetRegStr(name + "_folder");
  if (folder.empty()) folder = base + ToDiskPath(name) + "/";
  if (!DirectoryExists(folder) && name != "bin" && folder.find(base) != std::string::npos) {
    LogLine("hs_reg.solvantapath(" + name + "): Lager mappen " + folder);
    ForceDirectories(folder);
  }
  folder = IncludeTrailingSlash(folder);
  SetSolvantaPath(name, folder);
  Inifil().UpdateFile();
  StdSec = saved;
  return folder;
}

// Creates one level only and returns 0 or errno; an existing folder gives EEXIST and an error
// line.
int MkDirSafe(const std::string& path) {
  if (mkdir(path.c_str(), 0755) == 0) {
    LogLine("Oppretter mappen " + path);
    return 0;
  }
  int err = errno;
  LogLine("FEIL: [mkdirsafe:" + std::to_string(err) + "] kan ikke opprette mappen " + path);
  return err;
}

// The program folder is recorded on every call; SolvantaPath never creates "bin".
std::string SetBinPath() {
  SetSolvantaPath("bin", FolderOf(platform().ProgramPath()));
  return SolvantaPath("bin");
}

// The user manual: installed in <prefix>/share/doc/varnholt beside <prefix>/bin;
// a build tree links build/doc to the sources' docs. Otherwise the doc folder
// beside the program folder, as on Windows.
static std::string DefaultDocFolder() {
  const std::string bin = FolderOf(platform().ProgramPath());
  // The first candidate holding the manual's index page wins; failing all, "../doc" beside the
  // program folder is used even if it does not exist.
  for (const char* rel : {"../share/doc/varnholt/", "doc/", "../doc/"})
    if (FileExists(bin + rel + "html/fluxenta/index.html")) return IncludeTrailingSlash(AbsoluteNormal(bin + rel));
  return IncludeTrailingSlash(AbsoluteNormal(bin + "../doc"));
}

// Folders are made one level at a time by MkDirSafe, so SolvantaFolders lists each parent before
// its children ("data" before "data\\arbolink").
void CreateSolvantaFolders() {
  SetBinPath();
  SetSolvantaPath("doc", DefaultDocFolder());
  std::string base = BaseFolder();
  if (!DirectoryExists(base)) ForceDirectories(base);
  for (const auto& name : SolvantaFolders) {
    std::string path = base + ToDiskPath(name);
    MkDirSafe(path);
    SetSolvantaPath(name, path);
  }
}

// The stored doc folder is used while it exists; otherwise the default is computed again and
// stored.
std::string DocFilPath() {
  std::string saved = StdSec;
  SetStdSec("FOLDERS");
  std::string doc = GetRegStr("doc_folder");
  StdSec = saved;
  if (doc.empty() || !DirectoryExists(doc)) {
    doc = DefaultDocFolder();
    SetSolvantaPath("doc", doc);
  }
  return IncludeTrailingSlash(doc);
}

// A missing log folder falls back to "<base>log/", which is stored and created; SolvantaPath then
// returns it with a trailing slash.
std::string GetLogFilePath() {
  std::string saved = StdSec;
  SetStdSec("FOLDERS");
  std::string log = GetRegStr("log_folder");
  StdSec = saved;
  if (log.empty() || !DirectoryExists(log)) {
    log = BaseFolder() + "log/";
    SetSolvantaPath("log", log);
    ForceDirectories(log);
  }
  return SolvantaPath("log");
}

// First non-empty of TEMP and TMPDIR, else "/tmp".
std::string WindowsTempDir() {
  for (const char* n : {"TEMP", "TMPDIR"}) {
    std::string v = platform().GetEnv(n);
    if (!v.empty()) return v;
  }
  return "/tmp";
}

// Without WINDIR the result is "/etc/"; with it, the drivers/etc folder when it exists, else
// WINDIR itself.
std::string WindowsEtcDir() {
  std::string windir = platform().GetEnv("WINDIR");
  if (windir.empty()) return "/etc/";
  std::string etc = IncludeTrailingSlash(windir) + "system32/drivers/etc";
  return DirectoryExists(etc) ? etc : windir;
}

std::string GetSpoolDirectory() {
  return platform().RegistryValue(
      "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Print\\Printers",
      "DefaultSpoolDirectory");
}

std::string NotesDataDir() {
  return platform().RegistryValue("HKEY_CURRENT_USER\\Software\\Lotus\\Notes\\Installer",
                                  "DATADIR");
}

// The "Skrivebord" folder is preferred; "Desktop/" is used only when Skrivebord is missing and
// Desktop exists.
std::string SkriveBord() {
  std::string home = platform().GetEnv("USERPROFILE");
  if (home.empty()) home = platform().GetEnv("HOME");
  home = IncludeTrailingSlash(home);
  if (!DirectoryExists(home + "Skrivebord") && DirectoryExists(home + "Desktop"))
    return home + "Desktop/";
  return home + "Skrivebord/";
}

std::string HentdirStr(const std::string& def) {
  return IncludeTrailingSlash(platform().ChooseFolder("Valg mappe", def));
}

namespace {

// A folder that other users or programs write into (world-writable, such as
// /tmp, or owned by someone else) is never emptied: only folders that belong
// to this user alone are the program's to clean.
bool IsSharedFolder(const std::string& path) {
  struct stat st {};
  // A folder that cannot be stat'ed counts as shared, so it is left alone.
  if (stat(path.c_str(), &st) != 0) return true;
  return (st.st_mode & S_IWOTH) != 0 || st.st_uid != geteuid();
}

bool ContainsUpper(const std::string& text, const char* word) {
  // Only matches when `word` is given in upper case, since the text is upper-cased.
  return Utf8Upper(text).find(word) != std::string::npos;
}

// Empties `folder` (which must end with '/') depth first. Folders are collected and visited only
// after closedir, so one directory handle is open at a time. lstat keeps links from being
// followed. The top folder itself stays; each subfolder is removed once emptied.
void ScanFolder(const std::string& folder, bool top) {
  if (VerboseLogging) LogLine("Sletter mappen " + folder);
  DIR* d = opendir(folder.c_str());
  if (d) {
    std::vector<std::string> subfolders;
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      std::string full = folder + name;
      struct stat st {};
      if (lstat(full.c_str(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode)) {
        subfolders.push_back(name);
        continue;
      }
      // Files and links (a link to a folder is removed, never followed).
      if (!(st.st_mode & S_IWUSR) && !S_ISLNK(st.st_mode)) chmod(full.c_str(), st.st_mode | S_IWUSR);
      if (VerboseLogging) LogLine("Sletter " + full);
      if (unlink(full.c_str()) != 0) LogLine("FEIL: kan ikke slette filen " + full);
    }
    closedir(d);
    for (const auto& s : subfolders) ScanFolder(folder + s + "/", false);
  }
  if (!top && rmdir(folder.c_str()) != 0) LogLine("FEIL: kan ikke slette mappen " + folder);
}

}  // namespace

void DeleteScan(const std::string& path) {
  std::string p = IncludeTrailingSlash(path);
  // Paths of six characters or fewer with the slash, such as "/" or "/home/", are refused.
  if (p.size() <= 6 || !DirectoryExists(p)) return;
  BusyCursor busy;
  ScanFolder(p, true);
}

namespace {

// True when `path` is the Windows folder or lies inside it. Only the TEMP
// step empties anything there (its "temp" folder); every other step leaves
// the Windows folder alone, wherever a setting points.
bool UnderWindir(const std::string& path) {
  // Both paths are resolved, falling back to the lexical form when that fails, and compared with
  // trailing slashes, so "/w/Windows2/" is not inside "/w/Windows/".
  std::string windir = platform().GetEnv("WINDIR");
  if (windir.empty()) return false;
  std::error_code ec;
  auto real = [&ec](const std::string& p) {
    auto c = std::filesystem::weakly_canonical(p, ec);
    return IncludeTrailingSlash((ec ? std::filesystem::path(AbsoluteNormal(p)) : c).string());
  };
  const std::string w = real(windir), p = real(path);
  return p.compare(0, w.size(), w) == 0;
}

}  // namespace

// The program's own tmp folder is emptied only when its path is longer than 3 characters, contains
// "TMP", belongs to this user alone and is outside WINDIR. With `system`, the user's TEMP folder,
// WINDIR's temp folder and the spool folder follow under similar checks.
void DeleteTemporaryFiles(bool system) {
  LogLine("Sletter midlertidige filer opprettet av Solvanta programmer");
  std::string tmp = SolvantaPath("tmp");
  if (tmp.size() > 3 && ContainsUpper(tmp, "TMP") && !IsSharedFolder(tmp) && !UnderWindir(tmp))
    DeleteScan(tmp);
  if (!system) return;
  std::string temp = IncludeTrailingSlash(WindowsTempDir());
  if (temp.size() > 3 && ContainsUpper(temp, "TEMP") && !IsSharedFolder(temp)) {
    LogLine("Sletter midlertidige filer i Windows");
    DeleteScan(temp);
    std::string windir = platform().GetEnv("WINDIR");
    if (!windir.empty()) {
      std::string wtemp = IncludeTrailingSlash(windir) + "temp/";
      if (!IsSharedFolder(wtemp)) DeleteScan(wtemp);
    }
  }
  std::string spool = GetSpoolDirectory();
  if (ContainsUpper(spool, "SPOOL") && !IsSharedFolder(spool) && !UnderWindir(spool)) {
    LogLine("Sletter skriverkøer");
    DeleteScan(spool);
  }
}

void LagSkrivebordIkon() {
  // The desktop's own form of a shortcut: a .desktop entry.
  std::string prog = platform().ProgramPath();
  // With no '/', rfind gives npos and npos + 1 is 0, so the whole path is the name.
  std::string name = prog.substr(prog.rfind('/') + 1);
  std::string desk = SkriveBord();
  // No entry is made when the desktop folder does not exist.
  if (!DirectoryExists(desk)) return;
  IniFile f(desk + name + ".desktop");
  f.WriteString("Desktop Entry", "Type", "Application");
  f.WriteString("Desktop Entry", "Name", "Varnholt 6.18");
  f.WriteString("Desktop Entry", "Exec", prog);
  f.WriteString("Desktop Entry", "Terminal", "false");
  f.UpdateFile();
}

// A candidate counts only when it holds an "xml" subfolder; the installed location is tried first.
std::string ShippedDataFolder() {
  std::string bin = FolderOf(platform().ProgramPath());
  // Installed (cmake --install, the Debian package) the data sit in
  // <prefix>/share/varnholt/data beside <prefix>/bin, and that copy wins.
  for (const char* rel : {"../share/varnholt/data/", "data/", "../data/"})
    if (DirectoryExists(bin + rel + "xml")) return AbsoluteNormal(bin + rel) + "/";
#ifdef VARNHOLT_SOURCE_DIR
  return std::string(VARNHOLT_SOURCE_DIR) + "/data/";
#else
  return bin + "data/";
#endif
}

// ---- user, machine, network -------------------------------------------------

std::string GetNetworkUser() {
  // The registry's logon name first, then the operating system's user name.
  std::string v = platform().RegistryValue("HKEY_LOCAL_MACHINE\\Network\\Logon", "Username");
  if (!v.empty()) return v;
  return platform().UserName();
}

// Computed once and cached in its original case; --user wins, "BRUKER" is the last fallback, and
// each call returns it upper-cased.
std::string GetBrukerNavn() {
  if (MyLoginUsername.empty()) {
    MyLoginUsername = !Tvungenbruker.empty() ? Tvungenbruker : GetNetworkUser();
    if (MyLoginUsername.empty()) MyLoginUsername = "BRUKER";
  }
  return Utf8Upper(MyLoginUsername);
}

std::string GetComputername() { return platform().ComputerName(); }

std::string GetDomain() { return platform().DomainName(); }

std::string GetIPAddress() {
  if (!ForceIPAddress.empty()) return ForceIPAddress;
  // The interfaces in their order; the first address that is set wins.
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return "0.0.0.0";
  std::string found;
  for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    char buf[INET_ADDRSTRLEN] = {};
    auto* sin = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
    inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof buf);
    std::string ip = buf;
    if (ip.empty() || ip == "0.0.0.0" || ip.rfind("127.", 0) == 0) continue;
    found = ip;
  }
  freeifaddrs(list);
  return found.empty() ? "0.0.0.0" : found;
}

// Release "6.1.0-18-amd64" gives major 6, minor 1 and used 3; the rest ".0-18-amd64" loses its
// leading '.', so the text ends "Version: 6.1 Build: 0-18-amd64". When nothing parses, used stays
// 0 and the whole release is the build.
std::string WindowsVersjon() {
  utsname u{};
  if (uname(&u) != 0) return PlatFormStr[3];
  std::string rel = u.release;
  unsigned major = 0, minor = 0;
  size_t used = 0;
  std::sscanf(rel.c_str(), "%u.%u%zn", &major, &minor, &used);
  std::string build = used < rel.size() ? rel.substr(used) : "";
  while (!build.empty() && (build[0] == '.' || build[0] == '-')) build.erase(0, 1);
  return std::string(u.sysname) + " Version: " + std::to_string(major) + "." +
         std::to_string(minor) + " Build: " + build;
}

void LogLogin() {
  LogLine("LOGIN: " + GetNetworkUser() + "  node: " + GetComputername() + "." + GetDomain() +
          " IP:" + GetIPAddress());
}

// ---- start and exit --------------------------------------------------------

void ResetSettingsState() {
  // A fresh, unopened object replaces the settings file, so nothing from the last one remains.
  gIni = std::make_unique<IniFile>();
  gMainIni.reset();
  gUserIniActive = false;
  gVerboseByOption = false;
  InifilNavn = "solvanta.ini";
  Inifilpath = "../etc/";
  MyLoginUsername.clear();
  ForceIPAddress.clear();
  NyttProgramNavn.clear();
  Tvungenbruker.clear();
  StdSec = "STANDARD";
  PrevStdSec.clear();
}

// Options are read before the settings file is opened, so --user already decides the CREATED_USER
// and MODIFIED_USER values.
void StartUp(const std::vector<std::string>& args) {
  // The log unit's own start: empty log, file name in the default folder.
  ResetLog();
  SetLogFileName();

  bool install = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string next = i + 1 < args.size() ? args[i + 1] : "";
    if (a == "--debug") {
      LogToFile = VerboseLogging = gVerboseByOption = true;
    } else if (a == "-install") {
      LogToFile = VerboseLogging = gVerboseByOption = true;
      install = true;
    } else if (a == "-ip") {
      ForceIPAddress = next;
    } else if (a == "--caption") {
      NyttProgramNavn = next;
    } else if (a == "--user") {
      Tvungenbruker = next;
    }
  }

  std::string base = BaseFolder();
  // A solvanta.ini in the working directory makes that folder the settings folder; otherwise
  // "<base>etc/".
  if (FileExists("solvanta.ini")) Inifilpath = IncludeTrailingSlash(AbsoluteNormal("."));
  else Inifilpath = base + "etc/";
  if (!DirectoryExists(Inifilpath)) {
    Inifilpath = base + "etc/";
    ForceDirectories(Inifilpath);
  }
  // Stored absolute and normalised, so SwapToMainIni's name comparison with the open file's name
  // matches.
  InifilNavn = AbsoluteNormal(Inifilpath + "solvanta.ini");
  Inifilpath = FolderOf(InifilNavn);
  bool existed = FileExists(InifilNavn);

  Inifil().Open(InifilNavn);
  gUserIniActive = false;
  SetStdSec("INI_SELF");
  std::string now = LogTimeStamp();
  std::string prog = platform().ProgramPath();
  // CREATED_* is written only for a new file; MODIFIED_* on every start.
  if (!existed) {
    SetRegStr("CREATED_TIME", now);
    SetRegStr("CREATED_NAME", InifilNavn);
    SetRegStr("CREATED_PROGRAM", prog);
    SetRegStr("CREATED_USER", GetBrukerNavn());
    SetRegStr("CREATED_INIVERSION", "5.36");
  }
  SetRegStr("MODIFIED_TIME", now);
  SetRegStr("MODIFIED_NAME", InifilNavn);
  SetRegStr("MODIFIED_PROGRAM", prog);
  SetRegStr("MODIFIED_USER", GetBrukerNavn());
  SetRegStr("MODIFIED_INIVERSION", "5.36");
  if (!existed) {
    // A new user gets the ".backup" copy of the database, so "Angre" works
    // from the first edit on.
    SetStdSec("ARBOLINK-SERVER");
    SetRegBoolean("CreateBackup", true);
  }
  SetStdSec("STANDARD");
  if (!existed) {
    // Paper needs a border: at 0 mm the page's edges fall outside what a
    // printer prints.
    for (const char* marg : {"Skriver_ToppMarg", "Skriver_BunnMarg", "Skriver_VenstreMarg", "Skriver_HoyreMarg"})
      SetRegInt(marg, 10);
  }

  SetSolvantaPath("etc", Inifilpath);
  // Folders are created on a first run (no data folder yet) or with -install.
  if (!DirectoryExists(base + "data") || install) CreateSolvantaFolders();

  // The setting decides here, also over --debug and -install.
  LogToFile = GetRegBoolean("LogToFile");
  // Logging is off after all: what the options let through so far goes too.
  if (!LogToFile) LogStrings.clear();
  // The log folder the settings name is known before the log file is
  // cleared or read, so a custom folder keeps its own history.
  LogFilePath = GetLogFilePath();
  SetLogFileName();
  const bool cleared = GetRegBoolean("ClearLogFileOnStartup");
  if (cleared) ClearLog();
  // A cleared file holds just the line ClearLog keeps in memory already.
  if (!cleared && FileExists(LogFileName)) {
    // Earlier runs' lines first, then what this run has logged so far.
    std::vector<std::string> thisRun;
    // This run's lines are moved aside so the file's older lines come first in LogStrings.
    thisRun.swap(LogStrings);
    LoadLogFile();
    LogStrings.insert(LogStrings.end(), thisRun.begin(), thisRun.end());
  }
  if (GetRegBoolean("DeleteTemporaryFiles"))
    DeleteTemporaryFiles(GetRegBoolean("DeleteSystemTemporaryFiles"));
  // An option keeps detail logging on; otherwise it needs both the setting and LogToFile.
  if (!gVerboseByOption) VerboseLogging = GetRegBoolean("VerboseLogging") && LogToFile;
  LogDirect = GetRegBoolean("DirectLogging");

  if (LogToFile) {
    LogLine("START: " + prog);
    LogLine("INIFIL: " + InifilNavn);
    LogLine("BRUKER: " + GetBrukerNavn());
    if (VerboseLogging) LogLogin();
  }
}

void ShutDown() {
  // Swapping back first makes sure the main file is the one written.
  if (gUserIniActive) SwapToMainIni();
  bool readOnly = Inifil().ReadOnly();
  // A read-only file is not written; it gets the warning below instead of an error line.
  if (!readOnly && !Inifil().UpdateFile()) LogLine("INI-CRASH i HS_REG: " + InifilNavn + ": " + Inifil().LastError());
  // Settings that are not saved are worth a line also without detail logging.
  if (readOnly) LogLine("ADVARSEL: " + InifilNavn + " er skrivebeskyttet og vil ikke bli lagret.");
  if (VerboseLogging) {
    if (!readOnly) LogLine("Oppdaterer " + InifilNavn);
    LogLine("AVSLUTTER PROGRAM. " + std::to_string(ErrorCount) + " feilmeldinger og " +
            std::to_string(WarningCount) + " advarsler");
    if (HintCount > 0) LogLine("Det ble gitt " + std::to_string(HintCount) + " hint i programmet");
  }
  SaveLogFile();
}
