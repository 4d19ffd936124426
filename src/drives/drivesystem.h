#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>
#include <vector>

#include "drives/driveletters.h"

namespace vantari {

// A drive notification as the drive system posts it to a registered owner: the owner's message
// number given at registration, the event code (top bit set for events the kernel reported) and
// the two paths of the event.
class ShellNotifyEvent : public QEvent {
 public:
  ShellNotifyEvent(quint32 message, quint32 eventId, QString path1, QString path2);
  static QEvent::Type eventType();

  const quint32 message;
  const quint32 eventId;
  const QString path1;
  const QString path2;
};

// A place a registration listens to: a drive's root folder, or none for every drive.
struct NotifyEntry {
  QString root;  // empty: the whole namespace
  bool recursive = true;
  bool operator==(const NotifyEntry&) const = default;
};

// The drives of the system as the program sees them: mounted volumes with drive letters, a
// medium test, and notifications of drives arriving and going.
//
// The entry point makes one drive system and hands it to the windows in AppServices, as drive
// letters are a property of the system and not of a window: the drive list, the medium test and
// the file writer must agree on what "e:" is. The program's reads the mount table
// (platform/mounttable.h); tests hand in a fake.
//
// The letters follow the mount table from one refresh to the next. A refresh happens on every
// query and whenever the mount table signals a change while someone is registered; each refresh
// that finds drives gone or new posts one event per drive and registration (drive removed 0x80
// first, then drive added 0x100, path1 the drive's root folder).
class DriveSystem : public QObject {
  Q_OBJECT
 public:
  static constexpr quint32 kDriveRemoved = 0x80;
  static constexpr quint32 kDriveAdd = 0x100;
  // Set on events that come from the kernel rather than from a program.
  static constexpr quint32 kInterrupt = 0x80000000;

  ~DriveSystem() override;

  // The drives now present, in letter order.
  QList<Drive> drives();
  // The drive with this letter (either case), if it is present.
  std::optional<Drive> drive(QChar letter);
  // Whether the drive with this letter (either case) is present and its root can be queried.
  bool hasMedium(QChar letter);

  // Registers `owner` for drive notifications of the events in `eventMask` on the places in
  // `entries`, posted as ShellNotifyEvent with `messageNo`. `sources` is kept for the record
  // (kernel and program events are both reported). Returns the registration's handle, or 0 when
  // the system refuses (the mount table cannot be watched).
  virtual quint32 registerNotify(QObject* owner, int sources, quint32 eventMask, quint32 messageNo,
                                 const QList<NotifyEntry>& entries);
  // Ends a registration; false for a handle that is not registered.
  virtual bool deregisterNotify(quint32 handle);
  int registrationCount() const { return int(registrations_.size()); }

  // Reads the volumes again and posts the events for what changed.
  void refresh();

 protected:
  DriveSystem() = default;
  // The volumes mounted now; nothing when the mount table cannot be read (the drives then stay
  // as they were).
  virtual std::optional<QList<Volume>> readVolumes() = 0;
  // Whether the volume at `root` answers a size query.
  virtual bool rootHasMedium(const QString& root) = 0;
  // Starts watching the mount table, calling refresh() on every change; false when it cannot.
  virtual bool startWatching() = 0;
  virtual void stopWatching() = 0;

 private:
  struct Registration {
    quint32 handle = 0;
    QPointer<QObject> owner;
    quint32 mask = 0;
    quint32 messageNo = 0;
    QList<NotifyEntry> entries;
  };
  void post(quint32 code, const Drive& drive);

  DriveLetterTable table_;
  std::vector<Registration> registrations_;
  quint32 nextHandle_ = 1;
  bool watching_ = false;
};

}  // namespace vantari
