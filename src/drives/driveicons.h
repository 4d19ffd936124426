#pragma once

#include <QIcon>

#include "drives/drive.h"

namespace vantari {

// The small picture of a drive kind in the drive list: a memory card for removable drives, a
// disk for fixed ones, a disk on a network cable for network drives.
QIcon driveIcon(DriveKind kind);

}  // namespace vantari
