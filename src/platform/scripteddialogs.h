#pragma once

#include <QList>
#include <QQueue>
#include <QStringList>

#include "platform/dialogs.h"

namespace vantari {

// A Dialogs for tests: records every box shown and answers from a queue. With the queue empty a
// message box answers its default button, an input box and a file dialog answer "cancel".
class ScriptedDialogs : public Dialogs {
 public:
  enum class Type { Message, Input, OpenFile, SaveFile };

  struct Shown {
    Type type = Type::Message;
    MsgKind kind = MsgKind::Information;
    QString text;  // message text, input prompt, or file filter
    QString caption;
    MsgButtons buttons;
    MsgButton defaultButton = MsgButton::None;
    QString initialDir;  // a file dialog's folder, or the path a save dialog offers
    QString suffix;      // the default suffix a save dialog was given
  };

  struct Answer {
    MsgButton button = MsgButton::None;  // for a message box
    bool accepted = false;               // for an input box
    QString text;                        // typed text, or chosen file ("" = cancel)
  };

  void answerButton(MsgButton b) { answers_.enqueue({b, false, {}}); }
  void answerInput(const QString& text) { answers_.enqueue({MsgButton::None, true, text}); }
  void cancelInput() { answers_.enqueue({MsgButton::None, false, {}}); }
  void answerFile(const QString& path) {
    answers_.enqueue({MsgButton::None, !path.isEmpty(), path});
  }

  MsgButton message(QWidget* parent, MsgKind kind, const QString& text, MsgButtons buttons,
                    MsgButton defaultButton) override;
  bool inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                QString& value) override;
  QString openFile(QWidget* parent, const QString& filter, const QString& initialDir) override;
  // Answers like openFile, from the same queue (answerFile); a path without extension gets
  // `defaultSuffix`, as the real dialog adds it.
  QString saveFile(QWidget* parent, const QString& filter, const QString& suggestedPath,
                   const QString& defaultSuffix) override;

  const QList<Shown>& shown() const { return shown_; }
  // Texts of the message boxes shown so far, in order.
  QStringList messages() const;
  void clear() {
    shown_.clear();
    answers_.clear();
  }
  int pendingAnswers() const { return int(answers_.size()); }

 private:
  QList<Shown> shown_;
  QQueue<Answer> answers_;
};

}  // namespace vantari
