#pragma once
// Test servers on 127.0.0.1: a Python script started with an argument list,
// its port read from its first line of output, stopped when the object goes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

// Starts `args` (program first) with its standard output into a pipe whose
// reading end is returned in `ut`; the child gets its own process group.
inline pid_t StartMedUtdata(std::vector<std::string> args, int& ut) {
  int fd[2];
  ut = -1;
  if (pipe(fd) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fd[1], 1);
    close(fd[0]);
    close(fd[1]);
    setpgid(0, 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fd[1]);
  ut = fd[0];
  return pid;
}

class TestTjener {
 public:
  // `skript` in tests/net/data; Debian's python3 (it has aiosmtpd).
  TestTjener(const std::string& skript, std::vector<std::string> args) {
    std::vector<std::string> alle{"/usr/bin/python3", std::string(VARNHOLT_TEST_DATA) + "/" + skript};
    alle.insert(alle.end(), args.begin(), args.end());
    int ut;
    pid_ = StartMedUtdata(alle, ut);
    if (pid_ < 0) return;
    std::string linje;
    char c;
    while (read(ut, &c, 1) == 1 && c != '\n') linje += c;
    close(ut);
    port_ = std::atoi(linje.c_str());
  }
  ~TestTjener() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  TestTjener(const TestTjener&) = delete;
  TestTjener& operator=(const TestTjener&) = delete;

  int port() const { return port_; }
  std::string vert() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& sti) const { return "http://" + vert() + sti; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// Runs a program (argument list) and returns its standard output.
inline std::string KjorUt(std::vector<std::string> args) {
  int fd;
  const pid_t pid = StartMedUtdata(std::move(args), fd);
  if (pid < 0) return {};
  std::string ut;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) ut.append(buf, static_cast<size_t>(n));
  close(fd);
  int status = 0;
  waitpid(pid, &status, 0);
  return ut;
}
