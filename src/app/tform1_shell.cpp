// Start-up and shutdown of the main window, help and appearance.
#include "app/tform1.h"

namespace vantari {

void TForm1::connectShell() {}

void TForm1::FormCreate() {
  state().CountryFilter = QStringLiteral("..");
  state().CupLoaded = false;
  setWindowTitle(QStringLiteral("Vantari ") + GetAppVersion());
}

void TForm1::FormClose() {}

QString TForm1::GetAppVersion() const {
  return QStringLiteral("rev %1.%2.%3")
      .arg(VANTARI_VERSION_MAJOR)
      .arg(VANTARI_VERSION_MINOR)
      .arg(VANTARI_VERSION_PATCH);
}

void TForm1::ShowHelpTopic(int) {}
void TForm1::CnButton4Click() {
  ShowHelpTopic(1001);
}
void TForm1::CheckBox1Click() {}
void TForm1::ScaleAllForms(int) {}

}  // namespace vantari
