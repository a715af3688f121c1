// Navigation and structure commands on small trees with tees and crosses,
// checked afterwards with the database API.
#include <filesystem>

#include "editor_fixture.h"

namespace {

// Run: A (pipe) - T (tee, branch S1 - S2) - K (cross, branch 1 K1, branch 2
// K2a - K2b) - E (pipe).
class TreTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    A = DataArk.DataPointer.Pos;
    T = Ny(c_Tror);
    S1 = NyStikk(DirRight, c_Ror);
    S2 = Ny(c_Bend);
    GaaTil(T);
    K = Ny(c_Kryss);
    K1 = NyStikk(DirRight, c_Ror);
    GaaTil(K);
    K2a = NyStikk(DirLeft, c_Ror);
    K2b = Ny(c_Ventil);
    GaaTil(K);
    E = Ny(c_Ror);
  }
  int32_t A, T, S1, S2, K, K1, K2a, K2b, E;
};

}  // namespace

TEST_F(TreTest, TheTreeHasTheShapeTheCommandsBuilt) {
  EXPECT_EQ(Kolonne(A), (std::vector<int32_t>{A, T, K, E}));
  EXPECT_EQ(Kolonne(S1), (std::vector<int32_t>{S1, S2}));
  EXPECT_EQ(Kolonne(K2a), (std::vector<int32_t>{K2a, K2b}));
  EXPECT_EQ(Peker(T).xRight, S1);
  EXPECT_EQ(Peker(S1).xLeft, T);
  EXPECT_EQ(Peker(K).xRight, K1);
  EXPECT_EQ(Peker(K).xLeft, K2a);
  EXPECT_EQ(Peker(K2a).xRight, K);
}

TEST_F(TreTest, ButtonsFollowTheLinksAndHome) {
  GaaTil(A);
  KnappTilstand k = OppdaterKnapper();
  EXPECT_NE(DataArk.DataPointer.xLeft, 0);  // the run header
  EXPECT_FALSE(k.vButton || k.MostLeftButton || k.oButton || k.TopButton || k.SlettKnapp);
  EXPECT_TRUE(k.nButton && k.BottomButton && k.HomeKnapp && k.PushKnapp);
  EXPECT_FALSE(k.PopKnapp || k.PasteButton);

  nButtonClick();
  EXPECT_EQ(DataArk.DataPointer.Pos, T);
  hButtonClick();  // into the branch
  EXPECT_EQ(DataArk.DataPointer.Pos, S1);
  k = Knapper();
  EXPECT_TRUE(k.vButton && k.nButton && !k.SlettKnapp);
  BottomButtonClick();
  EXPECT_EQ(DataArk.DataPointer.Pos, S2);
  TopButtonClick();
  vButtonClick();  // and back to the tee
  EXPECT_EQ(DataArk.DataPointer.Pos, T);
  BottomButtonClick();
  EXPECT_EQ(DataArk.DataPointer.Pos, E);
  oButtonClick();
  vButtonClick();  // into branch 2 of the cross
  EXPECT_EQ(DataArk.DataPointer.Pos, K2a);
  HomeKnappClick();
  EXPECT_EQ(DataArk.DataPointer.Pos, A);

  // Push and pop; home stays the first component of the run, also when the
  // mark lies in a branch.
  GaaTil(S2);
  PushKnappClick();
  EXPECT_TRUE(Knapper().PopKnapp);
  HomeKnappClick();
  PopKnappClick();
  EXPECT_EQ(DataArk.DataPointer.Pos, S2);
  EXPECT_EQ(DataArk.GetHome(), A);
}

TEST_F(TreTest, RunCommandsFindTheRunFromInsideABranchAfterPushAndPop) {
  for (const int32_t pos : {S2, K2a, K2b}) {
    GaaTil(pos);
    PushKnappClick();
    HomeKnappClick();
    PopKnappClick();
    ASSERT_EQ(DataArk.DataPointer.Pos, pos);
    EXPECT_EQ(GetRorStrekkNavn(), "Rør 1") << pos;
    EXPECT_EQ(RorStrekkListe(), std::vector<std::string>{"Rør 1"}) << pos;
    EXPECT_EQ(rorfilsum().antall, 9) << pos;
    EXPECT_EQ(DataArk.DataPointer.Pos, pos);
  }
  // Typing a run name renames the run, never the component that holds the branch.
  SetRorStrekkNavn("Hoved");
  EXPECT_EQ(Peker(T).Name, 0);
  EXPECT_EQ(Peker(K).Name, 0);
  EXPECT_EQ(Navn(Peker(A).xLeft), "Hoved");

  // A new run becomes the next run of the system, not a header inside this one.
  plat.inputs = {"Rør 2"};
  Nyttrrstrekk1Click();
  EXPECT_EQ(Kolonne(A), (std::vector<int32_t>{A, T, K, E}));
  EXPECT_EQ(Kolonne(K2a), (std::vector<int32_t>{K2a, K2b}));
  EXPECT_EQ(RorStrekkListe(), (std::vector<std::string>{"Hoved", "Rør 2"}));
  EXPECT_EQ(Peker(DataArk.GetHome()).xLeft, Peker(Peker(A).xLeft).yDown);
}

TEST_F(TreTest, MovingTheHeadOfASecondBranchKeepsTheCrossOnIt) {
  GaaTil(K2a);
  SpeedButton6Click();  // Flytt ned on the head
  EXPECT_EQ(Kolonne(K2b), (std::vector<int32_t>{K2b, K2a}));
  EXPECT_EQ(Peker(K).xLeft, K2b);
  EXPECT_EQ(Peker(K2b).xRight, K);
  EXPECT_EQ(Peker(K2a).xRight, 0);
  EXPECT_EQ(rorfilsum().antall, 9);
  SpeedButton5Click();  // Flytt opp on the second: back as it was
  EXPECT_EQ(Kolonne(K2a), (std::vector<int32_t>{K2a, K2b}));
  EXPECT_EQ(Peker(K).xLeft, K2a);
  EXPECT_EQ(Peker(K2a).xRight, K);
  EXPECT_EQ(Peker(K2b).xRight, 0);
  // The branch is walked and searched again.
  GaaTil(K2b);
  Endre([](RorRecord& r) { r.Vare.Varenr.set("V-2"); });
  GaaTil(E);
  plat.inputs = {"V-2"};
  Sketterrrnr1Click();
  EXPECT_EQ(DataArk.DataPointer.Pos, K2b);

  // A second component with a branch of its own cannot become the head:
  // the head's right link belongs to the cross.
  Endre([](RorRecord& r) { r.RorDelType = c_Tror; });
  const int32_t gren = NyStikk(DirRight, c_Ror);
  GaaTil(K2a);
  SpeedButton6Click();
  EXPECT_EQ(Kolonne(K2a), (std::vector<int32_t>{K2a, K2b}));
  EXPECT_EQ(Peker(K2b).xRight, gren);
  EXPECT_EQ(Peker(K).xLeft, K2a);
  ASSERT_FALSE(AdvarselListe.empty());
  EXPECT_EQ(AdvarselListe.back(), "OBJEKT:  Et objekt med stikk kan ikke flyttes først på stikk 2");
}

TEST_F(TreTest, ACrossHeadingASecondBranchOffersNoBranch2AndLeavesNoOrphan) {
  GaaTil(K2a);
  Endre([](RorRecord& r) { r.RorDelType = c_Kryss; });
  EXPECT_FALSE(NyMenyPopup().NyttStikk2);
  NyttStikk2Click();
  EXPECT_EQ(Peker(K2a).xLeft, 0);
  EXPECT_EQ(DataArk.DataPointer.Pos, K2a);

  // An older file may hold one; deleting the cross above takes it along.
  DataArk.DataPointer.Direction = DirLeft;
  ASSERT_EQ(DataArk.NewDataPointer(static_cast<int32_t>(RorRecordStr), &ValgtObjekt), 0);
  const int32_t X = DataArk.DataPointer.Pos;
  ASSERT_EQ(Peker(K2a).xLeft, X);
  // It still finds its run.
  GaaTil(X);
  EXPECT_EQ(GetRorStrekkNavn(), "Rør 1");
  GaaTil(K);
  plat.answers = {true, true};
  SlettKnappClick();
  EXPECT_EQ(Kolonne(A), (std::vector<int32_t>{A, T, E}));
  for (const int32_t p : {K, K1, K2a, K2b, X}) EXPECT_NE(Peker(p).Status & StatusDeleted, 0) << p;
}

TEST_F(TreTest, NewMenuOffersBranchesOnlyWhereThereIsRoom) {
  struct Tilfelle {
    int32_t pos;
    bool stikk1, stikk2;
  };
  const int32_t T2 = (GaaTil(E), Ny(c_Tror));
  const int32_t K3 = Ny(c_Kryss);
  for (const Tilfelle& t : {Tilfelle{A, false, false}, Tilfelle{T, false, false}, Tilfelle{T2, true, false},
                            Tilfelle{K, false, false}, Tilfelle{K3, true, true}}) {
    GaaTil(t.pos);
    const NyMenyTilstand m = NyMenyPopup();
    EXPECT_TRUE(m.Nyttobjekt);
    EXPECT_EQ(m.Nyttstikk1, t.stikk1) << t.pos;
    EXPECT_EQ(m.NyttStikk2, t.stikk2) << t.pos;
  }
  // A cross that is the first component of its run has no room for branch 2.
  GaaTil(A);
  const int32_t hode = Peker(A).xLeft;
  Endre([](RorRecord& r) { r.RorDelType = c_Kryss; });
  EXPECT_FALSE(NyMenyPopup().NyttStikk2);
  NyttStikk2Click();
  EXPECT_EQ(Peker(A).xLeft, hode);  // still the run header
  EXPECT_EQ(DataArk.DataPointer.Pos, A);
}

TEST_F(TreTest, DeleteAsksAndTheSecondQuestionDecidesForABranch) {
  GaaTil(T);
  plat.answers = {false};
  SlettKnappClick();
  EXPECT_EQ(plat.questions, std::vector<std::string>{"Vil du SLETTE dette objektet?"});
  plat.questions.clear();
  plat.answers = {true, false};
  SlettKnappClick();
  EXPECT_EQ(plat.questions, (std::vector<std::string>{"Vil du SLETTE dette objektet?",
                                                      "Vil du slette objektet og ALLE DATA på stikket?"}));
  EXPECT_EQ(Kolonne(A), (std::vector<int32_t>{A, T, K, E}));

  plat.answers = {true, true};
  SlettKnappClick();
  EXPECT_EQ(Kolonne(A), (std::vector<int32_t>{A, K, E}));
  EXPECT_EQ(DataArk.DataPointer.Pos, K);  // on a neighbour
  // The branch went with it; the next component keeps its own links.
  EXPECT_NE(Peker(S1).Status & StatusDeleted, 0);
  EXPECT_NE(Peker(S2).Status & StatusDeleted, 0);
  EXPECT_EQ(Peker(K).xRight, K1);
  EXPECT_EQ(Peker(K).xLeft, K2a);
  EXPECT_EQ(Peker(K1).xLeft, K);

  // A plain component: one question.
  GaaTil(E);
  plat.questions.clear();
  plat.answers = {true};
  SlettKnappClick();
  EXPECT_EQ(plat.questions.size(), 1u);
  EXPECT_EQ(Kolonne(A), (std::vector<int32_t>{A, K}));
}

TEST_F(TreTest, DeletingACrossWithASecondBranchCorruptsNothing) {
  // The second branch's head has its own first branch: it must not be
  // overwritten with the next component of the main line.
  GaaTil(K2a);
  Endre([](RorRecord& r) { r.RorDelType = c_Tror; });
  GaaTil(K);
  plat.answers = {true, true};
  SlettKnappClick();
  EXPECT_EQ(Kolonne(A), (std::vector<int32_t>{A, T, E}));
  EXPECT_EQ(Peker(K2a).xRight, K);  // untouched, and unreachable (deleted)
  EXPECT_NE(Peker(K2a).Status & StatusDeleted, 0);
  EXPECT_NE(Peker(K2b).Status & StatusDeleted, 0);
  EXPECT_NE(Peker(K1).Status & StatusDeleted, 0);
  EXPECT_EQ(Peker(E).xLeft, 0);
  EXPECT_EQ(Peker(E).xRight, 0);
  // And the whole run still calculates without visiting them.
  EXPECT_EQ(DataArk.DataPointer.Pos, E);
  KalkulerKnappClick();
  EXPECT_EQ(DataArk.DataPointer.Pos, E);
  EXPECT_EQ(DataArk.PStackPointer, 0);
}

TEST_F(TreTest, CutAndPasteMoveAComponentAndCutAsksForABranch) {
  GaaTil(T);
  plat.answers = {false};
  CutButtonClick();  // the branch would be lost: Nei keeps everything
  EXPECT_EQ(Kolonne(A), (std::vector<int32_t>{A, T, K, E}));
  EXPECT_EQ(DataArk.CopyPos, 0);

  GaaTil(E);
  Endre([](RorRecord& r) { r.Vare.Varenr.set("KUTT"); });
  CutButtonClick();  // no branch: no question
  EXPECT_EQ(Kolonne(A), (std::vector<int32_t>{A, T, K}));
  EXPECT_TRUE(Knapper().PasteButton);
  GaaTil(A);
  PasteButtonClick();
  const int32_t limt = DataArk.DataPointer.Pos;
  EXPECT_EQ(Kolonne(A), (std::vector<int32_t>{A, limt, T, K}));
  EXPECT_EQ(Lagret(limt).Vare.Varenr.str(), "KUTT");
  EXPECT_EQ(Peker(limt).Status, StatusRorData);
}

TEST_F(TreTest, PasteTakesTheSourceAsItIsAtPasteTimeAndPasteLinkShares) {
  GaaTil(S2);
  CopyButtonClick();
  Endre([](RorRecord& r) { r.Vare.Varenr.set("ETTER"); });
  GaaTil(E);
  PasteButtonClick();
  const int32_t kopi = DataArk.DataPointer.Pos;
  EXPECT_EQ(ValgtObjekt.Vare.Varenr.str(), "ETTER");
  EXPECT_NE(Peker(kopi).data, Peker(S2).data);

  PastePButtonClick();
  const int32_t lenke = DataArk.DataPointer.Pos;
  EXPECT_EQ(Peker(lenke).data, Peker(S2).data);
  EXPECT_EQ(Peker(lenke).OriginalTag, S2);
  Endre([](RorRecord& r) { r.Vare.Varenr.set("DELT"); });
  EXPECT_EQ(Lagret(S2).Vare.Varenr.str(), "DELT");
  EXPECT_EQ(Lagret(kopi).Vare.Varenr.str(), "ETTER");
}

TEST_F(TreTest, AMarkedPositionThatWasDeletedLeadsHome) {
  GaaTil(S2);
  PushKnappClick();
  GaaTil(T);
  plat.answers = {true, true};
  SlettKnappClick();
  PopKnappClick();
  EXPECT_EQ(DataArk.DataPointer.Pos, A);
  // Nothing can be made below a deleted record anyway.
  EXPECT_EQ(Kolonne(A), (std::vector<int32_t>{A, K, E}));
}

TEST_F(TreTest, MovingUpAndDownSwapsAndHomeFollowsTheHead) {
  GaaTil(E);
  SpeedButton5Click();  // Flytt opp
  EXPECT_EQ(Kolonne(A), (std::vector<int32_t>{A, T, E, K}));
  EXPECT_EQ(DataArk.DataPointer.Pos, E);
  GaaTil(A);
  SpeedButton6Click();  // Flytt ned: the run's first component moves
  EXPECT_EQ(Kolonne(T), (std::vector<int32_t>{T, A, E, K}));
  EXPECT_EQ(Peker(Peker(T).xLeft).xRight, T);
  EXPECT_EQ(DataArk.GetHome(), T);
  EXPECT_EQ(GetRorStrekkNavn(), "Rør 1");

  // A cross with a second branch must not become the head of its run.
  GaaTil(K);
  SpeedButton5Click();
  SpeedButton5Click();
  SpeedButton5Click();
  EXPECT_EQ(Kolonne(T), (std::vector<int32_t>{T, K, A, E}));
  EXPECT_EQ(Peker(K).xLeft, K2a);
}

TEST_F(TreTest, RestoreFromTheBackupTakesOnlyTheCurrentComponent) {
  // A new settings file has the backup copy on; start without it.
  SetStdSec("ARBOLINK-SERVER");
  SetRegBoolean("CreateBackup", false);
  ResetStdSec();
  EditorSlutt();
  std::filesystem::remove(db + ".backup");
  ASSERT_TRUE(opendatabase(db));
  GaaTil(S2);
  // No backup: nothing changes and no file is made.
  Endre([](RorRecord& r) { r.RorLengde = 3; });
  EXPECT_FALSE(Rediger2Click().Angre);
  Angre1Click();
  EXPECT_FALSE(std::filesystem::exists(db + ".backup"));
  EXPECT_EQ(Lagret(S2).RorLengde, 3);

  // The backup is made when the database is opened.
  SetStdSec("ARBOLINK-SERVER");
  SetRegBoolean("CreateBackup", true);
  ResetStdSec();
  EditorSlutt();
  ASSERT_TRUE(opendatabase(db));
  ASSERT_TRUE(std::filesystem::exists(db + ".backup"));
  const auto foer = std::filesystem::file_size(db + ".backup");
  GaaTil(S2);
  Endre([](RorRecord& r) { r.Vare.Varenr.set("ENDRET"); });
  GaaTil(E);
  Endre([](RorRecord& r) { r.Vare.Varenr.set("OGSA"); });
  GaaTil(S2);
  EXPECT_TRUE(Rediger2Click().Angre);
  Angre1Click();
  EXPECT_EQ(Lagret(S2).Vare.Varenr.str(), "");
  EXPECT_EQ(Lagret(E).Vare.Varenr.str(), "OGSA");
  EXPECT_EQ(std::filesystem::file_size(db + ".backup"), foer);

  // A component made after the backup is not in it.
  const int32_t ny = Ny(c_Ror);
  Endre([](RorRecord& r) { r.Vare.Varenr.set("NY"); });
  Angre1Click();
  EXPECT_EQ(Lagret(ny).Vare.Varenr.str(), "NY");
  EXPECT_EQ(AdvarselListe.back(), "OBJEKT:  Sikkerhetskopien har ikke dette objektet");
}

TEST_F(TreTest, NewRunProposesTheNextNumberAndCancelChangesNothing) {
  plat.inputs = {"\x1b"};
  Nyttrrstrekk1Click();
  EXPECT_EQ(RorStrekkNr, 1);
  EXPECT_EQ(plat.questions.back(), "Navn på nytt rørstrekk");

  std::string foreslatt;
  struct Fanger : RecordingPlatform {
    std::string* sett;
    bool InputStr(const std::string&, const std::string&, std::string& v) override {
      *sett = v;
      v = "Hovedledning";
      return true;
    }
  } fanger;
  fanger.sett = &foreslatt;
  SetPlatform(&fanger);
  GaaTil(S2);
  Nyttrrstrekk1Click();
  SetPlatform(&plat);
  EXPECT_EQ(foreslatt, "Rør 2");
  EXPECT_EQ(RorStrekkNr, 2);
  const int32_t hjem = DataArk.GetHome();
  EXPECT_EQ(DataArk.DataPointer.Pos, hjem);
  EXPECT_EQ(GetRorStrekkNavn(), "Hovedledning");
  EXPECT_EQ(RorStrekkListe(), (std::vector<std::string>{"Rør 1", "Hovedledning"}));
  EXPECT_EQ(Lagret(hjem).RorDelType, c_Bend);  // a copy of the object that was current
  SetRorStrekkNavn("Ny hoved");
  EXPECT_EQ(RorStrekkListe(), (std::vector<std::string>{"Rør 1", "Ny hoved"}));
  EXPECT_TRUE(VelgRorStrekk("Rør 1"));
  EXPECT_EQ(DataArk.GetHome(), A);
}

TEST_F(TreTest, SearchComparesWholeFieldsInCapitalsAcrossBranches) {
  GaaTil(K2b);
  Endre([](RorRecord& r) { r.Vare.Varenr.set("AB-12"); });
  GaaTil(S2);
  Endre([](RorRecord& r) { r.Vare.Tekst.set("Ventil Øst"); });
  GaaTil(E);

  plat.inputs = {"ab-12"};
  Sketterrrnr1Click();
  EXPECT_EQ(DataArk.DataPointer.Pos, K2b);
  EXPECT_TRUE(FindClick());

  plat.inputs = {"ventil øst"};
  Sketterrrnr1Click();
  EXPECT_EQ(DataArk.DataPointer.Pos, S2);
  // The positions saved on the way into the branch stay: pop leads to the tee.
  PopKnappClick();
  EXPECT_EQ(DataArk.DataPointer.Pos, T);

  GaaTil(E);
  plat.inputs = {"AB-1"};
  Sketterrrnr1Click();
  EXPECT_EQ(DataArk.DataPointer.Pos, E);
  EXPECT_EQ(AdvarselListe.back(), "OBJEKT:  Finner ikke AB-1");
}

TEST_F(TreTest, DocumentsNotesAndTheMark) {
  GaaTil(K1);
  EXPECT_FALSE(Knapper().DocButton || Knapper().MemoButton);
  Nydokumenttilknytning("/tmp/tegning.pdf");
  EXPECT_TRUE(Knapper().DocButton);
  EXPECT_EQ(DokumentNavn(), "/tmp/tegning.pdf");
  DocButtonClick();
  EXPECT_EQ(plat.started.back(), "/tmp/tegning.pdf");
  Slettdokumenttilknytning1Click();
  EXPECT_FALSE(Knapper().DocButton);

  EXPECT_TRUE(Nyttnotat1Click());
  EXPECT_TRUE(Knapper().MemoButton);
  EXPECT_FALSE(Nyttnotat1Click());
  EXPECT_TRUE(LagreNotat("Sveis kontrollert\r\nÆØÅ"));
  EXPECT_EQ(LesNotat(), "Sveis kontrollert\r\nÆØÅ");
  EXPECT_TRUE(LagreNotat(std::string(10000, 'n')));
  EXPECT_EQ(LesNotat().size(), 8192u);

  MerketClick(true);
  EXPECT_EQ(Peker(K1).Mark[0], 1);
  HentData();
  EXPECT_TRUE(Knapper().Merket);
}

TEST_F(TreTest, TotalsAskedForInABranchLeaveHomeWhereItWas) {
  GaaTil(S2);
  const RorSum s = rorfilsum();
  EXPECT_EQ(s.antall, 9);
  EXPECT_EQ(DataArk.DataPointer.Pos, S2);
  EXPECT_EQ(DataArk.GetHome(), A);
  EXPECT_EQ(DataArk.PStackPointer, 0);
}
