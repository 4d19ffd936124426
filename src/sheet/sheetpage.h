#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include "sheet/sheetcontent.h"

class QPagedPaintDevice;
class QPainter;
class QPrinter;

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

// The margins of the sheet on paper, the PDF's and the printer's alike.
inline constexpr qreal kSheetMarginMillimetres = 15;

// Gives the printer's page layout (its paper, its orientation) at least the sheet's margins, and
// at least the printer's own least margins, so that nothing falls where it cannot print; wider
// margins (chosen in the print dialog) stay.
void setSheetMargins(QPrinter& printer);

enum class PrintOutcome { Printed, PrinterUnusable, JobRefused };

// The sheet printed on `printer` inside the sheet's margins (more pages where the airspace needs
// them). Printed only once the
// printer took the job, which happens when the painter ends.
PrintOutcome printSheetPage(QPrinter& printer, const SheetContent& content, const QString& date);

}  // namespace vantari
