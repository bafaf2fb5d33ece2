// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the computer's administrator must hear of, said where an administrator looks: on
// the standard error stream and in the system log (syslog, which the system journal
// keeps), as a warning under the program's name.
namespace systemlog {

void warn(const QString &program, const QString &text);

}  // namespace systemlog
