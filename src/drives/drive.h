#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace vantari {

// The kinds of drive the drive list shows. The order is the order in which volumes present at
// start-up take their letters.
enum class DriveKind { Fixed = 0, Network = 1, Removable = 2 };

// A mounted volume that counts as a drive.
struct Volume {
  QString mountPoint;  // the drive's root folder
  QString source;      // the mount source: a device, or the remote name of a network share
  QString fsType;
  QString deviceId;  // "major:minor" of the mounted file system
  QString label;     // volume label; empty when it has none
  DriveKind kind = DriveKind::Fixed;

  // The same volume across two reads of the mount table.
  QString key() const { return mountPoint + QLatin1Char('\n') + deviceId; }
  bool operator==(const Volume&) const = default;
};

// A volume with its drive letter (lower case, 'c' to 'z').
struct Drive {
  QChar letter;
  Volume volume;
  bool operator==(const Drive&) const = default;
};

}  // namespace vantari
