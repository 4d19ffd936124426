// Field helpers that every part of the program uses to take turnpoint lines apart.
#include <QtTest>

#include "cup/cupfields.h"

using namespace vantari;

// Registers the CupField enum with the meta-type system, which QTest needs before it can hold a
// CupField in a data column.
Q_DECLARE_METATYPE(vantari::CupField)

class CupFieldsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // BeforeComma counts fields from 1 and pays no heed to quotes: "\"A,B\",X," gives "\"A" as field
  // 1. Field 0 gives an empty text. Asking past the last comma gives the text after it, so "a,b"
  // with field 5 gives "b", and text with no comma gives the whole text.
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
    // Letters outside a single-byte code page, such as the Polish ones here, come back unchanged,
    // as do the umlaut and the euro sign.
    QTest::newRow("outside code page: every letter kept")
        << QString::fromUtf8("Łódź,X,") << 1 << QString::fromUtf8("Łódź");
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
  // The line has eleven columns in file order, and each CupField picks its own column.
  void namedColumns() {
    QFETCH(CupField, field);
    QFETCH(QString, expected);
    const QString line =
        "\"Hahnweide\",HAHNWE,DE,4838.300N,00929.033E,350.0m,5,070,700.0m,"
        "123.650,\"Airfield\"";
    QCOMPARE(cupField(line, field), expected);
  }

  // Fields of a turnpoint or task line: a field that begins with a quote keeps its commas.
  void csvFieldsAndValues_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("value");
    QTest::newRow("quoted comma") << "\"Comma, Town\",CT,DE" << 1 << "\"Comma, Town\""
                                  << "Comma, Town";
    QTest::newRow("after a quoted comma") << "\"Comma, Town\",CT,DE" << 2 << "CT"
                                          << "CT";
    QTest::newRow("quoted code with comma") << "N,\"CO,MA\",DE" << 3 << "DE"
                                            << "DE";
    // The raw field keeps its outer quotes and doubled quotes. The value drops the outer quotes
    // and turns each doubled quote into one: "a"",""b" becomes a",b with a quote on each side of
    // the comma.
    QTest::newRow("doubled quotes") << "\"a\"\",\"\"b\",X" << 1 << "\"a\"\",\"\"b\""
                                    << "a\",\"b";
    QTest::newRow("quote inside an unquoted field is plain") << "a\"b,c\"d,e" << 2 << "c\"d"
                                                             << "c\"d";
    // Text after a closing quote still belongs to the field and is joined to the value, so "a"b
    // gives ab.
    QTest::newRow("text after the closing quote") << "\"a\"b,c" << 1 << "\"a\"b"
                                                  << "ab";
    // A quote that never closes makes the rest of the line one field, commas included.
    QTest::newRow("unclosed quote runs to the end") << "\"a,b" << 1 << "\"a,b"
                                                    << "a,b";
    QTest::newRow("past the end: the last field") << "a,\"b,c\"" << 5 << "\"b,c\""
                                                  << "b,c";
    QTest::newRow("empty quoted") << "\"\",x" << 1 << "\"\""
                                  << "";
  }
  // Each row checks the same field twice: toString gives the raw text, and csvValue gives it
  // unquoted.
  void csvFieldsAndValues() {
    QFETCH(QString, line);
    QFETCH(int, field);
    QFETCH(QString, raw);
    QFETCH(QString, value);
    QCOMPARE(csvField(line, field).toString(), raw);
    QCOMPARE(csvValue(csvField(line, field)), value);
  }

  // Task line fields: only texts ended by a comma outside quotes.
  void fieldsEndedByComma() {
    // A trailing field with no comma after it is dropped: "A,B" gives only A, and a lone quoted
    // field gives nothing. The text ",," gives two empty fields.
    QCOMPARE(csvFieldsEndedByComma("\"Comma, Town\",B,"), (QStringList{"\"Comma, Town\"", "B"}));
    QCOMPARE(csvFieldsEndedByComma("A,B"), QStringList{"A"});
    QCOMPARE(csvFieldsEndedByComma("\"A,B\""), QStringList{});
    QCOMPARE(csvFieldsEndedByComma(",,"), (QStringList{"", ""}));
  }

  // An entry shows a code holding a comma in quotes, and entryCode takes it whole.
  void entryCodes() {
    // entryCodeText quotes a code only when it holds a comma, so that entryCode can read it back
    // whole from the entry.
    QCOMPARE(entryCodeText("CO,MA"), QString("\"CO,MA\""));
    QCOMPARE(entryCodeText("HAHN"), QString("HAHN"));
    QCOMPARE(entryCode("\"CO,MA\", Comma Town START"), QString("CO,MA"));
    QCOMPARE(entryCode("HAHN, Hahnweide, Kirchheim"), QString("HAHN"));
    // When an entry has nothing after its comma, the code is still the text before the comma, so
    // "NO POINT," gives NO POINT.
    QCOMPARE(entryCode("NO POINT,"), QString("NO POINT"));
    // cupCode reads the second column with quote rules, so a quoted code keeps its comma and loses
    // its quotes.
    QCOMPARE(cupCode("N,\"CO,MA\",DE"), QString("CO,MA"));
    QCOMPARE(cupFieldValue("\"Say \"\"Hi\"\"\",S,", CupField::Name), QString("Say \"Hi\""));
  }

  void strippers() {
    // stripQuote removes every quote mark, wherever it stands.
    QCOMPARE(stripQuote("\"\"Ulm\" \"M\""), QString("Ulm M"));
    QCOMPARE(stripDot("5107.830N"), QString("5107830N"));
    QCOMPARE(stripDot("4712.00N"), QString("471200N"));
    // Only capital letters go; a small s stays.
    QCOMPARE(stripNSEW("4712.000S"), QString("4712.000"));
    QCOMPARE(stripNSEW("N00405.490EWs"), QString("00405.490s"));
  }

  // formatFixed always writes the given number of decimals, rounds the value and adds no group
  // separators. For example, -0.8765 with two decimals becomes -0.88.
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
    // An entry that starts with a comma has an empty code.
    QCOMPARE(entryCode(", Empty code"), QString());
  }
};

QTEST_APPLESS_MAIN(CupFieldsTest)
#include "cupfields_test.moc"
