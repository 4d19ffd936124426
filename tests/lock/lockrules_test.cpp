// The lock rules without a window: the three positions of the lock state, and the password and
// lock state as the settings keep them.
#include <QtTest>

#include "lock/lockstate.h"
#include "lock/lockstore.h"
#include "lock/settingscipher.h"

using namespace vantari;

// Lets LockedCommand serve as a column type in QTest data rows.
Q_DECLARE_METATYPE(LockedCommand)

namespace {

using Locks = QList<bool>;  // "Set CUP file", "Set as Default", "Delete"

// Builds one flag per command, in kLockedCommands order, which is the order the Locks alias names.
Locks locksOf(const QString& state) {
  Locks locks;
  for (const LockedCommand command : kLockedCommands)
    locks.append(isLocked(state, command));
  return locks;
}

const QString kUnreadable = QStringLiteral("bm90IGVuY2lwaGVyZWQgYnkgdGhpcyBwcm9ncmFtIGF0IGFsbA==");

}  // namespace

class LockRulesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void positionsOfTheLockState_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<Locks>("locks");
    QTest::newRow("default: all unlocked") << kDefaultLockState << Locks{false, false, false};
    QTest::newRow("all locked") << "A19F3AEDD0F3" << Locks{true, true, true};
    // Position 6 locks with "A", positions 8 and 9 with "D".
    QTest::newRow("all A: only Set CUP file") << "AAAAAAAAAAAA" << Locks{true, false, false};
    QTest::newRow("all D: all but Set CUP file") << "DDDDDDDDDDDD" << Locks{false, true, true};
    QTest::newRow("other characters unlock") << "xxxxxxxxxxxx" << Locks{false, false, false};
    // Six characters reach index 5 only, so just Set CUP file can be locked; positions past the
    // end count as unlocked.
    QTest::newRow("too short to have the positions") << "A19F3A" << Locks{true, false, false};
    QTest::newRow("empty") << "" << Locks{false, false, false};
  }
  void positionsOfTheLockState() {
    QFETCH(QString, state);
    QTEST(locksOf(state), "locks");
  }

  // setLocked changes one position in place. Locking writes "A" at index 5 or "D" at index 7 or 8,
  // and unlocking writes the other letter, whatever stood there before.
  void lockingWritesOnlyItsPosition_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<LockedCommand>("command");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("after");
    QTest::newRow("lock Set CUP file")
        << kDefaultLockState << LockedCommand::lcSetCupFile << true << "A19F3AEAA0F3";
    QTest::newRow("unlock Set CUP file")
        << "A19F3AEDD0F3" << LockedCommand::lcSetCupFile << false << "A19F3DEDD0F3";
    QTest::newRow("lock Set as Default")
        << kDefaultLockState << LockedCommand::lcSetAsDefault << true << "A19F3DEDA0F3";
    QTest::newRow("unlock Delete")
        << "A19F3AEDD0F3" << LockedCommand::lcDeleteTask << false << "A19F3AEDA0F3";
    QTest::newRow("unlock where another character stood")
        << "A19F3xExx0F3" << LockedCommand::lcSetAsDefault << false << "A19F3xEAx0F3";
    // "A19" is too short for index 8, so indices 3 to 7 are copied from kDefaultLockState
    // ("F3DEA") before "D" is written, giving nine characters.
    QTest::newRow("short state filled from the default")
        << "A19" << LockedCommand::lcDeleteTask << true << "A19F3DEAD";
  }
  void lockingWritesOnlyItsPosition() {
    QFETCH(QString, before);
    QFETCH(LockedCommand, command);
    QFETCH(bool, locked);
    setLocked(before, command, locked);
    QTEST(before, "after");
  }

  // An empty stored text gives the default MQPV, while an enciphered empty password stays empty.
  void passwordFromTheStoredText_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("password");
    QTest::newRow("none stored") << ""
                                 << "MQPV";
    QTest::newRow("enciphered") << Encrypt("Kranich 7", kSettingsPassPhrase) << "Kranich 7";
    QTest::newRow("enciphered empty password") << Encrypt("", kSettingsPassPhrase) << "";
    // Not ours to decipher: the stored text itself is the password.
    QTest::newRow("undecipherable") << kUnreadable << kUnreadable;
  }
  void passwordFromTheStoredText() {
    QFETCH(QString, stored);
    QTEST(lockPasswordFromStored(stored), "password");
  }

  // Only enciphered text is accepted, and a state stored in clear is refused like undecipherable
  // text. An empty store gives the default state.
  void lockStateFromTheStoredText_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("state");  // invalid: cannot be read
    QTest::newRow("none stored") << "" << QVariant(kDefaultLockState);
    QTest::newRow("enciphered") << Encrypt("A19F3AEDD0F3", kSettingsPassPhrase)
                                << QVariant("A19F3AEDD0F3");
    // A longer state is cut to its first 255 characters.
    QTest::newRow("cut to 255 characters")
        << Encrypt(QString(300, 'D'), kSettingsPassPhrase) << QVariant(QString(255, 'D'));
    QTest::newRow("undecipherable") << kUnreadable << QVariant();
    QTest::newRow("in clear") << "A19F3AEDD0F3" << QVariant();
  }
  void lockStateFromTheStoredText() {
    QFETCH(QString, stored);
    QFETCH(QVariant, state);
    const std::optional<QString> read = lockStateFromStored(stored);
    QCOMPARE(read.has_value(), state.isValid());
    if (read)
      QCOMPARE(*read, state.toString());
  }

  // storedLockValue enciphers a value, and both readers get the original back from it.
  void storedFormsReadBack() {
    const QString control = storedLockValue("Kranich 7");
    const QString quota = storedLockValue(kDefaultLockState);
    QCOMPARE(control.size(), 68);  // Base64 of 32 + 18 bytes
    QCOMPARE(quota.size(), 76);
    QCOMPARE(lockPasswordFromStored(control), QString("Kranich 7"));
    QCOMPARE(lockStateFromStored(quota), std::optional<QString>(kDefaultLockState));
  }
};

// Runs without a GUI, since these rules need no window.
QTEST_GUILESS_MAIN(LockRulesTest)
#include "lockrules_test.moc"
