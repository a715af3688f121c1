// Downloads, mail and the connection test against real servers on
// 127.0.0.1: Python's http.server with real files and made-up failures,
// and Debian's aiosmtpd, whose received mail is read back with Python's
// email module.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/hs_reg.h"
#include "app/textfil.h"
#include "net/epost.h"
#include "net/nedlasting.h"
#include "net/postnummer.h"
#include "net/systeminfo.h"
#include "net/tjenere.h"
#include "refdata/referanseredigering.h"
#include "refdata/refdata.h"
#include "support/fifo.h"
#include "support/testenv.h"
#include "support/verktoy.h"

namespace fs = std::filesystem;

namespace {

class TjenerTest : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    StartProgram();
    filer = root + "tjener/";
    LogToFile = true;
    fs::create_directories(filer);
  }
  std::string filer;  // what the HTTP server serves under /ftp/
};

// Records what the download window would show.
struct Opptak : NedlastingsVisning {
  std::vector<std::pair<int64_t, int64_t>> steg;
  int starter = 0, slutter = 0;
  int64_t avbrytVed = -1;
  void Start(const std::string&, const std::string&) override { ++starter; }
  void Fremdrift(int64_t m, int64_t s) override { steg.emplace_back(m, s); }
  bool Avbrutt() override { return avbrytVed >= 0 && !steg.empty() && steg.back().first >= avbrytVed; }
  void Slutt() override { ++slutter; }
};

// A small reference file of the kind the update delivers under `navn`,
// with one entry named `verdi`.
std::string Referansefil(const std::string& navn, const std::string& verdi) {
  const ReferanseFilSort* s = ReferanseSortForFilnavn(navn);
  if (!s) return "body { color: black; }\n/* " + verdi + " */\n";
  std::string inni = std::string("<") + s->post + "><" + s->felt[0] + ">" + verdi + "</" + s->felt[0] + "></" +
                     s->post + ">";
  if (*s->indreRot) inni = std::string("<") + s->indreRot + ">" + inni + "</" + s->indreRot + ">";
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<") + s->rot + ">\n" + inni + "\n</" + s->rot +
         ">\n";
}

std::map<std::string, std::string> LesEpost(const std::string& eml, const std::string& vedlegg) {
  std::map<std::string, std::string> m;
  std::istringstream s(KjorUt({"/usr/bin/python3", std::string(VARNHOLT_TEST_DATA) + "/lesepost.py", eml, vedlegg}));
  std::string l;
  while (std::getline(s, l)) {
    const size_t p = l.find('=');
    if (p != std::string::npos) m[l.substr(0, p)] = l.substr(p + 1);
  }
  return m;
}

}  // namespace

TEST_F(TjenerTest, NedlastingErstatterFilenBareNaarAltKom) {
  TestTjener http("httptjener.py", {filer});
  ASSERT_GT(http.port(), 0);
  std::string innhold;
  for (int i = 0; i < 70000; ++i) innhold += static_cast<char>(i * 7);
  WriteFileBytes(filer + "materiale.xml", innhold);
  const std::string mal = root + "materiale.xml";
  WriteFileBytes(mal, "gammel");
  Tidsavbrudd t;
  t.stopp = 2;
  Opptak v;
  NedlastingsResultat r = LastNed(mal, http.url("/ftp/materiale.xml"), t, &v);
  ASSERT_TRUE(r.ok) << r.feil;
  EXPECT_TRUE(ReadFileBytes(mal) == innhold);
  EXPECT_FALSE(fs::exists(mal + ".part"));
  EXPECT_EQ(v.starter, 1);
  EXPECT_EQ(v.slutter, 1);
  ASSERT_FALSE(v.steg.empty());
  EXPECT_EQ(v.steg.back().first, 70000);
  EXPECT_EQ(v.steg.back().second, 70000);

  // Each failure leaves the good file and no part file, with a Norwegian text.
  struct Feil {
    std::string sti;
    std::string tekst;
  };
  const Feil feil[] = {
      {"/mangler", "Serveren svarte med feil HTTP 404"},
      {"/videre", "videresending (HTTP 302)"},
      {"/brutt", "Forbindelsen ble brutt"},
      {"/sakte?s=10", "Tidsavbrudd"},
  };
  for (const Feil& f : feil) {
    r = LastNed(mal, http.url(f.sti), t, nullptr);
    EXPECT_FALSE(r.ok) << f.sti;
    EXPECT_NE(r.feil.find(f.tekst), std::string::npos) << f.sti << ": " << r.feil;
    EXPECT_TRUE(ReadFileBytes(mal) == innhold) << f.sti;
    EXPECT_FALSE(fs::exists(mal + ".part")) << f.sti;
  }
  // Nobody listening.
  r = LastNed(mal, "http://127.0.0.1:1/x", t, nullptr);
  EXPECT_NE(r.feil.find("avviste tilkoblingen"), std::string::npos) << r.feil;

  // Something already in the part file's place (a link to another file, a
  // pipe, a part left by a run that was stopped) is not written through or
  // waited on; the download goes ahead.
  const std::string annen = root + "annen.fil";
  WriteFileBytes(annen, "andres data");
  fs::create_symlink(annen, mal + ".part");
  r = LastNed(mal, http.url("/ftp/materiale.xml"), t, nullptr);
  EXPECT_TRUE(r.ok) << r.feil;
  EXPECT_TRUE(ReadFileBytes(annen) == "andres data");
  ASSERT_EQ(mkfifo((mal + ".part").c_str(), 0600), 0);
  EXPECT_TRUE(EndesUtenAaVente(mal + ".part", [&] { r = LastNed(mal, http.url("/ftp/materiale.xml"), t, nullptr); }));
  EXPECT_TRUE(r.ok) << r.feil;
  WriteFileBytes(mal + ".part", "rester");
  r = LastNed(mal, http.url("/ftp/materiale.xml"), t, nullptr);
  EXPECT_TRUE(r.ok) << r.feil;
  EXPECT_TRUE(ReadFileBytes(mal) == innhold);
  EXPECT_FALSE(fs::exists(fs::symlink_status(mal + ".part")));
}

TEST_F(TjenerTest, UkjentLengdeOgAvbrudd) {
  TestTjener http("httptjener.py", {filer});
  Tidsavbrudd t;
  t.stopp = 5;
  Opptak v;
  const std::string mal = root + "ukjent.txt";
  NedlastingsResultat r = LastNed(mal, http.url("/ukjent"), t, &v);
  ASSERT_TRUE(r.ok) << r.feil;
  EXPECT_EQ(r.forventet, -1);
  EXPECT_EQ(ReadFileBytes(mal).size(), 1200u);
  for (const auto& s : v.steg) EXPECT_LE(s.second, 0);  // no size: no percentage

  // The user stops a long transfer: nothing is left behind.
  Opptak stopp;
  stopp.avbrytVed = 100000;
  r = LastNed(mal, http.url("/stor?n=4000000&ms=5"), t, &stopp);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.feil, "Nedlastingen ble avbrutt");
  EXPECT_EQ(ReadFileBytes(mal).size(), 1200u);
  EXPECT_FALSE(fs::exists(mal + ".part"));
}

TEST_F(TjenerTest, DataoppdateringStopperVedForsteFeilOgMelderDen) {
  TestTjener http("httptjener.py", {filer});
  SetRegStr("NedlastingsServer", http.vert());
  SetRegInt("NettTidsavbrudd", 3);
  // The first four files are there; "utstyr.xml" is missing.
  for (const char* n : {"materiale.xml", "vesker.xml", "sveis.xml", "tappsted.xml"})
    WriteFileBytes(filer + n, Referansefil(n, "Ny"));
  const std::string xml = SolvantaPath("xml");
  const std::string utstyrFor = ReadFileBytes(xml + "utstyr.xml");
  EXPECT_EQ(HentXMLOppdateringer(), 4);
  EXPECT_EQ(ReadFileBytes(xml + "vesker.xml"), Referansefil("vesker.xml", "Ny"));
  EXPECT_EQ(ReadFileBytes(xml + "utstyr.xml"), utstyrFor);
  ASSERT_EQ(plat.messages.size(), 1u);
  EXPECT_EQ(plat.messages[0].title, "FEIL");
  EXPECT_NE(plat.messages[0].text.find("HTTP 404"), std::string::npos);
  EXPECT_NE(plat.messages[0].text.find("utstyr.xml"), std::string::npos);
  EXPECT_EQ(plat.busy, 0);
}

// A server that answers 200 with the wrong content (a web page, a file cut
// short) replaces nothing: the old file stays and the user is told why; the
// files after it are still fetched. The command line says the same.
TEST_F(TjenerTest, DataoppdateringBeholderFilerMedFeilInnhold) {
  TestTjener http("httptjener.py", {filer});
  ASSERT_GT(http.port(), 0);
  SetRegStr("NedlastingsServer", http.vert());
  SetRegInt("NettTidsavbrudd", 3);
  const std::string side = "<!DOCTYPE html>\n<html><body><h1>Velkommen</h1></body></html>\n";
  for (const std::string& n : OppdateringsFiler) WriteFileBytes(filer + n, Referansefil(n, "Ny " + n));
  WriteFileBytes(filer + "materiale.xml", side);
  WriteFileBytes(filer + "sveis.xml", Referansefil("sveis.xml", "Ny").substr(0, 60));
  // An error page that opens with a long comment, and has style rules.
  WriteFileBytes(filer + "teknisk.css", "<!-- " + std::string(300, '=') +
                                            " -->\n<html><head><style>p { margin: 0 }</style></head></html>\n");
  const std::string xml = SolvantaPath("xml");
  fs::create_directories(xml);
  fs::copy_file(ShippedDataFolder() + "xml/materiale.xml", xml + "materiale.xml",
                fs::copy_options::overwrite_existing);
  const std::string materialerFor = ReadFileBytes(xml + "materiale.xml");

  EXPECT_EQ(HentXMLOppdateringer(), static_cast<int>(OppdateringsFiler.size()) - 3);
  EXPECT_EQ(ReadFileBytes(xml + "materiale.xml"), materialerFor);
  EXPECT_EQ(ReadFileBytes(xml + "gjenger.xml"), Referansefil("gjenger.xml", "Ny gjenger.xml"));
  for (const auto& e : fs::directory_iterator(xml))
    EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
  ASSERT_EQ(plat.messages.size(), 1u);
  const std::string& m = plat.messages[0].text;
  EXPECT_NE(m.find("materiale.xml: Filen fra " + http.url("/ftp/xml/materiale.xml") + " ble ikke brukt: filen er en nettside"),
            std::string::npos) << m;
  EXPECT_NE(m.find("sveis.xml"), std::string::npos) << m;
  EXPECT_NE(m.find("teknisk.css"), std::string::npos) << m;
  EXPECT_EQ(m.find("vesker.xml"), std::string::npos) << m;
  HentMaterialer(xml + "materiale.xml");  // as the next start does
  EXPECT_GT(MaterialListe.size(), 1u);

  // varnholt-kalk --oppdater-referanser: one line per file, its own code.
  const std::string kalk = ByggetVerktoy("varnholt-kalk") + " --oppdater-referanser --server ";
  Kjoring k = KjorVerktoy(kalk + http.url("/"));
  EXPECT_EQ(k.kode, 8) << k.ut;
  EXPECT_NE(k.ut.find("materiale.xml: beholdt (Filen fra "), std::string::npos) << k.ut;
  EXPECT_NE(k.ut.find("vesker.xml: erstattet\n"), std::string::npos) << k.ut;
  EXPECT_EQ(ReadFileBytes(xml + "materiale.xml"), materialerFor);
  // All good: every file replaced, exit 0.
  WriteFileBytes(filer + "materiale.xml", Referansefil("materiale.xml", "PE 100 ny"));
  WriteFileBytes(filer + "sveis.xml", Referansefil("sveis.xml", "Ny"));
  WriteFileBytes(filer + "teknisk.css", Referansefil("teknisk.css", "ny"));
  k = KjorVerktoy(kalk + http.vert());
  EXPECT_EQ(k.kode, 0) << k.ut;
  EXPECT_EQ(ReadFileBytes(xml + "materiale.xml"), Referansefil("materiale.xml", "PE 100 ny"));
  // A failed transfer: the rest is not fetched, and says so.
  fs::remove(filer + "utstyr.xml");
  k = KjorVerktoy(kalk + http.vert());
  EXPECT_EQ(k.kode, 8) << k.ut;
  EXPECT_NE(k.ut.find("utstyr.xml: beholdt (Serveren svarte med feil HTTP 404"), std::string::npos) << k.ut;
  EXPECT_NE(k.ut.find("teknisk.css: beholdt (ikke hentet etter feilen ved utstyr.xml)"), std::string::npos) << k.ut;
  EXPECT_EQ(KjorVerktoy(kalk + http.vert() + " --ukjent").kode, 2);
}

TEST_F(TjenerTest, PostregisteretLastesNedOgBrukes) {
  TestTjener http("httptjener.py", {filer});
  // The register's path on the postal server ends in tilbud5.txt.
  WriteFileBytes(filer + "tilbud5.txt", "6750\tST\xC5LE\t1502\tMOLDE\tB\r\n");
  SetRegStr("PostnummerServer", http.vert());
  PostnummerSvar s;
  ASSERT_TRUE(LastNedPostfil());
  ASSERT_TRUE(HentPostnummer("6750", s));
  EXPECT_EQ(s.poststed, "STÅLE");
  // A web page in its place (the register moved) does not replace it.
  const std::string register_ = ReadFileBytes(PostFilSti());
  for (const char* feil : {"<!-- omdirigert -->\n<HTML><BODY>Siden er flyttet</BODY></HTML>\n", "",
                           "Postnummer;Poststed\n6750;STÅLE\n"}) {
    SCOPED_TRACE(feil);
    WriteFileBytes(filer + "tilbud5.txt", feil);
    plat.messages.clear();
    EXPECT_FALSE(LastNedPostfil());
    EXPECT_EQ(ReadFileBytes(PostFilSti()), register_);
    ASSERT_EQ(plat.messages.size(), 1u);
    EXPECT_NE(plat.messages[0].text.find("ble ikke brukt"), std::string::npos) << plat.messages[0].text;
  }
}

TEST_F(TjenerTest, EpostLeveresMedNorskeTegnOgVedlegg) {
  const std::string inn = root + "innboks/";
  fs::create_directories(inn);
  TestTjener smtp("smtptjener.py", {inn});
  ASSERT_GT(smtp.port(), 0);
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 31) & 0xFF);
  bytes += ".\r\n.\r\n";  // a line of one dot must survive
  const std::string vedlegg = root + "rørfil æøå.pobj";
  WriteFileBytes(vedlegg, bytes);
  SwapToUserIni();
  SetStdSec("Smtp");
  SetRegStr("ServerName", "127.0.0.1");
  SetRegInt("SMTPPort", smtp.port());
  SetRegBoolean("LogSMTP", true);
  SetStdSec("Email");
  SetRegStr("PersonalEmail", "ola@firma.no");
  SetRegStr("EmailName", "Ola Ødegård");
  ResetStdSec();
  SwapToMainIni();
  Epost e{"kari@kunde.no, Per <per@kunde.no>", "Rørfil fra Varnholt – ÆØÅ æøå", "Hei!\nSender rørfil.\nBlåbær", vedlegg};
  ASSERT_TRUE(SendFraVindu(e));
  EXPECT_TRUE(plat.messages.empty());
  ASSERT_TRUE(fs::exists(inn + "melding-1.eml"));
  EXPECT_EQ(ReadFileBytes(inn + "melding-1.env"), "ola@firma.no\nkari@kunde.no\nper@kunde.no\n");
  auto m = LesEpost(inn + "melding-1.eml", root + "vedlegg.ut");
  EXPECT_EQ(m["emne"], "Rørfil fra Varnholt – ÆØÅ æøå");
  EXPECT_EQ(m["fra"], "Ola Ødegård <ola@firma.no>");
  EXPECT_EQ(m["til"], "kari@kunde.no, per@kunde.no");
  EXPECT_EQ(m["tekst"], "Hei!|Sender rørfil.|Blåbær");
  EXPECT_EQ(m["mime"], "1.0");
  EXPECT_EQ(m["dato"], "ja");
  EXPECT_EQ(m["vedlegg"], "rørfil æøå.pobj");
  EXPECT_TRUE(ReadFileBytes(root + "vedlegg.ut") == bytes);
  // The recipient is kept for next time; the log has the events.
  EXPECT_EQ(SisteMottaker(), "kari@kunde.no, Per <per@kunde.no>");
  bool tilkoblet = false;
  for (const std::string& l : LogStrings) tilkoblet |= l.find("SMTP: melding sendt") != std::string::npos;
  EXPECT_TRUE(tilkoblet);
}

TEST_F(TjenerTest, EpostHoderKommerFramUskadd) {
  const std::string inn = root + "innboks/";
  fs::create_directories(inn);
  TestTjener smtp("smtptjener.py", {inn});
  ASSERT_GT(smtp.port(), 0);
  std::string norsk, ord, ett;
  while (norsk.size() < 1500) norsk += "Rørbruddberegning æøå ÆØÅ – ";
  while (ord.size() < 1500) ord += "Trykkrør PE100 SDR11 ";
  ett.assign(1500, 'x');
  struct Tilfelle {
    std::string navn, emne;
  };
  const Tilfelle tilfeller[] = {
      {"Nordmann, Kari (Varnholt AS)", norsk},
      {"Ola \"Rør\" Ødegård", ord.substr(0, 1500)},
      {"Per <sjef>; \\ Hansen: \"AS\"", ett},
      {"Kari Nordmann", "Kort emne"},
  };
  SmtpOppsett o;
  o.server = "127.0.0.1";
  o.port = smtp.port();
  o.fraAdresse = "kari@firma.no";
  int n = 0;
  for (const Tilfelle& t : tilfeller) {
    o.fraNavn = t.navn;
    const SendResultat r = SendSMTP({"per@kunde.no", t.emne, "T", ""}, o);
    ASSERT_TRUE(r.ok) << r.feil;
    auto m = LesEpost(inn + "melding-" + std::to_string(++n) + ".eml", root + "x");
    EXPECT_EQ(m["fra_navn"], t.navn);
    EXPECT_EQ(m["fra_adresse"], "kari@firma.no") << t.navn;
    EXPECT_EQ(m["emne"], t.emne) << t.navn;
    EXPECT_LE(std::stoi(m["lengste"]), 998) << t.navn;
    EXPECT_EQ(m["crlf"], "ja") << t.navn;
  }
}

TEST_F(TjenerTest, EpostMedPaloggingOgFeil) {
  const std::string inn = root + "innboks/";
  fs::create_directories(inn);
  TestTjener smtp("smtptjener.py", {inn, "--auth", "ola:Hemmelig-9"});
  SmtpOppsett o;
  o.server = "127.0.0.1";
  o.port = smtp.port();
  o.fraAdresse = "ola@firma.no";
  o.logg = true;
  o.tidsavbrudd = 5;
  // The server demands a login.
  SendResultat r = SendSMTP({"kari@kunde.no", "Uten", "T", ""}, o);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.feil.find("krever pålogging"), std::string::npos) << r.feil;
  o.palogging = true;
  o.bruker = "ola";
  o.passord = "feil-passord";
  r = SendSMTP({"kari@kunde.no", "Feil", "T", ""}, o);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.feil.find("godtok ikke brukernavnet eller passordet"), std::string::npos) << r.feil;
  EXPECT_FALSE(fs::exists(inn + "melding-1.eml"));
  o.passord = "Hemmelig-9";
  r = SendSMTP({"kari@kunde.no", "Med pålogging", "T", ""}, o);
  ASSERT_TRUE(r.ok) << r.feil;
  EXPECT_EQ(LesEpost(inn + "melding-1.eml", root + "x")["emne"], "Med pålogging");
  // Neither password reaches the log.
  for (const std::string& l : LogStrings) {
    EXPECT_EQ(l.find("Hemmelig-9"), std::string::npos) << l;
    EXPECT_EQ(l.find("feil-passord"), std::string::npos) << l;
  }
  // STARTTLS demanded of a server that has none: refused, not sent in clear.
  o.kryptering = SmtpKryptering::StartTLS;
  r = SendSMTP({"kari@kunde.no", "TLS", "T", ""}, o);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.feil.find("STARTTLS"), std::string::npos) << r.feil;
  EXPECT_FALSE(fs::exists(inn + "melding-2.eml"));
}

TEST_F(TjenerTest, FeiletSendingMeldesOgMottakerenHuskes) {
  SwapToUserIni();
  SetStdSec("Smtp");
  SetRegStr("ServerName", "127.0.0.1");
  SetRegInt("SMTPPort", 1);
  SetRegBoolean("LogSMTP", true);
  SetStdSec("Email");
  SetRegStr("PersonalEmail", "ola@firma.no");
  ResetStdSec();
  SwapToMainIni();
  EXPECT_FALSE(SendFraVindu({"kari@kunde.no", "S", "T", ""}));
  ASSERT_EQ(plat.messages.size(), 1u);
  EXPECT_EQ(plat.messages[0].title, "FEIL");
  EXPECT_EQ(plat.messages[0].text.rfind("Sending mislyktes", 0), 0u);
  EXPECT_EQ(SisteMottaker(), "kari@kunde.no");
  EXPECT_EQ(LogStrings.back().substr(20), "SMTP: Kan ikke sende melding til 127.0.0.1");
}

TEST_F(TjenerTest, TcpTilkobling) {
  TestTjener http("httptjener.py", {filer});
  std::string feil;
  EXPECT_EQ(TcpTilkobling("127.0.0.1", http.port(), 5, feil), 0);
  EXPECT_TRUE(feil.empty());
  EXPECT_EQ(TcpTilkobling("127.0.0.1", 1, 5, feil), -1);
  EXPECT_FALSE(feil.empty());
  EXPECT_EQ(TcpTilkobling("", 80, 5, feil), -1);
  // A name that would steer the connection to another port or host than
  // the one asked for answers "no", even though the server it names listens.
  const std::string lytter = "127.0.0.1:" + std::to_string(http.port());
  for (const std::string& navn : {lytter + "/", lytter + "#", lytter + "?", "bruker@" + lytter, lytter + " x",
                                  std::string(300, 'a')}) {
    SCOPED_TRACE(navn);
    feil.clear();
    EXPECT_EQ(TcpTilkobling(navn, 1, 5, feil), -1);
    EXPECT_EQ(feil, "Ugyldig servernavn: " + navn);
  }
}
