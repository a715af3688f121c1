#include "app/platform.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>

void Platform::MessageBox(const std::string& title, const std::string& text) {
  std::cerr << title << ": " << text << std::endl;
}

bool Platform::AskJaNei(const std::string& question, bool defaultYes) { return defaultYes; }

bool Platform::InputStr(const std::string&, const std::string&, std::string&) { return false; }

std::string Platform::ChooseFolder(const std::string&, const std::string& start) { return start; }

bool Platform::StartProg(const std::string& program, const std::string& parameters,
                         const std::string& folder) {
  if (program.empty()) return false;
  // Hand the document or address to the desktop's opener without waiting.
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
    // Detach from the program so that closing it leaves the viewer open.
    if (fork() != 0) _exit(0);
    if (parameters.empty())
      execlp("xdg-open", "xdg-open", program.c_str(), static_cast<char*>(nullptr));
    else
      execlp(program.c_str(), program.c_str(), parameters.c_str(), static_cast<char*>(nullptr));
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
