// The network services without a network: server settings and their
// addresses, the remote desktop file, the external mail programs' argument
// lists, the message as built for SMTP, the postal register, the backup's
// command lines and command file, and the memory facts.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Felles.h"
#include "app/hs_reg.h"
#include "app/inifile.h"
#include "app/textfil.h"
#include "net/epost.h"
#include "net/nedlasting.h"
#include "net/postnummer.h"
#include "net/sikkerhetskopi.h"
#include "net/systeminfo.h"
#include "support/testenv.h"

namespace {

class NettTest : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    StartProgram();
  }
  void Server(const std::string& tag, ServerInnstilling s) { LagreServer(tag, std::move(s)); }
};

std::vector<std::string> Linjer(const std::string& s) {
  std::vector<std::string> v;
  size_t i = 0;
  while (i < s.size()) {
    size_t j = s.find('\n', i);
    if (j == std::string::npos) j = s.size();
    std::string l = s.substr(i, j - i);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    v.push_back(l);
    i = j + 1;
  }
  return v;
}

}  // namespace

TEST_F(NettTest, ServerAdresserEtterPort) {
  struct Tilfelle {
    const char* tag;
    ServerInnstilling s;
    std::string url;
  };
  const Tilfelle tilfeller[] = {
      {"HTTP", {"", "intra", "docs", "", "", "80", true}, "https://intra/docs"},
      {"LOG", {"", "logg", "sider", "", "", "80", false}, "http://logg/sider"},
      {"FTP", {"", "ftp1", "pub", "", "", "21", false}, "ftp://ftp1/pub"},
      {"MAIL", {"", "post", "x", "ola", "hemm@lig", "22", false}, "sftp://ola:hemm@lig@post/x"},
      {"SMB", {"", "fs1", "felles", "", "", "445", false}, "smb://fs1/felles"},
      {"MAIL", {"", "webmin", "", "", "", "10000", true}, "https://webmin:10000"},
      {"LOG", {"", "graf", "", "", "", "20000", false}, "http://graf:20000"},
      {"LOG", {"", "graf", "", "", "", "8080", false}, ""},
      {"LOG", {"", "graf", "", "", "", "abc", false}, ""},
  };
  for (const Tilfelle& t : tilfeller) {
    Server(t.tag, t.s);
    EXPECT_EQ(ServerURL(t.tag), t.url) << t.tag << " port " << t.s.port;
  }
  // The configuration server on FTP opens the server without its folder.
  Server("CFG", {"", "cfg1", "oppsett", "", "", "21", false});
  EXPECT_EQ(ServerKlikkURL("CFG"), "ftp://cfg1");
  Server("CFG", {"", "cfg1", "oppsett", "ola", "pw", "22", false});
  EXPECT_EQ(ServerKlikkURL("CFG"), "sftp://ola:pw@cfg1/oppsett");
}

TEST_F(NettTest, ServerInnstillingerLagresMedStandardportOgKryptertPassord) {
  EXPECT_EQ(ServerText("SMB"), "SMB");  // nothing set: the tag
  Server("RDP", {"", "ts1", "", "kari", "Hemmelig1", "", false});
  IniFile ini(InifilNavn);
  Inifil().UpdateFile();
  ini.Open(InifilNavn);
  EXPECT_EQ(ini.ReadString("SERVER-SETTING-RDP", "port"), "3389");
  EXPECT_EQ(ini.ReadString("SERVER-SETTING-RDP", "password"), EnkelKryptStr("Hemmelig1"));
  EXPECT_NE(ini.ReadString("SERVER-SETTING-RDP", "password"), "Hemmelig1");
  EXPECT_EQ(LesServer("RDP").password, "Hemmelig1");
  EXPECT_EQ(ServerText("RDP"), "ts1");
  Server("RDP", {"Terminal", "ts1", "", "kari", "", "", false});
  EXPECT_EQ(ServerText("RDP"), "Terminal");
  EXPECT_EQ(ServerPort("RDP"), 3389);
  // Port 3389 opens a freshly written connection file.
  EXPECT_EQ(ServerURL("RDP"), SolvantaPath("tmp") + "default.rdp");
  const std::vector<std::string> l = Linjer(ReadFileBytes(SolvantaPath("tmp") + "default.rdp"));
  ASSERT_EQ(l.size(), 34u);
  EXPECT_EQ(l[0], "screen mode id:i:2");
  EXPECT_EQ(l[5], "full address:s:ts1");
  EXPECT_EQ(l[31], "promptcredentialonce:i:1");
  EXPECT_EQ(l[32], "username:s:kari");
  EXPECT_EQ(l[33], "drivestoredirect:s:C:;");
  // A kind without a default keeps its empty port.
  LagreServer("ANNET", {});
  SetStdSec("SERVER-SETTING-ANNET");
  EXPECT_EQ(GetRegStr("port"), "");
  ResetStdSec();
}

TEST_F(NettTest, OppdateringsadresserBrukerInnstiltServer) {
  SetRegStr("NedlastingsServer", "127.0.0.1:8000");
  EXPECT_EQ(OppdateringsURL("vesker.xml"), "http://127.0.0.1:8000/ftp/xml/vesker.xml");
  EXPECT_EQ(BildeURL("default.bmp"), "http://127.0.0.1:8000/ftp/images/default.bmp");
  const std::vector<std::string> b = BildeFiler();
  ASSERT_EQ(b.size(), 121u);
  EXPECT_EQ(b[0], "default.bmp");
  EXPECT_EQ(b[1], "pipe0000.bmp");
  EXPECT_EQ(b[120], "pipe1109.bmp");
  EXPECT_EQ(OppdateringsFiler.front(), "materiale.xml");
  EXPECT_EQ(OppdateringsFiler.back(), "teknisk.css");
  EXPECT_EQ(OppdateringsFiler.size(), 10u);
  EXPECT_NE(ProgramOppdateringTekst().find("pakkebehandleren"), std::string::npos);
}

TEST_F(NettTest, EpostprogrammerFaarArgumentliste) {
  // Thunderbird with an empty recipient, a subject, no body, an attachment.
  EksternKommando k = EpostProgramKommando("Thunderbird", "", "Rørobjekt", "", "/tmp/a b.pobj");
  EXPECT_EQ(k.program, "thunderbird");
  ASSERT_EQ(k.args.size(), 2u);
  EXPECT_EQ(k.args[0], "-compose");
  EXPECT_EQ(k.args[1], "to='',subject=Rørobjekt,attachment='/tmp/a b.pobj'");
  k = EpostProgramKommando("SeaMonkey", "a@b.no", "S", "Tekst", "/tmp/x.fluxa");
  EXPECT_EQ(k.args[1], "to='a@b.no',subject=S,body='Tekst',attachment='file:///tmp/x.fluxa'");
  k = EpostProgramKommando("Lotus Notes", "a@b.no", "S", "T", "/tmp/x");
  EXPECT_EQ(k.program, "notes");
  EXPECT_EQ(k.args, std::vector<std::string>{"mailto:a@b.no"});
  // Anything else goes to the desktop's mail program; a name with shell
  // characters stays one argument.
  k = EpostProgramKommando("Outlook", "a@b.no", "Emne; rm -rf ~", "", "/tmp/$(x).pobj");
  EXPECT_EQ(k.program, "xdg-email");
  EXPECT_EQ(k.args, (std::vector<std::string>{"--subject", "Emne; rm -rf ~", "--attach", "/tmp/$(x).pobj", "a@b.no"}));
  EXPECT_EQ(EpostProgramKommando("", "", "", "", "").args.size(), 0u);
  EXPECT_EQ(FileURL("C:\\a\\b.txt"), "file:///C:/a/b.txt");
}

TEST_F(NettTest, SendEpostVelgerVeiEtterInnstilling) {
  SwapToUserIni();
  SetStdSec("Smtp");
  SetRegBoolean("ExternalProgram", true);
  SetRegStr("MailProgram", "Thunderbird");
  ResetStdSec();
  SwapToMainIni();
  std::vector<Epost> vist;
  SetEpostVindu([&](const Epost& e) { vist.push_back(e); });
  SendEpost("", "Rørobjekt", "", "/tmp/o.pobj");
  ASSERT_EQ(plat.startedArgs.size(), 1u);
  EXPECT_EQ(plat.startedArgs[0][0], "thunderbird");
  EXPECT_TRUE(vist.empty());
  SwapToUserIni();
  SetStdSec("Smtp");
  SetRegBoolean("ExternalProgram", false);
  ResetStdSec();
  SwapToMainIni();
  SendEpost("x@y.no", "Emne", "Tekst", "/tmp/o.pobj");
  ASSERT_EQ(vist.size(), 1u);
  EXPECT_EQ(vist[0].til, "x@y.no");
  EXPECT_EQ(vist[0].vedlegg, "/tmp/o.pobj");
  SetEpostVindu(nullptr);
}

TEST_F(NettTest, MottakereOgMelding) {
  std::string feil;
  EXPECT_EQ(Mottakere("a@b.no, Kari <k@c.no>; ", feil), (std::vector<std::string>{"a@b.no", "k@c.no"}));
  EXPECT_TRUE(feil.empty());
  EXPECT_TRUE(Mottakere("a@b.no\r\nRCPT TO:<x@y>", feil).empty());
  EXPECT_FALSE(feil.empty());
  EXPECT_TRUE(Mottakere("ikke en adresse", feil).empty());
  EXPECT_EQ(feil, "ikke en adresse");

  SmtpOppsett o;
  o.fraAdresse = "ola@firma.no";
  o.fraNavn = "Ola Nordmann";
  std::string m;
  // A line break in the subject cannot add a header.
  ASSERT_TRUE(LagMelding({"a@b.no", "Hei\r\nBcc: x@y.no", "Tekst", ""}, o, m, feil));
  EXPECT_EQ(m.find("\r\nBcc:"), std::string::npos);
  EXPECT_NE(m.find("Subject: Hei  Bcc: x@y.no\r\n"), std::string::npos);
  // Every line is short, and ends in CRLF.
  for (const std::string& l : Linjer(m)) EXPECT_LE(l.size(), 998u);
  EXPECT_FALSE(LagMelding({"a@b.no", "S", "T", root + "finnes-ikke.pobj"}, o, m, feil));
  EXPECT_NE(feil.find("Kan ikke lese vedlegget"), std::string::npos);
}

TEST_F(NettTest, SmtpUtenServerEllerMottakerSierFra) {
  SmtpOppsett o;
  o.fraAdresse = "ola@firma.no";
  EXPECT_EQ(SendSMTP({"a@b.no", "S", "T", ""}, o).feil, "Ingen utgående epostserver (SMTP) er satt opp");
  o.server = "127.0.0.1";
  EXPECT_EQ(SendSMTP({"", "S", "T", ""}, o).feil, "Ingen mottager er oppgitt");
  o.fraAdresse = "";
  EXPECT_NE(SendSMTP({"a@b.no", "S", "T", ""}, o).feil.find("Avsenderadressen"), std::string::npos);
}

// ---- postal codes ----

class PostTest : public NettTest {
 protected:
  void SetUp() override {
    NettTest::SetUp();
    ForceDirectories(SolvantaPath("import"));
    // Windows-1252 text, tab-separated, CR LF, as the postal service writes it.
    WriteFileBytes(PostFilSti(),
                   "0001\tOSLO\t0301\tOSLO\tP\r\n"
                   "6750\tST\xC5LE\t1502\tMOLDE\tB\r\n"
                   "1300\tSANDVIKA\t1301\tUKJENT FYLKE\tG\r\n"
                   "9170\tLONGYEARBYEN\t2111\tSVALBARD\tX\r\n"
                   "9999\tSLUTT\r\n"
                   "kommentar uten postnummer\r\n");
  }
};

TEST_F(PostTest, OppslagIRegisteret) {
  struct Tilfelle {
    const char* nr;
    bool funnet;
    const char *sted, *kommunenr, *kommune, *fylke, *kategori;
  };
  const Tilfelle tilfeller[] = {
      {"6750", true, "STÅLE", "1502", "MOLDE", "MØRE OG ROMSDAL", "Både gateadresse og postboks"},
      {"0001", true, "OSLO", "0301", "OSLO", "OSLO", "Postboksadresse"},
      {"1300", true, "SANDVIKA", "1301", "UKJENT FYLKE", "", "Gateadresse"},     // county 13 is empty
      {"9170", true, "LONGYEARBYEN", "2111", "SVALBARD", "SVALBARD", ""},       // unknown category
      {"9999", true, "SLUTT", "", "", "", ""},                                  // short line
      {"1234", false, "", "", "", "", ""},
      {"675", false, "", "", "", "", ""},
  };
  for (const Tilfelle& t : tilfeller) {
    PostnummerSvar s;
    ASSERT_TRUE(HentPostnummer(t.nr, s));
    EXPECT_EQ(s.funnet, t.funnet) << t.nr;
    EXPECT_EQ(s.poststed, t.sted) << t.nr;
    EXPECT_EQ(s.kommunenr, t.kommunenr) << t.nr;
    EXPECT_EQ(s.kommune, t.kommune) << t.nr;
    EXPECT_EQ(s.fylke, t.fylke) << t.nr;
    EXPECT_EQ(s.kategori, t.kategori) << t.nr;
  }
  EXPECT_EQ(FylkeNavn("0101"), "ØSTFOLD");
  EXPECT_EQ(FylkeNavn("2311"), "KONTINENTALSOKKELEN");
  EXPECT_EQ(FylkeNavn("2401"), "");
  EXPECT_EQ(FylkeNavn("x1"), "");
  EXPECT_EQ(KategoriNavn("p"), "");
}

TEST_F(PostTest, ManglendeRegisterMeldesAvTekstfilrutinen) {
  std::filesystem::remove(PostFilSti());
  PostnummerSvar s;
  EXPECT_FALSE(HentPostnummer("6750", s));
  ASSERT_FALSE(plat.messages.empty());
  EXPECT_NE(plat.messages.back().text.find("tilbud5.txt"), std::string::npos);
  SetRegStr("PostnummerServer", "127.0.0.1:9");
  EXPECT_EQ(PostFilURL(), "http://127.0.0.1:9/Norsk/Nedlasting/_Files/tilbud5.txt");
}

// ---- backup ----

class BackupTest : public NettTest {
 protected:
  void Mal(const std::string& windows, const std::string& program) {
    SetStdSec("FOLDERS");
    SetRegStr("windows_backup_folder", windows);
    SetRegStr("backup_folder", program);
    ResetStdSec();
  }
  std::vector<int> Bokser(std::initializer_list<int> valgt) {
    BackupValg b;
    for (int i : valgt) b.v[i] = true;
    std::vector<Kopiering> k;
    std::string feil;
    EXPECT_TRUE(BackupKopier(b, k, feil)) << feil;
    std::vector<int> v;
    for (const Kopiering& x : k) v.push_back(x.boks);
    return v;
  }
};

TEST_F(BackupTest, ValgOgRekkefolge) {
  Mal(root + "win", root + "prog/");
  // A fresh settings file ticks only "Solvanta programdata".
  BackupValg b = LesBackupValg();
  for (int i = 0; i < AntallBackupBokser; ++i) EXPECT_EQ(b.v[i], i == bSolvantaProgram) << i;
  EXPECT_FALSE(b.Aktiv(bData));
  EXPECT_TRUE(b.Aktiv(bMineDokumenter));
  BackupValg tom;
  EXPECT_FALSE(tom.AnyChecked());
  tom.v[bProfil] = true;
  EXPECT_TRUE(tom.AnyChecked());
  EXPECT_FALSE(tom.Aktiv(bMineBilder));
  EXPECT_FALSE(tom.Aktiv(bXml));

  using V = std::vector<int>;
  EXPECT_EQ(Bokser({bProfil, bMineDokumenter, bXml}), V{bProfil});
  EXPECT_EQ(Bokser({bProgramdata, bXml}), V{bProgramdata});
  EXPECT_EQ(Bokser({bMineBilder, bMineDokumenter, bLokaleInstillinger}),
            (V{bLokaleInstillinger, bMineDokumenter, bMineBilder}));
  EXPECT_EQ(Bokser({bSolvantaProgram, bData}), V{bSolvantaProgram});
  EXPECT_EQ(Bokser({bEtc, bData, bXml}), (V{bXml, bData, bEtc}));
}

TEST_F(BackupTest, KommandolinjerMedEllerUtenSkraastrek) {
  for (const char* slutt : {"", "/"}) {
    Mal(root + "win" + std::string(slutt), root + "prog" + std::string(slutt));
    BackupValg b;
    b.v[bData] = true;
    b.v[bMineBilder] = true;
    std::vector<Kopiering> k;
    std::string feil;
    ASSERT_TRUE(BackupKopier(b, k, feil));
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].mal, root + "win/Mine dokumenter/Mine bilder");
    EXPECT_EQ(k[1].kilde + "/", SolvantaPath("data"));
    EXPECT_EQ(k[1].args, (std::vector<std::string>{"-a", "--mkpath", SolvantaPath("data"), root + "prog/data/"}));
  }
  BackupValg b;
  b.v[bProfil] = true;
  std::vector<Kopiering> k;
  std::string feil;
  ASSERT_TRUE(BackupKopier(b, k, feil));
  EXPECT_EQ(k[0].mal, root + "win");
  EXPECT_EQ(k[0].kilde, platform().GetEnv("HOME"));
  Mal("", root + "prog");
  EXPECT_FALSE(BackupKopier(b, k, feil));
  EXPECT_NE(feil.find("ikke satt opp"), std::string::npos);
}

TEST_F(BackupTest, KommandofilKjorerKopieneOgStopperVedFeil) {
  Mal(root + "win", root + "prog m/'sitat'");
  ForceDirectories(SolvantaPath("xml"));
  WriteFileBytes(SolvantaPath("xml") + "materiale.xml", "<xml/>");
  BackupValg b;
  b.v[bXml] = true;
  b.v[bEtc] = true;
  std::vector<Kopiering> k;
  std::string feil;
  ASSERT_TRUE(BackupKopier(b, k, feil));
  ASSERT_TRUE(SkrivKommandofil(k));
  const std::vector<std::string> l = Linjer(ReadFileBytes(KommandofilSti()));
  ASSERT_GE(l.size(), 6u);
  EXPECT_EQ(l[0], "#!/bin/sh");
  // The file runs as written: a target with a quote and a blank is one word.
  ASSERT_EQ(std::system(("/bin/sh " + SkallOrd(KommandofilSti()) + " >/dev/null").c_str()), 0);
  EXPECT_EQ(ReadFileBytes(root + "prog m/'sitat'/xml/materiale.xml"), "<xml/>");
  EXPECT_TRUE(std::filesystem::exists(root + "prog m/'sitat'/etc/solvanta.ini"));
  // A source folder that is gone stops the run with its name.
  std::filesystem::remove_all(SolvantaPath("xml"));
  ASSERT_TRUE(SkrivKommandofil(k));
  const std::string ut = root + "ut.txt";
  EXPECT_NE(std::system(("/bin/sh " + SkallOrd(KommandofilSti()) + " 2>" + SkallOrd(ut) + " >/dev/null").c_str()), 0);
  EXPECT_NE(ReadFileBytes(ut).find("Kopiering av " + SolvantaPath("xml").substr(0, SolvantaPath("xml").size() - 1) +
                                   " mislyktes"),
            std::string::npos);
}

TEST_F(NettTest, MinneOgProsent) {
  EXPECT_EQ(MinneTekst(2147483648ull), "2 097 152 KB");
  EXPECT_EQ(MinneTekst(1536), "2 KB");
  EXPECT_EQ(MinneTekst(1535), "1 KB");
  EXPECT_EQ(ProsentTekst(37), "37 %");
  WriteFileBytes(root + "meminfo", "MemTotal:        2097152 kB\nMemFree:          100 kB\nMemAvailable:    1321206 kB\n");
  const Minne m = LesMinne(root + "meminfo");
  EXPECT_EQ(m.totalt, 2147483648ull);
  EXPECT_EQ(m.last, 37);
  EXPECT_EQ(LesMinne(root + "mangler").totalt, 0u);
}
