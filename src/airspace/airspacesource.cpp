/*
 * Holds the pilot's airspace file as a shared index, and reads it again when the settings or the
 * file change. setSettings passes changed settings to the store callback. It reloads when the path
 * differs; otherwise it only emits changed with an empty text, so that views filter again. reload
 * replaces the index and the message, watches the path again and emits changed. Each change the
 * watcher sees restarts a 300 ms single-shot timer, so one burst of writes ends in one reload. A
 * change in the folder starts that timer when the file reappears without being watched.
 */
#include "airspace/airspacesource.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include "airspace/openairreader.h"

namespace vantari {

AirspaceSource::AirspaceSource(AirspaceSettings settings,
                               std::function<void(const AirspaceSettings&)> store, QObject* parent)
    : QObject(parent),
      settings_(std::move(settings)),
      store_(std::move(store)),
      watcher_(new QFileSystemWatcher(this)) {
  // An editor or a download replaces the file: read it again once the writing has settled.
  auto* settle = new QTimer(this);
  settle->setSingleShot(true);
  settle->setInterval(300);
  // Every fileChanged restarts the countdown, so writes less than 300 ms apart are read only once,
  // after the last of them.
  connect(watcher_, &QFileSystemWatcher::fileChanged, settle, qOverload<>(&QTimer::start));
  // QFileSystemWatcher stops watching a file that is removed or renamed, so an empty files() list
  // means the file was replaced. Its reappearance in the watched folder brings on a reload, and
  // that reload calls watch() again.
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this, settle] {
    // The file came back after being replaced.
    if (!settings_.file.isEmpty() && watcher_->files().isEmpty() &&
        QFileInfo::exists(settings_.file))
      settle->start();
  });
  connect(settle, &QTimer::timeout, this, [this] { reload(); });
}

AirspaceSource::~AirspaceSource() = default;

QString AirspaceSource::setSettings(const AirspaceSettings& settings) {
  const bool otherFile = settings.file != settings_.file;
  // operator== compares every field, so a new path also counts as another filter, and it is stored
  // as well.
  const bool otherFilter = !(settings == settings_);
  settings_ = settings;
  if (store_ && otherFilter)
    store_(settings_);
  if (otherFile)
    return reload();
  // When the file is the same but the kinds or the height differ, nothing is read. Listeners are
  // told anyway, so they apply the new filter.
  if (otherFilter)
    Q_EMIT changed(QString());
  return QString();
}

QString AirspaceSource::setFile(const QString& path) {
  AirspaceSettings s = settings_;
  s.file = path;
  return setSettings(s);
}

QString AirspaceSource::reload() {
  message_.clear();
  // The index is dropped before reading, so a refused file leaves index() null. Windows that hold
  // the old shared_ptr keep their copy.
  index_.reset();
  if (!settings_.file.isEmpty()) {
    AirspaceRead read = readOpenAirFile(settings_.file);
    if (!read.error.isEmpty()) {
      message_ = read.error;
    } else {
      message_ = skippedAirspaceMessage(QFileInfo(settings_.file).fileName(), read.skipped);
      index_ = std::make_shared<const AirspaceIndex>(std::move(read.airspaces));
    }
  }
  // Watching is redone after every read, because the path may have changed and a replaced file is
  // no longer watched.
  watch();
  Q_EMIT changed(message_);
  return message_;
}

void AirspaceSource::watch() {
  // Everything is cleared first, so that only the current file and its folder stay watched.
  if (!watcher_->files().isEmpty())
    watcher_->removePaths(watcher_->files());
  if (!watcher_->directories().isEmpty())
    watcher_->removePaths(watcher_->directories());
  if (settings_.file.isEmpty())
    return;
  if (QFileInfo::exists(settings_.file))
    watcher_->addPath(settings_.file);
  // The folder is watched as well, so the file can be noticed when it comes back after being
  // replaced.
  const QString folder = QFileInfo(settings_.file).absolutePath();
  if (QFileInfo::exists(folder))
    watcher_->addPath(folder);
}

}  // namespace vantari
