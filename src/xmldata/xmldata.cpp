/*
 * Reads and writes line-based XML, one file open at a time, with all state in globals. xmlcreate,
 * the xmlnew* writers, xmlendobject and xmlclose produce an indented document; xmlopen,
 * xmlseekobject and xmlstring with its typed wrappers read one back. Each element is expected on a
 * line of its own: ReadLine strips attributes and records each line's end offset in lineEnd, so a
 * field search that runs past its object can step back with xmlseeklastpos. Written values are
 * escaped, given character references and have six letters replaced, and reading reverses this;
 * errors go through the replaceable melding callback.
 */
#include "xmldata/xmldata.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/Felles.h"
#include "app/cp1252.h"
#include "app/textfil.h"

const char* const XMLVersionName = "Solvanta XMLAPI";
const char* const XMLVersion = "1.30";

std::string xmlfilename;
std::string xmlline;
// Lines read or written so far; when reading it is also the index in lineEnd of the current line.
int32_t XMLlinecount = 0;
// Nesting depth of open objects while writing; Indent adds one tab on top for the root.
int32_t XMLTabCOunt = 0;
std::string xmlroot;
std::string xmlobject;
std::string xmlparamline;
// True when no file is open or the last object search found nothing.
bool xmlEndfile = true;
// Set from the encoding declaration seen while reading; only "UTF-8" changes how lines and values
// are decoded.
std::string xmlencoding = "iso-8859-1";

void nullmelding(int level, const std::string& text) {
  if (VerboseLogging) LogLine("XML: " + std::to_string(level) + " " + text);
}
// Replaceable message callback; the default only logs, and only when verbose logging is on.
XmlMeldingProc melding = nullmelding;

// Paired by index with NorCharXML; xmlconvert and UTFtoISO replace one set with the other.
const char* const NorChar[6] = {"æ", "ø", "å", "Æ", "Ø", "Å"};
const char* const NorCharXML[6] = {"Ã¦", "Ã¸", "Ã¥", "Ã†", "Ã˜", "Ã…"};

namespace {

TextFile xmlfile;
bool skriver = false;        // the open file was made by xmlcreate
bool skrivefeil = false;     // a line could not be written
// lineEnd[n] is the file offset just after line n (lineEnd[0] = 0), so a
// search can step back to any line without reading the file again.
std::vector<long> lineEnd;

// The search resumes after each replacement, so a replacement that contains from is not replaced
// again; an empty from would never advance, hence the guard.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  size_t p = 0;
  while ((p = s.find(from, p)) != std::string::npos) {
    s.replace(p, from.size(), to);
    p += to.size();
  }
}

// Checks lead and continuation byte structure only; two-byte sequences with a lead below 0xC2 are
// refused. Example: C3 A5 passes, while a lone C3 at the end fails because i + 2 > n.
bool ValidUtf8(const std::string& s) {
  size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > n) return false;
    if (len == 2 && c < 0xC2) return false;  // overlong
    for (int k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

// A raw line as the program's UTF-8 text. The file is single-byte, the six
// letters arriving as their two-character forms; a file that declares
// UTF-8 and really is UTF-8 on this line (from another editor) is taken as
// it stands, which gives the same letters.
std::string LineToUtf8(const std::string& raw) {
  if (xmlencoding == "UTF-8" && ValidUtf8(raw)) return raw;
  return Cp1252ToUtf8(raw);
}

std::string Escape(const std::string& v) {
  std::string out;
  out.reserve(v.size());
  // CR and LF become character references so every value stays on one line, which the line-based
  // reader needs.
  for (char c : v) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\r': out += "&#13;"; break;
      case '\n': out += "&#10;"; break;
      default: out += c;
    }
  }
  return out;
}

// A character the file's single-byte code page cannot hold is written as a
// character reference, which the reader turns back into the character.
std::string TegnReferanser(const std::string& v) {
  std::string out;
  out.reserve(v.size());
  for (size_t i = 0; i < v.size();) {
    const size_t n = Utf8SequenceLength(v, i);
    // A sequence length below 2 copies one byte as it is.
    if (n < 2) {
      out += v[i];
      ++i;
      continue;
    }
    const std::string tegn = v.substr(i, n);
    if (Utf8ToCp1252(tegn) == "?") {
      // Rebuilds the code point from the lead byte's payload bits and six bits per continuation
      // byte; for C4 81 that is 4 << 6 | 1 = 257, written as "&#257;".
      unsigned long cp = static_cast<unsigned char>(tegn[0]) & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
      for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(tegn[k]) & 0x3F);
      out += "&#" + std::to_string(cp) + ";";
    } else {
      out += tegn;
    }
    i += n;
  }
  return out;
}

// Encodes one code point; Unescape passes only values up to 0x10FFFF, which fit in four bytes.
void AppendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

// Decodes the five named entities and decimal or hex character references; anything else,
// including zero, surrogates and values above 0x10FFFF, is copied as text one character at a time.
// Example: "&#10;" gives a newline, while "&#xD800;" stays as written.
std::string Unescape(const std::string& v) {
  if (v.find('&') == std::string::npos) return v;
  std::string out;
  out.reserve(v.size());
  size_t i = 0;
  while (i < v.size()) {
    if (v[i] == '&') {
      size_t semi = v.find(';', i);
      // A '&' whose ';' is more than ten characters away is kept as text.
      if (semi != std::string::npos && semi - i <= 10) {
        std::string ent = v.substr(i + 1, semi - i - 1);
        const char* named = ent == "amp" ? "&" : ent == "lt" ? "<" : ent == "gt" ? ">"
                          : ent == "quot" ? "\"" : ent == "apos" ? "'" : nullptr;
        if (named) {
          out += named;
          i = semi + 1;
          continue;
        }
        if (ent.size() >= 2 && ent[0] == '#') {
          bool hex = ent[1] == 'x' || ent[1] == 'X';
          std::string digits = ent.substr(hex ? 2 : 1);
          bool ok = !digits.empty();
          unsigned long cp = 0;
          for (char d : digits) {
            int val = d >= '0' && d <= '9' ? d - '0'
                    : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                    : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10 : -1;
            if (val < 0) { ok = false; break; }
            cp = cp * (hex ? 16 : 10) + val;
            if (cp > 0x10FFFF) { ok = false; break; }
          }
          if (ok && cp != 0 && !(cp >= 0xD800 && cp <= 0xDFFF)) {
            AppendUtf8(out, cp);
            i = semi + 1;
            continue;
          }
        }
      }
    }
    out += v[i++];
  }
  return out;
}

namespace {

void WriteLine(const std::string& text) {
  // After the first failure every later write is skipped, so the error is reported once and
  // XMLlinecount stops counting.
  if (!xmlfile.f || skrivefeil) return;
  if (Writelntextfile(xmlfile, text) != 0) {
    skrivefeil = true;
    melding(XmlSkrivefeil, "Skrivefeil i " + xmlfilename);
    return;
  }
  ++XMLlinecount;
}

// Depth plus one tabs, a negative depth counting as zero; the declaration and root lines are
// written without it.
std::string Indent() { return std::string(static_cast<size_t>(XMLTabCOunt < 0 ? 0 : XMLTabCOunt) + 1, '\t'); }

std::string ParamText() {
  // The attributes are consumed by the next tag written, so a caller's xmlparamline applies to
  // that one tag only.
  std::string p = xmlparamline.empty() ? std::string() : " " + xmlparamline;
  xmlparamline.clear();
  return p;
}

// Reads the next raw line; false at the end of the file.
bool ReadRawLine(std::string& raw) {
  raw.clear();
  if (!xmlfile.f) return false;
  int c;
  bool any = false;
  while ((c = std::fgetc(xmlfile.f)) != EOF) {
    any = true;
    // Reads byte by byte up to LF; a last line without LF still counts, and a CR before the LF is
    // dropped.
    if (c == '\n') break;
    raw += static_cast<char>(c);
  }
  if (!any) return false;
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  return true;
}

// The next line into xmlline, attributes removed; false at the end.
bool ReadLine() {
  std::string raw;
  if (!ReadRawLine(raw)) return false;
  ++XMLlinecount;
  // lineEnd grows to hold the new count, and ftell after the read is where line XMLlinecount ends.
  if (static_cast<size_t>(XMLlinecount) >= lineEnd.size()) lineEnd.resize(XMLlinecount + 1);
  lineEnd[XMLlinecount] = std::ftell(xmlfile.f);
  xmlline = LineToUtf8(raw);
  // The encoding declaration is seen here, after this line was converted, so it takes effect from
  // the next line on.
  xmlstripparam();
  return true;
}

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

bool ContainsNoCase(const std::string& s, const std::string& part) {
  auto lower = [](std::string t) {
    for (char& c : t)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return t;
  };
  return Contains(lower(s), lower(part));
}

std::string Trim(const std::string& s) {
  // Any byte up to and including the space counts as a blank, control characters too.
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// Decimal int32 with optional sign and surrounding blanks.
bool ParseInt(const std::string& text, int32_t& out) {
  std::string t = Trim(text);
  if (t.empty()) return false;
  size_t i = 0;
  bool neg = false;
  if (t[0] == '+' || t[0] == '-') {
    neg = t[0] == '-';
    i = 1;
  }
  if (i >= t.size()) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
    // The magnitude may reach 2147483648 so that -2147483648 parses; the range check after
    // applying the sign rejects +2147483648.
    if (v > 2147483648LL) return false;
  }
  if (neg) v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Integer value of a field; text that is no integer reads as 0 and is
// reported, so one bad cell does not end a whole file.
int32_t FeltHeltall(const std::string& name, bool& ok) {
  std::string v = xmlstring(name);
  ok = true;
  // An empty or absent field reads as 0 without a message.
  if (v.empty()) return 0;
  int32_t n = 0;
  if (!ParseInt(v, n)) {
    ok = false;
    melding(XmlUgyldigTall, "Ugyldig heltall i <" + name + "> i " + xmlfilename + ": " + v);
    return 0;
  }
  return n;
}

}  // namespace

// ---- conversions

std::string xmlconvert(const std::string& text) {
  std::string s = text;
  // Applied last when writing; UTFtoISO undoes it when reading a UTF-8 file.
  for (int i = 0; i < 6; ++i) ReplaceAll(s, NorChar[i], NorCharXML[i]);
  return s;
}

std::string UTFtoISO(const std::string& text) {
  std::string s = text;
  for (int i = 0; i < 6; ++i) ReplaceAll(s, NorCharXML[i], NorChar[i]);
  return s;
}

// Removes attributes: for each '="' it erases from the first blank before it through the closing
// quote, one attribute per pass. Example: <a x="1">v</a> becomes <a>v</a>.
void xmlstripparam() {
  if (Contains(xmlline, "encoding=\"")) {
    // Declarations in lower case ("utf-8") are common from other editors.
    if (ContainsNoCase(xmlline, "UTF-8")) xmlencoding = "UTF-8";
    if (ContainsNoCase(xmlline, "iso-8859-1")) xmlencoding = "iso-8859-1";
  }
  xmlline = Trim(xmlline);
  size_t p;
  while ((p = xmlline.find("=\"")) != std::string::npos) {
    xmlline.erase(p, 2);
    size_t q = xmlline.find('"', p);                 // end of the value
    size_t sp = xmlline.find(' ');                   // start of the first attribute
    size_t from = (sp != std::string::npos && sp < p) ? sp : p;
    size_t to = q == std::string::npos ? xmlline.size() : q + 1;
    xmlline.erase(from, to - from);
  }
}

// ---- writing

bool xmlcreate(const std::string& fileName, const std::string& root, const std::string& styleSheet) {
  // Any open file is closed first, so only one file is open at a time.
  if (xmlfile.f) xmlclose();
  XMLlinecount = 0;
  XMLTabCOunt = 0;
  skrivefeil = false;
  lineEnd.assign(1, 0);
  xmlfilename = fileName;
  if (createtextfile(xmlfile, fileName) != 0) {
    xmlfile.f = nullptr;
    skriver = false;
    xmlroot.clear();
    xmlparamline.clear();
    xmlEndfile = true;
    melding(XmlKanIkkeLage, "Kan ikke lage " + fileName);
    return false;
  }
  skriver = true;
  xmlroot = root;
  WriteLine("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>");
  if (!styleSheet.empty()) WriteLine("<?xml-stylesheet href=\"" + styleSheet + "\" type=\"text/css\" ?>");
  // Attributes set before the call go on the root tag.
  WriteLine("<" + root + ParamText() + ">");
  xmlparamline.clear();
  xmlEndfile = false;
  // False if opening succeeded but a header line could not be written.
  return !skrivefeil;
}

void xmlnewobject(const std::string& name) {
  // Remembers only the innermost name, which xmlendobject clears, so an empty name closes just
  // that object and outer objects need their names given.
  xmlobject = name;
  WriteLine(Indent() + "<" + name + ParamText() + ">");
  ++XMLTabCOunt;
}

void xmlendobject(const std::string& name) {
  // Depth goes down before writing so the closing tag lines up with its opening tag.
  if (XMLTabCOunt > 0) --XMLTabCOunt;
  WriteLine(Indent() + "</" + (name.empty() ? xmlobject : name) + ">");
  xmlobject.clear();
}

void xmlnewstring(const std::string& name, const std::string& value) {
  // Escaping comes first so the '&' of the references added next is not escaped again.
  WriteLine(Indent() + "<" + name + ParamText() + ">" + xmlconvert(TegnReferanser(Escape(value))) + "</" + name + ">");
}

void xmlnewinteger(const std::string& name, int32_t value) { xmlnewstring(name, std::to_string(value)); }

void xmlnewdoublefmt(const std::string& name, int decimals, double value) {
  // Decimals are clamped to 0..30 before the cast to uint8_t.
  if (decimals < 0) decimals = 0;
  if (decimals > 30) decimals = 30;
  xmlnewstring(name, DoubleToStr2(0, static_cast<uint8_t>(decimals), value));
}

// Written as 1 or 0; xmlboolean counts only exactly 1 as true.
void xmlnewboolean(const std::string& name, bool value) { xmlnewstring(name, value ? "1" : "0"); }

// Writes the root closing tag and flushes only for a file made by xmlcreate; returns false on a
// close failure or any earlier write failure, and with no file open it only resets state and
// returns true.
bool xmlclose() {
  bool ok = true;
  if (xmlfile.f) {
    if (skriver && !xmlroot.empty()) WriteLine("</" + xmlroot + ">");
    if (skriver && std::fflush(xmlfile.f) != 0 && !skrivefeil) {
      skrivefeil = true;
      melding(XmlSkrivefeil, "Skrivefeil i " + xmlfilename);
    }
    if (closetextfile(xmlfile) != 0) {
      melding(XmlLukkefeil, "Feil under lukking av fil");
      ok = false;
    }
    if (skriver && skrivefeil) ok = false;
  }
  xmlfile.f = nullptr;
  skriver = false;
  skrivefeil = false;
  xmlroot.clear();
  xmlEndfile = true;
  return ok;
}

// ---- reading

bool xmlopen(const std::string& fileName) {
  if (xmlfile.f) xmlclose();
  std::string path = fileName;
  std::error_code ec;
  if (!fileName.empty()) {
    // Made absolute when possible so messages show the full path; an empty name or a directory
    // fails like a file that cannot be opened.
    auto abs = std::filesystem::absolute(fileName, ec);
    if (!ec) path = abs.string();
  }
  xmlfilename = path;
  XMLlinecount = 0;
  XMLTabCOunt = 0;
  xmlline.clear();
  xmlobject.clear();
  lineEnd.assign(1, 0);
  skriver = false;
  skrivefeil = false;
  if (path.empty() || std::filesystem::is_directory(path, ec) || opentextfile(xmlfile, path) != 0) {
    xmlfile.f = nullptr;
    melding(XmlKanIkkeApne, "Kan ikke åpne " + path);
    xmlEndfile = true;
    return false;
  }
  xmlEndfile = false;
  // Cleared so that xmlclose writes no closing tag into a file opened for reading.
  xmlroot.clear();
  return true;
}

// Scans forward from the current line for a line containing <name>, attributes already stripped;
// on a miss the file is left at its end and xmlEOF becomes true, and the search never returns to
// the start.
bool xmlseekobject(const std::string& name) {
  xmlobject = name;
  const std::string tag = "<" + name + ">";
  while (ReadLine()) {
    if (Contains(xmlline, tag)) {
      xmlEndfile = false;
      return true;
    }
  }
  xmlEndfile = true;
  return false;
}

// True when the current line holds the closing tag of the object last sought or written.
bool xmlEndOfObject() { return Contains(xmlline, "</" + xmlobject + ">"); }

bool xmlEOF() { return xmlEndfile; }

// Rereads line XMLlinecount from its start, restoring xmlline; a count of 0 or one not recorded
// goes back to the file start with an empty line. Example: count 5 seeks to lineEnd[4], and
// ReadLine makes the count 5 again.
void xmlseeklastpos() {
  if (!xmlfile.f) return;
  int32_t n = XMLlinecount;
  if (n < 0 || static_cast<size_t>(n) >= lineEnd.size()) n = 0;
  if (n == 0) {
    std::fseek(xmlfile.f, 0, SEEK_SET);
    XMLlinecount = 0;
    xmlline.clear();
    return;
  }
  std::fseek(xmlfile.f, lineEnd[n - 1], SEEK_SET);
  XMLlinecount = n - 1;
  if (!ReadLine()) xmlline.clear();
}

// Looks in the current line first, then reads forward until the tag or the object's closing tag; a
// miss returns to the starting line, so fields are found in file order and one already passed is
// not found.
std::string xmlstring(const std::string& name) {
  // Gives empty text while writing or when no file is open.
  if (!xmlfile.f || skriver) return {};
  const std::string tag = "<" + name + ">";
  size_t p = xmlline.find(tag);
  if (p == std::string::npos) {
    const int32_t start = XMLlinecount;
    bool found = false;
    while (ReadLine()) {
      if (Contains(xmlline, tag)) {
        found = true;
        break;
      }
      if (xmlEndOfObject()) break;
    }
    if (!found) {
      XMLlinecount = start;
      xmlseeklastpos();
      return {};
    }
    p = xmlline.find(tag);
  }
  // The value runs to the closing tag on the same line, or to the line end if there is none.
  std::string value = xmlline.substr(p + tag.size());
  size_t e = value.find("</" + name + ">");
  if (e != std::string::npos) value.erase(e);
  // For UTF-8 files the six letters are mapped back before entities are decoded.
  if (xmlencoding == "UTF-8") value = UTFtoISO(value);
  return Unescape(value);
}

// 0 for an empty field, and also for invalid text, which FeltHeltall reports.
int32_t xmlinteger(const std::string& name) {
  bool ok;
  return FeltHeltall(name, ok);
}

double xmldouble(const std::string& name) { return StrToDouble(xmlstring(name)); }

bool xmlboolean(const std::string& name) {
  bool ok;
  // Only exactly 1 is true; 2, empty or invalid text read as false.
  return FeltHeltall(name, ok) == 1;
}
