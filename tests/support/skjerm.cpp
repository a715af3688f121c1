/*
 * Starts a private X display for the window tests. Xvfb is launched with one end of a pipe on
 * which it reports the display number it chose, DISPLAY is pointed at that number, and openbox is
 * then started and polled with xprop until it has announced itself on the root window. The two
 * child pids live in file-level globals so that Stopp can end them, and StoppAlle is registered
 * with atexit only once both are up. On a failure the children already started are stopped and
 * DISPLAY is restored before false is returned.
 */
#include "support/skjerm.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Pids of the running Xvfb and window manager, or -1 when not running, which Stopp treats as
// nothing to stop.
pid_t gXvfb = -1;
pid_t gWm = -1;

// Forks and execs args[0] through PATH in its own process group, with stdio on /dev/null. Every
// descriptor from 3 to 1023 except beholdFd is closed, so only the pipe meant for the child
// survives in it. The parent gets the pid, or -1 when fork fails; a failed exec only shows up
// later as exit code 127.
pid_t Start(std::vector<std::string> args, int beholdFd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
    }
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != beholdFd) ::close(fd);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// Sends SIGTERM, then polls up to 50 × 20 ms = 1 s for the exit before falling back to SIGKILL and
// a blocking wait. The pid is reset to -1, so a second call does nothing.
void Stopp(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  pid = -1;
}

void StoppAlle() {
  Stopp(gWm);
  Stopp(gXvfb);
}

// Runs a program and waits for it; its exit code, -1 when it could not run.
int Kjor(std::vector<std::string> args) {
  const pid_t pid = Start(std::move(args));
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool StartSkjermMedVindusbehandler(std::string& feil) {
  int fd[2];
  if (pipe(fd) != 0) {
    feil = "kan ikke lage et rør til Xvfb";
    return false;
  }
  // Xvfb picks a free display number itself and writes it on the pipe.
  gXvfb = Start({"Xvfb", "-displayfd", std::to_string(fd[1]), "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
                fd[1]);
  ::close(fd[1]);
  if (gXvfb < 0) {
    ::close(fd[0]);
    feil = "Xvfb kunne ikke startes";
    return false;
  }
  std::string nr;
  pollfd p{fd[0], POLLIN, 0};
  const auto slutt = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // Reads the number one byte at a time until a newline, end of pipe, a read error or 15 s. Each
  // poll waits at most 200 ms, so the deadline is rechecked even while Xvfb writes nothing.
  while (std::chrono::steady_clock::now() < slutt && poll(&p, 1, 200) >= 0) {
    char c;
    if (!(p.revents & (POLLIN | POLLHUP))) continue;
    if (read(fd[0], &c, 1) != 1 || c == '\n') break;
    nr += c;
  }
  ::close(fd[0]);
  if (nr.empty()) {
    Stopp(gXvfb);
    feil = "Xvfb startet ikke (er pakken xvfb installert?)";
    return false;
  }
  const std::string display = ":" + nr;
  const char* forrigeDisplay = std::getenv("DISPLAY");
  const std::string gammel = forrigeDisplay ? forrigeDisplay : "";
  setenv("DISPLAY", display.c_str(), 1);
  gWm = Start({"openbox", "--sm-disable"});
  // The window manager is ready when it has announced itself on the root window.
  bool klar = false;
  for (int i = 0; i < 100 && !klar; ++i) {
    int status = 0;
    // A window manager that has already exited will never announce itself, so the loop stops early
    // instead of waiting the full 100 × 100 ms.
    if (gWm < 0 || waitpid(gWm, &status, WNOHANG) != 0) break;
    klar = Kjor({"sh", "-c", "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"}) == 0;
    if (!klar) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!klar) {
    StoppAlle();
    if (forrigeDisplay) setenv("DISPLAY", gammel.c_str(), 1);
    else unsetenv("DISPLAY");
    feil = "vindusbehandleren openbox startet ikke (er pakkene openbox og x11-utils installert?)";
    return false;
  }
  // It announces itself a moment before it takes new windows.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  std::atexit(StoppAlle);
  return true;
}
