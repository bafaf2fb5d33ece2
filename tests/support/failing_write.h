// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#ifdef Q_OS_WIN
#include <QDir>
#include <QFileInfo>

#include <windows.h>
#else
#include "support/file_size_limit.h"
#endif

// For as long as it lives, the next writes over the file at `path` (which is there) fail
// as they do in a school, and reason() is what the learner is then told:
//  - on Debian, the files this process writes may not grow past 1 KiB: a write of more
//    fails as one onto a full stick does;
//  - on Windows, another program (an editor, a virus scanner) holds the file open and
//    shares it with nobody.
class FailingWrite {
 public:
  explicit FailingWrite(const QString &path) {
#ifdef Q_OS_WIN
    const std::wstring native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
    held_ = CreateFileW(native.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
#else
    Q_UNUSED(path);
#endif
  }
  ~FailingWrite() {
#ifdef Q_OS_WIN
    if (held_ != INVALID_HANDLE_VALUE) CloseHandle(held_);
#endif
  }
  FailingWrite(const FailingWrite &) = delete;
  FailingWrite &operator=(const FailingWrite &) = delete;

  bool ok() const {
#ifdef Q_OS_WIN
    return held_ != INVALID_HANDLE_VALUE;
#else
    return limit_.ok();
#endif
  }
  // Writes of this many bytes or more fail.
  static constexpr int kAtLeast = 5000;
  static QString reason() {
#ifdef Q_OS_WIN
    return QStringLiteral("файлът е отворен от друга програма");
#else
    return QStringLiteral("файлът е твърде голям");
#endif
  }

 private:
#ifdef Q_OS_WIN
  HANDLE held_ = INVALID_HANDLE_VALUE;
#else
  FileSizeLimit limit_{1024};
#endif
};
