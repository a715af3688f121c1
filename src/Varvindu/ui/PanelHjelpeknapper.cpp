/*
 * Wraps each box listed by HjelpeKnapper() in a row that holds the box and a new tool button, then
 * connects each button. Five named buttons get their own handlers: the welding popup, the bend
 * calculator, the water amount, the fall and the TFM code. Every other button asks
 * HjelpeKnappKlikk for an answer, refreshes the boxes it names and runs its follow-up. The
 * diameter-search and item-lookup push buttons are enabled and connected the same way. The panel
 * is written only through VisBoks.
 */
#include "Varvindu/ui/PanelHjelpeknapper.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "app/Felles.h"
#include "app/platform.h"
#include "app/ui/QtPlatform.h"
#include "calculators/ui/TFMform.h"
#include "calculators/ui/bendform.h"
#include "calculators/ui/vannform.h"
#include "refdata/refdata.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Feltregler.h"
#include "Varvindu/Hjelpeknapper.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/ui/PanelObjekt.h"

namespace {

// The box and its button side by side, where the box stood in its layout.
QToolButton* SettVed(QLineEdit* boks, const HjelpeKnapp& k) {
  // A box that its owner's layout cannot find gets no row and no button (nullptr), and the caller
  // skips it.
  QWidget* eier = boks->parentWidget();
  QLayout* l = eier->layout();
  auto* rad = new QWidget(eier);
  auto* h = new QHBoxLayout(rad);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(2);
  // the layout hands back the box's old item, which is ours to delete
  QLayoutItem* gammel = l ? l->replaceWidget(boks, rad) : nullptr;
  if (!gammel) {
    delete rad;
    return nullptr;
  }
  delete gammel;
  // Stretch 1 gives the box the row's spare width, while the button keeps its own size.
  h->addWidget(boks, 1);
  auto* b = new QToolButton(rad);
  b->setObjectName(k.navn);
  b->setText(QString::fromUtf8(k.tekst));
  b->setToolTip(QString::fromUtf8(k.hint));
  // NoFocus stops a click on the button from taking focus away from the box.
  b->setFocusPolicy(Qt::NoFocus);
  h->addWidget(b);
  return b;
}

// The box shows the record's new value; its own rule stores it.
void VisBoks(TObjektPanel* p, const std::string& boks, const std::string& tekst) {
  if (auto* e = p->Kontroll<QLineEdit>(boks.c_str())) {
    // Equal text is left alone, so no textChanged fires for an unchanged value.
    if (e->text() == Q(tekst)) return;
    e->setText(Q(tekst));
  }
}

// Each box named by the rule shows the record's text from BoksTekst before the follow-up runs. Any
// other HjelpEtter value does nothing more.
void Utfor(TObjektPanel* p, const HjelpeSvar& s) {
  for (const std::string& b : s.bokser) VisBoks(p, b, BoksTekst(b));
  if (s.etter == HjelpEtter::LagKalk) {
    LagKalk();
  } else if (s.etter == HjelpEtter::LagreHent) {
    LagreData();
    HentData();
  }
}

// The popup is made hidden, once per button, and is owned by the button's window. Each click
// toggles it and rebuilds its rows.
void Sveiseliste(TObjektPanel* p, QToolButton* knapp) {
  auto* liste = new QListWidget(knapp->window());
  liste->setObjectName("ListeSveisemaskin");
  liste->setWindowFlags(Qt::Popup);
  liste->hide();
  QObject::connect(knapp, &QToolButton::clicked, p, [liste, knapp] {
    if (liste->isVisible()) {
      liste->hide();
      return;
    }
    liste->clear();
    const std::vector<bool> passer = SveisemaskinerSomPasser();
    for (size_t i = 0; i < passer.size(); ++i) {
      auto* it = new QListWidgetItem(Q(SveisemaskinListe[i]), liste);
      it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);  // the tick is information only
      it->setCheckState(passer[i] ? Qt::Checked : Qt::Unchecked);
    }
    if (passer.empty()) new QListWidgetItem(QString::fromUtf8("Ingen sveisemaskiner er lastet inn"), liste);
    // For example, 5 rows give 24 + 100 = 124 pixels. From 14 rows on, the height stops at 300.
    liste->resize(300, std::min(300, 24 + 20 * liste->count()));
    liste->move(knapp->mapToGlobal(QPoint(0, knapp->height())));
    liste->show();
    liste->setFocus();
  });
  QObject::connect(liste, &QListWidget::itemClicked, p, [p, liste](QListWidgetItem* it) {
    const int nr = liste->row(it);
    liste->hide();
    // A row past the machine list, such as the note row, chooses nothing.
    if (nr >= static_cast<int>(SveisemaskinListe.size())) return;
    // The choice is applied even when the machine does not fit. The warning comes after the
    // surface box and the calculation are updated.
    const bool passer = SveisemaskinValgt(nr);
    VisBoks(p, "EditSylinderflate", BoksTekst("EditSylinderflate"));
    LagKalk();
    if (!passer) SveisemaskinAdvarsel();
  });
}

}  // namespace

void LagHjelpeknapper(TObjektPanel* p) {
  for (const HjelpeKnapp& k : HjelpeKnapper()) {
    auto* boks = p->Kontroll<QLineEdit>(k.boks);
    if (!boks) continue;
    QToolButton* b = SettVed(boks, k);
    if (!b) continue;
    const std::string navn = k.navn;
    if (navn == "SpeedButton15") {
      Sveiseliste(p, b);
    } else if (navn == "SpeedButton19") {
      QObject::connect(b, &QToolButton::clicked, p, [p] { VisBendKalkulator(p->window()); });
    } else if (navn == "SpeedButton4") {
      QObject::connect(b, &QToolButton::clicked, p, [p] {
        const double q = HentVannMengde(p->window());
        // Only a positive amount is shown. Any other result leaves the box as it is.
        if (q > 0) VisBoks(p, "EditVannmengde", DoubleToStr(0, 0, q));
      });
    } else if (navn == "SpeedButton3") {
      QObject::connect(b, &QToolButton::clicked, p,
                       [p] { VisBoks(p, "EditLofteHoyde", DoubleToStr(0, 0, HentFall(p->window()))); });
    } else if (navn == "TFMKnapp") {
      QObject::connect(b, &QToolButton::clicked, p, [p] {
        std::string kode;
        // The code goes into the record first, and the box then shows the record's TFM number.
        if (HentTFMKode(p->window(), kode)) {
          SettTFMNr(kode);
          VisBoks(p, "TFMEdit", ValgtObjekt.TFM_Nr.str());
        }
      });
    } else {
      QObject::connect(b, &QToolButton::clicked, p, [p, navn] { Utfor(p, HjelpeKnappKlikk(navn)); });
    }
  }
  if (auto* dk = p->Kontroll<QPushButton>("DiaKnapp")) {
    dk->setEnabled(true);
    QObject::connect(dk, &QPushButton::clicked, p, [p] {
      auto* d = p->Kontroll<QComboBox>("DiameterCombo");
      if (!d) return;
      std::vector<std::string> liste;
      for (int i = 0; i < d->count(); ++i) liste.push_back(S(d->itemText(i)));
      platform().SetBusy(true);
      const int pos = DiaKnappSok(liste);
      platform().SetBusy(false);
      LagKalk();
      // the chosen entry shows once the panel is filled from the record
      p->FyllPanel();
      // setCurrentIndex emits no activated signal, so this only shows the position and stores
      // nothing through the list's handler.
      d->setCurrentIndex(pos);
    });
  }
  if (auto* hv = p->Kontroll<QPushButton>("HentVareKnapp")) {
    hv->setEnabled(true);
    QObject::connect(hv, &QPushButton::clicked, p, [p] {
      auto* nr = p->Kontroll<QLineEdit>("EditVareNr");
      if (!nr) return;
      platform().SetBusy(true);
      // If the item is found, four boxes show the record's values and the record is stored. If
      // not, nothing changes, but the busy state is still cleared.
      if (HentVare(S(nr->text()))) {
        VisBoks(p, "eTekst", ValgtObjekt.Vare.Tekst.str());
        VisBoks(p, "eEkstraTekst", ValgtObjekt.Vare.Ekstratekst.str());
        VisBoks(p, "EditPris", DoubleToStr(0, 2, ValgtObjekt.Vare.Pris));
        VisBoks(p, "EditVekt", DoubleToStr(0, 0, ValgtObjekt.Vekt));
        LagreData();
      }
      platform().SetBusy(false);
    });
  }
}
