/*
 * Routes F1 to a help button's click through a shortcut owned by the window, active while any of
 * its children has focus.
 */
#include "controls/helpkey.h"

#include <QAbstractButton>
#include <QShortcut>

namespace vantari {

void pressHelpOnF1(QWidget* window, QAbstractButton* helpButton) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
  key->setObjectName(QStringLiteral("HelpKey"));
  key->setContext(Qt::WindowShortcut);
  QObject::connect(key, &QShortcut::activated, helpButton, &QAbstractButton::click);
}

}  // namespace vantari
