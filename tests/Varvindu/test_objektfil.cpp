// Object files (".pobj") and the object XML export, through real files and
// two real databases.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>

#include "Rorvar/Rorvar_felt.h"
#include "Varvindu/Objektfil.h"
#include "editor_fixture.h"
#include "support/verktoy.h"

namespace {

// Copies the record's raw memory, sizeof RorRecord bytes, so records and file contents can be
// compared byte for byte; a difference in any byte, even one no field uses, fails such a
// comparison.
std::string Bytes(const RorRecord& r) { return std::string(reinterpret_cast<const char*>(&r), sizeof r); }

// Adds to the editor fixture a pipe with known contents and the path of the object file that the
// tests here write.
class ObjektfilTest : public EditorTest {
 protected:
  // A pipe with text, numbers and a calculated state, stored at `pos`.
  int32_t LagRor() {
    const int32_t pos = Ny(c_Ror);
    // Length and weight share the value 12.5, so the XML test sees both columns written with two
    // decimals as "12.50".
    Endre([](RorRecord& r) {
      r.Vare.Varenr.set("PE-110");
      r.Vare.Tekst.set("Rør sørøst");
      r.RorLengde = 12.5;
      r.Vekt = 12.5;
    });
    return pos;
  }
  // The file name holds "ø", so the store and load calls must pass non-ASCII letters through to
  // the file system.
  std::string pobj() const { return root + "rør.pobj"; }
};

}  // namespace

TEST_F(ObjektfilTest, AnObjectTravelsThroughAFileIntoAnotherDatabase) {
  const int32_t kilde = LagRor();
  const RorRecord lagret = Lagret(kilde);
  // A successful store writes the file and remembers its name both in SisteObjektFilNavn and in
  // the registry, as checked next.
  ASSERT_TRUE(Lagreobjekttilfil(pobj()));
  EXPECT_EQ(ReadFileBytes(pobj()), Bytes(lagret));  // byte for byte, tag included
  EXPECT_EQ(SisteObjektFilNavn, pobj());
  EXPECT_EQ(GetRegStr("SisteObjektFilNavn"), pobj());

  // Another database: a tee with a branch, and the object read onto the tee.
  ASSERT_TRUE(NyDatabase(root + "annen.fluxa"));
  // The fresh database's starting component; the tee and valve follow it in one column, which
  // Kolonne(A) must still report after the load.
  const int32_t A = DataArk.DataPointer.Pos;
  const int32_t T = Ny(c_Tror);
  // S hangs on a branch to the right of the tee and E is added after returning to T, so the tee
  // has links in several directions that the load must leave alone.
  const int32_t S = NyStikk(DirRight, c_Bend);
  GaaTil(T);
  const int32_t E = Ny(c_Ventil);
  GaaTil(T);
  const tDataPointerRec foer = Peker(T);
  const RorRecord bendFoer = Lagret(S);
  // Cleared so the check after the load proves the load sets the name itself rather than keeping
  // it from the store.
  SisteObjektFilNavn.clear();
  // The cursor is on the tee, so the object replaces the tee's record while the cursor stays at T.
  ASSERT_TRUE(Hentobjektfrafil(pobj()));
  EXPECT_EQ(SisteObjektFilNavn, pobj());
  EXPECT_EQ(DataArk.DataPointer.Pos, T);
  // The same component (shown and calculated again: nothing differs).
  EXPECT_EQ(Bytes(Lagret(T)), Bytes(lagret));
  EXPECT_EQ(ValgtObjekt.Vare.Tekst.str(), "Rør sørøst");
  // Its place in the tree stays; nothing else changed.
  const tDataPointerRec etter = Peker(T);
  EXPECT_EQ(etter.yUp, foer.yUp);
  EXPECT_EQ(etter.yDown, foer.yDown);
  EXPECT_EQ(etter.xRight, foer.xRight);
  EXPECT_EQ(etter.xLeft, foer.xLeft);
  EXPECT_EQ(Kolonne(A), (std::vector<int32_t>{A, T, E}));
  // The bend on the tee's branch must be byte-identical to before, so the load wrote nowhere else.
  EXPECT_EQ(Bytes(Lagret(S)), Bytes(bendFoer));
}

TEST_F(ObjektfilTest, AFileThatIsNoObjectIsRefusedAndNothingIsStored) {
  const int32_t pos = LagRor();
  const RorRecord riktig = Lagret(pos);
  RorRecord feilTag = riktig;
  // A different tag makes HarRiktigVersjon reject the record, which the assert confirms before the
  // record is used as a case.
  feilTag.Versjon.set("fluxa6101");
  ASSERT_FALSE(HarRiktigVersjon(feilTag));
  const std::string mappe = root + "mappe.pobj";
  // A directory and a FIFO carry the .pobj ending but are not regular files; a FIFO with no writer
  // would block a read.
  std::filesystem::create_directory(mappe);
  const std::string fifo = root + "fifo.pobj";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  struct Tilfelle {
    std::string navn, innhold;  // innhold "-" = not written here
    std::string melding;
  };
  const std::vector<Tilfelle> tilfeller = {
      {root + "kort.pobj", Bytes(riktig).substr(0, 3055), "den er 3055 byte, en objektfil er 3056 byte"},
      {root + "lang.pobj", Bytes(riktig) + "x", "den er 3057 byte"},
      {root + "tom.pobj", "", "den er 0 byte"},
      {root + "versjon.pobj", Bytes(feilTag), "har feil versjon av rørdata"},
      {root + "borte.pobj", "-", "Finner ikke objektfilen"},
      {mappe, "-", "er ikke en vanlig fil"},
      {fifo, "-", "er ikke en vanlig fil"},  // would block a read
  };
  // For each case the cursor returns to the pipe, and a refused load must leave both the stored
  // and the shown record unchanged and give exactly one "FEIL" message naming the file and the
  // reason.
  for (const Tilfelle& t : tilfeller) {
    // Cases marked "-" rely on what already sits at the path: nothing, the directory or the FIFO.
    if (t.innhold != "-") WriteFileBytes(t.navn, t.innhold);
    plat.messages.clear();
    GaaTil(pos);
    EXPECT_FALSE(Hentobjektfrafil(t.navn)) << t.navn;
    EXPECT_EQ(Bytes(Lagret(pos)), Bytes(riktig)) << t.navn;
    EXPECT_EQ(Bytes(ValgtObjekt), Bytes(riktig)) << t.navn;
    ASSERT_EQ(plat.messages.size(), 1u) << t.navn;
    EXPECT_EQ(plat.messages[0].title, "FEIL");
    EXPECT_NE(plat.messages[0].text.find(t.melding), std::string::npos) << plat.messages[0].text;
    EXPECT_NE(plat.messages[0].text.find(t.navn), std::string::npos) << plat.messages[0].text;
  }
}

TEST_F(ObjektfilTest, WritingWhereItCannotBeWrittenSaysSoAndSparesTheDatabase) {
  LagRor();
  const std::string dbFoer = ReadFileBytes(db);
  // A registry value set beforehand shows that a failed store leaves the registry untouched, even
  // though the variable takes the chosen name.
  SetRegStr("SisteObjektFilNavn", "tidligere.pobj");
  const std::string utenMappe = root + "finnes/ikke/rør.pobj";
  // Two targets that must both fail: a file in a folder that does not exist, and the open database
  // file itself.
  for (const std::string& fil : {utenMappe, db}) {
    plat.messages.clear();
    EXPECT_FALSE(Lagreobjekttilfil(fil)) << fil;
    EXPECT_EQ(SisteObjektFilNavn, fil);  // the chosen name, as with a success
    ASSERT_EQ(plat.messages.size(), 1u);
    EXPECT_EQ(plat.messages[0].title, "FEIL");
    EXPECT_NE(plat.messages[0].text.find(fil), std::string::npos) << plat.messages[0].text;
    plat.messages.clear();
    // The export may report more than one message, so only the last one is checked.
    EXPECT_FALSE(Exporter(fil)) << fil;
    ASSERT_FALSE(plat.messages.empty());
    EXPECT_EQ(plat.messages.back().title, "FEIL");
  }
  EXPECT_EQ(GetRegStr("SisteObjektFilNavn"), "tidligere.pobj");
  EXPECT_FALSE(std::filesystem::exists(utenMappe));
  // Only the database's old length is compared: every byte already there must be unchanged.
  EXPECT_EQ(ReadFileBytes(db).substr(0, dbFoer.size()), dbFoer);
  // The last message comes from exporting onto the database file and must name the open database.
  EXPECT_NE(plat.messages.back().text.find("den åpne databasen"), std::string::npos);
}

TEST_F(ObjektfilTest, TheCommandLineObjectBecomesTheOnlyComponentOfAFreshDatabase) {
  LagRor();
  ASSERT_TRUE(Lagreobjekttilfil(pobj()));
  const std::string riktig = ReadFileBytes(pobj());
  // The editor is shut down and started again with the object file as its command-line argument.
  EditorSlutt();
  EditorStart({"--debug", pobj()});
  FormShow();
  // The object is loaded into a fresh database at a fixed path in the program's tmp folder, not
  // into any earlier database.
  EXPECT_EQ(DataArk.PointerFileName, SolvantaPath("tmp") + "pobj.fluxa");
  EXPECT_EQ(SisteObjektFilNavn, pobj());
  EXPECT_EQ(Bytes(Lagret(DataArk.DataPointer.Pos)), riktig);
  // yDown 0 means nothing follows the component, so the object is the only component of its run.
  EXPECT_EQ(DataArk.DataPointer.yDown, 0);
  EXPECT_EQ(GetRorStrekkNavn(), "Rør 1");

  // A damaged one: the fresh database keeps its own first component.
  const std::string kort = root + "kort.pobj";
  // At 100 bytes the file is shorter than an object file, so the start refuses it, yet the
  // database stays usable; the warning list, cleared beforehand, must hold a line naming the file.
  WriteFileBytes(kort, riktig.substr(0, 100));
  EditorSlutt();
  AdvarselListe.clear();
  EditorStart({kort});
  EXPECT_TRUE(DatabaseBrukbar());
  bool sagt = false;
  for (const std::string& a : AdvarselListe) sagt |= a.find(kort + " er ikke en objektfil") != std::string::npos;
  EXPECT_TRUE(sagt);
}

TEST_F(ObjektfilTest, TheXmlExportFollowsTheFieldTableInOrderAndFormat) {
  RorRecord r = Lagret(LagRor());
  r.Vare.Tekst.set("Ventil Øst & <vest>");
  r.Vare.Pris = 2.25;
  r.BrukPN = 2;
  r.UnderVann = 1;
  r.MaterialNr = 3;
  r.VannMengd[4] = 7.0;
  // Result values read from globals; they appear among the export's result elements, such as
  // hastighet and antallror below.
  Hastighet = 1.234;
  AntallRor = 3;
  antallsveiser = 7;
  KlammerVekt2 = 0.26;
  const std::string fil = root + "eksport.xml";
  const std::string dbFoer = ReadFileBytes(db);
  std::string feil;
  ASSERT_TRUE(SkrivObjektXml(fil, r, feil)) << feil;
  EXPECT_EQ(ReadFileBytes(db), dbFoer);  // the export changes nothing stored

  std::ifstream in(fil);
  std::vector<std::string> linjer;
  // Every line must end in a carriage return before the newline that getline strips; it is cut off
  // before the comparisons.
  for (std::string l; std::getline(in, l);) {
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back(), '\r');  // the writer's line ends
    linjer.push_back(l.substr(0, l.size() - 1));
  }
  // Five frame lines: the declaration, the two opening tags and the two closing tags.
  ASSERT_GE(linjer.size(), 5u);
  EXPECT_EQ(linjer[0].rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u);
  EXPECT_EQ(linjer[1], "<pipedata>");
  EXPECT_EQ(linjer[2], "\t<pipeobject versjon=\"Varnholt 6.18\">");
  EXPECT_EQ(linjer[linjer.size() - 2], "\t</pipeobject>");
  EXPECT_EQ(linjer.back(), "</pipedata>");

  // The elements between: the record fields, then the results, each with
  // the decimals of its column.
  struct Forventet {
    std::string tag;
    int desimaler;  // -1: no fraction allowed
  };
  std::vector<Forventet> forventet;
  // The expected order is the field table followed by the result table; only F64 fields keep their
  // decimals, results with an empty tag are skipped, and integer results allow no fraction.
  for (const EksportFelt& e : RorEksportFelter())
    forventet.push_back({e.tag, e.felt->type == FeltType::F64 ? e.desimaler : -1});
  for (const ResultatVariabel& v : ResultatVariabler())
    if (*v.tag) forventet.push_back({v.tag, v.heltall ? -1 : v.desimaler});
  // 116 record fields plus 115 named results; the assert fails if either table grows without the
  // test.
  ASSERT_EQ(forventet.size(), 116u + 115u);
  ASSERT_EQ(linjer.size(), forventet.size() + 5);

  const std::regex element("\t\t<([A-Za-z0-9]+)>(.*)</([A-Za-z0-9]+)>");
  std::map<std::string, std::string> verdi;
  for (size_t i = 0; i < forventet.size(); ++i) {
    std::smatch m;
    const std::string& l = linjer[i + 3];
    ASSERT_TRUE(std::regex_match(l, m, element)) << l;
    EXPECT_EQ(m[1], forventet[i].tag) << i;
    EXPECT_EQ(m[3], m[1]);
    // Only a tag's first occurrence is kept for the value checks below.
    if (!verdi.count(m[1])) verdi[m[1]] = m[2];
    const int d = forventet[i].desimaler;
    // Text fields are left out of the number check, because their content is free text whatever
    // the table gives them.
    if (d >= 0 && m[1] != "tekst" && m[1] != "varenr" && m[1] != "ekstratekst" && m[1] != "rornr") {
      // fixed point with exactly d decimals, or a whole number when the
      // fraction was all zeros
      const std::regex tall(d == 0 ? "-?[0-9]+" : "-?[0-9]+(\\.[0-9]{" + std::to_string(d) + "})?");
      EXPECT_TRUE(std::regex_match(std::string(m[2]), tall)) << l;
    }
  }
  // Worked values: 1.234 at two decimals gives "1.23", 0.26 at one decimal gives "0.3", 7.0 drops
  // its zero fraction to "7", and &, < and > are escaped.
  const std::pair<const char*, const char*> verdier[] = {
      {"tekst", "Ventil Øst &amp; &lt;vest&gt;"},  // UTF-8 as declared
      {"varenr", "PE-110"}, {"pris", "2.25"},       {"vekt", "12.50"},  {"rorlengde", "12.50"},
      {"BrukPN", "2"},      {"undervann", "1"},     {"materialnr", "3"}, {"vannmengd4", "7"},
      {"hastighet", "1.23"}, {"antallror", "3"},    {"antallsveiser", "7"}, {"klammervekt2", "0.3"}};
  for (const auto& [tag, v] : verdier) EXPECT_EQ(verdi[tag], v) << tag;

  // A whole weight drops its zero fraction.
  r.Vekt = 12;
  ASSERT_TRUE(SkrivObjektXml(fil, r, feil));
  EXPECT_NE(ReadFileBytes(fil).find("\t\t<vekt>12</vekt>\r\n"), std::string::npos);
}

TEST_F(ObjektfilTest, TheCommandLineCalculatorMovesObjectsBetweenDatabases) {
  const std::string verktoy = ByggetVerktoy("varnholt-kalk");
  ASSERT_TRUE(std::filesystem::exists(verktoy)) << "varnholt-kalk er ikke bygget (" << verktoy << ")";
  auto kjor = [&](const std::string& argumenter) {
    // The shell changes into root so relative names such as kort.pobj and x.pobj resolve there;
    // APPDATA points the tool at the test's settings folder.
    return KjorVerktoy("cd '" + root + "' && APPDATA='" + appdata + "' '" + verktoy + "' " + argumenter);
  };
  const int32_t kilde = LagRor();
  GaaTil(Peker(kilde).yUp);
  const int32_t annen = Ny(c_Ventil);
  // The editor is closed so the database file is complete before it is copied and read by the
  // tool.
  EditorSlutt();
  const std::string db2 = root + "to.fluxa";
  std::filesystem::copy_file(db, db2);

  // Out of the first database, as an object file and as XML.
  const std::string ut = root + "ut.pobj", xml = root + "ut.xml";
  Kjoring k = kjor("--database '" + db + "' --pos " + std::to_string(kilde) + " --lagre '" + ut +
                   "' --eksport '" + xml + "'");
  ASSERT_EQ(k.kode, 0) << k.ut;
  // 3056 bytes is the size the load's error messages name for an object file.
  EXPECT_EQ(ReadFileBytes(ut).size(), 3056u);
  EXPECT_NE(ReadFileBytes(xml).find("\t\t<varenr>PE-110</varenr>\r\n"), std::string::npos);

  // Into another component of the copy.
  k = kjor("--database '" + db2 + "' --pos " + std::to_string(annen) + " --hent '" + ut + "'");
  ASSERT_EQ(k.kode, 0) << k.ut;
  // The copy is reopened in the editor to read what the tool stored.
  ASSERT_TRUE(opendatabase(db2));
  EXPECT_EQ(Lagret(annen).Vare.Varenr.str(), "PE-110");
  EXPECT_EQ(Lagret(annen).RorDelType, c_Ror);
  EditorSlutt();

  // Refusals leave the database as it was.
  const std::string foer = ReadFileBytes(db2);
  WriteFileBytes(root + "kort.pobj", "kort");
  struct Tilfelle {
    std::string argumenter;
    int kode;
  };
  // Expected exit codes: 5 for a file that is no object and for storing onto the open database, 4
  // for position 3, and 2 for a missing action or a position that is not a number.
  for (const Tilfelle& t : {Tilfelle{"--pos " + std::to_string(annen) + " --hent kort.pobj", 5},
                            Tilfelle{"--pos 3 --lagre x.pobj", 4},
                            Tilfelle{"--pos " + std::to_string(annen) + " --lagre '" + db2 + "'", 5},
                            Tilfelle{"--pos " + std::to_string(annen), 2},
                            Tilfelle{"--pos x --lagre x.pobj", 2}}) {
    k = kjor("--database '" + db2 + "' " + t.argumenter);
    EXPECT_EQ(k.kode, t.kode) << t.argumenter << "\n" << k.ut;
    EXPECT_NE(k.ut.find("varnholt-kalk: "), std::string::npos) << t.argumenter;
  }
  // None of the refusals changed the copy, and x.pobj was never created.
  EXPECT_EQ(ReadFileBytes(db2), foer);
  EXPECT_FALSE(std::filesystem::exists(root + "x.pobj"));

  // One component calculated from the command line, exported.
  k = kjor("--eksport en.xml Diameter=110 BrukPN=2 SDR=11 RorLengde=100");
  ASSERT_EQ(k.kode, 0) << k.ut;
  EXPECT_NE(ReadFileBytes(root + "en.xml").find("\t\t<diameter>110</diameter>\r\n"), std::string::npos);
}
