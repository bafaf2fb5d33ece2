// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/task_examples.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

bool readExample(const QString &path, QByteArray *bytes) {
  // A pipe or a device would keep the read waiting.
  if (!QFileInfo(path).isFile()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  *bytes = file.read(std::min(file.size(), TaskExample::kMostBytes));
  return true;
}

}  // namespace

bool TaskExample::load(QByteArray *in, QByteArray *out, QString *unreadable) const {
  *in = input;
  *out = output;
  if (!inputFile.isEmpty() && !readExample(inputFile, in)) {
    *unreadable = inputFile;
    return false;
  }
  if (!outputFile.isEmpty() && !readExample(outputFile, out)) {
    *unreadable = outputFile;
    return false;
  }
  return true;
}

bool TaskExamples::readCompare(const QByteArray &line) {
  const QList<QByteArray> words = line.simplified().split(' ');
  if (words.size() == 1 && words[0] == "tokens") {
    compare = Compare::Tokens;
    tieWord = 0;
    return true;
  }
  bool ok = false;
  const int word = words.size() == 2 && words[0] == "ties" ? words[1].toInt(&ok) : 0;
  if (!ok || word < 1 || word > 100) return false;
  compare = Compare::Ties;
  tieWord = word;
  return true;
}
