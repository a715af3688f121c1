// The object menu of the main window, driven by its items' names through
// real file dialogs: save the component as a file, export it as XML, read
// it back, and a refused file.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/ui/ObjektForm.h"
#include "Varvindu/ui/ObjektMeny.h"
#include "support/nestedialog.h"
#include "support/testenv.h"
#include "support/vindustart.h"

namespace {

// Types the file name into the dialog, as the user would.
void Skriv(QFileDialog* fd, const QString& fil) {
  if (auto* e = fd->findChild<QLineEdit*>("fileNameEdit")) e->setText(fil);
}

// Answers the file dialog that is about to open with `fil`.
void VelgIDialog(const QString& fil, QString* tittel) {
  NesteDialog([fil, tittel](QDialog* d) {
    auto* fd = qobject_cast<QFileDialog*>(d);
    if (!fd) return;
    *tittel = fd->windowTitle();
    Skriv(fd, fil);
    d->accept();
  });
}

}  // namespace

class TestObjektmeny : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QtPlatform qplat;

  std::string db() const { return S(dir.path() + "/rør.fluxa"); }

 private slots:
  void init() {
    StartVindusProgram(S(dir.path() + "/appdata"), &qplat);
  }
  void cleanup() { SetPlatform(nullptr); }

  void theObjectMenuSavesExportsAndReadsBack() {
    TObjektForm f(&qplat);
    f.CreateAdvarselForm();
    f.FormCreate({db()});
    f.show();
    f.VisFormShow();
    auto* meny = f.findChild<TObjektMeny*>();
    QVERIFY(meny);
    auto handling = [&f](const char* navn) {
      QAction* a = f.findChild<QAction*>(navn);
      if (!a) qFatal("mangler %s", navn);
      return a;
    };
    ValgtObjekt.Vare.Varenr.set("OBJ-1");
    LagKalk();
    const int32_t pos = DataArk.DataPointer.Pos;

    // The button opens the menu; sending needs an object file of this run,
    // while the same command under "Rediger" falls back to the stored one.
    SisteObjektFilNavn.clear();
    SetRegStr("SisteObjektFilNavn", S(dir.path() + "/forrige.pobj"));
    meny->ObjektMenyKnapp->click();
    QVERIFY(meny->ObjektMeny->isVisible());
    QVERIFY(handling("Hentobjektfrafil1")->isEnabled());
    QVERIFY(handling("Lagreobjekttilfil1")->isEnabled());
    QVERIFY(handling("Egenskaperfordetteobjektet1")->isEnabled());
    QVERIFY(!handling("Sendobjektpepost1")->isEnabled());  // none saved in this run yet
    QVERIFY(handling("Sendpepost1")->isEnabled());
    if (const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS"); !ut.isEmpty()) {
      QDir().mkpath(QString::fromUtf8(ut));
      QApplication::processEvents();
      meny->ObjektMeny->grab().save(QString::fromUtf8(ut) + "/objektmeny.png");
    }
    meny->ObjektMeny->hide();

    // Save as an object file.
    const QString pobj = dir.path() + "/ut.pobj";
    QString tittel;
    VelgIDialog(pobj, &tittel);
    handling("Lagreobjekttilfil1")->trigger();
    QCOMPARE(tittel, QString("Lagre objektet som en fil"));
    QCOMPARE(QFile(pobj).size(), qint64(3056));
    QCOMPARE(SisteObjektFilNavn, S(pobj));
    meny->ObjektMenyKnapp->click();  // now there is one to send
    QVERIFY(handling("Sendobjektpepost1")->isEnabled());
    meny->ObjektMeny->hide();

    // Export as XML (from the submenu of "Rediger").
    const QString xml = dir.path() + "/ut.xml";
    VelgIDialog(xml, &tittel);
    handling("EksportersomXML1")->trigger();
    QFile x(xml);
    QVERIFY(x.open(QIODevice::ReadOnly));
    const QByteArray innhold = x.readAll();
    QVERIFY(innhold.contains("\t<pipeobject versjon=\"Varnholt 6.18\">\r\n\t\t<varenr>OBJ-1</varenr>\r\n"));

    // Change the component, then read the file back over it.
    ValgtObjekt.Vare.Varenr.set("ANNET");
    LagKalk();
    VelgIDialog(pobj, &tittel);
    handling("Hentfrafil1")->trigger();
    QCOMPARE(tittel, QString("Hent et objekt fra en fil"));
    QCOMPARE(DataArk.DataPointer.Pos, pos);
    QCOMPARE(ValgtObjekt.Vare.Varenr.str(), std::string("OBJ-1"));

    // A file that is no object: a "FEIL" box, and nothing stored.
    const QString feil = dir.path() + "/feil.pobj";
    WriteFileBytes(S(feil), std::string(100, 'x'));
    ValgtObjekt.Vare.Varenr.set("BEHOLD");
    LagKalk();
    QString boksTittel, boksTekst;
    NesteDialog([&](QDialog* d) {
      auto* fd = qobject_cast<QFileDialog*>(d);
      if (!fd) return;
      Skriv(fd, feil);
      d->accept();
      NesteDialog(
          [&](QDialog* b) {
            if (auto* m = qobject_cast<QMessageBox*>(b)) {
              boksTittel = m->windowTitle();
              boksTekst = m->text();
              m->accept();
            }
          },
          d);
    });
    handling("Hentobjektfrafil1")->trigger();
    QCOMPARE(boksTittel, QString("FEIL"));
    QVERIFY2(boksTekst.contains("er ikke en objektfil"), qPrintable(boksTekst));
    QCOMPARE(ValgtObjekt.Vare.Varenr.str(), std::string("BEHOLD"));
    HentData();
    QCOMPARE(ValgtObjekt.Vare.Varenr.str(), std::string("BEHOLD"));
    f.close();
  }
};

QTEST_MAIN(TestObjektmeny)
#include "test_objektmeny.moc"
