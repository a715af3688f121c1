#include "Varvindu/ui/Smaavinduer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/QtPlatform.h"
#include "Varvindu/Varvindu.h"

TRorSumForm::TRorSumForm(QWidget* eier) : QDialog(eier) {
  setObjectName("RorSumForm");
  setWindowTitle("Sum");
  setModal(false);
  auto* g = new QGridLayout(this);
  g->setHorizontalSpacing(12);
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
  g->addWidget(lukk, static_cast<int>(rader.size()) + 1, 0, 1, 3, Qt::AlignRight);
}

void TRorSumForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Oppdater();
}

void TRorSumForm::Oppdater() {
  const auto rader = SumLinjer(rorfilsum());
  for (size_t i = 0; i < rader.size() && i < verdier.size(); ++i)
    verdier[i]->setText(Q(rader[i].verdi).trimmed());
}

TNotatForm::TNotatForm(QWidget* eier) : QDialog(eier) {
  setObjectName("NotatForm");
  setWindowTitle("Notat");
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo");
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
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
    valgt = VelgRorStrekk(S(item->text()));
    accept();
  });
}
