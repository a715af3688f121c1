// The component record as a storage format, and the one field table that
// the export, the inspector and the calculator read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <set>

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_felt.h"

namespace {

// Random bytes first, then each string's length byte is brought within its capacity and each F64
// value replaced by a finite number in ±1e6, so every field can pass through text and back
// unchanged.
RorRecord Tilfeldig(unsigned seed) {
  std::mt19937 rng(seed);
  RorRecord r;
  auto* b = reinterpret_cast<unsigned char*>(&r);
  for (size_t i = 0; i < sizeof r; ++i) b[i] = static_cast<unsigned char>(rng());
  // Numbers that survive a trip through text: finite, with all their digits.
  std::uniform_real_distribution<double> tall(-1e6, 1e6);
  for (const RorFelt& f : RorFelter()) {
    // With a capacity of 31, as Material has, a length byte of 200 becomes 200 % 31 = 14.
    if (f.type == FeltType::Str) b[f.offset] %= f.storrelse;  // a length within the capacity
    if (f.type == FeltType::F64)
      for (int i = 0; i < f.antall; ++i) {
        const double v = tall(rng);
        std::memcpy(b + f.offset + i * 8, &v, 8);
      }
  }
  return r;
}

std::string Bytes(const RorRecord& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// Offset of the first byte that differs, -1 when none (short failure output).
long ForsteForskjell(const RorRecord& a, const RorRecord& b) {
  // The first differing byte is reported rather than the whole record, which would make failure
  // output unreadable.
  const std::string x = Bytes(a), y = Bytes(b);
  for (size_t i = 0; i < x.size(); ++i)
    if (x[i] != y[i]) return static_cast<long>(i);
  return -1;
}

TEST(RorRecord, FelttabellenDekkerHverByteEnGang) {
  std::vector<int> dekket(sizeof(RorRecord), 0);
  std::set<std::string> navn;
  // Counting how often each byte is claimed shows any gap or overlap between fields; each byte
  // must count exactly 1, and names must be unique.
  for (const RorFelt& f : RorFelter()) {
    EXPECT_TRUE(navn.insert(f.navn).second) << "two fields named " << f.navn;
    for (size_t i = 0; i < size_t(f.storrelse) * f.antall; ++i) ++dekket.at(f.offset + i);
  }
  for (size_t i = 0; i < dekket.size(); ++i) ASSERT_EQ(dekket[i], 1) << "byte " << i;
  // Some offsets checked against the layout, through the table.
  EXPECT_EQ(FinnRorFelt("Material")->offset, 260);
  EXPECT_EQ(FinnRorFelt("Material")->storrelse, 31);
  EXPECT_EQ(FinnRorFelt("VannMengd")->offset, 625);
  EXPECT_EQ(FinnRorFelt("VannMengd")->forsteIndeks, 1);
  EXPECT_EQ(FinnRorFelt("oKote.Reserve")->offset, 2406 + 48);
  EXPECT_EQ(FinnRorFelt("KlammerVare.bredde")->offset, 1040 + 212);
  EXPECT_EQ(FinnRorFelt("Reserve")->storrelse, 497);
  // Lookups ignore case: both spellings return the same entry, and an unknown name returns
  // nullptr.
  EXPECT_EQ(FinnRorFelt("veggtykkelse"), FinnRorFelt("VeggTykkelse"));
  EXPECT_EQ(FinnRorFelt("Finnesikke"), nullptr);
}

TEST(RorRecord, EksportlisteIEksportensRekkefolge) {
  const auto& e = RorEksportFelter();
  ASSERT_EQ(e.size(), 116u);
  EXPECT_EQ(e.front().tag, "varenr");
  EXPECT_EQ(e.front().felt->navn, "Vare.Varenr");
  EXPECT_EQ(e[3].tag, "pris");
  EXPECT_EQ(e[3].desimaler, 2);
  // materiale and materialnr come before BrukPN, unlike in the record.
  EXPECT_EQ(e[10].tag, "materiale");
  EXPECT_EQ(e[17].tag, "BrukPN");
  EXPECT_EQ(e[17].felt->navn, "BrukPN");
  EXPECT_EQ(e[43].tag, "internror0");
  EXPECT_EQ(e[53].tag, "vannmengd4");
  EXPECT_EQ(e[53].indeks, 4);
  EXPECT_EQ(e.back().tag, "boksrotering");

  const auto& v = ResultatVariabler();
  std::map<std::string, int> tagger;
  int eksportert = 0;
  // Only results with a non-empty tag are exported; 115 of them, with two tags used twice each.
  for (const auto& r : v)
    if (*r.tag) ++eksportert, ++tagger[r.tag];
  EXPECT_EQ(eksportert, 115);
  EXPECT_EQ(v.front().tag, std::string("hastighet"));
  EXPECT_EQ(v[eksportert - 1].tag, std::string("vridningsmoment"));
  for (const auto& [tag, n] : tagger)
    EXPECT_EQ(n, tag == "kryssiareal" || tag == "antallklammer" ? 2 : 1) << tag;
  ASSERT_NE(FinnResultatVariabel("NokkelVidde"), nullptr);
  // ResultatVerdi reads the global, so setting NokkelVidde shows through the table.
  NokkelVidde = 24;
  EXPECT_EQ(ResultatVerdi(*FinnResultatVariabel("NokkelVidde")), 24);
}

TEST(RorRecord, TekstRundturGirSammeBytes) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const RorRecord r = Tilfeldig(seed);
    RorRecord kopi = r;  // keeps the insignificant bytes after each text
    RorRecord tom{};
    // Each field's text is written into the copy, which keeps r's bytes past each text, and into a
    // zeroed record that must give the same text back; the copy must then equal r byte for byte.
    for (const RorFelt& f : RorFelter())
      for (int i = f.forsteIndeks; i < f.forsteIndeks + f.antall; ++i) {
        std::string feil;
        const std::string t = FeltTekst(r, f, i);
        ASSERT_TRUE(SettFelt(kopi, f, i, t, feil)) << f.navn << ": " << feil;
        ASSERT_TRUE(SettFelt(tom, f, i, t, feil)) << f.navn << ": " << feil;
        EXPECT_EQ(FeltTekst(tom, f, i), t) << f.navn;
      }
    EXPECT_EQ(ForsteForskjell(kopi, r), -1);
  }
}

TEST(RorRecord, KorteStrenger) {
  RorRecord r{};
  SettVersjon(r);
  EXPECT_EQ(r.Versjon.len, 9);
  EXPECT_EQ(r.Versjon.str(), "fluxa6102");
  EXPECT_TRUE(HarRiktigVersjon(r));
  // A longer text is cut to the 9-byte capacity and still holds the tag; a shorter one does not,
  // and a stored length of 10 fails the check.
  r.Versjon.set("fluxa61020");  // cut to the capacity: still the tag
  EXPECT_EQ(r.Versjon.len, 9);
  EXPECT_TRUE(HarRiktigVersjon(r));
  r.Versjon.set("fluxa610");
  EXPECT_FALSE(HarRiktigVersjon(r));
  SettVersjon(r);
  r.Versjon.len = 10;  // a stored length past the capacity is not the tag
  EXPECT_FALSE(HarRiktigVersjon(r));

  const RorFelt& rornr = *FinnRorFelt("RorNr");
  std::string feil;
  // RorNr holds 8 characters; text past them is dropped, and a length byte of 255 still reads as
  // those 8.
  ASSERT_TRUE(SettFelt(r, rornr, 0, "123456789ABC", feil));
  EXPECT_EQ(r.RorNr.len, 8);
  EXPECT_EQ(FeltTekst(r, rornr, 0), "12345678");
  ASSERT_TRUE(SettFelt(r, *FinnRorFelt("Material"), 0, "PE100 Blå", feil));
  EXPECT_EQ(r.Material.len, 9);  // Windows-1252: one byte for å
  EXPECT_EQ(r.Material.str(), "PE100 Blå");
  r.RorNr.len = 255;
  EXPECT_EQ(FeltTekst(r, rornr, 0), "12345678");
}

TEST(RorRecord, UgyldigeVerdierAvvises) {
  RorRecord r{};
  const RorRecord for_ = r;
  struct Tilfelle {
    const char* felt;
    int indeks;
    const char* tekst;
  } tilfeller[] = {
      {"Diameter", 0, "abc"},      {"Diameter", 0, ""},        {"Diameter", 0, "1.5x"},
      {"NominellDia", 0, "40000"}, {"NominellDia", 0, "1.5"},  {"MaterialNr", 0, "3000000000"},
      {"BrukPN", 0, "256"},        {"BrukPN", 0, "-1"},        {"Kalkuler", 0, "kanskje"}, {"Kalkuler", 0, "256"},
      {"VannMengd", 0, "1"},       {"VannMengd", 5, "1"},      {"InternRor", 6, "1"},
      {"Reserve", 0, "abc"},       {"Reserve", 0, "zz"},
  };
  // Each rejected value must leave an error text and no byte of the record changed; VannMengd
  // takes indices 1 to 4, so 0 and 5 are refused.
  for (const auto& t : tilfeller) {
    std::string feil;
    EXPECT_FALSE(SettFelt(r, *FinnRorFelt(t.felt), t.indeks, t.tekst, feil))
        << t.felt << "=" << t.tekst;
    EXPECT_FALSE(feil.empty());
  }
  EXPECT_EQ(ForsteForskjell(r, for_), -1);
  std::string feil;
  // Spaces are trimmed and a comma is read as the decimal point; VannMengd[1] is stored in v[0].
  ASSERT_TRUE(SettFelt(r, *FinnRorFelt("Diameter"), 0, " 110,5 ", feil));
  EXPECT_EQ(r.Diameter, 110.5);
  ASSERT_TRUE(SettFelt(r, *FinnRorFelt("VannMengd"), 1, "12.5", feil));
  EXPECT_EQ(r.VannMengd[1], 12.5);
  EXPECT_EQ(r.VannMengd.v[0], 12.5);
  ASSERT_TRUE(SettFelt(r, *FinnRorFelt("UnderVann"), 0, "ja", feil));
  EXPECT_EQ(r.UnderVann, 1);
}

TEST(RorRecord, NyttObjektOgStandardverdier) {
  RorRecord forrige{};
  SettStandardVerdier(forrige);
  forrige.Vekt = 12.5;
  forrige.ByggeLengde = 6000;
  forrige.Material.set("PE100");
  forrige.VannMengd[2] = 3;
  forrige.Reserve[10] = 0xAB;
  forrige.LofteHoyde = 6;  // a rising pipe
  // The new part copies the previous one, reserve bytes included, then sets version, type and
  // subtype and clears Vekt, ByggeLengde and LofteHoyde.
  const RorRecord ny = NyttObjekt(forrige, c_Bend, 2);
  EXPECT_TRUE(HarRiktigVersjon(ny));
  EXPECT_EQ(ny.RorDelType, c_Bend);
  EXPECT_EQ(ny.UnderType, 2);
  EXPECT_EQ(ny.Vekt, 0);
  EXPECT_EQ(ny.ByggeLengde, 0);
  EXPECT_EQ(ny.LofteHoyde, 0);  // a bend after it does not rise with it
  // Everything else carries over.
  RorRecord ventet = forrige;
  SettVersjon(ventet);
  ventet.RorDelType = c_Bend;
  ventet.UnderType = 2;
  ventet.Vekt = 0;
  ventet.ByggeLengde = 0;
  ventet.LofteHoyde = 0;
  EXPECT_EQ(ForsteForskjell(ny, ventet), -1);

  // The standard values are checked on the record they were set on.
  EXPECT_EQ(forrige.Kalkuler, 1);
  EXPECT_EQ(forrige.KalkulerNr, 7);
  EXPECT_EQ(forrige.BrukPN, bp_SDR);
  EXPECT_EQ(forrige.MaterialNr, 3);
  EXPECT_EQ(forrige.MedieNr, 5);
  EXPECT_EQ(forrige.VannMengd[1], 10);
  EXPECT_EQ(forrige.MotstandHull, 0.2);
  EXPECT_EQ(forrige.AntallPersoner, 1);
}

TEST(RorRecord, TyperOgUndertyper) {
  EXPECT_STREQ(RorDelNavn[c_Tror], "T-rør");
  EXPECT_STREQ(RorDelListe[12], "-- ikke valgt --");
  // Subtypes past a type's table, a type with no subtypes, and type -1 all give an empty name.
  EXPECT_EQ(UnderTypeNavn(c_Ventil, 12), "Brannventil");
  EXPECT_EQ(UnderTypeNavn(c_Ventil, 13), "");
  EXPECT_EQ(UnderTypeNavn(c_Armatur, 0), "");
  EXPECT_EQ(UnderTypeNavn(-1, 0), "");
  EXPECT_EQ(UnderTypeNavn(c_Tank, 9), "Overvannskum");
  EXPECT_STREQ(KalkulerBits[6].tekst, "Klammer/ekspansjon");
  // Bit 7 is stored as its value, 1 << 7 = 128.
  EXPECT_EQ(KalkulerBits[7].bit, 128);
  EXPECT_STREQ(SveiseMetodeNavn[4], "Mest Økonomisk Fordelaktige Sveisemetode");
}

}  // namespace
