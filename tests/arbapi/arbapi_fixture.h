#pragma once
// Shared fixture of the database tests: a private folder, the settings the
// editor uses, and small helpers that read the file back byte by byte.
#include <cstdint>
#include <cstring>
#include <string>

#include "app/hs_reg.h"
#include "app/textfil.h"
#include "arbapi/arbapi.h"
#include "support/testenv.h"

class ArbapiTest : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    LogToFile = true;
    VerboseLogging = false;
    Settings(true, false, 0);
    file = root + "test.fluxa";
  }
  void TearDown() override {
    ark.Done();
    VarnholtTest::TearDown();
  }
  // The database settings read on every open.
  static void Settings(bool autoCreate, bool cache, int autoCreateRecords, bool backup = false,
                       bool readOnly = false) {
    SetStdSec("ARBOLINK-SERVER");
    SetRegBoolean("AutoCreateDatabase", autoCreate);
    SetRegBoolean("ReadOnlyDatabase", readOnly);
    SetRegBoolean("DatabaseCache", cache);
    SetRegBoolean("DatabaseCacheRead", cache);
    SetRegBoolean("CreateBackup", backup);
    SetRegInt("AutoCreateRecords", autoCreateRecords);
    ResetStdSec();
  }
  std::string Bytes() const { return ReadFileBytes(file); }
  static int32_t I32(const std::string& b, size_t off) {
    int32_t v = 0;
    if (off + 4 <= b.size()) std::memcpy(&v, b.data() + off, 4);
    return v;
  }
  static uint16_t U16(const std::string& b, size_t off) {
    uint16_t v = 0;
    if (off + 2 <= b.size()) std::memcpy(&v, b.data() + off, 2);
    return v;
  }
  // The stored name text of a 264-byte record at `off`.
  static std::string NameAt(const std::string& b, size_t off) {
    if (off + 9 > b.size()) return {};
    uint8_t len = static_cast<uint8_t>(b[off + 8]);
    return b.substr(off + 9, len);
  }
  bool LogHas(const std::string& part) const {
    for (const auto& l : LogStrings)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  tDataPointer& dp() { return ark.DataPointer; }
  // Opens `file` as the editor does (created when missing).
  void OpenNew(int autoCreateRecords = 0, bool cache = false) {
    Settings(true, cache, autoCreateRecords);
    ark.Create(file);
    ASSERT_TRUE(ark.IsOpen());
  }

  std::string file;
  tDataArk ark;
};
