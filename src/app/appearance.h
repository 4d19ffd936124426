#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

class QWidget;

namespace vantari {

class ShellPlatform;

// The two program-wide styles.
inline const QString kLightStyleName = QStringLiteral("Windows10");
inline const QString kDarkStyleName = QStringLiteral("Charcoal Dark Slate");

// Whether the desktop runs its applications in the dark theme: exactly when the settings portal
// answers the colour scheme 1. No shell, no portal or any other answer: light.
bool IsWindowsDarkMode(ShellPlatform* shell);

// Switches every window, also those made later, to the style of that name. False, changing
// nothing, for a name that is not one of the two styles or when the base style is missing.
bool applyNamedStyle(const QString& name);
// The name of the style in use; empty while neither of the two is set.
QString currentStyleName();
// Switches to `darkStyle` when `dark`, else to `lightStyle`; a style that cannot be set is
// ignored.
void SetDarkMode(bool dark, const QString& darkStyle, const QString& lightStyle);
// Whether the dark style is the one in use.
bool darkStyleInUse();

// Colours the windows give some texts, as the light style shows them; the dark style shows a
// lighter tint of the same hue, which stands out against its dark background.
enum class TextTint { Title, Placeholder };
QColor tintFor(TextTint tint, bool dark);
// The colour of the edges of fields, lists, check boxes and radio buttons in a style: at least
// 3:1 against the windows, also the grey of the task selection dialog.
QColor boundaryColour(bool dark);
// `picture` with a rim of `colour` around its shape, so that a dark picture stands out on a
// dark window.
QPixmap withRim(const QPixmap& picture, const QColor& colour);

// The scale factor for a screen of `pixels` pixels: 1 above 1,350,000, 0 above 1,050,000,
// -1 above 800,000, else -2.
int scaleFactorForPixels(qint64 pixels);
// The scale in per cent for a factor: 100 + 20 f for a positive f, 100 + 10 f otherwise.
int scalePercent(int factor);
// Scales a window with its controls and fonts by `percent` / 100: sizes, positions (of
// controls that no layout places), size limits and explicitly set font sizes.
void scaleWindow(QWidget* window, int percent);

}  // namespace vantari
