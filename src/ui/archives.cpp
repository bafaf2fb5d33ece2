// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archives.h"

namespace archives {

bool looksLikeArchive(const QString &path) {
  const QString lower = path.toLower();
  return lower.endsWith(QStringLiteral(".tar.gz")) || lower.endsWith(QStringLiteral(".tgz")) ||
         lower.endsWith(QStringLiteral(".tar")) || lower.endsWith(QStringLiteral(".zip"));
}

}  // namespace archives
