/*
 * Paints each drive kind's 16 by 16 picture on a transparent pixmap. drawKind draws the card
 * itself and calls drawDisk for the two disk kinds, and driveIcon wraps the pixmap in a QIcon.
 */
#include "drives/driveicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vantari {

namespace {

void drawDisk(QPainter& p, const QRectF& box) {
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
  p.setBrush(QColor(0xc8, 0xc8, 0xc8));
  p.drawRoundedRect(box, 1.5, 1.5);
  // The activity light.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x20, 0xb0, 0x20));
  // The light is placed from the box's corner, so it moves with the disk when the network picture
  // raises it.
  p.drawRect(QRectF(box.right() - 4, box.bottom() - 3, 2, 1.5));
}

QPixmap drawKind(DriveKind kind) {
  QPixmap pm(16, 16);
  // A new QPixmap's contents are undefined, so it is cleared before painting.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  switch (kind) {
    case DriveKind::Removable: {
      // A memory card with a cut corner and its contacts.
      QPainterPath card;
      card.moveTo(4.5, 1.5);
      card.lineTo(12.5, 1.5);
      card.lineTo(12.5, 14.5);
      card.lineTo(2.5, 14.5);
      card.lineTo(2.5, 3.5);
      card.closeSubpath();
      p.setPen(QPen(QColor(0x20, 0x30, 0x60), 1));
      p.setBrush(QColor(0x35, 0x5c, 0xb0));
      p.drawPath(card);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0xe8, 0xc0, 0x40));
      for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(4 + 2 * i, 3, 1, 3));
      break;
    }
    case DriveKind::Fixed:
      drawDisk(p, QRectF(1.5, 5.5, 13, 6));
      break;
    case DriveKind::Network:
      // The disk is raised three pixels to leave room for the cable: a stem from 8.5 down to 12.5
      // and a line across.
      drawDisk(p, QRectF(1.5, 2.5, 13, 6));
      p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
      p.drawLine(QPointF(8, 8.5), QPointF(8, 12.5));
      p.drawLine(QPointF(2, 12.5), QPointF(14, 12.5));
      break;
  }
  return pm;
}

}  // namespace

QIcon driveIcon(DriveKind kind) {
  return QIcon(drawKind(kind));
}

}  // namespace vantari
