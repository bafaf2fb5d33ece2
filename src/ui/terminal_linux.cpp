// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/terminal.h"

namespace terminal {

QStringList arguments(int argc, char *argv[]) {
  QStringList given;
  for (int i = 0; i < argc; ++i) given << QString::fromLocal8Bit(argv[i]);
  return given;
}

void write(std::FILE *to, const QString &text) {
  std::fputs(text.toUtf8().constData(), to);
  std::fflush(to);
}

}  // namespace terminal
