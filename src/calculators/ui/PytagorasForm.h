#pragma once
// "Pytagoras": the right-angled triangle of calculators/trekant.h drawn
// with its worked formulas (calculators/trekant_tegning.h, through the print
// engine's drawing target, so the printed page is the same drawing). One
// quantity is entered at a time from the menus or changed with the arrow
// keys; the rest follow.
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
  QWidget* tegning_;
  QLabel* verdier_;
};

TPytagorasForm* VisPytagoras(QWidget* parent = nullptr);
