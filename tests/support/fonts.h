// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontDatabase>
#include <QTest>

// The lesson's fonts are Windows' own (Times New Roman, Courier New): Debian's fonts stand
// in for them under those names, and Windows always has them. Wine, which runs the
// Windows tests here, has neither, so what depends on one is left out there.
#ifdef Q_OS_WIN
#define SKIP_WITHOUT_FONT(family)                                                                 \
  do {                                                                                          \
    if (!QFontDatabase::families().contains(QStringLiteral(family)))                            \
      QSKIP("This Windows has no " family " (Wine ships none; Windows itself always has it).");  \
  } while (false)
#else
#define SKIP_WITHOUT_FONT(family) \
  do {                            \
  } while (false)
#endif
