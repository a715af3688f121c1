#pragma once
// The system backup: which folders are copied where, one rsync command per
// folder, and the command file that runs them one after another.
#include <string>
#include <vector>

// The nine choices in the order of the window's rows.
enum BackupBoks { bProfil, bMineDokumenter, bMineBilder, bLokaleInstillinger, bProgramdata,
                  bSolvantaProgram, bData, bEtc, bXml, AntallBackupBokser };

struct BackupRad {
  const char* navn;      // control name
  const char* tekst;     // caption
  int niva;              // indent
  int forelder;          // parent row, -1 for none
  const char* noekkel;   // key in section "BACKUP"
};
extern const BackupRad BackupRader[AntallBackupBokser];

struct BackupValg {
  bool v[AntallBackupBokser] = {};
  bool AnyChecked() const;
  // A box is enabled when none of its ancestors is ticked.
  bool Aktiv(int boks) const;
};
// From section "BACKUP"; "Solvanta programdata" is ticked when nothing is.
BackupValg LesBackupValg();
void LagreBackupValg(const BackupValg& b);

// The source folder of a row (Linux: the home folder, the XDG documents and
// pictures folders, ~/.config, the application-data folder, the program's
// folders).
std::string BackupKilde(int boks);
// Targets from section "FOLDERS": windows_backup_folder and backup_folder.
std::string WindowsMal();
std::string ProgramMal();
bool GenererKommandofil();  // STANDARD, GenerateBackupBatFile

struct Kopiering {
  int boks = 0;
  std::string kilde, mal;
  std::vector<std::string> args;  // rsync's arguments (paths after "--")
  // Why this folder cannot be copied (source missing, target not a local
  // folder, ...); empty when it can. A refused copy has no arguments.
  std::string hindring;
};
// The copies of a run, in order, each either ready or refused with its
// reason. A backup target that lies inside a source is left out of that
// source, so a backup never copies earlier backups into itself. `mal`, when
// given, replaces both target folders of the settings. False, with every
// reason in `feil` (one per line), when no copy can run at all.
bool BackupKopier(const BackupValg& b, std::vector<Kopiering>& kopier, std::string& feil,
                  const std::string& mal = "");
extern const char* const BackupProgram;  // "rsync"
// Why `mal` cannot be a backup target (empty when it can): not set, a
// Windows path, an address, not a full path, or something that is not a
// folder.
std::string BackupMalFeil(const std::string& mal);
// The command line as logged: program and arguments, quoted for a shell.
std::string KommandoLinje(const Kopiering& k);
// Runs one copy with rsync and waits for it; false with rsync's own words
// (or why it could not start) in `melding`.
bool KjorKopi(const Kopiering& k, std::string& melding);
// rsync's exit code in Norwegian, with what rsync said when anything.
std::string RsyncFeil(int kode, const std::string& stderrTekst);
// tmp/BACKUP.sh: a shell script that runs the copies one after another,
// names each folder that fails and goes on with the next; it ends with 1
// when any failed. Refused copies are not in it.
std::string KommandofilSti();
bool SkrivKommandofil(const std::vector<Kopiering>& kopier);
// One word quoted for a POSIX shell.
std::string SkallOrd(const std::string& s);
