#pragma once
// Window tests that start from the main window: the program started afresh
// in `appdata` with the database `db`, the main window shown as at start-up,
// and the next modal dialog handed to a check (support/nestedialog.h).
// Header-only, for the window tests (the support library does not link the
// windows).
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTimer>
#include <functional>
#include <string>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/ui/ObjektForm.h"
#include "support/nestedialog.h"

inline TObjektForm* StartHovedvindu(const QString& appdata, const std::string& db, QtPlatform& qplat) {
  qputenv("APPDATA", appdata.toUtf8());
  ResetSettingsState();
  ResetLog();
  AdvarselListe.clear();
  ValgtObjekt = RorRecord{};
  QFile::remove(Q(db));
  SetPlatform(&qplat);
  StartUp({});
  auto* form = new TObjektForm(&qplat);
  form->CreateAdvarselForm();
  form->FormCreate({db});
  form->show();
  form->VisFormShow();
  return form;
}

inline void StoppHovedvindu(TObjektForm*& form) {
  delete form;
  form = nullptr;
  EditorSlutt();
  SetPlatform(nullptr);
}
