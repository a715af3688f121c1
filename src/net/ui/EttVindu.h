#pragma once
// A tool window made once on first use and brought to the front after.
#include <QPointer>
#include <QWidget>

template <class T>
T* VisEttVindu(QPointer<T>& form, QWidget* owner) {
  if (!form) form = new T(owner);
  form->show();
  form->raise();
  return form;
}
