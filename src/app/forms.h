#pragma once

namespace vantari {

class TForm3;
class TForm5;
class TForm7;

// The secondary windows created hidden by the entry point before the main window.
struct SecondaryForms {
  TForm7* Form7 = nullptr;  // task selection
  TForm3* Form3 = nullptr;  // button lock
  TForm5* Form5 = nullptr;  // FLARM data check
};

}  // namespace vantari
