#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include "sheet/sheetcontent.h"

class QPainter;
class QPrinter;

namespace vantari {

// Paints the task sheet for the knee board into `page` (the printable area, in the painter's
// device pixels): heading with task name and date, the pilot lines, the legs with the total,
// the FAI line, every point with its CUP coordinates and the QR code. Returns the bottom of
// what was painted, so that a caller can tell that it fits the page.
qreal paintSheetPage(QPainter& painter, const QRectF& page, const SheetContent& content,
                     const QString& date);

// The sheet as a one-page PDF of the given paper size; `bottom`, when given, receives how far
// down the printable area the painting reached, as a share of its height.
QByteArray sheetPdf(const SheetContent& content, const QString& date, QPageSize::PageSizeId size,
                    double* bottom = nullptr);

// The margins of the sheet on paper, the PDF's and the printer's alike.
inline constexpr qreal kSheetMarginMillimetres = 15;

// Gives the printer's page layout (its paper, its orientation) at least the sheet's margins, and
// at least the printer's own least margins, so that nothing falls where it cannot print; wider
// margins (chosen in the print dialog) stay.
void setSheetMargins(QPrinter& printer);

enum class PrintOutcome { Printed, PrinterUnusable, JobRefused };

// The sheet printed on one page of `printer` inside the sheet's margins. Printed only once the
// printer took the job, which happens when the painter ends.
PrintOutcome printSheetPage(QPrinter& printer, const SheetContent& content, const QString& date);

}  // namespace vantari
