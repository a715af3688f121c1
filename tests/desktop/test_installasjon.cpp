// The program as a Linux desktop program: installed into a prefix with its
// data, desktop entry, icons, MIME types and metainfo; started from there as
// a double-click starts it; packed as a Debian package.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "Varvindu/Varvindu.h"
#include "app/advarsler.h"
#include "support/testenv.h"
#include "support/verktoy.h"

namespace fs = std::filesystem;

namespace {

// Checks the program as an installed Linux desktop program by running outside tools through
// KjorVerktoy and judging their exit code and output. Source files come from Kilde, and the
// finished build from Bygg(); each test writes only under the fixture's root. One test validates
// the desktop entry and metainfo, one installs into a prefix and starts the installed program
// offscreen as a double-click would, one hands the editor files that are no database, and one
// packs and inspects a Debian package.
const std::string Kilde = VARNHOLT_SOURCE_DIR;
const std::string AppId = "no.solvanta.varnholt";

// The build folder is the parent of the built varnholt-kalk tool, so cmake --install and cpack
// work on an existing build; nothing here compiles.
std::string Bygg() { return fs::path(ByggetVerktoy("varnholt-kalk")).parent_path().string(); }

// Reads the whole file as bytes, so the CP-free text of globs2 or the program's log can be
// searched and printed as is.
std::string Les(const std::string& fil) {
  std::ifstream f(fil, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Single quotes keep a path with spaces as one shell word in every command built here.
std::string Sitat(const std::string& s) { return "'" + s + "'"; }

class InstallasjonTest : public VarnholtTest {};

}  // namespace

TEST_F(InstallasjonTest, DesktopEntryAndMetainfoValidate) {
  const Kjoring d = KjorVerktoy("desktop-file-validate " + Sitat(Kilde + "/data/desktop/" + AppId + ".desktop"));
  EXPECT_EQ(d.kode, 0) << d.ut;
  // Exit code 0 is not enough: any remark printed by desktop-file-validate fails the test too.
  EXPECT_EQ(d.ut, "") << "desktop-file-validate has remarks";
  // --no-net keeps validation offline and --pedantic reports even minor issues; the success text
  // must still appear.
  const Kjoring a =
      KjorVerktoy("appstreamcli validate --no-net --pedantic " + Sitat(Kilde + "/data/desktop/" + AppId + ".metainfo.xml"));
  EXPECT_EQ(a.kode, 0) << a.ut;
  EXPECT_NE(a.ut.find("Validation was successful"), std::string::npos) << a.ut;
}

TEST_F(InstallasjonTest, InstalledIntoAPrefixItStartsOffscreenFromThereAndEndsCleanly) {
  const std::string prefix = root + "prefix";
  const Kjoring inst = KjorVerktoy("cmake --install " + Sitat(Bygg()) + " --prefix " + Sitat(prefix));
  ASSERT_EQ(inst.kode, 0) << inst.ut;
  for (const std::string& f : std::vector<std::string>
       {"bin/varnholt", "bin/varnholt-kalk", "bin/varnholt-dbdump", "share/varnholt/data/xml/materiale.xml",
        "share/varnholt/data/images/pipe0000.bmp", "share/applications/" + AppId + ".desktop",
        "share/metainfo/" + AppId + ".metainfo.xml", "share/mime/packages/" + AppId + ".xml",
        "share/icons/hicolor/scalable/apps/" + AppId + ".svg", "share/icons/hicolor/48x48/apps/" + AppId + ".png",
        "share/icons/hicolor/256x256/apps/" + AppId + ".png", "share/doc/varnholt/html/fluxenta/index.html",
        "share/doc/varnholt/html/fluxenta/stil.css", "share/doc/varnholt/screenshots/hovedvindu.png"})
    EXPECT_TRUE(fs::exists(prefix + "/" + f)) << f;
  // The desktop files are installed under share/applications and share/metainfo, not copied into
  // the program's data folder.
  EXPECT_FALSE(fs::exists(prefix + "/share/varnholt/data/desktop"));

  // The MIME types: both file kinds are known by their endings.
  const Kjoring mime = KjorVerktoy("update-mime-database " + Sitat(prefix + "/share/mime"));
  ASSERT_EQ(mime.kode, 0) << mime.ut;
  // Lines in globs2 end in "type:pattern", so each search shows one file ending mapped to its
  // type; .fluxa and .pdb256 share one type.
  const std::string globs = Les(prefix + "/share/mime/globs2");
  EXPECT_NE(globs.find("application/x-varnholt-fluxa:*.fluxa"), std::string::npos) << globs;
  EXPECT_NE(globs.find("application/x-varnholt-fluxa:*.pdb256"), std::string::npos) << globs;
  EXPECT_NE(globs.find("application/x-varnholt-pobj:*.pobj"), std::string::npos) << globs;
  const Kjoring desk = KjorVerktoy("desktop-file-validate " + Sitat(prefix + "/share/applications/" + AppId + ".desktop"));
  EXPECT_EQ(desk.kode, 0) << desk.ut;

  // Mark the installed data, so that the user's first-run copy shows where
  // it came from.
  const std::string merke = "<!-- installert kopi -->";
  { std::ofstream(prefix + "/share/varnholt/data/xml/tappsted.xml", std::ios::app) << merke << "\n"; }

  // As a double-click runs the desktop entry's "varnholt %f" on a file
  // that is not there yet: a new database with the default tree.
  const std::string brukerdata = root + "bruker";
  // The file does not exist before the start, so the program has to create it as a new database.
  const std::string fil = root + "dobbeltklikk.fluxa";
  // The program runs in the background; the first loop waits up to 300 × 0.2 = 60 s for the file
  // to become non-empty or the process to end, then 3 s more pass before TERM. A second 60 s loop
  // waits for the exit; if the process still lives it is killed, "henger" is printed and the
  // script exits 9, otherwise its status is printed as slutt=.
  const std::string skript =
      "APPDATA=" + Sitat(brukerdata) + " QT_QPA_PLATFORM=offscreen " + Sitat(prefix + "/bin/varnholt") + " " +
      Sitat(fil) + " > " + Sitat(root + "varnholt.ut") + " 2>&1 & pid=$!\n"
      "for i in $(seq 1 300); do [ -s " + Sitat(fil) + " ] && break; kill -0 $pid 2>/dev/null || break; sleep 0.2; done\n"
      "sleep 3\n"
      "kill -TERM $pid\n"
      "for i in $(seq 1 300); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done\n"
      "if kill -0 $pid 2>/dev/null; then kill -KILL $pid; echo henger; exit 9; fi\n"
      "wait $pid; echo slutt=$?\n";
  { std::ofstream(root + "start.sh") << skript; }
  const Kjoring start = KjorVerktoy("bash " + Sitat(root + "start.sh"));
  EXPECT_EQ(start.kode, 0) << start.ut;
  // slutt=0 means the program ended on TERM by itself with status 0; its own output is added to
  // the failure text.
  EXPECT_NE(start.ut.find("slutt=0"), std::string::npos) << start.ut << Les(root + "varnholt.ut");

  const Kjoring sjekk = KjorVerktoy(Sitat(prefix + "/bin/varnholt-dbdump") + " --check " + Sitat(fil));
  EXPECT_EQ(sjekk.kode, 0) << sjekk.ut;
  const Kjoring dump = KjorVerktoy(Sitat(prefix + "/bin/varnholt-dbdump") + " " + Sitat(fil));
  EXPECT_NE(dump.ut.find("Rør 1"), std::string::npos) << dump.ut;
  // The first-run copy in the user's folder must carry the marker written into the prefix, proving
  // it came from the installed data.
  EXPECT_NE(Les(brukerdata + "/Solvanta/xml/tappsted.xml").find(merke), std::string::npos)
      << "the reference files were not taken from the installed data";
  EXPECT_TRUE(fs::exists(brukerdata + "/Solvanta/etc/solvanta.ini"));  // the exit sequence ran
}

TEST_F(InstallasjonTest, AFileThatIsNoDatabaseIsRefusedWithAMessageAndLeftAsItWas) {
  struct Tilfelle {
    std::string navn, innhold, ord;  // innhold "": no file there
  };
  for (const Tilfelle& t :
       {Tilfelle{"brev.fluxa", "Kjære kunde,\nher er tilbudet.\n", "ikke en database"},
        Tilfelle{"null.fluxa", std::string(4096, '\0'), "ikke en database"},
        Tilfelle{"kort.pobj", "ikke et rørobjekt", "er ikke en objektfil"},
        Tilfelle{"mangler/ny.fluxa", "", "kan ikke lages"}}) {
    const std::string fil = root + t.navn;
    // An empty innhold writes nothing, so the last case names a file in a folder that does not
    // exist.
    if (!t.innhold.empty()) WriteFileBytes(fil, t.innhold);
    plat.messages.clear();
    StartProgram();
    EditorStart({fil});
    // The file must come back byte for byte, so refusing it neither rewrites nor truncates it.
    EXPECT_EQ(ReadFileBytes(fil), t.innhold) << t.navn;
    // Exactly one message per case, titled FEIL, naming the file and holding the case's own word.
    ASSERT_EQ(plat.messages.size(), 1u) << t.navn;
    EXPECT_EQ(plat.messages[0].title, "FEIL");
    EXPECT_NE(plat.messages[0].text.find(fil), std::string::npos) << plat.messages[0].text;
    EXPECT_NE(plat.messages[0].text.find(t.ord), std::string::npos) << plat.messages[0].text;
    EditorSlutt();
  }
  // Refusing the missing path must not create its folder either.
  EXPECT_FALSE(fs::exists(root + "mangler"));
}

TEST_F(InstallasjonTest, TheDebianPackageHoldsTheProgramAndNamesItsLibraries) {
  const std::string ut = root + "pakke";
  const Kjoring pakk = KjorVerktoy("cd " + Sitat(Bygg()) + " && cpack -G DEB -B " + Sitat(ut));
  ASSERT_EQ(pakk.kode, 0) << pakk.ut;
  std::string deb;
  // If several .deb files lie in the folder, the last one listed is the one checked.
  for (const auto& e : fs::directory_iterator(ut))
    if (e.path().extension() == ".deb") deb = e.path().string();
  ASSERT_FALSE(deb.empty()) << pakk.ut;
  // dpkg-deb -f prints the named control fields; Depends must name the Qt widgets library and
  // shared-mime-info.
  const Kjoring felt = KjorVerktoy("dpkg-deb -f " + Sitat(deb) + " Package Version Depends");
  EXPECT_NE(felt.ut.find("Package: varnholt"), std::string::npos) << felt.ut;
  EXPECT_NE(felt.ut.find("Version: 6.18"), std::string::npos) << felt.ut;
  EXPECT_NE(felt.ut.find("libqt6widgets6"), std::string::npos) << felt.ut;
  EXPECT_NE(felt.ut.find("shared-mime-info"), std::string::npos) << felt.ut;
  // The listing shows paths with a leading "./"; the xml entry ends in "/" so it matches the
  // folder itself.
  const Kjoring innhold = KjorVerktoy("dpkg-deb -c " + Sitat(deb));
  for (const std::string& f : std::vector<std::string>{"./usr/bin/varnholt", "./usr/bin/varnholt-kalk",
                                                      "./usr/share/varnholt/data/xml/",
                               "./usr/share/applications/" + AppId + ".desktop",
                               "./usr/share/mime/packages/" + AppId + ".xml",
                               "./usr/share/doc/varnholt/html/fluxenta/index.html",
                               "./usr/share/doc/varnholt/copyright", "./usr/share/doc/varnholt/changelog.gz"})
    EXPECT_NE(innhold.ut.find(f), std::string::npos) << f;
  // Debian's own check of the package: no error.
  const Kjoring lint = KjorVerktoy("lintian --tag-display-limit 0 " + Sitat(deb));
  std::istringstream linjer(lint.ut);
  std::string feil;
  // Only lines starting with "E: " count; warnings and notes from lintian pass.
  for (std::string l; std::getline(linjer, l);)
    if (l.rfind("E: ", 0) == 0) feil += l + "\n";
  EXPECT_EQ(feil, "") << lint.ut;
  EXPECT_EQ(lint.kode, 0) << lint.ut;  // 127: lintian is missing (scripts/setup-debian.sh)
}
