/*
 * Builds e-mail messages and either hands them to an external mail program or delivers them over
 * SMTP through libcurl. SendEpost reads the per-user settings. It then either starts the command
 * that EpostProgramKommando builds, or passes an Epost to the window callback stored by
 * SetEpostVindu. That window's Send goes through SendFraVindu, which reads the connection with
 * LesSmtpOppsett and calls SendSMTP. SendSMTP checks the recipients with Mottakere, builds the
 * whole MIME text with LagMelding, and streams it to libcurl through the Les callback. The helpers
 * in the anonymous namespace do the encoding: base64, encoded words, header folding and CRLF line
 * ends.
 */
#include "net/epost.h"

#include <curl/curl.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>

#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "net/nedlasting.h"
#include "net/nettfeil.h"
#include "settings/Innstillinger.h"
#include "Varvindu/Varvindu.h"

namespace {

// Set by SetEpostVindu and called by SendEpost when no external program is configured; while it is
// empty, SendEpost shows nothing at all.
std::function<void(const Epost&)> gVindu;

const char* const B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Base64 with '=' padding, traced on "Ma": the loop is skipped because 0 + 2 < 2 fails, so the
// tail branch builds v from two bytes and gives three characters plus one '=', that is "TWE=".
std::string Base64(const std::string& data) {
  std::string ut;
  // Four characters for every started group of three bytes, so 4 bytes reserve 8.
  ut.reserve((data.size() + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size, not i < size - 2, so inputs shorter than two bytes cannot wrap the
  // unsigned subtraction.
  for (; i + 2 < data.size(); i += 3) {
    const uint32_t v = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8) | uint8_t(data[i + 2]);
    // Takes the 24 bits six at a time from the top, shifting by 18, 12, 6 and 0.
    for (int k = 18; k >= 0; k -= 6) ut += B64[(v >> k) & 63];
  }
  if (i < data.size()) {
    uint32_t v = uint8_t(data[i]) << 16;
    if (i + 1 < data.size()) v |= uint8_t(data[i + 1]) << 8;
    ut += B64[(v >> 18) & 63];
    ut += B64[(v >> 12) & 63];
    // With one leftover byte this third character is '=' as well: one byte gives two characters
    // and "==", two bytes give three characters and "=".
    ut += i + 1 < data.size() ? B64[(v >> 6) & 63] : '=';
    ut += '=';
  }
  return ut;
}

// Base64 in lines of 76 characters, each ended by CRLF.
std::string Base64Linjer(const std::string& data) {
  const std::string b = Base64(data);
  std::string ut;
  // The last line may be shorter than 76, and empty data gives an empty string with no CRLF.
  for (size_t i = 0; i < b.size(); i += 76) ut += b.substr(i, 76) + "\r\n";
  return ut;
}

// False for any control byte below 0x20 (tab, CR and LF included) or any byte from 0x80 up; DEL
// passes, and an empty string counts as plain.
bool BareAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80 || c < 0x20) return false;
  return true;
}

// Encoded words of UTF-8, whole characters, at most 42 bytes each, one a
// line, so that even the first line after "Subject: " stays within 78.
std::string KodedeOrd(const std::string& s) {
  std::string ut;
  size_t i = 0;
  while (i < s.size()) {
    size_t j = i;
    while (j < s.size()) {
      // The character's length comes from its UTF-8 lead byte, so a chunk never ends inside a
      // multi-byte character; ASCII and stray continuation bytes count as one.
      size_t n = 1;
      const unsigned char c = s[j];
      if (c >= 0xF0) n = 4;
      else if (c >= 0xE0) n = 3;
      else if (c >= 0xC0) n = 2;
      // 42 bytes become 56 base64 characters; with the 12 of "=?UTF-8?B?" and "?=" that is 68, and
      // 77 after "Subject: ". A character is at most 4 bytes, so every chunk takes at least one
      // character and the loop ends.
      if (j - i + n > 42) break;
      j += n;
    }
    // Each later word goes on a continuation line: CRLF then a space folds the header.
    if (!ut.empty()) ut += "\r\n ";
    ut += "=?UTF-8?B?" + Base64(s.substr(i, j - i)) + "?=";
    i = j;
  }
  return ut;
}

// A header text: plain ASCII folded before a space so lines stay near 78
// (`forst` characters already stand on the first line); else, or when a word
// is too long to fold, encoded words.
std::string HodeTekst(const std::string& s, size_t forst = 9) {
  if (!BareAscii(s)) return KodedeOrd(s);
  std::string ut;
  // linje counts the characters on the current output line, starting from what the caller says
  // already stands before the text.
  size_t linje = forst, i = 0;
  while (i < s.size()) {
    // Spaces travel with the word after them: no line of only spaces.
    const size_t ordStart = s.find_first_not_of(' ', i);
    // The chunk from i to j is the spaces before a word plus the word; when only spaces remain, it
    // runs to the end.
    size_t j = ordStart == std::string::npos ? std::string::npos : s.find(' ', ordStart);
    if (j == std::string::npos) j = s.size();
    // A chunk over 70 characters cannot fit on a fresh line, so the whole text is encoded instead,
    // and encoded words can be split.
    if (j - i > 70) return KodedeOrd(s);
    // Folds only before a chunk that starts with a space, and never before the first one, so CRLF
    // plus that space is a legal fold. Example: at 70 characters a 6-character chunk reaching 76
    // stays, while a 10-character one reaching 80 starts a new line counted as 10.
    if (linje + (j - i) > 78 && i > 0 && s[i] == ' ') {
      ut += "\r\n";
      linje = 0;
    }
    ut += s.substr(i, j - i);
    linje += j - i;
    i = j;
  }
  return ut;
}

// A display name: as it is when only plain words, quoted when it has a
// comma, parenthesis or other special, encoded words when not ASCII or long.
std::string VisningsNavn(const std::string& s) {
  // A name over 60 characters is encoded rather than quoted, since encoded words can be split over
  // lines.
  if (!BareAscii(s) || s.size() > 60) return KodedeOrd(s);
  bool enkel = true;
  for (unsigned char c : s)
    if (!std::isalnum(c) && !std::strchr(" !#$%&'*+-/=?^_`{|}~", c)) enkel = false;
  // A name of only spaces is quoted too, so some visible token stands before the address.
  if (enkel && s.find_first_not_of(' ') != std::string::npos) return s;
  std::string ut = "\"";
  for (char c : s) {
    // Backslash-escapes the two characters that would end or break the quoted string.
    if (c == '"' || c == '\\') ut += '\\';
    ut += c;
  }
  return ut + "\"";
}

// Line breaks and other control characters would end a header early.
std::string EnLinje(std::string s) {
  // Every byte below 0x20, tab included, becomes a space, so the length stays the same.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return s;
}

std::string FilNavnDel(const std::string& sti) {
  // The part after the last slash or backslash: the whole path when there is none, empty when the
  // path ends in a separator.
  const size_t p = sti.find_last_of("/\\");
  return p == std::string::npos ? sti : sti.substr(p + 1);
}

// RFC 2231: filename*=UTF-8''percent-encoded.
std::string ProsentKodet(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string ut;
  for (unsigned char c : s) {
    // Unreserved characters stay; every other byte becomes %XX in upper-case hex, each byte of a
    // UTF-8 character separately, so 'ø' (C3 B8) gives %C3%B8.
    if (std::isalnum(c) || std::strchr("-._~", c)) ut += static_cast<char>(c);
    else {
      ut += '%';
      ut += hex[c >> 4];
      ut += hex[c & 15];
    }
  }
  return ut;
}

std::string AsciiNavn(const std::string& s) {
  std::string ut;
  // Used only on names that passed BareAscii, so in practice this replaces '"', '\\' and DEL,
  // which would end, escape or spoil the quoted filename.
  for (unsigned char c : s) ut += (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') ? static_cast<char>(c) : '_';
  return ut;
}

// Body text with CRLF line ends.
std::string CrLf(const std::string& s) {
  std::string ut;
  for (size_t i = 0; i < s.size(); ++i) {
    // CRs are dropped, so LF and CRLF input both end as one CRLF and a lone CR disappears.
    if (s[i] == '\r') continue;
    if (s[i] == '\n') ut += "\r\n";
    else ut += s[i];
  }
  return ut;
}

std::string Datohode() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  // localtime_r and tm_gmtoff are POSIX and glibc extensions, not standard C++.
  localtime_r(&t, &tm);
  char buf[64];
  // English names are part of the mail format, whatever the locale.
  static const char* dager[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* mnd[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Offset in minutes east of UTC: +02:00 gives 120 and "+0200"; −03:30 gives −210 and "−0330"
  // from 3 hours and 30 minutes.
  const long off = tm.tm_gmtoff / 60;
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", dager[tm.tm_wday], tm.tm_mday,
                mnd[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec, off < 0 ? '-' : '+',
                std::labs(off) / 60, std::labs(off) % 60);
  return buf;
}

std::string Tilfeldig(int n) {
  // Seeded once per process; the 20 characters make the Message-ID local part and the 24 the MIME
  // boundary.
  static std::mt19937_64 rng(std::random_device{}());
  const char* tegn = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string s;
  for (int i = 0; i < n; ++i) s += tegn[rng() % 36];
  return s;
}

bool GyldigAdresse(const std::string& a) {
  const size_t at = a.find('@');
  // Needs an '@' with something before and after the first one; further '@' signs are not checked.
  if (at == std::string::npos || at == 0 || at + 1 == a.size()) return false;
  // The address is written inside <...> in both the header and the SMTP commands and is joined
  // with commas, so these characters, space and controls would break either.
  for (unsigned char c : a)
    if (c <= 0x20 || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' || c == 0x7F) return false;
  return true;
}

// Upload position for libcurl's read callback; data points to SendSMTP's message, which lives
// until curl_easy_perform returns.
struct Leser {
  const std::string* data;
  size_t pos = 0;
};

size_t Les(char* buf, size_t size, size_t n, void* bruker) {
  auto* l = static_cast<Leser*>(bruker);
  // Copies at most the buffer's size * n bytes of what is left; once pos reaches the end this
  // returns 0, which ends the upload.
  const size_t mengde = std::min(size * n, l->data->size() - l->pos);
  std::memcpy(buf, l->data->data() + l->pos, mengde);
  l->pos += mengde;
  return mengde;
}

void Logg(const SmtpOppsett& o, const std::string& s) {
  if (o.logg) LogLine("SMTP: " + s);
}

}  // namespace

std::string FileURL(const std::string& Path) {
  std::string p = Path;
  for (char& c : p)
    if (c == '\\') c = '/';
  // A Linux path already begins with the slash.
  return (!p.empty() && p[0] == '/') ? "file://" + p : "file:///" + p;
}

EksternKommando EpostProgramKommando(const std::string& mailProgram, const std::string& To,
                                     const std::string& Subject, const std::string& Body,
                                     const std::string& Attachment) {
  EksternKommando k;
  // Notes gets only the recipient as a mailto: URL; subject, body and attachment are not passed.
  if (mailProgram == "Lotus Notes") {
    k.program = "notes";
    k.args = {"mailto:" + To};
    return k;
  }
  std::string program;
  bool somUrl = false;
  if (mailProgram == "Mozilla") program = "mozilla";
  else if (mailProgram == "Thunderbird") program = "thunderbird";
  else if (mailProgram == "SeaMonkey") {
    program = "seamonkey";
    somUrl = true;
  }
  if (!program.empty()) {
    // One argument after -compose; the program splits it at the commas.
    std::string p = "to='" + To + "'";
    if (!Subject.empty()) p += ",subject=" + Subject;
    if (!Body.empty()) p += ",body='" + Body + "'";
    // Only SeaMonkey gets the attachment as a file URL; Mozilla and Thunderbird get the path as it
    // is.
    if (!Attachment.empty()) p += ",attachment='" + (somUrl ? FileURL(Attachment) : Attachment) + "'";
    k.program = program;
    k.args = {"-compose", p};
    return k;
  }
  // The desktop's own mail program.
  k.program = "xdg-email";
  // Unknown or empty program names end here: options first, the recipient last as a plain
  // argument, left out when empty.
  if (!Subject.empty()) k.args.insert(k.args.end(), {"--subject", Subject});
  if (!Body.empty()) k.args.insert(k.args.end(), {"--body", Body});
  if (!Attachment.empty()) k.args.insert(k.args.end(), {"--attach", Attachment});
  if (!To.empty()) k.args.push_back(To);
  return k;
}

SmtpOppsett LesSmtpOppsett() {
  SmtpOppsett o;
  // When the main file is active it swaps to the user file for the reads and back at the end, so
  // the caller's active file is unchanged.
  const bool bruker = UserIniActive();
  if (!bruker) SwapToUserIni();
  SetStdSec("Smtp");
  o.server = GetRegStr("ServerName");
  o.logg = GetRegBoolean("LogSMTP");
  o.palogging = GetRegInt("SMTPAuthenticationType") >= 1;
  o.bruker = GetRegStr("ServerUser");
  o.passord = GetRegStr("ServerPassword");
  const int32_t k = GetRegInt("SMTPKryptering");
  // Stored 1 means STARTTLS and 2 means SMTPS; any other value means no encryption.
  o.kryptering = k == 1 ? SmtpKryptering::StartTLS : k == 2 ? SmtpKryptering::SMTPS : SmtpKryptering::Ingen;
  o.port = SmtpPortFor(GetRegInt("SMTPPort"), k);
  SetStdSec("Email");
  o.fraAdresse = GetRegStr("PersonalEmail");
  o.fraNavn = GetRegStr("EmailName");
  ResetStdSec();
  if (!bruker) SwapToMainIni();
  // The no-progress timeout comes from the shared network timeout setting, not from section Smtp.
  o.tidsavbrudd = StandardTidsavbrudd().stopp;
  return o;
}

std::vector<std::string> Mottakere(const std::string& tekst, std::string& feil) {
  std::vector<std::string> v;
  feil.clear();
  size_t i = 0;
  // Uses <= so the piece after the last separator is still read; i = j + 1 past the end stops the
  // loop.
  while (i <= tekst.size()) {
    size_t j = tekst.find_first_of(",;", i);
    if (j == std::string::npos) j = tekst.size();
    std::string a = tekst.substr(i, j - i);
    // A control character other than tab rejects the whole text: feil names that piece and the
    // list is empty.
    for (unsigned char c : a)
      if (c < 0x20 && c != '\t') {
        feil = a;
        return {};
      }
    const size_t lt = a.find('<'), gt = a.rfind('>');
    // Keeps what stands between the first '<' and the last '>', so "Ola <a@b>" gives a@b.
    if (lt != std::string::npos && gt != std::string::npos && gt > lt) a = a.substr(lt + 1, gt - lt - 1);
    const size_t s = a.find_first_not_of(" \t"), e = a.find_last_not_of(" \t");
    // Trims spaces and tabs; empty pieces, as in "a@b,,c@d" or a trailing ';', are skipped, not
    // errors.
    a = s == std::string::npos ? "" : a.substr(s, e - s + 1);
    if (!a.empty()) {
      if (!GyldigAdresse(a)) {
        feil = a;
        return {};
      }
      v.push_back(a);
    }
    i = j + 1;
  }
  return v;
}

bool LagMelding(const Epost& e, const SmtpOppsett& o, std::string& melding, std::string& feil) {
  std::string vedlegg;
  if (!e.vedlegg.empty()) {
    // The attachment is read whole into memory, so a file that cannot be read fails before any
    // header is built.
    std::ifstream f(e.vedlegg, std::ios::binary);
    if (!f) {
      feil = "Kan ikke lese vedlegget " + e.vedlegg;
      return false;
    }
    std::ostringstream s;
    s << f.rdbuf();
    if (f.bad()) {
      feil = "Kan ikke lese vedlegget " + e.vedlegg;
      return false;
    }
    vedlegg = s.str();
  }
  // The error text is not used: a recipient text with errors gives an empty list and so an empty
  // To header.
  std::string ignorert;
  const std::vector<std::string> til = Mottakere(e.til, ignorert);
  std::string m;
  m += "Date: " + Datohode() + "\r\n";
  const std::string avsender = o.fraNavn.empty() ? "" : VisningsNavn(EnLinje(o.fraNavn));
  // Counts from the last line break when KodedeOrd split the name, else the whole name's length.
  const size_t sisteLinje = avsender.size() - (avsender.rfind('\n') == std::string::npos ? 0 : avsender.rfind('\n'));
  // When that line plus the address passes 70, the address goes on a continuation line; a
  // 40-character name and a 35-character address give 75 and fold.
  const bool brett = sisteLinje + o.fraAdresse.size() > 70;
  m += "From: " + (avsender.empty() ? "" : avsender + (brett ? "\r\n " : " ")) + "<" + o.fraAdresse + ">\r\n";
  std::string tilHode;
  for (const std::string& a : til) tilHode += (tilHode.empty() ? "" : ", ") + a;
  m += "To: " + tilHode + "\r\n";
  m += "Subject: " + HodeTekst(EnLinje(e.emne)) + "\r\n";
  // The sender's domain names the Message-ID; the fixed domain stands only when the sender address
  // has no '@'.
  const std::string domene = o.fraAdresse.find('@') != std::string::npos
                                 ? o.fraAdresse.substr(o.fraAdresse.find('@') + 1) : "varnholt.local";
  m += "Message-ID: <" + Tilfeldig(20) + "@" + domene + ">\r\n";
  m += "MIME-Version: 1.0\r\n";
  m += "X-Mailer: Varnholt 6.18\r\n";
  // The body is always base64, so UTF-8 text and long lines pass unchanged.
  const std::string tekst = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                            Base64Linjer(CrLf(e.tekst));
  if (e.vedlegg.empty()) {
    m += tekst;
  } else {
    // '_' is not in the base64 alphabet, so no line of the base64 parts can contain the boundary.
    const std::string grense = "=_varnholt_" + Tilfeldig(24);
    const std::string navn = FilNavnDel(e.vedlegg);
    m += "Content-Type: multipart/mixed; boundary=\"" + grense + "\"\r\n\r\n";
    m += "--" + grense + "\r\n" + tekst;
    m += "--" + grense + "\r\n";
    // A name with Norwegian letters travels encoded (RFC 2231, and RFC 2047
    // for the older readers that look at the type's name).
    const bool ascii = BareAscii(navn);
    m += "Content-Type: application/octet-stream; name=\"" + (ascii ? navn : HodeTekst(navn)) + "\"\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    // ASCII names use a quoted filename; others use the RFC 2231 form on a continuation line.
    m += ascii ? "Content-Disposition: attachment; filename=\"" + AsciiNavn(navn) + "\""
               : "Content-Disposition: attachment;\r\n filename*=UTF-8''" + ProsentKodet(navn);
    m += "\r\n\r\n" + Base64Linjer(vedlegg);
    m += "--" + grense + "--\r\n";
  }
  melding = std::move(m);
  return true;
}

SendResultat SendSMTP(const Epost& e, const SmtpOppsett& o) {
  InitNett();
  SendResultat r;
  std::string feil;
  // Checks run in this order: recipient syntax, at least one recipient, a server, a valid sender.
  // The first failure returns its message before anything is built or sent.
  const std::vector<std::string> til = Mottakere(e.til, feil);
  if (!feil.empty()) {
    r.feil = "Ugyldig epostadresse: " + feil;
    return r;
  }
  if (til.empty()) {
    r.feil = "Ingen mottager er oppgitt";
    return r;
  }
  if (o.server.empty()) {
    r.feil = "Ingen utgående epostserver (SMTP) er satt opp";
    return r;
  }
  if (!GyldigAdresse(o.fraAdresse)) {
    r.feil = "Avsenderadressen er ikke satt opp riktig: " + o.fraAdresse;
    return r;
  }
  std::string melding;
  if (!LagMelding(e, o, melding, r.feil)) return r;

  Logg(o, GetBrukerNavn() + " tillates tilgang");
  std::string liste;
  for (const std::string& a : til) liste += (liste.empty() ? "" : ", ") + a;
  Logg(o, "fra " + o.fraAdresse + " til " + liste + " via " + o.server);

  const std::string url = std::string(o.kryptering == SmtpKryptering::SMTPS ? "smtps://" : "smtp://") + o.server +
                          ":" + std::to_string(o.port);
  CURL* c = curl_easy_init();
  if (!c) {
    r.feil = "Nettverksbiblioteket kunne ikke startes";
    return r;
  }
  curl_slist* rcpt = nullptr;
  // Each recipient goes into the RCPT list in angle brackets; the list must outlive
  // curl_easy_perform and is freed after cleanup.
  for (const std::string& a : til) rcpt = curl_slist_append(rcpt, ("<" + a + ">").c_str());
  const std::string fra = "<" + o.fraAdresse + ">";
  Leser leser{&melding};
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, fra.c_str());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_READFUNCTION, Les);
  curl_easy_setopt(c, CURLOPT_READDATA, &leser);
  // The exact size lets libcurl know the end of the upload, where Les also returns 0.
  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(melding.size()));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // The connect timeout is at most 15 seconds; below 1 byte per second for tidsavbrudd seconds the
  // transfer stops, and 600 seconds end any send.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, std::min<long>(15, o.tidsavbrudd));
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, o.tidsavbrudd);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 600L);
  // CURLUSESSL_ALL makes the send fail when the server does not take STARTTLS, rather than going
  // on unencrypted.
  if (o.kryptering == SmtpKryptering::StartTLS) curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  if (!o.sjekkSertifikat) {
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 0L);
  }
  if (o.palogging) {
    curl_easy_setopt(c, CURLOPT_USERNAME, o.bruker.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, o.passord.c_str());
  }
  const CURLcode rc = curl_easy_perform(c);
  long svar = 0;
  // The last SMTP reply code must be read before cleanup frees the handle; it stays 0 when no
  // reply came.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &svar);
  curl_easy_cleanup(c);
  curl_slist_free_all(rcpt);
  if (rc == CURLE_OK) {
    // These three log lines are written after the whole exchange, not as each event happens.
    Logg(o, "tilkoblet " + o.server);
    Logg(o, "melding sendt");
    Logg(o, "koblet fra " + o.server);
    r.ok = true;
    return r;
  }
  // 530 without a configured login means the server wants one. With a login, 530, 534, 535 or
  // libcurl's login error mean refused credentials. Any other code from 400 up is a refused
  // message, and the rest is libcurl's error text.
  Logg(o, "Kan ikke sende melding til " + o.server);
  // A refused login says so, not that the message was refused.
  if (svar == 530 && !o.palogging)
    r.feil = "Serveren " + o.server + " krever pålogging med brukernavn og passord (svar 530)";
  else if (rc == CURLE_LOGIN_DENIED || svar == 530 || svar == 534 || svar == 535)
    r.feil = "Serveren " + o.server + " godtok ikke brukernavnet eller passordet" +
             (svar >= 400 ? " (svar " + std::to_string(svar) + ")" : "");
  else if (svar >= 400)
    r.feil = "Serveren " + o.server + " avviste meldingen (svar " + std::to_string(svar) + ")";
  else
    r.feil = CurlFeilTekst(rc, o.server + ":" + std::to_string(o.port));
  return r;
}

std::string SisteMottaker() {
  // Swaps to the user file only when the main one is active, and back afterwards.
  const bool bruker = UserIniActive();
  if (!bruker) SwapToUserIni();
  const std::string s = GetRegStr("LastEmailAddress");
  if (!bruker) SwapToMainIni();
  return s;
}

bool SendFraVindu(const Epost& e) {
  BusyCursor opptatt;
  // The recipient text is stored before sending, so it is kept even when sending fails.
  SwapToUserIni();
  SetRegStr("LastEmailAddress", e.til);
  SwapToMainIni();
  const SendResultat r = SendSMTP(e, LesSmtpOppsett());
  if (!r.ok) platform().MessageBox("FEIL", "Sending mislyktes: " + r.feil);
  return r.ok;
}

void SetEpostVindu(std::function<void(const Epost&)> vis) { gVindu = std::move(vis); }

void SendEpost(const std::string& To, const std::string& Subject, const std::string& Body,
               const std::string& Attachment) {
  // Reads Smtp settings from the user file on every call and leaves the program name in the global
  // MailProgramName.
  SwapToUserIni();
  SetStdSec("Smtp");
  MailProgramName = GetRegStr("MailProgram");
  const bool ekstern = GetRegBoolean("ExternalProgram");
  ResetStdSec();
  SwapToMainIni();
  if (!ekstern) {
    // Fields go to the window in Epost order: til, emne, tekst, vedlegg.
    if (gVindu) gVindu(Epost{To, Subject, Body, Attachment});
    return;
  }
  const EksternKommando k = EpostProgramKommando(MailProgramName, To, Subject, Body, Attachment);
  if (!platform().StartArgs(k.program, k.args, ""))
    platform().MessageBox("FEIL", "Kan ikke starte epostprogrammet " + k.program);
}

void SendDatabasefil() {
  // No recipient is given; the user fills it in.
  SendEpost("", "Rørfil fra Varnholt", "Sender rørfil.", DataArk.PointerFileName);
}

void SendObjektfil() {
  // Falls back to the stored setting when the name in memory is empty; with both empty the mail
  // goes without an attachment.
  const std::string fil = SisteObjektFilNavn.empty() ? GetRegStr("SisteObjektFilNavn") : SisteObjektFilNavn;
  SendEpost("", "Rørobjekt", "Sender rørfil (objekt).", fil);
}
