/*
 * Maps drives to their drive list entry text, and maps entry text, folders and characters back to
 * positions or letters.
 */
#include "drives/driveentries.h"

#include <QDir>

namespace vantari {

QString driveEntryText(const Drive& drive) {
  const QString head = QString(drive.letter.toLower()) + QLatin1Char(':');
  const Volume& v = drive.volume;
  switch (v.kind) {
    case DriveKind::Removable:
      return head;
    case DriveKind::Network:
      if (!v.source.isEmpty())
        return head + QLatin1Char(' ') + v.source.toLower();
      break;
    case DriveKind::Fixed:
      break;
  }
  // Fixed drives and network drives without a remote name both end here; a drive with no label
  // gives "c: []".
  return head + QStringLiteral(" [") + v.label.toLower() + QLatin1Char(']');
}

int findDriveEntry(const QStringList& entries, const QString& value) {
  if (value.isEmpty())
    return -1;
  for (int i = 0; i < entries.size(); ++i) {
    if (entries.at(i).compare(value, Qt::CaseInsensitive) == 0)
      return i;
  }
  return -1;
}

int driveOfFolder(const QList<Drive>& drives, const QString& folder) {
  const QString path = QDir::cleanPath(folder);
  int best = -1;
  qsizetype bestLength = -1;
  for (int i = 0; i < drives.size(); ++i) {
    const QString root = QDir::cleanPath(drives.at(i).volume.mountPoint);
    // Requiring a slash after the root keeps /media/card from holding /media/card2; the root "/"
    // holds every path.
    const bool holds =
        path == root || root == QLatin1String("/") || path.startsWith(root + QLatin1Char('/'));
    // For /media/x/a with roots "/" and "/media/x", lengths 1 and 8 make the second drive win;
    // with equal lengths the first found is kept.
    if (holds && root.size() > bestLength) {
      best = i;
      bestLength = root.size();
    }
  }
  return best;
}

std::optional<QChar> driveLetterOf(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'a' && u <= u'z')
    return QChar(char16_t(u - u'a' + u'A'));
  if (u >= u'A' && u <= u'Z')
    return c;
  return std::nullopt;
}

}  // namespace vantari
