// The drive notifier: what it registers, how it passes notifications on (repeats, text case,
// message number, one and two paths), stopping, and its errors. The drive system is a fake one;
// notifications reach the notifier as the drive system posts them, through the owner's events.
#include <QtTest>

#include "core/error.h"
#include "drives/shchangenotify.h"
#include "support/fakedrives.h"

using namespace vantari;
using vantari::test::errorOf;
using vantari::test::FakeDrives;
using vantari::test::volume;

namespace {

// One handler call as the tests record it: the sender, the event code and both paths; the
// defaulted equality lets QCOMPARE match whole lists of calls.
struct Call {
  QObject* sender;
  quint32 flags;
  QString path1;
  QString path2;
  bool operator==(const Call&) const = default;
};

// Posts a notification to the owner as the drive system does and lets it be handled.
void deliver(QObject* owner, quint32 eventId, const QString& p1, const QString& p2 = {},
             quint32 message = 1024) {
  // postEvent hands the event to the queue and processEvents runs the owner's event handling at
  // once, so the handler has fired, or not, before the caller checks calls; the default message
  // 1024 equals a new notifier's MessageNo.
  QCoreApplication::postEvent(owner, new ShellNotifyEvent(message, eventId, p1, p2));
  QCoreApplication::processEvents();
}

}  // namespace

class ShChangeNotifyTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeDrives> drives;
  // Parent of the notifier: its events are where notifications arrive, and deleting it deletes the
  // notifier with it.
  std::unique_ptr<QObject> owner;
  // Not owned here: the owner deletes it, and after stopAndDestroyEndTheRegistration deletes it
  // directly the pointer is not used again.
  TSHChangeNotify* notify = nullptr;
  // Every handler call of the current test, in the order made; init empties it.
  QList<Call> calls;

  // A one-path handler that records its call with "-" as path2, so its entries are told apart from
  // a two-path handler's.
  TOneParmEvent record() {
    return [this](QObject* s, quint32 f, const QString& p) { calls.append({s, f, p, "-"}); };
  }

 private Q_SLOTS:
  // Runs before each test with four volumes of which only "/" and "/home" are fixed, so a
  // hard-drive-only registration has exactly two entries; the notifier is created on the owner and
  // bound to the drive system.
  void init() {
    drives = std::make_unique<FakeDrives>();
    drives->volumes = {volume(DriveKind::Fixed, "/"), volume(DriveKind::Fixed, "/home"),
                       volume(DriveKind::Removable, "/media/pilot/CARD"),
                       volume(DriveKind::Network, "/mnt/nas", {}, "//nas/share")};
    owner = std::make_unique<QObject>();
    notify = new TSHChangeNotify(owner.get(), *drives);
    calls.clear();
  }
  // The owner goes first because destroying the notifier ends its registration with the drive
  // system, as stopAndDestroyEndTheRegistration checks, so the drive system must still exist at
  // that moment.
  void cleanup() {
    owner.reset();  // destroys the notifier with it
    drives.reset();
  }

  // A new notifier: message number 1024, paths passed as given, fixed drives only, nothing
  // registered, and parented to the owner it was given.
  void defaults() {
    QCOMPARE(notify->MessageNo(), 1024u);
    QCOMPARE(notify->TextCase(), tcAsIs);
    QVERIFY(notify->HardDriveOnly());
    QCOMPARE(notify->NotifyCount(), 0);
    QCOMPARE(notify->parent(), owner.get());
  }

  // Execute with no handler assigned has nothing to listen for, so it registers nothing.
  void nothingRegisteredWithoutHandler() {
    notify->Execute();
    QCOMPARE(notify->NotifyCount(), 0);
    QVERIFY(drives->registered.isEmpty());
  }

  // With the fixed-drive filter off, the mask is the OR of the codes of the assigned handlers:
  // 0x100 for OnDriveAdd and 0x80 for OnDriveRemoved, as driveEventsFromTheDriveSystem shows, give
  // 0x180.
  void maskFromAssignedHandlers() {
    notify->OnDriveAdd = record();
    notify->OnDriveRemoved = record();
    notify->setHardDriveOnly(false);
    notify->Execute();
    QCOMPARE(drives->registered.size(), 1);
    QCOMPARE(drives->registered[0].mask, 0x180u);
    QCOMPARE(drives->registered[0].sources, 3);
    QCOMPARE(drives->registered[0].messageNo, 1024u);
    // The whole namespace: one entry without a folder.
    QCOMPARE(drives->registered[0].entries, QList<NotifyEntry>({NotifyEntry{QString(), true}}));
    QCOMPARE(notify->NotifyHandle(), drives->registered[0].handle);

    notify->OnRenameFolder = [](QObject*, quint32, const QString&, const QString&) {};
    notify->OnAssocChanged = [](QObject*, quint32, const QString&, const QString&) {};
    notify->OnCreate = record();
    notify->Execute();
    // Execute again replaces the registration.
    QCOMPARE(drives->registered.size(), 1);
    // 0x20000 and 0x8000000 are the codes handlersByCode sends to OnRenameFolder and
    // OnAssocChanged, and 0x2 is the bit OnCreate adds; a handler that does nothing still counts,
    // since the mask follows which handlers are assigned.
    QCOMPARE(drives->registered[0].mask, 0x180u | 0x20000u | 0x8000000u | 0x2u);
  }

  // With the default filter the entries are the fixed volumes in the drive system's order, and the
  // list the notifier keeps is the one it registered.
  void hardDriveOnlyListensToFixedDrives() {
    notify->OnDriveAdd = record();
    notify->Execute();
    QCOMPARE(notify->NotifyCount(), 2);
    const QList<NotifyEntry> expected = {{"/", true}, {"/home", true}};
    QCOMPARE(notify->NotifyEntries(), expected);
    QCOMPARE(drives->registered[0].entries, expected);

    // A card is not a fixed drive: its arrival is not reported; with every drive it is.
    drives->plug(volume(DriveKind::Removable, "/media/pilot/OTHER"));
    // plug posts through the drive system, so nothing arrives until the event loop runs.
    QCoreApplication::processEvents();
    QVERIFY(calls.isEmpty());
    // Turning the filter off is followed by Execute, which re-registers for every drive before the
    // next card is plugged.
    notify->setHardDriveOnly(false);
    notify->Execute();
    drives->plug(volume(DriveKind::Removable, "/media/pilot/THIRD"));
    QCoreApplication::processEvents();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].path1, QString("/media/pilot/THIRD"));
  }

  // A refused registration throws with this message and leaves no handle, no entries and no
  // registration behind.
  void refusedRegistration() {
    drives->refuse = true;
    notify->OnDriveAdd = record();
    QCOMPARE(errorOf([&] { notify->Execute(); }), QString("Could not register SHChangeNotify"));
    QCOMPARE(notify->NotifyCount(), 0);
    QVERIFY(drives->registered.isEmpty());
  }

  // 1024 is the lowest number accepted; a refused value leaves the previous one in place.
  void messageNoBelow1024() {
    QCOMPARE(errorOf([&] { notify->setMessageNo(1023); }),
             QString("MessageNo must be greater than or equal to 1024"));
    QCOMPARE(notify->MessageNo(), 1024u);
    notify->setMessageNo(1024);
    notify->setMessageNo(5000);
    QCOMPARE(notify->MessageNo(), 5000u);
  }

  // The notifier reads the owner's events even before Execute has run and passes on only those
  // whose message number equals MessageNo, so 1024 is ignored once MessageNo is 2000.
  void onlyItsOwnMessageNumber() {
    notify->OnDriveAdd = record();
    notify->setMessageNo(2000);
    deliver(owner.get(), 0x100, "/a", {}, 1024);
    QVERIFY(calls.isEmpty());
    deliver(owner.get(), 0x100, "/a", {}, 2000);
    QCOMPARE(calls.size(), 1);
    // Registered with that number, the drive system posts with it.
    notify->setHardDriveOnly(false);
    notify->Execute();
    QCOMPARE(drives->registered[0].messageNo, 2000u);
    drives->plug(volume(DriveKind::Removable, "/media/pilot/NEW"));
    QCoreApplication::processEvents();
    QCOMPARE(calls.size(), 2);
  }

  // Both changes are posted before a single processEvents and reach their handlers in posting
  // order; the sender handed on is the notifier, not the owner.
  void driveEventsFromTheDriveSystem() {
    notify->OnDriveAdd = [this](QObject* s, quint32 f, const QString& p) {
      calls.append({s, f, p, "add"});
    };
    notify->OnDriveRemoved = [this](QObject* s, quint32 f, const QString& p) {
      calls.append({s, f, p, "removed"});
    };
    notify->setHardDriveOnly(false);
    notify->Execute();
    drives->plug(volume(DriveKind::Removable, "/media/pilot/E"));
    drives->pull("/media/pilot/CARD");
    QCoreApplication::processEvents();
    // The code comes with its top bit cleared; one-path handlers get Path1.
    const QList<Call> expected = {{notify, 0x100, "/media/pilot/E", "add"},
                                  {notify, 0x80, "/media/pilot/CARD", "removed"}};
    QCOMPARE(calls, expected);
  }

  // Each row is a sequence of code:path notifications and the path1 values expected to reach the
  // one-path drive handlers; a notification equal to the last one passed on is dropped as a
  // repeat.
  void repeats_data() {
    QTest::addColumn<QStringList>("sequence");  // code:path, in order
    QTest::addColumn<QStringList>("passed");
    QTest::newRow("identical twice")
        << QStringList{"256:/media/a", "256:/media/a"} << QStringList{"/media/a"};
    QTest::newRow("differing in ASCII case")
        << QStringList{"256:/media/Card", "256:/MEDIA/cARD"} << QStringList{"/media/Card"};
    // Only ASCII letters are compared without case: é and É count as different paths, so both
    // pass.
    QTest::newRow("non-ASCII case differs") << QStringList{"256:/media/\u00e9", "256:/media/\u00c9"}
                                            << QStringList{"/media/\u00e9", "/media/\u00c9"};
    QTest::newRow("other path") << QStringList{"256:/media/a", "256:/media/b"}
                                << QStringList{"/media/a", "/media/b"};
    // A different code between two equal notifications makes the third a new event, because only
    // the last passed-on notification is compared.
    QTest::newRow("other code between")
        << QStringList{"256:/media/a", "128:/media/a", "256:/media/a"}
        << QStringList{"/media/a", "/media/a", "/media/a"};
    // An event without a handler is not remembered, so what follows it may still be a repeat.
    QTest::newRow("unhandled between")
        << QStringList{"256:/media/a", "2048:/x", "256:/media/a"} << QStringList{"/media/a"};
    // Top bit set or not: the same code.
    QTest::newRow("interrupt bit")
        << QStringList{"256:/media/a", "2147483904:/media/a"} << QStringList{"/media/a"};
  }
  // Splits each item at its first colon into code and path and delivers it with message 1024; in
  // the last row 2147483904 is 2147483648 + 256, the drive-add code with its top bit set, and is
  // dropped as a repeat of 256.
  void repeats() {
    QFETCH(QStringList, sequence);
    QFETCH(QStringList, passed);
    notify->OnDriveAdd = record();
    notify->OnDriveRemoved = record();
    for (const QString& item : sequence) {
      const qsizetype colon = item.indexOf(':');
      deliver(owner.get(), item.left(colon).toUInt(), item.mid(colon + 1));
    }
    QStringList got;
    for (const Call& c : calls)
      got.append(c.path1);
    QCOMPARE(got, passed);
  }

  // Upper and lower case change only ASCII letters: the ä stays as it is in every row.
  void textCase_data() {
    QTest::addColumn<int>("textCase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("as is") << int(tcAsIs) << "/media/Pilot/K\u00e4rtchen";
    QTest::newRow("upper") << int(tcUppercase) << "/MEDIA/PILOT/K\u00e4RTCHEN";
    QTest::newRow("lower") << int(tcLowercase) << "/media/pilot/k\u00e4rtchen";
  }
  void textCase() {
    QFETCH(int, textCase);
    QFETCH(QString, expected);
    notify->setTextCase(TTextCase(textCase));
    notify->OnRenameItem = [this](QObject* s, quint32 f, const QString& a, const QString& b) {
      calls.append({s, f, a, b});
    };
    // Both paths go through the same case change, and the handler is two-path so both are checked.
    deliver(owner.get(), 0x1, "/media/Pilot/K\u00e4rtchen", "/media/Pilot/K\u00e4rtchen");
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].path1, expected);
    QCOMPARE(calls[0].path2, expected);
  }

  void handlersByCode() {
    // Each code calls its own handler; two-path events get both paths.
    QStringList got;
    // one and two build recording handlers for one-path and two-path events; each entry holds the
    // name, the code in hexadecimal and the paths received.
    const auto one = [&](const char* name) {
      return [&got, name](QObject*, quint32 f, const QString& p) {
        got.append(QStringLiteral("%1 %2 %3").arg(name).arg(f, 0, 16).arg(p));
      };
    };
    const auto two = [&](const char* name) {
      return [&got, name](QObject*, quint32 f, const QString& a, const QString& b) {
        got.append(QStringLiteral("%1 %2 %3 %4").arg(name).arg(f, 0, 16).arg(a, b));
      };
    };
    notify->OnRenameItem = two("RenameItem");
    notify->OnMediaInserted = one("MediaInserted");
    notify->OnUpdateImage = one("UpdateImage");
    notify->OnDriveAddGUI = one("DriveAddGUI");
    notify->OnRenameFolder = two("RenameFolder");
    notify->OnAssocChanged = two("AssocChanged");
    deliver(owner.get(), 0x1, "/a", "/b");
    // 0x20 goes to a one-path handler, so its second path is dropped.
    deliver(owner.get(), 0x20, "/c", "/ignored");
    deliver(owner.get(), 0x8000, "/d");
    deliver(owner.get(), 0x10000, "/e");
    deliver(owner.get(), 0x20000, "/f", "/g");
    deliver(owner.get(), 0x8000000, "/h", "/i");
    // No OnDriveAdd is assigned in this test, so 0x100 adds no entry.
    deliver(owner.get(), 0x100, "/no handler");
    const QStringList expected = {"RenameItem 1 /a /b",       "MediaInserted 20 /c",
                                  "UpdateImage 8000 /d",      "DriveAddGUI 10000 /e",
                                  "RenameFolder 20000 /f /g", "AssocChanged 8000000 /h /i"};
    QCOMPARE(got, expected);
  }

  // notifyPath cuts the text at its first NUL character, keeps at most 260 characters, and leaves
  // an empty path empty.
  void pathsAsHandlersGetThem() {
    QCOMPARE(notifyPath(QString("/media/a") + QChar(u'\0') + "junk"), QString("/media/a"));
    QCOMPARE(notifyPath(QString(300, 'x')).size(), 260);
    QCOMPARE(notifyPath(QString()), QString());
  }

  // Stop clears the entries and the registration; after it the drive system posts nothing, so a
  // later plug calls no handler.
  void stopAndDestroyEndTheRegistration() {
    notify->OnDriveAdd = record();
    notify->setHardDriveOnly(false);
    notify->Execute();
    notify->Stop();
    QCOMPARE(notify->NotifyCount(), 0);
    QVERIFY(drives->registered.isEmpty());
    drives->plug(volume(DriveKind::Removable, "/media/pilot/LATE"));
    QCoreApplication::processEvents();
    QVERIFY(calls.isEmpty());

    // Execute after Stop registers again; deleting the notifier also unregisters, and a deleted
    // QObject leaves its parent's children, so cleanup does not delete it a second time.
    notify->Execute();
    QCOMPARE(drives->registered.size(), 1);
    delete notify;
    QVERIFY(drives->registered.isEmpty());
    // The owner's events no longer pass through it.
    deliver(owner.get(), 0x100, "/media/x");
    QVERIFY(calls.isEmpty());
  }

  // A VantariError thrown by a handler is caught and logged as a warning carrying its message;
  // ignoreMessage both hides that warning and fails the test if it is not logged.
  void handlerErrorStaysInside() {
    notify->OnDriveAdd = [](QObject*, quint32, const QString&) {
      throw VantariError(QStringLiteral("boom"));
    };
    QTest::ignoreMessage(QtWarningMsg, "TSHChangeNotify: handler failed: boom");
    deliver(owner.get(), 0x100, "/x");
  }

  // The end-session handler gets the notifier as sender and can set to true; QueryEndSession
  // returns the handler's answer, keeping the registration on false and stopping it on true.
  void endSessionQuery() {
    notify->OnDriveAdd = record();
    notify->setHardDriveOnly(false);
    notify->Execute();
    bool answer = false;
    notify->OnEndSessionQuery = [&](QObject* s, bool& can) {
      QCOMPARE(s, notify);
      QVERIFY(can);
      can = answer;
    };
    QVERIFY(!notify->QueryEndSession());
    QCOMPARE(notify->NotifyCount(), 1);
    answer = true;
    QVERIFY(notify->QueryEndSession());
    QCOMPARE(notify->NotifyCount(), 0);
    QVERIFY(drives->registered.isEmpty());
  }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, which postEvent and processEvents need.
QTEST_GUILESS_MAIN(ShChangeNotifyTest)
#include "shchangenotify_test.moc"
