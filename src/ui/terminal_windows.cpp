// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal on Windows: a console shows what it is given as UTF-16 (WriteConsoleW),
// so that Bulgarian words keep their letters in a console set to code page 866 or 437;
// redirected to a file or a pipe, the words go out as UTF-8 with CR LF line ends.
#include "ui/terminal.h"

#include <QString>

#include <io.h>
#include <windows.h>

#include <shellapi.h>

namespace terminal {

QStringList arguments(int argc, char *argv[]) {
  int count = 0;
  LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    QStringList given;
    for (int i = 0; i < argc; ++i) given << QString::fromLocal8Bit(argv[i]);
    return given;
  }
  QStringList given;
  for (int i = 0; i < count; ++i) given << QString::fromWCharArray(wide[i]);
  LocalFree(wide);
  return given;
}

void write(std::FILE *to, const QString &text) {
  std::fflush(to);
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(to)));
  DWORD mode = 0;
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    const std::wstring wide = lines.toStdWString();
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
    return;
  }
  // Past the C library's text mode, which would make CR LF of a CR LF.
  const QByteArray bytes = lines.toUtf8();
  if (handle != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
  }
}

}  // namespace terminal
