// What the task sheet shows, and its page on both paper sizes.
#include <QtTest>

#include "cup/cupfile.h"
#include "sheet/qrimage.h"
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

  // Legs run from each point to the next; the points list carries both coordinates.
  void legsAndPointColumns() {
    const QStringList cup = normaliseCupLines(cupFile());
    const auto outcome = selectionTask(selection(7), cup);
    QVERIFY(outcome.task);
    const SheetContent c = sheetContent(*outcome.task, cup, {});
    QCOMPARE(c.legs.size(), 4);
    for (qsizetype i = 0; i < c.legs.size(); ++i) {
      QCOMPARE(c.legs.at(i).from,
               QString("Turnpoint number %1 with a long name for the page").arg(i + 2));
      QCOMPARE(c.legs.at(i).to,
               QString("Turnpoint number %1 with a long name for the page").arg(i + 3));
    }
    QCOMPARE(c.points.at(1).latitude, QString("4808.000N"));
    QCOMPARE(c.points.at(1).longitude, QString("00914.000E"));
    QCOMPARE(c.points.at(2).longitude, QString("00921.000E"));
  }

  // A take-off that names no turnpoint is left out; the other points are all listed.
  void noPointTakeoffListsTheOthers() {
    const QStringList cup = normaliseCupLines(cupFile());
    QStringList entries = selection(6);
    entries[0] = "NO POINT,";
    const auto outcome = selectionTask(entries, cup);
    QVERIFY2(outcome.task, qPrintable(outcome.problem));
    const SheetContent c = sheetContent(*outcome.task, cup, {});
    QStringList roles;
    for (const SheetPoint& p : c.points)
      roles << p.role;
    QCOMPARE(roles, (QStringList{"Start", "TP 1", "TP 2", "Finish", "Landing"}));
    QCOMPARE(c.points.first().name, QString("Turnpoint number 2 with a long name for the page"));
    QCOMPARE(c.legs.size(), 3);
  }

  // A closed triangle starts and finishes at the same place: a finish of the same name and
  // latitude but another longitude closes nothing.
  void closedTriangleNeedsTheSamePlace_data() {
    QTest::addColumn<QString>("finishLine");
    QTest::addColumn<bool>("closed");
    QTest::newRow("same place") << "\"Home\",HOME2,DE,4800.000N,00900.000E,300m,1,,,," << true;
    QTest::newRow("other longitude")
        << "\"Home\",HOME2,DE,4800.000N,00900.100E,300m,1,,,," << false;
    QTest::newRow("other latitude") << "\"Home\",HOME2,DE,4800.100N,00900.000E,300m,1,,,," << false;
    QTest::newRow("other name") << "\"Home 2\",HOME2,DE,4800.000N,00900.000E,300m,1,,,," << false;
  }
  void closedTriangleNeedsTheSamePlace() {
    QFETCH(QString, finishLine);
    QFETCH(bool, closed);
    const QStringList cup =
        normaliseCupLines({"name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc",
                           "\"Home\",HOME,DE,4800.000N,00900.000E,300m,1,,,,",
                           "\"North\",NORTH,DE,4830.000N,00900.000E,300m,1,,,,",
                           "\"East\",EAST,DE,4815.000N,00940.000E,300m,1,,,,", finishLine});
    const auto outcome =
        selectionTask({"HOME, x", "HOME, x", "NORTH, x", "EAST, x", "HOME2, x", "HOME, x"}, cup);
    QVERIFY2(outcome.task, qPrintable(outcome.problem));
    const SheetContent c = sheetContent(*outcome.task, cup, {});
    QCOMPARE(!c.faiLine.isEmpty(), closed);
  }

  // A height other instruments refuse is left out of the task files, and the sheet names the
  // point; heights at the limits and unknown ones give no note.
  void heightLeftOutIsNamed() {
    const QStringList cup =
        normaliseCupLines({"name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc",
                           "\"Home\",HOME,DE,4800.000N,00900.000E,-1000m,1,,,,",
                           "\"Peak\",PEAK,DE,4830.000N,00900.000E,12000,1,,,,",
                           "\"Top\",TOP,DE,4815.000N,00940.000E,9000m,1,,,,",
                           "\"Deep\",DEEP,DE,4815.000N,00920.000E,-1001m,1,,,,",
                           "\"None\",NONE,DE,4825.000N,00920.000E,,1,,,,"});
    const auto outcome = selectionTask(
        {"HOME, x", "HOME, x", "PEAK, x", "TOP, x", "DEEP, x", "NONE, x", "HOME, x", "HOME, x"},
        cup);
    QVERIFY2(outcome.task, qPrintable(outcome.problem));
    const SheetContent c = sheetContent(*outcome.task, cup, {});
    QCOMPARE(c.heightNotes,
             (QStringList{"No height for Peak in the task files: 12000 m is outside -1000 to "
                          "9000 m.",
                          "No height for Deep in the task files: -1001 m is outside -1000 to "
                          "9000 m."}));
  }

  // The QR code: error correction level M (the worked text takes 73 modules a side; level L
  // would take fewer, Q more) and a quiet zone of four white modules all round.
  void qrCodeLevelAndQuietZone() {
    const QString worked =
        "XCTSK:{\"taskType\":\"CLASSIC\",\"version\":2,\"t\":[{\"z\":\"bthEkmlwHwJ_X\","
        "\"n\":\"Lasham\",\"d\":\"Take-off\"},{\"z\":\"bthEkmlwHwJg^\",\"n\":\"Lasham\","
        "\"d\":\"Start\",\"t\":2},{\"z\":\"fpvFovazHwBg^\",\"n\":\"Didcot\"},{\"z\":"
        "\"b{pHoydyHsIg^\",\"n\":\"Membury\"},{\"z\":\"bthEkmlwHwJo}@\",\"n\":\"Lasham\","
        "\"d\":\"Finish\",\"t\":3}],\"s\":{\"g\":[\"11:00:00Z\"],\"d\":2,\"t\":2},\"g\":"
        "{\"d\":\"17:00:00Z\",\"t\":2}}";
    QCOMPARE(worked.size(), 339);
    QCOMPARE(qrModuleCount(worked), 73);
    const int module = 3;
    const QImage image = qrCodeImage(worked, module);
    QCOMPARE(image.size(), QSize((73 + 8) * module, (73 + 8) * module));
    const int quiet = 4 * module;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const bool inQuietZone =
            x < quiet || y < quiet || x >= image.width() - quiet || y >= image.height() - quiet;
        if (inQuietZone)
          QVERIFY2(image.pixelColor(x, y) == Qt::white, qPrintable(QString("%1,%2").arg(x).arg(y)));
      }
    }
    // The finder patterns begin right after the quiet zone.
    QCOMPARE(image.pixelColor(quiet, quiet), QColor(Qt::black));
    QCOMPARE(image.pixelColor(image.width() - quiet - 1, quiet), QColor(Qt::black));
    QCOMPARE(image.pixelColor(quiet, image.height() - quiet - 1), QColor(Qt::black));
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
