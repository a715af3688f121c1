#pragma once
// Small text routines shared by the whole program: numbers shown with a full
// stop whatever the locale, numbers read from typed text, Nordic letters
// repaired, file names, starting other programs, password scrambling.
#include <cstdint>
#include <string>

std::string ShortStr(const std::string& text);
std::string ShortNumStr(const std::string& text);
std::string DoubleToStr(uint8_t width, uint8_t decimals, double x);
std::string DoubleToStr2(uint8_t width, uint8_t decimals, double x);
std::string TusenFormat(uint8_t width, uint8_t decimals, double x);
double StrToDouble(const std::string& text);
// True when StrToDouble reads `text` as the number written at its start:
// blanks and a decimal comma are allowed, and words after the number are
// left out ("12 kg" is 12). False when the reading drops characters inside
// the number ("1e3" reads as 13, "1.2.3" as 0) or there is no number.
bool TallSomSkrevet(const std::string& text);
std::string TilWindowsCase(const std::string& text);
std::string DatoStr(uint32_t value);
std::string NewFileExt(const std::string& fileName, const std::string& ext);
// Opens a document, folder or address with the desktop's default program,
// with the busy cursor while it is handed over; never runs it.
void StartProg(const std::string& dokument);
std::string EnkelKryptStr(const std::string& text);
std::string EnkelDeKryptStr(const std::string& text);

// Today's date as the program shows it: "dd.mm.yyyy".
std::string TodayStr();
// Days since 30 December 1899 (the stored date and time format) for now.
double NowAsDateTime();
