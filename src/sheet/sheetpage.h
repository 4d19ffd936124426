#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include "sheet/sheetcontent.h"

class QPagedPaintDevice;
class QPainter;

namespace vantari {

// Paints the task sheet for the knee board into `page` (the printable area, in the painter's
// device pixels): heading with task name and date, the pilot lines, the legs with the total,
// the FAI line, every point with its CUP coordinates and the QR code. Returns the bottom of
// what was painted, so that a caller can tell that it fits the page.
// The section "Airspace along the task" comes after the points, as far as it fits with room
// left for the QR code; `airspacePainted`, when given, receives how many of its lines did.
qreal paintSheetPage(QPainter& painter, const QRectF& page, const SheetContent& content,
                     const QString& date, int* airspacePainted = nullptr);

// The whole sheet on `device`: the first page, then as many pages as the airspace lines that did
// not fit on it need. Returns the bottom of what was painted on the first page.
qreal paintSheetPages(QPainter& painter, QPagedPaintDevice& device, const QRectF& page,
                      const SheetContent& content, const QString& date);

// The sheet as a PDF of the given paper size (one page unless the airspace needs more); `bottom`,
// when given, receives how far down the printable area the painting reached, as a share of its
// height.
QByteArray sheetPdf(const SheetContent& content, const QString& date, QPageSize::PageSizeId size,
                    double* bottom = nullptr);

}  // namespace vantari
