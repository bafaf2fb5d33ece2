// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/task_types.h"

#include "content/leading_number.h"

namespace task_types {
namespace {
const QString kMarker = QStringLiteral(" за задача ");
}

QString line(const QString &what, int task) { return what + kMarker + QString::number(task); }

// Searches from the end, so a `what` that itself holds the marker still gives the task line()
// appended; a negative number becomes 0.
int taskOf(const QString &line) {
  const qsizetype at = line.lastIndexOf(kMarker);
  if (at < 0) return 0;
  return int(qMax<qint64>(0, roundHalfEven(leadingNumber(line.mid(at + kMarker.size())))));
}

}  // namespace task_types
