#include <QApplication>
#include <QDir>

#include "app/programstate.h"
#include "app/tform1.h"
#include "flarm/tform5.h"
#include "library/tform7.h"
#include "lock/tform3.h"
#include "platform/qtdialogs.h"

using namespace vantari;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vantari"));

  QtDialogs dialogs;
  ProgramState state;
  AppServices services;
  services.dialogs = &dialogs;
  services.arguments = QApplication::arguments().mid(1);
  services.programDir = QDir(QApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
  services.dataDir = defaultDataDir();

  SecondaryForms forms;
  TForm7 form7(state, services);
  TForm3 form3(services);
  TForm5 form5(services);
  forms.Form7 = &form7;
  forms.Form3 = &form3;
  forms.Form5 = &form5;

  TForm1 form1(state, services, forms);
  QApplication::processEvents();
  form1.exec();
  return 0;
}
