// How the settings dialog's fields are stored, and its standard-text files.
#include <set>
#include <stdexcept>

#include "app/hs_reg.h"
#include "settings/Oppsett.h"
#include "support/testenv.h"

namespace {

// Unlike the other settings fixture, this one adds nothing to the base setup; only the
// standard-text test calls StartProgram itself.
class Oppsett : public VarnholtTest {};

// Looks up a field by control name. An unknown name throws, which fails the calling test.
const OppsettFelt& Felt(const std::string& kontroll) {
  for (const OppsettFelt& f : OppsettFelter)
    if (kontroll == f.kontroll) return f;
  throw std::runtime_error("ukjent kontroll " + kontroll);
}

TEST_F(Oppsett, TypedTextIsStoredAsTheKeyExpects) {
  // Rows run in order against one settings state. Margins take whole numbers only: "abc", "" and
  // "1.5" store 25, " 12 " is trimmed and "-3" is kept. The giro box stores -4 for letters, the
  // logo box stores free text, and the radio group stores "JA" or "NEI".
  struct Case { const char* kontroll; const char* tekst; const char* nokkel; std::string lagret; } cases[] = {
      {"topp", "abc", "Skriver_ToppMarg", "25"},
      {"topp", "", "Skriver_ToppMarg", "25"},
      {"bunn", " 12 ", "Skriver_BunnMarg", "12"},
      {"venstre", "1.5", "Skriver_VenstreMarg", "25"},
      {"hoyre", "-3", "Skriver_HoyreMarg", "-3"},
      {"Giro", "x", "Girojustering", "-4"},
      {"Giro", "7", "Girojustering", "7"},
      {"LogoJust", "tre", "Skriver_Logojustering", "tre"},
      {"RadioGroupBorte", "1", "Arbeid_BorteProsent", "JA"},
      {"RadioGroupBorte", "0", "Arbeid_BorteProsent", "NEI"},
      {"SporGebyr", "1", "SpørEtterGebyr", "1"},
      {"VisSkriver", "0", "Skriver_VisDialog", "0"},
      {"Orientering", "1", "RotatedView", "1"},
      {"PauseLengd2", "30", "Arbeid_PauseLengd2", "30"},
      {"bNavn", "Rørlegger Hansen AS", "Firma_Navn", "Rørlegger Hansen AS"},
      {"Timekonto9", "5010", "Arbeid_Sykelønnskonto", "5010"},
  };
  // Each row writes through SkrivOppsettFelt and then reads the key as stored.
  for (const Case& c : cases) {
    SkrivOppsettFelt(Felt(c.kontroll), c.tekst);
    EXPECT_EQ(GetRegStr(c.nokkel), c.lagret) << c.kontroll << " \"" << c.tekst << "\"";
  }
  // Read back as the controls show them.
  SetRegStr("Arbeid_BorteProsent", "ja");
  // A lowercase "ja" reads back as unchecked, "0"; only the "JA" written by the dialog is shown as
  // checked here.
  EXPECT_EQ(LesOppsettFelt(Felt("RadioGroupBorte")), "0");
  SetRegStr("Skriver_Fortrykt", "2");
  // A stored "2" for Fortrykt is shown as "0".
  EXPECT_EQ(LesOppsettFelt(Felt("Fortrykt")), "0");
  // The "12" stored by the " 12 " row above is still there, because the rows share one state.
  EXPECT_EQ(LesOppsettFelt(Felt("bunn")), "12");
}

// Across the single field table, no control name and no key may appear twice.
TEST_F(Oppsett, EveryControlAndKeyOnce) {
  std::set<std::string> kontroller, nokler;
  for (const OppsettFelt& f : OppsettFelter) {
    EXPECT_TRUE(kontroller.insert(f.kontroll).second) << f.kontroll;
    EXPECT_TRUE(nokler.insert(f.nokkel).second) << f.nokkel;
  }
}

TEST_F(Oppsett, StandardTextsAreWindows1252LinesAndMissingMeansEmpty) {
  StartProgram();
  // Five standard-text files; index 3 is FIRMA.TXB in the settings folder.
  const auto filer = Standardtekster();
  ASSERT_EQ(filer.size(), 5u);
  EXPECT_EQ(filer[3].fil, Inifilpath + "FIRMA.TXB");
  std::string tekst = "x";
  // A file that does not exist reads as success with empty text; the preset "x" shows that the
  // text is overwritten.
  EXPECT_TRUE(LesStandardtekst(filer[3].fil, tekst));
  EXPECT_EQ(tekst, "");

  ASSERT_TRUE(SkrivStandardtekst(filer[3].fil, "Rørlegger\nVVS og ÆØÅ"));
  // Non-ASCII letters are written as single bytes, and every line, the last one included, ends in
  // CR LF.
  EXPECT_EQ(ReadFileBytes(filer[3].fil), "R\xF8rlegger\r\nVVS og \xC6\xD8\xC5\r\n");
  EXPECT_TRUE(LesStandardtekst(filer[3].fil, tekst));
  // Reading converts back, and the final line end is dropped, so the round trip gives the exact
  // text that was written.
  EXPECT_EQ(tekst, "Rørlegger\nVVS og ÆØÅ");

  // A folder where the file should be cannot be read nor replaced.
  ASSERT_TRUE(ForceDirectories(filer[4].fil));
  EXPECT_FALSE(LesStandardtekst(filer[4].fil, tekst));
  // The failed write leaves the directory in place, and no file with ".ny" appended is left
  // behind.
  EXPECT_FALSE(SkrivStandardtekst(filer[4].fil, "ny"));
  EXPECT_TRUE(DirectoryExists(filer[4].fil));
  EXPECT_FALSE(FileExists(filer[4].fil + ".ny"));
}

}  // namespace
