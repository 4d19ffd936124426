#include "flarm/targetdrive.h"

#include "platform/drivesystem.h"

namespace vantari {

QString targetDriveRoot(QChar letter) {
  const std::optional<Drive> drive = DriveSystem::instance().drive(letter);
  return drive ? drive->volume.mountPoint : QString();
}

}  // namespace vantari
