/*
 * Plans and runs rsync backups of user and program folders. The choice is a set of check boxes
 * stored as booleans in section BACKUP, arranged as a tree in which a checked box makes its
 * descendants inactive. BackupKopier turns a choice into one Kopiering per folder, holding either
 * rsync arguments or the reason the copy cannot run. KjorKopi runs one entry as a child process
 * and reports rsync's exit code and error output. SkrivKommandofil puts the same commands into a
 * shell script instead.
 */
#include "net/sikkerhetskopi.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/trygglagring.h"
#include "app/textfil.h"
#include "net/nedlasting.h"

// Each row names its parent by box index, -1 at the top, which Aktiv follows. It also names its
// setting key, which LesBackupValg and LagreBackupValg read and write.
const BackupRad BackupRader[AntallBackupBokser] = {
    {"Profil", "Windows brukerprofil", 0, -1, "backup_profile"},
    {"MineDokumenter", "Mine dokumenter", 1, bProfil, "backup_minedokumenter"},
    {"MineBilder", "Mine bilder", 2, bMineDokumenter, "backup_minebilder"},
    {"LokaleInstillinger", "Lokale instillinger", 1, bProfil, "backup_lokaleinstillinger"},
    {"Programdata", "Programdata", 1, bProfil, "backup_programdata"},
    {"SolvantaProgram", "Solvanta programdata", 2, bProgramdata, "backup_solvantaprogram"},
    {"data", "Datamappe", 3, bSolvantaProgram, "backup_data"},
    {"etc", "Konfigurasjon", 3, bSolvantaProgram, "backup_etc"},
    {"xml", "XML", 3, bSolvantaProgram, "backup_xml"},
};

const char* const BackupProgram = "rsync";

bool BackupValg::AnyChecked() const {
  for (bool b : v)
    if (b) return true;
  return false;
}

// Walks the parent chain to the top: for MineBilder it checks MineDokumenter, then Profil, so a
// checked profile makes both inactive. The box's own check is not looked at.
bool BackupValg::Aktiv(int boks) const {
  for (int f = BackupRader[boks].forelder; f >= 0; f = BackupRader[f].forelder)
    if (v[f]) return false;
  return true;
}

BackupValg LesBackupValg() {
  BackupValg b;
  SetStdSec("BACKUP");
  for (int i = 0; i < AntallBackupBokser; ++i) b.v[i] = GetRegBoolean(BackupRader[i].noekkel);
  ResetStdSec();
  // When no box is checked, the Solvanta program folder is chosen, so a read never yields an empty
  // choice.
  if (!b.AnyChecked()) b.v[bSolvantaProgram] = true;
  return b;
}

void LagreBackupValg(const BackupValg& b) {
  SetStdSec("BACKUP");
  for (int i = 0; i < AntallBackupBokser; ++i) SetRegBoolean(BackupRader[i].noekkel, b.v[i]);
  ResetStdSec();
}

namespace {

// Drops trailing slashes but keeps a lone "/": "/home/a//" becomes "/home/a", and the root stays
// the root.
std::string UtenSkraastrek(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string Mappe(const std::string& noekkel) {
  SetStdSec("FOLDERS");
  std::string s = GetRegStr(noekkel);
  ResetStdSec();
  if (!s.empty() && s.back() != '/' && s.back() != '\\') s += '/';
  return s;
}

}  // namespace

std::string WindowsMal() { return Mappe("windows_backup_folder"); }
std::string ProgramMal() { return Mappe("backup_folder"); }
bool GenererKommandofil() { return GetRegBoolean("GenerateBackupBatFile"); }

// Each box maps to a folder from the environment or the program's own paths; Programdata tries
// APPDATA, then XDG_DATA_HOME, then ~/.local/share. An unknown box gives an empty path, which
// BackupKopier reports as a missing folder.
std::string BackupKilde(int boks) {
  const std::string home = platform().GetEnv("HOME");
  switch (boks) {
    case bProfil: return home;
    case bMineDokumenter: return UtenSkraastrek(XdgMappe("DOCUMENTS", "Documents"));
    case bMineBilder: return UtenSkraastrek(XdgMappe("PICTURES", "Pictures"));
    case bLokaleInstillinger: {
      const std::string k = platform().GetEnv("XDG_CONFIG_HOME");
      return UtenSkraastrek(k.empty() ? home + "/.config" : k);
    }
    case bProgramdata: {
      std::string a = platform().GetEnv("APPDATA");
      if (a.empty()) a = platform().GetEnv("XDG_DATA_HOME");
      return UtenSkraastrek(a.empty() ? home + "/.local/share" : a);
    }
    case bSolvantaProgram: return UtenSkraastrek(SolvantaPath(""));
    case bData: return UtenSkraastrek(SolvantaPath("data"));
    case bEtc: return UtenSkraastrek(SolvantaPath("etc"));
    case bXml: return UtenSkraastrek(SolvantaPath("xml"));
  }
  return "";
}

namespace {

namespace fs = std::filesystem;

// The real folder a path names (links followed as far as they exist).
fs::path Ekte(const std::string& sti) {
  std::error_code ec;
  // weakly_canonical resolves links in the part of the path that exists and normalises the rest,
  // so a target that is not yet made still compares correctly. On error the plain absolute path is
  // used.
  fs::path p = fs::weakly_canonical(fs::path(sti), ec);
  if (ec) p = fs::absolute(fs::path(sti), ec).lexically_normal();
  std::string t = p.string();
  while (t.size() > 1 && t.back() == '/') t.pop_back();
  return fs::path(t);
}

// `indre` relative to `ytre` when it lies strictly inside it, else empty.
std::string Innenfor(const fs::path& indre, const fs::path& ytre) {
  const std::string i = indre.string(), y = ytre.string();
  // The prefix must end in a separator, so "/home/ab" is not taken as inside "/home/a"; the root
  // already ends in one. Example: "/home/a/kopi" inside "/home/a" gives "kopi", and equal paths
  // give empty.
  const std::string prefiks = y == "/" ? y : y + "/";
  if (i.size() <= prefiks.size() || i.compare(0, prefiks.size(), prefiks) != 0) return "";
  return i.substr(prefiks.size());
}

// An rsync exclude rule that matches this one folder below the transfer's
// root and nothing else: wildcard characters in the name are escaped.
std::string UnntakRegel(const std::string& relativ) {
  std::string r = relativ;
  // rsync treats a backslash as an escape only in patterns that hold a wildcard, so names without
  // one are left untouched. Example: "b[1]" gives "--exclude=/b\[1]/". The leading slash anchors
  // the rule at the transfer's root, and the trailing slash limits it to folders.
  if (r.find_first_of("*?[") != std::string::npos) {
    r.clear();
    for (char c : relativ) {
      if (c == '*' || c == '?' || c == '[' || c == '\\') r += '\\';
      r += c;
    }
  }
  return "--exclude=/" + r + "/";
}

std::string UtvidHjem(const std::string& sti) {
  if (sti == "~" || sti.rfind("~/", 0) == 0) return platform().GetEnv("HOME") + sti.substr(1);
  return sti;
}

}  // namespace

std::string BackupMalFeil(const std::string& malInn) {
  const std::string mal = UtvidHjem(malInn);
  if (mal.empty()) return "Målmappen er ikke satt opp (Oppsett).";
  // The checks run in order: unset; a Windows path (drive letter or backslash); another machine's
  // address (a colon in a relative path, as in "server:/kopi"); a relative path; then the existing
  // part of the path.
  const bool stasjon = mal.size() >= 2 && std::isalpha(static_cast<unsigned char>(mal[0])) && mal[1] == ':';
  if (stasjon || mal.find('\\') != std::string::npos)
    return "Målmappen \"" + malInn + "\" er en Windows-sti, ikke en mappe på denne maskinen.";
  if (mal[0] != '/') {
    if (mal.find(':') != std::string::npos)
      return "Målmappen \"" + malInn + "\" er en adresse på en annen maskin; bare lokale mapper kan brukes.";
    return "Målmappen \"" + malInn + "\" er ikke en full sti (den må begynne med /).";
  }
  // The nearest part of the path that exists must be a folder.
  std::error_code ec;
  for (fs::path p = fs::path(mal); !p.empty(); p = p.parent_path()) {
    const fs::file_status st = fs::status(p, ec);
    if (fs::exists(st)) {
      if (!fs::is_directory(st))
        return "Målmappen \"" + malInn + "\" kan ikke brukes: " + p.string() + " er ikke en mappe.";
      break;
    }
    // At the root the parent is the path itself, so the walk ends there. A path whose only
    // existing part is the root is accepted, since --mkpath makes the missing folders.
    if (p == p.parent_path()) break;
  }
  return "";
}

bool BackupKopier(const BackupValg& b, std::vector<Kopiering>& kopier, std::string& feil,
                  const std::string& fastMal) {
  kopier.clear();
  feil.clear();
  struct Mal { int boks; bool windows; const char* navn; };
  static const Mal maler[] = {
      {bProfil, true, ""},
      {bMineDokumenter, true, "Mine dokumenter"},
      {bMineBilder, true, "Mine dokumenter/Mine bilder"},
      {bLokaleInstillinger, true, "Lokale instillinger"},
      {bProgramdata, true, "Programdata"},
      {bSolvantaProgram, false, ""},
      {bData, false, "data"},
      {bEtc, false, "etc"},
      {bXml, false, "xml"},
  };
  // The copies come from the checks alone: a checked profile is the only copy made. Otherwise the
  // chosen user folders follow in this order. The Solvanta folders are added only when Programdata
  // is unchecked, and the whole program folder takes the place of its data, etc and xml boxes.
  std::vector<int> valgt;
  if (b.v[bProfil]) {
    valgt = {bProfil};
  } else {
    for (int i : {bLokaleInstillinger, bMineDokumenter, bMineBilder, bProgramdata})
      if (b.v[i]) valgt.push_back(i);
    if (!b.v[bProgramdata]) {
      if (b.v[bSolvantaProgram]) valgt.push_back(bSolvantaProgram);
      else
        for (int i : {bXml, bData, bEtc})
          if (b.v[i]) valgt.push_back(i);
    }
  }
  // Index 0 is the program target and index 1 the user-profile target; a fixed target given by the
  // caller replaces both.
  const std::string malMappe[2] = {fastMal.empty() ? ProgramMal() : fastMal,
                                   fastMal.empty() ? WindowsMal() : fastMal};
  bool noenKan = false;
  for (int i : valgt) {
    // maler is indexed by box number, so its rows must stay in the order of the box constants.
    const Mal& m = maler[i];
    Kopiering k;
    k.boks = i;
    std::error_code ec;
    k.kilde = UtenSkraastrek(BackupKilde(i));
    if (!k.kilde.empty()) k.kilde = UtenSkraastrek(fs::absolute(fs::path(k.kilde), ec).lexically_normal().string());
    const std::string rot = UtvidHjem(malMappe[m.windows ? 1 : 0]);
    // Example: root "/mnt/k" with the pictures box gives "/mnt/k/Mine dokumenter/Mine bilder"; the
    // profile's empty name gives "/mnt/k" itself.
    k.mal = rot.empty() ? "" : UtenSkraastrek(rot + (rot.back() == '/' ? "" : "/") + m.navn);
    const std::string malFeil = BackupMalFeil(rot);
    const fs::file_status kst = fs::status(k.kilde, ec);
    if (!malFeil.empty()) {
      // The general "not set up" text is replaced by one that says which of the two target
      // settings is missing.
      k.hindring = m.windows && malFeil.rfind("Målmappen er ikke satt opp", 0) == 0
                       ? "Målmappen for sikkerhetskopi av brukerprofilen er ikke satt opp (Oppsett)."
                   : !m.windows && malFeil.rfind("Målmappen er ikke satt opp", 0) == 0
                       ? "Målmappen for Solvanta sikkerhetskopi er ikke satt opp (Oppsett)."
                       : malFeil;
    } else if (k.kilde.empty() || !fs::exists(kst)) {
      k.hindring = "Mappen " + k.kilde + " finnes ikke.";
    } else if (!fs::is_directory(kst)) {
      k.hindring = k.kilde + " er ikke en mappe.";
    } else {
      const fs::path kilde = Ekte(k.kilde), mal = Ekte(k.mal);
      // A target equal to the source, or above it, would receive the source's contents inside its
      // own tree. A target below the source is allowed and is excluded instead.
      if (mal == kilde || !Innenfor(kilde, mal).empty()) {
        k.hindring = "Målmappen " + k.mal + " er " + k.kilde + " selv eller en mappe over den; "
                     "kopien ville skrevet inn i det den kopierer.";
      } else {
        // The contents of the source folder into the target folder, with
        // times, permissions and links kept, missing target folders made;
        // nothing in the target is deleted. A backup target inside the
        // source is left out, so earlier backups are not copied again.
        k.args = {"-a", "--mkpath"};
        std::vector<std::string> regler;
        // Both configured targets and this one are checked, and each that lies inside the source
        // becomes one exclude rule, added once. Example: source /home/a with target /home/a/kopi
        // gives "--exclude=/kopi/".
        for (const std::string& r : {malMappe[0], malMappe[1], k.mal}) {
          if (BackupMalFeil(r).empty()) {
            const std::string rel = Innenfor(Ekte(UtvidHjem(r)), kilde);
            if (!rel.empty()) {
              const std::string regel = UnntakRegel(rel);
              if (std::find(regler.begin(), regler.end(), regel) == regler.end()) regler.push_back(regel);
            }
          }
        }
        k.args.insert(k.args.end(), regler.begin(), regler.end());
        // Paths after "--", both absolute: never read as options.
        k.args.insert(k.args.end(), {"--", k.kilde + "/", k.mal + "/"});
        noenKan = true;
      }
    }
    // An entry that cannot run is still kept, with no arguments, so the caller can report each
    // box. The result is true when at least one entry can run.
    if (!k.hindring.empty()) feil += (feil.empty() ? "" : "\n") + k.hindring;
    kopier.push_back(k);
  }
  return noenKan;
}

// Wraps the text in single quotes for the shell. An inner quote closes the quoting, adds an
// escaped quote and reopens it, so "it's" becomes 'it'\''s'.
std::string SkallOrd(const std::string& s) {
  std::string ut = "'";
  for (char c : s) {
    if (c == '\'') ut += "'\\''";
    else ut += c;
  }
  return ut + "'";
}

std::string KommandoLinje(const Kopiering& k) {
  std::string s = BackupProgram;
  for (const std::string& a : k.args) s += " " + SkallOrd(a);
  return s;
}

// 127 is also the child's exit code when rsync cannot be started. Only the last 400 characters of
// the error output are kept, after trailing line ends and spaces are removed.
std::string RsyncFeil(int kode, const std::string& stderrTekst) {
  std::string hva;
  switch (kode) {
    case 127: hva = "rsync kan ikke startes (er rsync installert?)"; break;
    case 1: hva = "rsync avviste kommandoen"; break;
    case 3: hva = "rsync kunne ikke velge mapper (finnes kilden, kan målet lages?)"; break;
    case 11: hva = "feil ved lesing eller skriving av en fil (er disken full?)"; break;
    case 23: hva = "noen filer kunne ikke kopieres"; break;
    case 24: hva = "noen filer forsvant under kopieringen"; break;
    default: hva = "rsync avsluttet med kode " + std::to_string(kode); break;
  }
  // rsync's last words say which file; the first lines seldom add to them.
  std::string t = stderrTekst;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' ')) t.pop_back();
  if (t.size() > 400) t = "..." + t.substr(t.size() - 400);
  return t.empty() ? hva : hva + ": " + t;
}

bool KjorKopi(const Kopiering& k, std::string& melding) {
  melding.clear();
  if (!k.hindring.empty() || k.args.empty()) {
    melding = k.hindring;
    return false;
  }
  // argv is built before fork so the child only has to call exec; its pointers stay valid while k
  // does.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(BackupProgram));
  for (const std::string& a : k.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fd[2];
  // The pipe ends are close-on-exec, so rsync keeps only the copy that dup2 places on its stderr.
  if (pipe2(fd, O_CLOEXEC) != 0) {
    melding = "Kan ikke starte rsync.";
    return false;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    close(fd[0]);
    close(fd[1]);
    melding = "Kan ikke starte rsync.";
    return false;
  }
  if (pid == 0) {
    dup2(fd[1], 2);
    // stdin and stdout go to /dev/null, so rsync cannot wait for input and its output cannot fill
    // a pipe that nobody reads.
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
    }
    execvp(BackupProgram, argv.data());
    _exit(127);
  }
  // The parent must close its write end; otherwise read never sees end of file and the loop waits
  // forever.
  close(fd[1]);
  std::string tekst;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(fd[0], buf, sizeof buf);
    if (n > 0) {
      tekst.append(buf, static_cast<size_t>(n));
      if (tekst.size() > 65536) tekst.erase(0, tekst.size() - 65536);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(fd[0]);
  int status = 0;
  // waitpid is retried when a signal interrupts it, so the child is always reaped.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  melding = WIFEXITED(status) ? RsyncFeil(WEXITSTATUS(status), tekst)
                              : "rsync ble stoppet (signal " + std::to_string(WTERMSIG(status)) + ")";
  return false;
}

std::string KommandofilSti() { return SolvantaPath("tmp") + "BACKUP.sh"; }

bool SkrivKommandofil(const std::vector<Kopiering>& kopier) {
  // A shell script: UTF-8 and LF line ends, whatever the text files use.
  ForceDirectories(SolvantaPath("tmp"));
  const std::string fil = KommandofilSti();
  // feil becomes 1 after any failed copy while the remaining copies still run, and it ends up as
  // the script's exit code.
  std::string tekst = "#!/bin/sh\n# Sikkerhetskopi fra Varnholt: en kopiering per mappe, etter tur.\nfeil=0\n";
  for (const Kopiering& k : kopier) {
    if (k.args.empty()) continue;
    tekst += "echo " + SkallOrd("Kopierer " + k.kilde) + "\n";
    tekst += KommandoLinje(k) + " || { echo " + SkallOrd("Kopieringen av " + k.kilde + " mislyktes") +
             " >&2; feil=1; }\n";
    LogLine(KommandoLinje(k));
  }
  tekst += "exit $feil\n";
  // 0755, the usual permissions of an executable script, lets the script be run directly; a
  // read-only target gets its own message.
  const LagreUtfall u = LagreInnhold(fil, tekst, nullptr, 0755);
  if (u != LagreUtfall::Lagret) {
    platform().MessageBox("FEIL", u == LagreUtfall::Skrivebeskyttet ? fil + " er skrivebeskyttet."
                                                                     : "Kan ikke skrive " + fil);
    return false;
  }
  return true;
}
