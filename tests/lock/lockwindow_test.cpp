// The lock window on its own, with a host standing in for the main window: the boxes follow and
// write the lock state, every change takes effect at once, "Set Password" with its three
// answers, "Save + Close", "Help", and the keyboard.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "controls/multiinputbox.h"
#include "controls/whenmodal.h"
#include "lock/lockhost.h"
#include "lock/tform3.h"
#include "platform/scripteddialogs.h"

using namespace vantari;
using vantari::test::whenModal;

// Registers LockedCommand with Qt's meta-type system. It can then serve as a QTest data column,
// fetched with QFETCH in eachBoxLocksItsCommandAtOnce.
Q_DECLARE_METATYPE(LockedCommand)

namespace {

// Stands in for the main window. It keeps the lock state and password in plain fields that the
// tests set and read. It also logs each applyLock and showLockHelp call in order, so a test can
// compare the whole sequence at once.
class FakeHost : public LockHost {
 public:
  // One recorded applyLock call; the defaulted == lets QCOMPARE match whole lists of these.
  struct Applied {
    LockedCommand command;
    bool locked;
    bool operator==(const Applied&) const = default;
  };

  // init assigns a fresh FakeHost, so every test function starts from these two defaults with both
  // logs empty.
  QString state = kDefaultLockState;
  QString password = kDefaultLockPassword;
  QList<Applied> applied;
  QList<int> helpTopics;

  QString lockState() const override { return state; }
  void setLockState(const QString& s) override { state = s; }
  QString lockPassword() const override { return password; }
  void setLockPassword(const QString& p) override { password = p; }
  // Appends rather than overwrites, so a test sees how many calls came and in what order.
  void applyLock(LockedCommand command, bool locked) override { applied.append({command, locked}); }
  void showLockHelp(int topic) override { helpTopics.append(topic); }
};

using Checks = QList<bool>;

}  // namespace

class LockWindowTest : public QObject {
  Q_OBJECT

  ScriptedDialogs dialogs;
  // A member rather than a local, so the address handed to the window in init stays valid until
  // cleanup destroys the window.
  FakeHost host;
  // Rebuilt in init and reset in cleanup, so no window state carries over from one test function
  // to the next.
  std::unique_ptr<TForm3> form;

  // Relies on the object names CheckBox1 to CheckBox3 given to the boxes.
  QCheckBox* box(int n) { return form->findChild<QCheckBox*>(QString("CheckBox%1").arg(n)); }
  // Box order 1, 2, 3 matches the order of the Checks values in the data tables.
  Checks checks() { return {box(1)->isChecked(), box(2)->isChecked(), box(3)->isChecked()}; }

  // Answers the password dialog with the two entries, or cancels it.
  void answerPassword(const QString& original, const QString& fresh, bool ok) {
    // Captures by value because the handler runs later. The caller sets it up, then clicks
    // CnButton6, and by then this function has already returned.
    whenModal<TMultiInputDialog>([=](TMultiInputDialog& d) {
      QCOMPARE(d.windowTitle(), QString("PASSWORD"));
      QCOMPARE(d.labels.at(0)->text(), QString("Original"));
      QCOMPARE(d.labels.at(1)->text(), QString("New"));
      // Only the "Original" edit's limit of 30 characters is checked here.
      QCOMPARE(d.edits.at(0)->maxLength(), 30);
      QTest::keyClicks(d.edits.at(0), original);
      QTest::keyClicks(d.edits.at(1), fresh);
      // ok picks which button ends the dialog; false gives the "cancelled" row.
      QTest::mouseClick(ok ? d.OKButton : d.CancelButton, Qt::LeftButton);
    });
  }

 private Q_SLOTS:
  // Runs before each test function. It clears the recorded messages, resets the host and builds a
  // new window whose message dialogs are recorded in dialogs.
  void init() {
    dialogs.clear();
    // Assignment keeps the same object at the same address while resetting every field and both
    // logs.
    host = FakeHost();
    AppServices services;
    services.dialogs = &dialogs;
    form = std::make_unique<TForm3>(services);
    form->setHost(&host);
  }
  void cleanup() { form.reset(); }

  void windowAsDesigned() {
    QCOMPARE(form->windowTitle(), QString("Button Lock"));
    QCOMPARE(form->size(), QSize(315, 314));
    QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!form->isModal());
    QCOMPARE(form->findChild<QLabel*>("Bat1")->text(), QString("Button lock"));
    const QStringList rows{"Set CUP file", "Set as Default", "Delete (Task)"};
    for (int n = 1; n <= 3; ++n) {
      QCOMPARE(box(n)->text(), QString("LOCK"));
      // Each box says which command it locks, and its label button takes no focus.
      QCOMPARE(box(n)->accessibleName(), "LOCK " + rows.at(n - 1));
      // The label buttons are offset by one from the boxes: box 1 pairs with CnButton2 and box 3
      // with CnButton4.
      auto* label = form->findChild<QPushButton*>(QString("CnButton%1").arg(n + 1));
      QCOMPARE(label->text(), rows.at(n - 1));
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(form->CnButton6->text(), QString("Set Password"));
    QCOMPARE(form->CnButton5->text(), QString("Save + Close"));
    QCOMPARE(form->CnButton1->text(), QString("Help"));
  }

  void showingSetsTheBoxesAndTheControlsFromTheState_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<Checks>("checked");
    // kDefaultLockState leaves all three boxes unchecked.
    QTest::newRow("all unlocked") << kDefaultLockState << Checks{false, false, false};
    QTest::newRow("all locked") << "A19F3AEDD0F3" << Checks{true, true, true};
    QTest::newRow("Set as Default only") << "A19F3DEDA0F3" << Checks{false, true, false};
  }
  void showingSetsTheBoxesAndTheControlsFromTheState() {
    QFETCH(QString, state);
    QFETCH(Checks, checked);
    // Set before showing, since showLockWindow takes the boxes from the host's state.
    host.state = state;
    form->showLockWindow();
    QVERIFY(form->isVisible());
    QCOMPARE(form->focusWidget(), box(1));  // the keyboard starts at the first box
    QCOMPARE(checks(), checked);
    // Showing writes the state back, and the test expects the very value it read.
    QCOMPARE(host.state, state);  // written back unchanged
    // Showing applies each command once, in box order, with its box's value. For the "Set as
    // Default only" row that is false, true, false.
    const QList<FakeHost::Applied> applied{{LockedCommand::lcSetCupFile, checked[0]},
                                           {LockedCommand::lcSetAsDefault, checked[1]},
                                           {LockedCommand::lcDeleteTask, checked[2]}};
    QCOMPARE(host.applied, applied);
  }

  void eachBoxLocksItsCommandAtOnce_data() {
    QTest::addColumn<int>("checkBox");
    QTest::addColumn<LockedCommand>("command");
    QTest::addColumn<QString>("locked");
    QTest::newRow("Set CUP file") << 1 << LockedCommand::lcSetCupFile << "A19F3AEAA0F3";
    QTest::newRow("Set as Default") << 2 << LockedCommand::lcSetAsDefault << "A19F3DEDA0F3";
    QTest::newRow("Delete (Task)") << 3 << LockedCommand::lcDeleteTask << "A19F3DEAD0F3";
  }
  void eachBoxLocksItsCommandAtOnce() {
    QFETCH(int, checkBox);
    QFETCH(LockedCommand, command);
    QFETCH(QString, locked);
    form->showLockWindow();
    // Drops the calls made by showing, so only the click's applyLock is left to compare.
    host.applied.clear();

    QTest::mouseClick(box(checkBox), Qt::LeftButton);
    // QTEST compares against the "locked" column of the current row.
    QTEST(host.state, "locked");
    QCOMPARE(host.applied, (QList<FakeHost::Applied>{{command, true}}));
    // The keyboard does the same: Space unchecks the box again.
    box(checkBox)->setFocus();
    QTest::keyClick(box(checkBox), Qt::Key_Space);
    // Unchecking the only checked box brings the state back to kDefaultLockState, so each box
    // changes the state on its own.
    QCOMPARE(host.state, kDefaultLockState);
    QCOMPARE(host.applied.last(), (FakeHost::Applied{command, false}));
  }

  void setPassword_data() {
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("password");
    QTest::newRow("right original") << "MQPV"
                                    << "Kranich 7" << true << "Password is changed"
                                    << "Kranich 7";
    // An empty new password is accepted and stored as empty.
    QTest::newRow("empty new password") << "MQPV"
                                        << "" << true << "Password is changed"
                                        << "";
    // Differs from the accepted original only in letter case, and the password stays unchanged, so
    // the comparison is case-sensitive.
    QTest::newRow("wrong original") << "mqpv"
                                    << "Kranich 7" << true << "Original Password NOT corect!"
                                    << "MQPV";
    QTest::newRow("cancelled") << "MQPV"
                               << "Kranich 7" << false << "Password NOT changed"
                               << "MQPV";
  }
  void setPassword() {
    QFETCH(QString, original);
    QFETCH(QString, fresh);
    QFETCH(bool, ok);
    form->showLockWindow();
    answerPassword(original, fresh, ok);
    // This click opens the dialog that answerPassword's handler fills in and ends.
    QTest::mouseClick(form->CnButton6, Qt::LeftButton);
    QFETCH(QString, message);
    // Every row yields exactly one message, including cancel and a wrong original.
    QCOMPARE(dialogs.messages(), QStringList{message});
    QCOMPARE(dialogs.shown().at(0).kind, MsgKind::Confirmation);
    QCOMPARE(dialogs.shown().at(0).buttons, MsgButtons(MsgButton::Ok));
    QTEST(host.password, "password");
    // Setting the password leaves the lock window open.
    QVERIFY(form->isVisible());
  }

  // The keyboard alone: Enter after "Original" moves to "New" and does not answer the dialog;
  // Enter in "New" does, also with "New" left empty on purpose.
  void setPasswordByEnter_data() {
    QTest::addColumn<QString>("fresh");
    QTest::newRow("new password") << "Kranich 7";
    QTest::newRow("empty new password") << "";
  }
  void setPasswordByEnter() {
    QFETCH(QString, fresh);
    form->showLockWindow();
    bool openInNew = false;
    // Captures by reference so openInNew, written inside the handler, can be checked once the
    // keyClick that opened the dialog has returned.
    whenModal<TMultiInputDialog>([&](TMultiInputDialog& d) {
      // Types into whichever edit has focus, so the row also proves the dialog opens with focus in
      // "Original".
      QTest::keyClicks(d.focusWidget(), "MQPV");
      QTest::keyClick(d.focusWidget(), Qt::Key_Return);
      // Taken before typing the new text: the dialog must still be shown and focus must sit in the
      // second edit.
      openInNew = d.isVisible() && d.focusWidget() == d.edits.at(1);
      QTest::keyClicks(d.focusWidget(), fresh);
      QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    });
    form->CnButton6->setFocus();
    // Space on the focused button opens the dialog without the mouse.
    QTest::keyClick(form->CnButton6, Qt::Key_Space);
    QVERIFY(openInNew);
    QCOMPARE(dialogs.messages(), QStringList{"Password is changed"});
    QCOMPARE(host.password, fresh);
  }

  void saveAndCloseHidesWithTheStateInEffect() {
    form->showLockWindow();
    QTest::mouseClick(box(2), Qt::LeftButton);
    QTest::mouseClick(form->CnButton5, Qt::LeftButton);
    QVERIFY(!form->isVisible());
    // The same state as the "Set as Default" row of eachBoxLocksItsCommandAtOnce after one click
    // on box 2.
    QCOMPARE(host.state, QString("A19F3DEDA0F3"));
    // The last applyLock is still the box click's locked one, so closing does not undo the change.
    QCOMPARE(host.applied.last(), (FakeHost::Applied{LockedCommand::lcSetAsDefault, true}));
  }

  // Help sends exactly one topic to the host, 1009, and nothing more.
  void helpOpensTopic1009() {
    form->showLockWindow();
    QTest::mouseClick(form->CnButton1, Qt::LeftButton);
    QCOMPARE(host.helpTopics, QList<int>{1009});
  }
};

QTEST_MAIN(LockWindowTest)
#include "lockwindow_test.moc"
