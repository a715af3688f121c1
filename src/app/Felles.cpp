/*
 * Text helpers for the whole program. Numbers are formatted with std::to_chars, which always
 * writes a full stop. DoubleToStr, DoubleToStr2 and TusenFormat then trim or group the result,
 * with width 100 meaning "no padding". StrToDouble reads typed text leniently and returns 0 for
 * anything it cannot parse. TallSomSkrevet compares that reading with a strict parse of the number
 * at the start. The remaining routines handle dates, file extensions, opening documents and a
 * byte-shift scramble over Windows-1252.
 */
#include "app/Felles.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "app/cp1252.h"
#include "app/platform.h"

// Only spaces are trimmed, not tabs. An all-blank or empty text gives "".
std::string ShortStr(const std::string& text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  size_t e = text.find_last_not_of(' ');
  return text.substr(b, e - b + 1);
}

// Inner spaces go as well. Trailing zeros are cut only when a dot is present: "1 200.500" gives
// "1200.5", "1.000" gives "1", and "100" stays "100".
std::string ShortNumStr(const std::string& text) {
  std::string s;
  for (char c : ShortStr(text))
    if (c != ' ') s += c;
  if (s.find('.') != std::string::npos)
    while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

namespace {

// x with exactly `decimals` digits after a full stop, right-aligned to at
// least `width` characters. to_chars never looks at the locale.
std::string FixedPoint(unsigned width, unsigned decimals, double x) {
  std::string s;
  if (std::isnan(x)) s = "NAN";
  else if (std::isinf(x)) s = x < 0 ? "-INF" : "INF";
  else {
    char buf[800];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, static_cast<int>(decimals));
    // The buffer holds any fixed-format double, so the "0" fallback covers only a conversion
    // error.
    s = r.ec == std::errc() ? std::string(buf, r.ptr) : "0";
    // Only the sign of an all-zero result is removed: "-0.00" becomes "0.00", while "-0.01" keeps
    // its minus.
    if (s == "-0" || s.rfind("-0.", 0) == 0) {
      // A negative value that rounds to zero is shown without its sign.
      if (s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    }
  }
  // Width pads but never truncates.
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

std::string TrimLeft(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b);
}

// True when `s` ends with `tail` and its first occurrence is that end.
bool FirstAtEnd(const std::string& s, const std::string& tail) {
  auto p = s.find(tail);
  return p != std::string::npos && p + tail.size() == s.size();
}

}  // namespace

std::string DoubleToStr(uint8_t width, uint8_t decimals, double x) {
  std::string s = FixedPoint(width, decimals, x);
  // Width 0 with 0 decimals means automatic format: two decimals with trailing zeros removed, so
  // 3.10 gives "3.1" and 5.0 gives "5".
  if (width == 0 && decimals == 0) {
    s = TrimLeft(FixedPoint(12, 2, x));
    while (!s.empty() && s.back() == '0' && s.find('.') != std::string::npos) s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // Width 100 pads to 100 characters and then strips the padding, so the number comes out
  // unpadded.
  if (width == 100) s = TrimLeft(s);
  return s;
}

std::string DoubleToStr2(uint8_t width, uint8_t decimals, double x) {
  std::string s = FixedPoint(width, decimals, x);
  // FirstAtEnd strips a zero tail only when it is the first such pattern in the text. So "12.000"
  // becomes "12" and "10.0" becomes "10", but "1.05" stays, because its ".0" is not at the end.
  if (FirstAtEnd(s, ".000")) s.resize(s.size() - 4);
  if (FirstAtEnd(s, ".00")) s.resize(s.size() - 3);
  if (FirstAtEnd(s, ".0")) s.resize(s.size() - 2);
  if (width == 100) s = TrimLeft(s);
  return s;
}

std::string TusenFormat(uint8_t width, uint8_t decimals, double x) {
  std::string s = DoubleToStr(width, decimals, x);
  auto dot = s.find('.');
  // p is the 1-based position of the dot, or one past the end when there is none. Both insertions
  // use the original p; the first is to the right of the second, so it does not shift it.
  long p = dot == std::string::npos ? static_cast<long>(s.size()) + 1 : static_cast<long>(dot) + 1;
  auto insertBefore = [&](long pos) {
    size_t idx = pos < 1 ? 0 : static_cast<size_t>(pos - 1);
    s.insert(idx, " ");
  };
  // For "1234567.89", p is 8: a space goes before index 4 and then before index 1, giving "1 234
  // 567.89". For "12.5" both positions clamp to 0, so two spaces are prepended.
  insertBefore(p - 3);
  insertBefore(p - 6);
  return s;
}

double StrToDouble(const std::string& text) {
  std::string s;
  // Any character other than a sign, dot, capital E or digit is dropped silently. This is why "12
  // kg" reads as 12 and "1e3" reads as 13.
  for (char c : text) {
    if (c == ' ') continue;
    if (c == ',') c = '.';
    if (c == '+' || c == '-' || c == '.' || c == 'E' || (c >= '0' && c <= '9')) s += c;
  }
  // Optional sign, digits with an optional fraction, optional exponent.
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  size_t mant = i, digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  // A text with no digits, such as "-" or ".", gives 0.
  if (digits == 0) return 0;
  // The sign stays outside num because from_chars rejects a leading '+'. The sign is applied to
  // the result at the end.
  std::string num = s.substr(mant, i - mant);
  if (i < s.size() && s[i] == 'E') {
    size_t e = i + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    size_t ed = e;
    while (e < s.size() && std::isdigit(static_cast<unsigned char>(s[e]))) ++e;
    if (e == ed) return 0;
    num += "e" + s.substr(i + 1, e - i - 1);
    i = e;
  }
  // Leftover characters, as in "1.2.3" or "5-", make the whole reading 0.
  if (i != s.size()) return 0;
  double v = 0;
  auto r = std::from_chars(num.data(), num.data() + num.size(), v);
  // Overflow, such as "1E999", also gives 0.
  if (r.ec != std::errc() || !std::isfinite(v)) return 0;
  return neg ? -v : v;
}

bool TallSomSkrevet(const std::string& text) {
  std::string s;
  for (char c : text)
    if (c != ' ') s += c == ',' ? '.' : c;
  // The number at the start as it is written, with either letter for the exponent.
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t e = i + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    const size_t ed = e;
    while (e < s.size() && std::isdigit(static_cast<unsigned char>(s[e]))) ++e;
    // An exponent letter with no digits is left out of the number, so "12e" compares as 12.
    if (e > ed) i = e;
  }
  std::string num = s.substr(0, i);
  if (!num.empty() && num[0] == '+') num.erase(0, 1);
  for (char& c : num)
    if (c == 'e') c = 'E';
  double skrevet = 0;
  const auto r = std::from_chars(num.data(), num.data() + num.size(), skrevet);
  if (r.ec != std::errc() || r.ptr != num.data() + num.size() || !std::isfinite(skrevet)) return false;
  // A decimal comma passes both readings: "12,5" gives 12.5 on each side.
  return StrToDouble(text) == skrevet;
}

std::string TilWindowsCase(const std::string& text) {
  static const struct { const char* from; const char* to; } kMap[] = {
      {"\xC2\x8F", "Å"}, {"\xC2\x9D", "Ø"}, {"ø", "°"}, {"\xE2\x80\x98", "æ"},
      {"\xE2\x80\x99", "Æ"}, {"\xE2\x80\xA0", "å"}, {"\xE2\x80\xBA", "ø"}};
  std::string out;
  out.reserve(text.size());
  // At each position the first kMap entry whose bytes match is used; otherwise one byte is copied.
  // Replaced text is never scanned again.
  for (size_t i = 0; i < text.size();) {
    bool hit = false;
    for (const auto& m : kMap) {
      size_t n = std::char_traits<char>::length(m.from);
      if (text.compare(i, n, m.from) == 0) {
        out += m.to;
        i += n;
        hit = true;
        break;
      }
    }
    if (!hit) out += text[i++];
  }
  return out;
}

std::string TodayStr() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  return buf;
}

double NowAsDateTime() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Days from 30.12.1899 to 1.1.1970 are 25569; local time as the desktop shows it.
  double secs = static_cast<double>(t) + static_cast<double>(tm.tm_gmtoff);
  return 25569.0 + secs / 86400.0;
}

std::string DatoStr(uint32_t value) {
  if (value == 0) return TodayStr();
  auto two = [](unsigned v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  // Day comes from bits 0–7, month from bits 8–15 and the last field from bits 24–31; bits 16–23
  // are ignored. For example, 0x18000C05 gives "05.12.24". Zero instead gives TodayStr's
  // four-digit year form.
  return two(value & 0xFF) + "." + two((value >> 8) & 0xFF) + "." + two((value >> 24) & 0xFF);
}

std::string NewFileExt(const std::string& fileName, const std::string& ext) {
  // The first dot is used, so "a.b.txt" with "pdf" gives "a.pdf".
  auto dot = fileName.find('.');
  if (dot == std::string::npos) return fileName + "." + ext;
  return fileName.substr(0, dot + 1) + ext;
}

void StartProg(const std::string& dokument) {
  // The busy cursor lasts until the hand-over returns.
  BusyCursor busy;
  platform().ApneDokument(dokument);
}

std::string EnkelKryptStr(const std::string& text) {
  std::string cp = Utf8ToCp1252(text);
  for (size_t i = 0; i < cp.size(); ++i)
    cp[i] = static_cast<char>(static_cast<unsigned char>(cp[i]) + (i + 1));
  return Cp1252ToUtf8("z" + cp + "2");
}

std::string EnkelDeKryptStr(const std::string& text) {
  std::string cp = Utf8ToCp1252(text);
  if (cp.size() < 2) return "";
  // The first and last bytes are removed without being checked, and the remaining bytes are
  // shifted back down by their position.
  cp = cp.substr(1, cp.size() - 2);
  for (size_t i = 0; i < cp.size(); ++i)
    cp[i] = static_cast<char>(static_cast<unsigned char>(cp[i]) - (i + 1));
  return Cp1252ToUtf8(cp);
}
