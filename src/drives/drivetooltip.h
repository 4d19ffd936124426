#pragma once

#include <QString>

#include "drives/drive.h"

namespace vantari {

// What a drive list entry is, for its tooltip: the mount point and the volume label (and the
// share of a network drive), so that two cards can be told apart although their entry texts,
// which the stored default drive depends on, are alike.
//   Mount point: /media/pilot/SDCARD
//   Label: SDCARD              ("No label" when it has none)
//   Share: //server/share      (network drives only)
QString driveToolTip(const Drive& drive);

// What a screen reader says of a drive list entry besides its text: the kind of drive, then the
// tooltip's lines.
//   Removable card. Mount point: /media/pilot/SDCARD. Label: SDCARD
//   Fixed drive, not a card. Mount point: /. No label
QString driveDescription(const Drive& drive);

}  // namespace vantari
