// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/system_log.h"

#include <cstdio>
#include <syslog.h>

namespace systemlog {

void warn(const QString &program, const QString &text) {
  const QByteArray name = program.toUtf8();
  const QByteArray line = text.toUtf8();
  std::fprintf(stderr, "%s: %s\n", name.constData(), line.constData());
  std::fflush(stderr);
  // The name is kept by the log until closelog(): it must outlive the call.
  static thread_local QByteArray ident;
  ident = name;
  openlog(ident.constData(), LOG_PID, LOG_USER);
  syslog(LOG_WARNING, "%s", line.constData());
  closelog();
}

}  // namespace systemlog
