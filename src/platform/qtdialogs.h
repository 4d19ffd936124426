#pragma once

#include "platform/dialogs.h"

namespace vantari {

// Real dialogs: QMessageBox, QInputDialog, QFileDialog.
class QtDialogs : public Dialogs {
 public:
  MsgButton message(QWidget* parent, MsgKind kind, const QString& text, MsgButtons buttons,
                    MsgButton defaultButton) override;
  bool inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                QString& value) override;
  QString openFile(QWidget* parent, const QString& filter, const QString& initialDir) override;
  QString saveFile(QWidget* parent, const QString& filter, const QString& suggestedPath,
                   const QString& defaultSuffix) override;
};

// Turns "SeeYou Cup File | *.CUP" into a Qt name filter that matches the extension in any
// letter case ("SeeYou Cup File (*.CUP *.cup)"), since real files are often written in small
// letters.
QString caseInsensitiveNameFilter(const QString& filter);

}  // namespace vantari
