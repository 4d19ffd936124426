#pragma once

#include <QFlags>
#include <QString>

class QWidget;

namespace vantari {

// The kinds of message box the program shows; a plain box has no icon.
enum class MsgKind { Warning, Error, Information, Confirmation, Plain };

enum class MsgButton { None = 0, Ok = 1, Yes = 2, No = 4, Cancel = 8 };
Q_DECLARE_FLAGS(MsgButtons, MsgButton)

// The one seam through which every message box, input box and file dialog passes.
// The program uses the Qt implementation; tests put a scripted one in its place.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Shows a message box and returns the button that closed it.
  virtual MsgButton message(QWidget* parent, MsgKind kind, const QString& text, MsgButtons buttons,
                            MsgButton defaultButton) = 0;

  // One-line input box. Returns false when cancelled; `value` holds the initial text on entry
  // and the typed text on return.
  virtual bool inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                        QString& value) = 0;

  // File-open dialog. `filter` is in the program's "Description | *.EXT" form. Returns the
  // chosen path, or an empty text when cancelled.
  virtual QString openFile(QWidget* parent, const QString& filter, const QString& initialDir) = 0;

  // File-save dialog, `filter` as for openFile, offering `suggestedPath` (folder and name).
  // A name chosen without extension gets `defaultSuffix` (without dot; none when empty) before
  // the dialog asks whether to replace a file of that name. Returns the chosen path, or an empty
  // text when cancelled. The caller asks before it replaces a file only where the dialog does
  // not.
  virtual QString saveFile(QWidget* parent, const QString& filter, const QString& suggestedPath,
                           const QString& defaultSuffix) = 0;

  // Convenience: a box with a single OK button.
  void notice(QWidget* parent, MsgKind kind, const QString& text) {
    message(parent, kind, text, MsgButton::Ok, MsgButton::Ok);
  }
  // Convenience: a Yes/No question; true on Yes.
  bool ask(QWidget* parent, const QString& text, MsgButton defaultButton) {
    return message(parent, MsgKind::Confirmation, text, MsgButtons(MsgButton::Yes) | MsgButton::No,
                   defaultButton) == MsgButton::Yes;
  }
};

}  // namespace vantari

Q_DECLARE_OPERATORS_FOR_FLAGS(vantari::MsgButtons)
