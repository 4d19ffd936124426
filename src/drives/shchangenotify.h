#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

#include "drives/drivesystem.h"

namespace vantari {

// How the notifier passes paths on.
enum TTextCase : quint8 { tcAsIs = 0, tcUppercase = 1, tcLowercase = 2 };

using TOneParmEvent = std::function<void(QObject* Sender, quint32 Flags, const QString& Path1)>;
using TTwoParmEvent =
    std::function<void(QObject* Sender, quint32 Flags, const QString& Path1, const QString& Path2)>;
using TEndSessionQueryEvent = std::function<void(QObject* Sender, bool& CanEndSession)>;

// The shell event codes a notifier can subscribe to.
namespace shcne {
inline constexpr quint32 RENAMEITEM = 0x1;
inline constexpr quint32 CREATE = 0x2;
inline constexpr quint32 DELETE = 0x4;
inline constexpr quint32 MKDIR = 0x8;
inline constexpr quint32 RMDIR = 0x10;
inline constexpr quint32 MEDIAINSERTED = 0x20;
inline constexpr quint32 MEDIAREMOVED = 0x40;
inline constexpr quint32 DRIVEREMOVED = 0x80;
inline constexpr quint32 DRIVEADD = 0x100;
inline constexpr quint32 NETSHARE = 0x200;
inline constexpr quint32 NETUNSHARE = 0x400;
inline constexpr quint32 ATTRIBUTES = 0x800;
inline constexpr quint32 UPDATEDIR = 0x1000;
inline constexpr quint32 UPDATEITEM = 0x2000;
inline constexpr quint32 SERVERDISCONNECT = 0x4000;
inline constexpr quint32 UPDATEIMAGE = 0x8000;
inline constexpr quint32 DRIVEADDGUI = 0x10000;
inline constexpr quint32 RENAMEFOLDER = 0x20000;
inline constexpr quint32 ASSOCCHANGED = 0x8000000;
}  // namespace shcne

// Paths longer than this are cut, as the conversion from an item identifier does.
inline constexpr int kNotifyMaxPath = 260;

// The path a notification carries, as handlers get it: cut at the first NUL and to
// kNotifyMaxPath characters.
QString notifyPath(const QString& identifier);
// TextCase applied to a path: ASCII letters only.
QString applyTextCase(const QString& path, TTextCase textCase);
// Whether two paths are the same without regard to ASCII case.
bool samePathIgnoringAsciiCase(const QString& a, const QString& b);

// Reports drive and file system events to handlers on its owner's thread.
//
// The notifier registers with the drive system for the events that have a handler; the drive
// system posts each event to the owner as a ShellNotifyEvent carrying MessageNo. The notifier
// watches the owner's events (it sits in front of the owner's own handling, which still gets
// every event) and calls the handler of the event's code. A notification equal to the previous
// one (same code, same paths without regard to ASCII case) is a repeat and is not passed on.
class TSHChangeNotify : public QObject {
  Q_OBJECT
 public:
  static constexpr quint32 kMinMessageNo = 1024;

  // Attaches to `owner` (which also owns the notifier as its parent) and registers with
  // `drives`, which must outlive the notifier.
  TSHChangeNotify(QObject* owner, DriveSystem& drives);
  // Detaches from the owner, then Stop.
  ~TSHChangeNotify() override;

  // Registers anew for the events that have a handler; nothing is registered when none has.
  // Raises "Could not register SHChangeNotify" when the system refuses.
  void Execute();
  // Drops the registration.
  void Stop();

  quint32 MessageNo() const { return fMessageNo; }
  // Raises "MessageNo must be greater than or equal to 1024" below 1024, keeping the old value.
  void setMessageNo(quint32 value);
  TTextCase TextCase() const { return fTextCase; }
  void setTextCase(TTextCase value) { fTextCase = value; }
  // True: listen to the fixed drives only; false: to every drive.
  bool HardDriveOnly() const { return fHardDriveOnly; }
  void setHardDriveOnly(bool value) { fHardDriveOnly = value; }

  // The system's query to end the session: CanEndSession starts true, OnEndSessionQuery may
  // clear it; when it stays true the notifier stops. Returns the answer.
  bool QueryEndSession();

  // The registration: entries in use, the handle the system returned.
  int NotifyCount() const { return FNotifyCount; }
  quint32 NotifyHandle() const { return FNotifyHandle; }
  QList<NotifyEntry> NotifyEntries() const;

  TTwoParmEvent OnRenameItem;
  TOneParmEvent OnCreate;
  TOneParmEvent OnDelete;
  TOneParmEvent OnMkDir;
  TOneParmEvent OnRmDir;
  TOneParmEvent OnMediaInserted;
  TOneParmEvent OnMediaRemoved;
  TOneParmEvent OnDriveRemoved;
  TOneParmEvent OnDriveAdd;
  TOneParmEvent OnNetShare;
  TOneParmEvent OnNetUnshare;
  TOneParmEvent OnAttributes;
  TOneParmEvent OnUpdateDir;
  TOneParmEvent OnUpdateItem;
  TOneParmEvent OnServerDisconnect;
  TOneParmEvent OnUpdateImage;
  TOneParmEvent OnDriveAddGUI;
  TTwoParmEvent OnRenameFolder;
  TTwoParmEvent OnAssocChanged;
  TEndSessionQueryEvent OnEndSessionQuery;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The OR of the codes of the events that have a handler.
  quint32 eventMask() const;
  void notify(quint32 eventId, const QString& identifier1, const QString& identifier2);

  TTextCase fTextCase = tcAsIs;
  bool fHardDriveOnly = true;
  quint32 fMessageNo = kMinMessageNo;
  int FNotifyCount = 0;
  quint32 FNotifyHandle = 0;
  std::array<NotifyEntry, 26> FNotifyArray;
  quint32 PrevMsg = 0;
  QString prevpath1;
  QString prevpath2;
  QPointer<QObject> FOwner;
  DriveSystem* FDrives;
};

}  // namespace vantari
