#include "platform/singleinstance.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>

namespace vantari {

// Off unless switched on (QT_LOGGING_RULES="vantari.instance.info=true").
Q_LOGGING_CATEGORY(lcInstance, "vantari.instance", QtWarningMsg)

namespace {

constexpr quint32 kMagic = 0x56414e31;  // "VAN1"
constexpr int kMaxText = 255;
// The text, and a file path of at most kMaxFilePath characters.
constexpr qsizetype kMaxFilePath = 4096;
constexpr qint64 kMaxRequestBytes = 16384;
// A later start waits this long at most for the first copy to take its request.
constexpr int kHandOverWaitMs = 1000;

}  // namespace

SingleInstance::SingleInstance(const QString& marker, const QString& runtimeDir, QObject* parent)
    : QObject(parent) {
  const QString dir = runtimeDir.isEmpty()
                          ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                          : runtimeDir;
  if (!dir.isEmpty()) {
    lockPath_ = dir + QLatin1Char('/') + marker + QStringLiteral(".lock");
    socketPath_ = dir + QLatin1Char('/') + marker + QStringLiteral(".socket");
  }
}

SingleInstance::~SingleInstance() {
  if (server_)
    server_->close();
}

QString SingleInstance::handOverText(const QStringList& arguments) {
  QStringList parts;
  parts.reserve(arguments.size());
  for (const QString& a : arguments)
    parts.append(a.trimmed());
  QString text = parts.join(QLatin1Char(' '));
  if (text.size() > kMaxText) {
    // Never split a character made of two UTF-16 units.
    text.truncate(text.at(kMaxText - 1).isHighSurrogate() ? kMaxText - 1 : kMaxText);
  }
  return text;
}

bool SingleInstance::anotherRuns(const QStringList& arguments, const QString& openFile) {
  if (lockPath_.isEmpty())
    return false;
  lock_ = std::make_unique<QLockFile>(lockPath_);
  // Only a lock whose owner has ended is stale, however old it is.
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0))
    return false;
  if (lock_->error() != QLockFile::LockFailedError) {
    // No lock can be made here: start as the first copy, without the marker.
    lock_.reset();
    return false;
  }
  lock_.reset();

  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(kHandOverWaitMs))
    return true;  // the first copy is still starting: nothing to restore yet
  QByteArray request;
  QDataStream out(&request, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << kMagic << !arguments.isEmpty() << handOverText(arguments)
      << (openFile.size() <= kMaxFilePath ? openFile : QString());
  socket.write(request);
  socket.waitForBytesWritten(kHandOverWaitMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState)
    socket.waitForDisconnected(kHandOverWaitMs);
  return true;
}

bool SingleInstance::listen() {
  if (!lock_ || socketPath_.isEmpty())
    return false;
  if (!server_) {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
      while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readRequest(socket);
      }
    });
  }
  if (server_->isListening())
    return true;
  // We hold the lock, so a socket left behind belongs to a copy that has ended.
  QLocalServer::removeServer(socketPath_);
  return server_->listen(socketPath_);
}

void SingleInstance::readRequest(QLocalSocket* socket) {
  if (socket->bytesAvailable() <= 0)
    return;
  QDataStream in(socket);
  in.setVersion(QDataStream::Qt_6_0);
  in.startTransaction();
  quint32 magic = 0;
  bool hasText = false;
  QString text;
  QString file;
  in >> magic >> hasText >> text >> file;
  if (!in.commitTransaction()) {
    if (socket->bytesAvailable() > kMaxRequestBytes)
      socket->abort();
    return;
  }
  socket->disconnectFromServer();
  if (magic != kMagic)
    return;
  qCInfo(lcInstance, "restore requested");
  Q_EMIT restoreRequested();
  if (hasText) {
    text.truncate(kMaxText);
    qCInfo(lcInstance, "command line handed over: [%s]", qUtf8Printable(text));
    Q_EMIT commandLineReceived(text);
  }
  if (!file.isEmpty() && file.size() <= kMaxFilePath)
    Q_EMIT fileHandedOver(file);
}

}  // namespace vantari
