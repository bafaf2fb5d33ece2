// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/config_record.h"

#include <QString>

#include <functional>

class ContentStore;
class Flags;
class ItemList;

// What a lesson configuration file changes in the lesson's lists, without any window:
// the checks of a file, and record by record the flags, the per-task values, the
// configuration texts and the per-point viewing times.
namespace config {

// The lists a configuration file fills.
struct Targets {
  Flags &flags;           // the lesson's flags
  ItemList &settings;     // the configuration texts (settings::Entry)
  ContentStore &content;  // the timing lists and the task catalogue
};

enum class Outcome { Usable, WrongSize, OtherLesson };

// The kind of solution of an offered task that the lesson does not describe.
extern const QString kUndescribedMethod;

// Checks a whole file before its records are applied: its size, and that it belongs to
// this lesson (the identity it names goes into the configuration texts either way).
// A usable file then trims the task catalogue to the tasks the file offers, when the
// content holds them.
Outcome prepare(const QByteArray &file, Targets targets);

// Applies record k (1 … 6): 1 the flags, 2 the task levels and the number of tasks
// listed (as item 0 of the task catalogue), 3 the hint times and the version, 4 the
// working times, the identity and the date, 5 the viewing times of the points.
void applyRecord(int k, const Record &record, Targets targets);

// A point's viewing time in seconds for a text of `length` characters (a line break
// counts two) and a factor in hundredths of a second per character: at least one second,
// because the strips divide by it.
double viewingSeconds(qint64 length, qint16 factor);

// prepare(), then every record in order; after record k is applied, `applied(k)` runs
// when given.
Outcome apply(const QByteArray &file, Targets targets, const std::function<void(int k)> &applied = {});

}  // namespace config
