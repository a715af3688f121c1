/*
 * Looks up Norwegian postal codes in a tab-separated register file and fetches that file from a
 * configurable host. HentPostnummer reads the file line by line and splits the first matching line
 * into fields. It then turns the municipality number and the category letter into county and
 * category names through the tables here.
 */
#include "net/postnummer.h"

#include "app/hs_reg.h"
#include "app/textfil.h"
#include "net/nedlasting.h"

const char* const PostFilnavn = "tilbud5.txt";

// Indexed by the first two digits of a municipality number; entries 0 and 13 are empty, so those
// numbers give no county.
const char* const Fylke[24] = {
    "",           "ØSTFOLD",    "AKERSHUS",       "OSLO",          "HEDMARK",      "OPPLAND",
    "BUSKERUD",   "VESTFOLD",   "TELEMARK",       "AUST-AGDER",    "VEST-AGDER",   "ROGALAND",
    "HORDALAND",  "",           "SOGN OG FJORDANE", "MØRE OG ROMSDAL", "SØR-TRØNDELAG", "NORD-TRØNDELAG",
    "NORDLAND",   "TROMS",      "FINNMARK",       "SVALBARD",      "JAN MAYEN",    "KONTINENTALSOKKELEN"};

// Parallel to PostKategoriNavn: the same index gives a letter and its name, and index 0 pairs
// empty with empty.
const char* const PostKategori[7] = {"", "B", "F", "G", "K", "P", "S"};
const char* const PostKategoriNavn[7] = {"",
                                         "Både gateadresse og postboks",
                                         "Flere bruksområder (felles)",
                                         "Gateadresse",
                                         "Kunde med eget postnummer",
                                         "Postboksadresse",
                                         "Serviceboks"};

std::string KategoriNavn(const std::string& kode) {
  for (int i = 0; i < 7; ++i)
    if (kode == PostKategori[i]) return PostKategoriNavn[i];
  return "";
}

std::string FylkeNavn(const std::string& kommunenr) {
  // Example: "0301" gives "03", so 3 and OSLO. A one-digit number uses that digit, and text that
  // is not numeric or above 23 gives an empty name. The digit check keeps stoi from throwing.
  const std::string to = kommunenr.substr(0, 2);
  if (to.empty() || to.find_first_not_of("0123456789") != std::string::npos) return "";
  const int n = std::stoi(to);
  return n >= 0 && n <= 23 ? Fylke[n] : "";
}

std::string PostFilSti() { return SolvantaPath("import") + PostFilnavn; }

std::string PostFilURL() {
  std::string vert = GetRegStr("PostnummerServer");
  if (vert.empty()) vert = "www.posten.no";
  return "http://" + vert + "/Norsk/Nedlasting/_Files/tilbud5.txt";
}

namespace {

// The text before the next tab (or the rest), and `linje` moved past the tab.
std::string NesteFelt(std::string& linje) {
  // Example: "0150\tOSLO\t0301" returns "0150" and leaves "OSLO\t0301"; with no tab the whole rest
  // is returned and the line emptied.
  const size_t tab = linje.find('\t');
  std::string felt = linje.substr(0, tab);
  linje = tab == std::string::npos ? "" : linje.substr(tab + 1);
  return felt;
}

}  // namespace

bool HentPostnummer(const std::string& postnr, PostnummerSvar& svar) {
  svar = PostnummerSvar{};
  TextFile f;
  if (opentextfile(f, PostFilSti()) != 0) return false;
  std::string linje;
  while (!eoftextfile(f)) {
    if (readshortstr(f, linje) != 0) break;
    // Only a code of exactly four characters can match, and only at the start of a line; lines
    // shorter than four characters are skipped.
    if (linje.size() < 4 || linje.compare(0, 4, postnr) != 0 || postnr.size() != 4) continue;
    NesteFelt(linje);
    svar.funnet = true;
    svar.poststed = NesteFelt(linje);
    svar.kommunenr = NesteFelt(linje);
    svar.fylke = FylkeNavn(svar.kommunenr);
    svar.kommune = NesteFelt(linje);
    // Whatever follows the fourth tab is taken whole as the category letter, so a line with extra
    // fields gives an empty category.
    svar.kategori = KategoriNavn(linje);
    break;
  }
  closetextfile(f);
  return true;
}

bool LastNedPostfil() {
  // The import folder is made first, because the download writes its part file beside the target.
  ForceDirectories(SolvantaPath("import"));
  return DownloadHTTPFile(PostFilSti(), PostFilURL());
}
