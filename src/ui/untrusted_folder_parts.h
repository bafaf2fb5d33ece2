// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/untrusted_folder.h"

#include <functional>

// Between the shared part of reading other people's folders and each system's own.
namespace untrusted {

// Reads a file whose size was said to be `result->size` through `readSome` (it fills at
// most `room` bytes at `into` and answers how many, 0 at the end, or -1 on a failure),
// never keeping more than `maxBytes`: the size can change while it is read. Fills
// result->bytes, or marks it tooLarge; false on a failure, for the caller to say why.
bool readAtMost(FileRead *result, qint64 maxBytes, const std::function<qint64(char *into, qint64 room)> &readSome);

}  // namespace untrusted
