#pragma once

#include <QChar>
#include <QString>

namespace vantari {

class DriveSystem;

// Root folder of the drive with this letter, as the drive list shows it; empty when there is no
// such drive.
QString targetDriveRoot(DriveSystem& drives, QChar letter);

}  // namespace vantari
