#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "airspace/airspacealong.h"
#include "airspace/airspaceindex.h"

class QFileSystemWatcher;

namespace vantari {

// What the pilot chose: the airspace file and which airspace counts. Kept in the settings.
struct AirspaceSettings {
  QString file;  // empty: none chosen
  QStringList kinds;
  int highestMetres = 3000;

  AirspaceFilter filter() const { return {kinds, double(highestMetres)}; }
  bool operator==(const AirspaceSettings&) const = default;
};

// The pilot's airspace file as the program holds it for the task sheet and the map: read when
// chosen, read again when it changes on disk. Each read replaces the index as a whole, so a
// window that holds the old one keeps a sound one.
class AirspaceSource : public QObject {
  Q_OBJECT
 public:
  // `store` keeps the settings whenever they change (the program's settings file).
  AirspaceSource(AirspaceSettings settings, std::function<void(const AirspaceSettings&)> store,
                 QObject* parent = nullptr);
  ~AirspaceSource() override;

  const AirspaceSettings& settings() const { return settings_; }
  // Takes new settings and keeps them; reads the file when it is another one. Returns the
  // message of that read (see message()), else an empty text.
  QString setSettings(const AirspaceSettings& settings);
  // setSettings with another file.
  QString setFile(const QString& path);

  // The airspaces read last; null when none are held (no file, or it was refused).
  std::shared_ptr<const AirspaceIndex> index() const { return index_; }
  // The one message of the last read: why the file was refused, or which broken records were
  // skipped; empty when it was read whole.
  const QString& message() const { return message_; }

  // Reads the chosen file now (at start, the file from the settings).
  QString reload();

 Q_SIGNALS:
  // The airspaces held changed; `message` as message() when it is not empty.
  void changed(const QString& message);

 private:
  void watch();

  AirspaceSettings settings_;
  std::function<void(const AirspaceSettings&)> store_;
  std::shared_ptr<const AirspaceIndex> index_;
  QString message_;
  QFileSystemWatcher* watcher_ = nullptr;
};

}  // namespace vantari
