#include "drives/drivetooltip.h"

namespace vantari {

QString driveToolTip(const Drive& drive) {
  const Volume& v = drive.volume;
  QString tip = QStringLiteral("Mount point: ") + v.mountPoint + QLatin1Char('\n');
  tip += v.label.isEmpty() ? QStringLiteral("No label") : QStringLiteral("Label: ") + v.label;
  if (v.kind == DriveKind::Network && !v.source.isEmpty())
    tip += QStringLiteral("\nShare: ") + v.source;
  return tip;
}

}  // namespace vantari
