// The multi-field input dialog as a window: its layout in the dialog's font, the key filters on
// typing, "OK" with good and bad numbers, "Cancel", and the keyboard.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "controls/multiinputbox.h"
#include "controls/multiinputboxrules.h"
#include "controls/whenmodal.h"
#include "core/error.h"
#include "platform/scripteddialogs.h"

using namespace vantari;
using vantari::test::whenModal;

// Registers the field type with Qt's meta-type system so that a TFieldType value can be held in a
// QVariant.
Q_DECLARE_METATYPE(TFieldType)

namespace {

// Two text fields of at most 30 characters with empty initial values; 30 characters are wide
// enough that the layout test can check the 300-pixel cap on edit width.
TInputRecArray passwordFields() {
  return {{QStringLiteral("Original"), 30, TFieldType::ftText, QString()},
          {QStringLiteral("New"), 30, TFieldType::ftText, QString()}};
}

// One field of each type, in the order the typing test indexes them (0 number, 1 hex, 2 float, 3
// text), with initial values whose shown form fieldsShowTheirInitialValues checks.
TInputRecArray numberFields() {
  return {{QStringLiteral("Count"), 4, TFieldType::ftNumber, 7},
          {QStringLiteral("Mask"), 4, TFieldType::ftHexNumber, 255},
          {QStringLiteral("Ballast factor"), 8, TFieldType::ftFloatNumber, 3.14159},
          {QStringLiteral("Name"), 10, TFieldType::ftText, QStringLiteral("Ka 8")}};
}

}  // namespace

// Modal runs go through whenModal, whose callback drives the dialog while MultiInputBox blocks;
// every message box goes to the scripted dialogs, which record it for the checks.
class MultiInputBoxTest : public QObject {
  Q_OBJECT

  ScriptedDialogs dialogs;
  // Parent of each dialog, remade per test so every test starts from the same 11-pixel font and
  // 600 x 400 geometry that the layout numbers depend on.
  std::unique_ptr<QWidget> owner;

 private Q_SLOTS:
  void init() {
    // Drops messages recorded by the previous test, so messages() and shown() hold only this
    // test's.
    dialogs.clear();
    owner = std::make_unique<QWidget>();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    owner->setFont(font);
    owner->setGeometry(100, 100, 600, 400);
  }

  void passwordFieldsAreCappedStackedAndRightAligned() {
    TMultiInputDialog box(owner.get(), "PASSWORD", passwordFields(), dialogs);
    const QFontMetrics metrics(owner->font());
    QCOMPARE(box.font(), owner->font());
    QCOMPARE(box.windowTitle(), QString("PASSWORD"));
    const int widest =
        std::max(metrics.horizontalAdvance("Original"), metrics.horizontalAdvance("New"));
    // Makes sure 30 'W's plus padding exceed 300 pixels, so the edit width below comes from the
    // cap and not from the field length.
    QVERIFY(30 * metrics.horizontalAdvance("W") + 10 > 300);
    for (int i = 0; i < 2; ++i) {
      QLabel* label = box.findChild<QLabel*>(QString("Label%1").arg(i));
      QLineEdit* edit = box.findChild<QLineEdit*>(QString("Edit%1").arg(i));
      QVERIFY(label && edit);
      // Labels end at the same x, widest + 20, whatever their text, so they are right-aligned
      // against the edits.
      QCOMPARE(label->x() + metrics.horizontalAdvance(label->text()), widest + 20);
      QCOMPARE(label->y(), 20 + 35 * i);
      // Rows are 35 apart; each edit starts 10 pixels after the label column and sits 5 pixels
      // above its label's top.
      QCOMPARE(edit->geometry(), QRect(widest + 30, 15 + 35 * i, 300, 21));
      QCOMPARE(edit->maxLength(), 30);
      QCOMPARE(edit->accessibleName(), label->text());
    }
    const int width = widest + 30 + 300 + 20;
    // Height for two rows: 15 above, 2 × 35 of rows, 5 before the buttons and 75 for the button
    // strip, so 165.
    QCOMPARE(box.size(), QSize(width, 15 + 70 + 5 + 75));
    // The free width minus both 100-pixel buttons is split in three: with widest 40 the width is
    // 390, the gap 63, OK at x 63 and Cancel at 390 − 63 − 100 = 227.
    QCOMPARE(box.findChild<QPushButton*>("OKButton")->geometry(),
             QRect((width - 200) / 3, 90, 100, 25));
    QCOMPARE(box.findChild<QPushButton*>("CancelButton")->geometry(),
             QRect(width - (width - 200) / 3 - 100, 90, 100, 25));
    // Centred on its owner.
    QCOMPARE(box.geometry().center(), owner->frameGeometry().center());
  }

  void fieldsShowTheirInitialValues() {
    TMultiInputDialog box(owner.get(), "Values", numberFields(), dialogs);
    // Whole numbers are zero-filled to the field length, "0007"; hex is upper case and
    // zero-filled, "00FF".
    QCOMPARE(box.edits.at(0)->text(), QString("0007"));
    QCOMPARE(box.edits.at(1)->text(), QString("00FF"));
    // A float shows two decimals, then space-padded to the field length of 8.
    QCOMPARE(box.edits.at(2)->text(), QString("3.14    "));
    QCOMPARE(box.edits.at(3)->text(), QString("Ka 8"));
    const int digit = QFontMetrics(owner->font()).horizontalAdvance("0");
    // Edits are as wide as the field length in '0' digits plus 10 pixels.
    QCOMPARE(box.edits.at(0)->width(), 4 * digit + 10);
    QCOMPARE(box.edits.at(2)->width(), 8 * digit + 10);
  }

  void typingKeepsOnlyTheCharactersOfTheType_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Digits and the minus sign are kept; letters and the dot are dropped.
    QTest::newRow("number") << 0 << "1a-2.x"
                            << "1-2";
    // Only hex digits stay, in the case typed; the minus sign is dropped.
    QTest::newRow("hex number") << 1 << "fG0-z"
                                << "f0";
    // The comma and the exponent letter are dropped; digits, minus and dot stay.
    QTest::newRow("float number") << 2 << "-1,5.e2"
                                  << "-15.2";
    QTest::newRow("text keeps everything") << 3 << "LS-4 b."
                                           << "LS-4 b.";
  }
  void typingKeepsOnlyTheCharactersOfTheType() {
    QFETCH(int, field);
    QFETCH(QString, typed);
    TMultiInputDialog box(owner.get(), "Values", numberFields(), dialogs);
    QLineEdit* edit = box.edits.at(field);
    // Cleared first so the initial value does not mix with the typed characters.
    edit->clear();
    QTest::keyClicks(edit, typed);
    QFETCH(QString, shown);
    QCOMPARE(edit->text(), shown);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Backspace is not filtered away: it still removes the last kept character.
    QCOMPARE(edit->text(), shown.chopped(1));
  }

  void okStoresTheConvertedValuesInTheCallersList() {
    const TInputRecArray fields = numberFields();
    bool shown = false;
    // Set up before MultiInputBox, which blocks until the dialog closes; shown tells whether the
    // callback ran at all.
    whenModal<TMultiInputDialog>(
        [](TMultiInputDialog& box) {
          box.edits.at(0)->setText("-12");
          box.edits.at(1)->setText("ff");
          box.edits.at(2)->setText("1.5");
          box.edits.at(3)->setText("ASK 21");
          QTest::mouseClick(box.OKButton, Qt::LeftButton);
        },
        &shown);
    QVERIFY(MultiInputBox(owner.get(), "Values", fields, dialogs));
    QVERIFY(shown);
    // Each text is converted by its field's type: "-12" to a 32-bit integer, "ff" read as hex to
    // 255, "1.5" to a double, text unchanged.
    QCOMPARE(fields[0].FieldValue, QVariant(qint32(-12)));
    QCOMPARE(fields[1].FieldValue, QVariant(qint32(255)));
    QCOMPARE(fields[2].FieldValue, QVariant(1.5));
    QCOMPARE(fields[3].FieldValue, QVariant(QString("ASK 21")));
  }

  // The bad number is reported, the dialog stays open and no field of the list changes, also
  // the ones before it; Cancel then leaves the caller's values.
  void badNumberIsReportedAndTheDialogStaysOpen() {
    const TInputRecArray fields = numberFields();
    bool stayedOpen = false;
    whenModal<TMultiInputDialog>([&](TMultiInputDialog& box) {
      box.edits.at(0)->setText("42");
      // A lone minus passes the float key filter but is not a number, so OK must refuse it.
      box.edits.at(2)->setText("-");
      QTest::mouseClick(box.OKButton, Qt::LeftButton);
      // Still shown and not yet answered after OK.
      stayedOpen = box.isVisible() && box.result() == 0;
      QTest::mouseClick(box.CancelButton, Qt::LeftButton);
    });
    QVERIFY(!MultiInputBox(owner.get(), "Values", fields, dialogs));
    QVERIFY(stayedOpen);
    QCOMPARE(dialogs.messages(), QStringList{"'-' is not a valid floating point value"});
    QCOMPARE(dialogs.shown().at(0).kind, MsgKind::Error);
    // Count keeps 7 although its "42" was valid and comes before the bad field, so no value is
    // written until every field converts.
    QCOMPARE(fields[0].FieldValue, QVariant(7));
    QCOMPARE(fields[2].FieldValue, QVariant(3.14159));
  }

  void cancelAfterEditingLeavesTheValues() {
    const TInputRecArray fields = passwordFields();
    fields[0].FieldValue = QStringLiteral("before");
    whenModal<TMultiInputDialog>([](TMultiInputDialog& box) {
      QTest::keyClicks(box.edits.at(0), "changed");
      QTest::keyClicks(box.edits.at(1), "typed");
      QTest::mouseClick(box.CancelButton, Qt::LeftButton);
    });
    QVERIFY(!MultiInputBox(owner.get(), "PASSWORD", fields, dialogs));
    QCOMPARE(fields[0].FieldValue, QVariant(QString("before")));
    QCOMPARE(fields[1].FieldValue, QVariant(QString()));
  }

  void keyboardAloneAnswersTheDialog_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("newValue");
    QTest::newRow("Enter is OK") << int(Qt::Key_Return) << true << "new";
    QTest::newRow("Esc is Cancel") << int(Qt::Key_Escape) << false << "";
  }
  void keyboardAloneAnswersTheDialog() {
    QFETCH(int, key);
    const TInputRecArray fields = passwordFields();
    whenModal<TMultiInputDialog>([key](TMultiInputDialog& box) {
      // The dialog opens with the first field focused; Tab then reaches the second.
      QWidget* first = box.focusWidget();
      QTest::keyClicks(first, "old");
      QTest::keyClick(first, Qt::Key_Tab);
      QTest::keyClicks(box.focusWidget(), "new");
      QTest::keyClick(box.focusWidget(), Qt::Key(key));
    });
    QTEST(MultiInputBox(owner.get(), "PASSWORD", fields, dialogs), "accepted");
    // After Escape the second field keeps its empty initial value.
    QTEST(fields[1].FieldValue.toString(), "newValue");
  }

  // Enter in a field but the last moves to the next one and leaves the dialog open; Enter in
  // the last field is OK, also with that field left empty on purpose.
  void enterMovesOnAndIsOkInTheLastField_data() {
    QTest::addColumn<bool>("password");  // the two password fields, else the four of numberFields
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("new password") << true << QStringList{"MQPV", "Kranich 7"}
                                  << QVariantList{"MQPV", "Kranich 7"};
    QTest::newRow("empty new password on purpose")
        << true << QStringList{"MQPV", ""} << QVariantList{"MQPV", ""};
    QTest::newRow("four fields") << false << QStringList{"12", "1f", "2.5", "Ka 6"}
                                 << QVariantList{12, 31, 2.5, "Ka 6"};
  }
  void enterMovesOnAndIsOkInTheLastField() {
    QFETCH(bool, password);
    QFETCH(QStringList, typed);
    const TInputRecArray fields = password ? passwordFields() : numberFields();
    QStringList focusAfterEnter;
    QList<bool> openAfterEnter;
    whenModal<TMultiInputDialog>([&](TMultiInputDialog& box) {
      for (qsizetype i = 0; i < typed.size(); ++i) {
        QWidget* field = box.focusWidget();
        // Home, Shift+End and Delete clear the field by keys, removing initial text such as
        // "0007".
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, typed.at(i));
        if (i + 1 < typed.size()) {
          // The keypad's Enter after the first field, the main one after the others.
          QTest::keyClick(field, i == 0 ? Qt::Key_Enter : Qt::Key_Return,
                          i == 0 ? Qt::KeypadModifier : Qt::NoModifier);
          // After Enter in a field but the last the dialog must still be shown and unanswered.
          openAfterEnter.append(box.isVisible() && box.result() == 0);
          focusAfterEnter.append(box.focusWidget() ? box.focusWidget()->objectName() : "");
        } else {
          QTest::keyClick(field, Qt::Key_Return);
        }
      }
    });
    QVERIFY(MultiInputBox(owner.get(), "Values", fields, dialogs));
    QStringList nextFields;
    for (qsizetype i = 1; i < typed.size(); ++i)
      nextFields.append(QString("Edit%1").arg(i));
    QCOMPARE(focusAfterEnter, nextFields);
    QCOMPARE(openAfterEnter, QList<bool>(typed.size() - 1, true));
    QFETCH(QVariantList, values);
    for (qsizetype i = 0; i < values.size(); ++i)
      QCOMPARE(fields[i].FieldValue.toString(), values.at(i).toString());
    // Nothing was refused, so no message box was recorded.
    QVERIFY(dialogs.shown().isEmpty());
  }

  // A hex field zero-filled beyond eight digits reads back; a value beyond 32 bits is refused.
  void hexFieldOfMoreThanEightDigits_data() {
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");    // empty: OK on the unchanged field
    QTest::addColumn<QVariant>("result");  // invalid: refused
    QTest::newRow("ten digits, unchanged") << 10 << 255 << "00000000FF"
                                           << "" << QVariant(255);
    // −1 shows as its 32-bit pattern, FFFFFFFF, zero-filled to 16 digits, and reads back as −1.
    QTest::newRow("sixteen digits, unchanged") << 16 << -1 << "00000000FFFFFFFF"
                                               << "" << QVariant(-1);
    QTest::newRow("ten digits typed") << 10 << 0 << "0000000000"
                                      << "00000abCD1" << QVariant(0xABCD1);
    // 0100000000 in hex needs 33 bits, so the value is refused.
    QTest::newRow("beyond 32 bits typed") << 10 << 0 << "0000000000"
                                          << "0100000000" << QVariant();
  }
  void hexFieldOfMoreThanEightDigits() {
    QFETCH(int, maxLength);
    QFETCH(int, value);
    QFETCH(QString, typed);
    const TInputRecArray fields{{"Mask", maxLength, TFieldType::ftHexNumber, value}};
    QString shownText;
    bool stayedOpen = false;
    whenModal<TMultiInputDialog>([&](TMultiInputDialog& box) {
      QLineEdit* edit = box.edits.at(0);
      shownText = edit->text();
      if (!typed.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(edit, typed);
      }
      // With a single field, Return is in the last field and therefore means OK.
      QTest::keyClick(edit, Qt::Key_Return);
      stayedOpen = box.isVisible();
      if (stayedOpen)
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    QFETCH(QVariant, result);
    QCOMPARE(MultiInputBox(owner.get(), "Values", fields, dialogs), result.isValid());
    QTEST(shownText, "shown");
    QCOMPARE(stayedOpen, !result.isValid());
    if (result.isValid()) {
      QCOMPARE(fields[0].FieldValue, result);
      QVERIFY(dialogs.shown().isEmpty());
    } else {
      // The message quotes the typed text with a '$' in front.
      QCOMPARE(dialogs.messages(), QStringList{"'$" + typed + "' is not a valid integer value"});
      QCOMPARE(fields[0].FieldValue, QVariant(value));
    }
  }

  void listsItCannotShowRaiseWithoutAWindow() {
    try {
      // An empty field list raises VantariError with "Error Input Count".
      MultiInputBox(owner.get(), "None", TInputRecArray(), dialogs);
      QFAIL("no error");
    } catch (const VantariError& e) {
      QCOMPARE(e.message(), QString("Error Input Count"));
    }
    // No modal dialog is left open after the error.
    QVERIFY(!QApplication::activeModalWidget());
  }
};

// Builds the application object the widgets need and runs every private slot as a test.
QTEST_MAIN(MultiInputBoxTest)
#include "multiinputbox_test.moc"
