// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal on Windows: a console shows what it is given as UTF-16 (WriteConsoleW),
// so that Bulgarian words keep their letters in a console set to code page 866 or 437;
// redirected to a file or a pipe, the words go out as UTF-8 with CR LF line ends.
// The programs are windowed ones, which the system gives no console: started from a
// command prompt without redirection, they write to that prompt's console (which shows
// the words after its next prompt, as it does not wait for a windowed program).
#include "ui/terminal.h"

#include <QString>

#include <io.h>
#include <windows.h>

#include <shellapi.h>

namespace terminal {

QStringList arguments(int argc, char *argv[]) {
  QStringList given;
  int count = 0;
  if (LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 0; i < count; ++i) given << QString::fromWCharArray(wide[i]);
    LocalFree(wide);
    return given;
  }
  for (int i = 0; i < argc; ++i) given << QString::fromLocal8Bit(argv[i]);
  return given;
}

namespace {

// Where `to` goes: the handle the program was given (a file, a pipe, a console), or else
// the console of the program that started it, if any.
HANDLE handleOf(std::FILE *to) {
  const int descriptor = _fileno(to);
  if (descriptor >= 0) {
    const HANDLE given = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (given != INVALID_HANDLE_VALUE && given != nullptr && GetFileType(given) != FILE_TYPE_UNKNOWN) return given;
  }
  const HANDLE standard = GetStdHandle(to == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (standard != INVALID_HANDLE_VALUE && standard != nullptr && GetFileType(standard) != FILE_TYPE_UNKNOWN) return standard;
  static const HANDLE console = [] {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
  }();
  return console;
}

}  // namespace

void write(std::FILE *to, const QString &text) {
  std::fflush(to);
  const HANDLE handle = handleOf(to);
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
