/*
 * Holds the shared part of the drive system. Each query refreshes the letter table from
 * readVolumes, and each refresh posts the table's changes as ShellNotifyEvents to registered
 * owners whose mask and places match. The first registration starts watching the mount table and
 * removing the last one stops it; subclasses supply reading, the medium test and watching.
 */
#include "drives/drivesystem.h"

#include <QCoreApplication>
#include <algorithm>

namespace vantari {

ShellNotifyEvent::ShellNotifyEvent(quint32 message, quint32 eventId, QString path1, QString path2)
    : QEvent(eventType()),
      message(message),
      eventId(eventId),
      path1(std::move(path1)),
      path2(std::move(path2)) {}

QEvent::Type ShellNotifyEvent::eventType() {
  // The type is registered on first use and reused, so every event of this class carries the same
  // type.
  static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
  return type;
}

DriveSystem::~DriveSystem() = default;

QList<Drive> DriveSystem::drives() {
  refresh();
  return table_.drives();
}

std::optional<Drive> DriveSystem::drive(QChar letter) {
  refresh();
  return table_.drive(letter);
}

bool DriveSystem::hasMedium(QChar letter) {
  const std::optional<Drive> d = drive(letter);
  // Goes through drive(), so the table is refreshed before the medium test.
  return d && rootHasMedium(d->volume.mountPoint);
}

void DriveSystem::refresh() {
  const std::optional<QList<Volume>> volumes = readVolumes();
  if (!volumes)
    return;
  const DriveLetterTable::Changes changes = table_.update(*volumes);
  // Removals go out first, so a card swapped between two refreshes arrives as removed, then added.
  for (const Drive& d : changes.removed)
    post(kDriveRemoved, d);
  for (const Drive& d : changes.added)
    post(kDriveAdd, d);
}

void DriveSystem::post(quint32 code, const Drive& drive) {
  const QString& path = drive.volume.mountPoint;
  for (const Registration& r : registrations_) {
    // A QPointer owner becomes null once the owner is destroyed; its registration stays but
    // receives nothing.
    if (!r.owner || !(r.mask & code))
      continue;
    // Drive events concern a whole volume: an entry for a drive's root folder hears about that
    // drive only, an entry without a folder about every drive.
    const bool covered = std::any_of(r.entries.begin(), r.entries.end(), [&](const NotifyEntry& e) {
      return e.root.isEmpty() || e.root == path;
    });
    if (covered) {
      // postEvent takes ownership of the event and delivers it later through the owner's event
      // loop.
      QCoreApplication::postEvent(r.owner,
                                  new ShellNotifyEvent(r.messageNo, code | kInterrupt, path, {}));
    }
  }
}

quint32 DriveSystem::registerNotify(QObject* owner, int sources, quint32 eventMask,
                                    quint32 messageNo, const QList<NotifyEntry>& entries) {
  Q_UNUSED(sources);
  if (!owner || entries.isEmpty())
    return 0;
  if (!watching_) {
    if (!startWatching())
      return 0;
    watching_ = true;
  }
  // Letters as they are now: what changes from here on is reported.
  refresh();
  Registration r;
  r.handle = nextHandle_++;
  // 0 signals refusal, so the counter skips it on wraparound.
  if (nextHandle_ == 0)
    nextHandle_ = 1;
  r.owner = owner;
  r.mask = eventMask;
  r.messageNo = messageNo;
  r.entries = entries;
  registrations_.push_back(r);
  return r.handle;
}

bool DriveSystem::deregisterNotify(quint32 handle) {
  const auto it = std::find_if(registrations_.begin(), registrations_.end(),
                               [&](const Registration& r) { return r.handle == handle; });
  if (handle == 0 || it == registrations_.end())
    return false;
  registrations_.erase(it);
  // Watching stops with the last registration; the next registerNotify starts it again.
  if (registrations_.empty() && watching_) {
    stopWatching();
    watching_ = false;
  }
  return true;
}

}  // namespace vantari
