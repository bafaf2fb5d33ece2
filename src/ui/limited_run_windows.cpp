// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows no program that nobody vouches for is run: the limits the lesson relies on
// (a process group killed whole, no network, a read-only system but for one folder, never
// as an administrator) have no form here yet, so a check says it cannot run the program.
#include "ui/limited_run.h"

#include <QDir>
#include <QFileInfo>

namespace limitedrun {

QString unavailable() {
  return QStringLiteral("Под Windows урокът не пуска програми за проверка: ограниченията, с които ги пуска под Debian "
                        "(без мрежа, с ограничени време и памет, с една папка за запис), тук още ги няма.");
}

Result run(const Request &) {
  Result result;
  result.why = QStringLiteral("под Windows урокът не пуска проверявани програми");
  return result;
}

QString runAccount() { return {}; }

bool prepareFolder(const QString &, QString *) { return true; }

bool sealFolder(const QString &, QString *) { return true; }

QString findOnPath(const QString &name) {
  const QString path = qEnvironmentVariable("PATH");
  for (const QString &dir : path.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    for (const QString &file : QStringList{name + QStringLiteral(".exe"), name}) {
      const QFileInfo candidate(QDir(dir).filePath(file));
      if (candidate.isFile() && candidate.isExecutable()) return candidate.absoluteFilePath();
    }
  }
  return {};
}

}  // namespace limitedrun
