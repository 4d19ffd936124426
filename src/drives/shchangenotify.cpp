/*
 * Listens for drive notifications on behalf of an owner object. Execute builds the event mask from
 * the handlers assigned, fills the place list (every fixed drive's root, or one entry for
 * everything) and registers with the DriveSystem. The system posts ShellNotifyEvents to the owner;
 * the event filter installed on it catches them and passes them to notify, which drops repeats of
 * the previous event and calls the one-path or two-path handler. Stop, the destructor and an
 * accepted end-of-session query deregister; the mask is fixed at registration, so handlers
 * assigned later take effect only through another Execute.
 */
#include "drives/shchangenotify.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QtGlobal>

#include "core/error.h"

namespace vantari {

// Cuts the path at the first NUL, then to kNotifyMaxPath characters; e.g. "c:/a", a NUL, then
// "junk" becomes "c:/a".
QString notifyPath(const QString& identifier) {
  QString path = identifier;
  const qsizetype nul = path.indexOf(QChar(u'\0'));
  if (nul >= 0)
    path.truncate(nul);
  path.truncate(kNotifyMaxPath);
  return path;
}

// Only ASCII letters change, moved 0x20 apart, so other characters keep their case whatever the
// locale: "Ä/b" in tcUppercase gives "Ä/B".
QString applyTextCase(const QString& path, TTextCase textCase) {
  if (textCase == tcAsIs)
    return path;
  QString out = path;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (textCase == tcUppercase && u >= u'a' && u <= u'z')
      c = QChar(char16_t(u - 0x20));
    else if (textCase == tcLowercase && u >= u'A' && u <= u'Z')
      c = QChar(char16_t(u + 0x20));
  }
  return out;
}

bool samePathIgnoringAsciiCase(const QString& a, const QString& b) {
  // Repeat detection uses this, so a path reported in two spellings of case counts as the same.
  return applyTextCase(a, tcLowercase) == applyTextCase(b, tcLowercase);
}

TSHChangeNotify::TSHChangeNotify(QObject* owner, DriveSystem& drives)
    : QObject(owner), FOwner(owner), FDrives(&drives) {
  // Sit in front of the owner's own event handling.
  if (owner)
    owner->installEventFilter(this);
#ifndef QT_NO_SESSIONMANAGER
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // A session end vetoed through OnEndSessionQuery is cancelled; an accepted one deregisters
    // first.
    connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
      if (!QueryEndSession())
        manager.cancel();
    });
  }
#endif
}

TSHChangeNotify::~TSHChangeNotify() {
  if (FOwner)
    FOwner->removeEventFilter(this);
  // Stop hands the handle back, so the drive system can stop watching once nothing else is
  // registered.
  Stop();
}

void TSHChangeNotify::setMessageNo(quint32 value) {
  // A rejected value throws and leaves the previous number in place.
  if (value < kMinMessageNo) {
    throw VantariError(QStringLiteral("MessageNo must be greater than or equal to ") +
                       QString::number(kMinMessageNo));
  }
  fMessageNo = value;
}

quint32 TSHChangeNotify::eventMask() const {
  // Only codes with an assigned handler enter the mask, so events nobody handles are not
  // registered for.
  const std::pair<bool, quint32> handlers[] = {
      {bool(OnRenameItem), shcne::RENAMEITEM},
      {bool(OnCreate), shcne::CREATE},
      {bool(OnDelete), shcne::DELETE},
      {bool(OnMkDir), shcne::MKDIR},
      {bool(OnRmDir), shcne::RMDIR},
      {bool(OnMediaInserted), shcne::MEDIAINSERTED},
      {bool(OnMediaRemoved), shcne::MEDIAREMOVED},
      {bool(OnDriveRemoved), shcne::DRIVEREMOVED},
      {bool(OnDriveAdd), shcne::DRIVEADD},
      {bool(OnNetShare), shcne::NETSHARE},
      {bool(OnNetUnshare), shcne::NETUNSHARE},
      {bool(OnAttributes), shcne::ATTRIBUTES},
      {bool(OnUpdateDir), shcne::UPDATEDIR},
      {bool(OnUpdateItem), shcne::UPDATEITEM},
      {bool(OnServerDisconnect), shcne::SERVERDISCONNECT},
      {bool(OnUpdateImage), shcne::UPDATEIMAGE},
      {bool(OnDriveAddGUI), shcne::DRIVEADDGUI},
      {bool(OnRenameFolder), shcne::RENAMEFOLDER},
      {bool(OnAssocChanged), shcne::ASSOCCHANGED},
  };
  quint32 mask = 0;
  for (const auto& [assigned, code] : handlers) {
    if (assigned)
      mask |= code;
  }
  return mask;
}

QList<NotifyEntry> TSHChangeNotify::NotifyEntries() const {
  return QList<NotifyEntry>(FNotifyArray.begin(), FNotifyArray.begin() + FNotifyCount);
}

void TSHChangeNotify::Execute() {
  // Stopping first makes a second Execute replace the earlier registration rather than add one.
  Stop();
  const quint32 mask = eventMask();
  // With no handler assigned, nothing is registered and no error is raised.
  if (mask == 0)
    return;
  if (fHardDriveOnly) {
    for (const Drive& d : FDrives->drives()) {
      // Only fixed drives present at this call are listed, up to the array's size.
      if (d.volume.kind == DriveKind::Fixed && FNotifyCount < int(FNotifyArray.size()))
        FNotifyArray[FNotifyCount++] = NotifyEntry{d.volume.mountPoint, true};
    }
  } else {
    // An empty root matches every drive in DriveSystem::post.
    FNotifyArray[FNotifyCount++] = NotifyEntry{QString(), true};
  }
  // Kernel-level and program-level sources (SHCNRF_InterruptLevel | SHCNRF_ShellLevel).
  constexpr int kSources = 3;
  // With no fixed drive present, registration is not tried, so the throw below follows.
  FNotifyHandle = FNotifyCount > 0
                      ? FDrives->registerNotify(FOwner, kSources, mask, fMessageNo, NotifyEntries())
                      : 0;
  if (FNotifyHandle == 0) {
    // Stop clears the entries filled in above before the throw.
    Stop();
    throw VantariError(QStringLiteral("Could not register SHChangeNotify"));
  }
}

void TSHChangeNotify::Stop() {
  // FNotifyCount > 0 marks a registration; the array is cleared so no old root stays in it.
  if (FNotifyCount > 0) {
    FDrives->deregisterNotify(FNotifyHandle);
    FNotifyArray.fill(NotifyEntry{});
  }
  FNotifyHandle = 0;
  FNotifyCount = 0;
}

bool TSHChangeNotify::QueryEndSession() {
  bool CanEndSession = true;
  if (OnEndSessionQuery)
    OnEndSessionQuery(this, CanEndSession);
  // Stopping only when the session may end keeps notifications running after a veto.
  if (CanEndSession)
    Stop();
  return CanEndSession;
}

bool TSHChangeNotify::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FOwner && event->type() == ShellNotifyEvent::eventType()) {
    const auto* e = static_cast<const ShellNotifyEvent*>(event);
    if (e->message == fMessageNo) {
      // A handler's error must not reach the event loop; handlers report their own.
      try {
        // Masking off the top bit removes kInterrupt, so the code can match the cases in notify;
        // e.g. 0x80000100 becomes 0x100.
        notify(e->eventId & 0x7FFFFFFF, e->path1, e->path2);
      } catch (const std::exception& ex) {
        qWarning("TSHChangeNotify: handler failed: %s", ex.what());
      } catch (...) {
        qWarning("TSHChangeNotify: handler failed");
      }
    }
  }
  // The owner's own handling gets every event.
  return QObject::eventFilter(watched, event);
}

void TSHChangeNotify::notify(quint32 eventId, const QString& identifier1,
                             const QString& identifier2) {
  const TOneParmEvent* one = nullptr;
  const TTwoParmEvent* two = nullptr;
  // A code with no case here leaves both pointers null and is dropped below.
  switch (eventId) {
    case shcne::RENAMEITEM:
      two = &OnRenameItem;
      break;
    case shcne::CREATE:
      one = &OnCreate;
      break;
    case shcne::DELETE:
      one = &OnDelete;
      break;
    case shcne::MKDIR:
      one = &OnMkDir;
      break;
    case shcne::RMDIR:
      one = &OnRmDir;
      break;
    case shcne::MEDIAINSERTED:
      one = &OnMediaInserted;
      break;
    case shcne::MEDIAREMOVED:
      one = &OnMediaRemoved;
      break;
    case shcne::DRIVEREMOVED:
      one = &OnDriveRemoved;
      break;
    case shcne::DRIVEADD:
      one = &OnDriveAdd;
      break;
    case shcne::NETSHARE:
      one = &OnNetShare;
      break;
    case shcne::NETUNSHARE:
      one = &OnNetUnshare;
      break;
    case shcne::ATTRIBUTES:
      one = &OnAttributes;
      break;
    case shcne::UPDATEDIR:
      one = &OnUpdateDir;
      break;
    case shcne::UPDATEITEM:
      one = &OnUpdateItem;
      break;
    case shcne::SERVERDISCONNECT:
      one = &OnServerDisconnect;
      break;
    case shcne::UPDATEIMAGE:
      one = &OnUpdateImage;
      break;
    case shcne::DRIVEADDGUI:
      one = &OnDriveAddGUI;
      break;
    case shcne::RENAMEFOLDER:
      two = &OnRenameFolder;
      break;
    case shcne::ASSOCCHANGED:
      two = &OnAssocChanged;
      break;
    default:
      break;
  }
  // Events without an assigned handler return before the repeat state is touched, so they do not
  // break a run of repeats.
  if (!(one && *one) && !(two && *two))
    return;

  QString path1 = notifyPath(identifier1);
  QString path2 = notifyPath(identifier2);
  // Paths are compared raw, before fTextCase is applied, and without regard to ASCII case.
  const bool repeat = eventId == PrevMsg && samePathIgnoringAsciiCase(path1, prevpath1) &&
                      samePathIgnoringAsciiCase(path2, prevpath2);
  // The previous event is recorded for repeats too, so three identical events in a row call the
  // handler once.
  PrevMsg = eventId;
  prevpath1 = path1;
  prevpath2 = path2;
  path1 = applyTextCase(path1, fTextCase);
  path2 = applyTextCase(path2, fTextCase);
  if (repeat)
    return;
  // Copy the handler: it may be reassigned while it runs.
  if (two) {
    const TTwoParmEvent handler = *two;
    handler(this, eventId, path1, path2);
  } else {
    const TOneParmEvent handler = *one;
    handler(this, eventId, path1);
  }
}

}  // namespace vantari
