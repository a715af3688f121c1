/*
 * Tests the XML reader and writer through their global-state API. Each test either builds a file
 * with xmlcreate and the xmlnew* calls or writes raw bytes. It then reopens the file and reads
 * fields with xmlseekobject and the typed readers. The fixture routes the library's messages into
 * meldinger through the melding hook. Afterwards it closes any open file and restores the default
 * handler, so no file or handler leaks into the next test.
 */
#include <string>
#include <vector>

#include "app/advarsler.h"
#include "support/testenv.h"
#include "xmldata/xmldata.h"

namespace {

struct Melding {
  int level;
  std::string text;
};
// Shared by every test and cleared in SetUp.
std::vector<Melding> meldinger;
void Opptak(int level, const std::string& text) { meldinger.push_back({level, text}); }

class XmlTest : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    meldinger.clear();
    melding = Opptak;
    // A known starting encoding, so a test can see xmlopen replace it with the encoding the file
    // declares.
    xmlencoding = "iso-8859-1";
  }
  void TearDown() override {
    xmlclose();
    melding = nullmelding;
    VarnholtTest::TearDown();
  }
  std::string Fil(const std::string& navn) { return root + navn; }
};

// The declaration line xmlcreate writes first; every written line ends in CR LF.
const std::string Hode = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n";

TEST_F(XmlTest, WritesOneElementPerLineWithTabIndentation) {
  ASSERT_TRUE(xmlcreate(Fil("m.xml"), "materialer", ""));
  xmlnewobject("material");
  xmlnewstring("navn", "PE");
  xmlendobject("material");
  EXPECT_TRUE(xmlclose());
  EXPECT_EQ(ReadFileBytes(Fil("m.xml")),
            Hode + "<materialer>\r\n\t<material>\r\n\t\t<navn>PE</navn>\r\n\t</material>\r\n</materialer>\r\n");
  // One count per written line: the declaration, the two root tags, the two object tags and the
  // field.
  EXPECT_EQ(XMLlinecount, 6);
}

TEST_F(XmlTest, StyleSheetLineAttributesAndNestedObjects) {
  ASSERT_TRUE(xmlcreate(Fil("s.xml"), "rot", "teknisk.css"));
  // Ends up inside the next opened element's tag, ytre and not indre, and is emptied afterwards,
  // as the last check shows.
  xmlparamline = "navn=\"a\"";
  xmlnewobject("ytre");
  xmlnewobject("indre");
  xmlnewinteger("n", -12);
  xmlnewboolean("b", true);
  xmlnewboolean("c", false);
  xmlendobject("");  // closes the element opened last
  xmlendobject("ytre");
  xmlclose();
  EXPECT_EQ(ReadFileBytes(Fil("s.xml")),
            Hode + "<?xml-stylesheet href=\"teknisk.css\" type=\"text/css\" ?>\r\n<rot>\r\n"
                   "\t<ytre navn=\"a\">\r\n\t\t<indre>\r\n\t\t\t<n>-12</n>\r\n\t\t\t<b>1</b>\r\n"
                   "\t\t\t<c>0</c>\r\n\t\t</indre>\r\n\t</ytre>\r\n</rot>\r\n");
  EXPECT_TRUE(xmlparamline.empty());
}

TEST_F(XmlTest, DoubleFormatDropsAnAllZeroFraction) {
  xmlcreate(Fil("d.xml"), "r", "");
  xmlnewdoublefmt("a", 3, 2.0);
  xmlnewdoublefmt("b", 3, 2.25);
  xmlnewdoublefmt("c", 0, 1234.6);
  xmlclose();
  EXPECT_EQ(ReadFileBytes(Fil("d.xml")),
            Hode + "<r>\r\n\t<a>2</a>\r\n\t<b>2.250</b>\r\n\t<c>1235</c>\r\n</r>\r\n");
}

TEST_F(XmlTest, NorwegianLettersAreWrittenAsUtf8PairsAndReadBack) {
  xmlcreate(Fil("n.xml"), "r", "");
  xmlnewobject("o");
  xmlnewstring("v", "Ærø åØæÅ °C");
  xmlendobject("o");
  xmlclose();
  std::string bytes = ReadFileBytes(Fil("n.xml"));
  // Æ and ø as UTF-8 byte pairs, the degree sign as its single Windows-1252 byte.
  EXPECT_NE(bytes.find("<v>\xC3\x86r\xC3\xB8 \xC3\xA5\xC3\x98\xC3\xA6\xC3\x85 \xB0" "C</v>"), std::string::npos);
  ASSERT_TRUE(xmlopen(Fil("n.xml")));
  ASSERT_TRUE(xmlseekobject("o"));
  EXPECT_EQ(xmlencoding, "UTF-8");
  EXPECT_EQ(xmlstring("v"), "Ærø åØæÅ °C");
}

// The file's own iso-8859-1 declaration overrides the preset UTF-8, so the two-byte sequence stays
// two characters and the single byte stays one.
TEST_F(XmlTest, TwoCharacterFormsStayInAnIsoFile) {
  WriteFileBytes(Fil("iso.xml"), "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\r\n<r>\r\n<o>\r\n"
                                 "<v>\xC3\xA6</v>\r\n<w>\xE6</w>\r\n</o>\r\n</r>\r\n");
  xmlencoding = "UTF-8";
  ASSERT_TRUE(xmlopen(Fil("iso.xml")));
  ASSERT_TRUE(xmlseekobject("o"));
  EXPECT_EQ(xmlencoding, "iso-8859-1");
  EXPECT_EQ(xmlstring("v"), "Ã¦");
  EXPECT_EQ(xmlstring("w"), "æ");
}

// Lower-case utf-8, LF line ends and a missing final newline are all accepted, and each UTF-8
// sequence comes back as one character.
TEST_F(XmlTest, Utf8FromAnotherEditorAndLowerCaseDeclaration) {
  WriteFileBytes(Fil("u.xml"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<r>\n<o>\n"
                               "<v>Vann 20 \xC2\xB0" "C \xC3\xB8</v>\n</o>\n</r>");
  ASSERT_TRUE(xmlopen(Fil("u.xml")));
  ASSERT_TRUE(xmlseekobject("o"));
  EXPECT_EQ(xmlstring("v"), "Vann 20 °C ø");
}

TEST_F(XmlTest, MissingElementReadsEmptyAndLaterElementsAreStillFound) {
  xmlcreate(Fil("f.xml"), "r", "");
  for (int i = 0; i < 2; ++i) {
    xmlnewobject("o");
    xmlnewstring("a", "A" + std::to_string(i));
    xmlnewinteger("b", 7 + i);
    xmlnewstring("c", "1,5");
    xmlnewboolean("d", true);
    xmlendobject("o");
  }
  xmlclose();
  ASSERT_TRUE(xmlopen(Fil("f.xml")));
  ASSERT_TRUE(xmlseekobject("o"));
  EXPECT_EQ(xmlstring("a"), "A0");
  EXPECT_EQ(xmlstring("finnes_ikke"), "");
  EXPECT_EQ(xmlinteger("b"), 7);
  EXPECT_EQ(xmlinteger("mangler"), 0);
  EXPECT_DOUBLE_EQ(xmldouble("c"), 1.5);
  EXPECT_FALSE(xmlboolean("mangler"));
  EXPECT_TRUE(xmlboolean("d"));
  // Reading the object's last field does not yet pass its end tag.
  EXPECT_FALSE(xmlEndOfObject());
  // Fields are read in file order: an element already passed is not found
  // again, and the search stops at the object's end instead of taking the
  // next object's value.
  EXPECT_EQ(xmlstring("a"), "");
  ASSERT_TRUE(xmlseekobject("o"));
  EXPECT_EQ(xmlstring("a"), "A1");
  EXPECT_EQ(xmlinteger("b"), 8);
  // Only two objects were written, so a third seek fails and leaves the reader at end of file.
  EXPECT_FALSE(xmlseekobject("o"));
  EXPECT_TRUE(xmlEOF());
  EXPECT_TRUE(meldinger.empty());
}

TEST_F(XmlTest, BooleanAndIntegerValues) {
  WriteFileBytes(Fil("b.xml"), "<r>\n<o>\n<t>1</t>\n<f>0</f>\n<to>2</to>\n<tom></tom>\n<neg> -42 </neg>\n"
                               "<tekst>12abc</tekst>\n<stor>99999999999</stor>\n</o>\n</r>\n");
  ASSERT_TRUE(xmlopen(Fil("b.xml")));
  ASSERT_TRUE(xmlseekobject("o"));
  EXPECT_TRUE(xmlboolean("t"));
  EXPECT_FALSE(xmlboolean("f"));
  // Only the text 1 reads as true: 2 and an empty element both give false.
  EXPECT_FALSE(xmlboolean("to"));
  EXPECT_FALSE(xmlboolean("tom"));
  // Spaces around an integer are allowed and raise no message.
  EXPECT_EQ(xmlinteger("neg"), -42);
  EXPECT_TRUE(meldinger.empty());
  // Text and overflow in an integer field read as 0 with a message, not an abort.
  EXPECT_EQ(xmlinteger("tekst"), 0);
  // 99999999999 does not fit in an int, so it is reported the same way as text: one message per
  // bad field.
  EXPECT_EQ(xmlinteger("stor"), 0);
  ASSERT_EQ(meldinger.size(), 2u);
  EXPECT_EQ(meldinger[0].level, XmlUgyldigTall);
  EXPECT_NE(meldinger[0].text.find("12abc"), std::string::npos);
}

TEST_F(XmlTest, ElementWithAttributesIsFoundByItsName) {
  WriteFileBytes(Fil("a.xml"), Hode + "<r versjon=\"2\">\r\n\t<material navn=\"PE\" type=\"1\">\r\n"
                                      "\t\t<sigma enhet=\"MPa\">8</sigma>\r\n\t</material>\r\n</r>\r\n");
  ASSERT_TRUE(xmlopen(Fil("a.xml")));
  ASSERT_TRUE(xmlseekobject("material"));
  // The attributes are stripped from the line that was found, so the tag compares by its name
  // alone.
  EXPECT_EQ(xmlline, "<material>");
  EXPECT_EQ(xmlstring("sigma"), "8");
}

TEST_F(XmlTest, AttributeRemovalCases) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\t<a x=\"1\">", "<a>"},
      {"<a x=\"1\" y=\"2\">v</a>", "<a>v</a>"},
      {"  <a>plain</a>  ", "<a>plain</a>"},
      {"<a x=\"unterminated", "<a"},   // no closing quote: the rest goes
      {"<a=\"b\">", "<a>"},            // no space before the value
  };
  // xmlstripparam works on xmlline in place, so each case sets that global first and checks it
  // afterwards.
  for (const auto& c : cases) {
    xmlline = c.in;
    xmlstripparam();
    EXPECT_EQ(xmlline, c.out) << c.in;
  }
}

// Markup characters, a literal entity, line breaks, outer spaces and the empty string must all
// come back unchanged from one file.
TEST_F(XmlTest, AnyValueSurvivesAWriteAndARead) {
  const std::vector<std::string> verdier = {
      "a<b", "R&D", "x > y", "1/2\"", "navn=\"x\"", "</v>inni", "<o>", "&amp; bokstavelig",
      "linje1\nlinje2\r\n", "  mellomrom  ", "encoding=\"iso-8859-1\"", ""};
  xmlcreate(Fil("e.xml"), "r", "");
  xmlnewobject("o");
  for (size_t i = 0; i < verdier.size(); ++i) xmlnewstring("v" + std::to_string(i), verdier[i]);
  xmlendobject("o");
  xmlclose();
  ASSERT_TRUE(xmlopen(Fil("e.xml")));
  ASSERT_TRUE(xmlseekobject("o"));
  for (size_t i = 0; i < verdier.size(); ++i) EXPECT_EQ(xmlstring("v" + std::to_string(i)), verdier[i]) << i;
  EXPECT_EQ(xmlencoding, "UTF-8");
  // A value such as <o> did not open a second object.
  EXPECT_FALSE(xmlseekobject("o"));
}

// A bare & or < stays as written and an unknown entity stays literal, while numeric references,
// decimal and hexadecimal, are decoded.
TEST_F(XmlTest, BareAmpersandAndLessThanFromOtherWritersReadAsWritten) {
  WriteFileBytes(Fil("h.xml"), "<r>\n<o>\n<v>R&D <5 &x; &#65;&#x42;</v>\n</o>\n</r>\n");
  ASSERT_TRUE(xmlopen(Fil("h.xml")));
  ASSERT_TRUE(xmlseekobject("o"));
  EXPECT_EQ(xmlstring("v"), "R&D <5 &x; AB");
}

// A failed open and a failed create each reach the handler once, with their own level and the file
// name. After the failed open the reader sits at end of file, so seeks and reads return nothing.
TEST_F(XmlTest, OpenAndCreateFailuresReachTheHandler) {
  EXPECT_FALSE(xmlopen(Fil("finnes-ikke.xml")));
  EXPECT_TRUE(xmlEOF());
  ASSERT_EQ(meldinger.size(), 1u);
  EXPECT_EQ(meldinger[0].level, 7001);
  EXPECT_EQ(meldinger[0].text, "Kan ikke åpne " + Fil("finnes-ikke.xml"));
  EXPECT_FALSE(plat.messages.empty());  // the text-file routine's box
  EXPECT_FALSE(xmlseekobject("o"));
  EXPECT_EQ(xmlstring("a"), "");

  EXPECT_FALSE(xmlcreate(Fil("ingen-mappe/x.xml"), "r", ""));
  ASSERT_EQ(meldinger.size(), 2u);
  EXPECT_EQ(meldinger[1].level, 7002);
  EXPECT_EQ(meldinger[1].text, "Kan ikke lage " + Fil("ingen-mappe/x.xml"));
  xmlnewstring("a", "b");  // writing with no file open does nothing
  EXPECT_TRUE(xmlclose());
}

TEST_F(XmlTest, WarningsListGetsTheXmlPrefixWhenItIsTheHandler) {
  AdvarselFormExists = true;
  melding = NyAdvarsel;
  xmlopen(Fil("borte.xml"));
  ASSERT_EQ(AdvarselListe.size(), 1u);
  EXPECT_EQ(AdvarselListe[0], "XML:  Kan ikke åpne " + Fil("borte.xml"));
}

// Every damaged file still has to open, and the seek loop is capped at 10, so a reader that keeps
// finding the same object fails the check instead of hanging.
TEST_F(XmlTest, DamagedFilesNeverCrashOrLoop) {
  const std::vector<std::string> filer = {
      "",                                              // empty
      "<r><o><a>1</a></o></r>",                        // everything on one line, no line end
      "<r>\n<o>\n<a>1\n</a>\n",                         // element over two lines, no end tags
      std::string("\xFF\xFE\x00<\x01o>\n\x80\x81<a>\x9D</a>", 17),  // binary noise
      "<o>\n<a>" + std::string(100000, 'x') + "\n",    // a very long line
      "\r\r\r<o>\r\n",                                  // bare carriage returns
  };
  for (const auto& innhold : filer) {
    WriteFileBytes(Fil("skadet.xml"), innhold);
    ASSERT_TRUE(xmlopen(Fil("skadet.xml")));
    int funnet = 0;
    while (xmlseekobject("o") && funnet < 10) {
      ++funnet;
      xmlstring("a");
      xmlinteger("b");
      xmldouble("c");
    }
    EXPECT_LT(funnet, 10);
    EXPECT_TRUE(xmlclose());
  }
  // The one-line file yields its value up to the closing tag.
  WriteFileBytes(Fil("en.xml"), "<r><o><a>1</a></o></r>");
  xmlopen(Fil("en.xml"));
  ASSERT_TRUE(xmlseekobject("o"));
  EXPECT_EQ(xmlstring("a"), "1");
}

TEST_F(XmlTest, SeekLastPosContinuesAfterTheCurrentLine) {
  WriteFileBytes(Fil("p.xml"), "<r>\n<o>\n<a>1</a>\n<b>2</b>\n</o>\n</r>\n");
  ASSERT_TRUE(xmlopen(Fil("p.xml")));
  ASSERT_TRUE(xmlseekobject("o"));
  EXPECT_EQ(xmlstring("a"), "1");
  EXPECT_EQ(XMLlinecount, 3);
  xmlseeklastpos();
  EXPECT_EQ(XMLlinecount, 3);
  EXPECT_EQ(xmlline, "<a>1</a>");
  EXPECT_EQ(xmlstring("b"), "2");
}

// xmlconvert and UTFtoISO undo each other on the six letters.
TEST_F(XmlTest, ConversionTables) {
  EXPECT_EQ(xmlconvert("æøåÆØÅ"), "Ã¦Ã¸Ã¥Ã†Ã˜Ã…");
  EXPECT_EQ(UTFtoISO("Ã¦Ã¸Ã¥Ã†Ã˜Ã…"), "æøåÆØÅ");
  EXPECT_STREQ(XMLVersionName, "Solvanta XMLAPI");
  EXPECT_STREQ(XMLVersion, "1.30");
}

}  // namespace
