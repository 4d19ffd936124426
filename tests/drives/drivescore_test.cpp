// The drive rules without a window: entry texts, finding the default, the drive of a folder,
// drive letters, the mount table and which mounts are drives, letter assignment.
#include <QtTest>

#include "drives/driveentries.h"
#include "drives/driveletters.h"
#include "drives/mountinfo.h"
#include "support/fakedrives.h"

using namespace vantari;
using vantari::test::volume;

// Lets DriveKind be a column type in the QTest data tables below.
Q_DECLARE_METATYPE(vantari::DriveKind)

namespace {

// The letter is kept as given, without changing its case, so the "upper-case letter" row reaches
// driveEntryText with 'G'.
Drive drive(char letter, DriveKind kind, const QString& mountPoint, const QString& label = {},
            const QString& source = {}) {
  return {QChar(letter), volume(kind, mountPoint, label, source)};
}

// Formats each drive as "letter=mountPoint" in list order, so table contents and change lists
// compare as plain strings.
QStringList letters(const QList<Drive>& drives) {
  QStringList out;
  for (const Drive& d : drives)
    out.append(QString(d.letter) + QLatin1Char('=') + d.volume.mountPoint);
  return out;
}

// A made-up system: block devices are the sources below /dev/ except /dev/loop*; sdb is a
// USB stick; labels come from a table.
VolumeProbe probe() {
  // A fake probe for selectVolumes, so the expected volumes do not depend on the machine running
  // the test.
  VolumeProbe p;
  // Excludes /dev/loop*, so the squashfs at /snap/core/1 is not a block device and is dropped.
  p.isBlockDevice = [](const MountInfoLine& l) {
    return l.source.startsWith("/dev/") && !l.source.startsWith("/dev/loop");
  };
  // Only /dev/sdb* counts as a removable device here, which covers /media/pilot/STICK and
  // /mnt/usb.
  p.isRemovableDevice = [](const MountInfoLine& l) { return l.source.startsWith("/dev/sdb"); };
  // The label says which device it came from, so the test can see which of two mounts of one
  // device was kept.
  p.label = [](const MountInfoLine& l) {
    return l.mountPoint == "/" ? QStringLiteral("System") : QStringLiteral("Label of ") + l.source;
  };
  return p;
}

}  // namespace

class DrivesCoreTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A fixed drive always shows the lower-cased label in brackets, even an empty "[]". A removable
  // drive shows only its letter. A network drive shows its lower-cased source. Letters are
  // lower-cased.
  void entryText_data() {
    QTest::addColumn<char>("letter");
    QTest::addColumn<DriveKind>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");
    QTest::newRow("removable") << 'e' << DriveKind::Removable << "CARD"
                               << "/dev/sdb1"
                               << "e:";
    QTest::newRow("fixed") << 'c' << DriveKind::Fixed << "Windows"
                           << ""
                           << "c: [windows]";
    QTest::newRow("fixed without label") << 'd' << DriveKind::Fixed << ""
                                         << ""
                                         << "d: []";
    QTest::newRow("network") << 'f' << DriveKind::Network << ""
                             << "//Server/Share"
                             << "f: //server/share";
    QTest::newRow("upper-case letter") << 'G' << DriveKind::Removable << ""
                                       << ""
                                       << "g:";
  }
  void entryText() {
    QFETCH(char, letter);
    QFETCH(DriveKind, kind);
    QFETCH(QString, label);
    QFETCH(QString, source);
    QFETCH(QString, text);
    // Every row uses the same mount point, so the text can only come from letter, kind, label and
    // source.
    QCOMPARE(driveEntryText(drive(letter, kind, "/x", label, source)), text);
  }

  // A network drive with no source falls back to the fixed form, giving "f: [share]".
  void networkWithoutRemoteNameShowsLabel() {
    Drive d = drive('f', DriveKind::Network, "/net", "Share");
    d.volume.source.clear();
    QCOMPARE(driveEntryText(d), QString("f: [share]"));
  }

  // findDriveEntry compares whole texts, ignoring case, and gives -1 when nothing matches. "c:"
  // alone does not match "c: [windows]", and a changed label misses too.
  void findDefault_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("index");
    QTest::newRow("same text") << "e:" << 1;
    QTest::newRow("upper case") << "C: [WINDOWS]" << 0;
    QTest::newRow("network, mixed case") << "F: //Server/SHARE" << 2;
    QTest::newRow("label changed") << "c: [win]" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("letter only of a fixed drive") << "c:" << -1;
  }
  void findDefault() {
    QFETCH(QString, value);
    QFETCH(int, index);
    QCOMPARE(findDriveEntry({"c: [windows]", "e:", "f: //server/share"}, value), index);
  }

  // Rows expect the deepest mount point that contains the folder as whole path components.
  // /home/pilot goes to d: and not c:, and /media/pilot/CARD2 is not under CARD, so it falls back
  // to the root at index 0.
  void driveOfFolder_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("index");
    QTest::newRow("below the card") << "/media/pilot/CARD/tasks" << 2;
    QTest::newRow("the card's root") << "/media/pilot/CARD" << 2;
    QTest::newRow("a name that only begins like it") << "/media/pilot/CARD2" << 0;
    QTest::newRow("home on the data disk") << "/home/pilot" << 1;
    QTest::newRow("anywhere else") << "/tmp" << 0;
  }
  void driveOfFolder() {
    QFETCH(QString, folder);
    QFETCH(int, index);
    const QList<Drive> drives = {drive('c', DriveKind::Fixed, "/"),
                                 drive('d', DriveKind::Fixed, "/home"),
                                 drive('e', DriveKind::Removable, "/media/pilot/CARD")};
    QCOMPARE(vantari::driveOfFolder(drives, folder), index);
    // Without the root drive, /tmp lies under no mount point and the result is -1.
    QCOMPARE(vantari::driveOfFolder(drives.mid(1), "/tmp"), -1);
  }

  // driveLetterOf gives the upper-case letter for a to z in either case. A digit, a colon, a null
  // char, é (0xE9) and '[' just after 'Z' give no value.
  void driveLetter_data() {
    QTest::addColumn<QChar>("c");
    QTest::addColumn<QChar>("letter");  // null: not a drive letter
    QTest::newRow("lower") << QChar('e') << QChar('E');
    QTest::newRow("upper") << QChar('E') << QChar('E');
    QTest::newRow("a") << QChar('a') << QChar('A');
    QTest::newRow("z") << QChar('z') << QChar('Z');
    QTest::newRow("digit") << QChar('5') << QChar();
    QTest::newRow("colon") << QChar(':') << QChar();
    QTest::newRow("none") << QChar() << QChar();
    QTest::newRow("accented letter") << QChar(0xE9) << QChar();
    QTest::newRow("after Z") << QChar('[') << QChar();
  }
  void driveLetter() {
    QFETCH(QChar, c);
    QFETCH(QChar, letter);
    const std::optional<QChar> got = driveLetterOf(c);
    // The value is only compared when the expected letter is not null.
    QCOMPARE(got.has_value(), !letter.isNull());
    if (got)
      QCOMPARE(*got, letter);
  }

  // Only the three lines with the "-" separator and its two following fields are kept. The empty
  // line, the garbage line and "/mnt/x" are dropped. Octal escapes are decoded: \040 to a space,
  // \134 to a backslash, \011 to a tab. The loop below feeds every prefix of a line ending in
  // broken escapes and only checks that parsing returns.
  void parseMountTable() {
    const QByteArray text =
        "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
        "61 28 8:17 / /media/pilot/MY\\040CARD rw,nosuid shared:40 master:2 - vfat /dev/sdb1 rw\n"
        "\n"
        "garbage line\n"
        "62 28 0:50 / /mnt/x rw\n"
        "63 28 0:51 /sub\\134dir /srv/a\\011b rw - tmpfs tmpfs rw\n";
    const QList<MountInfoLine> lines = parseMountInfo(text);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].mountPoint, QString("/"));
    QCOMPARE(lines[0].deviceId, QString("254:0"));
    QCOMPARE(lines[0].fsType, QString("ext4"));
    QCOMPARE(lines[0].source, QString("/dev/vda"));
    QCOMPARE(lines[1].mountPoint, QString("/media/pilot/MY CARD"));
    QCOMPARE(lines[1].fsType, QString("vfat"));
    QCOMPARE(lines[1].source, QString("/dev/sdb1"));
    QCOMPARE(lines[1].mountId, 61);
    QCOMPARE(lines[1].parentId, 28);
    QCOMPARE(lines[2].root, QString("/sub\\dir"));
    QCOMPARE(lines[2].mountPoint, QString("/srv/a\tb"));
    // Junk of every length never crashes the parser.
    for (int n = 0; n < 40; ++n)
      parseMountInfo(QByteArray("1 2 3:4 / /a - b c d \\0\\").left(n));
  }

  void whichMountsAreDrives() {
    const QByteArray text =
        "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
        "2 1 0:21 / /proc rw - proc proc rw\n"
        "3 1 0:6 / /dev rw - devtmpfs devtmpfs rw\n"
        "4 1 8:1 / /boot rw - ext4 /dev/sda1 rw\n"
        "5 4 8:2 / /boot/efi rw - vfat /dev/sda2 rw\n"
        "6 1 8:3 / /home rw - ext4 /dev/sda3 rw\n"
        "7 1 254:0 /srv/data /data rw - ext4 /dev/vda rw\n"   // bind mount of a folder
        "8 1 8:3 / /mnt/home-again rw - ext4 /dev/sda3 rw\n"  // the same device again
        "9 1 0:40 / /tmp rw - tmpfs tmpfs rw\n"               // no block device
        "10 1 0:41 / /mnt/nas rw - nfs4 nas:/export rw\n"
        "11 1 0:42 / /run/user/0/gvfs rw - fuse.gvfsd-fuse gvfsd-fuse rw\n"
        "12 1 8:17 / /media/pilot/STICK rw - vfat /dev/sdb1 rw\n"
        "13 1 8:33 / /run/media/pilot/CARD rw - exfat /dev/sdc1 rw\n"
        "14 1 0:43 / /media/pilot/RAM rw - tmpfs tmpfs rw\n"
        "15 1 8:18 / /mnt/usb rw - vfat /dev/sdb2 rw\n"
        "16 1 7:0 / /snap/core/1 ro - squashfs /dev/loop0 ro\n"
        "17 1 0:44 / /mnt/smb rw - cifs //Server/Share rw\n"
        "18 1 8:4 / /run/mount rw - ext4 /dev/sda4 rw\n"
        "19 1 8:5 / /srv rw - ext4 /dev/sda5 rw\n"
        "20 1 8:6 / /srv rw - ext4 /dev/sda6 rw\n"  // mounted over the one before
        "21 1 0:45 / /mnt/sshfs rw - fuse.sshfs pilot@host:/ rw\n";
    // The expected list below keeps mount-table order. Dropped are /proc, /dev and /tmp (no block
    // device), the loop device, the bind mount /data, the second mount of sda3, the gvfs fuse
    // mount, /boot, /boot/efi and /run/mount. sdc1 is not removable by the probe yet is expected
    // removable at /run/media, as is the tmpfs under /media.
    const QList<Volume> got = selectVolumes(parseMountInfo(text), probe());
    QStringList seen;
    for (const Volume& v : got) {
      const char* kind = v.kind == DriveKind::Fixed     ? "fixed"
                         : v.kind == DriveKind::Network ? "network"
                                                        : "removable";
      seen.append(v.mountPoint + " " + kind);
    }
    const QStringList expected = {"/ fixed",
                                  "/home fixed",
                                  "/mnt/nas network",
                                  "/media/pilot/STICK removable",
                                  "/run/media/pilot/CARD removable",
                                  "/media/pilot/RAM removable",
                                  "/mnt/usb removable",
                                  "/mnt/smb network",
                                  "/srv fixed",
                                  "/mnt/sshfs network"};
    QCOMPARE(seen, expected);
    // The root gets the probe's "System". /home is the first mount of sda3, so its label comes
    // from that device.
    QCOMPARE(got[0].label, QString("System"));
    QCOMPARE(got[1].label, QString("Label of /dev/sda3"));
    // got[8] is /srv: of the two mounts at /srv, the later one over it is the one kept.
    QCOMPARE(got[8].source, QString("/dev/sda6"));
    // A network drive names its share; no label is asked for.
    QCOMPARE(got[7].source, QString("//Server/Share"));
    // got[7] is /mnt/smb.
    QVERIFY(got[7].label.isEmpty());
  }

  void rootIsAlwaysADrive() {
    // A root file system mounted from a subvolume (root field not "/") is still c:.
    const QList<Volume> got =
        selectVolumes(parseMountInfo("1 0 0:30 /@ / rw - btrfs /dev/sda2 rw\n"), probe());
    // The root is kept even though its root field is "/@".
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0].mountPoint, QString("/"));
  }

  // The volumes are given in mixed order, yet the letters come out as the root, the other fixed
  // volumes, then network, then removable. All of them count as added on the first update.
  void lettersAtStart() {
    DriveLetterTable table;
    const auto changes =
        table.update({volume(DriveKind::Removable, "/media/a"),
                      volume(DriveKind::Network, "/mnt/nas"), volume(DriveKind::Fixed, "/srv"),
                      volume(DriveKind::Fixed, "/"), volume(DriveKind::Fixed, "/home")});
    const QStringList expected = {"c=/", "d=/home", "e=/srv", "f=/mnt/nas", "g=/media/a"};
    QCOMPARE(letters(table.drives()), expected);
    QCOMPARE(letters(changes.added), expected);
    QVERIFY(changes.removed.isEmpty());
    // Lookup ignores the letter's case; an unused letter gives null.
    QCOMPARE(table.drive('G')->volume.mountPoint, QString("/media/a"));
    QVERIFY(!table.drive('h'));
  }

  void lettersFollowPlugAndPull() {
    DriveLetterTable table;
    const Volume root = volume(DriveKind::Fixed, "/");
    const Volume a = volume(DriveKind::Removable, "/media/A");
    const Volume b = volume(DriveKind::Removable, "/media/B");
    table.update({root, a, b});
    QCOMPARE(letters(table.drives()), QStringList({"c=/", "d=/media/A", "e=/media/B"}));

    // A pulled: B keeps e:.
    auto changes = table.update({root, b});
    // Only A is reported, and B keeps e: rather than moving down to d:.
    QCOMPARE(letters(changes.removed), QStringList({"d=/media/A"}));
    QVERIFY(changes.added.isEmpty());
    QCOMPARE(letters(table.drives()), QStringList({"c=/", "e=/media/B"}));

    // C plugged in takes the lowest free letter, d:.
    const Volume c = volume(DriveKind::Fixed, "/media/C");
    // C is fixed but simply takes the free d:; drives already holding letters are not moved.
    changes = table.update({root, b, c});
    QCOMPARE(letters(changes.added), QStringList({"d=/media/C"}));

    // A remount (same mount point, same device, other options or label) changes nothing.
    Volume relabelled = b;
    // Changing only the label reports no change, yet the table holds the new label.
    relabelled.label = "NEW";
    changes = table.update({root, relabelled, c});
    QVERIFY(changes.empty());
    QCOMPARE(table.drive('e')->volume.label, QString("NEW"));

    // Another device at the same mount point is another volume.
    const Volume b2 = volume(DriveKind::Removable, "/media/B");
    // b2 is a separately made volume at the same mount point. It is reported as removed and added,
    // and gets e: back as the lowest free letter.
    changes = table.update({root, b2, c});
    QCOMPARE(letters(changes.removed), QStringList({"e=/media/B"}));
    QCOMPARE(letters(changes.added), QStringList({"e=/media/B"}));
  }

  void lettersRunOut() {
    // One root and 30 removable volumes named v00 to v29, more than the 24 letters c: to z:, so
    // v23 to v29 get no letter.
    QList<Volume> many = {volume(DriveKind::Fixed, "/")};
    for (int i = 0; i < 30; ++i)
      many.append(
          volume(DriveKind::Removable, QStringLiteral("/media/v%1").arg(i, 2, 10, QChar('0'))));
    DriveLetterTable table;
    table.update(many);
    QCOMPARE(table.drives().size(), 24);  // c: for /, d: to z: for v00 to v22
    QCOMPARE(table.drives().last().letter, QChar('z'));
    // When one goes, a volume that had no letter gets it.
    many.removeAt(1);
    // Removing v00 frees d:, which goes to v23, the first volume that had no letter.
    const auto changes = table.update(many);
    QCOMPARE(changes.removed.size(), 1);
    QCOMPARE(changes.added.size(), 1);
    QCOMPARE(changes.added[0].letter, QChar('d'));
    QCOMPARE(changes.added[0].volume.mountPoint, QString("/media/v23"));
  }
};

// No widgets are used here, so a core application is enough.
QTEST_GUILESS_MAIN(DrivesCoreTest)
#include "drivescore_test.moc"
