/*
 * Builds four of the editor's small dialogs. The totals window creates one row per SumLinjer line
 * and refreshes its values from rorfilsum() every time it is shown. The note editor loads
 * LesNotat, edits it with plain line feeds and writes it back with LagreNotat. The run list fills
 * from RorStrekkListe and sets `valgt` from VelgRorStrekk on a double click. The start-up window
 * pairs its check boxes with OppstartValgene by index, reads them from the registry when shown and
 * writes them back in done().
 */
#include "Varvindu/ui/Smaavinduer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/QtPlatform.h"
#include "app/hs_reg.h"
#include "Varvindu/Objektvalg.h"
#include "Varvindu/Varvindu.h"

TRorSumForm::TRorSumForm(QWidget* eier) : QDialog(eier) {
  setObjectName("RorSumForm");
  setWindowTitle("Sum");
  setModal(false);
  auto* g = new QGridLayout(this);
  g->setHorizontalSpacing(12);
  // An empty RorSum is enough here: only the caption and unit of each line are used, and Oppdater
  // fills the values later.
  const auto rader = SumLinjer(RorSum{});
  for (size_t i = 0; i < rader.size(); ++i) {
    auto* t = new QLabel(Q(rader[i].tekst), this);
    auto* v = new QLabel(this);
    v->setObjectName(QString("SumVerdi%1").arg(i));
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->setMinimumWidth(110);
    v->setFont(QFont("DejaVu Sans Mono"));
    auto* e = new QLabel(Q(rader[i].enhet), this);
    const int rad = static_cast<int>(i) + (i >= 6 ? 1 : 0);  // a gap before the costs
    g->addWidget(t, rad, 0);
    g->addWidget(v, rad, 1);
    g->addWidget(e, rad, 2);
    tekster.push_back(t);
    verdier.push_back(v);
  }
  g->setRowMinimumHeight(6, 8);
  auto* lukk = new QPushButton("Lukk", this);
  lukk->setObjectName("LukkKnapp");
  connect(lukk, &QPushButton::clicked, this, &QDialog::close);
  // The button is placed one row past the row count, below the shifted value rows.
  g->addWidget(lukk, static_cast<int>(rader.size()) + 1, 0, 1, 3, Qt::AlignRight);
}

void TRorSumForm::showEvent(QShowEvent* e) {
  // The base handler runs first; Oppdater then recomputes the totals, so reopening the window
  // never shows old figures.
  QDialog::showEvent(e);
  Oppdater();
}

void TRorSumForm::Oppdater() {
  const auto rader = SumLinjer(rorfilsum());
  // The loop is bounded by both sizes, so a SumLinjer result whose length differs from the one
  // used at construction cannot index past the labels.
  for (size_t i = 0; i < rader.size() && i < verdier.size(); ++i)
    verdier[i]->setText(Q(rader[i].verdi).trimmed());
}

TNotatForm::TNotatForm(QWidget* eier) : QDialog(eier) {
  setObjectName("NotatForm");
  setWindowTitle("Notat");
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo");
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The stored CR LF endings become single line feeds for editing; the save handler turns them
  // back.
  Memo->setPlainText(Q(LesNotat()).replace("\r\n", "\n"));
  auto* lagre = new QPushButton("&Lagre", this);
  lagre->setObjectName("LagreKnapp");
  auto* avbryt = new QPushButton("&Avbryt", this);
  avbryt->setObjectName("AvbrytKnapp");
  auto* knapper = new QHBoxLayout;
  knapper->addStretch();
  knapper->addWidget(lagre);
  knapper->addWidget(avbryt);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Memo);
  l->addLayout(knapper);
  resize(480, 360);
  connect(lagre, &QPushButton::clicked, this, [this] {
    // Lines end with CR LF in the stored note.
    QString t = Memo->toPlainText();
    t.replace("\n", "\r\n");
    LagreNotat(S(t));
    accept();
  });
  connect(avbryt, &QPushButton::clicked, this, &QDialog::reject);
}

TRorstrekkForm::TRorstrekkForm(QWidget* eier) : QDialog(eier) {
  setObjectName("RorstrekkForm");
  setWindowTitle("Rørstrekk");
  Liste = new QListWidget(this);
  Liste->setObjectName("Liste");
  for (const auto& navn : RorStrekkListe()) Liste->addItem(Q(navn));
  auto* l = new QVBoxLayout(this);
  l->addWidget(Liste);
  connect(Liste, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // The dialog is accepted whatever VelgRorStrekk returns; callers check `valgt` to see whether
    // the run was taken.
    valgt = VelgRorStrekk(S(item->text()));
    accept();
  });
}

TOppstartForm::TOppstartForm(QWidget* eier) : QDialog(eier) {
  setObjectName("OppstartForm");
  setWindowTitle("Oppstart");
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* l = new QVBoxLayout(this);
  for (const OppstartValg& v : OppstartValgene) {
    auto* c = new QCheckBox(Q(v.tekst), this);
    c->setObjectName(v.navn);
    l->addWidget(c);
    Valg.push_back(c);
  }
  // Indexes 4 and 5 require OppstartValgene to hold at least six entries. Box 5 depends on box 4.
  connect(Valg[4], &QCheckBox::clicked, this, [this] { OppdaterSystemfiler(); });
  auto* knapper = new QDialogButtonBox(QDialogButtonBox::Close, this);
  knapper->button(QDialogButtonBox::Close)->setText("&Lukk");
  knapper->button(QDialogButtonBox::Close)->setObjectName("LukkKnapp");
  connect(knapper, &QDialogButtonBox::rejected, this, &QDialog::reject);
  l->addWidget(knapper);
}

void TOppstartForm::showEvent(QShowEvent* e) {
  // setChecked does not emit clicked, so the enablement of box 5 must be updated by the explicit
  // call after the loop.
  for (size_t i = 0; i < Valg.size(); ++i) Valg[i]->setChecked(GetRegBoolean(OppstartValgene[i].noekkel));
  OppdaterSystemfiler();
  QDialog::showEvent(e);
}

void TOppstartForm::OppdaterSystemfiler() { Valg[5]->setEnabled(Valg[4]->isChecked()); }

// done() is reached through accept, reject and the title bar's close button alike, so the options
// are stored on every path.
void TOppstartForm::done(int r) {
  // They take effect at the next start.
  for (size_t i = 0; i < Valg.size(); ++i) SetRegBoolean(OppstartValgene[i].noekkel, Valg[i]->isChecked());
  QDialog::done(r);
}
