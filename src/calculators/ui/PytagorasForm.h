#pragma once
// "Pytagoras": the right-angled triangle of calculators/trekant.h with its
// worked formulas. One quantity is entered at a time from the menus or
// changed with the arrow keys; the rest follow.
#include <QWidget>

class QLabel;

class TPytagorasForm : public QWidget {
  Q_OBJECT
 public:
  explicit TPytagorasForm(QWidget* parent = nullptr);
  void Oppdater();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // Asks for one value; `sett` applies it (false: refused with a message).
  void Spor(const char* ledetekst, double gjeldende, bool (*sett)(double, std::string&));
  QLabel* formler_;
  QLabel* verdier_;
};

TPytagorasForm* VisPytagoras(QWidget* parent = nullptr);
