#pragma once

#include <QString>

class QWidget;

namespace vantari {

// Gives `widget` a font of `px` pixels: the face `family`, or the widget's own face when
// `family` is empty. The layouts are in pixels, so fonts are too.
void setPixelFont(QWidget* widget, const QString& family, int px, bool bold = false,
                  bool italic = false);

}  // namespace vantari
