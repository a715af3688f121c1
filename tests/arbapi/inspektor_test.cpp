// The record inspector's field table against the record layout, its texts,
// the checked write-back, and the database information window's figures.
#include <cstddef>
#include <set>

#include "arbapi/arbapi_inspektor.h"
#include "arbapi_fixture.h"

namespace {

class Inspektor : public ArbapiTest {
 protected:
  std::map<std::string, std::string> Tekster() { return LesPekerVisning(ark).tekst; }
  // Reads back the typed texts as the window would, writing after the checks.
  std::string Skriv(std::map<std::string, std::string> t, bool& skrevet) {
    tDataPointerRec ny{};
    std::string feil;
    skrevet = false;
    if (!ByggPeker(dp().Rec(), t, 0, ny, feil)) return feil;
    feil = PekerPlassFeil(ark, ny.Pos);
    if (!feil.empty()) return feil;
    skrevet = SkrivPeker(ark, ny, t["eHeader"]) == 0;
    return {};
  }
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

TEST_F(Inspektor, LettersStoreZeroAndAnUnchangedDateKeepsItsValue) {
  OpenNew();
  ASSERT_GT(ark.ScanForString("Programs", true), 0);
  const double opprettet = dp().Created;
  auto t = Tekster();
  t["inn"] = "abc";
  bool skrevet = false;
  EXPECT_EQ(Skriv(t, skrevet), "");
  ASSERT_TRUE(skrevet);
  const int32_t pos = dp().Pos;
  dp().Read(0);
  dp().Read(pos);
  EXPECT_EQ(dp().zIn, 0);
  EXPECT_EQ(dp().Created, opprettet);
  EXPECT_EQ(dp().Synced, 0);  // "Aldri" stays zero
}

TEST_F(Inspektor, WritesOnlyOverARealRecordAndReportsBadLinks) {
  OpenNew();
  ASSERT_GT(ark.ScanForString("Programs", true), 0);
  const std::string for_ = Bytes();
  bool skrevet = true;
  auto t = Tekster();
  t["datapos"] = std::to_string(ark.FileSize() + 4096);  // outside the file
  EXPECT_NE(Skriv(t, skrevet).find("utenfor filen"), std::string::npos);
  t["datapos"] = std::to_string(dp().Pos + 8);  // the middle of a record
  EXPECT_NE(Skriv(t, skrevet).find("ingen pekerpost"), std::string::npos);
  EXPECT_FALSE(skrevet);
  EXPECT_EQ(Bytes(), for_);

  tDataPointerRec r = dp().Rec();
  EXPECT_TRUE(PekerLenkeFeil(ark, r).empty());
  r.yDown = r.Pos + 12;
  r.Name = static_cast<int32_t>(ark.FileSize()) + 1;
  const auto feil = PekerLenkeFeil(ark, r);
  ASSERT_EQ(feil.size(), 2u);
  EXPECT_NE(feil[0].find("midten"), std::string::npos);
  EXPECT_NE(feil[1].find("utenfor"), std::string::npos);
}

TEST_F(Inspektor, PastedNamePositionGivesTheOtherRecordsName) {
  OpenNew();
  ASSERT_GT(ark.ScanForString("Programs", true), 0);
  ark.Header.MarkPos = dp().Name;  // "Kopier posisjon"
  ASSERT_GT(ark.ScanForString("Index", true), 0);
  dp().Name = ark.Header.MarkPos;  // "Lim inn posisjon"
  auto t = Tekster();
  EXPECT_EQ(t["eHeader"], "Programs");
  bool skrevet = false;
  EXPECT_EQ(Skriv(t, skrevet), "");
  EXPECT_TRUE(skrevet);
  EXPECT_EQ(ark.Header.GetHeaderString(), "Programs");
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
