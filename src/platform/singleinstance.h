#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace vantari {

// One running copy per user. The first copy holds a lock file named after the instance marker
// in the user's runtime folder and listens on a local socket beside it; a later start finds the
// lock taken, asks the first copy through the socket to restore and raise its window, hands
// over its command line, and ends.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // `marker` names the lock and the socket; `runtimeDir` empty = the user's runtime folder.
  explicit SingleInstance(const QString& marker, const QString& runtimeDir = {},
                          QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when another copy runs: it has then been asked to restore its window and, when
  // `arguments` is not empty, handed their text (handOverText), and `openFile` (an absolute
  // path, empty for none) to open. False for the first copy, which keeps the lock; also false
  // when no lock can be made at all.
  bool anotherRuns(const QStringList& arguments, const QString& openFile = {});
  // First copy: starts taking the requests of later starts. False when it cannot listen.
  bool listen();

  // The handed-over command line: each argument with leading and trailing blanks removed,
  // joined by single blanks, cut to its first 255 characters.
  static QString handOverText(const QStringList& arguments);

  QString lockPath() const { return lockPath_; }
  QString socketPath() const { return socketPath_; }

 Q_SIGNALS:
  // A later start asks to restore and raise the main window.
  void restoreRequested();
  // A later start handed over its command line. The program defines no reaction to it.
  void commandLineReceived(const QString& text);
  // A later start was given a file to open.
  void fileHandedOver(const QString& path);

 private:
  void readRequest(QLocalSocket* socket);

  QString lockPath_;
  QString socketPath_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};

}  // namespace vantari
