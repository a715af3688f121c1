#pragma once
// Downloads over HTTP, the maker's update commands and the configured
// servers of the shortcut window (their settings, addresses and the remote
// desktop file).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the download window shows. The core calls it from the transfer; the
// window installs itself with SetNedlastingsVisning.
class NedlastingsVisning {
 public:
  virtual ~NedlastingsVisning() = default;
  virtual void Start(const std::string& fil, const std::string& url) {}
  // `storrelse` is the expected number of bytes, 0 or less when unknown.
  virtual void Fremdrift(int64_t mottatt, int64_t storrelse) {}
  // True when the user asked to stop.
  virtual bool Avbrutt() { return false; }
  virtual void Slutt() {}
};
void SetNedlastingsVisning(NedlastingsVisning* v);
NedlastingsVisning* GetNedlastingsVisning();

// Time limits of one transfer, in seconds.
struct Tidsavbrudd {
  long tilkobling = 15;  // to open the connection
  long stopp = 30;       // with no byte received
  long totalt = 1800;    // the whole transfer
};
// The limits from the settings ("STANDARD", NettTidsavbrudd: the stall limit
// in seconds; the connect limit is half of it, at most 15 s).
Tidsavbrudd StandardTidsavbrudd();

struct NedlastingsResultat {
  bool ok = false;
  long httpStatus = 0;
  int64_t mottatt = 0;
  int64_t forventet = -1;  // -1 when the server did not say
  std::string feil;        // Norwegian, for the user
  bool avvist = false;     // it all arrived, but the content is not what the file must hold
};

// Checks a downloaded file (its path) before it replaces another: empty when
// it may, else why not.
using InnholdsKontroll = std::function<std::string(const std::string& fil)>;

// Fetches `url` into `fil`: the body goes to `fil` + ".part" beside it, which
// replaces `fil` (through the safe writer) only after a complete transfer
// with status 200 and the announced length, and when `kontroll` accepts it.
// On failure the part file is removed and `fil` is left as it was.
NedlastingsResultat LastNed(const std::string& fil, const std::string& url, const Tidsavbrudd& t,
                            NedlastingsVisning* v, const InnholdsKontroll& kontroll = {});

// What a downloaded file must be to replace the file `navn` of the program:
// a reference file of its kind with at least one entry, the style sheet a
// style sheet and not a web page, a picture a BMP picture, the postal
// register text with a line of code and place. Other names are not checked. Empty when `fil` may replace it, else why not.
std::string KontrollerNedlasting(const std::string& navn, const std::string& fil);

// The program's download: progress in the installed window, a failure shown
// to the user in a "FEIL" box and logged. True when `FileName` was replaced.
bool DownloadHTTPFile(const std::string& FileName, const std::string& URL);

// Hosts of the maker's servers and of the postal register ("STANDARD":
// NedlastingsServer, WebServer, PostnummerServer).
std::string NedlastingsServer();
std::string WebServer();
std::string WebURL(const std::string& sti);

// The files of the data update, in the order fetched, and their addresses.
extern const std::vector<std::string> OppdateringsFiler;
std::string OppdateringsURL(const std::string& navn);  // .../ftp/xml/NAME
std::string BildeURL(const std::string& navn);          // .../ftp/images/NAME
// The picture names of the picture update: default.bmp, then pipe0000.bmp .. pipe1109.bmp.
std::vector<std::string> BildeFiler();

// The outcome of the data update for one file.
struct OppdateringsUtfall {
  std::string navn;
  bool erstattet = false;
  std::string grunn;  // why the old file was kept
};
// Fetches the files of the data update from `server` (a host, host:port or
// an address beginning with http:// or https://) into the "xml" folder. A
// file whose content is wrong is kept and the next one fetched; a failed
// transfer stops the rest, which are kept. One outcome per file, in order.
std::vector<OppdateringsUtfall> OppdaterReferansefiler(const std::string& server, NedlastingsVisning* v);

// "Hent XML-oppdateringer fra internett" and "Oppdater bildefiler": stop at
// the first failed transfer (a data file with the wrong content is kept and
// the update goes on); what was not replaced is shown in one "FEIL" box.
// Return the number of files replaced.
int HentXMLOppdateringer();
int OppdaterBildefiler();
// "Vis oppdateringsmappe på internett".
void VisOppdateringsside();
// "Oppdater programmet direkte fra internett": not possible here; the text
// that tells the user what to do instead.
std::string ProgramOppdateringTekst();

// Server shortcuts: the kinds in the order of the setup buttons.
struct ServerType {
  const char* knapp;
  const char* tittel;
  const char* tag;
  const char* standardPort;
  const char* etikett;
};
extern const ServerType ServerTyper[7];

struct ServerInnstilling {
  std::string name, server, folder, username, password, port;  // password in clear
  bool ssl = false;
};
ServerInnstilling LesServer(const std::string& tag);
// Stores the values; an empty port takes the kind's default.
void LagreServer(const std::string& tag, ServerInnstilling s);

std::string ServerName(const std::string& tag);
int ServerPort(const std::string& tag);
std::string ServerText(const std::string& tag);
std::string ServerURL(const std::string& tag);
// The address opened by a click on the kind's label.
std::string ServerKlikkURL(const std::string& tag);
// Writes tmp/default.rdp for the terminal server; returns its path.
std::string CreateRDPFile();

// The folder shortcuts: "Mine dokumenter" (the XDG documents folder).
std::string MineDokumenterMappe();
// The XDG user folder of `navn` (DOCUMENTS, PICTURES, ...), from
// xdg-user-dir or ~/.config/user-dirs.dirs; HOME + fallback when unset.
std::string XdgMappe(const std::string& navn, const std::string& reserve);
