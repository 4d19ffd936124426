/*
 * Turns the text of a mountinfo file into the volumes the drive list shows. parseMountInfo splits
 * each line into fields and decodes escapes through unescapeMountField. selectVolumes then keeps
 * only the last mount per mount point, drops mounts of sub-folders and repeated devices, and sorts
 * the rest with the folder tests and the caller's VolumeProbe, whose callbacks may each be empty.
 * The folder tests compare plain strings.
 */
#include "drives/mountinfo.h"

#include <QSet>

namespace vantari {

QString unescapeMountField(const QByteArray& field) {
  QByteArray out;
  out.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    const char c = field.at(i);
    // Needs three characters after the backslash; a shorter or non-octal sequence is copied as it
    // stands.
    if (c == '\\' && i + 3 < field.size()) {
      const char a = field.at(i + 1), b = field.at(i + 2), d = field.at(i + 3);
      const auto octal = [](char x) { return x >= '0' && x <= '7'; };
      if (octal(a) && octal(b) && octal(d)) {
        // e.g. \040 is 4*8+0 = 32, a blank, and \134 is 64+24+4 = 92, a backslash.
        out.append(char(((a - '0') << 6) | ((b - '0') << 3) | (d - '0')));
        i += 3;
        continue;
      }
    }
    out.append(c);
  }
  // Decoding into bytes first and only then from UTF-8 keeps names with multi-byte characters
  // whole.
  return QString::fromUtf8(out);
}

QList<MountInfoLine> parseMountInfo(const QByteArray& text) {
  QList<MountInfoLine> lines;
  for (const QByteArray& raw : text.split('\n')) {
    // Splitting on single blanks works because blanks inside fields are escaped.
    const QList<QByteArray> f = raw.split(' ');
    // Six fixed fields, optional fields, "-", then file system type, source and options.
    if (f.size() < 8)
      continue;
    qsizetype sep = -1;
    // The search starts after the six fixed fields, since the optional fields come before the
    // separator.
    for (qsizetype i = 6; i < f.size(); ++i) {
      if (f.at(i) == "-") {
        sep = i;
        break;
      }
    }
    // A separator in the last field leaves no file system type.
    if (sep < 0 || sep + 1 >= f.size())
      continue;
    MountInfoLine line;
    bool okId = false, okParent = false;
    line.mountId = f.at(0).toInt(&okId);
    line.parentId = f.at(1).toInt(&okParent);
    if (!okId || !okParent || !f.at(2).contains(':'))
      continue;
    line.deviceId = QString::fromLatin1(f.at(2));
    line.root = unescapeMountField(f.at(3));
    line.mountPoint = unescapeMountField(f.at(4));
    line.options = QString::fromLatin1(f.at(5));
    line.fsType = unescapeMountField(f.at(sep + 1));
    // The source and the super options may be absent; they then stay empty.
    if (sep + 2 < f.size())
      line.source = unescapeMountField(f.at(sep + 2));
    if (sep + 3 < f.size())
      line.superOptions = unescapeMountField(f.at(sep + 3));
    if (line.mountPoint.isEmpty() || line.fsType.isEmpty())
      continue;
    lines.append(line);
  }
  return lines;
}

bool isNetworkFileSystem(const QString& fsType) {
  static const QSet<QString> types = {
      QStringLiteral("nfs"),   QStringLiteral("nfs4"),  QStringLiteral("cifs"),
      QStringLiteral("smb3"),  QStringLiteral("smbfs"), QStringLiteral("fuse.sshfs"),
      QStringLiteral("sshfs"), QStringLiteral("ncpfs"), QStringLiteral("afs")};
  return types.contains(fsType);
}

namespace {

bool atOrBelow(const QString& path, QLatin1String folder) {
  // Checking the character after the prefix keeps /runx from matching /run, while /run/user
  // matches.
  return path == folder || (path.startsWith(folder) && path.at(folder.size()) == QLatin1Char('/'));
}

bool below(const QString& path, QLatin1String folder) {
  // At least one character must follow the slash: /media/x counts, while /media and /media/ do
  // not.
  return path.size() > folder.size() + 1 && path.startsWith(folder) &&
         path.at(folder.size()) == QLatin1Char('/');
}

}  // namespace

bool isMediaFolder(const QString& mountPoint) {
  return below(mountPoint, QLatin1String("/media")) ||
         below(mountPoint, QLatin1String("/run/media"));
}

bool isSystemFolder(const QString& mountPoint) {
  // Under /run only media folders are exempt: /run/media/x is not a system folder, but /run/media
  // itself is.
  if (atOrBelow(mountPoint, QLatin1String("/run")))
    return !isMediaFolder(mountPoint);
  for (const char* folder : {"/proc", "/sys", "/dev", "/boot", "/snap"}) {
    if (atOrBelow(mountPoint, QLatin1String(folder)))
      return true;
  }
  return false;
}

QList<Volume> selectVolumes(const QList<MountInfoLine>& lines, const VolumeProbe& probe) {
  // A mount point mounted over shows only its last mount.
  QList<const MountInfoLine*> visible;
  {
    QSet<QString> seen;
    // Walking from the end makes the first sighting of a mount point its last mount; prepend
    // restores table order.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
      if (!seen.contains(lines.at(i).mountPoint)) {
        seen.insert(lines.at(i).mountPoint);
        visible.prepend(&lines.at(i));
      }
    }
  }

  QList<Volume> volumes;
  QSet<QString> devices;
  // The volume of "/" claims its device first, so a second mount of it is not another drive.
  for (const MountInfoLine* l : visible) {
    if (l->mountPoint == QLatin1String("/"))
      devices.insert(l->deviceId);
  }
  for (const MountInfoLine* l : visible) {
    const bool isRoot = l->mountPoint == QLatin1String("/");
    if (!isRoot) {
      // A mount of a sub-folder (root other than "/") or of a device already claimed is dropped,
      // so the first visible mount of a device wins.
      if (l->root != QLatin1String("/") || devices.contains(l->deviceId))
        continue;
    }
    const bool network = isNetworkFileSystem(l->fsType);
    const bool media = isMediaFolder(l->mountPoint);
    // Network file systems skip the block test; an empty isBlockDevice counts as no block device.
    const bool block = !network && probe.isBlockDevice && probe.isBlockDevice(*l);
    // e.g. a block device at /boot is dropped, while one at /data is kept as fixed.
    if (!isRoot && !network && !media && !(block && !isSystemFolder(l->mountPoint)))
      continue;
    // Claiming the device here makes later mounts of it fail the check above.
    devices.insert(l->deviceId);

    Volume v;
    v.mountPoint = l->mountPoint;
    v.source = l->source;
    v.fsType = l->fsType;
    v.deviceId = l->deviceId;
    // Media folders are removable whatever the probe says; the removable test runs only for block
    // devices.
    if (media || (block && probe.isRemovableDevice && probe.isRemovableDevice(*l)))
      v.kind = DriveKind::Removable;
    else if (network)
      v.kind = DriveKind::Network;
    else
      v.kind = DriveKind::Fixed;
    // A network drive shows its remote name; the label is needed only when it has none.
    if ((!network || v.source.isEmpty()) && probe.label)
      v.label = probe.label(*l);
    volumes.append(v);
  }
  return volumes;
}

}  // namespace vantari
