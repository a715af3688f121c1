// TFM marking codes: composing, taking a stored code apart, the running
// number, searching, the group filters and the list files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>

#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "calculators/TFM.h"
#include "support/testenv.h"

namespace {

TEST(TFM, Kode) {
  TFMFelt f;
  f.Lokalisering = "B1 BYGG 1";
  f.System = "360 Luftbehandlingssystem. Inkl. aggregat CAV og VAV system";
  f.Produkt = "KA Kanal";
  f.Unik = true;
  EXPECT_EQ(TFMKode(f), "+B1=360.01-KA01T");
  f.Lokalisering = "LHT1 LEILIGHET 1";
  f.Unik = false;
  f.IDNr = "007";
  EXPECT_EQ(TFMKode(f), "+LHT1=360.01-KA01007");
  f.Lokalisering = "TAK";         // typed without a blank: used whole
  f.Produkt = "K Overføring";     // second character a blank: one letter
  f.System = "";
  EXPECT_EQ(TFMKode(f), "+TAK=.01-K01007");
}

TEST(TFM, FraMerkelisten) {
  // only the first comma splits: the text keeps its commas
  TFMFelt f = TFMFraLinje("+B1=360.01-KA01T,TILLUFT, 2. ETASJE");
  EXPECT_EQ(f.Lokalisering, "B1");
  EXPECT_EQ(f.System, "360");
  EXPECT_EQ(f.Nr1, "01");
  EXPECT_EQ(f.Produkt, "KA");
  EXPECT_EQ(f.Nr2, "01");
  EXPECT_TRUE(f.Unik);
  EXPECT_EQ(f.Tekst, "TILLUFT, 2. ETASJE");
  EXPECT_EQ(TFMKode(f), "+B1=360.01-KA01T");
  // a one-letter component and an ID number come apart from the type number
  f = TFMFraLinje("+S1=313.02-K03117,");
  EXPECT_EQ(f.Produkt, "K");
  EXPECT_EQ(f.Nr2, "03117");
  f = TFMFraLinje("+S1=313.02-KB03X7");
  EXPECT_EQ(f.Nr2, "03");
  EXPECT_EQ(f.IDNr, "X7");
  EXPECT_FALSE(f.Unik);
  // rubbish gives empty fields, never a crash
  f = TFMFraLinje("");
  EXPECT_EQ(f.Lokalisering, "");
  f = TFMFraLinje("+=");
  EXPECT_EQ(f.System, "");
}

TEST(TFM, Pluss) {
  struct {
    const char* inn;
    bool ok;
    const char* ut;
  } t[] = {{"01", true, "02"},   {"09", true, "10"},     {"99", true, "100"}, {"007", true, "008"},
           {"9", true, "10"},    {"0099", true, "0100"}, {"", false, ""},      {"1a", false, "1a"},
           {"-1", false, "-1"},  {"99999999999999999999", false, "99999999999999999999"}};
  for (const auto& c : t) {
    std::string s = c.inn;
    EXPECT_EQ(TFMPluss(s), c.ok) << c.inn;
    EXPECT_EQ(s, c.ut) << c.inn;
  }
}

TEST(TFM, SokOgFiltre) {
  const std::vector<std::string> liste = {"310 Sanitær", "360 Luftbehandling", "361 Luftinntak", "370 Kjøling"};
  EXPECT_EQ(TFMSok(liste, TFMStore("luft"), 0), 1);
  EXPECT_EQ(TFMSok(liste, "LUFT", 2), 2);
  EXPECT_EQ(TFMSok(liste, "LUFT", 3), -1);  // no wrap to the top
  EXPECT_EQ(TFMSok(liste, "KJØLING", 0), 3);
  EXPECT_EQ(TFMStore("kjøling æå"), "KJØLING ÆÅ");
  EXPECT_EQ(TFMFiltrer(liste, "36. LUFT", 2).size(), 2u);
  EXPECT_TRUE(TFMFiltrer(liste, "", 2).empty());
  const std::vector<std::string> grupper = {"31. SANITÆR", "36. LUFTBEHANDLING"};
  TFMFilterValg v = TFMFixSystem("360 Luft", "KA Kanal", grupper);
  EXPECT_EQ(v.hovedgruppe, 2);
  EXPECT_EQ(v.systemgruppe, 1);
  EXPECT_EQ(TFMProduktgrupper()[v.produktgruppe][0], 'K');
  v = TFMFixSystem("", "", grupper);
  EXPECT_EQ(v.hovedgruppe, -1);
  EXPECT_EQ(v.systemgruppe, -1);
  EXPECT_EQ(v.produktgruppe, -1);
}

class TFMFiler : public VarnholtTest {};

// The standard's system numbers, in the order the system list holds them.
const char* const kSystemkoder =
    "210 213 214 217 218 219 220 221 222 223 224 225 226 227 228 229 232 233 235 237 238 239 240 242 244 245 "
    "246 248 249 261 262 263 264 266 267 268 269 270 271 272 273 274 275 277 278 279 280 285 286 288 291 292 "
    "293 294 295 297 298 299 310 313 317 318 319 328 329 332 334 336 337 338 339 342 343 348 349 350 352 353 "
    "358 359 360 362 363 367 368 369 382 388 389 390 391 392 393 398 399 411 412 413 418 419 421 422 428 429 "
    "431 432 433 434 435 438 439 442 443 448 449 452 453 454 458 459 468 469 498 499 511 514 520 528 529 530 "
    "532 533 534 535 536 538 539 542 543 544 545 546 547 548 549 552 553 554 555 556 558 559 563 564 565 568 "
    "569 571 572 578 579 611 612 613 618 619 621 622 623 628 629 631 633 638 639 648 649 713 718 719 720 721 "
    "722 724 725 726 728 729 731 732 737 738 744 745 746 748 749 751 752 758 759 761 762 767 768 769 771 772 "
    "773 774 775 776 778 779 781 782 783 784 785 786 787 788 789 798 799";

// The system and component lists as the user's folder holds them: the
// systems exactly the standard's codes, each with a description; the
// components only codes of the groups A to X.
void SjekkKodelister() {
  std::vector<std::string> l;
  ASSERT_TRUE(LesTFMListe(TFMListe::System, l));
  std::string koder;
  for (const std::string& s : l) {
    koder += (koder.empty() ? "" : " ") + s.substr(0, 3);
    EXPECT_GT(s.size(), 5u) << s;
    EXPECT_EQ(s[3], ' ') << s;
  }
  EXPECT_EQ(koder, kSystemkoder);
  ASSERT_TRUE(LesTFMListe(TFMListe::Produkt, l));
  EXPECT_GT(l.size(), 20u);
  const std::string grupper = "ABCDEFGHIJKLMNOQRSUVX";
  for (const std::string& s : l) {
    EXPECT_NE(grupper.find(s[0]), std::string::npos) << s;
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(s[1])) && s[2] == ' ') << s;
  }
}

// A program whose folder holds reference files but no TFM lists.
class UtenTFMLister : public RecordingPlatform {
 public:
  std::string bin;
  std::string ProgramPath() override { return bin + "varnholt"; }
};

TEST_F(TFMFiler, InstalleresUtenAaOverskrive) {
  StartProgram();
  ForceDirectories(TFMMappe());
  WriteFileBytes(TFMMappe() + "tfm-lokalisering.txt", "X1 MIN EGEN\r\n");
  InstallerTFMLister();
  std::vector<std::string> l;
  ASSERT_TRUE(LesTFMListe(TFMListe::Lokalisering, l));
  EXPECT_EQ(l, std::vector<std::string>{"X1 MIN EGEN"});
  // the shipped lists are there, in Windows-1252 on disk
  SjekkKodelister();
  ASSERT_TRUE(LesTFMListe(TFMListe::SystemGruppe, l));
  EXPECT_EQ(l.size(), 61u);
  EXPECT_EQ(l[3], "22. RÅBYGG");
  EXPECT_NE(ReadFileBytes(TFMMappe() + "tfm-systemgruppe.txt").find("R\xC5" "BYGG"), std::string::npos);
  // a deleted list is written again on the next start
  std::remove((TFMMappe() + "tfm-tekst.txt").c_str());
  EXPECT_FALSE(LesTFMListe(TFMListe::Tekst, l));
  EXPECT_EQ(InstallerTFMLister(), 1);
  EXPECT_TRUE(LesTFMListe(TFMListe::Tekst, l));
}

// Without the shipped files the program's own lists are written, the full
// system list among them.
TEST_F(TFMFiler, UtenLeverteListerSkrivesProgrammetsEgne) {
  UtenTFMLister p;
  p.bin = root + "bin/";
  ForceDirectories(p.bin + "data/xml");
  SetPlatform(&p);
  ASSERT_FALSE(FileExists(ShippedDataFolder() + "tfm/tfm-system.txt"));
  StartProgram();
  EXPECT_EQ(InstallerTFMLister(), AntallTFMLister);
  SjekkKodelister();
  std::vector<std::string> l;
  ASSERT_TRUE(LesTFMListe(TFMListe::System, l));
  EXPECT_EQ(l.front(), "210 Grunn og fundamenter, generelt");
  EXPECT_EQ(l.back(), "799 Spesialsystem");
  SetPlatform(&plat);
}

// A shipped list that cannot be copied leaves the reason in the log.
TEST_F(TFMFiler, EnKopiSomFeilerLoggesMedGrunn) {
  StartProgram();
  LogToFile = true;
  ForceDirectories(TFMMappe());
  // A link into a folder that is not there: nothing can be written through it.
  const std::string lenke = TFMMappe() + "tfm-produkt.txt";
  ASSERT_EQ(symlink((root + "mangler/tfm-produkt.txt").c_str(), lenke.c_str()), 0);
  InstallerTFMLister();
  bool logget = false;
  for (const std::string& l : LogStrings)
    logget |= l.find("FEIL: Kan ikke installere TFM-listen " + lenke + ": ") != std::string::npos &&
              l.size() > l.find(lenke + ": ") + lenke.size() + 3;
  EXPECT_TRUE(logget);
}

TEST_F(TFMFiler, Merkeliste) {
  const std::string fil = root + "liste.csv";
  const std::vector<std::string> linjer = {"+B1=360.01-KA01T,TILLUFT, ØST", "+B1=360.01-KA01T,TILLUFT, ØST"};
  ASSERT_TRUE(LagreTFMMerkeliste(fil, linjer));
  std::vector<std::string> inn;
  ASSERT_TRUE(LesTFMMerkeliste(fil, inn));
  EXPECT_EQ(inn, linjer);
  EXPECT_FALSE(LesTFMMerkeliste(root + "finnes-ikke.csv", inn));
}

}  // namespace
