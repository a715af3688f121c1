// varnholt-kalk --tegning: the drawing of a run as a PDF page, read back
// with poppler's pdfinfo and pdftotext.
#include <sys/stat.h>

#include <filesystem>

#include "Varvindu/editor_fixture.h"
#include "app/inifile.h"
#include "output/Tegning.h"
#include "support/verktoy.h"

namespace {

class TegningPdfTest : public EditorTest {
 protected:
  // A run laid out automatically, stored, and the database closed again
  // so that the tool opens it as the user would.
  void LagTegning() {
    // The company line is written below the printable area, in the margin.
    for (const char* m : {"Skriver_VenstreMarg", "Skriver_ToppMarg", "Skriver_HoyreMarg", "Skriver_BunnMarg"})
      SetRegInt(m, 12);
    ValgtObjekt.RorNr.set("R-101");
    ValgtObjekt.RorLengde = 40;
    LagKalk();
    const int32_t tee = Ny(c_Tror);
    NyStikk(DirRight, c_Ror);
    ValgtObjekt.RorNr.set("S-7");
    LagKalk();
    GaaTil(tee);
    Ny(c_Ror);
    ValgtObjekt.RorNr.set("R-102");
    LagKalk();
    Ny(c_Ventil);
    ASSERT_EQ(PlasserAutomatisk(Tegneomraade()), 5);
    SetRegStr("Firma_Navn", "Fjordrør AS");
    SetRegStr("Firma_Telefon", "77 00 11 22");
    Inifil().UpdateFile();
    EditorSlutt();
  }
  std::string Kalk(const std::string& valg) {
    return ByggetVerktoy("varnholt-kalk") + " --database '" + db + "' " + valg;
  }
};

}  // namespace

TEST_F(TegningPdfTest, TheDrawingIsWrittenAsOneA4PageWithTheHeaderAndTheLabels) {
  LagTegning();
  const std::string pdf = root + "tegning.pdf";
  const Kjoring k = KjorVerktoy(Kalk("--tegning '" + pdf + "'"));
  ASSERT_EQ(k.kode, 0) << k.ut;
  // pdfinfo pads its values to a column; one blank is enough here.
  const std::string info = KjorVerktoy("pdfinfo '" + pdf + "' | tr -s ' '").ut;
  for (const char* t : {"Pages: 1", "Page size: 595 x 842 pts (A4)", "Title: Rør 1"})
    EXPECT_NE(info.find(t), std::string::npos) << t << "\n" << info;
  const Kjoring tekst = KjorVerktoy("pdftotext '" + pdf + "' -");
  for (const char* t : {"Fjordrør AS", "Rør 1", "R-101", "R-102", "S-7", "110mm SDR11", "Telefon: 77 00 11 22"})
    EXPECT_NE(tekst.ut.find(t), std::string::npos) << t << "\n" << tekst.ut;
}

TEST_F(TegningPdfTest, BadArgumentsAndUnwritableFilesLeaveNoPdf) {
  LagTegning();
  const std::string mangler = root + "mangler/tegning.pdf";
  Kjoring k = KjorVerktoy(Kalk("--tegning '" + mangler + "'"));
  EXPECT_EQ(k.kode, 5);
  EXPECT_NE(k.ut.find("Kan ikke skrive PDF-filen"), std::string::npos) << k.ut;
  // A write-protected PDF is left alone, and the message says why.
  const std::string vernet = root + "vernet.pdf";
  WriteFileBytes(vernet, "gammel");
  ::chmod(vernet.c_str(), 0444);
  k = KjorVerktoy(Kalk("--tegning '" + vernet + "'"));
  EXPECT_EQ(k.kode, 5);
  EXPECT_NE(k.ut.find("er skrivebeskyttet og er ikke endret"), std::string::npos) << k.ut;
  EXPECT_EQ(ReadFileBytes(vernet), "gammel");
  const std::string pdf = root + "ukjent.pdf";
  k = KjorVerktoy(Kalk("--run 'Finnes ikke' --tegning '" + pdf + "'"));
  EXPECT_EQ(k.kode, 4);
  EXPECT_NE(k.ut.find("Finner ikke rørstrekket \"Finnes ikke\""), std::string::npos) << k.ut;
  EXPECT_FALSE(std::filesystem::exists(pdf));
  k = KjorVerktoy(ByggetVerktoy("varnholt-kalk") + " --tegning '" + pdf + "'");
  EXPECT_EQ(k.kode, 2);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_NE(KjorVerktoy(ByggetVerktoy("varnholt-kalk") + " --hjelp").ut.find("--tegning UT.pdf"),
            std::string::npos);
}
