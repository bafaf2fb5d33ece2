// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class ItemList;

// The answers report the lesson leaves in its folder on exit.
namespace answers_report {

// The report leaves out answers of this many characters or fewer.
constexpr int kLongestLeftOut = 5;

// The report's first line.
inline QString heading() { return QStringLiteral("Има въведен текст по следните задачи:"); }

// The report's name: shaped like an e-mail address and plainly fictional (the ".invalid"
// domain never exists). The scrambled-texts flag chooses between the two.
QString name(bool scrambledTexts);

// The report: the line "Има въведен текст по следните задачи:", then for every task 1 … tasks
// whose answer is longer than 5 characters the line "Задача i" and the answer as stored.
// Every line ends in CR LF.
QString compose(const ItemList &answers, int tasks);

}  // namespace answers_report
