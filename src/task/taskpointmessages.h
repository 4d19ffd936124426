#pragma once

#include <QString>

namespace vantari {

// The texts of the messages that name a task point the map or another instrument's task cannot
// place.

// The text of the message that names a task point without a turnpoint line.
QString notAmongTurnpointsMessage(const QString& entry);
// The text of the message that names a task point whose coordinates cannot be read.
QString unreadableCoordinatesMessage(const QString& entry);

}  // namespace vantari
