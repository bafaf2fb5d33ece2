// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/answer_limit.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class ItemList;

// The typing journal: what the learner has typed, kept in a file of the lesson folder
// while the lesson runs, so that typed answers outlive a crash, a power cut or a killed
// program. The next start in the same folder reads it and offers to restore them.
//
// The file is plain UTF-8 text a teacher can open in any editor:
//
//   Velmo journal 2
//   lesson: TAMBO
//   folder: /home/ivan/Velmo
//   user: ivan
//   written: 2026-12-13T10:15:02
//   shown task: 3
//   answer 2, changed 2026-12-13T10:14:58, 17 bytes:
//   <the answer's 17 bytes of UTF-8, exactly as typed>
//   (end of answer 2)
//   end of journal
//
// Lines end in LF. The first line names the format and its version. Each answer's text
// follows its line raw and is read back by its byte length, never by its lines, so line
// breaks or lines inside the text that look like the journal's own cannot confuse the
// reader; the line break after the text and "(end of answer N)" check that length. The
// last line says the journal is whole: a file cut short lacks it. Times are local times
// to the second.
//
// The folder and the user say where and by whom the journal was written, so that a
// journal copied in from another folder or account is not taken for the learner's own
// without a word. In them a backslash is written "\\" and a control character "\xHH".
// Version 1, which had neither line, is still read: its folder and user are empty.
namespace journal {

constexpr int kVersion = 2;
// The oldest version the reader still takes.
constexpr int kOldestVersion = 1;
// Tasks are numbered from 1 to kLastTask, like the session's answer entries.
constexpr int kLastTask = 98;
// The largest journal the reader takes: every task's answer at the longest the answer
// field takes, with room to spare. The caller reads at most kMaxBytes + 1 bytes.
constexpr qsizetype kMaxBytes = answer_limit::fileBytes(kLastTask);

// One answer: the task, its text exactly as typed, and when the text last changed.
struct Entry {
  int task = 0;
  QString text;
  QDateTime changed;
};

struct Record {
  QString identity;      // the lesson identity, as ContentStore::lessonIdentity()
  QString folder;        // the lesson folder's absolute path; empty when not known (version 1)
  QString user;          // the login name of the account the lesson ran as; empty when not known
  QDateTime written;     // when the journal was written
  int shownTask = 0;     // the task whose condition is shown (Session::recordedTask()), 0 for none
  QList<Entry> entries;  // in the order they are written and read
};

bool operator==(const Entry &a, const Entry &b);
inline bool operator!=(const Entry &a, const Entry &b) { return !(a == b); }
bool operator==(const Record &a, const Record &b);
inline bool operator!=(const Record &a, const Record &b) { return !(a == b); }

// The journal's bytes. The identity is one line; the times must be valid and are
// written to the second. Any text round-trips as long as it is valid Unicode (a lone
// surrogate, which no keyboard produces, does not survive UTF-8). Answers within the
// answer field's limit keep the result within kMaxBytes; longer ones, which the field
// never lets the learner type, could pass it: the reader would refuse such a journal,
// so the caller then keeps the journal written before.
QByteArray format(const Record &record);

// Why a journal is not taken.
enum class Fault {
  None,
  CutShort,        // no end line, or a text longer than what is left of the file
  TooLarge,        // more than kMaxBytes
  OtherLesson,     // another lesson identity
  UnknownVersion,  // a format version this program does not know
  NotText,         // invalid UTF-8, control bytes outside an answer's text, a malformed line
  Damaged,         // an answer's length that does not match its end line, anything after the end line
  BadTask,         // a task number outside 1..kLastTask (the shown task outside 0..kLastTask)
  RepeatedTask,    // one task written twice
  BadTime,         // a time that is not a real local date and time to the second
};

// The reason for the learner, a short Bulgarian phrase ("записът е прекъснат"); empty
// for Fault::None.
QString reason(Fault fault);

struct Read {
  Fault fault = Fault::None;
  Record record;  // only when fault is Fault::None
  bool ok() const { return fault == Fault::None; }
  QString reason() const { return journal::reason(fault); }
};

// Reads a journal of the lesson `expectedIdentity`. Takes nothing from a journal with
// any fault: the record comes back only when the whole file is right.
Read parse(const QByteArray &bytes, const QString &expectedIdentity);

// When each task's answer last changed, as the journal's entries carry it. The answer
// field reports every edit with touch(); a restored journal brings its times with it.
class Changes {
 public:
  // Task `task`'s text changed at `when`; tasks outside 1..kLastTask are left alone.
  void touch(int task, const QDateTime &when);
  // When task `task`'s text last changed; invalid when it never did in this run.
  QDateTime at(int task) const;
  // Takes the times of a restored journal's entries.
  void take(const Record &record);

 private:
  std::array<QDateTime, kLastTask + 1> times_;
};

// The record of the session's answer list (entry k is task k's answer, as
// Session::answers): an entry for every task 1..kLastTask whose text is not the
// untouched " ". The workbench keeps the answer field's text in the list only when the
// learner leaves the task, so the caller puts the shown task's field text into its copy
// of the list first.
//
// An answer the learner erased to nothing is the empty text, which the list tells apart
// from the untouched " ": it gets an entry and a restore brings back the erasure. An
// empty text with no change in this run was never typed in, and gets none. An
// answer typed and then erased back to exactly " " cannot be told from an untouched one
// and gets none; a restore gives " " for it all the same, since the journal is the
// whole list and not a list of edits.
//
// Each entry's time is changes.at(task), or `written` for a task with no known change
// (typed before the journal's times were kept). Times are cut to the second, and a shown
// task outside 0..kLastTask becomes 0.
Record record(const QString &identity, const QStringList &answers, int shownTask, const Changes &changes,
              const QDateTime &written);
Record record(const QString &identity, const ItemList &answers, int shownTask, const Changes &changes,
              const QDateTime &written);

// Puts a journal's answers into the session's answer list: every task 1..kLastTask the
// journal has no entry for becomes the untouched " ", the list growing as far as the
// journal's highest task. Entry 0 stays as it is.
void restore(const Record &record, ItemList &answers);

// The journal's file name in the lesson folder: TAMBO.jrn.
QString fileName(const QString &identity);

// When to write the journal, from moments the caller passes in: milliseconds of a
// monotonic clock (QElapsedTimer, QDeadlineTimer), never going back. The pacer has no
// clock of its own; the caller's single-shot timer fires at nextDue().
//
// A write is due once the learner has paused for kPause after the last change, or
// kMaxDelay after the first change not yet written, whichever comes first; and never
// sooner than kMinInterval after the previous write. Since the first unwritten change
// comes after the previous write, no change waits longer than kMaxDelay.
class Pacer {
 public:
  static constexpr qint64 kPause = 1000;
  static constexpr qint64 kMaxDelay = 2000;
  static constexpr qint64 kMinInterval = 2000;

  // The learner changed an answer at `now`.
  void changed(qint64 now);
  // Whether there are changes not yet written.
  bool pending() const { return pending_; }
  // Whether a write is due at `now`.
  bool due(qint64 now) const;
  // The moment the next write is due; none while nothing waits to be written.
  std::optional<qint64> nextDue() const;
  // The journal was written at `now` with every change made so far.
  void written(qint64 now);
  // Writing the journal at `now` failed: the changes stay unwritten and the next
  // attempt waits kMinInterval, so a full disk is not tried in a tight loop.
  void writeFailed(qint64 now);

 private:
  bool pending_ = false;
  qint64 firstUnwritten_ = 0;
  qint64 lastChange_ = 0;
  std::optional<qint64> lastWrite_;
};

}  // namespace journal
