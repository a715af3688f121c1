#include "app/inifile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "app/cp1252.h"
#include "app/trygglagring.h"

namespace {

bool SameName(const std::string& a, const std::string& b) { return SameTextIgnoreCase(a, b); }

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Names and values are Windows-1252 on disk. A text the code page cannot
// hold exactly (a folder such as ".../Δata", a database under "Łódź/", bytes
// that are not UTF-8) or that reading would change (blanks at either end, a
// line break) is written instead as the UTF-8 byte order mark followed by
// the text in UTF-8, with '%', '=', line breaks, NUL, blanks at the end and
// bytes that are not UTF-8 written as %XX. No Windows-1252 setting begins with the three
// letters "ï»¿" those bytes stand for (a text that does is itself written in
// this form), so files of older versions read exactly as before.
const std::string kUtf8Mark = "\xEF\xBB\xBF";

bool NeedsUtf8Form(const std::string& text, const std::string& cp, bool key) {
  if (Cp1252ToUtf8(cp) != text || Trim(text) != text) return true;
  if (key && text.find('=') != std::string::npos) return true;
  if (cp.compare(0, kUtf8Mark.size(), kUtf8Mark) == 0) return true;
  if (!cp.empty() && (cp[0] == ';' || cp[0] == '[')) return true;
  return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

std::string EncodeText(const std::string& text, bool key = false) {
  std::string cp = Utf8ToCp1252(text);
  if (!NeedsUtf8Form(text, cp, key)) return cp;
  static const char* hex = "0123456789ABCDEF";
  std::string out = kUtf8Mark;
  // Blanks at the end are escaped too, or reading would trim them away.
  const size_t last = text.find_last_not_of(" \t");
  for (size_t i = 0; i < text.size();) {
    size_t n = Utf8SequenceLength(text, i);
    char c = text[i];
    const bool endBlank = (last == std::string::npos || i > last) && (c == ' ' || c == '\t');
    if (n == 0 || endBlank || c == '%' || c == '=' || c == '\r' || c == '\n' || c == '\0') {
      auto b = static_cast<unsigned char>(c);
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 15];
      ++i;
      continue;
    }
    out.append(text, i, n);
    i += n;
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string DecodeText(const std::string& raw) {
  if (raw.compare(0, kUtf8Mark.size(), kUtf8Mark) != 0) return Cp1252ToUtf8(raw);
  std::string out;
  for (size_t i = kUtf8Mark.size(); i < raw.size(); ++i) {
    int hi, lo;
    if (raw[i] == '%' && i + 2 < raw.size() && (hi = HexDigit(raw[i + 1])) >= 0 &&
        (lo = HexDigit(raw[i + 2])) >= 0) {
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += raw[i];
    }
  }
  return out;
}

}  // namespace

void IniFile::Open(std::string fileName) {
  fileName_ = std::move(fileName);
  sections_.clear();
  modified_ = false;
  // Only a plain file is read: a pipe or a device could block for ever.
  struct stat st {};
  if (::stat(fileName_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  FILE* f = std::fopen(fileName_.c_str(), "rb");
  if (!f) return;
  std::string raw;
  char buf[8192];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) raw.append(buf, n);
  std::fclose(f);

  // Lines that are neither a section nor key=value are skipped; values
  // before the first section have nowhere to live and are dropped too.
  Section* cur = nullptr;
  size_t pos = 0;
  while (pos < raw.size()) {
    size_t end = raw.find('\n', pos);
    if (end == std::string::npos) end = raw.size();
    std::string line = raw.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';') continue;
    if (t.front() == '[' && t.back() == ']') {
      std::string name = DecodeText(t.substr(1, t.size() - 2));
      cur = find(name);
      if (!cur) {
        sections_.push_back({name, {}});
        cur = &sections_.back();
      }
      continue;
    }
    auto eq = line.find('=');
    if (eq == std::string::npos || !cur) continue;
    std::string key = DecodeText(Trim(line.substr(0, eq)));
    if (key.empty()) continue;
    // Blanks around a value are not part of it (a hand-edited "LogToFile = 1 ").
    std::string value = DecodeText(Trim(line.substr(eq + 1)));
    bool found = false;
    for (auto& e : cur->entries)
      if (SameName(e.key, key)) { e.value = value; found = true; break; }
    if (!found) cur->entries.push_back({key, value});
  }
}

IniFile::Section* IniFile::find(const std::string& section) {
  for (auto& s : sections_)
    if (SameName(s.name, section)) return &s;
  return nullptr;
}

const IniFile::Section* IniFile::find(const std::string& section) const {
  for (const auto& s : sections_)
    if (SameName(s.name, section)) return &s;
  return nullptr;
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
  const Section* s = find(section);
  if (!s) return false;
  for (const auto& e : s->entries)
    if (SameName(e.key, key)) return true;
  return false;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const {
  const Section* s = find(section);
  if (!s) return def;
  for (const auto& e : s->entries)
    if (SameName(e.key, key)) return e.value;
  return def;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  const std::string& v = value;
  Section* s = find(section);
  if (!s) {
    sections_.push_back({section, {}});
    s = &sections_.back();
  }
  for (auto& e : s->entries)
    if (SameName(e.key, key)) {
      if (e.value != v) { e.value = v; modified_ = true; }
      return;
    }
  s->entries.push_back({key, v});
  modified_ = true;
}

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> r;
  for (const auto& s : sections_) r.push_back(s.name);
  return r;
}

std::vector<std::string> IniFile::Keys(const std::string& section) const {
  std::vector<std::string> r;
  if (const Section* s = find(section))
    for (const auto& e : s->entries) r.push_back(e.key);
  return r;
}

void IniFile::EraseSection(const std::string& section) {
  for (auto it = sections_.begin(); it != sections_.end(); ++it)
    if (SameName(it->name, section)) {
      sections_.erase(it);
      modified_ = true;
      return;
    }
}

bool IniFile::UpdateFile() {
  if (!modified_ || fileName_.empty()) return true;
  // A file the user may only read is left as it is (the caller says so).
  if (ReadOnly()) return false;
  std::string text;
  for (const auto& s : sections_) {
    text += "[" + EncodeText(s.name) + "]\r\n";
    for (const auto& e : s.entries) text += EncodeText(e.key, true) + "=" + EncodeText(e.value) + "\r\n";
    text += "\r\n";
  }
  // Through the one safe writer: a failed write leaves the file as it was.
  if (LagreInnhold(fileName_, text, &lastError_) == LagreUtfall::Lagret) {
    modified_ = false;
    return true;
  }
  return false;
}

bool IniFile::ReadOnly() const {
  // Also a file without any write permission counts, for root too: like a
  // read-only attribute, it says the file is not to be changed.
  struct stat st {};
  if (fileName_.empty() || ::stat(fileName_.c_str(), &st) != 0) return false;
  return ::faccessat(AT_FDCWD, fileName_.c_str(), W_OK, AT_EACCESS) != 0 ||
         (st.st_mode & 0222) == 0;
}
