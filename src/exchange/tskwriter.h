#pragma once

#include <QByteArray>

#include "exchange/exchangetask.h"

namespace vantari {

// An XCSoar racing task file (.tsk, UTF-8 XML): the start as a line twice its radius long, the
// turnpoints and the finish as cylinders; no take-off, no landing.
QByteArray tskFile(const ExchangeTask& task);

}  // namespace vantari
