// Pilot and glider fields, glider types, "Set as Default".
#include "app/tform1.h"

namespace vantari {

void TForm1::connectPilot() {}
void TForm1::startGliderTypes() {}
void TForm1::LoadGliderTypes() {}
void TForm1::ComboBox1Change() {}
void TForm1::ComboBox7Change() {}
void TForm1::ComboBox2Change() {}
void TForm1::ComboBox4Change() {}
void TForm1::ComboBox5Change() {}
void TForm1::CnButton5Click() {}

}  // namespace vantari
