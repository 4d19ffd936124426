/*
 * Gives a widget a pixel-sized font, from a named face or from its current font when the name is
 * empty.
 */
#include "controls/pixelfont.h"

#include <QFont>
#include <QWidget>

namespace vantari {

void setPixelFont(QWidget* widget, const QString& family, int px, bool bold, bool italic) {
  QFont f = family.isEmpty() ? widget->font() : QFont(family);
  f.setPixelSize(px);
  f.setBold(bold);
  f.setItalic(italic);
  widget->setFont(f);
}

}  // namespace vantari
