// The multi-field input dialog's rules without a window: layout arithmetic, initial texts, key
// filters and the conversions on "OK".
#include <QtTest>
#include <functional>

#include "controls/multiinputboxrules.h"
#include "core/error.h"

using namespace vantari;

// Registers TFieldType as a metatype so the data tables below can hold it in a column and QFETCH
// can read it back.
Q_DECLARE_METATYPE(TFieldType)

namespace {

using Points = QList<QPoint>;
using Rects = QList<QRect>;

// Runs f and returns the message of a VantariError it throws, or an empty string when it returns
// normally; any other exception passes through and fails the test.
QString errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const VantariError& e) {
    return e.message();
  }
  return {};
}

// Builds one input record labelled "Value"; none of the rules tested here look at the label.
TInputRec field(TFieldType type, int maxLength, const QVariant& value) {
  return TInputRec{QStringLiteral("Value"), maxLength, type, value};
}

}  // namespace

class MultiInputBoxRulesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // In the first row the widest label is 40, so labels end at x = 60 (the 40-wide one starts at
  // 20, the 25-wide one at 35) and edits start at 70. The dialog is 70 + 300 + 20 = 390 wide, the
  // buttons sit at y = 20 + 2 × 35 = 90, and the height is that y plus 75.
  void layout_data() {
    QTest::addColumn<QList<int>>("labelWidths");
    QTest::addColumn<QList<int>>("editWidths");
    QTest::addColumn<Points>("labels");
    QTest::addColumn<Rects>("edits");
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<QPoint>("ok");
    QTest::addColumn<QPoint>("cancel");
    // Labels end at x = W + 20 for the widest W; edits start at W + 30, rows 35 apart.
    QTest::newRow("password change: two capped text fields")
        << QList<int>{40, 25} << QList<int>{300, 300} << Points{{20, 20}, {35, 55}}
        << Rects{{70, 15, 300, 21}, {70, 50, 300, 21}} << QSize(390, 165) << QPoint(63, 90)
        << QPoint(227, 90);
    // Here the middle row sets both columns: W = 60 puts the edits at 90, and the 250-pixel edit
    // makes the dialog 90 + 250 + 20 = 360 wide. Three rows move the buttons to y = 125 and the
    // height to 200.
    QTest::newRow("three rows, widest label and edit in the middle")
        << QList<int>{10, 60, 30} << QList<int>{100, 250, 80}
        << Points{{70, 20}, {20, 55}, {50, 90}}
        << Rects{{90, 15, 100, 21}, {90, 50, 250, 21}, {90, 85, 80, 21}} << QSize(360, 200)
        << QPoint(53, 125) << QPoint(207, 125);
    // Narrower than the two buttons: widened so both stay inside with 20 pixels around them.
    QTest::newRow("one short number field")
        << QList<int>{50} << QList<int>{38} << Points{{20, 20}} << Rects{{80, 15, 38, 21}}
        << QSize(260, 130) << QPoint(20, 55) << QPoint(140, 55);
  }
  void layout() {
    QFETCH(QList<int>, labelWidths);
    QFETCH(QList<int>, editWidths);
    // Both width lists are passed in, one entry per row, so the layout is computed with no fonts
    // or widgets.
    const MultiInputLayout layout = multiInputLayout(labelWidths, editWidths);
    QTEST(layout.labels, "labels");
    QTEST(layout.edits, "edits");
    QTEST(layout.dialog, "dialog");
    // The button x values in all three rows match two 100-pixel buttons with the spare width split
    // into three equal gaps and rounded: (390 − 200) / 3 ≈ 63 puts OK at 63 and Cancel at 63 + 100
    // + 63 ≈ 227, and a 260-wide dialog leaves gaps of exactly 20.
    QTEST(layout.okButton, "ok");
    QTEST(layout.cancelButton, "cancel");
  }

  // Expected widths are maxLength times the width of one character plus 10, capped at 300. Number
  // fields use the "0" width and text fields the "W" width, so 4 × 7 + 10 = 38 and 5 × 11 + 10 =
  // 65.
  void editWidth_data() {
    QTest::addColumn<TFieldType>("type");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("width");
    // "0" is 7 pixels wide, "W" 11.
    QTest::newRow("number") << TFieldType::ftNumber << 4 << 38;
    QTest::newRow("hex number") << TFieldType::ftHexNumber << 4 << 38;
    // A float field also counts digit widths: 8 × 7 + 10 = 66.
    QTest::newRow("float number") << TFieldType::ftFloatNumber << 8 << 66;
    QTest::newRow("text") << TFieldType::ftText << 5 << 65;
    // 30 × 11 + 10 = 340 is over the cap, so the width stays at 300.
    QTest::newRow("text capped at 300") << TFieldType::ftText << 30 << 300;
    // A length of 0 leaves only the 10 extra pixels.
    QTest::newRow("no length") << TFieldType::ftText << 0 << 10;
  }
  void editWidth() {
    QFETCH(TFieldType, type);
    QFETCH(int, maxLength);
    // The character widths are arguments rather than read from a font, which keeps the expected
    // numbers exact on any machine.
    QTEST(multiInputEditWidth(type, maxLength, 7, 11), "width");
  }

  void initialText_data() {
    QTest::addColumn<TFieldType>("type");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // Numbers are zero-filled on the left up to maxLength.
    QTest::newRow("number zero-filled") << TFieldType::ftNumber << 4 << QVariant(7) << "0007";
    // A value with more digits than maxLength is shown whole, not cut.
    QTest::newRow("number longer than its length")
        << TFieldType::ftNumber << 4 << QVariant(123456) << "123456";
    // The minus comes before the fill, and the fill still gives four digits, so the text is five
    // characters long.
    QTest::newRow("negative number") << TFieldType::ftNumber << 4 << QVariant(-7) << "-0007";
    // A length of 0 means no fill, so zero shows as a single "0".
    QTest::newRow("zero without length") << TFieldType::ftNumber << 0 << QVariant(0) << "0";
    // Hex digits are upper case and zero-filled like decimal numbers.
    QTest::newRow("hex zero-filled") << TFieldType::ftHexNumber << 4 << QVariant(255) << "00FF";
    // A negative value is shown as its 32-bit two's complement, eight digits however small
    // maxLength is.
    QTest::newRow("negative hex as 32 bits")
        << TFieldType::ftHexNumber << 4 << QVariant(-1) << "FFFFFFFF";
    // Floats get two decimals and are padded with blanks on the right up to maxLength: "3.14" plus
    // four blanks makes eight characters.
    QTest::newRow("float blank-filled")
        << TFieldType::ftFloatNumber << 8 << QVariant(3.14159) << "3.14    ";
    // 2.005 has no exact double and is stored just below that value, so two decimals give "2.00"
    // rather than "2.01".
    QTest::newRow("float rounded") << TFieldType::ftFloatNumber << 2 << QVariant(2.005) << "2.00";
    QTest::newRow("text") << TFieldType::ftText << 30 << QVariant("Segel flug") << "Segel flug";
    // A null QVariant gives an empty text.
    QTest::newRow("no value") << TFieldType::ftText << 30 << QVariant() << "";
  }
  void initialText() {
    QFETCH(TFieldType, type);
    QFETCH(int, maxLength);
    QFETCH(QVariant, value);
    QTEST(multiInputInitialText(field(type, maxLength, value)), "text");
  }

  // Each row lists characters the filter must let through and characters it must drop; the
  // backspace "\b" is in every kept list so deleting always works.
  void keyFilter_data() {
    QTest::addColumn<TFieldType>("type");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("dropped");
    // Only ASCII digits and the minus are kept; letters, separators, the exponent "e" and digits
    // of other scripts are dropped.
    QTest::newRow("number") << TFieldType::ftNumber << "0123456789-\b"
                            << QString::fromUtf8("aA.+ ,e\u00e9\u20ac\u0661");
    // Hex fields take both letter cases but no minus, no "x" prefix and no letters past F.
    QTest::newRow("hex number") << TFieldType::ftHexNumber << "0123456789ABCDEFabcdef\b"
                                << QString::fromUtf8("gG-.+ x\u00c4\u20ac");
    // Floats add the full stop to the number keys, but the comma, the exponent and "+" are still
    // dropped.
    QTest::newRow("float number") << TFieldType::ftFloatNumber << "0123456789-.\b"
                                  << QString::fromUtf8("e,+ a\u00b7\u20ac");
    // Text fields take any character, so the dropped list is empty.
    QTest::newRow("text") << TFieldType::ftText << QString::fromUtf8("aZ 0-.,\u00e9\u20ac\b")
                          << QString();
  }
  void keyFilter() {
    QFETCH(TFieldType, type);
    QFETCH(QString, kept);
    QFETCH(QString, dropped);
    // Each character is passed as the failure message, so a failing row shows which character
    // broke.
    for (const QChar c : kept)
      QVERIFY2(multiInputKeyAccepted(type, c), qPrintable(QString(c)));
    for (const QChar c : dropped)
      QVERIFY2(!multiInputKeyAccepted(type, c), qPrintable(QString(c)));
  }

  void values_data() {
    QTest::addColumn<TFieldType>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    // Leading zeros are read as decimal, not octal.
    QTest::newRow("number") << TFieldType::ftNumber << "0042" << QVariant(42);
    QTest::newRow("negative number") << TFieldType::ftNumber << "-7" << QVariant(-7);
    // The int upper limit itself is accepted; one more is rejected in badNumbersAreReported.
    QTest::newRow("largest number") << TFieldType::ftNumber << "2147483647" << QVariant(2147483647);
    QTest::newRow("hex small letters") << TFieldType::ftHexNumber << "ff" << QVariant(255);
    // Eight F's fill all 32 bits and wrap to -1 instead of failing.
    QTest::newRow("hex all 32 bits") << TFieldType::ftHexNumber << "FFFFFFFF" << QVariant(-1);
    // Blanks around the hex digits are ignored.
    QTest::newRow("hex between blanks") << TFieldType::ftHexNumber << " FF " << QVariant(255);
    // Leading zeros past eight digits are allowed as long as the value fits in 32 bits.
    QTest::newRow("hex zero-filled to ten digits")
        << TFieldType::ftHexNumber << "00000000FF" << QVariant(255);
    // Sixteen digits still pass, and FFFFFFFE wraps to -2 the same way eight F's wrap to -1.
    QTest::newRow("hex zero-filled to sixteen digits")
        << TFieldType::ftHexNumber << "00000000FFFFFFFE" << QVariant(-2);
    // Trailing blanks, like those the initial text adds, are dropped before the float is read.
    QTest::newRow("float with trailing blanks")
        << TFieldType::ftFloatNumber << "3.14    " << QVariant(3.14);
    QTest::newRow("negative float") << TFieldType::ftFloatNumber << "-0.5" << QVariant(-0.5);
    QTest::newRow("float without leading digit")
        << TFieldType::ftFloatNumber << ".25" << QVariant(0.25);
    // Text comes back exactly as typed, blanks included.
    QTest::newRow("text unchanged") << TFieldType::ftText << " a b " << QVariant(" a b ");
    QTest::newRow("empty text") << TFieldType::ftText << "" << QVariant(QString());
  }
  void values() {
    QFETCH(TFieldType, type);
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    const QVariant read = multiInputValue(type, text);
    // Comparing type ids first requires numbers to come back as int, floats as double and text as
    // QString, not just as equal values.
    QCOMPARE(read.typeId(), value.typeId());
    QCOMPARE(read, value);
  }

  // Every failure throws a VantariError whose message quotes the text; hex texts are quoted with a
  // "$" in front, so an empty hex field reads '$'.
  void badNumbersAreReported_data() {
    QTest::addColumn<TFieldType>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty number") << TFieldType::ftNumber << ""
                                  << "'' is not a valid integer value";
    // A lone minus is not a number, even though the key filter lets it through.
    QTest::newRow("lone minus") << TFieldType::ftNumber << "-"
                                << "'-' is not a valid integer value";
    // One above the int limit fails instead of wrapping, unlike the hex rows.
    QTest::newRow("out of range") << TFieldType::ftNumber << "2147483648"
                                  << "'2147483648' is not a valid integer value";
    QTest::newRow("minus inside") << TFieldType::ftNumber << "1-2"
                                  << "'1-2' is not a valid integer value";
    QTest::newRow("empty hex") << TFieldType::ftHexNumber << ""
                               << "'$' is not a valid integer value";
    // Nine significant digits exceed 32 bits.
    QTest::newRow("nine hex digits") << TFieldType::ftHexNumber << "123456789"
                                     << "'$123456789' is not a valid integer value";
    // 0100000000 is one more than FFFFFFFF, so a leading zero does not save it.
    QTest::newRow("beyond 32 bits in ten digits") << TFieldType::ftHexNumber << "0100000000"
                                                  << "'$0100000000' is not a valid integer value";
    // Seventeen digits fail even though the value is only 15, while sixteen passed above, so the
    // digit count has its own limit.
    QTest::newRow("seventeen hex digits") << TFieldType::ftHexNumber << "0000000000000000F"
                                          << "'$0000000000000000F' is not a valid integer value";
    QTest::newRow("empty float") << TFieldType::ftFloatNumber << ""
                                 << "'' is not a valid floating point value";
    QTest::newRow("two full stops") << TFieldType::ftFloatNumber << "1.2.3"
                                    << "'1.2.3' is not a valid floating point value";
    QTest::newRow("lone full stop") << TFieldType::ftFloatNumber << "."
                                    << "'.' is not a valid floating point value";
    QTest::newRow("minus after digits") << TFieldType::ftFloatNumber << "1-"
                                        << "'1-' is not a valid floating point value";
    // The key filter keeps letters out of float fields, but pasted text can still contain them,
    // and "inf" must not be read as infinity.
    QTest::newRow("pasted infinity") << TFieldType::ftFloatNumber << "inf"
                                     << "'inf' is not a valid floating point value";
    // 400 nines overflow a double and are reported rather than turned into infinity.
    QTest::newRow("too large")
        << TFieldType::ftFloatNumber << QString(400, QLatin1Char('9'))
        << QString("'%1' is not a valid floating point value").arg(QString(400, QLatin1Char('9')));
  }
  void badNumbersAreReported() {
    QFETCH(TFieldType, type);
    QFETCH(QString, text);
    // The returned value is discarded; only the message matters, and a call that does not throw
    // gives an empty message, which fails the row.
    QTEST(errorOf([&] { multiInputValue(type, text); }), "message");
  }

  // checkInputFields rejects a list the dialog cannot build: an empty list, or one holding a field
  // type outside the enum, here the value 4.
  void listsTheDialogCannotShow() {
    QCOMPARE(errorOf([] { checkInputFields(TInputRecArray()); }), QString("Error Input Count"));
    // The first record is valid, so the type error comes from the second record.
    const TInputRecArray badType{field(TFieldType::ftText, 5, "a"), field(TFieldType(4), 5, 1)};
    QCOMPARE(errorOf([&] { checkInputFields(badType); }), QString("Error Input Type"));
    // A single valid record raises no error.
    QCOMPARE(errorOf([&] { checkInputFields({field(TFieldType::ftHexNumber, 2, 1)}); }), QString());
  }

  // Copies of TInputRecArray share their records, so a dialog writing results into its copy
  // reaches the caller's list; this test needs writing to an element of a const copy to compile
  // and to show in the original.
  void copiesOfTheListShareTheirElements() {
    const TInputRecArray callers{field(TFieldType::ftNumber, 4, 7)};
    const TInputRecArray dialogs = callers;
    dialogs[0].FieldValue = 12;
    QCOMPARE(callers[0].FieldValue, QVariant(12));
  }
};

// A GUI-less main is enough because these rules need no widgets.
QTEST_GUILESS_MAIN(MultiInputBoxRulesTest)
#include "multiinputboxrules_test.moc"
