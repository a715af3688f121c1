#pragma once
// A stored text field of capacity N: one length byte (0..N) followed by N
// Windows-1252 bytes, N+1 bytes in all. Bytes after the text are not
// significant. A length byte that claims more than N is read as N.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "app/cp1252.h"

template <size_t N>
struct ShortString {
  static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");
  uint8_t len;
  char data[N];

  size_t size() const { return len > N ? N : len; }
  // The raw Windows-1252 bytes.
  std::string raw() const { return std::string(data, size()); }
  void setRaw(std::string_view cp) {
    size_t n = cp.size() > N ? N : cp.size();
    len = static_cast<uint8_t>(n);
    if (n) std::memcpy(data, cp.data(), n);
  }
  // UTF-8 views, as used everywhere inside the program.
  std::string str() const { return Cp1252ToUtf8(raw()); }
  void set(std::string_view utf8) { setRaw(Utf8ToCp1252(utf8)); }
  ShortString& operator=(std::string_view utf8) { set(utf8); return *this; }
  void clear() { len = 0; std::memset(data, 0, N); }
  bool empty() const { return size() == 0; }
};
static_assert(sizeof(ShortString<19>) == 20);
static_assert(sizeof(ShortString<255>) == 256);
