#pragma once

class QWidget;

namespace vantari {

// Moves the top-level `window` so that it stands centred on the window of `opener`, kept within
// the available area of the opener's screen. Nothing without an opener.
void centreOnOpener(QWidget* window, const QWidget* opener);

// Whether the window of `widget` stays on top of the program's other windows.
bool staysOnTop(const QWidget* widget);

}  // namespace vantari
