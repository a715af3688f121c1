#pragma once
// The object palette "Objektvalg": one picture button for each common kind
// of component; a click adds that component below the current one. A strip
// of fixed height that scrolls sideways, docked in the main window (under
// the tool bar, at the bottom or in the dock panel) or floating.
#include <QDockWidget>
#include <vector>

class QMainWindow;
class QScrollArea;
class QToolButton;

class TObjektValgForm : public QDockWidget {
  Q_OBJECT
 public:
  // The height of the strip inside the window.
  static constexpr int KlientHoyde = 73;

  explicit TObjektValgForm(QMainWindow* main);
  ~TObjektValgForm() override;

  // The buttons in the order of ObjektValgKnapper.
  const std::vector<QToolButton*>& Knapper() const { return knapper_; }
  QScrollArea* Rulle() const { return rulle_; }
  // Buttons only where a component can be stored.
  void SettBrukbar(bool paa);
  // Remembers where the palette is (also called when the program ends).
  void savePlacement();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QMainWindow* main_;
  QScrollArea* rulle_;
  std::vector<QToolButton*> knapper_;
};
