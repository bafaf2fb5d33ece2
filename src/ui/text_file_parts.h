// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/text_file.h"

// Between the shared part of writing the lesson's files and each system's own.
namespace textfile {

// "Файлът „name“ не е записан: why".
Result failure(const QString &path, const QString &why);

// The checks before any write: a file or folder marked read-only is left alone, as the
// teacher meant it to be, also for a user whom the system would let write there anyway.
// Empty when the write may go ahead.
QString refusal(const QString &path);

// Once, before the first write: a file larger than the process may write fails like a
// full medium instead of ending the program. The system's part.
void beforeWrites();

}  // namespace textfile
