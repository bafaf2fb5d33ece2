// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows the administrator looks in the event viewer: the Application log, under the
// program's name as its source.
#include "ui/system_log.h"

#include "ui/terminal.h"

#include <cstdio>

#include <windows.h>

namespace systemlog {

void warn(const QString &program, const QString &text) {
  terminal::write(stderr, program + QStringLiteral(": ") + text + QLatin1Char('\n'));
  const std::wstring source = program.toStdWString();
  const std::wstring message = text.toStdWString();
  HANDLE log = RegisterEventSourceW(nullptr, source.c_str());
  if (log == nullptr) return;
  const wchar_t *strings[] = {message.c_str()};
  ReportEventW(log, EVENTLOG_WARNING_TYPE, 0, 0, nullptr, 1, 0, strings, nullptr);
  DeregisterEventSource(log);
}

}  // namespace systemlog
