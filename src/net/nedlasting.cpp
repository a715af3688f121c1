/*
 * Downloads files over HTTP with libcurl and keeps the settings of the server shortcuts. LastNed
 * writes to a .part file and runs its checks, with Skriv and Fremdrift sharing one Overforing. An
 * optional content check, usually KontrollerNedlasting, may still reject the file before
 * LagreInnhold replaces the target. DownloadHTTPFile, HentXMLOppdateringer and OppdaterBildefiler
 * are the menu commands, and EnNedlasting with the flag iGang stops a second download command
 * while one runs. The server functions read and write section SERVER-SETTING-<tag> and turn it
 * into URLs or an RDP file.
 */
#include "net/nedlasting.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Felles.h"
#include "app/cp1252.h"
#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "app/trygglagring.h"
#include "net/nettfeil.h"
#include "net/postnummer.h"
#include "refdata/referanseredigering.h"
#include "Rorvar/Rorvar_navn.h"

namespace fs = std::filesystem;

namespace {

// Set by SetNedlastingsVisning and passed to LastNed by the menu commands; null means no progress
// shown and no cancelling.
NedlastingsVisning* gVisning = nullptr;

// State shared by Skriv and Fremdrift for one transfer: the open .part file, the display, the
// bytes written and whether a write fell short.
struct Overforing {
  FILE* f = nullptr;
  NedlastingsVisning* v = nullptr;
  int64_t mottatt = 0;
  bool skrivefeil = false;
};

// A short write returns 0, which makes libcurl stop with CURLE_WRITE_ERROR; skrivefeil records it
// for LastNed's message.
size_t Skriv(char* data, size_t, size_t n, void* bruker) {
  auto* o = static_cast<Overforing*>(bruker);
  if (std::fwrite(data, 1, n, o->f) != n) {
    o->skrivefeil = true;
    return 0;
  }
  o->mottatt += static_cast<int64_t>(n);
  return n;
}

int Fremdrift(void* bruker, curl_off_t totalt, curl_off_t mottatt, curl_off_t, curl_off_t) {
  auto* o = static_cast<Overforing*>(bruker);
  if (!o->v) return 0;
  o->v->Fremdrift(mottatt, totalt);
  // Returning 1 aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which LastNed reports as
  // cancelled.
  return o->v->Avbrutt() ? 1 : 0;
}

std::string ReadStd(const std::string& key, const std::string& def) {
  std::string v = GetRegStr(key);
  // A missing or empty setting gives the default.
  return v.empty() ? def : v;
}

// The server kind of `tag`; nullptr when unknown.
const ServerType* Type(const std::string& tag) {
  for (const ServerType& t : ServerTyper)
    if (tag == t.tag) return &t;
  return nullptr;
}

// Example: "FTP" gives "SERVER-SETTING-FTP".
std::string Seksjon(const std::string& tag) { return "SERVER-SETTING-" + tag; }

}  // namespace

void SetNedlastingsVisning(NedlastingsVisning* v) { gVisning = v; }
NedlastingsVisning* GetNedlastingsVisning() { return gVisning; }

Tidsavbrudd StandardTidsavbrudd() {
  Tidsavbrudd t;
  // Without a positive setting the Tidsavbrudd defaults stand. Otherwise the connect time is half
  // of it, held between 1 and 15: 40 gives 15, 3 gives 1, and 1 gives 0 raised to 1.
  const int32_t s = GetRegInt("NettTidsavbrudd");
  if (s > 0) {
    t.stopp = s;
    t.tilkobling = std::min<long>(15, std::max<long>(1, s / 2));
  }
  return t;
}

NedlastingsResultat LastNed(const std::string& fil, const std::string& url, const Tidsavbrudd& t,
                            NedlastingsVisning* v, const InnholdsKontroll& kontroll) {
  InitNett();
  NedlastingsResultat r;
  // All data goes to fil + ".part"; fil itself is replaced only after every check has passed.
  const std::string del = fil + ".part";
  Overforing o;
  o.v = v;
  // Made anew: whatever stands in its place (a part left by a run that was
  // stopped, a link, a pipe) is removed, not written through or waited on.
  std::error_code fjernet;
  fs::remove(del, fjernet);
  // O_EXCL with O_NOFOLLOW fails rather than reuse anything that reappeared at the name after the
  // remove; 0600 leaves the file to its owner.
  const int fd = ::open(del.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  o.f = fd < 0 ? nullptr : ::fdopen(fd, "wb");
  if (!o.f) {
    // fdopen owns the descriptor only on success, so after its failure fd is closed by hand.
    if (fd >= 0) ::close(fd);
    r.feil = "Kan ikke lage filen " + del;
    return r;
  }
  // Start is matched by Slutt on every later path, the curl_easy_init failure included.
  if (v) v->Start(fil, url);
  CURL* c = curl_easy_init();
  if (!c) {
    std::fclose(o.f);
    std::remove(del.c_str());
    r.feil = "Nettverksbiblioteket kunne ikke startes";
    if (v) v->Slutt();
    return r;
  }
  char feiltekst[CURL_ERROR_SIZE] = {};
  curl_slist* hoder = curl_slist_append(nullptr, "Accept: text/html, */*");
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, hoder);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
  // An empty cookie file turns on libcurl's cookie engine for this handle without reading a file.
  curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");
  // An empty proxy string turns proxies off, including those set in environment variables.
  curl_easy_setopt(c, CURLOPT_PROXY, "");
  // Redirects are not followed; a 3xx answer becomes an error below.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, t.tilkobling);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Stops below 1 byte per second for t.stopp seconds; t.totalt caps the whole transfer.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, t.stopp);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, t.totalt);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Skriv);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &o);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Fremdrift);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &o);
  // Progress callbacks are off by default in libcurl; this turns on Fremdrift's progress and
  // cancel.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, feiltekst);
  const CURLcode rc = curl_easy_perform(c);
  // Read before cleanup; lengde stays −1 when no length was sent, which skips the completeness
  // check.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.httpStatus);
  curl_off_t lengde = -1;
  curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &lengde);
  r.forventet = lengde;
  r.mottatt = o.mottatt;
  curl_easy_cleanup(c);
  curl_slist_free_all(hoder);
  // fclose flushes buffered data, so its failure is a write error as well.
  const bool lukket = std::fclose(o.f) == 0;
  if (v) v->Slutt();

  // The first matching reason wins: cancel, write failure, libcurl error, redirect, a status other
  // than 200, then a length mismatch; 900 of 1000 bytes gives the incomplete message.
  if (rc == CURLE_ABORTED_BY_CALLBACK) r.feil = "Nedlastingen ble avbrutt";
  else if (o.skrivefeil || rc == CURLE_WRITE_ERROR || !lukket) r.feil = "Kan ikke skrive til filen " + del;
  else if (rc != CURLE_OK) r.feil = CurlFeilTekst(rc, url);
  else if (r.httpStatus >= 300 && r.httpStatus < 400)
    r.feil = "Serveren sendte en videresending (HTTP " + std::to_string(r.httpStatus) + ") for " + url;
  else if (r.httpStatus != 200)
    r.feil = "Serveren svarte med feil HTTP " + std::to_string(r.httpStatus) + " for " + url;
  else if (r.forventet >= 0 && r.mottatt != r.forventet)
    r.feil = "Ufullstendig nedlasting: mottok " + std::to_string(r.mottatt) + " av " +
             std::to_string(r.forventet) + " byte fra " + url;
  // The content check runs on the .part only after all transport checks passed; a refusal sets
  // avvist, so the XML update goes on with the next file.
  if (r.feil.empty() && kontroll) {
    const std::string grunn = kontroll(del);
    if (!grunn.empty()) {
      r.avvist = true;
      r.feil = "Filen fra " + url + " ble ikke brukt: " + grunn;
    }
  }
  std::error_code ec;
  // On any failure the .part is removed and fil is left as it was.
  if (!r.feil.empty()) {
    fs::remove(del, ec);
    return r;
  }
  // The old file is replaced whole, keeping its permissions, owner and link.
  std::ifstream inn(del, std::ios::binary);
  std::ostringstream innhold;
  innhold << inn.rdbuf();
  // A .part that cannot be reopened or read counts as Feil, and fil is not touched.
  const LagreUtfall u = inn.is_open() && !inn.bad() ? LagreInnhold(fil, innhold.str()) : LagreUtfall::Feil;
  inn.close();
  fs::remove(del, ec);
  if (u == LagreUtfall::Skrivebeskyttet) {
    r.feil = "Filen " + fil + " er skrivebeskyttet og ble ikke erstattet";
    return r;
  }
  if (u != LagreUtfall::Lagret) {
    r.feil = "Kan ikke erstatte filen " + fil;
    return r;
  }
  r.ok = true;
  return r;
}

std::string KontrollerNedlasting(const std::string& navn, const std::string& fil) {
  // Reference files are checked by KontrollerReferansefil; only .css, .bmp and the postal file are
  // checked here, and any other name is accepted (empty means accepted).
  if (const ReferanseFilSort* sort = ReferanseSortForFilnavn(navn)) return KontrollerReferansefil(*sort, fil);
  auto slutter = [&navn](const char* ending) {
    const size_t n = std::strlen(ending);
    return navn.size() >= n && navn.compare(navn.size() - n, n, ending) == 0;
  };
  const bool post = navn == PostFilnavn;
  if (!slutter(".css") && !slutter(".bmp") && !post) return {};
  std::ifstream f(fil, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  const std::string d = o.str();
  // Checked after reading, so a file that failed to open gives this message.
  if (!f) return "filen kan ikke leses";
  if (slutter(".bmp")) {
    // A BMP must start with "BM" and hold at least 26 bytes.
    if (d.size() < 26 || d.compare(0, 2, "BM") != 0) return "filen er ikke et BMP-bilde";
    return {};
  }
  // A style sheet or the postal register: text, not a web page (wherever
  // its tags begin: an error page may open with a long comment).
  std::string liten = d;
  // A lower-case copy lets the tag search ignore case; d keeps the original bytes.
  for (char& c : liten) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A NUL byte anywhere marks the file as not text.
  if (d.find('\0') != std::string::npos) return "filen er ikke en tekstfil";
  const bool nettside = liten.find("<html") != std::string::npos || liten.find("<!doctype") != std::string::npos ||
                        liten.find("<body") != std::string::npos;
  if (post) {
    if (nettside) return "filen er en nettside, ikke postregisteret";
    // At least one line as the look-up reads it: four digits, a tab, a place.
    for (size_t p = 0; p < d.size();) {
      size_t nl = d.find('\n', p);
      if (nl == std::string::npos) nl = d.size();
      // Four digits, a tab and at least one more byte on the line; "1234\tX" passes, "1234\t" does
      // not.
      if (nl - p > 5 && std::isdigit(static_cast<unsigned char>(d[p])) &&
          std::isdigit(static_cast<unsigned char>(d[p + 1])) && std::isdigit(static_cast<unsigned char>(d[p + 2])) &&
          std::isdigit(static_cast<unsigned char>(d[p + 3])) && d[p + 4] == '\t')
        return {};
      p = nl + 1;
    }
    return "filen har ingen linje med postnummer og poststed";
  }
  if (nettside) return "filen er en nettside, ikke et stilark";
  // A style sheet must contain at least one '{' and one '}'.
  if (d.find('{') == std::string::npos || d.find('}') == std::string::npos) return "filen er ikke et stilark";
  return {};
}

namespace {

// The window keeps events flowing during a transfer: a second command
// started meanwhile waits for the first instead of running inside it.
bool iGang = false;

// ok is read from iGang before the constructor body sets it, so only the guard that found no
// download running clears the flag again; a refused second command leaves the first one's flag
// set.
struct EnNedlasting {
  bool ok = !iGang;
  EnNedlasting() {
    if (!ok) platform().MessageBox("FEIL", "En nedlasting pågår allerede. Vent til den er ferdig.");
    iGang = true;
  }
  ~EnNedlasting() {
    if (ok) iGang = false;
  }
};

}  // namespace

bool DownloadHTTPFile(const std::string& FileName, const std::string& URL) {
  EnNedlasting vakt;
  if (!vakt.ok) return false;
  BusyCursor opptatt;
  // The check is chosen by the target's own file name, so teknisk.css is checked as a style sheet.
  const std::string navn = fs::path(FileName).filename().string();
  const NedlastingsResultat r = LastNed(FileName, URL, StandardTidsavbrudd(), gVisning,
                                        [&navn](const std::string& del) { return KontrollerNedlasting(navn, del); });
  if (r.ok) {
    LogLine("Lastet ned " + URL + " til " + FileName + " (" + std::to_string(r.mottatt) + " byte)");
    return true;
  }
  LogLine("FEIL: Nedlasting av " + URL + " mislyktes: " + r.feil);
  platform().MessageBox("FEIL", r.feil + "\nFilen " + FileName + " er ikke endret.");
  return false;
}

std::string NedlastingsServer() { return ReadStd("NedlastingsServer", "nedlasting.solvanta.no"); }
std::string WebServer() { return ReadStd("WebServer", "www.solvanta.no"); }
// sti is appended right after the server name.
std::string WebURL(const std::string& sti) { return "http://" + WebServer() + sti; }

// Fetched in this order by OppdaterReferansefiler into the xml folder.
const std::vector<std::string> OppdateringsFiler = {
    "materiale.xml", "vesker.xml",     "sveis.xml",       "tappsted.xml", "utstyr.xml",
    "flens.xml",     "flens_ANSI_150.xml", "referanser.xml", "gjenger.xml", "teknisk.css"};

std::string OppdateringsURL(const std::string& navn) { return "http://" + NedlastingsServer() + "/ftp/xml/" + navn; }
std::string BildeURL(const std::string& navn) { return "http://" + NedlastingsServer() + "/ftp/images/" + navn; }

// default.bmp, then ObjektBildeNavn for t 0..11 and u 0..9: 1 + 12 × 10 = 121 names.
std::vector<std::string> BildeFiler() {
  std::vector<std::string> v{"default.bmp"};
  for (int t = 0; t <= 11; ++t)
    for (int u = 0; u <= 9; ++u) v.push_back(ObjektBildeNavn(t, u));
  return v;
}

std::vector<OppdateringsUtfall> OppdaterReferansefiler(const std::string& server, NedlastingsVisning* v) {
  std::string base = server.find("://") == std::string::npos ? "http://" + server : server;
  while (!base.empty() && base.back() == '/') base.pop_back();
  const std::string mappe = SolvantaPath("xml");
  ForceDirectories(mappe);
  std::vector<OppdateringsUtfall> utfall;
  std::string stopp;  // the failed transfer that ends the update
  for (const std::string& navn : OppdateringsFiler) {
    OppdateringsUtfall u{navn, false, {}};
    // After a transfer failure each later file is only listed as not fetched, naming the file that
    // failed.
    if (!stopp.empty()) {
      u.grunn = "ikke hentet etter feilen ved " + stopp;
      utfall.push_back(u);
      continue;
    }
    const std::string url = base + "/ftp/xml/" + navn;
    const NedlastingsResultat r = LastNed(mappe + navn, url, StandardTidsavbrudd(), v,
                                          [&navn](const std::string& del) { return KontrollerNedlasting(navn, del); });
    u.erstattet = r.ok;
    u.grunn = r.feil;
    if (r.ok) LogLine("Lastet ned " + url + " til " + mappe + navn + " (" + std::to_string(r.mottatt) + " byte)");
    else LogLine("FEIL: Oppdatering av " + navn + ": " + r.feil + "; den gamle filen er beholdt");
    // A refused content does not stop the rest, because the server did answer; a transfer failure
    // does.
    if (!r.ok && !r.avvist) stopp = navn;
    utfall.push_back(u);
  }
  return utfall;
}

int HentXMLOppdateringer() {
  EnNedlasting vakt;
  // Returns 0 without downloading when another download command is running.
  if (!vakt.ok) return 0;
  BusyCursor opptatt;
  const auto utfall = OppdaterReferansefiler(NedlastingsServer(), gVisning);
  int n = 0;
  std::string tekst;
  for (const OppdateringsUtfall& u : utfall) {
    if (u.erstattet) ++n;
    else tekst += "\n" + u.navn + ": " + u.grunn;
  }
  if (!tekst.empty())
    platform().MessageBox("FEIL", "Disse filene er ikke oppdatert, de gamle er beholdt:" + tekst);
  return n;
}

int OppdaterBildefiler() {
  const std::string mappe = SolvantaPath("images");
  if (!DirectoryExists(mappe) && !ForceDirectories(mappe)) {
    platform().MessageBox("FEIL", "Kan ikke lage mappen " + mappe);
    return 0;
  }
  int n = 0;
  for (const std::string& navn : BildeFiler()) {
    // Stops at the first image that fails, whose message DownloadHTTPFile already showed; the
    // count is of images fetched before it.
    if (!DownloadHTTPFile(mappe + navn, BildeURL(navn))) break;
    ++n;
  }
  return n;
}

void VisOppdateringsside() { platform().ApneDokument(WebURL("/index.php?valgtside=oppdater.php")); }

std::string ProgramOppdateringTekst() {
  return "Programmet kan ikke oppdatere seg selv på Linux. Oppdater Varnholt med pakkebehandleren, "
         "for eksempel:\n  sudo apt-get update && sudo apt-get install --only-upgrade varnholt\n"
         "Dataoppdateringer og bildefiler hentes fortsatt fra menyen.";
}

// ---- server shortcuts ----

const ServerType ServerTyper[7] = {
    {"SpeedButton1", "FTP-server", "FTP", "21", "FTPLabel"},
    {"SpeedButton2", "Loggserver", "LOG", "80", "LOGLAbel"},
    {"SpeedButton3", "Filserver", "SMB", "445", "SMBLabel"},
    {"SpeedButton4", "Webserver", "HTTP", "80", "HTTPLabel"},
    {"SpeedButton5", "Konfigurasjonserver", "CFG", "21", "CFGLabel"},
    {"SpeedButton6", "Epostserver", "MAIL", "80", "MAILLabel"},
    {"SpeedButton7", "Terminalserver", "RDP", "3389", "RDPLabel"},
};

ServerInnstilling LesServer(const std::string& tag) {
  ServerInnstilling s;
  // Reads from whatever settings file is active; ResetStdSec returns to the standard section so
  // later reads are not made in this one.
  SetStdSec(Seksjon(tag));
  s.name = GetRegStr("name");
  s.server = GetRegStr("server");
  s.folder = GetRegStr("folder");
  s.username = GetRegStr("username");
  // The password is written through EnkelKryptStr and read back through EnkelDeKryptStr.
  s.password = EnkelDeKryptStr(GetRegStr("password"));
  s.port = GetRegStr("port");
  s.ssl = GetRegBoolean("SSL");
  ResetStdSec();
  return s;
}

void LagreServer(const std::string& tag, ServerInnstilling s) {
  // An empty port takes the standard port of the tag's ServerType; a tag not in ServerTyper keeps
  // it empty.
  if (s.port.empty())
    if (const ServerType* t = Type(tag)) s.port = t->standardPort;
  SetStdSec(Seksjon(tag));
  SetRegStr("name", s.name);
  SetRegStr("server", s.server);
  SetRegStr("folder", s.folder);
  SetRegStr("username", s.username);
  SetRegStr("password", EnkelKryptStr(s.password));
  SetRegStr("port", s.port);
  SetRegBoolean("SSL", s.ssl);
  ResetStdSec();
}

std::string ServerName(const std::string& tag) { return LesServer(tag).server; }

int ServerPort(const std::string& tag) {
  const std::string p = LesServer(tag).port;
  char* slutt = nullptr;
  const long v = std::strtol(p.c_str(), &slutt, 10);
  // Gives 0 for an empty, partly numeric ("80x"), negative or over-65535 port.
  if (p.empty() || *slutt != '\0' || v < 0 || v > 65535) return 0;
  return static_cast<int>(v);
}

std::string ServerText(const std::string& tag) {
  const ServerInnstilling s = LesServer(tag);
  // The name first, then the server, then the tag itself.
  if (!s.name.empty()) return s.name;
  if (!s.server.empty()) return s.server;
  return tag;
}

std::string ServerURL(const std::string& tag) {
  const ServerInnstilling s = LesServer(tag);
  const std::string http = s.ssl ? "https://" : "http://";
  // The scheme follows the port, not the tag. 21 gives ftp, 22 sftp with user name and password in
  // the address, 80 http or https by the SSL flag, 445 smb. 3389 gives the path of a newly written
  // RDP file, 10000 and 20000 http(s) with the port, and any other port an empty string.
  switch (ServerPort(tag)) {
    case 21: return "ftp://" + s.server + "/" + s.folder;
    case 22: return "sftp://" + s.username + ":" + s.password + "@" + s.server + "/" + s.folder;
    case 80: return http + s.server + "/" + s.folder;
    // A network share: the desktop's file manager opens it as an smb address.
    case 445: return "smb://" + s.server + "/" + s.folder;
    case 3389: return CreateRDPFile();
    case 10000:
    case 20000: return http + s.server + ":" + s.port;
    default: return "";
  }
}

std::string ServerKlikkURL(const std::string& tag) {
  if (tag == "CFG" && ServerPort(tag) != 22) return "ftp://" + ServerName(tag);
  return ServerURL(tag);
}

std::string CreateRDPFile() {
  const ServerInnstilling s = LesServer("RDP");
  // The path is returned even when saving failed, after the FEIL box has been shown.
  const std::string fil = SolvantaPath("tmp") + "default.rdp";
  ForceDirectories(SolvantaPath("tmp"));
  const char* const linjer[] = {
      "screen mode id:i:2", "desktopwidth:i:1024", "desktopheight:i:768", "session bpp:i:32",
      "winposstr:s:0,3,0,0,800,600", nullptr, "compression:i:1", "keyboardhook:i:2", "audiomode:i:0",
      "redirectprinters:i:1", "redirectcomports:i:0", "redirectsmartcards:i:1", "redirectclipboard:i:1",
      "redirectposdevices:i:0", "displayconnectionbar:i:1", "autoreconnection enabled:i:1",
      "authentication level:i:0", "prompt for credentials:i:0", "negotiate security layer:i:1",
      "remoteapplicationmode:i:0", "disable wallpaper:i:1", "disable full window drag:i:1",
      "allow desktop composition:i:0", "allow font smoothing:i:0", "disable menu anims:i:1",
      "disable themes:i:0", "disable cursor setting:i:0", "bitmapcachepersistenable:i:1",
      "gatewayusagemethod:i:0", "gatewaycredentialssource:i:4", "gatewayprofileusagemethod:i:0",
      "promptcredentialonce:i:1"};
  std::string tekst;
  // The null entry marks where the full address line with the server goes; all lines end in CRLF
  // and are converted to CP-1252 before saving.
  for (const char* l : linjer) tekst += (l ? std::string(l) : "full address:s:" + s.server) + "\r\n";
  tekst += "username:s:" + s.username + "\r\ndrivestoredirect:s:C:;\r\n";
  std::string melding;
  if (LagreInnhold(fil, Utf8ToCp1252(tekst), &melding) != LagreUtfall::Lagret) platform().MessageBox("FEIL", melding);
  return fil;
}

std::string XdgMappe(const std::string& navn, const std::string& reserve) {
  const std::string home = platform().GetEnv("HOME");
  std::string konfig = platform().GetEnv("XDG_CONFIG_HOME");
  if (konfig.empty()) konfig = home + "/.config";
  std::ifstream f(konfig + "/user-dirs.dirs");
  const std::string noekkel = "XDG_" + navn + "_DIR=";
  std::string linje;
  while (std::getline(f, linje)) {
    // Only lines that start with XDG_<navn>_DIR= count; quotes are stripped and a leading $HOME is
    // expanded.
    if (linje.rfind(noekkel, 0) != 0) continue;
    std::string v = linje.substr(noekkel.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
    // A value that is empty or just the home folder is passed over; with no usable line the result
    // is home/reserve.
    if (!v.empty() && v != home && v != home + "/") return v;
  }
  return home + "/" + reserve;
}

std::string MineDokumenterMappe() { return XdgMappe("DOCUMENTS", "Documents"); }
