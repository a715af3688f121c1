#include "refdata/referanseredigering.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <unordered_map>
#include <sstream>
#include <string_view>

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

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool NavneTegn(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// A tolerant element reader for the editors. It reads what the line reader
// of the loaders reads, and more: several elements on a line, one element
// over several lines, tags in any order. An element without its closing
// tag ends where the line reader would end it: a value at the end of its
// line, an entry at the next entry.
class ElementLeser {
 public:
  // `tap` gets what is damaged or cannot be kept; `utelatt` what the
  // reader skips though it is whole (comments, instructions, declarations).
  ElementLeser(const std::string& tekst, bool utf8, std::vector<std::string>& tap, std::vector<std::string>& utelatt)
      : s_(tekst), utf8_(utf8), tap_(tap), utelatt_(utelatt) {
    LagIndeks();
  }

  void Les(std::vector<XmlElement>& ut) { Innhold(0, s_.size(), "", ut); }

 private:
  // The value as the line reader returns it: two-character letter forms
  // back to letters in a UTF-8 file, entities decoded.
  std::string Verdi(std::string raa) const {
    if (raa.find('\n') != std::string::npos) {
      size_t a = 0, b = raa.size();
      while (a < b && Blank(raa[a])) ++a;
      while (b > a && Blank(raa[b - 1])) --b;
      raa = raa.substr(a, b - a);
    }
    if (utf8_) raa = UTFtoISO(raa);
    return Unescape(raa);
  }

  // Position of "<navn" or "</navn" (lukk) followed by the end of a name,
  // in [p, slutt), from an index of every tag made once, so that no file
  // layout makes the reader search the text over and over.
  size_t FinnTag(const std::string& navn, bool lukk, size_t p, size_t slutt) const {
    const auto& indeks = lukk ? lukk_ : start_;
    const auto i = indeks.find(navn);
    if (i == indeks.end()) return std::string::npos;
    const auto j = std::lower_bound(i->second.begin(), i->second.end(), p);
    return j != i->second.end() && *j < slutt ? *j : std::string::npos;
  }

  void LagIndeks() {
    std::map<std::string, std::vector<size_t>> apne;
    // The first ">" at or after a name's end, kept between tags: looked for
    // afresh each time, a file of "<a<a<a..." is read over and over.
    size_t gt = 0;
    bool gtFunnet = false;
    for (size_t p = s_.find('<'), neste; p != std::string::npos; p = neste) {
      neste = s_.find('<', p + 1);
      const bool lukk = p + 1 < s_.size() && s_[p + 1] == '/';
      size_t e = p + (lukk ? 2 : 1);
      const size_t a = e;
      while (e < s_.size() && NavneTegn(s_[e])) ++e;
      if (e == a) continue;
      const std::string navn = s_.substr(a, e - a);
      (lukk ? lukk_ : start_)[navn].push_back(p);
      if (lukk) {
        auto& stabel = apne[navn];
        if (!stabel.empty()) {
          par_[stabel.back()] = p;
          stabel.pop_back();
        }
      } else {
        if (!gtFunnet || (gt != std::string::npos && gt < e)) {
          gt = s_.find('>', e);
          gtFunnet = true;
        }
        // A tag cut off by the next "<" opens nothing.
        if (gt != std::string::npos && gt < neste && s_[gt - 1] != '/') apne[navn].push_back(p);
      }
    }
  }

  // The closing tag that matches the element whose start tag begins at
  // `start` (nested elements of the same name counted), within slutt.
  size_t FinnLukk(size_t start, size_t slutt) const {
    const auto i = par_.find(start);
    return i != par_.end() && i->second < slutt ? i->second : std::string::npos;
  }

  // Just after the next `hva` in [p, slutt), or slutt. The search stops at
  // slutt: one running to the end of the text for every element would
  // make a large file take minutes.
  static size_t Etter(const std::string& s, size_t p, const char* hva, size_t slutt) {
    const size_t e = std::string_view(s.data(), std::min(slutt, s.size())).find(hva, p);
    return e == std::string_view::npos ? slutt : e + std::strlen(hva);
  }

  // What the reader skips (a comment, an instruction, a declaration) is not
  // written back by a save: named, so that the user is asked. One left open
  // is damage, and what follows it is read on as the loaders read it.
  size_t Hopp(size_t p, const char* slutten, size_t slutt, bool nevn = true) {
    const size_t e = Etter(s_, p, slutten, slutt);
    const size_t n = std::strlen(slutten);
    const bool lukket = e - p >= n && s_.compare(e - n, n, slutten) == 0;
    if (!lukket || nevn) {
      std::string t = s_.substr(p, std::min<size_t>(e - p, 40));
      for (char& c : t)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
      if (e - p > 40) t += "...";
      if (!lukket) {
        tap_.push_back("det uavsluttede \"" + t + "\"");
        return p + 2;
      }
      utelatt_.push_back((s_.compare(p, 4, "<!--") == 0 ? "kommentaren \"" : "\"") + t + "\"");
    }
    return e;
  }

  // Reads the elements of [p, slutt) into ut; returns where reading stopped
  // (after the closing tag of `forelder` when it was met).
  size_t Innhold(size_t p, size_t slutt, const std::string& forelder, std::vector<XmlElement>& ut) {
    while (p < slutt) {
      if (Blank(s_[p])) { ++p; continue; }
      if (s_[p] != '<') {
        size_t e = s_.find('<', p);
        if (e == std::string::npos || e > slutt) e = slutt;
        std::string t = s_.substr(p, e - p);
        while (!t.empty() && Blank(t.back())) t.pop_back();
        tap_.push_back("teksten \"" + t.substr(0, 40) + "\"" +
                       (forelder.empty() ? std::string(" utenfor elementene") : " i <" + forelder + ">"));
        p = e;
        continue;
      }
      if (s_.compare(p, 4, "<!--") == 0) { p = Hopp(p, "-->", slutt); continue; }
      if (s_.compare(p, 2, "<?") == 0) {
        // The declaration and the style sheet are written anew by a save.
        const bool nyskrevet = s_.compare(p, 6, "<?xml ") == 0 || s_.compare(p, 17, "<?xml-stylesheet ") == 0;
        p = Hopp(p, "?>", slutt, !nyskrevet);
        continue;
      }
      if (s_.compare(p, 2, "<!") == 0) { p = Hopp(p, ">", slutt); continue; }
      if (s_.compare(p, 2, "</") == 0) {
        size_t e = p + 2;
        while (e < slutt && NavneTegn(s_[e])) ++e;
        const std::string navn = s_.substr(p + 2, e - p - 2);
        p = Etter(s_, e, ">", slutt);
        if (!forelder.empty() && navn == forelder) return p;
        continue;  // a closing tag with no opening one: nothing to keep
      }
      size_t e = p + 1;
      while (e < slutt && NavneTegn(s_[e])) ++e;
      if (e == p + 1) {  // a bare "<": text
        tap_.push_back("tegnet \"<\"" + (forelder.empty() ? std::string() : " i <" + forelder + ">"));
        ++p;
        continue;
      }
      XmlElement el;
      const size_t tagStart = p;
      el.navn = s_.substr(p + 1, e - p - 1);
      // A "<" before the ">": the tag is cut off there, and what follows is
      // read on its own (the loaders find an entry that starts there too).
      const size_t gt = s_.find_first_of("<>", e);
      if (gt == std::string::npos || gt >= slutt) {
        tap_.push_back("det ufullstendige elementet <" + el.navn);
        return slutt;
      }
      if (s_[gt] == '<') {
        tap_.push_back("det ufullstendige elementet <" + el.navn);
        p = gt;
        continue;
      }
      const bool tomt = s_[gt - 1] == '/';
      el.attributter = Trim(s_.substr(e, gt - e - (tomt ? 1 : 0)));
      for (char& c : el.attributter)
        if (c == '\r' || c == '\n') c = ' ';
      p = gt + 1;
      if (tomt) {
        ut.push_back(std::move(el));
        continue;
      }
      const size_t lukk = FinnLukk(tagStart, slutt);
      if (lukk != std::string::npos) {
        const std::string inni = s_.substr(p, lukk - p);
        // No closing tag inside: a value (a bare "<" in it, as hand-made
        // files have, is text).
        if (inni.find("</") == std::string::npos) {
          el.verdi = Verdi(inni);
          p = Etter(s_, lukk, ">", slutt);
        } else if (dybde_ >= 64) {
          // Deeper than any reference file: not followed further.
          tap_.push_back("elementene inne i <" + el.navn + "> (for dypt nestet)");
          p = Etter(s_, lukk, ">", slutt);
        } else {
          ++dybde_;
          p = Innhold(p, Etter(s_, lukk, ">", slutt), el.navn, el.barn);
          --dybde_;
        }
        ut.push_back(std::move(el));
        continue;
      }
      // No closing tag: a value runs to the end of its line; an element
      // with nothing after it on the line holds what follows, up to the
      // next element of its name.
      size_t lt = s_.find('<', p);
      if (lt == std::string::npos || lt > slutt) lt = slutt;
      // The end of the line, looked for only up to the next "<".
      const void* linjeslutt = std::memchr(s_.data() + p, '\n', lt - p);
      const size_t nl = linjeslutt ? static_cast<const char*>(linjeslutt) - s_.data() : lt;
      std::string resten = s_.substr(p, nl - p);
      while (!resten.empty() && Blank(resten.back())) resten.pop_back();
      if (!resten.empty()) {
        el.verdi = Verdi(resten);
        p = nl;
      } else {
        size_t neste = FinnTag(el.navn, false, p, slutt);
        if (neste == std::string::npos) neste = slutt;
        if (dybde_ >= 64) {
          tap_.push_back("elementene inne i <" + el.navn + "> (for dypt nestet)");
        } else {
          ++dybde_;
          p = Innhold(p, neste, el.navn, el.barn);
          --dybde_;
        }
        if (p < neste) p = neste;
      }
      ut.push_back(std::move(el));
    }
    return p;
  }

  const std::string& s_;
  bool utf8_;
  std::vector<std::string>& tap_;
  std::vector<std::string>& utelatt_;
  std::map<std::string, std::vector<size_t>> start_, lukk_;
  std::unordered_map<size_t, size_t> par_;  // start tag -> its closing tag
  int dybde_ = 0;
};

bool InneholderPost(const XmlElement& e, const std::string& post) {
  for (const XmlElement& b : e.barn)
    if (b.navn == post || InneholderPost(b, post)) return true;
  return false;
}

// The whole file as UTF-8 text the way the line reader decodes it, and
// whether it says it is UTF-8 (then two-character letter forms in values
// are read back as letters).
bool LesTekst(const std::string& fil, std::string& tekst, bool& utf8) {
  std::ifstream f(fil, std::ios::binary);
  if (!f) return false;
  std::ostringstream o;
  o << f.rdbuf();
  const std::string raa = o.str();
  utf8 = GyldigUtf8(raa);
  const size_t decl = raa.find("encoding=\"");
  if (decl != std::string::npos && decl < 200) {
    std::string navn = raa.substr(decl + 10, 12);
    for (char& c : navn) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (navn.rfind("UTF-8", 0) == 0) utf8 = true;
    else if (navn.rfind("ISO-8859-1", 0) == 0) utf8 = false;
  }
  tekst.clear();
  size_t p = 0;
  while (p <= raa.size()) {
    size_t nl = raa.find('\n', p);
    if (nl == std::string::npos) nl = raa.size();
    const std::string linje = raa.substr(p, nl - p);
    tekst += utf8 && GyldigUtf8(linje) ? linje : Cp1252ToUtf8(linje);
    if (nl < raa.size()) tekst += '\n';
    p = nl + 1;
  }
  return true;
}

void SkrivElement(const XmlElement& e) {
  xmlparamline = e.attributter;
  if (e.barn.empty()) {
    xmlnewstring(e.navn, e.verdi);
    return;
  }
  xmlnewobject(e.navn);
  for (const XmlElement& b : e.barn) SkrivElement(b);
  xmlendobject(e.navn);
}

}  // namespace

const ReferanseFilSort& ReferanseSort(ReferanseFilType type) { return Sorter[static_cast<int>(type)]; }

bool GyldigTall(KolonneType type, const std::string& tekst) {
  if (type == KolonneType::Tekst) return true;
  const std::string s = Trim(tekst);
  if (s.empty()) return true;
  if (type == KolonneType::Desimal) return TallSomSkrevet(s);
  size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  size_t siffer = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++siffer;
  return siffer > 0 && i == s.size() && siffer <= 9;
}

ReferanseGrid::ReferanseGrid(const ReferanseFilSort& sort) : sort_(&sort) { Tom(); }

ReferanseGrid::Rad ReferanseGrid::NyRad() const {
  Rad r;
  r.celler.resize(Kolonner());
  r.celleAttributter.resize(Kolonner());
  return r;
}

const std::string& ReferanseGrid::Celle(int rad, int kol) const {
  static const std::string tom;
  if (rad < 1 || rad > DataRader() || kol < 0 || kol >= Kolonner()) return tom;
  return rader_[rad - 1].celler[kol];
}

void ReferanseGrid::SettCelle(int rad, int kol, const std::string& tekst) {
  if (rad < 1 || kol < 0 || kol >= Kolonner()) return;
  while (DataRader() < rad) rader_.push_back(NyRad());
  rader_[rad - 1].celler[kol] = tekst;
}

void ReferanseGrid::Tom() {
  rader_.assign(MinDataRader, NyRad());
  fil_.clear();
  rotAttributter_.clear();
  andre_.clear();
  tapVedLasting_.clear();
}

int ReferanseGrid::BrukteRader() const {
  for (int r = DataRader(); r >= 1; --r) {
    if (!rader_[r - 1].ekstra.empty()) return r;
    for (const std::string& c : rader_[r - 1].celler)
      if (!c.empty()) return r;
  }
  return 0;
}

void ReferanseGrid::SikreLedigeRader() {
  const int onsket = std::max(MinDataRader, BrukteRader() + LedigeRader);
  while (DataRader() < onsket) rader_.push_back(NyRad());
}

std::vector<std::string> ReferanseGrid::Tap() const {
  std::vector<std::string> tap = tapVedLasting_;
  for (int r = 1; r <= DataRader(); ++r) {
    const Rad& rad = rader_[r - 1];
    if (!rad.celler[0].empty()) continue;
    const bool noe = !rad.ekstra.empty() ||
                     std::any_of(rad.celler.begin(), rad.celler.end(), [](const std::string& c) { return !c.empty(); });
    if (noe) tap.push_back("rad " + std::to_string(r) + " (kolonnen \"" + Tittel(0) + "\" er tom)");
  }
  return tap;
}

int ReferanseGrid::BevarteElementer() const {
  size_t n = andre_.size();
  for (const Rad& r : rader_) n += r.ekstra.size();
  return static_cast<int>(n);
}

bool ReferanseGrid::Hent(const std::string& fil) {
  Tom();
  rader_.clear();
  fil_ = fil;
  // The reader's open reports a file that cannot be opened.
  bool ok = xmlopen(fil);
  xmlclose();
  std::string tekst;
  bool utf8 = false;
  if (ok) ok = LesTekst(fil, tekst, utf8);
  if (ok) {
    std::vector<XmlElement> topp;
    ElementLeser(tekst, utf8, tapVedLasting_, tapVedLasting_).Les(topp);
    bool rotSett = false;
    // Entries wherever they stand; the root, the inner root and the flange
    // header are written anew; every other element is kept.
    std::function<void(std::vector<XmlElement>&)> samle = [&](std::vector<XmlElement>& liste) {
      for (XmlElement& e : liste) {
        if (e.navn == sort_->post) {
          Rad rad = NyRad();
          rad.attributter = e.attributter;
          std::vector<bool> lest(Kolonner());
          for (XmlElement& b : e.barn) {
            const auto* f = std::find_if(sort_->felt, sort_->felt + Kolonner(),
                                         [&](const char* t) { return b.navn == t; });
            const int c = static_cast<int>(f - sort_->felt);
            // A tag met twice, or one holding elements, is kept as it stood.
            if (c < Kolonner() && b.barn.empty() && !lest[c]) {
              lest[c] = true;
              rad.celler[c] = b.verdi;
              rad.celleAttributter[c] = b.attributter;
            } else {
              rad.ekstra.push_back(std::move(b));
            }
          }
          if (!e.verdi.empty()) tapVedLasting_.push_back("teksten \"" + e.verdi + "\" i <" + e.navn + ">");
          rader_.push_back(std::move(rad));
        } else if (sort_->flensinfo && e.navn == "flensinfo") {
          for (XmlElement& b : e.barn) {
            if (b.navn == "standard") FlensStandard = b.verdi;
            else if (b.navn == "navn") FlensNavn = b.verdi;
            else tapVedLasting_.push_back("elementet <" + b.navn + "> i <flensinfo>");
          }
        } else if (e.navn == sort_->rot || (*sort_->indreRot && e.navn == sort_->indreRot)) {
          if (!rotSett && e.navn == sort_->rot) rotAttributter_ = e.attributter, rotSett = true;
          samle(e.barn);
        } else if (InneholderPost(e, sort_->post)) {
          tapVedLasting_.push_back("elementet <" + e.navn + "> rundt oppføringene");
          samle(e.barn);
        } else {
          andre_.push_back(std::move(e));
        }
      }
    };
    samle(topp);
  }
  SikreLedigeRader();
  return ok;
}

LagreUtfall ReferanseGrid::Lagre(const std::string& fil, std::string* melding) const {
  return LagreTrygt(fil, [this](const std::string& sti) {
    xmlparamline = rotAttributter_;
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
    for (const XmlElement& e : andre_) SkrivElement(e);
    if (*sort_->indreRot) xmlnewobject(sort_->indreRot);
    for (const Rad& rad : rader_) {
      if (rad.celler[0].empty()) continue;  // clearing the first cell deletes the entry
      xmlparamline = rad.attributter;
      xmlnewobject(sort_->post);
      for (int c = 0; c < Kolonner(); ++c) {
        xmlparamline = rad.celleAttributter[c];
        xmlnewstring(sort_->felt[c], rad.celler[c]);
      }
      for (const XmlElement& e : rad.ekstra) SkrivElement(e);
      xmlendobject(sort_->post);
    }
    if (*sort_->indreRot) xmlendobject(sort_->indreRot);
    return xmlclose();
  }, 0666, melding);
}

void ReferanseGrid::SettInnRad(int r) {
  if (r < 1 || r > DataRader()) return;
  rader_.insert(rader_.begin() + (r - 1), NyRad());
  SikreLedigeRader();
}

void ReferanseGrid::SlettRad(int r) {
  if (r < 1 || r > DataRader()) return;
  rader_.erase(rader_.begin() + (r - 1));
  rader_.push_back(NyRad());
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
  const std::string navn = !fil.empty() ? fil : !grid.Fil().empty() ? grid.Fil() : *s.filNavn;
  const LagreUtfall u = grid.Lagre(navn, melding);
  if (u != LagreUtfall::Lagret) return u;
  const std::string full = FullFilNavn(navn);
  // The program's tables follow this file only when it is the one in use
  // (or becomes it by "Lagre som").
  const bool iBruk = !fil.empty() || s.filNavn->empty() ||
                     LenkeMal(FullFilNavn(*s.filNavn)) == LenkeMal(full);
  grid.Hent(full);
  if (iBruk) {
    *s.filNavn = full;
    if (s.last) s.last(full);
  }
  return u;
}

const ReferanseFilSort* ReferanseSortForFilnavn(const std::string& navn) {
  if (navn.rfind("flens", 0) == 0 && navn.size() > 4 && navn.compare(navn.size() - 4, 4, ".xml") == 0)
    return &ReferanseSort(ReferanseFilType::Flenser);
  for (const ReferanseFilSort& s : Sorter)
    if (navn == s.standardFil) return &s;
  return nullptr;
}

std::string KontrollerReferansefil(const ReferanseFilSort& sort, const std::string& fil) {
  std::string tekst;
  bool utf8 = false;
  if (!LesTekst(fil, tekst, utf8)) return "filen kan ikke leses";
  if (tekst.find('\0') != std::string::npos) return "filen er ikke en tekstfil";
  const size_t start = tekst.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (start == std::string::npos) return "filen er tom";
  if (tekst[start] != '<') return "filen er ikke en XML-fil";
  std::vector<std::string> tap, utelatt;  // a comment does not make a file wrong
  std::vector<XmlElement> topp;
  ElementLeser(tekst, utf8, tap, utelatt).Les(topp);
  const std::string rot = std::string("<") + sort.rot + ">";
  const XmlElement* r = nullptr;
  for (const XmlElement& e : topp)
    if (e.navn == sort.rot) r = &e;
  if (!r) {
    for (const XmlElement& e : topp)
      if (e.navn == "html" || e.navn == "HTML") return "filen er en nettside, ikke " + rot;
    return "filen har ikke rotelementet " + rot;
  }
  if (tekst.find(std::string("</") + sort.rot + ">") == std::string::npos)
    return std::string("filen er ufullstendig (</") + sort.rot + "> mangler)";
  if (!tap.empty()) return "filen er ufullstendig eller skadet (" + tap.front() + ")";
  // An entry with its first tag filled: what the loaders need to read a row.
  std::function<int(const XmlElement&)> poster = [&](const XmlElement& e) {
    int n = 0;
    for (const XmlElement& b : e.barn) {
      if (b.navn == sort.post) {
        for (const XmlElement& t : b.barn)
          if (t.navn == sort.felt[0] && !t.verdi.empty()) {
            ++n;
            break;
          }
      } else {
        n += poster(b);
      }
    }
    return n;
  };
  if (poster(*r) == 0)
    return std::string("filen har ingen <") + sort.post + "> med <" + sort.felt[0] + ">";
  return {};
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
  const std::string& fil = grid.Fil().empty() ? *grid.Sort().filNavn : grid.Fil();
  if (grid.Sort().flensinfo) return FlensStandard + " " + FlensNavn + " [" + fil + "]";
  return fil;
}
