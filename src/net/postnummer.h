#pragma once
// Norwegian postal codes looked up in the postal service's register file
// (import/tilbud5.txt: code, place, municipality number, municipality and
// category letter, separated by tabs).
#include <string>

extern const char* const PostFilnavn;           // "tilbud5.txt"
extern const char* const Fylke[24];
extern const char* const PostKategori[7];
extern const char* const PostKategoriNavn[7];

std::string KategoriNavn(const std::string& kode);
// The county of a municipality number (its first two digits).
std::string FylkeNavn(const std::string& kommunenr);
// The register file, and its address on the postal service's server
// (host: setting "PostnummerServer" of section "STANDARD").
std::string PostFilSti();
std::string PostFilURL();

struct PostnummerSvar {
  bool funnet = false;
  std::string poststed, kommunenr, kommune, fylke, kategori;
};
// False when the register file cannot be opened (the text-file routine has
// then told the user); otherwise true, with svar.funnet telling whether the
// code is in the register.
bool HentPostnummer(const std::string& postnr, PostnummerSvar& svar);
// Fetches the register file with the download window; true when it arrived.
bool LastNedPostfil();
