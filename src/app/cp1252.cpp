#include "app/cp1252.h"

#include <cstdint>

namespace {

// Code points of the bytes 0x80..0x9F. The five bytes Windows-1252 leaves
// unassigned map to the C1 control of the same number so that nothing is lost.
const char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when invalid.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& c) {
  auto b = static_cast<uint8_t>(s[i]);
  size_t n;
  if (b < 0x80) { c = b; return 1; }
  if ((b & 0xE0) == 0xC0) { n = 2; c = b & 0x1F; }
  else if ((b & 0xF0) == 0xE0) { n = 3; c = b & 0x0F; }
  else if ((b & 0xF8) == 0xF0) { n = 4; c = b & 0x07; }
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    auto cb = static_cast<uint8_t>(s[i + k]);
    if ((cb & 0xC0) != 0x80) return 0;
    c = (c << 6) | (cb & 0x3F);
  }
  // Overlong forms are not UTF-8.
  if ((n == 2 && c < 0x80) || (n == 3 && c < 0x800) || (n == 4 && c < 0x10000) || c > 0x10FFFF)
    return 0;
  return n;
}

char ToCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int k = 0; k < 32; ++k)
    if (kHigh[k] == c) return static_cast<char>(0x80 + k);
  return '?';
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t c;
    size_t n = DecodeUtf8(utf8, i, c);
    if (n == 0) {  // not UTF-8: keep the byte as it is
      out += utf8[i];
      ++i;
      continue;
    }
    out += ToCp1252(c);
    i += n;
  }
  return out;
}

std::string Cp1252ToUtf8(std::string_view cp) {
  std::string out;
  out.reserve(cp.size() + cp.size() / 4);
  for (char ch : cp) {
    auto b = static_cast<uint8_t>(ch);
    if (b < 0x80) out += ch;
    else if (b < 0xA0) AppendUtf8(out, kHigh[b - 0x80]);
    else AppendUtf8(out, b);
  }
  return out;
}

bool HeltUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    char32_t c;
    const size_t n = DecodeUtf8(s, i, c);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";
}  // namespace

std::string TekstTilFil(std::string_view utf8) {
  std::string cp = Utf8ToCp1252(utf8);
  // A text of other bytes than UTF-8 is kept as the bytes it is; a
  // Windows-1252 text that would read as a byte order mark is written in
  // the marked form too.
  if (HeltUtf8(utf8) && (Cp1252ToUtf8(cp) != utf8 || cp.compare(0, kBom.size(), kBom) == 0))
    return std::string(kBom) + std::string(utf8);
  return cp;
}

std::string TekstFraFil(std::string_view bytes) {
  if (bytes.substr(0, kBom.size()) == kBom) {
    // A Windows-1252 file of the user's may begin with the letters "ï»¿"
    // too: only a rest that is all UTF-8 is read as UTF-8.
    const std::string_view rest = bytes.substr(kBom.size());
    if (HeltUtf8(rest)) return std::string(rest);
  }
  return Cp1252ToUtf8(bytes);
}

size_t Utf8Length(std::string_view utf8) {
  size_t n = 0;
  for (char ch : utf8)
    if ((static_cast<uint8_t>(ch) & 0xC0) != 0x80) ++n;
  return n;
}

size_t Utf8SequenceLength(std::string_view utf8, size_t i) {
  char32_t c;
  return i < utf8.size() ? DecodeUtf8(utf8, i, c) : 0;
}

namespace {

// Upper case of one character through Windows-1252; characters the code
// page does not hold are their own upper case.
uint8_t UpperCp1252(uint8_t b) {
  if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) return b - 0x20;
  if (b == 0x9A || b == 0x9C || b == 0x9E) return b - 0x10;
  if (b == 0xFF) return 0x9F;
  return b;
}

// The character of a text at s[i], folded to upper case, and i moved past
// it; a byte that is not UTF-8 stands for itself, kept apart from every
// character.
char32_t FoldedAt(std::string_view s, size_t& i) {
  char32_t c;
  const size_t n = DecodeUtf8(s, i, c);
  if (n == 0) return static_cast<char32_t>(0x110000 + static_cast<uint8_t>(s[i++]));
  i += n;
  const char b = ToCp1252(c);
  if (b == '?' && c != '?') return c;
  const auto u = UpperCp1252(static_cast<uint8_t>(b));
  return u < 0x80 || u >= 0xA0 ? static_cast<char32_t>(u) : kHigh[u - 0x80];
}

}  // namespace

// Character by character without building copies: the settings file is
// searched by name for every value the calculations read.
bool SameTextIgnoreCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const auto x = static_cast<uint8_t>(a[i]), y = static_cast<uint8_t>(b[j]);
    if (x < 0x80 && y < 0x80) {
      if (x != y && UpperCp1252(x) != UpperCp1252(y)) return false;
      ++i;
      ++j;
      continue;
    }
    if (FoldedAt(a, i) != FoldedAt(b, j)) return false;
  }
  return i == a.size() && j == b.size();
}

namespace {
std::string MapCase(std::string_view utf8, bool upper) {
  // Letters outside ASCII are mapped through Windows-1252, which holds
  // every letter the program's texts use.
  std::string cp = Utf8ToCp1252(utf8);
  for (char& ch : cp) {
    auto b = static_cast<uint8_t>(ch);
    if (upper) {
      b = UpperCp1252(b);
    } else {
      if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) b += 0x20;
      else if (b == 0x8A || b == 0x8C || b == 0x8E) b += 0x10;
      else if (b == 0x9F) b = 0xFF;
    }
    ch = static_cast<char>(b);
  }
  return Cp1252ToUtf8(cp);
}
}  // namespace

std::string Utf8Upper(std::string_view utf8) { return MapCase(utf8, true); }
std::string Utf8Lower(std::string_view utf8) { return MapCase(utf8, false); }
