#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace vantari {

// Number of modules a side of the QR code of `text` (UTF-8, error correction M) has, without
// the quiet zone; 0 when the text does not fit into a QR code.
int qrModuleCount(const QString& text);

// The QR code of `text` as a black-on-white picture: every module `moduleSize` pixels square,
// with a quiet zone of four modules all round. A null image when the text does not fit.
QImage qrCodeImage(const QString& text, int moduleSize);

// Paints the QR code of `text`, quiet zone included, as black squares on white into the square
// of side `side` at `topLeft`; false, painting nothing, when the text does not fit.
bool paintQrCode(QPainter& painter, const QPointF& topLeft, qreal side, const QString& text);

}  // namespace vantari
