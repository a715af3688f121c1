// The report frame: head and letterhead line by line, the row writers'
// number formats, escaping and the code page of the written file.
#include <filesystem>

#include "rapport/rapport.h"
#include "support/testenv.h"
#include "app/hs_reg.h"
#include "app/Felles.h"

namespace {

// Fixture for the report frame: each test starts the program and writes to a fixed ramme.html in
// the tmp folder, then reads it back with Linjer.
class RammeTest : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    StartProgram();
    fil = SolvantaPath("tmp") + "ramme.html";
  }
  // Lines are kept as raw file bytes, not converted to UTF-8, so expected texts spell ø as the
  // Windows-1252 byte \xF8. The check on start fails when the last line lacks CR LF; for "a\r\nb",
  // start stops at 3 of 4 and "b" is dropped.
  std::vector<std::string> Linjer() {
    const std::string b = ReadFileBytes(fil);
    std::vector<std::string> l;
    size_t start = 0;
    for (size_t p; (p = b.find("\r\n", start)) != std::string::npos; start = p + 2) l.push_back(b.substr(start, p - start));
    EXPECT_EQ(start, b.size());
    return l;
  }
  std::string fil;
};

// Every letterhead field is set except Telefax, which is empty, so the expected lines below have
// no fax line.
TEST_F(RammeTest, HeadAndLetterheadLineByLine) {
  SetRegStr("Firma_Navn", "Rør & Co <AS>");
  SetRegStr("Firma_PostAdresse", "Boks 1");
  SetRegStr("Firma_GateAdresse", "Kaia 2");
  SetRegStr("Firma_PostNr", "5003");
  SetRegStr("Firma_PostSted", "Bergen");
  SetRegStr("Firma_Epost", "post@ror.no");
  SetRegStr("Firma_Telefon", "55 00 00 00");
  SetRegStr("Firma_Telefax", "");
  SetRegStr("Firma_Mobil", "900 00 000");
  SetRegStr("Firma_OrgNr", "999 888 777");
  // Creating and at once ending the file gives just the head, the letterhead and the closing tags.
  CreateHTMLfile(fil);
  EndHTMLfile(fil);
  // The company name appears escaped both in the AUTHOR meta tag and in the heading.
  const std::vector<std::string> forventet = {
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">",
      "<html><head><title>Varnholt rapport</title>",
      "<link rel=\"stylesheet\" href=\"../xml/teknisk.css\" type=\"text/css\" media=\"all\">",
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
      "<META NAME=\"GENERATOR\" CONTENT=\"Varnholt 6.18\">",
      "<META NAME=\"AUTHOR\" CONTENT=\"R\xF8r &amp; Co &lt;AS&gt;\">",
      "</head><body>",
      // no logo file: no picture
      "<h1>R\xF8r &amp; Co &lt;AS&gt;</h1><p class=\"top\">",
      "Boks 1 Kaia 2 5003 Bergen",
      " - Epost:post@ror.no",
      " - Telefon:55 00 00 00",
      " - Mobiltelefon:900 00 000",
      " - Org.nr.:999 888 777",
      "</p><hr>",
      "</body></html>",
  };
  EXPECT_EQ(Linjer(), forventet);
  // The style sheet came along into the user's xml folder.
  EXPECT_TRUE(std::filesystem::exists(SolvantaPath("xml") + "teknisk.css"));
}

// With a logo file but no company data, the heading is empty and the logo image follows it.
TEST_F(RammeTest, EmptyCompanyAndTheLogoWhenItExists) {
  WriteFileBytes(SolvantaPath("images") + "logo.jpg", "jpeg");
  CreateHTMLfile(fil);
  const std::vector<std::string> l = Linjer();
  // Without EndHTMLfile, the file holds the seven head lines, the heading, the address line and
  // the closing </p><hr>. There are no contact lines when every field is empty.
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[5], "<META NAME=\"AUTHOR\" CONTENT=\"\">");
  EXPECT_EQ(l[7], "<h1></h1><p class=\"top\"><img class=\"logo\" src=\"../images/logo.jpg\">");
  // The four empty address parts are still joined by single spaces, giving three spaces.
  EXPECT_EQ(l[8], "   ");
  EXPECT_EQ(l[9], "</p><hr>");
}

// An existing teknisk.css is left as it was when a report is created.
TEST_F(RammeTest, TheUsersStyleSheetIsNeverOverwritten) {
  WriteFileBytes(SolvantaPath("xml") + "teknisk.css", "body { color: red }");
  CreateHTMLfile(fil);
  EXPECT_EQ(ReadFileBytes(SolvantaPath("xml") + "teknisk.css"), "body { color: red }");
}

// A count of 0 decimals gives at most two, with trailing zeros dropped: 12.345 gives 12.35 and
// 12.0 gives 12. A positive count gives exactly that many: 1.5 with 3 gives 1.500.
TEST_F(RammeTest, RowWritersAndTheirNumbers) {
  struct Tilfelle {
    double n;
    int x;
    const char* tekst;
  } tilfeller[] = {
      {12.5, 0, "12.5"},    {12.0, 0, "12"},     {12.345, 0, "12.35"}, {0, 0, "0"},
      {-3.10, 0, "-3.1"},   {100, 1, "100.0"},   {2.345, 2, "2.35"},   {0.0001234, 4, "0.0001"},
      {1.5, 3, "1.500"},    {0.96, 5, "0.96000"},
  };
  // A bare text file holds only the rows, so it has one line per case plus the TN and TS lines.
  createtextfile(RapportFil, fil);
  for (const Tilfelle& t : tilfeller) TL("Lengde", t.n, t.x, "mm");
  TN("Antall", -42, "stk");
  TS("Tekst", "verdi");
  closetextfile(RapportFil);
  const std::vector<std::string> l = Linjer();
  ASSERT_EQ(l.size(), std::size(tilfeller) + 2);
  for (size_t i = 0; i < std::size(tilfeller); ++i)
    EXPECT_EQ(l[i], std::string("<tr class=\"ro\"><td class=\"ro\">Lengde</td><td class=\"ron\">") +
                        tilfeller[i].tekst + "</td><td class=\"rox\">mm</td></tr>")
        << tilfeller[i].n << " with " << tilfeller[i].x;
  EXPECT_EQ(l[l.size() - 2], "<tr class=\"ro\"><td class=\"ro\">Antall</td><td class=\"ron\">-42</td>"
                             "<td class=\"rox\">stk</td></tr>");
  // TS writes no unit cell.
  EXPECT_EQ(l.back(), "<tr class=\"ro\"><td class=\"ro\">Tekst</td><td class=\"ron\">verdi</td></tr>");
}

// Characters that Windows-1252 has are kept. Others become numeric references, control characters
// become spaces, and a byte that is not valid UTF-8 passes through unchanged.
TEST(HtmlTekst, EscapesMarkupAndKeepsTheCodePage) {
  struct Tilfelle {
    const char* inn;
    const char* ut;
  } tilfeller[] = {
      {"Rør <DN 110> & kum 3", "Rør &lt;DN 110&gt; &amp; kum 3"},
      {"a\"b", "a&quot;b"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"æøå ÆØÅ € – “x”", "æøå ÆØÅ € – “x”"},             // all in Windows-1252
      {"☃ Ω 𝄞", "&#9731; &#937; &#119070;"},                // none of them
      {"linje\nto\tx", "linje to x"},                      // control characters
      {"\x80", "\x80"},                                    // not UTF-8: a Windows-1252 byte
      {"\xC2\x85", "&#133;"},                              // a C1 control the code page lacks
  };
  for (const Tilfelle& t : tilfeller) EXPECT_EQ(HtmlTekst(t.inn), t.ut) << t.inn;
}

// A character outside the code page is written as a reference, never as a question mark.
TEST_F(RammeTest, NoCharacterBecomesAQuestionMark) {
  SetRegStr("Firma_Navn", "Snø ☃ AS");
  CreateHTMLfile(fil);
  const std::string b = ReadFileBytes(fil);
  EXPECT_NE(b.find("<h1>Sn\xF8 &#9731; AS</h1>"), std::string::npos);
  EXPECT_EQ(b.find('?'), std::string::npos);
}

}  // namespace
