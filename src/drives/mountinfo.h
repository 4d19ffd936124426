#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "drives/drive.h"

namespace vantari {

// One line of /proc/<pid>/mountinfo.
struct MountInfoLine {
  int mountId = 0;
  int parentId = 0;
  QString deviceId;    // "major:minor"
  QString root;        // the folder of the file system that is mounted
  QString mountPoint;  // where it is mounted
  QString options;
  QString fsType;
  QString source;
  QString superOptions;
};

// Parses the mount table. Escaped characters (\040 for a blank ...) are decoded; lines that do
// not have the fields of a mount are skipped.
QList<MountInfoLine> parseMountInfo(const QByteArray& text);

// Decodes the octal escapes (\ooo) the kernel writes for blanks, TABs, line ends and backslashes.
QString unescapeMountField(const QByteArray& field);

bool isNetworkFileSystem(const QString& fsType);
// Mount points equal to or below /proc, /sys, /dev, /run (but not /run/media), /boot, /snap.
bool isSystemFolder(const QString& mountPoint);
// Mount points below /media/ or /run/media/.
bool isMediaFolder(const QString& mountPoint);

// What the mount table itself does not tell: answered from the system for the real table, by
// the test for a made-up one.
struct VolumeProbe {
  // Whether the mount's file system sits on a block device.
  std::function<bool(const MountInfoLine&)> isBlockDevice;
  // Whether that block device is flagged removable or sits on USB.
  std::function<bool(const MountInfoLine&)> isRemovableDevice;
  // The volume label; empty when it has none.
  std::function<QString(const MountInfoLine&)> label;
};

// The mounts that count as drives, in mount table order:
// - the mount at "/";
// - mounts of block devices outside the system folders;
// - network mounts;
// - anything below /media/ or /run/media/.
// Only a mount of a file system's own root counts (bind mounts of folders or files do not), a
// mount point mounted over shows the last mount only, and a device mounted twice counts once.
// Kind: below /media or /run/media, or a removable or USB block device: removable; a network
// file system: network; else fixed.
QList<Volume> selectVolumes(const QList<MountInfoLine>& lines, const VolumeProbe& probe);

}  // namespace vantari
