// The form of CUP coordinates, and the task point whose coordinate "Copy to Drive" refuses.
#include <QtTest>

#include "cup/cupcoordinate.h"
#include "cup/cupfile.h"

using namespace vantari;

// Each row gives a text and whether isCupLatitude and isCupLongitude accept it. The rows bear out
// a latitude of four digits (two of degrees, two of minutes), a longitude of five (three of
// degrees), a full stop, two or three decimals and a capital hemisphere letter. N or S goes only
// on a latitude and E or W only on a longitude. No text is both.
class CupCoordinateTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void coordinates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("latitude");
    QTest::addColumn<bool>("longitude");
    QTest::newRow("latitude") << "5107.830N" << true << false;
    QTest::newRow("southern latitude") << "3330.000S" << true << false;
    QTest::newRow("longitude") << "00405.490E" << false << true;
    QTest::newRow("western longitude") << "07045.250W" << false << true;
    // Both ends of the range pass: "0000.000N" is zero and "9000.000S" is exactly 90 degrees,
    // while "9000.001N" fails because it lies 0.001 minute past the pole.
    QTest::newRow("zero") << "0000.000N" << true << false;
    QTest::newRow("pole") << "9000.000S" << true << false;
    QTest::newRow("past the pole") << "9000.001N" << false << false;
    QTest::newRow("99 degrees") << "9946.000N" << false << false;
    // For longitude the limit is 180 degrees: "18000.000W" passes, but "18000.001E" and
    // "18100.000E" fail.
    QTest::newRow("date line") << "18000.000W" << false << true;
    QTest::newRow("past the date line") << "18000.001E" << false << false;
    QTest::newRow("181 degrees") << "18100.000E" << false << false;
    QTest::newRow("59.999 minutes") << "4859.999N" << true << false;
    // Minutes must stay below 60: 59.999 passes, 60.000 fails in both latitude and longitude.
    QTest::newRow("60 minutes") << "4860.000N" << false << false;
    QTest::newRow("60 minutes of longitude") << "00960.000E" << false << false;
    // Two or one decimals are enough, but a full stop with no digits after it, or no full stop at
    // all, is refused.
    QTest::newRow("two decimals") << "4712.00N" << true << false;
    QTest::newRow("one decimal") << "00405.4E" << false << true;
    QTest::newRow("no decimals") << "4712.N" << false << false;
    QTest::newRow("no full stop") << "4712000N" << false << false;
    QTest::newRow("missing hemisphere") << "5107.830" << false << false;
    QTest::newRow("latitude letter on a longitude") << "00405.490N" << false << false;
    QTest::newRow("longitude letter on a latitude") << "5107.830E" << false << false;
    QTest::newRow("lower case") << "5107.830n" << false << false;
    QTest::newRow("lower case west") << "00405.490w" << false << false;
    QTest::newRow("extra degree digit") << "05107.830N" << false << false;
    QTest::newRow("missing degree digit") << "0405.490E" << false << false;
    QTest::newRow("extra decimal") << "5107.8300N" << false << false;
    QTest::newRow("extra minute digit") << "51007.830N" << false << false;
    QTest::newRow("word") << "north" << false << false;
    QTest::newRow("sign") << "-107.830N" << false << false;
    QTest::newRow("blank inside") << "51 7.830N" << false << false;
    // A blank at the end fails, so neither predicate trims its input.
    QTest::newRow("trailing blank") << "5107.830N " << false << false;
    QTest::newRow("elevation") << "500m" << false << false;
    QTest::newRow("empty") << "" << false << false;
  }
  // Both predicates run on every row, so the test also shows that a valid latitude is never a
  // valid longitude and the reverse.
  void coordinates() {
    QFETCH(QString, text);
    QFETCH(bool, latitude);
    QFETCH(bool, longitude);
    QCOMPARE(isCupLatitude(text), latitude);
    QCOMPARE(isCupLongitude(text), longitude);
  }

  // Entries are task list texts, a code then a comma and the name, sometimes with a role word
  // after it. A null entry, field and value mean that firstInvalidTaskCoordinate should find
  // nothing.
  void firstInvalidPointOfATask_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    const QStringList good{"HOME, Home TAKE OFF", "HOME, Home START", "GOOD, Good",
                           "HOME, Home FINISH", "HOME, Home LANDING"};
    QTest::newRow("all valid") << good << QString() << QString() << QString();
    QTest::newRow("99 degrees") << QStringList{good[0], "FAR, Far START"} + good.mid(2)
                                << "FAR, Far START"
                                << "latitude"
                                << "9946.000N";
    // The NOCTY line has no country column, so its fourth field is the longitude "01020.000E", and
    // that text is reported as the bad latitude.
    QTest::newRow("no country column: the longitude stands in the latitude")
        << QStringList{good[0], "NOCTY, No country"} << "NOCTY, No country"
        << "latitude"
        << "01020.000E";
    QTest::newRow("word for a longitude") << QStringList{"WORD, Word"} << "WORD, Word"
                                          << "longitude"
                                          << "east";
    // The SHORT line ends after its latitude, so the longitude is reported with a null value
    // rather than an empty field.
    QTest::newRow("line ends before the longitude") << QStringList{"SHORT, Short"} << "SHORT, Short"
                                                    << "longitude" << QString();
    // DUP appears on two lines: the earlier one is valid, but the later line with 60 minutes is
    // the one checked.
    QTest::newRow("the last line with the code counts") << QStringList{"DUP, Dup"} << "DUP, Dup"
                                                        << "latitude"
                                                        << "4860.000N";
    // A code that matches no line, and the entry coded NO POINT, add nothing, so the task counts
    // as valid.
    QTest::newRow("unknown codes and NO POINT are passed over")
        << QStringList{"XYZ, Nowhere", "NO POINT, START", "GOOD, Good"} << QString() << QString()
        << QString();
  }
  void firstInvalidPointOfATask() {
    QFETCH(QStringList, entries);
    QFETCH(QString, entry);
    QFETCH(QString, field);
    QFETCH(QString, value);
    // The lines go through normaliseCupLines, as a loaded file would, before they are searched by
    // code.
    const QStringList cupLines = normaliseCupLines({
        "name,code,country,lat,lon,elev",
        "\"Home\",HOME,DE,4837.920N,00925.910E,310.0m",
        "\"Good\",GOOD,DE,4806.500N,00845.720E,980.0m",
        "\"Far\",FAR,DE,9946.000N,00925.910E,310.0m",
        "\"No country\",NOCTY,5000.000N,01020.000E,5000m",
        "\"Word\",WORD,DE,4806.500N,east,980.0m",
        "\"Short\",SHORT,DE,4806.500N",
        "\"Dup\",DUP,DE,4806.500N,00845.720E,980.0m",
        "\"Dup\",DUP,DE,4860.000N,00845.720E,980.0m",
    });
    const auto invalid = firstInvalidTaskCoordinate(entries, cupLines);
    // A row that expects a null entry expects no result at all. Only when a result is found are
    // its three parts compared.
    QCOMPARE(invalid.has_value(), !entry.isNull());
    if (!invalid)
      return;
    QCOMPARE(invalid->entry, entry);
    QCOMPARE(invalid->field, field);
    QCOMPARE(invalid->value, value);
  }
};

QTEST_GUILESS_MAIN(CupCoordinateTest)
#include "cupcoordinate_test.moc"
