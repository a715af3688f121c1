/*
 * Gathers the facts the system information window shows: memory size and load read from a
 * meminfo-style file, their display text, a bare TCP reachability test done through libcurl, and
 * the fixed version strings and colour chart. The functions share no state with each other; only
 * the connection test uses the network library, and it calls InitNett before each use.
 */
#include "net/systeminfo.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "net/nettfeil.h"

std::string ProgramLabelName;
const char* const InitVersjon = "5.36";
const char* const BuildNr = "519";
const char* const BuildDato = "30.10.2011";
const char* const HarveskVersjon = "Harvesk SQL 6.00";
const char* const DatabaseKomponentVersjon = "Arbolink fildatabase 1.8";
const char* const RapportgeneratorVersjon = "Solvanta utskrift 2.4  12.03.2011";

// Reads name/value pairs and swallows the unit at the end of each line with getline. The values
// are in kilobytes, so the wanted ones are multiplied by 1024. A missing file, or the first line
// that is not a name followed by a number, ends the reading, and whatever was found so far is
// kept.
Minne LesMinne(const std::string& meminfo) {
  Minne m;
  std::ifstream f(meminfo);
  std::string navn;
  uint64_t verdi = 0, tilgjengelig = 0;
  bool harTilgjengelig = false;
  std::string enhet;
  while (f >> navn >> verdi) {
    std::getline(f, enhet);
    if (navn == "MemTotal:") m.totalt = verdi * 1024;
    else if (navn == "MemAvailable:") {
      tilgjengelig = verdi * 1024;
      harTilgjengelig = true;
    }
  }
  // Load is used memory over total, rounded to the nearest percent by taking twice the percent and
  // halving. For example, total 8 000 000 and available 2 000 000 give (6 000 000*200/8 000 000 +
  // 1)/2 = 151/2 = 75. Without MemAvailable, or with available above total, load stays 0.
  if (m.totalt > 0 && harTilgjengelig && tilgjengelig <= m.totalt)
    m.last = static_cast<int>(((m.totalt - tilgjengelig) * 200 / m.totalt + 1) / 2);
  return m;
}

std::string MinneTekst(uint64_t bytes) {
  // Rounds to the nearest kilobyte. The loop then puts a blank before every third digit from the
  // right and stops before the first digit, so 1536000 bytes gives 1500 and "1 500 KB".
  const uint64_t kb = (bytes + 512) / 1024;
  std::string s = std::to_string(kb);
  for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), " ");
  return s + " KB";
}

std::string ProsentTekst(int prosent) { return std::to_string(prosent) + " %"; }

int TcpTilkobling(const std::string& host, int port, long tidsavbrudd, std::string& feil) {
  InitNett();
  feil.clear();
  // An empty host or a port outside 0..65535 is refused before any connection is tried.
  if (host.empty() || port < 0 || port > 65535) {
    feil = "Ugyldig adresse: " + host + ":" + std::to_string(port);
    return -1;
  }
  // The name goes into a URL: a "/", "@", "#", ":" or space in it would make
  // the library connect elsewhere than to the host and port the user sees.
  const bool gyldigNavn = host.size() <= 253 && std::all_of(host.begin(), host.end(), [](char ch) {
                            const auto u = static_cast<unsigned char>(ch);
                            // Bytes from 0x80 up pass unchanged, so names with non-ASCII letters
                            // in UTF-8 are let through.
                            return u >= 0x80 || std::isalnum(u) || ch == '.' || ch == '-' || ch == '_';
                          });
  if (!gyldigNavn) {
    feil = "Ugyldig servernavn: " + host;
    return -1;
  }
  CURL* c = curl_easy_init();
  if (!c) {
    feil = "Nettverksbiblioteket kunne ikke startes";
    return -1;
  }
  // Only the connection: nothing is sent.
  const std::string url = "telnet://" + host + ":" + std::to_string(port);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
  // Only IPv4 is tried. The timeout covers the connect phase in seconds, and 0 leaves libcurl's
  // own default. NOSIGNAL stops libcurl from using signals to enforce that timeout.
  curl_easy_setopt(c, CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, tidsavbrudd);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  const CURLcode rc = curl_easy_perform(c);
  // Cleaning up the handle also closes the connection that CONNECT_ONLY left open, so on success
  // nothing stays open.
  curl_easy_cleanup(c);
  if (rc == CURLE_OK) return 0;
  feil = CurlFeilTekst(rc, host + ":" + std::to_string(port));
  return -1;
}

// Nine rows, matching the array size declared in the header; each swatch is 0xRRGGBB.
const OffshoreFarge OffshoreFarger[9] = {
    {"Tørr sement", "GUL", 0xFFFF00},
    {"Tørr barytt", "ORANGE", 0xFF8000},
    {"Drikkevann", "BLÅ", 0x0000FF},
    {"Diesel", "BRUN", 0x944900},
    {"Basisolje", "HVIT", 0xFFFFFF},
    {"Borevann / Vannbasert slam", "GRØNN", 0x008000},
    {"Oljebasert slam", "SORT", 0x000000},
    {"Glykol", "LILLA", 0x800080},
    {"Saltoppløsning / brine", "RØD", 0xFF0000},
};
