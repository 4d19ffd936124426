// Field helpers that every part of the program uses to take turnpoint lines apart.
#include <QtTest>

#include "cup/cupfields.h"

using namespace vantari;

Q_DECLARE_METATYPE(vantari::CupField)

class CupFieldsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void beforeComma_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first of a,,b,") << "a,,b," << 1 << "a";
    QTest::newRow("empty second") << "a,,b," << 2 << "";
    QTest::newRow("third") << "a,,b," << 3 << "b";
    QTest::newRow("quotes kept") << "\"Ulm\",ULM,DE," << 1 << "\"Ulm\"";
    QTest::newRow("comma inside quotes ends field") << "\"A,B\",X," << 1 << "\"A";
    QTest::newRow("past the end: text since last comma") << "a,b" << 5 << "b";
    QTest::newRow("no comma at all") << "abc" << 2 << "abc";
    QTest::newRow("empty text") << "" << 3 << "";
    QTest::newRow("field zero") << "a,b," << 0 << "";
    QTest::newRow("outside code page: near letter")
        << QString::fromUtf8("Łódź,X,") << 1 << QString::fromUtf8("?ódz");
    QTest::newRow("inside code page kept")
        << QString::fromUtf8("Schänis €,X,") << 1 << QString::fromUtf8("Schänis €");
  }
  void beforeComma() {
    QFETCH(QString, text);
    QFETCH(int, field);
    QFETCH(QString, expected);
    QCOMPARE(BeforeComma(text, field), expected);
  }

  // The named columns of a turnpoint line in the file's column order.
  void namedColumns_data() {
    QTest::addColumn<CupField>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("name") << CupField::Name << "\"Hahnweide\"";
    QTest::newRow("code") << CupField::Code << "HAHNWE";
    QTest::newRow("country") << CupField::Country << "DE";
    QTest::newRow("latitude") << CupField::Latitude << "4838.300N";
    QTest::newRow("longitude") << CupField::Longitude << "00929.033E";
    QTest::newRow("elevation") << CupField::Elevation << "350.0m";
    QTest::newRow("style") << CupField::Style << "5";
    QTest::newRow("runway direction") << CupField::RunwayDirection << "070";
    QTest::newRow("runway length") << CupField::RunwayLength << "700.0m";
    QTest::newRow("frequency") << CupField::Frequency << "123.650";
    // The last column has no comma after it: the text since the last comma.
    QTest::newRow("description") << CupField::Description << "\"Airfield\"";
  }
  void namedColumns() {
    QFETCH(CupField, field);
    QFETCH(QString, expected);
    const QString line =
        "\"Hahnweide\",HAHNWE,DE,4838.300N,00929.033E,350.0m,5,070,700.0m,"
        "123.650,\"Airfield\"";
    QCOMPARE(cupField(line, field), expected);
  }

  void strippers() {
    QCOMPARE(stripQuote("\"\"Ulm\" \"M\""), QString("Ulm M"));
    QCOMPARE(stripDot("5107.830N"), QString("5107830N"));
    QCOMPARE(stripDot("4712.00N"), QString("471200N"));
    // Only capital letters go; a small s stays.
    QCOMPARE(stripNSEW("4712.000S"), QString("4712.000"));
    QCOMPARE(stripNSEW("N00405.490EWs"), QString("00405.490s"));
  }

  void formatFixed_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one decimal") << 12.34 << 1 << "12.3";
    QTest::newRow("five decimals") << 12.34 << 5 << "12.34000";
    QTest::newRow("negative") << -0.8765 << 2 << "-0.88";
    QTest::newRow("large, no separators") << 1234567.891 << 1 << "1234567.9";
    QTest::newRow("zero") << 0.0 << 1 << "0.0";
  }
  void formatFixed() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(vantari::formatFixed(value, decimals), expected);
  }

  void entryCodeIsTextBeforeFirstComma() {
    QCOMPARE(entryCode("ULMMUE, Ulm M\xc3\xbcnster START"), QString("ULMMUE"));
    QCOMPARE(entryCode("NO POINT, LANDING"), QString("NO POINT"));
    QCOMPARE(entryCode(", Empty code"), QString());
  }
};

QTEST_APPLESS_MAIN(CupFieldsTest)
#include "cupfields_test.moc"
