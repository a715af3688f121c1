#include "refdata/referanseredigering.h"

#include <algorithm>
#include <cctype>

#include "app/Felles.h"
#include "app/cp1252.h"
#include "app/hs_reg.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "refdata/refdata.h"
#include "refdata/tabeller.h"
#include "xmldata/xmldata.h"

FlensRapportFunc FlensRapport = nullptr;

namespace {

using K = KolonneType;
constexpr K T = K::Tekst, I = K::Heltall, D = K::Desimal;

// The column types follow what the loaders read each tag as.
const K MaterialTyper_[] = {T, D, I, D, D, D, D, D, D, D, D, D, D, D, D, D, D, D, I, I, I, I, I, T, T};
const K VeskeTyper[] = {T, D, D, D, T};
const K SveiseTyper[] = {T, I, I, I, D, I};
const K TappeTyper[] = {T, D, D, D};
const K GjengeTyper[] = {D, D, T, D, D, D, D, D};
const K FlenseTyper[] = {I, I, I, I, I, I, I, I, I, D};
const K ReferanseTyper[] = {T, T, T, T, T};

static_assert(std::size(MaterialTyper_) == MaxMaterialFelt + 1);
static_assert(std::size(VeskeTyper) == MaxVeskeFelt + 1);
static_assert(std::size(SveiseTyper) == MaxSveiseFelt + 1);
static_assert(std::size(TappeTyper) == MaxTappestedFelt + 1);
static_assert(std::size(GjengeTyper) == MaxGjengeFelt + 1);
static_assert(std::size(FlenseTyper) == MaxFlenseFelt + 1);
static_assert(std::size(ReferanseTyper) == MaxReferanseFelt + 1);

using R = ReferanseFilType;
const ReferanseFilSort Sorter[AntallReferanseFilTyper] = {
    {R::Materialer, "MATERIALREDIGERFORM", "MATERIALGRID", "materialer", "", "materiale", MaterialXMLFelt,
     MaterialXMLAlias, MaxMaterialFelt + 1, MaterialTyper_, &MaterialFilNavn, HentMaterialer, "Lagre som ...",
     false, false, false, false, "SisteMaterialFil", MaterialFil},
    {R::Vesker, "VESKEREDIGERFORM", "VESKEGRID", "vesker", "", "medie", VeskeXMLFelt, VeskeXMLAlias,
     MaxVeskeFelt + 1, VeskeTyper, &VeskeFilNavn, HentMedier, "Lagre som ...", false, false, false, false,
     "SisteVeskeFil", VeskeFil},
    {R::Sveisemaskiner, "SVEISEREDIGERFORM", "SVEISEGRID", "sveisemaskiner", "", "sveisemaskin", SveiseXMLFelt,
     SveiseXMLAlias, MaxSveiseFelt + 1, SveiseTyper, &SveiseFilNavn, HentSveisemaskin, "Lagre som ...", true,
     false, false, false, "SisteSveisemaskinFil", SveiseFil},
    {R::Tappesteder, "TAPPESTEDREDIGERFORM", "TAPPESTEDGRID", "tappesteder", "", "tappested", TappestedXMLFelt,
     TappestedXMLAlias, MaxTappestedFelt + 1, TappeTyper, &TappestedFilNavn, HentTappeSteder, "Lagre som ..",
     false, false, true, false, "SisteTappestedFil", TappestedFil},
    {R::Utstyr, "UTSTYRREDIGERFORM", "UTSTYRGRID", "tappesteder", "", "tappested", UtstyrXMLFelt, UtstyrXMLAlias,
     MaxUtstyrFelt + 1, TappeTyper, &UtStyrFilNavn, HentUtstyrSteder, "Lagre som ...", false, false, true, false,
     "SisteUtstyrFil", UtstyrFil},
    {R::Gjenger, "GJENGEREDIGERFORM", "GJENGEGRID", "gjenger", "", "gjenge", GjengeXMLFelt, GjengeXMLAlias,
     MaxGjengeFelt + 1, GjengeTyper, &GjengeFilNavn, nullptr, "Lagre som ...", false, false, false, false,
     "SisteGjengeFil", GjengeFil},
    {R::Flenser, "FLENSREDIGERFORM", "FLENSEGRID", "flenser", "flensedata", "flens", FlenseXMLFelt,
     FlenseXMLAlias, MaxFlenseFelt + 1, FlenseTyper, &FlenseFilNavn, HentFlensData, "Lagre som ...", true, true,
     false, true, "SisteFlensFil", FlensFil},
    {R::Referanser, "REFERANSEFORM", "REFERANSEGRID", "referanser", "referanser", "referanse", ReferanseXMLFelt,
     ReferanseXMLALias, MaxReferanseFelt + 1, ReferanseTyper, &ReferanseFilNavn, nullptr, "Lagre som ...", true,
     true, false, false, "SisteReferanseFil", ReferanseFil},
};

bool GyldigUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n;
    if (c < 0x80) n = 0;
    else if (c >= 0xC2 && c <= 0xDF) n = 1;
    else if ((c >> 4) == 0xE) n = 2;
    else if (c >= 0xF0 && c <= 0xF4) n = 3;
    else return false;
    if (i + n >= s.size() && n > 0) return false;
    for (size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

}  // namespace

const ReferanseFilSort& ReferanseSort(ReferanseFilType type) { return Sorter[static_cast<int>(type)]; }

bool GyldigTall(KolonneType type, const std::string& tekst) {
  if (type == KolonneType::Tekst) return true;
  const std::string s = Trim(tekst);
  if (s.empty()) return true;
  size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  size_t siffer = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++siffer;
  if (type == KolonneType::Heltall) return siffer > 0 && i == s.size() && siffer <= 9;
  if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++siffer;
  }
  if (siffer == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t e = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++e;
    if (e == 0) return false;
  }
  return i == s.size();
}

ReferanseGrid::ReferanseGrid(const ReferanseFilSort& sort) : sort_(&sort) { Tom(); }

const std::string& ReferanseGrid::Celle(int rad, int kol) const {
  static const std::string tom;
  if (rad < 1 || rad > DataRader() || kol < 0 || kol >= Kolonner()) return tom;
  return rader_[rad - 1][kol];
}

void ReferanseGrid::SettCelle(int rad, int kol, const std::string& tekst) {
  if (rad < 1 || kol < 0 || kol >= Kolonner()) return;
  while (DataRader() < rad) rader_.emplace_back(Kolonner());
  rader_[rad - 1][kol] = tekst;
}

void ReferanseGrid::Tom() { rader_.assign(MinDataRader, std::vector<std::string>(Kolonner())); }

int ReferanseGrid::BrukteRader() const {
  for (int r = DataRader(); r >= 1; --r)
    for (const std::string& c : rader_[r - 1])
      if (!c.empty()) return r;
  return 0;
}

void ReferanseGrid::SikreLedigeRader() {
  const int onsket = std::max(MinDataRader, BrukteRader() + LedigeRader);
  while (DataRader() < onsket) rader_.emplace_back(Kolonner());
}

bool ReferanseGrid::Hent(const std::string& fil) {
  rader_.clear();
  bool ok = xmlopen(fil);
  if (ok) {
    if (sort_->flensinfo) {
      if (xmlseekobject("flensinfo")) {
        FlensStandard = xmlstring("standard");
        FlensNavn = xmlstring("navn");
      } else {
        XMLlinecount = 0;
        xmlseeklastpos();
      }
    }
    // Every entry, also those after one with an empty first tag: the loaders
    // stop there, but what the grid drops a save would lose.
    while (xmlseekobject(sort_->post)) {
      std::vector<std::string> rad(Kolonner());
      for (int c = 0; c < Kolonner(); ++c) {
        std::string v = xmlstring(sort_->felt[c]);
        rad[c] = GyldigUtf8(v) ? v : Cp1252ToUtf8(v);
      }
      rader_.push_back(std::move(rad));
    }
    xmlclose();
  }
  SikreLedigeRader();
  return ok;
}

LagreUtfall ReferanseGrid::Lagre(const std::string& fil, std::string* melding) const {
  return LagreTrygt(fil, [this](const std::string& sti) {
    if (!xmlcreate(sti, sort_->rot, "teknisk.css")) {
      xmlclose();
      return false;
    }
    if (sort_->flensinfo) {
      xmlnewobject("flensinfo");
      xmlnewstring("standard", FlensStandard);
      xmlnewstring("navn", FlensNavn);
      xmlendobject("flensinfo");
    }
    if (*sort_->indreRot) xmlnewobject(sort_->indreRot);
    for (const auto& rad : rader_) {
      if (rad[0].empty()) continue;  // clearing the first cell deletes the entry
      xmlnewobject(sort_->post);
      for (int c = 0; c < Kolonner(); ++c) xmlnewstring(sort_->felt[c], rad[c]);
      xmlendobject(sort_->post);
    }
    if (*sort_->indreRot) xmlendobject(sort_->indreRot);
    return xmlclose();
  }, 0666, melding);
}

void ReferanseGrid::SettInnRad(int r) {
  if (r < 1 || r > DataRader()) return;
  rader_.insert(rader_.begin() + (r - 1), std::vector<std::string>(Kolonner()));
  SikreLedigeRader();
}

void ReferanseGrid::SlettRad(int r) {
  if (r < 1 || r > DataRader()) return;
  rader_.erase(rader_.begin() + (r - 1));
  rader_.emplace_back(Kolonner());
}

void ReferanseGrid::FlyttRad(int fra, int til) {
  if (fra < 1 || til < 1 || fra > DataRader() || til > DataRader() || fra == til) return;
  auto rad = std::move(rader_[fra - 1]);
  rader_.erase(rader_.begin() + (fra - 1));
  rader_.insert(rader_.begin() + (til - 1), std::move(rad));
}

void ReferanseGrid::LagNyFlens() {
  for (int i = 0; i <= MaxDimensjoner; ++i) {
    const int verdier[9] = {ND[i],     PlastDim[i],       KrageSirkel[i], FlensYdia[i], BoltDia[i],
                            AntBolter[i], FlenseTykkelse[i], Hullsirkel[i], BoltHull[i]};
    for (int c = 0; c < 9; ++c) SettCelle(i + 1, c, std::to_string(verdier[c]));
    SettCelle(i + 1, 9, DoubleToStr(0, 0, FlenseVekt[i]));
  }
  SikreLedigeRader();
}

bool ReferanseGrid::UgyldigTall(int rad, int kol) const {
  if (kol < 0 || kol >= Kolonner()) return false;
  return !GyldigTall(sort_->typer[kol], Celle(rad, kol));
}

std::vector<ReferanseGrid::CelleRef> ReferanseGrid::UgyldigeTall() const {
  std::vector<CelleRef> r;
  for (int rad = 1; rad <= DataRader(); ++rad) {
    if (Celle(rad, 0).empty()) continue;
    for (int c = 0; c < Kolonner(); ++c)
      if (UgyldigTall(rad, c)) r.push_back({rad, c});
  }
  return r;
}

bool HentReferanseFil(ReferanseGrid& grid) {
  const ReferanseFilSort& s = grid.Sort();
  // A bare file name (as the flange table starts with) lives in the "xml" folder.
  if (s.filNavn->find('/') == std::string::npos) {
    const std::string forrige = StdSec;
    SetStdSec("STANDARD");
    const std::string sist = GetRegStr(s.sisteFil);
    SetStdSec(forrige);
    const std::string xml = SolvantaPath("xml");
    if (!sist.empty() && FileExists(sist)) *s.filNavn = sist;
    else if (!s.filNavn->empty() && FileExists(xml + *s.filNavn)) *s.filNavn = xml + *s.filNavn;
    else *s.filNavn = xml + s.standardFil;
  }
  return grid.Hent(*s.filNavn);
}

LagreUtfall LagreReferanseFil(ReferanseGrid& grid, const std::string& fil, std::string* melding) {
  const ReferanseFilSort& s = grid.Sort();
  const std::string navn = fil.empty() ? *s.filNavn : fil;
  const LagreUtfall u = grid.Lagre(navn, melding);
  if (u != LagreUtfall::Lagret) return u;
  *s.filNavn = FullFilNavn(navn);
  grid.Hent(*s.filNavn);
  if (s.last) s.last(*s.filNavn);
  return u;
}

std::string LagreFeilTekst(LagreUtfall utfall, const std::string& fil, const std::string& grunn) {
  switch (utfall) {
    case LagreUtfall::Lagret: return {};
    case LagreUtfall::Skrivebeskyttet:
      return "Filen " + fil + " er skrivebeskyttet og ble ikke lagret. Bruk \"Lagre som\" for å lagre under et annet navn.";
    case LagreUtfall::Feil: break;
  }
  // Whether the file is as it was is only said when the writer checked it.
  return grunn.empty() ? "Kan ikke lagre " + fil + "." : grunn;
}

std::string ReferanseTittel(const ReferanseGrid& grid) {
  const std::string& fil = *grid.Sort().filNavn;
  if (grid.Sort().flensinfo) return FlensStandard + " " + FlensNavn + " [" + fil + "]";
  return fil;
}
