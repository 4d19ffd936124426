#pragma once

namespace vantari {

// A point of the task in radians, north and east positive.
struct TaskCoord {
  double lat = 0.0;
  double lon = 0.0;
  // True once the last computation converted a turnpoint into this slot.
  bool written = false;
};

}  // namespace vantari
