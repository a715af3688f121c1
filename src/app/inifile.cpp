#include "app/inifile.h"

#include <unistd.h>

#include <cstdio>
#include <strings.h>

#include "app/cp1252.h"

namespace {

bool SameName(const std::string& a, const std::string& b) {
  // Names are ASCII in practice; strcasecmp also leaves other bytes alone.
  return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

}  // namespace

void IniFile::Open(std::string fileName) {
  fileName_ = std::move(fileName);
  sections_.clear();
  modified_ = false;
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
    line = Cp1252ToUtf8(line);
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';') continue;
    if (t.front() == '[' && t.back() == ']') {
      std::string name = t.substr(1, t.size() - 2);
      cur = find(name);
      if (!cur) {
        sections_.push_back({name, {}});
        cur = &sections_.back();
      }
      continue;
    }
    auto eq = line.find('=');
    if (eq == std::string::npos || !cur) continue;
    std::string key = Trim(line.substr(0, eq));
    if (key.empty()) continue;
    std::string value = line.substr(eq + 1);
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
  // A line break inside a value would split it into two lines on disk.
  std::string v = value;
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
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
  std::string text;
  for (const auto& s : sections_) {
    text += "[" + s.name + "]\r\n";
    for (const auto& e : s.entries) text += e.key + "=" + e.value + "\r\n";
    text += "\r\n";
  }
  text = Utf8ToCp1252(text);
  // Write beside the file and rename, so a crash never leaves half a file.
  std::string tmp = fileName_ + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), fileName_.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  modified_ = false;
  return true;
}

bool IniFile::ReadOnly() const {
  if (access(fileName_.c_str(), F_OK) != 0) return false;
  return access(fileName_.c_str(), W_OK) != 0;
}
