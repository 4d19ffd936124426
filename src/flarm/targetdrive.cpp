/*
 * Maps a drive letter to its mount point through the drive list, or returns an empty string.
 */
#include "flarm/targetdrive.h"

#include "drives/drivesystem.h"

namespace vantari {

QString targetDriveRoot(DriveSystem& drives, QChar letter) {
  const std::optional<Drive> drive = drives.drive(letter);
  return drive ? drive->volume.mountPoint : QString();
}

}  // namespace vantari
