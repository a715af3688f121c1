#include "support/verktoy.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

std::string ByggetVerktoy(const std::string& navn) {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return navn;
  buf[n] = 0;
  return (std::filesystem::path(buf).parent_path().parent_path() / navn).string();
}

Kjoring KjorVerktoy(const std::string& kommando) {
  Kjoring k;
  FILE* p = popen((kommando + " 2>&1").c_str(), "r");
  if (!p) return k;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) k.ut.append(buf, n);
  const int status = pclose(p);
  k.kode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
  return k;
}
