// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Whether this system keeps a folder's read-only mark, as the lesson reads it: Debian's
// mode always does; Windows' read-only attribute does, but Wine, which runs the Windows
// tests here, leaves it off folders.
inline bool foldersKeepTheReadOnlyMark() {
  static const bool kept = [] {
    QTemporaryDir probe;
    QFile::setPermissions(probe.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool marked = textfile::markedReadOnly(QFileInfo(probe.path()));
    QFile::setPermissions(probe.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return marked;
  }();
  return kept;
}

#define SKIP_WITHOUT_READ_ONLY_FOLDERS()                                                             \
  do {                                                                                              \
    if (!foldersKeepTheReadOnlyMark())                                                              \
      QSKIP("This system keeps no read-only mark on folders (Wine ignores the attribute there).");  \
  } while (false)
