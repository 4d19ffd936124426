/*
 * Each call first appends a Shown record and then takes the next Answer from one shared queue,
 * whatever kind of answer it was queued as. An empty queue gives each box its fallback answer.
 * Tests read the record through shown() or messages().
 */
#include "platform/scripteddialogs.h"

#include <QFileInfo>

namespace vantari {

MsgButton ScriptedDialogs::message(QWidget*, MsgKind kind, const QString& text, MsgButtons buttons,
                                   MsgButton defaultButton) {
  // The record is added before answering, so boxes answered by a fallback are recorded too.
  shown_.append({Type::Message, kind, text, {}, buttons, defaultButton, {}, {}});
  if (answers_.isEmpty()) {
    if (defaultButton != MsgButton::None)
      return defaultButton;
    // Without a default button, the answer is Ok when offered, else No, even when No is not among
    // the buttons.
    return buttons.testFlag(MsgButton::Ok) ? MsgButton::Ok : MsgButton::No;
  }
  // Only the button field is read, so an entry queued by answerInput gives MsgButton::None.
  return answers_.dequeue().button;
}

bool ScriptedDialogs::inputBox(QWidget*, const QString& caption, const QString& prompt,
                               QString& value) {
  shown_.append({Type::Input, MsgKind::Information, prompt, caption, {}, MsgButton::None, {}, {}});
  if (answers_.isEmpty()) {
    value.clear();
    return false;
  }
  const Answer a = answers_.dequeue();
  // A rejected answer empties `value`, as the real input box does.
  value = a.accepted ? a.text : QString();
  return a.accepted;
}

QString ScriptedDialogs::openFile(QWidget*, const QString& filter, const QString& initialDir) {
  shown_.append(
      {Type::OpenFile, MsgKind::Information, filter, {}, {}, MsgButton::None, initialDir, {}});
  if (answers_.isEmpty())
    return {};
  return answers_.dequeue().text;
}

QString ScriptedDialogs::saveFile(QWidget*, const QString& filter, const QString& suggestedPath,
                                  const QString& defaultSuffix) {
  shown_.append({Type::SaveFile,
                 MsgKind::Information,
                 filter,
                 {},
                 {},
                 MsgButton::None,
                 suggestedPath,
                 defaultSuffix});
  if (answers_.isEmpty())
    return {};
  // An empty text stands for cancel and comes back unchanged.
  QString path = answers_.dequeue().text;
  // As the real dialog: a name without extension gets the default suffix.
  if (!path.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(path).suffix().isEmpty())
    path += QLatin1Char('.') + defaultSuffix;
  return path;
}

// Input and file dialog records are left out; the message texts keep the order they were shown in.
QStringList ScriptedDialogs::messages() const {
  QStringList texts;
  for (const Shown& s : shown_) {
    if (s.type == Type::Message)
      texts << s.text;
  }
  return texts;
}

}  // namespace vantari
