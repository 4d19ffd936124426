#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "exchange/exchangetask.h"

namespace vantari {

// What a reader made of its input: the task, or one line saying why it refused the input.
struct ExchangeRead {
  std::optional<ExchangeTask> task;
  QString error;
};

// The one-line reason of a refused input: the input, the position in it and what was expected
// there, as in `"day3.xctsk", turnpoint 2, "lat": expected a number from -90 to 90`. Line breaks
// and other control characters in any part become blanks.
QString exchangeReadError(const QString& source, const QString& position, const QString& expected);

// A refusal as an ExchangeRead.
ExchangeRead refusedExchangeRead(const QString& source, const QString& position,
                                 const QString& expected);

// A refusal on its way out of a reader's inner steps, caught where the reader returns: the
// position and what was expected there.
struct ExchangeRefusal {
  QString position;
  QString expected;
};
[[noreturn]] void refuseExchange(const QString& position, const QString& expected);

// "line L, column C" of a byte offset into a text.
QString textPosition(const QByteArray& bytes, qint64 offset);

// The kinds of input a task comes in, told by the file name's suffix in any letter case;
// every other file is taken for a text holding an "XCTSK:" task.
enum class ExchangeFileKind { Xctsk, Tsk, Cup, Text };
ExchangeFileKind exchangeFileKind(const QString& path);

// A task file the program imports when it is given on the command line or opened from the file
// manager: .xctsk and .tsk, in any letter case.
bool isExchangeTaskFile(const QString& path);

// The largest file the readers take: a task is a few kilobytes; .tsk files are limited to
// 64 KiB as other instruments limit them.
inline constexpr qint64 kMaxExchangeFileBytes = 1024 * 1024;
inline constexpr qint64 kMaxTskFileBytes = 64 * 1024;

// The bytes of a task file, or nothing with the reason in `error` (cannot be read, too large).
std::optional<QByteArray> readExchangeFile(const QString& path, QString* error);

// The task in the bytes of a file of `kind` other than Cup, which holds a choice of tasks (see
// cuptaskreader.h). A .xctsk file may hold the JSON task (version 1 or 2) or an "XCTSK:" text.
ExchangeRead readExchangeTask(const QByteArray& bytes, ExchangeFileKind kind,
                              const QString& source);

// True when the coordinates are finite and within -90..90 and -180..180 degrees.
bool isValidLatLon(double lat, double lon);

}  // namespace vantari
