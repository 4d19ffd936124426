// Task coordinates and the total distance.
#include "app/tform1.h"

namespace vantari {

void TForm1::SaveToArray(int, int) {}
void TForm1::RecalcList(int) {}
double TForm1::legDistance(int, int) const {
  return 0.0;
}
QString TForm1::totalDistance() const {
  return {};
}

}  // namespace vantari
