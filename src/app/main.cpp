#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLoggingCategory>
#include <QTimer>

#include "app/appearance.h"
#include "app/opencupfile.h"
#include "app/programstate.h"
#include "app/tform1.h"
#include "core/programfolder.h"
#include "cup/cupcommandline.h"
#include "flarm/tform5.h"
#include "library/tform7.h"
#include "lock/tform3.h"
#include "platform/desktopshell.h"
#include "platform/mounttable.h"
#include "platform/qtdialogs.h"
#include "platform/singleinstance.h"

using namespace vantari;

namespace {

// Off unless switched on (QT_LOGGING_RULES="vantari.startup.info=true"): where the program found
// its own files, and when its main window stands.
Q_LOGGING_CATEGORY(lcStartup, "vantari.startup", QtWarningMsg)

// A later start asked for the main window: restore it if minimised and bring it to the front.
void restoreAndRaise(QWidget* window) {
  if (!window || !window->isVisible())
    return;
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
}

// The application icon in the sizes the desktop asks for, made from the project's SVG at build
// time.
QIcon applicationIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/vantari/appicon/%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The windows are laid out in logical pixels: the toolkit maps them to the desktop's device
  // pixel ratio (a desktop at 200 % draws each of them as two by two), and the program scales
  // them once more by the size of the screen in logical pixels.
  // No Qt::AA_ShareOpenGLContexts here: it loads the OpenGL driver before the first window. The
  // browser engine of the map gets its share context when the map module is loaded.
  QApplication app(argc, argv);
  const QStringList arguments = QApplication::arguments().mid(1);

  // One copy per user: a later start hands over to the running one and ends.
  SingleInstance instance(QStringLiteral("Vantari - Semaphore"));
  // A file to open goes to the running copy with its full path: that copy's folder may differ.
  if (instance.anotherRuns(arguments, commandLineCupFile(arguments, QDir::currentPath())))
    return 0;

  QApplication::setApplicationName(QStringLiteral("Vantari"));
  QApplication::setWindowIcon(applicationIcon());
  // The desktop entry that window managers match the windows with (Wayland's app id).
  QGuiApplication::setDesktopFileName(QStringLiteral("vantari"));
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
  services.programDir = programFilesDir(QApplication::applicationDirPath());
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
  QObject::connect(&instance, &SingleInstance::fileHandedOver, &form1,
                   [&form1](const QString& path) { openHandedOverCupFile(form1, path); });
  qCInfo(lcStartup, "program files: %s", qUtf8Printable(services.programDir));
  QApplication::processEvents();
  QTimer::singleShot(0, &form1, [&form1] {
    if (form1.isVisible())
      qCInfo(lcStartup, "main window shown: %s", qUtf8Printable(form1.windowTitle()));
  });
  form1.exec();
  return 0;
}
