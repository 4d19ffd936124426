// What the task sheet shows, and its page on both paper sizes.
#include <QtTest>

#include "cup/cupfile.h"
#include "sheet/sheetcontent.h"
#include "sheet/sheetpage.h"

using namespace vantari;

namespace {

QStringList cupFile() {
  QStringList lines{"name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc"};
  // Twelve turnpoints with long names, so that the page holds the largest task the card takes.
  for (int i = 1; i <= 12; ++i)
    lines << QString(
                 "\"Turnpoint number %1 with a long name for the page\",TP%2,DE,48%3.000N,"
                 "009%4.000E,%5m,1,,,,")
                 .arg(i)
                 .arg(i, 2, 10, QChar('0'))
                 .arg(i * 4, 2, 10, QChar('0'))
                 .arg((i * 7) % 60, 2, 10, QChar('0'))
                 .arg(300 + i);
  return lines;
}

QStringList selection(int count) {
  QStringList entries;
  for (int i = 1; i <= count; ++i)
    entries << QString("TP%1, x").arg(i, 2, 10, QChar('0'));
  return entries;
}

}  // namespace

class SheetContentTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void pilotLinesLeavePlaceholdersOut() {
    QCOMPARE(
        sheetPilotLines({" No Pilot Name", "", "ASW 28", " No Callsign", " No Competition ID"}),
        QStringList{"Glider type: ASW 28"});
    QCOMPARE(sheetPilotLines({"Anna Berg", "Carl Dorn", "Duo Discus", "D-KABC", "AB"}),
             (QStringList{"Pilot: Anna Berg", "Co-pilot: Carl Dorn", "Glider type: Duo Discus",
                          "Callsign: D-KABC", "Competition ID: AB"}));
    // The placeholder with one more blank is what the pilot typed.
    QCOMPARE(sheetPilotLines({" No Pilot Name ", "", "", "", ""}),
             QStringList{"Pilot: No Pilot Name"});
  }

  void contentOfATask() {
    const QStringList cup = normaliseCupLines(cupFile());
    const auto outcome = selectionTask(selection(6), cup);
    QVERIFY(outcome.task);
    const SheetContent c = sheetContent(*outcome.task, cup, {});
    QCOMPARE(c.legs.size(), 3);
    QCOMPARE(c.legs.first().from, QString("Turnpoint number 2 with a long name for the page"));
    QCOMPARE(c.legs.first().course.size(), 3);
    QCOMPARE(c.points.size(), 6);
    QCOMPARE((QStringList{c.points.at(0).role, c.points.at(1).role, c.points.at(2).role,
                          c.points.at(3).role, c.points.at(4).role, c.points.at(5).role}),
             (QStringList{"Take-off", "Start", "TP 1", "TP 2", "Finish", "Landing"}));
    QCOMPARE(c.points.at(1).latitude, QString("4808.000N"));
    QVERIFY(c.faiLine.isEmpty());
    QVERIFY(!c.qrText.contains("Take-off"));
  }

  // The largest task the card takes fits one page of A4 and of Letter.
  void pageFitsBothPaperSizes_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("A4") << int(QPageSize::A4);
    QTest::newRow("Letter") << int(QPageSize::Letter);
  }
  void pageFitsBothPaperSizes() {
    QFETCH(int, size);
    const QStringList cup = normaliseCupLines(cupFile());
    const auto outcome = selectionTask(selection(12), cup);
    QVERIFY(outcome.task);
    SheetPilot pilot{"Anna Berg", "Carl Dorn", "Duo Discus", "D-KABC", "AB"};
    const SheetContent c = sheetContent(*outcome.task, cup, pilot);
    double bottom = 2.0;
    const QByteArray pdf = sheetPdf(c, "2026-12-13", QPageSize::PageSizeId(size), &bottom);
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY2(bottom <= 1.0, qPrintable(QString::number(bottom)));
    // The QR code took the room left: more than a quarter of the page.
    QVERIFY2(bottom > 0.75, qPrintable(QString::number(bottom)));
  }
};

QTEST_MAIN(SheetContentTest)
#include "sheetcontent_test.moc"
