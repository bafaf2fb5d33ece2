// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/machine_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace machinesettings {

namespace {

// Far more than the settings take; a larger file is not the administrator's settings.
constexpr qint64 kMostBytes = 64 * 1024;

}  // namespace

QString fileIn(const QString &machineFolder) { return QDir(machineFolder).filePath(QStringLiteral("velmo.conf")); }

Settings read(const QString &file) {
  Settings settings;
  const QFileInfo info(file);
  // exists() follows a link, so a dangling one looks absent; isSymLink() lets it go on to the next
  // check, where it binds every start.
  if (!info.exists() && !info.isSymLink()) return settings;
  QFile in(file);
  if (!info.isFile() || !in.open(QIODevice::ReadOnly)) {
    settings.userFolderAlways = true;
    settings.problems << QStringLiteral("%1 не може да се прочете (%2): всяко пускане на урока е в папката на потребителя")
                             .arg(file, info.isFile() ? in.errorString() : QStringLiteral("не е обикновен файл"));
    return settings;
  }
  // Asking for one byte past the limit tells a full file from a larger one: 65536 bytes are
  // accepted, 65537 are refused, and no more than that is held in memory.
  const QByteArray bytes = in.read(kMostBytes + 1);
  if (bytes.size() > kMostBytes) {
    settings.userFolderAlways = true;
    settings.problems << QStringLiteral("%1 е по-голям от %2 байта и не е прочетен: всяко пускане на урока е в папката на потребителя")
                             .arg(file)
                             .arg(kMostBytes);
    return settings;
  }
  const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    // Trimming also drops the carriage return of a file with Windows line ends, which would
    // otherwise make "always\r" a misspelt value.
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    const QString name = line.left(equals).trimmed();
    // Without an equals sign the index is -1 and mid(0) would give the whole line, hence the test.
    // For "user-folder = always" the index is 12.
    const QString value = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
    // Skipped blank and # lines still advance i, so the number matches what an editor shows.
    const QString where = QStringLiteral("%1, ред %2").arg(file).arg(i + 1);
    if (equals < 0) {
      settings.problems << QStringLiteral("%1: „%2“ не е от вида име = стойност и е пропуснат").arg(where, line);
    } else if (name != QStringLiteral("user-folder")) {
      settings.problems << QStringLiteral("%1: непозната настройка „%2“ (позната е user-folder) и е пропусната").arg(where, name);
    } else if (value == QStringLiteral("always")) {
      settings.userFolderAlways = true;
    } else if (value == QStringLiteral("when-asked")) {
      settings.userFolderAlways = false;
    } else {
      // A misspelt value binds: the line shows the administrator meant to set it.
      settings.userFolderAlways = true;
      settings.problems << QStringLiteral("%1: user-folder е „%2“, а може да е always или when-asked; взето е always")
                               .arg(where, value);
    }
  }
  return settings;
}

}  // namespace machinesettings
