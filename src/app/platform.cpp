#include "app/platform.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

void Platform::MessageBox(const std::string& title, const std::string& text) {
  std::cerr << title << ": " << text << std::endl;
}

bool Platform::AskJaNei(const std::string& question, bool defaultYes) { return defaultYes; }

bool Platform::InputStr(const std::string&, const std::string&, std::string&) { return false; }

std::string Platform::ChooseFolder(const std::string&, const std::string& start) { return start; }

bool ErAdresse(const std::string& d) {
  // A scheme is a letter and then letters, digits, "+", "-" or "."; one
  // letter before the colon is a drive ("D:\\..."), not a scheme.
  const size_t kolon = d.find(':');
  if (kolon == std::string::npos || kolon < 2 || !std::isalpha(static_cast<unsigned char>(d[0]))) return false;
  for (size_t i = 1; i < kolon; ++i) {
    const unsigned char c = static_cast<unsigned char>(d[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

std::string DokumentAdresse(const std::string& d) {
  if (d.empty()) return "";
  if (ErAdresse(d)) {
    // scheme://user:password@host/...: the handler asks for the password.
    const size_t start = d.find("://");
    if (start == std::string::npos) return d;
    const size_t vert = start + 3;
    const size_t slutt = d.find_first_of("/?#", vert);
    const std::string autoritet = d.substr(vert, slutt == std::string::npos ? std::string::npos : slutt - vert);
    const size_t at = autoritet.rfind('@');
    if (at == std::string::npos) return d;
    const size_t kolon = autoritet.find(':');
    if (kolon == std::string::npos || kolon > at) return d;
    return d.substr(0, vert) + autoritet.substr(0, kolon) + autoritet.substr(at) +
           (slutt == std::string::npos ? "" : d.substr(slutt));
  }
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(d, ec);
  return ec ? "" : p.string();
}

bool Platform::ApneDokument(const std::string& dokument) {
  const std::string adresse = DokumentAdresse(dokument);
  if (adresse.empty()) return false;
  // Handed to the desktop's opener without waiting; the opener chooses the
  // program by the document's type, so a file with the executable bit is
  // opened like any other, not run.
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // Detach from the program so that closing it leaves the viewer open.
    if (fork() != 0) _exit(0);
    execlp("xdg-open", "xdg-open", adresse.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The first child ends at once; reap it so no zombie is left.
  int status = 0;
  waitpid(pid, &status, 0);
  return true;
}

bool Platform::StartArgs(const std::string& program, const std::vector<std::string>& args,
                         const std::string& folder) {
  if (program.empty()) return false;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // A pipe closed on exec tells whether the program could be started.
  int fd[2];
  if (pipe2(fd, O_CLOEXEC) != 0) return false;
  pid_t pid = fork();
  if (pid < 0) {
    close(fd[0]);
    close(fd[1]);
    return false;
  }
  if (pid == 0) {
    close(fd[0]);
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
      char c = 1;
      ssize_t n = write(fd[1], &c, 1);
      (void)n;
      _exit(127);
    }
    if (fork() != 0) _exit(0);
    execvp(program.c_str(), argv.data());
    char c = 1;
    ssize_t n = write(fd[1], &c, 1);
    (void)n;
    _exit(127);
  }
  close(fd[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  char c = 0;
  const bool feilet = read(fd[0], &c, 1) == 1;
  close(fd[0]);
  return !feilet;
}

std::string Platform::GetEnv(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v ? v : "";
}

std::string Platform::UserName() {
  for (const char* n : {"USERNAME", "USER", "LOGNAME"}) {
    std::string v = GetEnv(n);
    if (!v.empty()) return v;
  }
  if (passwd* pw = getpwuid(getuid())) return pw->pw_name;
  return "";
}

std::string Platform::ComputerName() {
  char buf[HOST_NAME_MAX + 1] = {};
  if (gethostname(buf, sizeof buf - 1) != 0) return "";
  std::string h = buf;
  auto dot = h.find('.');
  return dot == std::string::npos ? h : h.substr(0, dot);
}

std::string Platform::DomainName() {
  char buf[HOST_NAME_MAX + 1] = {};
  if (gethostname(buf, sizeof buf - 1) != 0) return "";
  std::string h = buf;
  auto dot = h.find('.');
  return dot == std::string::npos ? "" : h.substr(dot + 1);
}

std::string Platform::ProgramPath() {
  char buf[PATH_MAX + 1] = {};
  ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "varnholt";
}

namespace {
Platform gDefault;
Platform* gCurrent = &gDefault;
}  // namespace

Platform& platform() { return *gCurrent; }
void SetPlatform(Platform* p) { gCurrent = p ? p : &gDefault; }
