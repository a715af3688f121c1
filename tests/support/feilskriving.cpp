/*
 * Runs a save in a forked child behind an obstacle and checks that it fails without harm. The
 * child sets up either a file size limit or a full tmpfs over the file's folder, optionally drops
 * root, runs the save and reports back through a pipe. The report is a sequence of length-prefixed
 * strings written by Skriv and read back by Hent in the same order. ForventFeiletSkriving builds
 * the table of obstacles and compares each report with the file's bytes read before any attempt.
 */
#include "support/feilskriving.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Returned by Les in place of contents when the path is absent, so a missing file compares unequal
// to any contents a file could hold.
const std::string kMangler = "\x01MANGLER";

std::string Mappe(const std::string& fil) { return fs::path(fil).parent_path().string(); }

std::string Les(const std::string& fil) {
  std::error_code ec;
  // The first test catches a path that does not exist even as a link, the second a link whose
  // target is gone; either way the marker is returned.
  if (!fs::exists(fs::symlink_status(fil, ec)) || !fs::exists(fil, ec)) return kMangler;
  std::ifstream f(fil, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Navn(const std::string& mappe) {
  std::vector<std::string> n;
  std::error_code ec;
  // Errors go to `ec`, so an unreadable folder gives an empty list instead of throwing; sorting
  // lets before and after lists compare regardless of directory order.
  for (auto& e : fs::directory_iterator(mappe, ec)) n.push_back(e.path().filename().string());
  std::sort(n.begin(), n.end());
  return n;
}

// Frames `s` as its length in four bytes of host order, then the bytes; a failed or zero-byte
// write stops quietly, leaving a short frame that Hent rejects.
void Skriv(int fd, const std::string& s) {
  const uint32_t n = static_cast<uint32_t>(s.size());
  std::string ut(reinterpret_cast<const char*>(&n), sizeof n);
  ut += s;
  size_t gjort = 0;
  while (gjort < ut.size()) {
    ssize_t w = ::write(fd, ut.data() + gjort, ut.size() - gjort);
    if (w <= 0) return;
    gjort += static_cast<size_t>(w);
  }
}

// Reads the frame at `pos` and moves `pos` past it; false when the data ends inside the length or
// the body, as when the child died mid-report.
bool Hent(const std::string& data, size_t& pos, std::string& s) {
  uint32_t n;
  if (pos + sizeof n > data.size()) return false;
  std::copy_n(data.data() + pos, sizeof n, reinterpret_cast<char*>(&n));
  pos += sizeof n;
  if (pos + n > data.size()) return false;
  s = data.substr(pos, n);
  pos += n;
  return true;
}

// In the child: the file's folder becomes a small tmpfs holding the same
// files, then filled up. Empty on success, else why not.
std::string LagFullDisk(const std::string& fil) {
  // unshare and mount need root; the returned reason makes the case count as skipped.
  if (::geteuid() != 0) return "full disk needs root";
  const std::string mappe = Mappe(fil);
  struct stat ms {};
  if (::stat(mappe.c_str(), &ms) != 0) return "no folder";
  // Each entry's name, its contents or link target, and its stat, taken before the mount hides the
  // real folder; entries that are neither files nor links are dropped.
  std::vector<std::pair<std::string, std::pair<std::string, struct stat>>> filer;
  for (auto& e : fs::directory_iterator(mappe)) {
    struct stat st {};
    if (::lstat(e.path().c_str(), &st) != 0) continue;
    std::string innhold;
    if (S_ISLNK(st.st_mode)) innhold = fs::read_symlink(e.path()).string();
    else if (S_ISREG(st.st_mode)) innhold = Les(e.path().string());
    else continue;
    filer.push_back({e.path().filename().string(), {innhold, st}});
  }
  // A mount namespace of its own, made private, keeps the tmpfs inside this child and off the rest
  // of the system.
  if (::unshare(CLONE_NEWNS) != 0) return "no mount namespace";
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "mounts not private";
  if (::mount("tmpfs", mappe.c_str(), "tmpfs", 0, "size=256k") != 0) return "no tmpfs";
  (void)::chown(mappe.c_str(), ms.st_uid, ms.st_gid);
  (void)::chmod(mappe.c_str(), ms.st_mode & 07777);
  for (auto& [navn, f] : filer) {
    const std::string sti = mappe + "/" + navn;
    if (S_ISLNK(f.second.st_mode)) {
      if (::symlink(f.first.c_str(), sti.c_str()) != 0) return "symlink";
      (void)::lchown(sti.c_str(), f.second.st_uid, f.second.st_gid);
      continue;
    }
    // The copies get the old owner and mode, so the save meets the same permissions as on the real
    // folder.
    std::ofstream(sti, std::ios::binary) << f.first;
    (void)::chown(sti.c_str(), f.second.st_uid, f.second.st_gid);
    (void)::chmod(sti.c_str(), f.second.st_mode & 07777);
  }
  // Fill what is left, block by block and then byte by byte.
  const std::string fyll = mappe + "/.fyll";
  int fd = ::open(fyll.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return "no filler";
  std::string blokk(4096, 'x');
  // Whole blocks until a write fails, then single bytes to use up the last partly free block.
  while (::write(fd, blokk.data(), blokk.size()) > 0) {
  }
  while (::write(fd, "x", 1) > 0) {
  }
  ::close(fd);
  return {};
}

}  // namespace

// The report is "1" or "0" for whether the obstacle was set, the message, and, only after "1", the
// success flag, the file's bytes and two name lists, each a count followed by the names.
Forsok LagreBakSkranke(const std::string& fil, const Skriveskranke& s, const Lagring& lagre, bool somBruker) {
  Forsok r;
  int p[2];
  if (::pipe(p) != 0) {
    r.melding = "no pipe";
    return r;
  }
  const pid_t barn = ::fork();
  if (barn == 0) {
    ::close(p[0]);
    std::string hinder;
    if (s.slag == Skriveskranke::FullDisk) hinder = LagFullDisk(fil);
    // Root is dropped only after the full disk is set, since mounting needs it; setgroups comes
    // first because it is refused once the uid has changed.
    if (hinder.empty() && somBruker && ::geteuid() == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) hinder = "no user";
    }
    if (hinder.empty() && s.slag == Skriveskranke::Filgrense) {
      // With SIGXFSZ ignored a write past the limit fails with EFBIG instead of killing the child.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit lim{static_cast<rlim_t>(s.byte), static_cast<rlim_t>(s.byte)};
      if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) hinder = "no file size limit";
    }
    if (!hinder.empty()) {
      Skriv(p[1], "0");
      Skriv(p[1], hinder);
      ::_exit(0);
    }
    // Listed after the obstacle is set, so the filler file is in both lists and does not count as
    // left behind.
    const std::vector<std::string> for_ = Navn(Mappe(fil));
    std::string melding;
    const bool ok = lagre(melding);
    Skriv(p[1], "1");
    Skriv(p[1], melding);
    Skriv(p[1], ok ? "1" : "0");
    Skriv(p[1], Les(fil));
    for (const std::vector<std::string>& n : {for_, Navn(Mappe(fil))}) {
      Skriv(p[1], std::to_string(n.size()));
      for (const auto& x : n) Skriv(p[1], x);
    }
    ::_exit(0);
  }
  ::close(p[1]);
  std::string data;
  // Reading to end of file before waitpid drains the pipe, so a large report cannot block the
  // child; end of file comes when the child exits.
  char buf[65536];
  ssize_t n;
  while ((n = ::read(p[0], buf, sizeof buf)) > 0) data.append(buf, static_cast<size_t>(n));
  ::close(p[0]);
  int status = 0;
  ::waitpid(barn, &status, 0);
  size_t pos = 0;
  std::string kjort, lyktes, antall;
  // A child that ends before its first two frames counts as run with a crash marker in place of
  // the file's bytes, so the checks fail instead of skipping.
  if (!Hent(data, pos, kjort) || !Hent(data, pos, r.melding)) {
    r.melding = "the child ended without a report (status " + std::to_string(status) + ")";
    r.kjort = true;  // a crash is a result, not a skipped case
    r.etter = "\x01KRASJ";
    return r;
  }
  r.kjort = kjort == "1";
  // Not run: `melding` holds the reason the obstacle could not be set.
  if (!r.kjort) return r;
  Hent(data, pos, lyktes);
  r.lyktes = lyktes == "1";
  Hent(data, pos, r.etter);
  for (auto* liste : {&r.mappeFor, &r.mappe}) {
    Hent(data, pos, antall);
    // A missing count frame leaves `antall` empty and is read as zero names.
    const int k = antall.empty() ? 0 : std::stoi(antall);
    for (int i = 0; i < k; ++i) {
      std::string x;
      Hent(data, pos, x);
      liste->push_back(x);
    }
  }
  return r;
}

void ForventFeiletSkriving(const std::string& fil, size_t nyStorrelse, const Lagring& lagre,
                           const std::string& sier, bool somBruker) {
  const std::string for_ = Les(fil);
  std::vector<Skriveskranke> tabell;
  // Limits of 0, 1, half and one short of the new size, kept only inside [0, nyStorrelse) and
  // without duplicates; nyStorrelse 2 gives 0, 1, 1, 1, so limits 0 and 1; nyStorrelse 0 gives
  // none, leaving only the full disk.
  for (long b : {0L, 1L, static_cast<long>(nyStorrelse / 2), static_cast<long>(nyStorrelse) - 1})
    if (b >= 0 && b < static_cast<long>(nyStorrelse) &&
        std::none_of(tabell.begin(), tabell.end(), [&](const Skriveskranke& s) { return s.byte == b; }))
      tabell.push_back({Skriveskranke::Filgrense, b, "stops after " + std::to_string(b) + " bytes"});
  tabell.push_back({Skriveskranke::FullDisk, 0, "full disk"});
  for (const Skriveskranke& s : tabell) {
    SCOPED_TRACE(s.navn);
    const Forsok r = LagreBakSkranke(fil, s, lagre, somBruker);
    if (!r.kjort) {
      std::cout << "[ skipped  ] " << s.navn << ": " << r.melding << "\n";
      continue;
    }
    EXPECT_FALSE(r.lyktes) << r.melding;
    // Every attempt is compared with the bytes read once before the first, so each must leave the
    // file exactly as it was.
    EXPECT_EQ(r.etter, for_);
    EXPECT_EQ(r.mappe, r.mappeFor) << "something was left beside the file";
    if (!sier.empty()) {
      EXPECT_NE(r.melding.find(sier), std::string::npos) << r.melding;
    }
  }
}
