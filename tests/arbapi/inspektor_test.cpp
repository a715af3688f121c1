// The record inspector's field table against the record layout, its texts,
// the checks before a typed record is written (the same link rule as the
// file check), and the database information window's figures. Writing a
// typed record is tested through the window (ui/test_pekerdata.cpp).
#include <cstddef>
#include <set>
#include <sstream>

#include "arbapi/arbapi_dump.h"
#include "arbapi/arbapi_inspektor.h"
#include "arbapi_fixture.h"

namespace {

class Inspektor : public ArbapiTest {
 protected:
  std::map<std::string, std::string> Tekster() { return LesPekerVisning(ark).tekst; }
};

TEST_F(Inspektor, EveryBoxShowsItsFieldAtTheLayoutOffset) {
  const std::map<std::string, size_t> offset = {
      {"header", 68}, {"datapos", 4},  {"pekestatus", 64}, {"venstre", 16}, {"hogre", 20},
      {"forrige", 8}, {"neste", 12},   {"ut", 28},          {"inn", 24},     {"dataer", 40},
      {"pekelengd", 52}, {"Arvdata", 32}, {"datastart", 44}, {"dataslutt", 48}, {"Memodata", 168},
      {"ThumbData", 172}};
  ASSERT_EQ(PekerFelter.size(), offset.size());
  tDataPointerRec r{};
  std::set<std::string> sider;
  for (const PekerFelt& f : PekerFelter) {
    sider.insert(f.side);
    const auto it = offset.find(f.kontroll);
    ASSERT_NE(it, offset.end()) << f.kontroll;
    EXPECT_EQ(reinterpret_cast<const char*>(&(r.*f.felt)) - reinterpret_cast<const char*>(&r),
              static_cast<std::ptrdiff_t>(it->second))
        << f.kontroll;
  }
  EXPECT_EQ(sider, (std::set<std::string>{"&Navn", "&Pekere", "&Data"}));
}

TEST_F(Inspektor, ShowsTheRecordItsDataHeaderAndDates) {
  OpenNew();
  ASSERT_GT(ark.ScanForString("Programs", true), 0);
  auto t = Tekster();
  EXPECT_EQ(t["datapos"], std::to_string(dp().Pos));
  EXPECT_EQ(t["eHeader"], "Programs");
  EXPECT_EQ(t["dl"], "?");  // a name record has no data block
  EXPECT_EQ(t["netto"], "? netto");
  EXPECT_EQ(t["Replikert"], "Aldri");
  EXPECT_FALSE(LesPekerVisning(ark).dataHode);

  const char data[40] = "abc";
  ASSERT_GE(ark.NewDataPointer(40, data), 0);
  t = Tekster();
  EXPECT_EQ(t["dl"], "56");
  EXPECT_EQ(t["netto"], "40 netto");
  EXPECT_TRUE(LesPekerVisning(ark).dataHode);
}

TEST_F(Inspektor, DatesReadBackAsShown) {
  struct { const char* tekst; bool ok; } cases[] = {
      {"30.12.1899", true}, {"13.12.2026 06:30:15", true}, {"29.02.2024 23:59", true},
      {"29.02.2023", false}, {"i går", false},             {"13.12.2026 25:00", false}, {"", false}};
  for (const auto& c : cases) {
    double d = -1;
    EXPECT_EQ(LesPekerDato(c.tekst, d), c.ok) << c.tekst;
    if (c.ok && std::string(c.tekst).size() > 16) {
      EXPECT_EQ(PekerDatoTekst(d), c.tekst);
    }
  }
  EXPECT_EQ(PekerDatoTekst(0), "30.12.1899");
  EXPECT_EQ(PekerDatoTekst(46004.5), "13.12.2025 12:00:00");
}

TEST_F(Inspektor, WritesOnlyOverARealRecord) {
  OpenNew();
  ASSERT_GT(ark.ScanForString("Programs", true), 0);
  EXPECT_EQ(PekerPlassFeil(ark, dp().Pos), "");
  EXPECT_NE(PekerPlassFeil(ark, static_cast<int32_t>(ark.FileSize()) + 4096).find("utenfor filen"), std::string::npos);
  EXPECT_NE(PekerPlassFeil(ark, dp().Pos + 8).find("ingen pekerpost"), std::string::npos);
}

// A link judged by the inspector before writing and by the file check after:
// the same verdict, whatever the link and wherever it points.
TEST_F(Inspektor, BadLinksAreFoundByTheSameRuleAsTheFileCheck) {
  OpenNew();
  ASSERT_GT(ark.ScanForString("Programs", true), 0);
  const int32_t navnPost = dp().Name;
  // A component's record: mostly zeros, with a number here and there that
  // looks like the length of a record when read from the middle.
  std::string komponent(3056, '\0');
  const int32_t liknerLengde = 100;
  std::memcpy(&komponent[1000], &liknerLengde, 4);
  ASSERT_GE(ark.NewDataPointer(static_cast<int32_t>(komponent.size()), komponent.data()), 0);
  const int32_t her = dp().Pos;
  const int32_t blokk = dp().data;
  ASSERT_GT(blokk, 0);
  const tDataPointerRec sunn = dp().Rec();
  ASSERT_TRUE(PekerLenkeFeil(ark, sunn).empty());

  struct Tilfelle {
    int32_t tDataPointerRec::*felt;
    int32_t verdi;
    const char* inspektor;  // part of the inspector's line, empty: sound
    const char* sjekk;      // part of the file check's line
  };
  const int32_t utenfor = static_cast<int32_t>(ark.FileSize()) + 10;
  const Tilfelle tilfeller[] = {
      {&tDataPointerRec::MemoPos, blokk + 16 + 1000, "\"Notat\" = " , "into the middle of the record at"},
      {&tDataPointerRec::MemoPos, her, "er en pekerpost, ikke en datablokk", "a pointer record, not a data block"},
      {&tDataPointerRec::InheritedData, blokk + 200, "midten av en post (posten på", "into the middle"},
      {&tDataPointerRec::yDown, her + 12, "\"Ned\" = ", "into the middle"},
      {&tDataPointerRec::zIn, blokk, "er ingen pekerpost", "not a pointer record"},
      {&tDataPointerRec::Name, blokk, "er ingen navnepost", "not a 264-byte name record"},
      {&tDataPointerRec::Tag, utenfor, "ligger utenfor filen", "points outside the file"},
      {&tDataPointerRec::MemoPos, blokk, "", ""},  // a data block: sound
      {&tDataPointerRec::Name, navnPost, "", ""},
  };
  for (const Tilfelle& t : tilfeller) {
    SCOPED_TRACE(std::to_string(t.verdi) + " " + t.inspektor);
    tDataPointerRec r = sunn;
    r.*t.felt = t.verdi;
    const auto feil = PekerLenkeFeil(ark, r);
    // The file check of the same record written into the file.
    dp().Rec() = r;
    ASSERT_EQ(dp().Save(), 0);
    std::ostringstream ut;
    const int problemer = ArbapiCheckFile(file, ut);
    dp().Rec() = sunn;
    ASSERT_EQ(dp().Save(), 0);
    if (!*t.inspektor) {
      EXPECT_TRUE(feil.empty()) << feil.front();
      EXPECT_EQ(problemer, 0) << ut.str();
      continue;
    }
    ASSERT_EQ(feil.size(), 1u);
    EXPECT_NE(feil[0].find(t.inspektor), std::string::npos) << feil[0];
    EXPECT_EQ(feil[0].find(t.verdi == utenfor ? "midten" : "utenfor"), std::string::npos) << feil[0];
    EXPECT_GE(problemer, 1);
    EXPECT_NE(ut.str().find("@" + std::to_string(her) + " "), std::string::npos) << ut.str();
    EXPECT_NE(ut.str().find(t.sjekk), std::string::npos) << ut.str();
  }
}

TEST_F(Inspektor, StatisticsAndVersionList) {
  OpenNew();
  ark.BlockWriteCount = 3;
  ark.CacheWriteCount = 1;
  ark.BytesWriteCount = 0;
  ark.CacheWriteBytes = 0;
  DatabaseStatistikk s = LesStatistikk(ark);
  EXPECT_EQ(s.tekst["Oskriv"], "3");
  EXPECT_EQ(s.prosO, "25 %");
  EXPECT_EQ(s.prosB, "0 %");  // nothing written yet: no division by zero
  ReadOnlyDatabase = true;
  EXPECT_EQ(LesStatistikk(ark).prosO, "");
  ReadOnlyDatabase = false;

  const int32_t her = dp().Pos;
  bool funnet = false;
  const auto liste = VersjonsListe(ark, funnet);
  EXPECT_TRUE(funnet);
  ASSERT_EQ(liste.size(), 10u);
  EXPECT_EQ(liste.back().rfind("OS: ", 0), 0u);
  EXPECT_EQ(dp().Pos, her);
}

TEST_F(Inspektor, ADamagedFileIsShownButNeverWritten) {
  std::string rommel(5000, '\0');
  for (size_t i = 0; i < rommel.size(); ++i) rommel[i] = static_cast<char>(i * 7919 % 251);
  WriteFileBytes(file, rommel);
  ark.CreateReadOnly(file);
  const PekerVisning v = LesPekerVisning(ark);
  EXPECT_EQ(v.tekst.count("datapos"), 1u);
  bool funnet = true;
  EXPECT_TRUE(VersjonsListe(ark, funnet).empty());
  EXPECT_FALSE(funnet);
  EXPECT_FALSE(PekerPlassFeil(ark, 0).empty());
  tDataPointerRec r{};
  r.yDown = 1 << 30;
  r.Name = -5;
  EXPECT_EQ(PekerLenkeFeil(ark, r).size(), 2u);
  EXPECT_EQ(Bytes(), rommel);
}

}  // namespace
