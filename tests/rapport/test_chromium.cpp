// Every report opened in a real browser engine (headless Chromium): the
// tables and texts are there, the style sheet was applied, and nothing of
// an escaped name became markup. With VARNHOLT_SCREENSHOTS set, a picture
// of each report is saved there as rapport-<kind>.png.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/hs_reg.h"
#include "rapport_fixture.h"
#include "support/verktoy.h"

namespace {

// What Chromium printed, without its chatter on standard error.
std::string Kjor(const std::string& kommando) { return KjorVerktoy(kommando, true).ut; }

class ChromiumTest : public RapportTest {
 protected:
  void SetUp() override {
    if (KjorVerktoy("command -v chromium").kode != 0) GTEST_SKIP() << "chromium is not installed";
    RapportTest::SetUp();
    SetRegStr("Firma_Navn", "Rør & Co <b>AS</b>");
    LagRunde();
    SetRorStrekkNavn("Rør <DN 110> & kum 3");
    Endre([](RorRecord& o) { o.Vare.Tekst.set("<script>document.title='x'</script>"); });
    profil = root + "chromium-profil";
  }
  // Chromium with its own profile, no sandbox (tests may run as root).
  std::string Chromium(const std::string& valg, const std::string& fil) {
    return Kjor("timeout 90 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir='" +
                profil + "' " + valg + " 'file://" + fil + "'");
  }
  std::string profil;
};

TEST_F(ChromiumTest, EveryReportRendersWithItsStyleSheet) {
  struct Tilfelle {
    RapportType type;
    const char* tekst;  // a text the page must show
  } tilfeller[] = {
      {RapportType::Objekt, "Rapport rørberegninger, Rør &lt;DN 110&gt; &amp; kum 3"},
      {RapportType::Rorstrekk, "<td>Rør &lt;DN 110&gt; &amp; kum 3</td>"},
      {RapportType::Hydraulikk, "&lt;script&gt;document.title='x'&lt;/script&gt;"},
      {RapportType::Sveisetabell, "Sveisetabell Rør &lt;DN 110&gt; &amp; kum 3"},
      {RapportType::Sveiseparametere, "<th colspan=\"3\">SDR17.6</th>"},
      {RapportType::Vareliste, "<td class=\"rl\">SUM</td>"},
      {RapportType::Flensemaal, "<th class=\"rl\">hullsirkel k</th>"},
  };
  const char* bilder = std::getenv("VARNHOLT_SCREENSHOTS");
  for (const Tilfelle& t : tilfeller) {
    SCOPED_TRACE(RapportNavn(t.type));
    RapportValg v;
    v.materiale = v.hydraulikk = v.vare = v.klammer = true;
    const std::string fil = RapportFilNavn(t.type);
    std::string feil;
    ASSERT_TRUE(SkrivRapport(t.type, v, fil, feil)) << feil;

    const std::string dom = Chromium("--dump-dom", fil);
    ASSERT_NE(dom.find("</html>"), std::string::npos) << "chromium gave no page";
    // (no pipe of the run is welded: the welding table says so instead)
    EXPECT_NE(dom.find(t.type == RapportType::Sveisetabell ? "merket for sveising" : "<table"), std::string::npos);
    EXPECT_NE(dom.find(t.tekst), std::string::npos) << dom;
    // the company letterhead, escaped: no <b> element came from it
    EXPECT_NE(dom.find("<h1>Rør &amp; Co &lt;b&gt;AS&lt;/b&gt;</h1>"), std::string::npos);
    EXPECT_EQ(dom.find("<b>"), std::string::npos);
    EXPECT_EQ(dom.find("<dn"), std::string::npos);
    EXPECT_EQ(dom.find("<script"), std::string::npos);
    EXPECT_EQ(dom.find("<title>x</title>"), std::string::npos);

    // The style sheet: the title's colour comes from teknisk.css only.
    const std::string pruef = SolvantaPath("tmp") + "pruef.html";
    WriteFileBytes(pruef,
                   "<html><body><pre id=\"ut\">venter</pre><iframe id=\"f\" src=\"" +
                       std::filesystem::path(fil).filename().string() +
                       "\"></iframe><script>document.getElementById('f').onload = function () {"
                       "var d = this.contentDocument;"
                       "document.getElementById('ut').textContent = 'h2=' + "
                       "getComputedStyle(d.querySelector('h2')).color + ';';};</script></body></html>");
    const std::string stil =
        Chromium("--allow-file-access-from-files --virtual-time-budget=5000 --dump-dom", pruef);
    EXPECT_NE(stil.find("h2=rgb(31, 78, 121);"), std::string::npos) << stil;

    if (bilder) {
      const std::string png = std::string(bilder) + "/rapport-" + RapportNavn(t.type) + ".png";
      Chromium("--window-size=1000,760 --screenshot='" + png + "'", fil);
      EXPECT_TRUE(std::filesystem::exists(png));
    }
  }
}

}  // namespace
