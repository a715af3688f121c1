// The list tables of the PDF reports set without a text document: the
// cells read from the writers' HTML as a browser reads them, the column
// widths, rows that wrap, and the header row on top of every piece.
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "rapport/ui/ListeTabell.h"

namespace {

// Where the dark pixels of the last column's cell lie in the first row
// drawn (row `rad`) of `t`, drawn with its corner at (100, 100).
QRect Blekk(const QImage& side, const ListeTabell& t, int rad) {
  double x = 100 + t.Kant();
  for (size_t c = 0; c + 1 < t.Kolonner().size(); ++c) x += t.Kolonner()[c] + t.Kant();
  const double y = 100 + t.HodeHoyde();
  QRect r;
  for (int py = int(y) + 3; py < int(y + t.RadHoyde(rad)) - 2; ++py)
    for (int px = int(x) + 2; px < int(x + t.Kolonner().back()) - 2; ++px)
      if (qGray(side.pixel(px, py)) < 128) r |= QRect(px, py, 1, 1);
  return r;
}

class TestListeTabell : public QObject {
  Q_OBJECT

 private slots:
  void visibleTextAsABrowserShowsIt() {
    const struct {
      const char* html;
      const char* tekst;
    } tilfeller[] = {
        {"<small>12</small></td>", "12"},
        {"  Rør &lt;DN 110&gt; &amp; kum&nbsp;3 ", "Rør <DN 110> & kum\u00a03"},
        {"&#216;st &#x3A9; &quot;a&quot;", "Øst Ω \"a\""},
        {"A &amp B &ukjent; &#0; &#xD800; &#x110000;", "A &amp B &ukjent; &#0; &#xD800; &#x110000;"},  // kept
        {"smil &#128512;!", "smil \U0001F600!"},
        {"en\n  to\t tre", "en to tre"},
        {"<b>fet</b> og <i", "fet og"},  // an unfinished tag shows nothing
        {"", ""},
    };
    for (const auto& t : tilfeller) QCOMPARE(SynligTekst(QString::fromUtf8(t.html)), QString::fromUtf8(t.tekst));
  }

  void cellsWithTheirClassesAlsoWhenLeftOpen() {
    const auto r = ListeTabell::LesRad(
        "<tr class=\"rl\"><td class=\"rlm\"><small>7</small></td><td class=\"rl\">Rør<td class=\"rln\">12.5"
        "<td class=\"rlr\">-3</td><td class=\"rl\"></td></tr>");
    QCOMPARE(r.size(), size_t(5));
    QCOMPARE(r[0].tekst, QString("7"));
    QCOMPARE(r[0].stil, ListeTabell::Stil::Svak);
    QCOMPARE(r[1].tekst, QString("Rør"));
    QCOMPARE(r[1].stil, ListeTabell::Stil::Tekst);
    QCOMPARE(r[2].tekst, QString("12.5"));
    QCOMPARE(r[2].stil, ListeTabell::Stil::Tall);
    QCOMPARE(r[3].stil, ListeTabell::Stil::Rod);
    QCOMPARE(r[4].tekst, QString());
    const auto h = ListeTabell::LesRad("<tr class=\"rl\"><th class=\"rl\">VARENR.</th><th class=\"rl\">TEKST</th>");
    QCOMPARE(h.size(), size_t(2));
    QCOMPARE(h[1].stil, ListeTabell::Stil::Hode);
  }

  void columnsFillTheWidthAndLongTextWraps() {
    QImage side(2480, 3508, QImage::Format_RGB32);  // A4 at 300 dpi
    side.setDotsPerMeterX(11811);
    side.setDotsPerMeterY(11811);
    side.fill(Qt::white);
    const double bredde = 2000;
    const QString hode = "<tr><th class=\"rl\">NR</th><th class=\"rl\">TEKST</th><th class=\"rl\">SUM</th>";
    const QString kort = "<tr class=\"rl\"><td class=\"rl\">1</td><td class=\"rl\">Rør</td><td class=\"rln\">10.00</td>";
    QString lang = "<tr class=\"rl\"><td class=\"rl\">2</td><td class=\"rl\">";
    for (int i = 0; i < 60; ++i) lang += "langtord ";
    lang += "</td><td class=\"rln\">123456789.00</td>";
    const ListeTabell t(hode, {kort, lang, kort}, side, bredde);
    QCOMPARE(t.Rader(), 3);
    double sum = 0;
    for (double b : t.Kolonner()) sum += b + t.Kant();
    QVERIFY(qAbs(sum + t.Kant() - bredde) < 0.5);
    QCOMPARE(t.RadHoyde(0), t.RadHoyde(2));
    QVERIFY(t.RadHoyde(1) > 3 * t.RadHoyde(0));  // the long text is several lines
    QVERIFY(t.Kolonner()[2] > t.Kolonner()[0]);

    // Rows 1..2 under the header: the height drawn is header, rows and the last border.
    QPainter p(&side);
    const double h = t.Tegn(p, 100, 100, 1, 3);
    QVERIFY(qAbs(h - (t.HodeHoyde() + t.RadHoyde(1) + t.RadHoyde(2) + t.Kant())) < 0.01);
    p.end();

    // The number column keeps its number on one line, whole: its ink in the
    // tall row is as wide and as high as the same number in a row where
    // nothing else needs the room.
    const QString alene = "<tr class=\"rl\"><td class=\"rl\">2</td><td class=\"rl\">kort</td>"
                          "<td class=\"rln\">123456789.00</td>";
    const ListeTabell ref(hode, {alene}, side, bredde);
    QImage refSide(side.size(), QImage::Format_RGB32);
    refSide.setDotsPerMeterX(11811);
    refSide.setDotsPerMeterY(11811);
    refSide.fill(Qt::white);
    QPainter rp(&refSide);
    ref.Tegn(rp, 100, 100, 0, 1);
    rp.end();
    const QRect tall = Blekk(side, t, 1), fasit = Blekk(refSide, ref, 0);
    QVERIFY(fasit.width() > 50);
    QCOMPARE(tall.size(), fasit.size());
    // The header's ground is drawn at the top, nothing below the table.
    QCOMPARE(side.pixelColor(110, 100 + int(t.HodeHoyde() / 2)), QColor(0xd9, 0xe2, 0xec));
    QCOMPARE(side.pixelColor(110, 100 + int(h) + 5), QColor(Qt::white));
    QVERIFY(side.pixelColor(100, 100 + int(h) - 2) != QColor(Qt::white));  // the left border reaches the foot
  }

  void aTableTooWideForThePaperIsSetSmaller() {
    QImage side(100, 100, QImage::Format_RGB32);
    side.setDotsPerMeterX(11811);
    side.setDotsPerMeterY(11811);
    const QString hode = "<tr><th class=\"rl\">A</th>";
    QString rad = "<tr class=\"rl\">";
    for (int i = 0; i < 14; ++i) rad += "<td class=\"rln\">123456.78 mws</td>";
    const ListeTabell smal(hode, {rad}, side, 1500);
    const ListeTabell bred(hode, {rad}, side, 6000);
    QVERIFY(smal.RadHoyde(0) < 0.8 * bred.RadHoyde(0));
    double sum = smal.Kant();
    for (double b : smal.Kolonner()) sum += b + smal.Kant();
    QVERIFY(qAbs(sum - 1500) < 0.5);
  }

  void aTableWithoutRowsOrHeader() {
    QImage side(400, 400, QImage::Format_RGB32);
    side.fill(Qt::white);
    const ListeTabell tom("<tr><th class=\"rl\">DIMENSJON</th><th class=\"rl\">SDR</th>", {}, side, 300);
    QCOMPARE(tom.Rader(), 0);
    QPainter p(&side);
    QVERIFY(qAbs(tom.Tegn(p, 0, 0, 0, 0) - (tom.HodeHoyde() + tom.Kant())) < 0.01);
    const ListeTabell hodelos(QString(), {"<tr class=\"rl\"><td class=\"rl\">1</td>"}, side, 300);
    QCOMPARE(hodelos.HodeHoyde(), 0.0);
    QVERIFY(qAbs(hodelos.Tegn(p, 0, 100, 0, 1) - (hodelos.RadHoyde(0) + hodelos.Kant())) < 0.01);
  }
};

}  // namespace

QTEST_MAIN(TestListeTabell)
#include "test_listetabell.moc"
