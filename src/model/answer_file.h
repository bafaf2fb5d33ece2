// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The files the learner saves from the workbench: one per task, in the lesson folder.
namespace answer_file {

enum Mode : int {
  ConditionAndAnswer = 1,  // "Запис условие+решение"
  AnswerOnly = 2,          // "Запис само решение"
  AuthorsSolution = 3,     // "Решение на автора"
};

// The lesson identity, "_", the task number in exactly two digits (a leading 0 below
// 10, the last two digits from 10 up) and ".TXT": TAMBO_07.TXT, TAMBO_12.TXT, and
// TAMBO_05.TXT for task 105.
QString name(const QString &identity, int task);

// The headings of a condition-and-answer file, each followed by CR LF: the condition
// comes after the first, the learner's answer after the second.
inline QString conditionHeading() { return QStringLiteral("Условие на задачата:"); }
inline QString answerHeading() { return QStringLiteral("Представено решение:"); }

// What a file of `mode` holds, the fields' texts exactly as they are; lines end in CR LF.
QString contents(int mode, const QString &condition, const QString &answer, const QString &solution);

}  // namespace answer_file
