#include "drives/drivetooltip.h"

namespace vantari {

// Builds a drive entry's tooltip and its screen reader text; driveDescription reuses the tooltip.
QString driveToolTip(const Drive& drive) {
  const Volume& v = drive.volume;
  QString tip = QStringLiteral("Mount point: ") + v.mountPoint + QLatin1Char('\n');
  // The label keeps its case here, unlike in the entry text.
  tip += v.label.isEmpty() ? QStringLiteral("No label") : QStringLiteral("Label: ") + v.label;
  if (v.kind == DriveKind::Network && !v.source.isEmpty())
    tip += QStringLiteral("\nShare: ") + v.source;
  return tip;
}

QString driveDescription(const Drive& drive) {
  QString kind;
  switch (drive.volume.kind) {
    case DriveKind::Removable:
      kind = QStringLiteral("Removable card");
      break;
    case DriveKind::Network:
      kind = QStringLiteral("Network drive");
      break;
    case DriveKind::Fixed:
      kind = QStringLiteral("Fixed drive, not a card");
      break;
  }
  // e.g. "Mount point: /\nNo label" becomes "Mount point: /. No label".
  return kind + QStringLiteral(". ") +
         driveToolTip(drive).replace(QLatin1Char('\n'), QStringLiteral(". "));
}

}  // namespace vantari
