#include "app/tform1.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include "app/opencupfile.h"
#include "controls/accessiblefields.h"
#include "controls/pixelfont.h"
#include "cup/cupcommandline.h"
#include "platform/dialogs.h"
#include "platform/errorreport.h"
#include "settings/registryedit.h"

namespace vantari {

TForm1::TForm1(ProgramState& state, AppServices services, SecondaryForms forms, QWidget* parent)
    : QDialog(parent),
      RegistryEdit1(std::make_unique<TRegistryEdit>()),
      RegistryEdit2(std::make_unique<TRegistryEdit>()),
      state_(state),
      services_(std::move(services)),
      forms_(forms) {
  installAccessibleFields();
  setupUi(this);
  setObjectName(QStringLiteral("TForm1"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(858, 605);
  // The main window's modal loop is the program's loop. Modal to its own (empty) parent chain
  // only, so the windows it opens beside it (help, check window, lock) still take input.
  setWindowModality(Qt::WindowModal);
  applyFonts();
  CheckBox1->raise();
  // The text field inside an editable box bears the box's name too.
  for (QComboBox* box : findChildren<QComboBox*>()) {
    if (box->lineEdit())
      box->lineEdit()->setAccessibleName(box->accessibleName());
  }
  centreOnScreen();
  CnListBox1->setItems({QStringLiteral("NO DATA LOADED")});

  connectCupControls();
  connectTaskLists();
  connectLibrary();
  connectDrives();
  connectPilot();
  connectFlarm();
  connectShell();
  connectLock();
  connectMap();
  connectTaskImport();
  connectSheet();

  FormCreate();
  // "Open with" and a double-click on a .cup file: once the locks are known.
  openCommandLineCupFile(*this, commandLineCupFile(services_.arguments, QDir::currentPath()));
}

TForm1::~TForm1() = default;

void TForm1::applyFonts() {
  // The faces the window names, by their metric-compatible stand-ins where they are missing.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"),
                                                             QStringLiteral("DejaVu Sans Mono")});
  QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                             {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
  setPixelFont(this, QStringLiteral("MS Sans Serif"), 11);
  setPixelFont(Bat12, QStringLiteral("Times New Roman"), 27, true, true);
  applyStyleTints();
  setPixelFont(Bat1, QString(), 13, true);
  setPixelFont(Bat2, QString(), 16, true);
  for (CnListBox* list : {CnListBox1, CnListBox2, CnListBox3}) {
    setPixelFont(list, QStringLiteral("Courier New"), 13);
  }
  CnListBox3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TForm1::centreOnScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TForm1::guarded(const std::function<void()>& handler) {
  runReportingErrors(dialogs(), this, handler);
}

void TForm1::FormActivate() {
  // The turnpoint list takes the focus when the window first becomes active; after a box or
  // another window closed, the control that had it keeps it.
  QWidget* focus = focusWidget();
  if (!activated_ || !focus || focus == this || !focus->isVisible() || !focus->isEnabled())
    CnListBox1->setFocus();
  activated_ = true;
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate)
    FormActivate();
  return QDialog::event(event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // The main window is closed only by its close box: Esc does nothing.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!closing_) {
    closing_ = true;
    FormClose();
  }
  event->accept();
  done(0);
}

}  // namespace vantari
