/*
 * Finds the help file, reports it when it is missing, and hands a found file with its topic to the
 * shell's help viewer.
 */
#include "app/help.h"

#include <QFileInfo>

#include "app/appservices.h"
#include "platform/dialogs.h"
#include "platform/shellplatform.h"

namespace vantari {

// The path the shell remembers is tried first, else Vantari.chm in the program folder. The path is
// stored in the shell only once the file is found, so a missing file is looked for again next
// time.
void showHelpTopic(const AppServices& services, QWidget* parent, int topic, const QWidget* opener) {
  ShellPlatform* shell = services.shell;
  QString file = shell ? shell->helpFile : QString();
  if (file.isEmpty())
    file = services.programDir + QStringLiteral("Vantari.chm");
  if (!QFileInfo(file).isFile()) {
    services.dialogs->notice(parent, MsgKind::Plain,
                             QStringLiteral("The help file Vantari.chm was not found.\r\n"
                                            "Place it in the same folder as the program."));
    return;
  }
  if (!shell)
    return;
  shell->helpFile = file;
  QString error;
  if (!shell->showHelp(file, topic, opener ? opener : parent, &error))
    services.dialogs->notice(parent, MsgKind::Error, error);
}

}  // namespace vantari
