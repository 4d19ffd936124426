#include "sheet/qrimage.h"

#include <qrencode.h>

#include <QPainter>
#include <memory>

namespace vantari {

namespace {

constexpr int kQuietModules = 4;

struct QrFree {
  void operator()(QRcode* code) const { QRcode_free(code); }
};
using QrPtr = std::unique_ptr<QRcode, QrFree>;

QrPtr encode(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  // 8-bit data as it stands: the readers take the text's UTF-8 bytes.
  return QrPtr(QRcode_encodeData(
      int(utf8.size()), reinterpret_cast<const unsigned char*>(utf8.constData()), 0, QR_ECLEVEL_M));
}

}  // namespace

int qrModuleCount(const QString& text) {
  const QrPtr code = encode(text);
  return code ? code->width : 0;
}

QImage qrCodeImage(const QString& text, int moduleSize) {
  const QrPtr code = encode(text);
  if (!code || moduleSize < 1)
    return {};
  const int side = (code->width + 2 * kQuietModules) * moduleSize;
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      if (code->data[y * code->width + x] & 1)
        painter.fillRect((x + kQuietModules) * moduleSize, (y + kQuietModules) * moduleSize,
                         moduleSize, moduleSize, Qt::black);
    }
  }
  return image;
}

bool paintQrCode(QPainter& painter, const QPointF& topLeft, qreal side, const QString& text) {
  const QrPtr code = encode(text);
  if (!code)
    return false;
  const qreal module = side / (code->width + 2 * kQuietModules);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.fillRect(QRectF(topLeft, QSizeF(side, side)), Qt::white);
  painter.setBrush(Qt::black);
  // Runs of dark modules in a row as one rectangle, so that no seam shows between them.
  for (int y = 0; y < code->width; ++y) {
    int x = 0;
    while (x < code->width) {
      if (!(code->data[y * code->width + x] & 1)) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < code->width && (code->data[y * code->width + x] & 1))
        ++x;
      // A hair taller than a module, so that no seam shows between rows either.
      painter.drawRect(QRectF(topLeft.x() + (from + kQuietModules) * module,
                              topLeft.y() + (y + kQuietModules) * module, (x - from) * module,
                              y + 1 < code->width ? module * 1.05 : module));
    }
  }
  painter.restore();
  return true;
}

}  // namespace vantari
