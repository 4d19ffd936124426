// The button lock through the real main window: the password prompt on Ctrl+F11, locks taking
// effect on the main window's controls, the stored forms, an unreadable stored lock state, and a
// restart with the same settings file.
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/appearance.h"
#include "controls/multiinputbox.h"
#include "controls/whenmodal.h"
#include "lock/lockstore.h"
#include "lock/settingscipher.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;
using vantari::test::readFile;
using vantari::test::whenModal;
using vantari::test::writeFile;

namespace {

// The exact text of the box shown when the typed password does not open the lock.
const QString kWrongPassword =
    QStringLiteral("Password NOT correct\r\n\r\nUse MQPV for first installation");
// Used by these tests as a stored value the cipher cannot read back.
const QString kUnreadable = QStringLiteral("bm90IGVuY2lwaGVyZWQgYnkgdGhpcyBwcm9ncmFtIGF0IGFsbA==");

// Reads the settings store as JSON, so a test can see what the window wrote on closing.
QJsonObject storedValues(const MainWindowFixture& fx) {
  return QJsonDocument::fromJson(readFile(fx.storeFile())).object();
}

// Called before fx->create(), so the window starts from these values.
void storeValues(const MainWindowFixture& fx, const QJsonObject& values) {
  writeFile(fx.storeFile(), QJsonDocument(values).toJson());
}

// Aimed at CnListBox1 by default; ctrlF11WhateverShiftAndAlt shows that other targets and extra
// modifiers act alike.
void pressCtrlF11(TForm1& form, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
  QTest::keyClick(form.CnListBox1, Qt::Key_F11, modifiers);
}

}  // namespace

class ButtonLockTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fx;

  // form3 is the window the correct password opens, holding the three lock check boxes.
  TForm3& lockWindow() { return *fx->form3; }

  // Ctrl+F11 with `entry` typed and OK pressed.
  void openWith(TForm1& form, const QString& entry) {
    // The answer is queued before the key press because the prompt is modal and the scripted
    // dialogs answer it as soon as it appears.
    fx->dialogs.answerInput(entry);
    pressCtrlF11(form);
  }

 private Q_SLOTS:
  // A fresh fixture for each test function means no store or dialog state carries over; cleanup
  // destroys it again.
  void init() {
    fx = std::make_unique<MainWindowFixture>();
    applyNamedStyle(kLightStyleName);
  }
  void cleanup() { fx.reset(); }

  void passwordPrompt_data() {
    QTest::addColumn<QVariant>("stored");  // the password kept in the settings; invalid: none
    QTest::addColumn<QVariant>("entry");   // typed and confirmed with OK; invalid: cancelled
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("messages");
    // With nothing stored the password is MQPV. The comparison is exact, so lower case and an
    // empty entry each fail with the single wrong-password box.
    QTest::newRow("default password") << QVariant() << QVariant("MQPV") << true << QStringList();
    QTest::newRow("case matters") << QVariant() << QVariant("mqpv") << false
                                  << QStringList{kWrongPassword};
    QTest::newRow("empty entry") << QVariant() << QVariant("") << false
                                 << QStringList{kWrongPassword};
    QTest::newRow("cancelled") << QVariant() << QVariant() << false << QStringList();
    QTest::newRow("stored password")
        << QVariant("Kranich 7") << QVariant("Kranich 7") << true << QStringList();
    QTest::newRow("default replaced by the stored one")
        << QVariant("Kranich 7") << QVariant("MQPV") << false << QStringList{kWrongPassword};
    // An empty stored password is matched by an empty entry confirmed with OK.
    QTest::newRow("empty password, empty entry")
        << QVariant("") << QVariant("") << true << QStringList();
    // A cancelled box never opens the lock, not even for an empty password.
    QTest::newRow("empty password, cancelled")
        << QVariant("") << QVariant() << false << QStringList();
  }
  void passwordPrompt() {
    QFETCH(QVariant, stored);
    QFETCH(QVariant, entry);
    QFETCH(bool, opens);
    // The password is stored enciphered under "control", in the same form the window writes
    // itself.
    if (stored.isValid())
      storeValues(*fx, {{"control", Encrypt(stored.toString(), kSettingsPassPhrase)}});
    TForm1& form = fx->create();
    // Dropping the boxes shown at start-up makes shown[0] the prompt raised by the key press.
    fx->dialogs.clear();

    if (entry.isValid())
      fx->dialogs.answerInput(entry.toString());
    else
      fx->dialogs.cancelInput();
    pressCtrlF11(form);

    const auto& shown = fx->dialogs.shown();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown[0].type, ScriptedDialogs::Type::Input);
    QCOMPARE(shown[0].caption, QString("Password needed"));
    QCOMPARE(shown[0].text, QString("Enter the password:"));
    QTEST(fx->dialogs.messages(), "messages");
    // Every box after the prompt must be an OK-only confirmation, such as the wrong-password
    // message.
    for (const auto& box : shown.mid(1)) {
      QCOMPARE(box.kind, MsgKind::Confirmation);
      QCOMPARE(box.buttons, MsgButtons(MsgButton::Ok));
    }
    QCOMPARE(lockWindow().isVisible(), opens);
  }

  void ctrlF11WhateverShiftAndAlt_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("prompts");
    QTest::newRow("Ctrl") << int(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+Shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
    QTest::newRow("Ctrl+Alt") << int(Qt::ControlModifier | Qt::AltModifier) << true;
    QTest::newRow("F11 alone") << int(Qt::NoModifier) << false;
    QTest::newRow("Shift+F11") << int(Qt::ShiftModifier) << false;
  }
  void ctrlF11WhateverShiftAndAlt() {
    QFETCH(int, modifiers);
    TForm1& form = fx->create();
    fx->dialogs.clear();
    // From any control of the window, and from the window itself.
    for (QWidget* target : {static_cast<QWidget*>(form.CnListBox2),
                            static_cast<QWidget*>(form.ComboBox1), static_cast<QWidget*>(&form)}) {
      fx->dialogs.answerInput("MQPV");
      QTest::keyClick(target, Qt::Key_F11, Qt::KeyboardModifiers(modifiers));
    }
    QFETCH(bool, prompts);
    QCOMPARE(fx->dialogs.shown().size(), prompts ? 3 : 0);
    QCOMPARE(lockWindow().isVisible(), prompts);
  }

  // Each click takes effect at once, while the lock window is still open, and writes the letter
  // into Checkboxstring that the lock rules read back.
  void lockingDisablesTheGuardedControlsAtOnce() {
    TForm1& form = fx->create();
    openWith(form, "MQPV");
    QVERIFY(lockWindow().isVisible());
    QVERIFY(form.CnButton1->isEnabled());
    QVERIFY(form.CnButton5->isEnabled());
    QVERIFY(form.DriveComboBox1->isEnabled());

    // CheckBox1 guards only CnButton1 and writes "A" at index 5, so CnButton5 stays enabled.
    QTest::mouseClick(lockWindow().CheckBox1, Qt::LeftButton);
    QVERIFY(!form.CnButton1->isEnabled());
    QCOMPARE(form.Checkboxstring.at(5), QChar('A'));
    QVERIFY(form.CnButton5->isEnabled());

    // CheckBox2 guards both CnButton5 and DriveComboBox1 and writes "D" at index 7.
    QTest::mouseClick(lockWindow().CheckBox2, Qt::LeftButton);
    QVERIFY(!form.CnButton5->isEnabled());
    QVERIFY(!form.DriveComboBox1->isEnabled());
    QCOMPARE(form.Checkboxstring.at(7), QChar('D'));

    QTest::mouseClick(lockWindow().CheckBox3, Qt::LeftButton);
    QCOMPARE(form.Checkboxstring, QString("A19F3AEDD0F3"));
    QVERIFY(!fx->form7->CnButton2->isEnabled());  // "Delete" of the task dialog

    // Clearing all three boxes re-enables every guarded control, including the task dialog's
    // Delete.
    QTest::mouseClick(lockWindow().CheckBox1, Qt::LeftButton);
    QTest::mouseClick(lockWindow().CheckBox2, Qt::LeftButton);
    QTest::mouseClick(lockWindow().CheckBox3, Qt::LeftButton);
    QVERIFY(fx->form7->CnButton2->isEnabled());
    QVERIFY(form.CnButton1->isEnabled());
    QVERIFY(form.CnButton5->isEnabled());
    QVERIFY(form.DriveComboBox1->isEnabled());
    QVERIFY(form.CnButton8->isEnabled());  // never locked
  }

  // Closing after the first start writes both values. Only their lengths and deciphered text are
  // compared.
  void firstStartStoresTheDefaultsEnciphered() {
    fx->create();
    fx->close();
    const QJsonObject stored = storedValues(*fx);
    QCOMPARE(stored.value("control").toString().size(), 56);
    QCOMPARE(stored.value("Quota").toString().size(), 76);
    QCOMPARE(Decrypt(stored.value("control").toString(), kSettingsPassPhrase), QString("MQPV"));
    QCOMPARE(Decrypt(stored.value("Quota").toString(), kSettingsPassPhrase),
             QString("A19F3DEAA0F3"));
  }

  // Lock all three commands, change the password, close, start again.
  void restartKeepsTheLocksAndThePassword() {
    TForm1& form = fx->create();
    fx->dialogs.clear();  // the start-up's own questions
    openWith(form, "MQPV");
    QTest::mouseClick(lockWindow().CheckBox1, Qt::LeftButton);
    QTest::mouseClick(lockWindow().CheckBox2, Qt::LeftButton);
    QTest::mouseClick(lockWindow().CheckBox3, Qt::LeftButton);
    // The handler is registered before CnButton6 is clicked, because the dialog that button opens
    // is modal. The first field takes the old password, the second the new one, and Return
    // confirms.
    whenModal<TMultiInputDialog>([](TMultiInputDialog& d) {
      QTest::keyClicks(d.edits.at(0), "MQPV");
      QTest::keyClicks(d.edits.at(1), "Kranich 7");
      QTest::keyClick(d.edits.at(1), Qt::Key_Return);
    });
    QTest::mouseClick(lockWindow().CnButton6, Qt::LeftButton);
    QCOMPARE(fx->dialogs.messages(), QStringList{"Password is changed"});
    // CnButton5 closes the lock window.
    QTest::mouseClick(lockWindow().CnButton5, Qt::LeftButton);
    QVERIFY(!lockWindow().isVisible());
    fx->close();

    // Both enciphered; neither the password nor the state stands in the file in clear.
    const QByteArray file = readFile(fx->storeFile());
    QVERIFY(!file.contains("Kranich"));
    QVERIFY(!file.contains("A19F3"));
    QCOMPARE(storedValues(*fx).value("Quota").toString().size(), 76);
    const QStringList messages = fx->dialogs.messages();
    QVERIFY(!messages.join('\n').contains("Kranich"));

    TForm1& again = fx->create();
    // An empty exitCodes means the second start ran to its end.
    QVERIFY(fx->exitCodes.isEmpty());
    // The stored locks apply from the start, before the lock window is ever opened. CnButton6 is
    // not among the guarded controls.
    QVERIFY(!again.CnButton1->isEnabled());
    QVERIFY(!again.CnButton5->isEnabled());
    QVERIFY(!again.DriveComboBox1->isEnabled());
    QVERIFY(!fx->form7->CnButton2->isEnabled());
    QVERIFY(again.CnButton6->isEnabled());
    fx->dialogs.clear();
    openWith(again, "MQPV");
    // The stored password has replaced the default, so MQPV is refused.
    QCOMPARE(fx->dialogs.messages(), QStringList{kWrongPassword});
    QVERIFY(!lockWindow().isVisible());
    openWith(again, "Kranich 7");
    QVERIFY(lockWindow().isVisible());
    QVERIFY(lockWindow().CheckBox1->isChecked());
    QVERIFY(lockWindow().CheckBox2->isChecked());
    QVERIFY(lockWindow().CheckBox3->isChecked());
    QVERIFY(!again.CnButton1->isEnabled());  // showing the window keeps the locks
  }

  // Each start stops with an OK-only box and exit code -1 and writes nothing back. The second
  // start therefore meets the same store and ends the same way.
  void unreadableLockStateEndsEveryStart() {
    storeValues(*fx, {{"Quota", kUnreadable}, {"CupFile", "/kept.cup"}});
    for (int start = 1; start <= 2; ++start) {
      fx->dialogs.clear();
      fx->exitCodes.clear();
      fx->create();
      // The last box of the start-up: nothing after it runs.
      QCOMPARE(fx->dialogs.messages().last(), lockStateUnreadableMessage());
      QCOMPARE(fx->dialogs.shown().last().kind, MsgKind::Confirmation);
      QCOMPARE(fx->dialogs.shown().last().buttons, MsgButtons(MsgButton::Ok));
      // The window title and the exit code show that the start-up went no further than the box.
      QVERIFY(!fx->form->windowTitle().contains("rev"));
      QCOMPARE(fx->exitCodes, QList<int>{-1});
      fx->close();
      // The program ended: nothing was written back.
      QCOMPARE(storedValues(*fx), (QJsonObject{{"Quota", kUnreadable}, {"CupFile", "/kept.cup"}}));
    }
  }

  // An undecipherable "control" raises no error. Its stored text is taken as the password, and on
  // close it is written back enciphered.
  void undecipherablePasswordIsTheStoredText() {
    storeValues(*fx, {{"control", kUnreadable}});
    TForm1& form = fx->create();
    for (const auto& shown : fx->dialogs.shown())
      QVERIFY(shown.kind != MsgKind::Error && !shown.text.contains(kUnreadable));
    QVERIFY(fx->exitCodes.isEmpty());
    openWith(form, kUnreadable);
    QVERIFY(lockWindow().isVisible());
    fx->close();
    const QString control = storedValues(*fx).value("control").toString();
    QVERIFY(control != kUnreadable);
    QCOMPARE(Decrypt(control, kSettingsPassPhrase), kUnreadable);
  }
};

QTEST_MAIN(ButtonLockTest)
#include "buttonlock_test.moc"
