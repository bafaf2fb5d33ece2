// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content/task_examples.h"
#include "model/answer_limit.h"
#include "model/journal.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class ContentStore;

// The answers of a whole class, read from the lesson folders the learners worked in:
// the files the workbench saves (IDENTITY_NN.TXT, in their three layouts), the answers
// report left on exit and the typing journal left by a lesson that did not end, in the
// lesson's code page or UTF-8, as the lesson writes them. The folders belong to the
// learners and the teacher often reads them as the administrator: nothing is reached
// through a symbolic link, only regular files are read, no read waits, and what is kept
// in memory is bounded. Nothing here shows anything: the setup tool's command line and
// its window both read through it.
namespace class_answers {

// A saved answer larger than this is not one the lesson wrote: one answer at the longest
// the answer field takes, with its task's texts.
constexpr qint64 kMaxFileBytes = answer_limit::fileBytes(1);
// The same for the answers report, which holds an answer for every task; the journal
// has the same bound.
constexpr qint64 kMaxReportBytes = answer_limit::fileBytes(journal::kLastTask);
// All the files of one collection together: past this, further files are listed as not
// read rather than filling the memory.
constexpr qint64 kMaxClassBytes = 96 * 1024 * 1024;

// Where a learner's answer to a task comes from.
enum class Source { None, Saved, Report, Journal };
// What a saved file holds.
enum class Layout { Answer, ConditionAndAnswer, AuthorsSolution };

// Another text found for the same task, not the one shown.
struct Version {
  Source source = Source::None;
  Layout layout = Layout::Answer;
  QString file;
  QDateTime time;
  qsizetype characters = 0;
};

struct Answer {
  Source source = Source::None;
  Layout layout = Layout::Answer;
  QString text;  // the learner's answer; for AuthorsSolution, the author's solution saved
  QString file;  // the file it was read from
  QDateTime time;  // the file's time; for the journal, when the answer last changed
  // A report's answer that may instead be the end of the answer to this earlier task: a
  // line "Задача N" typed inside an answer looks like the report's own. 0 when certain.
  int uncertainAfter = 0;
  QList<Version> others;  // other texts for the task in the same folder, newest first
  // The program's check on the task's examples, in a few words ("6/6", "2/6, пример 3:
  // грешно"); empty while it was not checked.
  QString check;

  // The first line that is not blank, for a table cell.
  QString firstLine() const;
  // The answer's length in characters as a person counts them.
  qsizetype characters() const;
  // Where it comes from, as the teacher reads it: "записан файл", "само в отчета", …
  QString sourceName() const;
  // What it is: "отговор", "условие и отговор", "решението на автора".
  QString layoutName() const;
  // What the teacher should know besides the text: the author's solution, a doubtful
  // boundary, other texts; empty when nothing.
  QStringList notes() const;
};

// A file or folder that was not read, and why.
struct Unreadable {
  QString file;
  QString reason;
};

struct Learner {
  QString name;    // as the table shows it; the teacher may rename
  QString folder;  // where the files were read
  // Where the folder came from, to tell apart learners of the same name from several
  // computers: the computer's name for a folder read on it, the archive's file name
  // (which the README's command names after its computer) for one read from an archive.
  QString origin;
  QMap<int, Answer> answers;
  QDateTime newest;  // the newest file read
  QList<Unreadable> unreadable;
  int offered = 0;  // the tasks the folder's configuration offered; 0 when it has none
};

// What the reader needs of the lesson: its identity, its tasks, and each task's
// condition and author's solution as the workbench composes them.
struct Lesson {
  QString identity;
  int tasks = 0;
  QMap<int, QString> conditions;
  QMap<int, QString> solutions;
  QMap<int, TaskExamples> examples;  // the tasks whose programs can be checked

  static Lesson of(const ContentStore &content);
};

// The text of a file the lesson wrote: UTF-8 after a byte-order mark, UTF-8 without one
// when the bytes are valid UTF-8, otherwise the lesson's code page. Nothing when it is
// not text (NUL bytes, broken UTF-8 after the mark).
std::optional<QString> decodeText(const QByteArray &bytes);

// A saved file's text as the answer to `task`: which layout, and the learner's part.
Answer readAnswerFile(const QString &text, int task, const Lesson &lesson);

// One answer of a report.
struct ReportAnswer {
  QString text;
  int uncertainAfter = 0;  // as Answer::uncertainAfter
};

// The answers in a report's text, by task. `known` holds the texts the folder gives for
// a task elsewhere (saved files, the journal): where a report's answer starts with one of
// them followed by the next task's line, that is where the answer ends.
QMap<int, ReportAnswer> readReport(const QString &text, int tasks, const QMap<int, QStringList> &known = {});

struct Class {
  QList<Learner> learners;
  // Inputs and folders that could not be read, and why: the class is not whole.
  QList<Unreadable> unreadable;
  // What the teacher should know but loses nothing: an input given twice, a folder
  // reached twice, a member twice in an archive.
  QList<Unreadable> warnings;
};

// Reads lesson folders, folders that hold them one level down (a copy of every stick;
// /home, whose users each have Velmo), and archives of such folders (.tar.gz, .tgz, .tar,
// .zip), adding to what it read before: a folder or archive given again, or a learner's
// folder reached by a second path, is read once and said. Learners come in the order of
// the paths, and by name within a folder of folders or an archive.
class Collector {
 public:
  explicit Collector(Lesson lesson);

  void add(const QStringList &paths);
  const Class &result() const { return class_; }
  // The folders and archives read so far, as given.
  const QStringList &inputs() const { return inputs_; }
  const Lesson &lesson() const { return lesson_; }

 private:
  void addPath(const QString &path);
  void addArchive(const QString &path);

  Lesson lesson_;
  Class class_;
  QStringList inputs_;
  QMap<QString, QString> seen_;  // what the file system calls an input or folder → its path
  qint64 budget_ = kMaxClassBytes;
};

// The collector's result for these paths alone.
Class collect(const QStringList &paths, const Lesson &lesson);

// Why `output` must not be written, when it is one of `inputs` or lies inside one (the
// class's answers written over a learner's file or an archive); empty otherwise.
QString outputClash(const QString &output, const QStringList &inputs);

// "1 ученик", "5 ученици".
QString learnersCount(qsizetype count);

// The class as a spreadsheet: UTF-8 with a byte-order mark, ";" between fields, CR LF
// between rows; one row per learner and task with an answer, with the whole answer, and
// one for a learner with none. A class whose programs were checked has a last column
// "Проверка".
QByteArray csv(const QList<Learner> &learners, bool checked = false);

// One CSV field: always quoted, and a field a spreadsheet would take for a formula
// (starting with "=", "+", "-", "@", a tab or CR) starts with "'" instead.
QString csvField(const QString &text);

}  // namespace class_answers

namespace class_answers {

// The class as the teacher reads it: a row per learner, a column per task offered (as
// the learners' configurations say, or every task of the lesson when no folder holds
// one; a task answered beyond them is shown all the same), sorted by learner or by a
// task, optionally only the tasks someone answered; learners renamed by the teacher
// keep the new name.
class Table {
 public:
  Table(QList<Learner> learners, int tasks);

  int rowCount() const { return int(rows_.size()); }
  // The tasks shown as columns, in order.
  const QList<int> &columns() const { return columns_; }
  const Learner &learner(int row) const { return learners_[rows_[row]]; }
  // The answer of the learner in `row` to `task`; Source::None when there is none.
  Answer cell(int row, int task) const;
  const QList<Learner> &learners() const { return learners_; }

  // Only the tasks at least one learner answered.
  void setOnlyAnswered(bool only);
  bool onlyAnswered() const { return onlyAnswered_; }
  // By the learners' names (task 0) or by a task: the learners with a saved answer
  // first, then those with one in a report, then the journal, then none; longer answers
  // first; then by name. `ascending` false turns the order round.
  void sortBy(int task, bool ascending = true);
  int sortTask() const { return sortTask_; }
  void rename(int row, const QString &name);
  // The checks of `checked`, the same learners in the same order as learners(), taken
  // over; the names stay as the teacher made them meanwhile.
  void takeChecks(const QList<Learner> &checked);
  bool checked() const { return checked_; }

 private:
  void refreshColumns();

  QList<Learner> learners_;
  QList<int> rows_;  // indexes into learners_, in the order shown
  QList<int> columns_;
  int tasks_ = 0;
  bool checked_ = false;
  bool onlyAnswered_ = false;
  int sortTask_ = 0;
  bool ascending_ = true;
};

}  // namespace class_answers
