// The object store: opening and creating databases, the default tree,
// reading and storing the current object, new components.
#include <filesystem>

#include "Varvindu/JaNei.h"
#include "editor_fixture.h"

TEST_F(EditorTest, MissingFileGetsTheDefaultTreeAndOneCalculatedComponent) {
  tDataPointer& dp = DataArk.DataPointer;
  const int32_t komponent = dp.Pos;
  EXPECT_EQ(DataArk.GetHome(), komponent);
  EXPECT_EQ(RorStrekkNr, 1);
  // Walk back up the tree with the database API.
  std::vector<std::string> navn;
  tDataPointerRec p = Peker(komponent);
  for (int i = 0; i < 4; ++i) {
    ASSERT_GT(p.xLeft, 0);
    navn.push_back(Navn(p.xLeft));
    p = Peker(p.xLeft);
  }
  EXPECT_EQ(navn, (std::vector<std::string>{"Rør 1", "System 001", "Prosjekt 1", "Prosjekt"}));
  EXPECT_EQ(GetRorStrekkNavn(), "Rør 1");

  // Shown means calculated and stored, with the first-time defaults.
  const RorRecord r = Lagret(komponent);
  EXPECT_TRUE(HarRiktigVersjon(r));
  EXPECT_EQ(r.Kalkuler, 1);
  EXPECT_EQ(r.KalkulerNr, 7);
  EXPECT_EQ(r.RorNr.str(), "1");
  EXPECT_EQ(Peker(komponent).Status, StatusRorData);
  EXPECT_GT(r.NominellDia, 0);
}

TEST_F(EditorTest, OpensTheFirstComponentOfTheLastRunAndCountsTheRuns) {
  // Three runs in the system; the last one gets its first component from
  // opendatabase itself.
  plat.inputs = {"Rør 2", "Tredje"};
  Nyttrrstrekk1Click();
  Nyttrrstrekk1Click();
  const int32_t tredje = DataArk.GetHome();
  EditorSlutt();
  ValgtObjekt = RorRecord{};
  ASSERT_TRUE(opendatabase(db));
  EXPECT_EQ(DataArk.DataPointer.Pos, tredje);
  EXPECT_EQ(RorStrekkNr, 3);
  EXPECT_EQ(GetRorStrekkNavn(), "Tredje");

  // A system whose run has no component: one is added, and it carries the
  // tag, so it can be stored again.
  DataArk.DataPointer.Read(tredje);
  DataArk.DataPointer.MoveBack();
  DataArk.Header.Add(DirDown, "Tom");
  EditorSlutt();
  ValgtObjekt = RorRecord{};
  ASSERT_TRUE(opendatabase(db));
  EXPECT_EQ(RorStrekkNr, 4);
  EXPECT_EQ(GetRorStrekkNavn(), "Tom");
  EXPECT_TRUE(HarRiktigVersjon(ValgtObjekt));
  FormShow();
  EXPECT_EQ(Lagret(DataArk.DataPointer.Pos).Kalkuler, 1);
}

TEST_F(EditorTest, AFileThatIsNoDatabaseIsLeftUnchangedAndNothingIsOffered) {
  const std::string fremmed = root + "notat.fluxa";
  std::string innhold(5000, 'x');
  innhold.replace(0, 12, "Hei, verden\n");
  WriteFileBytes(fremmed, innhold);
  const RorRecord foer = ValgtObjekt;

  EXPECT_FALSE(AapneDatabase(fremmed));
  EXPECT_EQ(AdvarselListe.back(), "FEIL:  " + fremmed + " ER IKKE EN GYLDIG ARBOLINK-DATABASE");
  EXPECT_NE(GetSisteFil(".fluxa", 1), fremmed);
  const KnappTilstand k = OppdaterKnapper();
  EXPECT_FALSE(k.HomeKnapp || k.nButton || k.SlettKnapp || k.Rediger || k.PushKnapp);
  EXPECT_FALSE(NyMenyPopup().Nyttobjekt);

  // Every command is tried; none writes.
  plat.answers = {true, true};
  plat.inputs = {"Rør 9", "x"};
  FormShow();
  NyKnappClick();
  Nyttrrstrekk1Click();
  CopyButtonClick();
  PasteButtonClick();
  SlettKnappClick();
  KalkulerKnappClick();
  SetRorStrekkNavn("nytt");
  EXPECT_FALSE(Nyttnotat1Click());
  Endre([](RorRecord& r) { r.RorLengde = 55; });
  EXPECT_EQ(ReadFileBytes(fremmed), innhold);
  EXPECT_EQ(ValgtObjekt.Versjon.raw(), foer.Versjon.raw());

  // The editor is still usable: opening a real database works.
  EXPECT_TRUE(AapneDatabase(db));
  EXPECT_TRUE(OppdaterKnapper().HomeKnapp);
}

TEST_F(EditorTest, NewDatabaseStartsFromAClearedRecord) {
  Endre([](RorRecord& r) {
    r.RorLengde = 42;
    r.Vare.Varenr.set("ABC");
  });
  const std::string ny = root + "ny.fluxa";
  WriteFileBytes(ny, "gammelt innhold");
  ASSERT_TRUE(NyDatabase(ny));
  EXPECT_EQ(GetSisteFil(".fluxa", 1), ny);
  const RorRecord r = Lagret(DataArk.DataPointer.Pos);
  EXPECT_EQ(r.Vare.Varenr.str(), "");
  EXPECT_EQ(r.RorLengde, 100);  // the first-time default, not 42
  EXPECT_EQ(r.RorNr.str(), "1");
}

TEST_F(EditorTest, ANewComponentIsACopyWithItsOwnTypeAndNoWeightOrLength) {
  Endre([](RorRecord& r) {
    r.Vekt = 12;
    r.ByggeLengde = 300;
    r.Vare.Varenr.set("V-1");
    r.TrykkTilNaa = 77;
  });
  const int32_t forste = DataArk.DataPointer.Pos;
  const int32_t ny = Ny(c_Bend, 2);
  EXPECT_EQ(Peker(forste).yDown, ny);
  EXPECT_EQ(Peker(ny).yUp, forste);
  const RorRecord r = Lagret(ny);
  EXPECT_EQ(r.RorDelType, c_Bend);
  EXPECT_EQ(r.UnderType, 2);
  EXPECT_EQ(r.Vekt, 0);
  EXPECT_EQ(r.ByggeLengde, 0);
  EXPECT_EQ(r.Vare.Varenr.str(), "V-1");
  EXPECT_EQ(r.TrykkTilNaa, 77);
  // "Nytt objekt" gives the type "-- ikke valgt --".
  NyKnappClick();
  EXPECT_EQ(ValgtObjekt.RorDelType, 12);
}

TEST_F(EditorTest, AWrongVersionTagIsShownButNeverStored) {
  const int32_t pos = DataArk.DataPointer.Pos;
  RorRecord fremmed = ValgtObjekt;
  fremmed.Versjon.set("fluxa5000");
  fremmed.Kalkuler = 0;  // would ask for the first-time defaults and a reload
  ASSERT_EQ(DataArk.WriteData(&fremmed, sizeof fremmed), 0);
  const std::string foer = ReadFileBytes(db);
  HentData();
  EXPECT_EQ(ValgtObjekt.Versjon.str(), "fluxa5000");
  bool lese = false, lagre = false;
  for (const auto& a : AdvarselListe) {
    lese |= a.find("FEIL VERSJON AV RØRFIL") != std::string::npos;
    lagre |= a.find("FEIL VERSJON AV RØRDATA, DATA BLIR IKKE LAGRET") != std::string::npos;
  }
  EXPECT_TRUE(lese && lagre);
  EXPECT_FALSE(SlettAdvarselListe);
  EXPECT_EQ(Lagret(pos).Versjon.str(), "fluxa5000");
  EXPECT_EQ(ReadFileBytes(db).substr(0, foer.size()), foer);
}

TEST_F(EditorTest, StartUpWithAnObjectFileMakesAFreshDatabaseOfIt) {
  RorRecord obj = ValgtObjekt;
  obj.Vare.Varenr.set("POBJ-7");
  obj.RorDelType = c_Ventil;
  const std::string fil = root + "ventil.pobj";
  WriteFileBytes(fil, std::string(reinterpret_cast<const char*>(&obj), sizeof obj));
  EditorSlutt();
  EditorStart({"--debug", fil, db});
  EXPECT_EQ(DataArk.PointerFileName, SolvantaPath("tmp") + "pobj.fluxa");
  EXPECT_EQ(SisteObjektFilNavn, fil);
  EXPECT_EQ(GetRorStrekkNavn(), "Rør 1");
  const RorRecord r = Lagret(DataArk.DataPointer.Pos);
  EXPECT_EQ(r.Vare.Varenr.str(), "POBJ-7");
  EXPECT_EQ(r.RorDelType, c_Ventil);
  EXPECT_EQ(DataArk.DataPointer.yDown, 0);
}

TEST_F(EditorTest, TheFileTheDesktopHandsOverIsOpenedWhateverTheCaseOfItsEnding) {
  EditorSlutt();
  // A database the desktop knows by any case of its ending.
  for (const std::string navn : {"ANLEGG.FLUXA", "Gammel.PDB256"}) {
    ASSERT_TRUE(opendatabase(root + navn)) << navn;
    DataArk.Done();
  }
  struct Tilfelle {
    std::string param, apnet;
    bool melding;
  };
  for (const Tilfelle& t : {Tilfelle{root + "ANLEGG.FLUXA", root + "ANLEGG.FLUXA", false},
                            Tilfelle{root + "Gammel.PDB256", root + "Gammel.PDB256", false},
                            // one that is not ours: the last database, and a word why
                            Tilfelle{root + "tilbud.txt", db, true}}) {
    SetSisteFil(".fluxa", db);
    plat.messages.clear();
    EditorStart({"--debug", t.param});
    EXPECT_EQ(DataArk.PointerFileName, t.apnet) << t.param;
    EXPECT_EQ(GetRorStrekkNavn(), "Rør 1") << t.param;
    ASSERT_EQ(plat.messages.size(), t.melding ? 1u : 0u) << t.param;
    if (t.melding) EXPECT_NE(plat.messages[0].text.find(t.param), std::string::npos) << plat.messages[0].text;
    EditorSlutt();
  }
}

TEST_F(EditorTest, YesNoAndLineInput) {
  plat.answers = {false};
  EXPECT_FALSE(AskJaNei("Vil du?", true));
  EXPECT_TRUE(AskJaNei("Vil du?", true));  // closed otherwise: the default

  plat.inputs = {"12,5"};
  EXPECT_EQ(InputStr("Lengde", "1"), "12,5");
  EXPECT_TRUE(NumericInput);
  // An empty default proposes the user's last input; "12 m" is no number.
  std::string foreslatt;
  struct Fanger : RecordingPlatform {
    std::string* sett;
    bool InputStr(const std::string& c, const std::string& p, std::string& v) override {
      *sett = v;
      v = "12 m";
      return c == "Input:";
    }
  } fanger;
  fanger.sett = &foreslatt;
  SetPlatform(&fanger);
  EXPECT_EQ(InputStr("Lengde", ""), "12 m");
  EXPECT_EQ(foreslatt, "12,5");
  EXPECT_FALSE(NumericInput);
  SetPlatform(&plat);
  plat.inputs = {"\x1b"};
  EXPECT_EQ(InputStr("Lengde", "x"), "");
  EXPECT_EQ(LastInputStr, "");
  EXPECT_TRUE(NumericInput);
}
