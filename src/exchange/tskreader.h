#pragma once

#include <QByteArray>
#include <QString>

#include "exchange/exchangereader.h"

namespace vantari {

// A task file of the XCSoar glide computer (.tsk, XML): the root element <Task> (else refused),
// at most 64 KiB. Each <Point> holds a <Waypoint name=...> with a <Location latitude=...
// longitude=...> and an <ObservationZone>; the points in file order are the course, start
// first and finish last. Optional alternative starts (type "OptionalStart") are no part of the
// course and are passed over. A .tsk file has no take-off. Element names are read in any letter
// case. A zone's radius or line length must be 1 to 100000 m (absent: the glide computer's
// default), a waypoint's altitude -1000 to 9000 m (absent: no height); else the file is refused.
ExchangeRead readTsk(const QByteArray& xml, const QString& source);

}  // namespace vantari
