#pragma once
// The drawing's tool window "Tegning": the placing tools, rotation and
// nudge buttons, font size, line width and colour of the current
// component's symbol, and "Plasser automatisk". The drawing itself is the
// page procedure of the preview window; the tool state lives in the core
// (output/Tegning.h) and this window mirrors it. It floats in front of the
// editor or docks in it.
#include <QDockWidget>

#include <map>

class QComboBox;
class QFrame;
class QMainWindow;
class QToolButton;
enum class TegneVerktoy;

class TTegneForm : public QDockWidget {
  Q_OBJECT
 public:
  // `hoved` is the editor's main window, `tegneKnapp` its drawing button.
  TTegneForm(QMainWindow* hoved, QToolButton* tegneKnapp);
  ~TTegneForm() override;

  // TegneKnapp pressed: the drawing in the preview and this window shown.
  void Aapne();
  // The colour, font size and line width of the current symbol, and the
  // active tool, shown in the controls.
  void oppdaterknapper();

  QToolButton* Knapp(TegneVerktoy v) const;
  QComboBox* FontSizeCombo;
  QComboBox* LineSIzeCombo;
  QComboBox* ColorBox1;
  QFrame* LineShape;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QToolButton* LagKnapp(const char* navn, const QString& tekst, const QString& hint);
  void TegnPaaNytt();

  QMainWindow* hoved_;
  QToolButton* tegneKnapp_;
  std::map<TegneVerktoy, QToolButton*> verktoy_;
};
