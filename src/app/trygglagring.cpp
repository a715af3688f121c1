#include "app/trygglagring.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
  return faccessat(AT_FDCWD, fil.c_str(), W_OK, AT_EACCESS) != 0;
}

namespace {

std::string Aarsak(int feil) {
  switch (feil) {
    case ENOSPC: return "disken er full";
    case EDQUOT: return "diskkvoten er brukt opp";
    case EFBIG: return "filen ble for stor";
    case EACCES:
    case EPERM: return "ingen tilgang";
    case EROFS: return "filsystemet er skrivebeskyttet";
    case EIO: return "inn/ut-feil på disken";
    case ENOENT: return "mappen finnes ikke";
    case ENAMETOOLONG: return "navnet er for langt";
    case ELOOP: return "lenken peker i ring";
    case ENOTDIR: return "en del av stien er ikke en mappe";
    case 0: return "skrivefeil";
    default: return "feilnr. " + std::to_string(feil);
  }
}

std::string IkkeLagret(const std::string& fil, int feil) {
  return "Kan ikke lagre " + fil + " (" + Aarsak(feil) + ").";
}

bool SkrivAlt(int fd, std::string_view s, off_t fra = -1) {
  size_t gjort = 0;
  while (gjort < s.size()) {
    ssize_t w = fra < 0 ? ::write(fd, s.data() + gjort, s.size() - gjort)
                        : ::pwrite(fd, s.data() + gjort, s.size() - gjort, fra + static_cast<off_t>(gjort));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = ENOSPC;
      return false;
    }
    gjort += static_cast<size_t>(w);
  }
  return true;
}

bool LesAlt(int fd, std::string& ut) {
  ut.clear();
  char buf[65536];
  off_t pos = 0;
  for (;;) {
    ssize_t n = ::pread(fd, buf, sizeof buf, pos);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    ut.append(buf, static_cast<size_t>(n));
    pos += n;
  }
}

bool LesFil(const std::string& sti, std::string& ut) {
  int fd = ::open(sti.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = LesAlt(fd, ut);
  ::close(fd);
  return ok;
}

// The same file, untouched: same inode, size and change time.
bool Uendret(const std::string& mal, bool fantes, const struct stat& for_) {
  struct stat na {};
  if (::stat(mal.c_str(), &na) != 0) return !fantes && errno == ENOENT;
  return fantes && na.st_ino == for_.st_ino && na.st_dev == for_.st_dev && na.st_size == for_.st_size &&
         na.st_mtim.tv_sec == for_.st_mtim.tv_sec && na.st_mtim.tv_nsec == for_.st_mtim.tv_nsec;
}

std::string Mappe(const std::string& fil) {
  auto slash = fil.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : fil.substr(0, slash);
}

// Rewrites the file where it stands: the whole new size is reserved first
// (so a full disk fails before a byte is changed), the old contents are
// kept and put back on any failure.
LagreUtfall SkrivPaaStedet(const std::string& mal, const std::string& ny, std::string& melding) {
  int fd = ::open(mal.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    melding = IkkeLagret(mal, errno) + " Filen er som før.";
    return LagreUtfall::Feil;
  }
  struct stat st {};
  std::string gammel;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !LesAlt(fd, gammel)) {
    const int e = errno;
    ::close(fd);
    melding = IkkeLagret(mal, e) + " Filen er som før.";
    return LagreUtfall::Feil;
  }
  int feil = 0;
  if (ny.size() > gammel.size()) {
    feil = ::posix_fallocate(fd, 0, static_cast<off_t>(ny.size()));
    if (feil != 0) {
      // Nothing was written; a reservation that moved the end is undone.
      struct stat na {};
      if (::fstat(fd, &na) == 0 && na.st_size != st.st_size) (void)::ftruncate(fd, st.st_size);
      std::string nu;
      const bool som_for = LesAlt(fd, nu) && nu == gammel;
      ::close(fd);
      melding = IkkeLagret(mal, feil) + (som_for ? " Filen er som før." : " Filen kan være skadet.");
      return LagreUtfall::Feil;
    }
  }
  if (SkrivAlt(fd, ny, 0) && ::ftruncate(fd, static_cast<off_t>(ny.size())) == 0 && ::fsync(fd) == 0) {
    std::string nu;
    if (LesAlt(fd, nu) && nu == ny) {
      if (::close(fd) == 0) return LagreUtfall::Lagret;
      fd = -1;
      feil = EIO;
    } else {
      feil = EIO;
    }
  } else {
    feil = errno;
  }
  if (fd < 0) fd = ::open(mal.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  // Putting the old bytes back never needs more room than they had.
  std::string nu;
  const bool tilbake = fd >= 0 && SkrivAlt(fd, gammel, 0) && ::ftruncate(fd, st.st_size) == 0 &&
                       ::fsync(fd) == 0 && LesAlt(fd, nu) && nu == gammel;
  if (fd >= 0) ::close(fd);
  melding = IkkeLagret(mal, feil) +
            (tilbake ? " Filen er som før." : " Den gamle teksten kunne ikke settes tilbake; filen kan være skadet.");
  return LagreUtfall::Feil;
}

// A temporary file outside the target's folder, for a `skriv` whose result
// must be rewritten in place.
bool SkrivTilMinne(const std::function<bool(const std::string&)>& skriv, std::string& innhold, int& feil) {
  const char* t = std::getenv("TMPDIR");
  std::string tmp = std::string(t && *t ? t : "/tmp") + "/varnholt-lagring.XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    feil = errno;
    return false;
  }
  ::close(fd);
  errno = 0;
  bool ok = skriv(tmp);
  feil = errno;
  if (ok) ok = LesFil(tmp, innhold);
  ::unlink(tmp.c_str());
  return ok;
}

// What a failed save left behind, said only after it was checked.
std::string Etter(const std::string& mal, bool fantes, const struct stat& for_) {
  if (!Uendret(mal, fantes, for_)) return "";
  return fantes ? " Filen er som før." : " Ingen fil er laget.";
}

LagreUtfall Lagre(const std::string& fil, const std::function<bool(const std::string&)>& skriv, unsigned mode,
                  std::string* melding, const std::string_view* innhold) {
  std::string tekst;
  std::string& m = melding ? *melding : tekst;
  m.clear();
  const std::string mal = LenkeMal(fil);
  struct stat st {};
  const bool finnes = ::stat(mal.c_str(), &st) == 0;
  // A link in a ring (or too long a chain) would otherwise be replaced by a
  // plain file.
  if (!finnes && errno == ELOOP) {
    m = IkkeLagret(fil, errno) + " Den er ikke endret.";
    return LagreUtfall::Feil;
  }
  if (finnes && !S_ISREG(st.st_mode)) {
    m = "Kan ikke lagre " + fil + ": det er ikke en vanlig fil. Den er ikke endret.";
    return LagreUtfall::Feil;
  }
  if (finnes && ErSkrivebeskyttet(mal)) {
    m = "Filen " + fil + " er skrivebeskyttet og er ikke endret.";
    return LagreUtfall::Skrivebeskyttet;
  }

  std::string tmp = mal + ".XXXXXX";
  int fd = -1;
  if (!finnes || st.st_nlink == 1) {
    fd = ::mkstemp(tmp.data());
    // A name at the folder's limit leaves no room for the ending.
    if (fd < 0 && errno == ENAMETOOLONG) {
      tmp = Mappe(mal) + "/.lagring.XXXXXX";
      fd = ::mkstemp(tmp.data());
    }
  }
  if (fd >= 0) {
    bool eier = true;
    if (finnes) {
      // The owner first, since changing it may clear the set-id bits.
      if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd, st.st_uid, st.st_gid) != 0)
        eier = false;
      if (eier) eier = ::fchmod(fd, st.st_mode & 07777) == 0;
    } else {
      mode_t mask = ::umask(0);
      ::umask(mask);
      ::fchmod(fd, mode & ~mask & 07777);
    }
    ::close(fd);
    if (eier) {
      errno = 0;
      bool ok = skriv(tmp);
      int feil = errno;
      if (ok) {
        // Flushed to the disk and checked before it may replace anything.
        int rfd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
        ok = rfd >= 0 && ::fsync(rfd) == 0;
        if (!ok) feil = errno;
        struct stat ts {};
        if (ok && innhold && (::fstat(rfd, &ts) != 0 || static_cast<size_t>(ts.st_size) != innhold->size())) {
          ok = false;
          feil = EIO;
        }
        if (rfd >= 0) ::close(rfd);
      }
      if (ok && ::rename(tmp.c_str(), mal.c_str()) == 0) {
        int dfd = ::open(Mappe(mal).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
          (void)::fsync(dfd);
          ::close(dfd);
        }
        return LagreUtfall::Lagret;
      }
      if (ok) feil = errno;
      ::unlink(tmp.c_str());
      m = IkkeLagret(fil, feil) + Etter(mal, finnes, st);
      return LagreUtfall::Feil;
    }
    ::unlink(tmp.c_str());
  }
  // No temporary file with the right owner beside it, or a file with more
  // than one name: only an existing file can be rewritten in place.
  if (!finnes) {
    const int feil = fd < 0 ? errno : EACCES;
    m = IkkeLagret(fil, feil) + Etter(mal, finnes, st);
    return LagreUtfall::Feil;
  }
  std::string ny;
  int feil = 0;
  if (innhold) {
    ny.assign(innhold->data(), innhold->size());
  } else if (!SkrivTilMinne(skriv, ny, feil)) {
    m = IkkeLagret(fil, feil) + Etter(mal, finnes, st);
    return LagreUtfall::Feil;
  }
  return SkrivPaaStedet(mal, ny, m);
}

}  // namespace

LagreUtfall LagreTrygt(const std::string& fil, const std::function<bool(const std::string&)>& skriv,
                       unsigned mode, std::string* melding) {
  return Lagre(fil, skriv, mode, melding, nullptr);
}

LagreUtfall LagreKopi(const std::string& fra, const std::string& fil, std::string* melding) {
  std::string innhold;
  struct stat st {};
  if (::stat(fra.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !LesFil(fra, innhold)) {
    if (melding) *melding = "Kan ikke lese " + fra + " (" + Aarsak(errno) + ").";
    return LagreUtfall::Feil;
  }
  return LagreInnhold(fil, innhold, melding, st.st_mode & 0777);
}

LagreUtfall LagreInnhold(const std::string& fil, std::string_view innhold, std::string* melding, unsigned mode) {
  return Lagre(
      fil,
      [&](const std::string& sti) {
        int fd = ::open(sti.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        bool ok = SkrivAlt(fd, innhold);
        const int feil = errno;
        ok = (::close(fd) == 0) && ok;
        if (!ok && feil) errno = feil;
        return ok;
      },
      mode, melding, &innhold);
}
