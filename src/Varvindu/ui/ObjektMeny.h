#pragma once
// The main window's object menu: the tool button "Objekt" with its pop-up
// menu ObjektMeny, and the same commands under "Rediger" > "Objekt". They
// take a file name from a dialog and hand it to the core
// (Varvindu/Objektfil.h).
#include <QObject>

class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

class TObjektMeny : public QObject {
  Q_OBJECT
 public:
  // Adds the button to `verktoy` and the submenu "Objekt" to `rediger`.
  TObjektMeny(QWidget* vindu, QToolBar* verktoy, QMenu* rediger);

  // ObjektMenyKnappClick: set the enabled states, open the menu below the
  // button.
  void ObjektMenyKnappClick();
  void Hentobjektfrafil1Click();
  void Lagreobjekttilfil1Click();
  void Exporter1Click();
  void Sendobjektpepost1Click();

  QMenu* ObjektMeny = nullptr;
  QToolButton* ObjektMenyKnapp = nullptr;

 private:
  void OppdaterTilstand();
  QWidget* vindu_;
  QMenu* undermeny_ = nullptr;
};
