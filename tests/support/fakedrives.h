#pragma once

// A drive system for tests: volumes set by the test, a change reported as the mount table
// watcher reports it (refresh), registrations recorded. Handed to the windows in AppServices
// (the main window fixture holds one); it must outlive them.
#include <QSet>

#include <functional>

#include "core/error.h"
#include "drives/drivesystem.h"

namespace vantari::test {

class FakeDrives : public DriveSystem {
 public:
  struct Registered {
    quint32 handle = 0;
    int sources = 0;
    quint32 mask = 0;
    quint32 messageNo = 0;
    QList<NotifyEntry> entries;
  };

  QList<Volume> volumes;
  QSet<QString> withoutMedium;   // mount points whose size query fails
  bool refuse = false;           // the mount table cannot be watched
  QList<Registered> registered;  // live registrations

  // A card plugged in / pulled out: the table changes and the watcher reports it.
  void plug(const Volume& v) {
    volumes.append(v);
    refresh();
  }
  void pull(const QString& mountPoint) {
    volumes.removeIf([&](const Volume& v) { return v.mountPoint == mountPoint; });
    refresh();
  }

  quint32 registerNotify(QObject* owner, int sources, quint32 eventMask, quint32 messageNo,
                         const QList<NotifyEntry>& entries) override {
    const quint32 handle =
        DriveSystem::registerNotify(owner, sources, eventMask, messageNo, entries);
    if (handle != 0)
      registered.append({handle, sources, eventMask, messageNo, entries});
    return handle;
  }
  bool deregisterNotify(quint32 handle) override {
    registered.removeIf([&](const Registered& r) { return r.handle == handle; });
    return DriveSystem::deregisterNotify(handle);
  }

 protected:
  std::optional<QList<Volume>> readVolumes() override { return volumes; }
  bool rootHasMedium(const QString& root) override { return !withoutMedium.contains(root); }
  bool startWatching() override { return !refuse; }
  void stopWatching() override {}
};

inline Volume volume(DriveKind kind, const QString& mountPoint, const QString& label = {},
                     const QString& source = {}) {
  static int device = 100;
  Volume v;
  v.kind = kind;
  v.mountPoint = mountPoint;
  v.label = label;
  v.source = source.isEmpty() ? QStringLiteral("/dev/fake%1").arg(device) : source;
  v.fsType = kind == DriveKind::Network ? QStringLiteral("cifs") : QStringLiteral("ext4");
  v.deviceId = QStringLiteral("0:%1").arg(device++);
  return v;
}

// The message of the error `f` raises; empty when it raises none.
inline QString errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return errorText(e);
  }
  return {};
}

}  // namespace vantari::test
