#pragma once

#include <QList>
#include <optional>

#include "drives/drive.h"

namespace vantari {

// Gives the volumes their drive letters and keeps them while they stay mounted.
//
// The volume of "/" is c:. The others take the lowest free letter from d:; volumes that appear
// together (all of them at the first update) take theirs ordered by kind (fixed, network,
// removable), then by mount point. A volume keeps its letter until it is gone, so a card pulled
// and another plugged in may swap letters, but a drive in use never changes its letter. A volume
// for which no letter is left is not a drive until one frees up.
class DriveLetterTable {
 public:
  struct Changes {
    QList<Drive> removed;  // in letter order
    QList<Drive> added;    // in letter order
    bool empty() const { return removed.isEmpty() && added.isEmpty(); }
  };

  // Takes the volumes now mounted and returns what changed since the last update.
  Changes update(const QList<Volume>& volumes);

  // The drives, in letter order.
  const QList<Drive>& drives() const { return drives_; }
  // The drive with this letter (either case).
  std::optional<Drive> drive(QChar letter) const;

 private:
  QList<Drive> drives_;
};

}  // namespace vantari
