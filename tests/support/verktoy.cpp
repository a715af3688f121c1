/*
 * Runs the program's tools from tests and collects what they print. ByggetVerktoy locates a tool
 * in the build tree from the test binary's own path. KjorVerktoy goes through the shell with
 * popen. KjorProgram forks and execs directly, reading stdout and stderr together under a
 * deadline. Both runners finish by passing the output through LesLinjer, which splits it into
 * name=value pairs and warning lines.
 */
#include "support/verktoy.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>

// Takes the running executable's path from /proc/self/exe and goes two folders up, so /b/tests/t
// gives /b/navn. When the link cannot be read, the bare name is returned and is then looked up in
// PATH.
std::string ByggetVerktoy(const std::string& navn) {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return navn;
  buf[n] = 0;
  return (std::filesystem::path(buf).parent_path().parent_path() / navn).string();
}

namespace {
void LesLinjer(Kjoring& k);
}

Kjoring KjorVerktoy(const std::string& kommando, bool egenFeil) {
  Kjoring k;
  std::string feilfil;
  if (egenFeil) {
    char mal[] = "/tmp/varnholt-feil-XXXXXX";
    const int fd = mkstemp(mal);
    if (fd < 0) return k;
    close(fd);
    feilfil = mal;
  }
  // Kept apart, the braces make the redirection cover the whole line.
  const std::string skall = egenFeil ? "{ " + kommando + "\n} 2>'" + feilfil + "'" : kommando + " 2>&1";
  FILE* p = popen(skall.c_str(), "r");
  if (!p) {
    if (egenFeil) std::remove(feilfil.c_str());
    return k;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) k.ut.append(buf, n);
  const int status = pclose(p);
  // A command that ends by a signal gives -1, the same as in KjorProgram.
  k.kode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (egenFeil) {
    if (FILE* f = fopen(feilfil.c_str(), "rb")) {
      while ((n = fread(buf, 1, sizeof buf, f)) > 0) k.feil.append(buf, n);
      fclose(f);
    }
    std::remove(feilfil.c_str());
  }
  LesLinjer(k);
  return k;
}

namespace {

// The name=value lines and the warnings of what a tool printed.
void LesLinjer(Kjoring& k) {
  // Once a line starting with "# Advarsler" is seen, every later line is a warning, even one
  // containing '='. Before it, lines without '=' are dropped, only the first '=' splits ("a=b=c"
  // gives verdier["a"] = "b=c"), and a repeated name keeps its last value.
  bool iAdvarsler = false;
  size_t start = 0;
  while (start < k.ut.size()) {
    size_t slutt = k.ut.find('\n', start);
    if (slutt == std::string::npos) slutt = k.ut.size();
    const std::string linje = k.ut.substr(start, slutt - start);
    start = slutt + 1;
    if (linje.rfind("# Advarsler", 0) == 0) {
      iAdvarsler = true;
    } else if (iAdvarsler) {
      k.advarsler.push_back(linje);
    } else if (const size_t lik = linje.find('='); lik != std::string::npos) {
      k.verdier[linje.substr(0, lik)] = linje.substr(lik + 1);
    }
  }
}

}  // namespace

Kjoring KjorProgram(const std::vector<std::string>& argv, const KjorValg& valg) {
  Kjoring k;
  if (argv.empty()) return k;
  int ut[2], feil[2];
  if (pipe(ut) != 0) return k;
  if (pipe(feil) != 0) {
    close(ut[0]);
    close(ut[1]);
    return k;
  }
  // Everything the child needs is made before the fork: a test program may
  // have threads, and the child must not allocate.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> miljo;
  // The inherited environment minus every name valg.miljo sets, followed by valg.miljo's entries,
  // so an override replaces a variable instead of duplicating it.
  for (char** e = environ; *e; ++e) {
    const std::string linje = *e;
    if (!valg.miljo.count(linje.substr(0, linje.find('=')))) miljo.push_back(linje);
  }
  for (const auto& [navn, verdi] : valg.miljo) miljo.push_back(navn + "=" + verdi);
  std::vector<char*> env;
  for (const std::string& e : miljo) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);
  // Built before the fork, so the child only has to write it.
  const std::string melding = argv[0] + ": kan ikke startes\n";
  const pid_t barn = fork();
  if (barn == 0) {
    dup2(ut[1], STDOUT_FILENO);
    // Without egenFeil, stderr shares the stdout pipe, so both streams go into k.ut in the order
    // they were written.
    dup2(valg.egenFeil ? feil[1] : ut[1], STDERR_FILENO);
    // Leaves the program holding only its stdout and stderr copies, not the pipe descriptors
    // themselves.
    for (int fd : {ut[0], ut[1], feil[0], feil[1]}) close(fd);
    execvpe(args[0], args.data(), env.data());
    (void)!write(STDERR_FILENO, melding.data(), melding.size());
    _exit(127);
  }
  // The parent has to drop its write ends, or its reads would never see end of file.
  close(ut[1]);
  close(feil[1]);
  if (barn < 0) {
    close(ut[0]);
    close(feil[0]);
    return k;
  }
  // Both pipes are read together, so a program that fills one while the
  // other is waited on cannot stall; past the time limit it is killed.
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(valg.sekunder);
  pollfd fds[2] = {{ut[0], POLLIN, 0}, {feil[0], POLLIN, 0}};
  std::string* maal[2] = {&k.ut, &k.feil};
  bool drept = false;
  char buf[8192];
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    const auto igjen = std::chrono::duration_cast<std::chrono::milliseconds>(frist - std::chrono::steady_clock::now());
    // Past the deadline the child is killed: the output read so far is kept and kode becomes -1.
    if (igjen.count() <= 0) {
      kill(barn, SIGKILL);
      drept = true;
      break;
    }
    const int r = poll(fds, 2, static_cast<int>(igjen.count()));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        maal[i]->append(buf, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
      }
    }
  }
  for (const pollfd& p : fds)
    if (p.fd >= 0) close(p.fd);
  int status = 0;
  // Retries the wait across signals, so the killed or finished child is reaped before its status
  // is read.
  while (waitpid(barn, &status, 0) < 0 && errno == EINTR) {
  }
  k.kode = !drept && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (drept) k.feil += argv[0] + " ble stoppet etter " + std::to_string(valg.sekunder) + " s\n";
  LesLinjer(k);
  return k;
}
