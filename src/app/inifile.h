#pragma once
// An INI file held in memory: sections and keys compared without regard to
// letter case, order kept, Windows-1252 on disk and UTF-8 inside (text the
// code page cannot hold is kept in a lossless form, see inifile.cpp).
#include <string>
#include <vector>

class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string fileName) { Open(std::move(fileName)); }

  // Reads the whole file; a missing or unreadable file is an empty one.
  void Open(std::string fileName);
  const std::string& FileName() const { return fileName_; }

  bool ValueExists(const std::string& section, const std::string& key) const;
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def = {}) const;
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(const std::string& section) const;
  void EraseSection(const std::string& section);

  // Writes the file when something changed since it was read or written.
  // Returns false when the file could not be written or is read-only (then
  // it is left untouched). A link is written through to its target.
  bool UpdateFile();
  // Why the last UpdateFile failed (Norwegian), empty after a success.
  const std::string& LastError() const { return lastError_; }
  bool Modified() const { return modified_; }
  // True when the file exists and cannot be written.
  bool ReadOnly() const;

 private:
  struct Entry { std::string key, value; };
  struct Section { std::string name; std::vector<Entry> entries; };
  Section* find(const std::string& section);
  const Section* find(const std::string& section) const;
  std::string fileName_;
  std::vector<Section> sections_;
  bool modified_ = false;
  std::string lastError_;
};
