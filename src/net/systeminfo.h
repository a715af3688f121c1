#pragma once
// Facts for the system information window, the TCP connection test and the
// offshore colour chart.
#include <cstdint>
#include <string>
#include <vector>

extern std::string ProgramLabelName;  // set by the first window that shows it
extern const char* const InitVersjon;   // "5.36"
extern const char* const BuildNr;       // "519"
extern const char* const BuildDato;     // "30.10.2011"
extern const char* const HarveskVersjon;
extern const char* const DatabaseKomponentVersjon;
extern const char* const RapportgeneratorVersjon;

// Physical memory in bytes and the memory load in percent (from /proc/meminfo).
struct Minne {
  uint64_t totalt = 0;
  int last = 0;
};
Minne LesMinne(const std::string& meminfo = "/proc/meminfo");
// Bytes as whole kilobytes with a blank between each group of three digits
// and " KB" after: 2147483648 gives "2 097 152 KB".
std::string MinneTekst(uint64_t bytes);
std::string ProsentTekst(int prosent);  // "37 %"

// 0 when a TCP connection to host:port could be opened (and closed again),
// -1 when not; `feil` tells why in Norwegian.
int TcpTilkobling(const std::string& host, int port, long tidsavbrudd, std::string& feil);

// The offshore colour chart: medium, colour name, swatch as 0xRRGGBB.
struct OffshoreFarge {
  const char* medium;
  const char* farge;
  uint32_t rgb;
};
extern const OffshoreFarge OffshoreFarger[9];
