// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/task_examples.h"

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
