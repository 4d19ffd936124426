#pragma once

#include <QString>

namespace vantari::importmessage {

// The messages of the task import besides those that name points (taskmatch.h).
inline QString refused(const QString& reason) {
  return QStringLiteral("The task was not imported.\r\n") + reason;
}
inline QString noCupFile() {
  return QStringLiteral(
      "No CUP file is loaded. A task is imported by matching its points to the turnpoints of "
      "the CUP file: load it first with \"Set CUP file\".");
}
inline QString noTaskLines(const QString& fileName) {
  return QStringLiteral(
             "The task was not imported.\r\n\"%1\" holds no task lines after its "
             "\"----\" line.")
      .arg(fileName);
}

}  // namespace vantari::importmessage
