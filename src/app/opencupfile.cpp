#include "app/opencupfile.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include "app/tform1.h"
#include "exchange/exchangereader.h"

namespace vantari {

// Off unless switched on (QT_LOGGING_RULES="vantari.openfile.info=true").
Q_LOGGING_CATEGORY(lcOpenFile, "vantari.openfile", QtWarningMsg)

namespace {

constexpr int kRetryMs = 250;

}  // namespace

bool openCommandLineCupFile(TForm1& form, const QString& path) {
  if (path.isEmpty())
    return false;
  // A task file (.xctsk, .tsk) is imported into the pilot's selection; the CUP file stays.
  if (isExchangeTaskFile(path)) {
    bool imported = false;
    form.guarded([&] { imported = form.importTaskFile(path, &form); });
    qCInfo(lcOpenFile, "task file %s: [%s]", imported ? "imported" : "not imported",
           qUtf8Printable(path));
    return imported;
  }
  // The lock disables the button while "Set CUP file" is locked.
  if (!form.CnButton1->isEnabled()) {
    qCInfo(lcOpenFile, "not opened, \"Set CUP file\" is locked: [%s]", qUtf8Printable(path));
    return false;
  }
  bool opened = false;
  form.guarded([&] { opened = form.openCupFile(path); });
  qCInfo(lcOpenFile, "%s: [%s]", opened ? "opened" : "refused", qUtf8Printable(path));
  return opened;
}

void openHandedOverCupFile(TForm1& form, const QString& path) {
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != &form) {
    QTimer::singleShot(kRetryMs, &form, [window = QPointer<TForm1>(&form), path] {
      if (window)
        openHandedOverCupFile(*window, path);
    });
    return;
  }
  openCommandLineCupFile(form, path);
}

}  // namespace vantari
