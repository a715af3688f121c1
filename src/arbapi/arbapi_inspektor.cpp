/*
 * Turns the current pointer record of a tDataArk into the texts and switches the record inspector
 * shows, and turns edited texts back into a record. LesPekerVisning reads the cursor's record,
 * name and data header. ByggPeker starts from the old record and fills in each box of PekerFelter
 * and the three dates. PekerPlassFeil and PekerLenkeFeil check the result against the file, and
 * SkrivPeker writes it through the cursor. Dates are stored as fractional days counted from
 * 30.12.1899. LesStatistikk and VersjonsListe fill the information window.
 */
#include "arbapi/arbapi_inspektor.h"

#include "arbapi/arbapi_dump.h"

#include <sys/stat.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

using P = tDataPointerRec;

const char* const PekerSider[5] = {"&Navn", "&Pekere", "&Data", "&Replikering", "Fil"};
// Indexed by SyncStatus; LesPekerVisning clamps the shown index to 0..2, so it never falls outside
// this array.
const char* const ReplStatusValg[3] = {"Ingen replikering", "Begrenset replikering", "Replikeres alltid"};

// LesPekerVisning and ByggPeker both walk this list, so each member listed here round-trips
// through its box by name. Members not listed keep their old value in ByggPeker.
const std::vector<PekerFelt> PekerFelter = {
    {"&Navn", "Posisjon", "header", &P::Name},
    {"&Pekere", "Denne", "datapos", &P::Pos},
    {"&Pekere", "S&tatus:", "pekestatus", &P::Status},
    {"&Pekere", "Venstre", "venstre", &P::xLeft},
    {"&Pekere", "Høyre", "hogre", &P::xRight},
    {"&Pekere", "Opp", "forrige", &P::yUp},
    {"&Pekere", "Ned", "neste", &P::yDown},
    {"&Pekere", "Ut", "ut", &P::zOut},
    {"&Pekere", "Inn", "inn", &P::zIn},
    {"&Data", "Posisjon til data", "dataer", &P::data},
    {"&Data", "Posisjon til mal", "pekelengd", &P::Tag},
    {"&Data", "Posisjon til dataarv", "Arvdata", &P::InheritedData},
    {"&Data", "Oppdateringsdata", "datastart", &P::UpDateData},
    {"&Data", "Posisjon i data", "dataslutt", &P::UpDateDataPos},
    {"&Data", "Notat", "Memodata", &P::MemoPos},
    {"&Data", "Bilde", "ThumbData", &P::ThumbPos},
};

namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t DagerFraSivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day is the last day of its year and January and
  // February belong to the previous year.
  y -= m <= 2;
  // 400-year eras of 146097 days; subtracting 399 makes the division round toward minus infinity
  // for years before 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the year counted from 1 March; the (153*k+2)/5 form sums the repeating pattern of 31-
  // and 30-day months.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DagerFraSivil, with the same March-based years and 400-year eras.
void SivilFraDager(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

// A stored 0.0 is this day, so a stored value plus Dag1899 gives days since 1970 for the calendar
// helpers.
const int64_t Dag1899 = DagerFraSivil(1899, 12, 30);

// Trims spaces and tabs, skips one leading '+', and requires the whole rest to parse as int32.
// Empty text, junk, a fraction or an out-of-range value gives 0: " +42 " gives 42, while "4x"
// gives 0 because the parse stops before 'x'.
int32_t Heltall(const std::string& t) {
  size_t a = t.find_first_not_of(" \t");
  if (a == std::string::npos) return 0;
  size_t b = t.find_last_not_of(" \t") + 1;
  const char* f = t.data() + a;
  if (*f == '+') ++f;
  int32_t v = 0;
  auto [p, ec] = std::from_chars(f, t.data() + b, v);
  return ec == std::errc() && p == t.data() + b ? v : 0;
}

// This is the same test tDataPointer::Read applies: 256 bytes inside the file, whose Length is 256
// and whose Pos names their own offset. A link into the middle of another record fails it.
bool ErPekerpost(tDataArk& ark, int32_t pos) {
  tDataPointerRec r;
  return ark.InFile(pos, 256) && ark.ReadAt(pos, &r, 256) && r.Length == 256 && r.Pos == pos;
}

// Only the leading 16-bit length is checked, and offset 0 never counts.
bool ErNavnepost(tDataArk& ark, int32_t pos) {
  uint16_t lengde = 0;
  return pos > 0 && ark.InFile(pos, 264) && ark.ReadAt(pos, &lengde, 2) && lengde == 264;
}


}  // namespace

// NaN, infinities and anything beyond 3e6 days either way give empty text. floor keeps negative
// fractions on the right day: -0.25 gives day -1 plus 64800 s, "29.12.1899 18:00:00".
std::string PekerDatoTekst(double dager) {
  if (!std::isfinite(dager) || std::fabs(dager) > 3.0e6) return {};
  const double hel = std::floor(dager);
  int64_t sek = std::llround((dager - hel) * 86400.0);
  int64_t dag = static_cast<int64_t>(hel);
  // Rounding can reach a whole day (0.999999999 rounds to 86400 s), which carries into the next
  // day at midnight.
  if (sek >= 86400) sek -= 86400, ++dag;
  int64_t y;
  unsigned m, d;
  SivilFraDager(dag + Dag1899, y, m, d);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02u.%02u.%04lld", d, m, static_cast<long long>(y));
  std::string s = buf;
  // At midnight only the date is printed, so 0 reads "30.12.1899" and 1.5 reads "31.12.1899
  // 12:00:00".
  if (sek != 0) {
    std::snprintf(buf, sizeof buf, " %02lld:%02lld:%02lld", static_cast<long long>(sek / 3600),
                  static_cast<long long>(sek / 60 % 60), static_cast<long long>(sek % 60));
    s += buf;
  }
  return s;
}

bool LesPekerDato(const std::string& tekst, double& dager) {
  int d = 0, m = 0, y = 0, hh = 0, mm = 0, ss = 0;
  char rest = 0;
  // The count gives the form: 3 is a date alone, 5 adds hh:mm, and 6 adds seconds. Text after the
  // seconds lands in rest and makes the count 7, which is refused.
  const int n = std::sscanf(tekst.c_str(), " %d.%d.%d %d:%d:%d %c", &d, &m, &y, &hh, &mm, &ss, &rest);
  if (n != 3 && n != 5 && n != 6) return false;
  if (m < 1 || m > 12 || d < 1 || d > 31 || y < 1 || y > 9999 || hh < 0 || hh > 23 || mm < 0 || mm > 59 ||
      ss < 0 || ss > 59)
    return false;
  // A day that the month does not have is no date.
  int64_t yy;
  unsigned mo, da;
  // The round trip catches overflowing days: 31.02.2023 becomes a day in March, converts back to a
  // different day of the month, and is refused.
  const int64_t z = DagerFraSivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
  SivilFraDager(z, yy, mo, da);
  if (static_cast<int>(da) != d) return false;
  // Whole days since the epoch plus the time as a fraction of a day; 31.12.1899 12:00 gives 1.5.
  dager = static_cast<double>(z - Dag1899) + (hh * 3600 + mm * 60 + ss) / 86400.0;
  return true;
}

PekerVisning LesPekerVisning(tDataArk& ark) {
  PekerVisning v;
  const tDataPointerRec& r = ark.DataPointer.Rec();
  // The name is read once and used for eHeader and, for variable records, to look up the value
  // text.
  const std::string navn = ark.Header.GetHeaderString();
  v.variabel = r.Status == StatusVariable;
  if (v.variabel) v.tekst["VerdiEdit"] = ark.GetVarString(navn);
  for (const PekerFelt& f : PekerFelter) v.tekst[f.kontroll] = std::to_string(r.*f.felt);
  v.tekst["eHeader"] = navn;
  v.tekst["headerstr"] = ark.GetAnyString();
  v.limInn = ark.Header.MarkPos > 0;
  v.kopier = r.Name > 0;
  v.knapper = {{"HomeKnapp", true},        {"SpeedButton2", true},      {"PopKnapp", ark.PStackPointer != 0},
               {"FirstKnapp", r.yUp != 0}, {"UpKnapp", r.yUp != 0},     {"DownKnapp", r.yDown != 0},
               {"LastKnapp", r.yDown != 0}, {"LeftKnapp", r.xLeft != 0}, {"RightKnapp", r.xRight != 0},
               {"InKnapp", r.zIn != 0},    {"OutKnapp", r.zOut != 0},   {"SpeedButton3", true}};
  v.tekst["Opprettet"] = PekerDatoTekst(r.Created);
  v.tekst["Endret"] = PekerDatoTekst(r.Updated);
  const std::string repl = PekerDatoTekst(r.Synced);
  // A Synced of 0 prints as the epoch date and is shown as "Aldri"; ByggPeker maps "Aldri" back to
  // 0.
  v.tekst["Replikert"] = repl == "30.12.1899" ? "Aldri" : repl;
  v.replStatus = r.SyncStatus >= 0 && r.SyncStatus <= 2 ? r.SyncStatus : 0;
  tDataHeaderRec h{};
  // The data header is shown only when the record links to data and GetDataHeader returns 0;
  // otherwise the data boxes show "?".
  if (r.data > 0 && ark.GetDataHeader(h) == 0) {
    v.dataHode = true;
    v.tekst["dl"] = std::to_string(h.Length);
    // Computed in 64 bits, so a Length below 16 prints as a negative number instead of wrapping.
    v.tekst["netto"] = std::to_string(static_cast<int64_t>(h.Length) - 16) + " netto";
    v.tekst["dn"] = std::to_string(h.NextDataPos);
    v.tekst["df"] = std::to_string(h.PrevDataPos);
    v.tekst["dr"] = std::to_string(h.DataTag);
  } else {
    for (const char* k : {"dl", "dn", "df", "dr"}) v.tekst[k] = "?";
    v.tekst["netto"] = "? netto";
  }
  // The file's attributes as the program has always shown them: 1 read-only,
  // 32 an ordinary file (archive).
  struct stat st;
  int attr = 0;
  // The value is 1 only when no write bit (owner, group, other) is set, always combined with 32; a
  // failed stat leaves 0.
  if (stat(ark.PointerFileName.c_str(), &st) == 0) attr = ((st.st_mode & 0222) == 0 ? 1 : 0) | 32;
  v.tekst["FilAttr"] = std::to_string(attr);
  return v;
}

bool ByggPeker(const tDataPointerRec& gammel, const std::map<std::string, std::string>& tekst, int replStatus,
               tDataPointerRec& ny, std::string& feil) {
  auto hent = [&tekst](const char* k) {
    auto it = tekst.find(k);
    return it == tekst.end() ? std::string() : it->second;
  };
  // Starting from gammel keeps every member that has no box. A box missing from tekst reads as
  // empty text and so becomes 0.
  tDataPointerRec r = gammel;
  for (const PekerFelt& f : PekerFelter) r.*f.felt = Heltall(hent(f.kontroll));
  struct Dato { const char* kontroll; const char* merke; double P::*felt; };
  for (const Dato& d : {Dato{"Opprettet", "Opprettet", &P::Created}, Dato{"Endret", "Endret", &P::Updated},
                        Dato{"Replikert", "Replikert", &P::Synced}}) {
    std::string t = hent(d.kontroll);
    // An unchanged text keeps the stored value to the last fraction of a second.
    const std::string vist = PekerDatoTekst(gammel.*d.felt);
    // When the text is what gammel would show, it is not parsed, so fractions of a second below
    // the display survive an unchanged date.
    if (t == vist || (t == "Aldri" && vist == "30.12.1899")) continue;
    if (t == "Aldri") t = "30.12.1899";
    double v = 0;
    // On a bad date ny is left untouched, and feil names the text and the box.
    if (!LesPekerDato(t, v)) {
      feil = "\"" + t + "\" under \"" + d.merke + "\" er ingen dato (dd.mm.åååå tt:mm:ss). Posten er ikke lagret.";
      return false;
    }
    r.*d.felt = v;
  }
  r.SyncStatus = replStatus;
  ny = r;
  return true;
}

std::string PekerPlassFeil(tDataArk& ark, int32_t pos) {
  if (ark.WritesRefused()) return "Databasen er skrivebeskyttet: posten kan ikke lagres.";
  // The checks run in order: write refusal first, then whether 256 bytes at pos fit in the file,
  // then whether they hold a pointer record naming pos.
  if (!ark.InFile(pos, 256))
    return "Posisjon " + std::to_string(pos) + " ligger utenfor filen (" + std::to_string(ark.FileSize()) +
           " bytes). Posten er ikke lagret.";
  if (!ErPekerpost(ark, pos))
    return "Det er ingen pekerpost på posisjon " + std::to_string(pos) + ". Posten er ikke lagret.";
  return {};
}

std::vector<std::string> PekerLenkeFeil(tDataArk& ark, const tDataPointerRec& rec) {
  // The same rule as the file check (arbapi_dump.h), said in the labels of the boxes.
  static const std::map<std::string, const char*> merker = {
      {"yUp", "Opp"},          {"yDown", "Ned"},
      {"xLeft", "Venstre"},    {"xRight", "Høyre"},
      {"zIn", "Inn"},          {"zOut", "Ut"},
      {"Tag", "Posisjon til mal"}, {"UpDateData", "Oppdateringsdata"},
      {"OriginalTag", "Opprinnelig mal"}, {"Name", "Navn"},
      {"DocumentLink", "Dokumenttilknytning"}, {"data", "Posisjon til data"},
      {"InheritedData", "Posisjon til dataarv"}, {"MemoPos", "Notat"}};
  // Reads through the open ark; a length that int32 cannot hold is refused rather than truncated.
  const PostKart kart(ark.FileSize(), [&ark](int64_t pos, void* buf, int64_t n) {
    return n <= INT32_MAX && ark.ReadAt(pos, buf, static_cast<int32_t>(n));
  });
  std::vector<std::string> feil;
  for (const PekerLenke& l : PekerLenker(rec)) {
    const LenkeDom d = kart.Sjekk(l.verdi, l.maal);
    std::string hva;
    switch (d.feil) {
      case LenkeFeil::Ingen: continue;
      case LenkeFeil::Negativ: hva = "er en negativ posisjon"; break;
      case LenkeFeil::UtenforFilen: hva = "ligger utenfor filen"; break;
      case LenkeFeil::MidtIPost:
        hva = "peker inn i midten av en post (posten på " + std::to_string(d.postStart) + ", " +
              std::to_string(d.postLengde) + " bytes)";
        break;
      case LenkeFeil::IkkePekerpost:
      case LenkeFeil::IngenPost:
        hva = l.maal == LenkeMaal::Peker ? "er ingen pekerpost" : "er ingen post";
        break;
      case LenkeFeil::Pekerpost:
        hva = std::string("er en pekerpost, ikke ") + (l.maal == LenkeMaal::Navn ? "en navnepost" : "en datablokk");
        break;
      case LenkeFeil::IkkeNavnepost: hva = "er ingen navnepost"; break;
    }
    // merker.at throws std::out_of_range for any field PekerLenker yields that is missing from the
    // table, so the two lists must change together.
    feil.push_back("\"" + std::string(merker.at(l.felt)) + "\" = " + std::to_string(l.verdi) + " " + hva);
  }
  return feil;
}

int32_t SkrivPeker(tDataArk& ark, const tDataPointerRec& ny, const std::string& navn, std::string& feil) {
  feil.clear();
  tDataPointer& dp = ark.DataPointer;
  // The typed record becomes the cursor's record before Save, so afterwards the cursor holds ny
  // even when the write failed.
  dp.Rec() = ny;
  const int32_t r = dp.Save();
  if (r != 0) {
    feil = "Posten kunne ikke skrives til databasen.";
    return r;
  }
  const int32_t s = ny.Status;
  // The name is written when one was typed, or for these Status values even when it is empty.
  if (!navn.empty() || s == 1 || s == 4 || s == 64 || s == 129) {
    const int32_t n = ark.Header.SetHeaderString(navn);
    if (n != 0) {
      feil = "Posten er lagret, men navnet \"" + navn + "\" ble ikke lagret: ";
      // Tells a Name link that does not reach a 264-byte name record apart from any other refusal.
      if (dp.Name != 0 && !ErNavnepost(ark, dp.Name))
        feil += "det er ingen navnepost på posisjon " + std::to_string(dp.Name) + ".";
      else
        feil += "databasen avviste skrivingen.";
      return n;
    }
  }
  return 0;
}

DatabaseStatistikk LesStatistikk(const tDataArk& ark) {
  DatabaseStatistikk s;
  s.tekst = {{"Olest", std::to_string(ark.BlockReadCount)},   {"Blest", std::to_string(ark.BytesReadCount)},
             {"Oskriv", std::to_string(ark.BlockWriteCount)}, {"Bskriv", std::to_string(ark.BytesWriteCount)},
             {"Obuf", std::to_string(ark.CacheWriteCount)},   {"Bbuf", std::to_string(ark.CacheWriteBytes)},
             {"OLBuf", std::to_string(ark.CacheReadCount)},   {"BLBuf", std::to_string(ark.CacheReadBytes)}};
  if (!ReadOnlyDatabase) {
    // No write since the file was opened: nothing was saved by the buffer either.
    auto prosent = [](int64_t del, int64_t resten) {
      const int64_t sum = del + resten;
      // The share of writes the cache absorbed: 30 cache writes and 70 block writes give "30 %".
      // The division truncates, and no writes at all gives "0 %".
      return std::to_string(sum > 0 ? del * 100 / sum : 0) + " %";
    };
    s.prosO = prosent(ark.CacheWriteCount, ark.BlockWriteCount);
    s.prosB = prosent(ark.CacheWriteBytes, ark.BytesWriteCount);
  }
  return s;
}

std::vector<std::string> VersjonsListe(tDataArk& ark, bool& funnet) {
  std::vector<std::string> liste;
  funnet = false;
  if (!ark.IsOpen()) return liste;
  // Push and Pop bracket the search, so the user's cursor returns to where it was whatever is
  // found.
  ark.PushPointer();
  tDataPointer& dp = ark.DataPointer;
  // The entries are the list right of the "Version" record: the first is reached by MoveRight, the
  // rest by MoveDown.
  if (ark.ScanForString("Version", true) > 0 && dp.xRight != 0 && dp.MoveRight() == 0) {
    funnet = true;
    liste.push_back(ark.GetAnyString());
    // MaxRecords bounds the walk, so a yDown cycle cannot loop forever; a failed MoveDown ends the
    // list with what was read.
    for (int64_t n = 0; dp.yDown != 0 && n < ark.MaxRecords(); ++n) {
      if (dp.MoveDown() != 0) break;
      liste.push_back(ark.GetAnyString());
    }
  }
  ark.PopPointer();
  return liste;
}
