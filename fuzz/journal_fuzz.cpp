// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as the typing journal of the lesson TAMBO. The reader must
// neither crash nor hang on them, and a journal it takes must be exactly what the program
// writes for that record: written again it gives the same bytes and reads back the same.
#include "model/journal.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString identity = QStringLiteral("TAMBO");
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  const journal::Read read = journal::parse(bytes, identity);
  if (!read.ok()) {
    // Nothing of a bad journal is taken, and the learner is told why.
    if (read.record != journal::Record() || read.reason().isEmpty()) abort();
    return 0;
  }

  // What a restore relies on.
  const journal::Record &record = read.record;
  if (record.identity != identity || !record.written.isValid()) abort();
  if (record.shownTask < 0 || record.shownTask > journal::kLastTask) abort();
  bool seen[journal::kLastTask + 1] = {};
  for (const journal::Entry &entry : record.entries) {
    if (entry.task < 1 || entry.task > journal::kLastTask || seen[entry.task] || !entry.changed.isValid()) abort();
    seen[entry.task] = true;
  }

  const QByteArray again = journal::format(record);
  if (again != bytes) abort();
  const journal::Read reread = journal::parse(again, identity);
  if (!reread.ok() || reread.record != record || journal::format(reread.record) != again) abort();
  return 0;
}
