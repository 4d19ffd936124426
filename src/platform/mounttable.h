#pragma once

#include <QPointer>
#include <QSocketNotifier>

#include "drives/drivesystem.h"

namespace vantari {

// The system's drives: the volumes of /proc/self/mountinfo (see selectVolumes), removable and
// USB block devices recognised from /sys/dev/block, the medium test by statvfs, and changes
// watched through the kernel's priority event on the mount table.
class MountTableDrives : public DriveSystem {
  Q_OBJECT
 public:
  MountTableDrives();
  ~MountTableDrives() override;

  // The mount table file; tests of the parser may point it elsewhere.
  QString mountTablePath = QStringLiteral("/proc/self/mountinfo");

 protected:
  std::optional<QList<Volume>> readVolumes() override;
  bool rootHasMedium(const QString& root) override;
  bool startWatching() override;
  void stopWatching() override;

 private:
  int fd_ = -1;
  QPointer<QSocketNotifier> notifier_;
};

}  // namespace vantari
