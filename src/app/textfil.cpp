#include "app/textfil.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "app/Felles.h"
#include "app/cp1252.h"
#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/trygglagring.h"

std::vector<std::string> LogStrings;
std::string LogFilePath;
std::string LogFileName;
bool LogToFile = false;
bool LogDirect = false;
bool VerboseLogging = false;
std::string LastLogLine;
int32_t ErrorCount = 0, WarningCount = 0, HintCount = 0;
int32_t textfileerror = 0;
int32_t LastError = 0;

namespace {

std::string Hex(int code) {
  const char* d = "0123456789ABCDEF";
  return std::string(1, d[(code >> 4) & 15]) + d[code & 15] + "h";
}

}  // namespace

std::string DosErrorStr(int code) {
  static const char* const kTexts[] = {
      "",
      "Feil funksjonsnummer", "Filen fins ikke", "Stasjonen eller mappen fins ikke",
      "For mange filer åpne", "Ikke tilgang til fil/mappe", "Feil filhandtering",
      "Kontrollblokker i minnet er ødelagt", "Ikke nok internminne",
      "Feil adresse til blokk i minne", "Feil i systeminformasjon", "Feil format",
      "Feil i filtilgangskode", "Feil i data", "Reservert feil", "Feil stasjon",
      "Kan ikke fjerne denne mappen", "Kan ikke endre navn over stasjon", "ingen flere filer",
      "Disketten er skriverbeskyttet", "Ukjent unit", "Stasjonen er ikke klar", "Feil kommando",
      "CRC feil", "Feil lengde", "Søkefeil på disken", "Ikke en dos disk",
      "Finner ikke sektor på disk", "Skriveren er tom for papir", "Skrivefeil", "Lesefeil",
      "Generell DOS-feil", "Sharing violation", "Lock violation", "Feil disk",
      "FCB ikke tilgjengelig", "Shareing buffer exceeded", "CODE PAGE MISMATCHED", "Handle EOF",
      "Disk full"};
  if (code >= 1 && code <= 39) return kTexts[code];
  if (code >= 40 && code <= 49) return "UDOKUMENTERT DOS FEIL, " + Hex(code);
  if (code >= 73 && code <= 79) return "UDOKUMENTERT DOSFEIL, " + Hex(code);
  if (code >= 91 && code <= 99) return "UDOKUMENTERT DOSFEIL, " + Hex(code + 6);
  switch (code) {
    case 50: return "FEILEN HAR INGEN SUPPORT";
    case 51: return "REM NOT LIST";
    case 52: return "DOBBELT NAVN";
    case 53: return "BAD NETPATH";
    case 54: return "NETTVERK MIDLERTIDIG OPPTATT";
    case 55: return "DEVICE NOT EXIST";
    case 56: return "FOR MANGE KOMMANDOER";
    case 57: return "ADAP HDW ERR";
    case 58: return "BAD NET RESP";
    case 59: return "UVENTET FEIL PÅ NETTET";
    case 60: return "BAD REM ADAP";
    case 61: return "SKRIVERKØEN ER FULL";
    case 62: return "NO SPOOL SPACE";
    case 63: return "UTSKRIFT AVBRUTT";
    case 64: return "NAVN PÅ NETT ER SLETTET";
    case 65: return "INGEN ADGANG TIL NETT";
    case 66: return "BAD DEVICE TYPE";
    case 67: return "FEIL NAVN PÅ NETTET";
    case 68: return "FOR MANGE NAVN";
    case 69: return "FOR MANGE SESJONER";
    case 70: return "SHARING PAUSED";
    case 71: return "FORESPØRSEL IKKE AKSEPTERT";
    case 72: return "REDIR PAUSED";
    case 80: return "FINNES";
    case 81: return "DUPLIKAT FCB";
    case 82: return "KAN IKKE LAGE";
    case 83: return "FAIL ON INT 24h";
    case 84: return "OUT OF STRUCTURES";
    case 85: return "ALLEREDE TILORDNET";
    case 86: return "UGYLDIG PASSORD";
    case 87: return "UGYLDIG PARAMETER";
    case 88: return "SKRIVEFEIL TIL NETT";
    case 89: return "UDOKUMENTERT DOS FEIL, 59h";
    case 90: return "SYSTEM KOMPONENTER IKKE HENTET";
    case 100: return "LESEFEIL I FRA DISK";
    case 101: return "SKRIVEFEIL TIL DISK, ELLER DISK FULL";
    case 102: return "FILEN ER IKKE TILORDNET FILVARIABEL";
    case 103: return "ER IKKE ÅPEN";
    case 104: return "ER IKKE ÅPEN FOR INNDATA";
    case 105: return "ER IKKE ÅPEN FOR UTDATA";
    case 106: return "FEIL I DET NUMERISKE FORMAT";
    case 150: return "DISKETTEN ER SKRIVEBESKYTTET";
    case 151: return "UKJENT UNIT";
    case 152: return "STASJONEN ER IKKE KLAR";
    case 153: return "UKJENT KOMMANDO";
    case 154: return "CRC FEIL I DATA";
    case 155: return "BAD DRIVE REQUEST STRUCTURE LENGTH";
    case 156: return "SØKEFEIL PÅ DISK";
    case 157: return "UKJENT MEDIA TYPE";
    case 158: return "FINNER IKKE SEKTOR PÅ DISK";
    case 159: return "SKRIVER ER TOM FOR PAPIR";
    case 160: return "SKRIVEFEIL TIL UTGANG";
    case 161: return "LESEFEIL";
    case 162: return "MASKINVARE FEIL";
    case 200: return "DIVISJON MED NULL IKKE TILLATT";
    case 201: return "VARIABEL UTENFOR GRENSEVERDI";
    case 202: return "OVERFLYT I STAKK";
    case 203: return "IKKE NOK INTERNMINNE TILGJENGELIG";
    case 204: return "UGYLDIG PEKER OPERASJON";
    case 205: return "OVERFLYT I TALL, FOR STORT TALL";
    case 206: return "UNDERFLYT I MATTEPROSESSOR";
    case 207: return "UGYLDIG REGNEOPERASJON";
    case 208: return "OVERLAGRING ER IKKE KLARGJORT";
    case 209: return "LESEFEIL I FRA OVERLAGRINGSFIL";
    case 210: return "OBJEKTET ER IKKE INITIALISERT";
    case 211: return "FORSØK PÅ Å KALLE OPP EN ABSTRAKT VIRITUELL METODE";
    case 212: return "STREM REGISTRATION ERROR";
    case 213: return "COLLECTION INDEX OUT OF RANGE";
    case 214: return "COLLECTION OVERFLOW ERROR";
    case 215: return "REGNEFEIL, OVERFLYT";
    case 216: return "GENERELL BESKYTTELSE FEIL";
    default: return "";
  }
}

std::string LogTimeStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1,
                tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

int32_t LogLine(const std::string& text) {
  if (!LogToFile) return -1;
  std::string line = LogTimeStamp() + " " + text;
  LogStrings.push_back(line);
  int32_t result = 0;
  if (LogDirect) result = AppendLine(LogFileName, line);
  LastLogLine = line;
  auto starts = [&](const char* p) { return text.rfind(p, 0) == 0; };
  if (starts("ERROR:") || starts("FEIL:")) ++ErrorCount;
  else if (starts("WARNING:") || starts("ADVARSEL:")) ++WarningCount;
  else if (starts("HINT:")) ++HintCount;
  return result;
}

void ClearLog() {
  LogStrings.clear();
  std::string line = LogTimeStamp() + " LOGGFIL TØMT (TextFile.ClearLog).";
  LogStrings.push_back(line);
  if (!LogFileName.empty()) {
    std::string melding;
    if (LagreInnhold(LogFileName, Utf8ToCp1252(line) + "\r\n", &melding) != LagreUtfall::Lagret)
      platform().MessageBox("FEIL", melding);
  }
  ErrorCount = 0;
}

std::string SetLogFileName() {
  if (LogFilePath.empty()) LogFilePath = BaseFolder() + "log/";
  std::string prog = platform().ProgramPath();
  auto slash = prog.rfind('/');
  if (slash != std::string::npos) prog = prog.substr(slash + 1);
  LogFileName = IncludeTrailingSlash(LogFilePath) + NewFileExt(prog, "log");
  return LogFileName;
}

void LoadLogFile() {
  FILE* f = std::fopen(LogFileName.c_str(), "rb");
  if (!f) return;
  std::string line;
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      LogStrings.push_back(Cp1252ToUtf8(line));
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  if (!line.empty()) LogStrings.push_back(Cp1252ToUtf8(line));
  std::fclose(f);
}

void SaveLogFile() {
  if (LogFileName.empty() || LogStrings.empty()) return;
  std::string cp;
  for (const auto& l : LogStrings) cp += Utf8ToCp1252(l) + "\r\n";
  // A full disk keeps the previous log rather than half of the new one.
  LagreInnhold(LogFileName, cp);
}

void ResetLog() {
  LogStrings.clear();
  LogFilePath.clear();
  LogFileName.clear();
  LogToFile = LogDirect = VerboseLogging = false;
  LastLogLine.clear();
  ErrorCount = WarningCount = HintCount = 0;
  textfileerror = LastError = 0;
}

namespace {

int32_t Result(int32_t code) {
  textfileerror = code;
  if (code != 0) {
    LastError = code;
    ++ErrorCount;
  }
  return code;
}

int32_t OpenAs(TextFile& f, const std::string& name, const char* mode, const std::string& msg,
               bool numberWord) {
  if (f.f) {
    std::fclose(f.f);
    f.f = nullptr;
  }
  f.name = name;
  f.f = std::fopen(name.c_str(), mode);
  if (!f.f) {
    int code = errno ? errno : 2;
    platform().MessageBox("FEIL", msg + name + "  (" + (numberWord ? "FEILNR.: " : "") +
                                      std::to_string(code) + ")");
    return Result(code);
  }
  return Result(0);
}

}  // namespace

int32_t opentextfile(TextFile& f, const std::string& name) {
  return OpenAs(f, name, "rb", "Feil under åpning av ", true);
}

int32_t appendtextfile(TextFile& f, const std::string& name) {
  return OpenAs(f, name, "ab", "Feil under åpning av ", false);
}

int32_t createtextfile(TextFile& f, const std::string& name) {
  return OpenAs(f, name, "wb", "Feil under oppretting av ny fil: ", false);
}

int32_t closetextfile(TextFile& f) {
  if (!f.f) {
    platform().MessageBox("FEIL", "Feil under lukking av fil");
    return Result(103);
  }
  int rc = std::fclose(f.f);
  f.f = nullptr;
  if (rc != 0) {
    platform().MessageBox("FEIL", "Feil under lukking av fil");
    return Result(errno ? errno : 5);
  }
  return Result(0);
}

int32_t Writelntextfile(TextFile& f, const std::string& text) {
  if (!f.f) return Result(105);
  std::string cp = Utf8ToCp1252(text) + "\r\n";
  if (std::fwrite(cp.data(), 1, cp.size(), f.f) != cp.size()) return Result(errno ? errno : 29);
  return Result(0);
}

int32_t readshortstr(TextFile& f, std::string& text) {
  text.clear();
  if (!f.f) {
    platform().MessageBox("FEIL", "Lesefeil i tekstfil ");
    LogLine("Lesefeil i tekstfil.");
    return Result(104);
  }
  std::string line;
  int c;
  while ((c = std::fgetc(f.f)) != EOF && c != '\n') line += static_cast<char>(c);
  if (std::ferror(f.f)) {
    text = ShortStr(Cp1252ToUtf8(line));
    platform().MessageBox("FEIL", "Lesefeil i tekstfil ");
    LogLine("Lesefeil i tekstfil.");
    return Result(errno ? errno : 30);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  text = ShortStr(Cp1252ToUtf8(line));
  return Result(0);
}

bool eoftextfile(TextFile& f) {
  if (!f.f) return true;
  int c = std::fgetc(f.f);
  if (c == EOF) return true;
  std::ungetc(c, f.f);
  return false;
}

int32_t AppendLine(const std::string& name, const std::string& text) {
  TextFile f;
  int32_t rc = appendtextfile(f, name);  // "a" creates a missing file
  if (rc != 0) return rc;
  rc = Writelntextfile(f, text);
  int32_t rc2 = closetextfile(f);
  return rc != 0 ? rc : rc2;
}
