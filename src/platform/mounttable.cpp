#include "platform/mounttable.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include "drives/mountinfo.h"

namespace vantari {

namespace {

QByteArray readAllFrom(int fd) {
  QByteArray data;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      data.append(buffer, n);
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    break;
  }
  return data;
}

QString sysBlockDir(const QString& deviceId) {
  return QStringLiteral("/sys/dev/block/") + deviceId;
}

// The block device behind a mount as "major:minor": the mount's own device number when the
// kernel lists it as a block device, else the device node named as its source (btrfs and others
// report an anonymous device number of their own). Empty when there is none.
QString blockDeviceOf(const MountInfoLine& line) {
  if (QFileInfo::exists(sysBlockDir(line.deviceId)))
    return line.deviceId;
  if (line.source.startsWith(QLatin1String("/dev/"))) {
    struct stat st {};
    if (::stat(QFile::encodeName(line.source).constData(), &st) == 0 && S_ISBLK(st.st_mode))
      return QStringLiteral("%1:%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev));
  }
  return {};
}

bool flagSet(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) && f.read(8).trimmed() == "1";
}

bool isRemovableBlockDevice(const MountInfoLine& line) {
  const QString id = blockDeviceOf(line);
  if (id.isEmpty())
    return false;
  const QString dir = QFileInfo(sysBlockDir(id)).canonicalFilePath();
  if (dir.isEmpty())
    return false;
  if (dir.contains(QLatin1String("/usb")))
    return true;
  if (flagSet(dir + QStringLiteral("/removable")))
    return true;
  // A partition carries the flag on its disk.
  return QFileInfo::exists(dir + QStringLiteral("/partition")) &&
         flagSet(QFileInfo(dir).path() + QStringLiteral("/removable"));
}

QString volumeLabel(const MountInfoLine& line) {
  const QString name = QStorageInfo(line.mountPoint).name();
  if (!name.isEmpty())
    return name;
  // A RAM disk carries no volume label; its mount point folder names it instead.
  if (line.fsType == QLatin1String("tmpfs") || line.fsType == QLatin1String("ramfs"))
    return QDir(line.mountPoint).dirName();
  return {};
}

}  // namespace

MountTableDrives::MountTableDrives() = default;

MountTableDrives::~MountTableDrives() {
  stopWatching();
}

std::optional<QList<Volume>> MountTableDrives::readVolumes() {
  const int fd = ::open(QFile::encodeName(mountTablePath).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return std::nullopt;
  const QByteArray text = readAllFrom(fd);
  ::close(fd);
  VolumeProbe probe;
  probe.isBlockDevice = [](const MountInfoLine& l) { return !blockDeviceOf(l).isEmpty(); };
  probe.isRemovableDevice = isRemovableBlockDevice;
  probe.label = volumeLabel;
  return selectVolumes(parseMountInfo(text), probe);
}

bool MountTableDrives::rootHasMedium(const QString& root) {
  struct statvfs st {};
  return ::statvfs(QFile::encodeName(root).constData(), &st) == 0;
}

bool MountTableDrives::startWatching() {
  stopWatching();
  fd_ = ::open(QFile::encodeName(mountTablePath).constData(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0)
    return false;
  // The kernel marks the mount table with a priority event after every mount, unmount and
  // remount; reading it is not needed to clear the mark, the next poll does that.
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Exception, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { refresh(); });
  return true;
}

void MountTableDrives::stopWatching() {
  delete notifier_;
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace vantari
