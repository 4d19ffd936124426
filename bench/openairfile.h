#pragma once

#include <QByteArray>

namespace vantari::bench {

// A national-size OpenAir file made up at run time: `count` airspaces over central Europe, a
// third of them circles or outlines with arcs, about 75 points an airspace once the arcs are cut.
QByteArray generatedOpenAir(int count);

}  // namespace vantari::bench
