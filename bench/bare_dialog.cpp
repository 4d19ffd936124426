// The baseline of startup_bench: an application showing an empty dialog and nothing else.
// With --share-contexts it first sets Qt::AA_ShareOpenGLContexts, as the program did before
// its map module brought the browser engine's share context itself; with --text the dialog
// shows one line of text (what the font system costs any window with text).
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <cstring>

int main(int argc, char* argv[]) {
  const char* option = argc > 1 ? argv[1] : "";
  if (std::strcmp(option, "--share-contexts") == 0)
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Bare dialog"));
  if (std::strcmp(option, "--text") == 0)
    new QLabel(QStringLiteral("Total Distance: 177.0km"), &dialog);
  dialog.show();
  return app.exec();
}
