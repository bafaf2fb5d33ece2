#pragma once

#include "lesson/config_record.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>

// A configuration file made in a test: all zeros but the lesson identity, and whatever
// the test sets.
struct ConfigFile {
  std::array<config::Record, config::kRecordCount> records{};

  explicit ConfigFile(const QString &identity = QStringLiteral("TAMBO")) {
    config::setCodedText(records[3], identity);
  }
  config::Record &record(int k) { return records[std::size_t(k - 1)]; }
  ConfigFile &flag(int n, qint16 value = 1) {
    record(1).values[std::size_t(n - 1)] = value;
    return *this;
  }
  QByteArray bytes() const {
    QByteArray out;
    for (const config::Record &r : records) out += config::bytesOf(r);
    return out;
  }
};

// A lesson folder: the current directory for as long as it lives.
struct LessonFolder {
  QTemporaryDir dir;
  QString previous = QDir::currentPath();

  LessonFolder() { QDir::setCurrent(dir.path()); }
  ~LessonFolder() { QDir::setCurrent(previous); }
  void write(const QString &name, const QByteArray &bytes) {
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  }
};
