// The drive list of the main window over a made-up set of drives: entry texts and pictures,
// the drive of the current folder, the default drive at start and after every drive event,
// DiskInDrive, and a refused registration.
#include <QComboBox>
#include <QDir>
#include <QtTest>

#include "core/error.h"
#include "drives/shchangenotify.h"
#include "settings/registryedit.h"
#include "support/fakedrives.h"
#include "support/mainwindowfixture.h"

using namespace vantari;
using vantari::test::errorOf;
using vantari::test::FakeDrives;
using vantari::test::MainWindowFixture;
using vantari::test::volume;

namespace {

// Settings key under the current user where SD_Drive is stored. The test's own writers and the
// window's RegistryEdit1 are both pointed here, so a default written by the test is the one the
// window reads.
const QString kKey = QStringLiteral("Software\\Korvatek\\Vantari\\");

// Used both for the short-lived TRegistryEdit objects of the tests and for the window's
// RegistryEdit1 in create(), so both address the same SD_Drive value.
void openSettings(TRegistryEdit& r) {
  r.setRootKey(TRootKey::rkCurrentUser);
  r.RegKey = kKey;
}

// Collects the item texts in list order, so one QCOMPARE checks both the texts and their order.
QStringList entries(const QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i)
    out.append(box->itemText(i));
  return out;
}

}  // namespace

// Each case gets a fresh fixture from init(). It adds volumes or stores SD_Drive before create()
// when the window must see them at creation, and calls restoreDefaultDrive() when the default
// selection and the notifier are under test.
class DriveListTest : public QObject {
  Q_OBJECT

  FakeDrives* drives = nullptr;  // the fixture's
  // Owns the window and the fake drives; `drives` points into it and is cleared in cleanup()
  // before the reset.
  std::unique_ptr<MainWindowFixture> fx;
  TForm1* form = nullptr;
  QComboBox* list = nullptr;
  // Working directory before the case; some cases move it with QDir::setCurrent, and cleanup()
  // puts it back so later cases start from the same place.
  QString savedCwd;
  // A removable volume without a label, made in init() but only seen by the window in cases that
  // append it to the volumes or plug it in.
  Volume card;

  // Creates the folder below the fixture's home and returns its path, so mount points exist and
  // QDir::setCurrent can enter them.
  QString folder(const QString& name) {
    const QString path = fx->home() + "/" + name;
    QDir().mkpath(path);
    return path;
  }

  // Writes SD_Drive as a string with its own TRegistryEdit. restoreDefaultDrive() reads it, and so
  // does the handling of each drive event, as the removal case below shows.
  void storeDefault(const QString& value) {
    TRegistryEdit r;
    openSettings(r);
    r.WriteString("SD_Drive", value);
  }
  // A stored value of another type: reading it fails in the settings store.
  void storeBrokenDefault() {
    TRegistryEdit r;
    openSettings(r);
    r.WriteInteger("SD_Drive", 5);
  }

  // Points the window's settings at kKey and clears the recorded dialogs, so later checks on
  // dialogs only see what the case itself caused.
  void create() {
    form = &fx->create();
    openSettings(*form->RegistryEdit1);
    list = form->DriveComboBox1;
    fx->dialogs.clear();
  }

 private Q_SLOTS:
  // Two fixed volumes, the root labelled Windows and a folder labelled DATA, which the window
  // lists as c: and d:.
  void init() {
    savedCwd = QDir::currentPath();
    fx = std::make_unique<MainWindowFixture>();
    drives = &fx->drives;
    card = volume(DriveKind::Removable, folder("card"));
    drives->volumes = {volume(DriveKind::Fixed, "/", "Windows"),
                       volume(DriveKind::Fixed, folder("data"), "DATA")};
  }
  // `drives` is cleared before fx.reset() destroys the fixture it points into.
  void cleanup() {
    QDir::setCurrent(savedCwd);
    drives = nullptr;
    fx.reset();
  }

  // The card is appended before the network volume, yet the network drive gets e: and the card f:.
  // Fixed drives show the lower-cased label in brackets, the network drive its lower-cased share,
  // and the removable drive only its letter.
  void entriesAndPictures() {
    drives->volumes.append(card);
    drives->volumes.append(volume(DriveKind::Network, folder("net"), {}, "//Server/Share"));
    create();
    QCOMPARE(entries(list), QStringList({"c: [windows]", "d: [data]", "e: //server/share", "f:"}));
    QVERIFY(!list->isEditable());
    // Each kind has its own picture.
    const auto image = [&](int i) { return list->itemIcon(i).pixmap(16, 16).toImage(); };
    // QIcon has no equality, so the icons are rendered to 16x16 images and compared by pixels.
    // Both fixed drives share one picture; network and removable each have their own.
    for (int i = 0; i < list->count(); ++i)
      QVERIFY(!list->itemIcon(i).isNull());
    QCOMPARE(image(0), image(1));
    QVERIFY(image(0) != image(2));
    QVERIFY(image(0) != image(3));
    QVERIFY(image(2) != image(3));
  }

  // Two cards have the same kind of entry text; the tooltips tell them apart, and the closed
  // list shows the one of the chosen entry.
  void entriesTellTheirVolumeInTooltips() {
    // Both removable entries show only their letter, so only the tooltips tell the card (f:) from
    // this one (g:).
    const Volume other = volume(DriveKind::Removable, folder("other"), "SPARE");
    drives->volumes.append(card);
    drives->volumes.append(other);
    drives->volumes.append(volume(DriveKind::Network, folder("net"), {}, "//Server/Share"));
    create();
    QCOMPARE(entries(list),
             QStringList({"c: [windows]", "d: [data]", "e: //server/share", "f:", "g:"}));
    // The item tooltip lists the mount point, then "Label:" or "No label", and for a network
    // volume a "Share:" line with the source in its original case.
    const auto tip = [&](int i) { return list->itemData(i, Qt::ToolTipRole).toString(); };
    QCOMPARE(tip(0), QString("Mount point: /\nLabel: Windows"));
    QCOMPARE(tip(2), "Mount point: " + fx->home() + "/net\nNo label\nShare: //Server/Share");
    QCOMPARE(tip(3), "Mount point: " + card.mountPoint + "\nNo label");
    QCOMPARE(tip(4), "Mount point: " + other.mountPoint + "\nLabel: SPARE");

    list->setCurrentIndex(4);
    QCOMPARE(list->toolTip(), tip(4));
    // After a drive event the list is filled anew; its tooltip follows the selection.
    storeDefault("f:");
    // With SD_Drive set to "f:", removing the second card and calling the removal handler directly
    // rebuilds the list without g:. It selects f: again, and the combo's tooltip becomes the
    // card's.
    drives->pull(other.mountPoint);
    form->SHChangeNotify1DriveRemoved(0x80, QString());
    QCOMPARE(list->currentText(), QString("f:"));
    QCOMPARE(list->toolTip(), "Mount point: " + card.mountPoint + "\nNo label");
    // With an empty stored default, the next event leaves no entry selected and the combo's
    // tooltip empty.
    storeDefault("");
    form->SHChangeNotify1DriveRemoved(0x80, QString());
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->toolTip(), QString());
  }

  // cwd is a folder name below the fixture's home. "card/tasks" lies under the card's mount point,
  // so e:; "data" is the DATA volume, so d:; "other" lies under no listed volume but the root, so
  // c:.
  void createdWithTheDriveOfTheCurrentFolder_data() {
    QTest::addColumn<QString>("cwd");
    QTest::addColumn<QString>("selected");
    QTest::newRow("on the card") << "card/tasks"
                                 << "e:";
    QTest::newRow("on the data disk") << "data"
                                      << "d: [data]";
    QTest::newRow("elsewhere") << "other"
                               << "c: [windows]";
  }
  void createdWithTheDriveOfTheCurrentFolder() {
    QFETCH(QString, cwd);
    QFETCH(QString, selected);
    drives->volumes.append(card);
    // setCurrent is checked because it fails when the folder does not exist, which would make the
    // case test the wrong drive.
    QVERIFY(QDir::setCurrent(folder(cwd)));
    // A default that cannot be read leaves the list as it was created.
    storeBrokenDefault();
    create();
    form->restoreDefaultDrive();
    QCOMPARE(list->currentText(), selected);
  }

  // The stored text must match a whole entry, ignoring case. "d: [old]" misses because the label
  // is part of the text, "x:" names no listed drive, and an empty value selects nothing.
  void defaultAtStart_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("selected");
    QTest::newRow("same text") << "d: [data]"
                               << "d: [data]";
    QTest::newRow("other case") << "C: [WINDOWS]"
                                << "c: [windows]";
    QTest::newRow("card") << "E:"
                          << "e:";
    QTest::newRow("label changed") << "d: [old]"
                                   << "";
    QTest::newRow("absent drive") << "x:"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
  }
  void defaultAtStart() {
    QFETCH(QString, stored);
    QFETCH(QString, selected);
    drives->volumes.append(card);
    storeDefault(stored);
    create();
    form->restoreDefaultDrive();
    QCOMPARE(list->currentText(), selected);
    // The index must be negative exactly when no text is expected, so an empty result can only
    // mean nothing is selected.
    QCOMPARE(list->currentIndex() < 0, selected.isEmpty());
    // Then the notifier runs, for drives coming and going anywhere.
    QCOMPARE(drives->registered.size(), 1);
    QCOMPARE(drives->registered[0].mask, 0x180u);
    QCOMPARE(drives->registered[0].entries, QList<NotifyEntry>({NotifyEntry{QString(), true}}));
  }

  // Without a stored default, restoring selects nothing rather than the first entry.
  void noDefaultStored() {
    create();
    form->restoreDefaultDrive();
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->currentText(), QString());
  }

  // The stored e: is absent at start, so nothing is selected. Plugging the card is reported
  // through events, hence the QTRY waits until the list is rebuilt and e: is chosen.
  void defaultCardPluggedAndPulled() {
    storeDefault("e:");
    create();
    form->restoreDefaultDrive();
    QCOMPARE(list->currentText(), QString());

    drives->plug(card);
    QTRY_COMPARE(entries(list), QStringList({"c: [windows]", "d: [data]", "e:"}));
    QTRY_COMPARE(list->currentText(), QString("e:"));

    // Another drive arriving: the default stays selected.
    drives->plug(volume(DriveKind::Network, folder("net"), {}, "//nas/x"));
    // The network volume takes f:, since the card holds e:.
    QTRY_COMPARE(list->count(), 4);
    QCOMPARE(list->currentText(), QString("e:"));

    // When the card is pulled, its e: goes, the network drive keeps f:, and the default is absent
    // again, so nothing is selected.
    drives->pull(card.mountPoint);
    QTRY_COMPARE(entries(list), QStringList({"c: [windows]", "d: [data]", "f: //nas/x"}));
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->currentText(), QString());
  }

  void driveEventWithoutUsableDefault_data() {
    QTest::addColumn<bool>("broken");
    QTest::newRow("none stored") << false;
    QTest::newRow("unreadable") << true;
  }
  // Whether SD_Drive is missing or unreadable, an entry picked by hand is dropped at the next
  // drive event.
  void driveEventWithoutUsableDefault() {
    QFETCH(bool, broken);
    if (broken)
      storeBrokenDefault();
    create();
    form->restoreDefaultDrive();
    // The pilot's own choice does not survive a drive event.
    list->setCurrentIndex(1);
    drives->plug(card);
    QTRY_COMPARE(list->count(), 3);
    QTRY_COMPARE(list->currentIndex(), -1);
    QCOMPARE(list->currentText(), QString());
  }

  void severalDrivesAtOnce() {
    storeDefault("f:");
    create();
    form->restoreDefaultDrive();
    // Two drives in one change: two notifications, handled one inside the other.
    drives->volumes.append(card);
    // Two cards appear in one refresh. Both are added as e: and f:, and after all handling the
    // stored f: is selected.
    drives->volumes.append(volume(DriveKind::Removable, folder("card2")));
    drives->refresh();
    QTRY_COMPARE(list->count(), 4);
    QTRY_COMPARE(list->currentText(), QString("f:"));
  }

  void identicalNotificationHandledOnce() {
    storeDefault("e:");
    drives->volumes.append(card);
    create();
    form->restoreDefaultDrive();
    // Posts the same notification event to the window and processes it at once, so the effect can
    // be checked without waiting.
    const auto post = [&] {
      QCoreApplication::postEvent(form,
                                  new ShellNotifyEvent(1024, 0x80000100, card.mountPoint, {}));
      QCoreApplication::processEvents();
    };
    // Clearing the selection first means only the handling of the event can select e: again.
    list->setCurrentIndex(-1);
    post();
    QCOMPARE(list->currentText(), QString("e:"));
    // A handled notification selects the default again; the repeat is not handled.
    list->setCurrentIndex(-1);
    // The second, identical event is not handled, so the cleared selection stays.
    post();
    QCOMPARE(list->currentIndex(), -1);
  }

  // Letter case is ignored. e is listed but has no medium, and q is not listed, so both give false
  // without an error. A digit, a colon or a null QChar raises "Not a valid drive ID".
  void diskInDrive_data() {
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QString>("result");  // "true", "false" or the error
    QTest::newRow("c") << QChar('c') << "true";
    QTest::newRow("C") << QChar('C') << "true";
    QTest::newRow("card reader without card, e") << QChar('e') << "false";
    QTest::newRow("card reader without card, E") << QChar('E') << "false";
    QTest::newRow("no such drive") << QChar('q') << "false";
    QTest::newRow("5") << QChar('5') << "Not a valid drive ID";
    QTest::newRow("empty list text") << QChar() << "Not a valid drive ID";
    QTest::newRow("colon") << QChar(':') << "Not a valid drive ID";
  }
  void diskInDrive() {
    QFETCH(QChar, letter);
    QFETCH(QString, result);
    drives->volumes.append(card);
    // Marks the card's mount point as having no medium, which DiskInDrive reports as false.
    drives->withoutMedium.insert(card.mountPoint);
    create();
    QString got;
    // errorOf returns the raised error's text, or empty when none was raised; `got` is only set
    // when no error was raised.
    const QString error = errorOf([&] { got = form->DiskInDrive(letter) ? "true" : "false"; });
    QCOMPARE(error.isEmpty() ? got : error, result);
    // Neither an answer nor an error shows a dialog.
    QVERIFY(fx->dialogs.shown().isEmpty());
  }

  // The fake refuses registration. restoreDefaultDrive() then raises the error, but the stored d:
  // is already selected.
  void refusedRegistration() {
    drives->refuse = true;
    storeDefault("d: [data]");
    create();
    QCOMPARE(errorOf([&] { form->restoreDefaultDrive(); }),
             QString("Could not register SHChangeNotify"));
    QCOMPARE(list->currentText(), QString("d: [data]"));
    // Drives are no longer followed; the list stays as built.
    drives->plug(card);
    // No change is expected here, so a fixed wait is used instead of QTRY, which only waits for a
    // change to appear.
    QTest::qWait(50);
    QCOMPARE(list->count(), 2);
  }
};

// QTEST_MAIN builds the application object the window's widgets need.
QTEST_MAIN(DriveListTest)
#include "drivelist_test.moc"
