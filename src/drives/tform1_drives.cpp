// The target drive list and the drive notifications.
#include "app/tform1.h"

namespace vantari {

void TForm1::connectDrives() {}
bool TForm1::DiskInDrive(QChar) {
  return false;
}
void TForm1::restoreDefaultDrive() {}
void TForm1::SHChangeNotify1DriveAdd(quint32, const QString&) {}
void TForm1::SHChangeNotify1DriveRemoved(quint32, const QString&) {}

}  // namespace vantari
