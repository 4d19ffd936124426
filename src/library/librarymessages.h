#pragma once

#include <QFileInfo>
#include <QString>

namespace vantari::librarymessage {

// The messages of "Save Task" and the task selection dialog when the CUP file is not as needed.
inline QString unreadable(const QString& path, const QString& reason) {
  return QStringLiteral("The CUP file \"%1\" could not be read.\r\n%2")
      .arg(QFileInfo(path).fileName(), reason);
}
inline QString noCupFile() {
  return QStringLiteral("No CUP file is loaded.");
}
inline QString unwritable(const QString& path, const QString& reason) {
  return QStringLiteral("The CUP file \"%1\" could not be written; it is unchanged.\r\n%2")
      .arg(QFileInfo(path).fileName(), reason);
}
inline QString noTaskSection() {
  return QStringLiteral(
      "The CUP file has no task section (no line with \"----\"). The task was not saved.");
}
inline QString emptySelection() {
  return QStringLiteral("The pilot's selection is empty. The task was not saved.");
}
inline QString noPointInFile() {
  return QStringLiteral("None of the selected points is in the CUP file. The task was not saved.");
}
inline QString tasksChanged() {
  return QStringLiteral(
      "The saved tasks in the CUP file have changed since they were listed. Nothing was "
      "deleted; the list now shows the file as it is.");
}
// The tooltip and description of "Select Task" and "Save Task" while the home field is empty.
inline QString noHomeField() {
  return QStringLiteral("Define a home field first: drag a turnpoint onto Home Field");
}

}  // namespace vantari::librarymessage
