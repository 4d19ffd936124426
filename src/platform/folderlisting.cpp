/*
 * Lists a folder's file names; an empty path yields none instead of the current folder's.
 */
#include "platform/folderlisting.h"

#include <QDir>

namespace vantari {

QStringList fileNamesIn(const QString& folder) {
  if (folder.isEmpty())
    return {};
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace vantari
