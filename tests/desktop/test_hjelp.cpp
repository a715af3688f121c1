// The user manual that "Hjelp" > "Varnholt hjelp" opens: every page reachable
// from the first, every link and picture leads somewhere, and the program finds
// the manual where it is installed and in a build tree.
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "app/cp1252.h"
#include "app/hs_reg.h"
#include "support/testenv.h"

namespace fs = std::filesystem;

namespace {

const fs::path Manual = fs::path(VARNHOLT_SOURCE_DIR) / "docs/html/fluxenta";

// Every href and src of a page, as written.
std::vector<std::string> Lenker(const std::string& html) {
  std::vector<std::string> ut;
  static const std::regex attr(R"re((?:href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), attr); it != std::sregex_iterator(); ++it)
    ut.push_back((*it)[1].str());
  return ut;
}

std::set<std::string> Ider(const std::string& html) {
  std::set<std::string> ut;
  static const std::regex id(R"re(\bid\s*=\s*"([^"]*)")re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator(); ++it)
    ut.insert((*it)[1].str());
  return ut;
}

// A platform whose program file lies where the test says.
class FlyttetProgram : public RecordingPlatform {
 public:
  std::string program;
  std::string ProgramPath() override { return program; }
};

class HjelpTest : public VarnholtTest {};

}  // namespace

TEST_F(HjelpTest, EveryPageIsReachableEveryLinkAndPictureResolves) {
  std::map<std::string, std::string> sider;
  for (const auto& e : fs::directory_iterator(Manual))
    if (e.path().extension() == ".html") sider[e.path().filename().string()] = ReadFileBytes(e.path().string());
  ASSERT_TRUE(sider.count("index.html"));

  std::set<std::string> bilder;
  std::vector<std::string> feil;
  for (const auto& [navn, html] : sider) {
    if (!HeltUtf8(html)) feil.push_back(navn + ": not UTF-8");
    if (html.find("<html lang=\"nb\">") == std::string::npos) feil.push_back(navn + ": not marked bokmål");
    if (html.find("<meta charset=\"utf-8\">") == std::string::npos) feil.push_back(navn + ": no charset");
    for (const std::string& l : Lenker(html)) {
      if (l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0 || l.rfind("mailto:", 0) == 0) continue;
      const size_t hash = l.find('#');
      const std::string fil = l.substr(0, hash), anker = hash == std::string::npos ? "" : l.substr(hash + 1);
      const fs::path mal = fil.empty() ? Manual / navn : (Manual / fil).lexically_normal();
      if (!fs::is_regular_file(mal)) {
        feil.push_back(navn + ": " + l + " leads nowhere");
        continue;
      }
      if (!anker.empty() && !Ider(ReadFileBytes(mal.string())).count(anker)) feil.push_back(navn + ": no anchor " + l);
      if (mal.extension() == ".png") bilder.insert(mal.filename().string());
    }
  }
  EXPECT_TRUE(feil.empty()) << [&] {
    std::string s;
    for (const auto& f : feil) s += f + "\n";
    return s;
  }();

  // Reachable from the first page by following links.
  std::set<std::string> sett{"index.html"};
  std::vector<std::string> ko{"index.html"};
  while (!ko.empty()) {
    const std::string s = ko.back();
    ko.pop_back();
    for (const std::string& l : Lenker(sider[s])) {
      const std::string fil = l.substr(0, l.find('#'));
      if (sider.count(fil) && sett.insert(fil).second) ko.push_back(fil);
    }
  }
  for (const auto& [navn, html] : sider) EXPECT_TRUE(sett.count(navn)) << navn << " is not linked from the manual";

  // The manual shows the program: pictures of the main window, a panel, a
  // report, the drawing, a calculator and the settings at least.
  for (const char* b : {"hovedvindu.png", "panel-ror.png", "rapport-hydraulikk.png", "tegning-forhandsvisning.png",
                        "kalk-bend.png", "oppsett-firma.png", "nett-sikkerhetskopi.png"})
    EXPECT_TRUE(bilder.count(b)) << b;
}

TEST_F(HjelpTest, TheProgramFindsTheManualInstalledAndInTheBuildTree) {
  FlyttetProgram p;
  SetPlatform(&p);
  struct Tilfelle {
    std::string program, manual;  // relative to root; manual "" = none anywhere
  };
  for (const Tilfelle& t : {Tilfelle{"usr/bin/varnholt", "usr/share/doc/varnholt/"},
                            Tilfelle{"build/varnholt", "build/doc/"},
                            Tilfelle{"build/tests/uitest", "build/doc/"},
                            Tilfelle{"opt/varnholt/bin/varnholt", ""}}) {
    fs::remove_all(root + "tre");
    const std::string tre = root + "tre/";
    fs::create_directories(fs::path(tre + t.program).parent_path());
    if (!t.manual.empty()) {
      fs::create_directories(tre + t.manual + "html/fluxenta");
      WriteFileBytes(tre + t.manual + "html/fluxenta/index.html", "<html></html>");
    }
    p.program = tre + t.program;
    SetSolvantaPath("doc", "");  // no folder chosen in the settings
    const std::string doc = DocFilPath();
    if (t.manual.empty())
      EXPECT_EQ(doc, tre + "opt/varnholt/doc/") << "the folder beside the program folder, as before";
    else
      EXPECT_EQ(doc, tre + t.manual) << t.program;
  }
  SetPlatform(&plat);
}
