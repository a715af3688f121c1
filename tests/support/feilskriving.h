#pragma once
// Saves that fail on purpose, for the test of every writer: the save runs
// in a forked child where writing stops partway, and the test checks that
// the call said so, that the file is byte for byte what it was and that
// nothing was left beside it.
#include <functional>
#include <string>
#include <vector>

// What stops the writing in the child.
struct Skriveskranke {
  enum Slag {
    Filgrense,  // RLIMIT_FSIZE of `byte` (SIGXFSZ ignored): writes past it fail with EFBIG
    FullDisk,   // the file's folder is a tmpfs with no room left (root only: skipped otherwise)
  } slag = Filgrense;
  long byte = 0;
  std::string navn;  // for the test's trace
};

// One save of `fil`: returns true when it reports success and puts its
// message (if any) in `melding`.
using Lagring = std::function<bool(std::string& melding)>;

struct Forsok {
  bool kjort = false;    // false: the obstacle could not be set up here (say why in `melding`)
  bool lyktes = false;   // what the save reported
  std::string melding;   // the save's message
  std::string etter;     // the file's bytes afterwards ("\x01MANGLER" when it is gone)
  std::vector<std::string> mappe;  // the folder's names afterwards, sorted
  std::vector<std::string> mappeFor;  // the folder's names once the obstacle was set, before the save
};

// Runs `lagre` in a child behind the obstacle. `somBruker`: the child gives
// up root for the ordinary user 65534 first (nothing when not root).
Forsok LagreBakSkranke(const std::string& fil, const Skriveskranke& s, const Lagring& lagre,
                       bool somBruker = false);

// The table used by every writer's test: the write stops after 0 bytes, 1
// byte, half and one byte short of `nyStorrelse`, and on a full disk. Each
// time the save must report failure, leave `fil` as it was (byte for byte,
// or absent when it was) with nothing new beside it, and its message must
// contain `sier` (when not empty). The new contents must need more disk
// pages than the old file holds, or a full disk has room for them.
void ForventFeiletSkriving(const std::string& fil, size_t nyStorrelse, const Lagring& lagre,
                           const std::string& sier = "Filen er som før", bool somBruker = false);
