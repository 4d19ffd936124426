/*
 * Builds the error texts that name a task point, with its entry trimmed of surrounding white space
 * and set in quotes.
 */
#include "task/taskpointmessages.h"

namespace vantari {

QString notAmongTurnpointsMessage(const QString& entry) {
  return QStringLiteral("The task point \"%1\" is not among the turnpoints of the CUP file !")
      .arg(entry.trimmed());
}

QString unreadableCoordinatesMessage(const QString& entry) {
  return QStringLiteral("The coordinates of the task point \"%1\" cannot be read !")
      .arg(entry.trimmed());
}

}  // namespace vantari
