// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/answer_file.h"

namespace answer_file {

QString name(const QString &identity, int task) {
  const QString digits = task < 10 ? QStringLiteral("0") + QString::number(task) : QString::number(task).right(2);
  return identity + QStringLiteral("_") + digits + QStringLiteral(".TXT");
}

QString contents(int mode, const QString &condition, const QString &answer, const QString &solution) {
  const QString lineEnd = QStringLiteral("\r\n");
  QString text;
  if (mode == ConditionAndAnswer) {
    text += conditionHeading() + lineEnd + condition + answerHeading() + lineEnd;
  }
  if (mode < AuthorsSolution) text += answer;
  if (mode == AuthorsSolution) text += solution;
  return text;
}

}  // namespace answer_file
