// The network services without a network: server settings and their
// addresses, the remote desktop file, the external mail programs' argument
// lists, the message as built for SMTP, the postal register, the backup's
// command lines and command file, and the memory facts.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "support/verktoy.h"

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
  // Every line, however long the subject or odd the sender's name, is short
  // and ends in CRLF.
  std::string langt;
  while (langt.size() < 1500) langt += "Trykkrør æøå ";
  const std::string emner[] = {langt.substr(0, 1500), std::string(1500, 'x'), std::string(750, ' ') + "ab"};
  o.fraNavn = "Nordmann, Kari (Varnholt AS) " + std::string(80, 'k');
  for (const std::string& emne : emner) {
    ASSERT_TRUE(LagMelding({"a@b.no", emne, "Tekst\nlinje 2\n", ""}, o, m, feil));
    size_t start = 0;
    for (size_t i = 0; i < m.size(); ++i) {
      EXPECT_NE(m[i] == '\n' && (i == 0 || m[i - 1] != '\r'), true) << "LF without CR at " << i;
      EXPECT_NE(m[i] == '\r' && (i + 1 == m.size() || m[i + 1] != '\n'), true) << "CR without LF at " << i;
      if (m[i] == '\n') {
        EXPECT_LE(i - start - 1, 998u) << m.substr(start, 80);
        start = i + 1;
      }
    }
    EXPECT_EQ(m.substr(m.size() - 2), "\r\n");
  }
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
    EXPECT_EQ(k[1].args, (std::vector<std::string>{"-a", "--mkpath", "--", SolvantaPath("data"), root + "prog/data/"}));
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

TEST_F(BackupTest, KommandofilKjorerKopieneOgGaarVidereVedFeil) {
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
  const Kjoring forste = KjorVerktoy("/bin/sh " + SkallOrd(KommandofilSti()));
  ASSERT_EQ(forste.kode, 0) << forste.ut;
  EXPECT_EQ(ReadFileBytes(root + "prog m/'sitat'/xml/materiale.xml"), "<xml/>");
  EXPECT_TRUE(std::filesystem::exists(root + "prog m/'sitat'/etc/solvanta.ini"));
  // A source folder that is gone is named, and the next folder is copied
  // all the same; the file ends with a failure.
  std::filesystem::remove_all(SolvantaPath("xml"));
  std::filesystem::remove_all(root + "prog m/'sitat'/etc");
  ASSERT_TRUE(SkrivKommandofil(k));
  const Kjoring andre = KjorVerktoy("/bin/sh " + SkallOrd(KommandofilSti()), true);
  EXPECT_NE(andre.kode, 0);
  EXPECT_NE(andre.feil.find("Kopieringen av " + SolvantaPath("xml").substr(0, SolvantaPath("xml").size() - 1) +
                                   " mislyktes"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(root + "prog m/'sitat'/etc/solvanta.ini"));
}

// Targets that are not local folders are refused with a reason; the
// folders that can be copied are copied, with every path after "--" and a
// target that lies inside the source left out of it.
TEST_F(BackupTest, MalOgKilderSomIkkeKanBrukes) {
  ForceDirectories(SolvantaPath("xml"));
  const std::string base = SolvantaPath("").substr(0, SolvantaPath("").size() - 1);
  struct Tilfelle {
    std::string mal;
    const char* hindring;  // part of the reason, or "" when the copy runs
  };
  const Tilfelle tilfeller[] = {
      {"--rsh=touch " + root + "rsh", "ikke en full sti"},
      {"-e", "ikke en full sti"},
      {"D:\\sikkerhet", "Windows-sti"},
      {"\\\\server\\del", "Windows-sti"},
      {"maskin:/kopi", "annen maskin"},
      {"rsync://maskin/kopi", "annen maskin"},
      {"", "ikke satt opp"},
      {base, "selv eller en mappe over den"},
      {root + "kopi", ""},
  };
  for (const Tilfelle& t : tilfeller) {
    Mal(root + "win", t.mal);
    BackupValg b;
    b.v[bXml] = true;
    std::vector<Kopiering> k;
    std::string feil;
    const bool kan = BackupKopier(b, k, feil);
    ASSERT_EQ(k.size(), 1u) << t.mal;
    if (*t.hindring) {
      EXPECT_FALSE(kan) << t.mal;
      EXPECT_NE(k[0].hindring.find(t.hindring), std::string::npos) << t.mal << ": " << k[0].hindring;
      EXPECT_TRUE(k[0].args.empty()) << t.mal;
      std::string melding;
      EXPECT_FALSE(KjorKopi(k[0], melding));
    } else {
      EXPECT_TRUE(kan) << feil;
      EXPECT_EQ(k[0].args, (std::vector<std::string>{"-a", "--mkpath", "--", SolvantaPath("xml"), root + "kopi/xml/"}));
    }
  }
  EXPECT_FALSE(std::filesystem::exists(root + "rsh"));
  // A file where the target should be: refused before rsync runs.
  WriteFileBytes(root + "hinder", "x");
  Mal(root + "win", root + "hinder/kopi");
  BackupValg b;
  b.v[bXml] = true;
  b.v[bMineDokumenter] = true;
  std::vector<Kopiering> k;
  std::string feil;
  EXPECT_FALSE(BackupKopier(b, k, feil));
  EXPECT_NE(feil.find(root + "hinder er ikke en mappe"), std::string::npos) << feil;
  // A missing source is named; it does not hold back the others.
  Mal(root + "win", root + "kopi");
  ASSERT_TRUE(BackupKopier(b, k, feil));
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[0].boks, bMineDokumenter);
  EXPECT_NE(k[0].hindring.find("finnes ikke"), std::string::npos) << k[0].hindring;
  EXPECT_TRUE(k[1].hindring.empty());
}

TEST_F(BackupTest, MalInneIKildenKopieresIkkeInnISegSelv) {
  // The default target is <base>/backup/, inside "Solvanta programdata".
  const std::string base = SolvantaPath("");
  WriteFileBytes(SolvantaPath("xml") + "materiale.xml", std::string(10000, 'x'));
  Mal(root + "win", base + "backup/");
  BackupValg b;
  b.v[bSolvantaProgram] = true;
  std::vector<Kopiering> k;
  std::string feil;
  ASSERT_TRUE(BackupKopier(b, k, feil)) << feil;
  ASSERT_EQ(k.size(), 1u);
  EXPECT_NE(std::find(k[0].args.begin(), k[0].args.end(), "--exclude=/backup/"), k[0].args.end());
  for (int runde = 0; runde < 3; ++runde) {
    std::string melding;
    ASSERT_TRUE(KjorKopi(k[0], melding)) << melding;
  }
  EXPECT_EQ(ReadFileBytes(base + "backup/xml/materiale.xml"), std::string(10000, 'x'));
  EXPECT_FALSE(std::filesystem::exists(base + "backup/backup"));
  // The same through a link to the base folder, and with wildcard
  // characters in the target's name (taken literally, nothing else left out).
  std::filesystem::create_directory_symlink(base, root + "lenke");
  ForceDirectories(base + "x*y");
  WriteFileBytes(base + "x*y/behold", "1");
  ForceDirectories(base + "xzy");
  WriteFileBytes(base + "xzy/behold", "1");
  Mal(root + "win", root + "lenke/x*y/kopi");
  ASSERT_TRUE(BackupKopier(b, k, feil)) << feil;
  std::string melding;
  ASSERT_TRUE(KjorKopi(k[0], melding)) << melding;
  ASSERT_TRUE(KjorKopi(k[0], melding)) << melding;
  EXPECT_FALSE(std::filesystem::exists(base + "x*y/kopi/x*y/kopi"));
  EXPECT_TRUE(std::filesystem::exists(base + "x*y/kopi/x*y/behold"));
  EXPECT_TRUE(std::filesystem::exists(base + "x*y/kopi/xzy/behold"));
}

// "varnholt-kalk --sikkerhetskopi" with real rsync on temporary folders:
// every folder that can be copied is, each one that cannot is named, and
// the exit code says whether all were copied.
TEST_F(BackupTest, KommandolinjenKopiererHverMappeSomKan) {
  const std::string base = SolvantaPath("");
  const std::string hjem = root + "hjem";
  ForceDirectories(hjem + "/");
  WriteFileBytes(SolvantaPath("xml") + "materiale.xml", "<m/>");
  auto kjor = [&](std::initializer_list<int> valgt, const std::string& programMal, const std::string& windowsMal,
                  const std::string& ekstra = "") {
    BackupValg b;
    for (int i : valgt) b.v[i] = true;
    LagreBackupValg(b);
    Mal(windowsMal, programMal);
    EXPECT_TRUE(Inifil().UpdateFile());
    return KjorVerktoy("cd " + SkallOrd(root) + " && HOME=" + SkallOrd(hjem) + " APPDATA=" + SkallOrd(appdata) +
                       " XDG_CONFIG_HOME= " + SkallOrd(ByggetVerktoy("varnholt-kalk")) + " --sikkerhetskopi" + ekstra);
  };

  // The default target inside "Solvanta programdata", three runs: the
  // earlier backups are never copied into the next.
  for (int runde = 0; runde < 3; ++runde) {
    const Kjoring k = kjor({bSolvantaProgram}, base + "backup/", "");
    ASSERT_EQ(k.kode, 0) << k.ut;
    EXPECT_NE(k.ut.find("kopiert: " + base.substr(0, base.size() - 1) + " -> " + base + "backup"), std::string::npos)
        << k.ut;
  }
  EXPECT_EQ(ReadFileBytes(base + "backup/xml/materiale.xml"), "<m/>");
  EXPECT_FALSE(std::filesystem::exists(base + "backup/backup"));

  // "Mine dokumenter" is missing in this home: named, and XML copied all the same.
  Kjoring k = kjor({bMineDokumenter, bXml}, root + "prog", root + "win");
  EXPECT_EQ(k.kode, 7) << k.ut;
  EXPECT_NE(k.ut.find("feilet: " + hjem + "/Documents: Mappen " + hjem + "/Documents finnes ikke."), std::string::npos)
      << k.ut;
  EXPECT_NE(k.ut.find("1 av 2 mapper kopiert"), std::string::npos) << k.ut;
  EXPECT_EQ(ReadFileBytes(root + "prog/xml/materiale.xml"), "<m/>");

  // Targets rsync would take as an option or a remote host: refused, and
  // rsync never runs a remote shell for them.
  const std::string spor = root + "rsh-kjort";
  for (const std::string& mal : {"--rsh=touch " + spor, std::string("-e"), std::string("D:\\Sikkerhet")}) {
    k = kjor({bLokaleInstillinger, bXml}, mal, "D:\\x");
    EXPECT_EQ(k.kode, 7) << mal << "\n" << k.ut;
    EXPECT_EQ(k.ut.find("kopiert:"), std::string::npos) << k.ut;
    EXPECT_NE(k.ut.find("Windows-sti"), std::string::npos) << k.ut;
    EXPECT_NE(k.ut.find("0 av 2 mapper kopiert"), std::string::npos) << k.ut;
  }
  EXPECT_FALSE(std::filesystem::exists(spor));
  EXPECT_FALSE(std::filesystem::exists(root + "D:\\Sikkerhet"));

  // --mål replaces both targets; a relative one is taken from where the
  // command is given, even one that begins with "-".
  ForceDirectories(hjem + "/.config/");
  WriteFileBytes(hjem + "/.config/app.conf", "k=v");
  k = kjor({bLokaleInstillinger, bXml}, "D:\\x", "", " --mål -kopi");
  EXPECT_EQ(k.kode, 0) << k.ut;
  EXPECT_EQ(ReadFileBytes(root + "-kopi/xml/materiale.xml"), "<m/>");
  EXPECT_EQ(ReadFileBytes(root + "-kopi/Lokale instillinger/app.conf"), "k=v");
  // A target inside the source, named on the command line.
  k = kjor({bSolvantaProgram}, "", "", " --mål " + SkallOrd(base + "data/kopi"));
  EXPECT_EQ(k.kode, 0) << k.ut;
  k = kjor({bSolvantaProgram}, "", "", " --mål " + SkallOrd(base + "data/kopi"));
  EXPECT_EQ(k.kode, 0) << k.ut;
  EXPECT_TRUE(std::filesystem::exists(base + "data/kopi/xml/materiale.xml"));
  EXPECT_FALSE(std::filesystem::exists(base + "data/kopi/data/kopi"));
  k = kjor({bXml}, "", "", " --mål");
  EXPECT_EQ(k.kode, 2) << k.ut;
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
