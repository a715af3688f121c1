#include "net/sikkerhetskopi.h"

#include <fstream>

#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "net/nedlasting.h"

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
  if (!b.AnyChecked()) b.v[bSolvantaProgram] = true;
  return b;
}

void LagreBackupValg(const BackupValg& b) {
  SetStdSec("BACKUP");
  for (int i = 0; i < AntallBackupBokser; ++i) SetRegBoolean(BackupRader[i].noekkel, b.v[i]);
  ResetStdSec();
}

namespace {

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

bool BackupKopier(const BackupValg& b, std::vector<Kopiering>& kopier, std::string& feil) {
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
  for (int i : valgt) {
    const Mal& m = maler[i];
    const std::string mal = m.windows ? WindowsMal() : ProgramMal();
    if (mal.empty()) {
      feil = m.windows ? "Målmappen for sikkerhetskopi av brukerprofilen er ikke satt opp (Oppsett)."
                       : "Målmappen for Solvanta sikkerhetskopi er ikke satt opp (Oppsett).";
      kopier.clear();
      return false;
    }
    Kopiering k;
    k.boks = i;
    k.kilde = BackupKilde(i);
    k.mal = UtenSkraastrek(mal + m.navn);
    // The contents of the source folder into the target folder, with times,
    // permissions and links kept, missing target folders made; nothing in
    // the target is deleted.
    k.args = {"-a", "--mkpath", k.kilde + "/", k.mal + "/"};
    kopier.push_back(k);
  }
  return true;
}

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

std::string KommandofilSti() { return SolvantaPath("tmp") + "BACKUP.sh"; }

bool SkrivKommandofil(const std::vector<Kopiering>& kopier) {
  // A shell script: UTF-8 and LF line ends, whatever the text files use.
  ForceDirectories(SolvantaPath("tmp"));
  const std::string fil = KommandofilSti();
  std::ofstream f(fil, std::ios::binary | std::ios::trunc);
  if (!f) {
    platform().MessageBox("FEIL", "Feil under oppretting av ny fil: " + fil);
    return false;
  }
  f << "#!/bin/sh\n# Sikkerhetskopi fra Varnholt: en kopiering per mappe, etter tur.\n";
  for (const Kopiering& k : kopier) {
    f << "echo " << SkallOrd("Kopierer " + k.kilde) << "\n";
    f << KommandoLinje(k) << " || { echo " << SkallOrd("Kopiering av " + k.kilde + " mislyktes") << " >&2; exit 1; }\n";
    LogLine(KommandoLinje(k));
  }
  f.close();
  if (!f) {
    platform().MessageBox("FEIL", "Kan ikke skrive " + fil);
    return false;
  }
  return true;
}
