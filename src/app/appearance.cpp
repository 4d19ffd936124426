/*
 * Builds the program's two named looks on Qt's Fusion style and scales windows to the screen.
 * applyNamedStyle picks a palette by name, wraps Fusion in NamedStyle, and installs both the style
 * and its palette. currentStyleName reads the name back from the installed style's object name.
 * scaleWindow records the fonts first, then rescales them, the window and its limits, and walks
 * the named controls to scale their limits and, where no layout places them, their geometry.
 */
#include "app/appearance.h"

#include <QApplication>
#include <QLayout>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include "platform/shellplatform.h"

namespace vantari {

namespace {

// Each role set here without a group applies to all colour groups. The disabled texts are then
// given their own grey, the same grey as the placeholder text.
QPalette lightPalette() {
  QPalette p;
  const QColor window(0xf0, 0xf0, 0xf0), text(Qt::black), button(0xe1, 0xe1, 0xe1);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
  p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, QColor(0x6d, 0x6d, 0x6d));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, button);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::red);
  p.setColor(QPalette::Light, Qt::white);
  p.setColor(QPalette::Midlight, QColor(0xe3, 0xe3, 0xe3));
  p.setColor(QPalette::Mid, QColor(0xa0, 0xa0, 0xa0));
  p.setColor(QPalette::Dark, QColor(0xa0, 0xa0, 0xa0));
  p.setColor(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
  p.setColor(QPalette::Highlight, QColor(0x00, 0x67, 0xc0));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, QColor(0x00, 0x66, 0xcc));
  p.setColor(QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, QColor(0x6d, 0x6d, 0x6d));
  return p;
}

QPalette darkPalette() {
  QPalette p;
  const QColor charcoal(0x2b, 0x2f, 0x33), slate(0x3c, 0x44, 0x4d), text(0xe3, 0xe7, 0xeb);
  p.setColor(QPalette::Window, charcoal);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, QColor(0x1f, 0x22, 0x26));
  p.setColor(QPalette::AlternateBase, QColor(0x26, 0x2a, 0x2e));
  p.setColor(QPalette::ToolTipBase, slate);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x93, 0x9c));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, slate);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, QColor(0xff, 0x6b, 0x6b));
  p.setColor(QPalette::Light, QColor(0x55, 0x5e, 0x68));
  p.setColor(QPalette::Midlight, QColor(0x47, 0x4f, 0x58));
  p.setColor(QPalette::Mid, QColor(0x33, 0x38, 0x3e));
  p.setColor(QPalette::Dark, QColor(0x1a, 0x1d, 0x20));
  p.setColor(QPalette::Shadow, QColor(0x0d, 0x0e, 0x10));
  p.setColor(QPalette::Highlight, QColor(0x4a, 0x6a, 0x89));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, QColor(0x8c, 0xb8, 0xe8));
  p.setColor(QPalette::LinkVisited, QColor(0xb4, 0x9c, 0xe0));
  // Disabled texts stay readable (4.5:1) while still dimmer than the others.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, QColor(0x9a, 0xa0, 0xa7));
  return p;
}

// The Fusion style under one of the program's names, with that style's palette. The edges of
// fields, lists, check boxes and radio buttons are drawn over in the style's boundary colour:
// Fusion derives them from the window colour, which leaves them faint.
class NamedStyle : public QProxyStyle {
 public:
  // The name becomes the object name, which currentStyleName reads back. `boundary` colours every
  // edge drawn over Fusion's.
  NamedStyle(QStyle* base, const QString& name, const QPalette& palette, const QColor& boundary)
      : QProxyStyle(base), palette_(palette), boundary_(boundary) {
    setObjectName(name);
  }
  QPalette standardPalette() const override { return palette_; }

  // Fusion draws the element first and the edge is painted on top, so the fill and the check mark
  // stay Fusion's and only the outline changes.
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    switch (element) {
      case PE_IndicatorCheckBox:
      case PE_FrameLineEdit:
        drawEdge(painter, option->rect, 1);
        break;
      case PE_Frame:
        // A frame that is neither sunken nor raised keeps Fusion's look. The others get a square
        // edge (radius 0).
        if (option->state & (State_Sunken | State_Raised))
          drawEdge(painter, option->rect, 0);
        break;
      case PE_IndicatorRadioButton: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(boundary_, 1.2));
        painter->setBrush(Qt::NoBrush);
        // The 1.2-pixel pen is centred on the path, so the 0.6 inset keeps the stroke inside the
        // rect. The shorter side keeps the mark a circle: a 13 by 14 rect gives a circle 11.8
        // across.
        const QRectF r = QRectF(option->rect).adjusted(0.6, 0.6, -0.6, -0.6);
        const qreal side = std::min(r.width(), r.height());
        painter->drawEllipse(QRectF(r.center() - QPointF(side, side) / 2, QSizeF(side, side)));
        painter->restore();
        break;
      }
      default:
        break;
    }
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox)
      drawEdge(painter, option->rect, 2);
  }

 private:
  // A rounded edge is antialiased and inset by half a pixel, so the 1-pixel pen falls on pixel
  // centres. A square edge is drawn on a rect one pixel smaller, so its right and bottom lines
  // stay inside the rect.
  void drawEdge(QPainter* painter, const QRect& rect, qreal radius) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, radius > 0);
    painter->setPen(QPen(boundary_, 1));
    painter->setBrush(Qt::NoBrush);
    if (radius > 0)
      painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    else
      painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }

  QPalette palette_;
  QColor boundary_;
};

int scaled(int value, int percent) {
  return qRound(qreal(value) * percent / 100.0);
}

// A dimension equal to its unset value is kept, so an unlimited maximum (QWIDGETSIZE_MAX) never
// becomes a finite limit at 80 %, and a zero minimum stays zero.
QSize scaledLimit(const QSize& size, const QSize& unset, int percent) {
  return QSize(size.width() == unset.width() ? size.width() : scaled(size.width(), percent),
               size.height() == unset.height() ? size.height() : scaled(size.height(), percent));
}

// Pixel sizes stay whole and at least 1, while point sizes take the exact fraction. A font with
// neither size positive is returned unchanged.
QFont scaledFont(QFont f, int percent) {
  if (f.pixelSize() > 0)
    f.setPixelSize(std::max(1, scaled(f.pixelSize(), percent)));
  else if (f.pointSizeF() > 0)
    f.setPointSizeF(f.pointSizeF() * percent / 100.0);
  return f;
}

void scaleLimits(QWidget* w, int percent) {
  const QSize minimum = scaledLimit(w->minimumSize(), QSize(0, 0), percent);
  const QSize maximum =
      scaledLimit(w->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), percent);
  // Both limits are cleared first, so a new minimum is never checked against the old maximum.
  // Otherwise a widget fixed at 100 by 100 and scaled to 120 % would get a minimum of 120 under a
  // maximum of 100.
  w->setMinimumSize(0, 0);
  w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  w->setMinimumSize(minimum);
  w->setMaximumSize(maximum);
}

// The program's own controls carry names; the unnamed or "qt_" parts inside a combo box, list or
// scroll area are placed by their owner.
bool isOwnControl(const QWidget* w) {
  const QString name = w->objectName();
  return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// The window and the controls whose font was set on them, with their fonts before any change:
// setting the window's font changes what the others inherit, so every new size is taken from
// the sizes as they were.
void collectFonts(QWidget* w, QList<std::pair<QWidget*, QFont>>& fonts) {
  // A skipped child is skipped with its whole subtree: nothing inside a separate window or an
  // unnamed or qt_ child is collected.
  for (QObject* object : w->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isWindow() || !isOwnControl(child))
      continue;
    if (child->testAttribute(Qt::WA_SetFont))
      fonts.append({child, child->font()});
    collectFonts(child, fonts);
  }
}

void scaleChildren(QWidget* parent, int percent) {
  const QLayout* layout = parent->layout();
  for (QObject* object : parent->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isWindow() || !isOwnControl(child))
      continue;
    scaleLimits(child, percent);
    // A child held by the parent's layout gets only its limits scaled, and the layout places it.
    // Any other child is moved by hand: at 80 %, a control at (100, 50) of 200 by 25 goes to (80,
    // 40) at 160 by 20.
    const bool placedByLayout = layout && layout->indexOf(child) >= 0;
    if (!placedByLayout) {
      const QRect r = child->geometry();
      child->setGeometry(scaled(r.x(), percent), scaled(r.y(), percent), scaled(r.width(), percent),
                         scaled(r.height(), percent));
    }
    scaleChildren(child, percent);
  }
}

}  // namespace

// False without a shell, when colorScheme gives no value, and for every value but 1.
bool IsWindowsDarkMode(ShellPlatform* shell) {
  if (!shell)
    return false;
  const std::optional<quint32> scheme = shell->colorScheme();
  return scheme && *scheme == 1;
}

bool applyNamedStyle(const QString& name) {
  QPalette palette;
  if (name == kLightStyleName)
    palette = lightPalette();
  else if (name == kDarkStyleName)
    palette = darkPalette();
  else
    return false;
  QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
  if (!fusion)
    return false;
  auto* style = new NamedStyle(fusion, name, palette, boundaryColour(name == kDarkStyleName));
  QApplication::setStyle(style);
  // The palette is set explicitly, so the widgets show the chosen colours rather than those left
  // from the previous style.
  QApplication::setPalette(style->standardPalette());
  return true;
}

// Any other style, such as the one in use before applyNamedStyle first succeeds, gives an empty
// name.
QString currentStyleName() {
  const QStyle* style = QApplication::style();
  if (!style)
    return {};
  const QString name = style->objectName();
  return name == kLightStyleName || name == kDarkStyleName ? name : QString();
}

void SetDarkMode(bool dark, const QString& darkStyle, const QString& lightStyle) {
  applyNamedStyle(dark ? darkStyle : lightStyle);
}

bool darkStyleInUse() {
  return currentStyleName() == kDarkStyleName;
}

QColor tintFor(TextTint tint, bool dark) {
  switch (tint) {
    case TextTint::Title:
      return dark ? QColor(0xe8, 0x80, 0x80) : QColor(0x80, 0x00, 0x00);  // maroon
    case TextTint::Placeholder:
      return dark ? QColor(0xff, 0x6b, 0x6b) : QColor(0xd0, 0x00, 0x00);  // 5.7:1 on white
  }
  return {};
}

QColor boundaryColour(bool dark) {
  return dark ? QColor(0x8a, 0x93, 0x9c) : QColor(0x4d, 0x4d, 0x4d);
}

// Each pixel with alpha at most 128 takes `colour` when a pixel above 128 lies within 3 pixels in
// both x and y (a 7 by 7 square). Opaque pixels keep their own colour.
QPixmap withRim(const QPixmap& picture, const QColor& colour) {
  const QImage source = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  QImage out = source;
  // Three source pixels wide: the pictures are shown at half their size.
  const int reach = 3;
  auto opaque = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < source.width() && y < source.height() &&
           qAlpha(source.pixel(x, y)) > 128;
  };
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < source.width(); ++x) {
      if (opaque(x, y))
        continue;
      // The test reads `source`, not `out`, so rim pixels painted earlier in the scan never widen
      // the rim.
      bool near = false;
      for (int dy = -reach; dy <= reach && !near; ++dy)
        for (int dx = -reach; dx <= reach && !near; ++dx)
          near = opaque(x + dx, y + dy);
      if (near)
        out.setPixel(x, y, colour.rgb());
    }
  }
  QPixmap result = QPixmap::fromImage(out);
  result.setDevicePixelRatio(picture.devicePixelRatio());
  return result;
}

// The count is in logical pixels. For example, 1920 by 1080 (2,073,600) gives 1, 1280 by 1024
// (1,310,720) gives 0, 1366 by 768 (1,049,088) gives -1 and 1024 by 768 (786,432) gives -2.
int scaleFactorForPixels(qint64 pixels) {
  if (pixels > 1'350'000)
    return 1;
  if (pixels > 1'050'000)
    return 0;
  if (pixels > 800'000)
    return -1;
  return -2;
}

int scalePercent(int factor) {
  return factor > 0 ? 100 + 20 * factor : 100 + 10 * factor;
}

void scaleWindow(QWidget* window, int percent) {
  if (percent == 100)
    return;
  // All old fonts are recorded before the first is changed, because changing the window's font
  // alters what its children report.
  QList<std::pair<QWidget*, QFont>> fonts{{window, window->font()}};
  collectFonts(window, fonts);
  for (const auto& [w, font] : fonts)
    w->setFont(scaledFont(font, percent));
  // The size is read before scaleLimits, which may resize the window while it resets the limits.
  const QSize size = window->size();
  scaleLimits(window, percent);
  window->resize(scaled(size.width(), percent), scaled(size.height(), percent));
  scaleChildren(window, percent);
}

}  // namespace vantari
