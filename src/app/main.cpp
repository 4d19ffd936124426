#include <QApplication>
#include <QDir>

#include "app/appearance.h"
#include "app/programstate.h"
#include "app/tform1.h"
#include "flarm/tform5.h"
#include "library/tform7.h"
#include "lock/tform3.h"
#include "platform/desktopshell.h"
#include "platform/mounttable.h"
#include "platform/qtdialogs.h"
#include "platform/singleinstance.h"

using namespace vantari;

namespace {

// A later start asked for the main window: restore it if minimised and bring it to the front.
void restoreAndRaise(QWidget* window) {
  if (!window || !window->isVisible())
    return;
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
}

}  // namespace

int main(int argc, char* argv[]) {
  // The windows are laid out in pixels and scaled once by the program itself at start-up; the
  // toolkit must not scale them a second time.
  if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  const QStringList arguments = QApplication::arguments().mid(1);

  // One copy per user: a later start hands over to the running one and ends.
  SingleInstance instance(QStringLiteral("Vantari - Semaphore"));
  if (instance.anotherRuns(arguments))
    return 0;

  QApplication::setApplicationName(QStringLiteral("Vantari"));
  QtDialogs dialogs;
  if (!applyNamedStyle(kLightStyleName)) {
    dialogs.notice(nullptr, MsgKind::Error,
                   QStringLiteral("Style \"%1\" could not be set.").arg(kLightStyleName));
  }

  DesktopShell shell;  // its help file path starts empty
  MountTableDrives drives;
  ProgramState state;
  AppServices services;
  services.dialogs = &dialogs;
  services.drives = &drives;
  services.arguments = arguments;
  services.programDir = QDir(QApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
  services.dataDir = defaultDataDir();
  services.shell = &shell;

  TForm1* mainWindow = nullptr;
  QObject::connect(&instance, &SingleInstance::restoreRequested,
                   [&mainWindow] { restoreAndRaise(mainWindow); });
  instance.listen();

  TForm7 form7(state, services);
  TForm3 form3(services);
  TForm5 form5(services);
  SecondaryForms forms;
  forms.Form7 = &form7;
  forms.Form3 = &form3;
  forms.Form5 = &form5;

  TForm1 form1(state, services, forms);
  mainWindow = &form1;
  QApplication::processEvents();
  form1.exec();
  return 0;
}
