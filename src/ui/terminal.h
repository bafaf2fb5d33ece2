// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// The programs at a terminal: the words they were started with and what they write back.
namespace terminal {

// The program's arguments as the person typed them, Cyrillic names included: on Debian
// the bytes of `argv` in the locale's encoding; on Windows the system's own wide command
// line (the 8-bit `argv` there holds only what the ANSI code page has).
QStringList arguments(int argc, char *argv[]);

// Writes `text` whole to `to` (stdout or stderr) and flushes it. A Windows console is
// given the letters themselves, whatever its code page; a file or a pipe gets UTF-8 on
// both systems, with the system's own line ends.
void write(std::FILE *to, const QString &text);

}  // namespace terminal
