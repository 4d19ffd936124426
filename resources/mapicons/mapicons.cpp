// Draws the map marker icons into a folder: blue pins S, F and SF for start and finish, yellow
// pins 00 to 20 for the turnpoints, and a small green pin for every turnpoint of the file.
// Usage: vantari_mapicons <folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// A pin: a round head over a point whose tip is the bottom middle of the picture, where the map
// anchors it.
QPainterPath pinPath(const QSizeF& size, double border) {
  const double w = size.width() - 2 * border;
  const double r = w / 2;
  const double cx = size.width() / 2;
  const double cy = border + r;
  const double tipY = size.height() - border;
  QPainterPath path;
  path.moveTo(cx, tipY);
  path.lineTo(cx - r * 0.55, cy + r * 0.83);
  path.arcTo(QRectF(cx - r, cy - r, 2 * r, 2 * r), 236.6, -293.2);
  path.closeSubpath();
  return path;
}

QImage drawPin(const QSize& size, const QColor& fill, const QString& label, int pixelSize) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(QPen(fill.darker(170), 1.2));
  p.setBrush(fill);
  p.drawPath(pinPath(size, 1.0));
  if (!label.isEmpty()) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(pixelSize);
    font.setStretch(label.size() > 1 ? QFont::SemiCondensed : QFont::Unstretched);
    p.setFont(font);
    p.setPen(qGray(fill.rgb()) > 150 ? Qt::black : Qt::white);
    const double head = size.width() - 2.0;
    p.drawText(QRectF(1, 1, head, head), Qt::AlignCenter, label);
  }
  p.end();
  return image;
}

bool save(const QImage& image, const QDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  if (image.save(path, "PNG"))
    return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Drawing text needs the font database of a GUI application, but no screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!dir.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  const QSize pin(27, 40);
  const QColor blue(0x1e, 0x5a, 0xd2);
  const QColor yellow(0xf5, 0xd0, 0x20);
  bool ok = save(drawPin(pin, blue, QStringLiteral("S"), 15), dir, QStringLiteral("blueS.png"));
  ok = save(drawPin(pin, blue, QStringLiteral("F"), 15), dir, QStringLiteral("blueF.png")) && ok;
  ok = save(drawPin(pin, blue, QStringLiteral("SF"), 12), dir, QStringLiteral("blueSF.png")) && ok;
  for (int n = 0; n <= 20; ++n) {
    const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    ok = save(drawPin(pin, yellow, number, 12), dir, QStringLiteral("yellow%1.png").arg(number)) &&
         ok;
  }
  ok = save(drawPin(QSize(12, 20), QColor(0x2e, 0xb8, 0x2e), QString(), 0), dir,
            QStringLiteral("mm_10_green.png")) &&
       ok;
  return ok ? 0 : 1;
}
