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
  std::vector<std::string> args;  // rsync's arguments
};
// The copies of a run, in order. False with `feil` when a target folder the
// run needs is not set.
bool BackupKopier(const BackupValg& b, std::vector<Kopiering>& kopier, std::string& feil);
extern const char* const BackupProgram;  // "rsync"
// The command line as logged: program and arguments, quoted for a shell.
std::string KommandoLinje(const Kopiering& k);
// tmp/BACKUP.sh: a shell script that runs the copies one after another and
// stops with a message naming the folder of the first one that fails.
std::string KommandofilSti();
bool SkrivKommandofil(const std::vector<Kopiering>& kopier);
// One word quoted for a POSIX shell.
std::string SkallOrd(const std::string& s);
