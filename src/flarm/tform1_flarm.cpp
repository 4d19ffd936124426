// "Copy to Drive" and "Check".
#include "app/tform1.h"

namespace vantari {

void TForm1::connectFlarm() {}
void TForm1::CnButton6Click() {}
void TForm1::CnButton7Click() {}

}  // namespace vantari
