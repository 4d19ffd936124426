#include "flarm/tform5.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QWindow>

#include "app/help.h"
#include "controls/helpkey.h"
#include "controls/pixelfont.h"
#include "flarm/cardcheck.h"
#include "flarm/flarmconfig.h"
#include "flarm/targetdrive.h"
#include "platform/dialogs.h"
#include "platform/errorreport.h"
#include "platform/focusreturn.h"
#include "platform/folderlisting.h"

namespace vantari {

TForm5::TForm5(AppServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
  setupUi(this);
  setObjectName(QStringLiteral("TForm5"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
  setFixedSize(626, 401);

  setPixelFont(this, QStringLiteral("MS Sans Serif"), 11, false);
  setPixelFont(Bat1, QString(), 19, true);
  setPixelFont(BoxList1, QStringLiteral("Courier New"), 16, true);
  BoxList1->setNumbers(false);
  BoxList1->setSpacing(0);
  BoxList1->setMargin(0);
  BoxList1->setCurentItem(0);
  BoxList1->setSelection(Qt::blue);
  BoxList1->setBackground(Qt::white);
  // The list's colour is the system's button-shadow grey, following the style's palette.
  BoxList1->setBackgroundRole(QPalette::Dark);
  BoxList1->setForegroundRole(QPalette::WindowText);
  // The arrows follow the list after every paint, also when a click scrolls a line into view.
  // So does the reason beside the list, also when the keys move the current line.
  BoxList1->setOnChange([this](QObject*) {
    updateArrows();
    updateReason();
  });

  connect(CnSpeedButton1, &QToolButton::clicked, this,
          [this] { guarded([this] { CnSpeedButton1Click(); }); });
  connect(CnSpeedButton2, &QToolButton::clicked, this,
          [this] { guarded([this] { CnSpeedButton2Click(); }); });
  connect(CnSpeedButton3, &QToolButton::clicked, this, [this] { BoxList1->ScrollLeft(); });
  connect(CnSpeedButton4, &QToolButton::clicked, this, [this] { BoxList1->ScrollRight(); });
  // The reasons wrap inside their area; when they are longer than it, it scrolls and Tab
  // reaches it, so that the keys can scroll it too.
  connect(reasonArea->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int most) {
    reasonArea->setFocusPolicy(most > 0 ? Qt::StrongFocus : Qt::NoFocus);
  });
  connect(CnButton1, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton1Click(); }); });
  pressHelpOnF1(this, CnButton1);
  connect(CnButton2, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton2Click(); }); });
  returnFocusOnHide(this);
}

void TForm5::guarded(const std::function<void()>& handler) {
  runReportingErrors(*services_.dialogs, this, handler);
}

void TForm5::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window restored by the system is not shown anew: only a hidden window becoming visible
  // reads the file.
  if (event->spontaneous())
    return;
  // The main window runs modally for the whole program: the check window belongs to it, so
  // that it takes input beside it and stays above it.
  if (card_.owner && card_.owner->windowHandle() && windowHandle())
    windowHandle()->setTransientParent(card_.owner->windowHandle());
  if (!placed_) {
    placed_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  FormShow();
}

bool TForm5::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate)
    FormActivate();
  return QDialog::event(event);
}

void TForm5::FormShow() {
  Dialogs& dialogs = *services_.dialogs;
  try {
    if (!card_.driveLetter || !card_.hasMedium || !services_.drives)
      throw std::runtime_error("no card source");
    const QChar letter = card_.driveLetter();
    if (!card_.hasMedium(letter)) {
      dialogs.notice(this, MsgKind::Warning, QStringLiteral("NO DATA MEDIUM FOUND !"));
      closeSoon();
      return;
    }
    const QString root = targetDriveRoot(*services_.drives, letter);
    std::optional<QStringList> lines = readFlarmConfig(root, fileNamesIn(root));
    if (!lines)
      throw std::runtime_error("FLARMCFG.TXT unreadable");
    // The list is emptied only once the file has been read.
    QStringList shown, reasons;
    for (const FlarmCheckLine& line : checkFlarmLines(*lines)) {
      shown << line.shown;
      reasons << line.reasons.join(QLatin1Char('\n'));
    }
    BoxList1->Items() = shown;
    BoxList1->Descriptions() = reasons;
    BoxList1->Display();
    cardLines_ = *lines;
    ++cardReads_;
  } catch (...) {
    dialogs.notice(this, MsgKind::Confirmation, QStringLiteral("Flarmcfg.txt NOT found !"));
    closeSoon();
    return;
  }
  updateArrows();
}

void TForm5::FormActivate() {
  updateArrows();
}

void TForm5::updateArrows() {
  CnSpeedButton1->setEnabled(BoxList1->Up());
  CnSpeedButton2->setEnabled(BoxList1->Down());
  CnSpeedButton3->setEnabled(BoxList1->Left());
  CnSpeedButton4->setEnabled(BoxList1->Right());
}

void TForm5::updateReason() {
  const QStringList& reasons = BoxList1->Descriptions();
  int marked = 0;
  int first = 0;
  for (qsizetype i = 0; i < reasons.size() && i < BoxList1->Items().size(); ++i) {
    if (!reasons.at(i).isEmpty()) {
      ++marked;
      if (first == 0)
        first = int(i) + 1;
    }
  }
  const int current = BoxList1->CurentItem();
  const int item = BoxList1->Description(current).isEmpty() ? first : current;
  if (item == 0) {
    Bat2->clear();
    return;
  }
  QString text = QStringLiteral("Line %1: ").arg(item) +
                 BoxList1->Description(item).split(QLatin1Char('\n')).join(QStringLiteral("; "));
  if (item != current && marked > 1)
    text += QStringLiteral(" (%1 lines marked)").arg(marked);
  Bat2->setText(text);
  reasonArea->verticalScrollBar()->setValue(0);
}

void TForm5::closeSoon() {
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TForm5::CnSpeedButton1Click() {
  BoxList1->ScrollUp();
  updateArrows();
}

void TForm5::CnSpeedButton2Click() {
  BoxList1->ScrollDown();
  updateArrows();
}

void TForm5::CnButton1Click() {
  showHelpTopic(services_, this, kHelpFlarmData);
}

void TForm5::CnButton2Click() {
  close();
}

}  // namespace vantari
