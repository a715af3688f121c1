#include "app/trygglagring.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

std::string LenkeMal(const std::string& fil) {
  std::string p = fil;
  // A bounded walk: a link cycle ends as the path reached last.
  for (int i = 0; i < 40; ++i) {
    struct stat st;
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::vector<char> buf(PATH_MAX + 1);
    ssize_t n = readlink(p.c_str(), buf.data(), PATH_MAX);
    if (n <= 0) return p;
    std::string mal(buf.data(), static_cast<size_t>(n));
    if (mal[0] != '/') {
      auto slash = p.rfind('/');
      mal = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + mal;
    }
    p = mal;
  }
  return p;
}

bool ErSkrivebeskyttet(const std::string& fil) {
  struct stat st;
  if (stat(fil.c_str(), &st) != 0) return false;
  if ((st.st_mode & 0222) == 0) return true;  // marked read-only, also for root
  return access(fil.c_str(), W_OK) != 0;
}

LagreUtfall LagreTrygt(const std::string& fil, const std::function<bool(const std::string&)>& skriv,
                       unsigned mode) {
  const std::string mal = LenkeMal(fil);
  struct stat st;
  const bool finnes = stat(mal.c_str(), &st) == 0;
  if (finnes && !S_ISREG(st.st_mode)) return LagreUtfall::Feil;
  if (finnes && ErSkrivebeskyttet(mal)) return LagreUtfall::Skrivebeskyttet;

  std::string tmp = mal + ".XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) {
    // No file can be made in the folder: rewrite the file where it stands.
    return skriv(mal) ? LagreUtfall::Lagret : LagreUtfall::Feil;
  }
  if (finnes) {
    // The owner first, since changing it may clear the set-id bits.
    if (fchown(fd, st.st_uid, st.st_gid) != 0) { /* not ours to give away: keep ours */ }
    fchmod(fd, st.st_mode & 07777);
  } else {
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, mode & ~mask & 07777);
  }
  close(fd);
  if (!skriv(tmp) || std::rename(tmp.c_str(), mal.c_str()) != 0) {
    std::remove(tmp.c_str());
    return LagreUtfall::Feil;
  }
  return LagreUtfall::Lagret;
}
