// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class ContentStore;

// The answers of a whole class, read from the lesson folders the learners worked in:
// the files the workbench saves (IDENTITY_NN.TXT, in their three layouts) and the
// answers report left on exit, in the lesson's code page or UTF-8 with a byte-order
// mark, as the lesson writes them. Nothing here shows anything: the setup tool's
// command line and its window both read through it.
namespace class_answers {

// A file larger than this is not one the lesson wrote.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

// Where a learner's answer to a task comes from.
enum class Source { None, Saved, ReportOnly };
// What a saved file holds.
enum class Layout { Answer, ConditionAndAnswer, AuthorsSolution };

struct Answer {
  Source source = Source::None;
  Layout layout = Layout::Answer;
  QString text;  // the learner's answer; for AuthorsSolution, the author's solution saved
  QString file;  // the file it was read from
  QDateTime time;

  // The first line that is not blank, for a table cell.
  QString firstLine() const;
};

// A file in a learner's folder that is not what the lesson writes, and why.
struct Unreadable {
  QString file;
  QString reason;
};

struct Learner {
  QString name;    // as the table shows it; the teacher may rename
  QString folder;  // where the files were read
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

  static Lesson of(const ContentStore &content);
};

// The text of a file the lesson wrote: UTF-8 after a byte-order mark, otherwise the
// lesson's code page. Nothing when it is not text (NUL bytes, broken UTF-8).
std::optional<QString> decodeText(const QByteArray &bytes);

// A saved file's text as the answer to `task`: which layout, and the learner's part.
Answer readAnswerFile(const QString &text, int task, const Lesson &lesson);

// The answers in a report's text, by task.
QMap<int, QString> readReport(const QString &text, int tasks);

// Whether `path` is a folder the lesson left files in.
bool isLessonFolder(const QString &path, const Lesson &lesson);

// Everything in one lesson folder. The learner is named after the folder, or after its
// owner when the folder has the lesson's own name (Velmo, as in every home).
Learner readFolder(const QString &path, const Lesson &lesson);

struct Class {
  QList<Learner> learners;
  // Inputs that held no lesson folder at all, and why.
  QList<Unreadable> unreadable;
};

// Reads lesson folders, folders that hold them one level down (a copy of every stick;
// /home, whose users each have Velmo), and tar archives of such folders (.tar.gz, .tgz,
// .tar). Learners come in the order of the paths, and by name within a folder of
// folders or an archive.
Class collect(const QStringList &paths, const Lesson &lesson);

// The class as a spreadsheet: UTF-8 with a byte-order mark, ";" between fields, CR LF
// between rows; one row per learner and task with an answer, with the whole answer.
QByteArray csv(const QList<Learner> &learners);

// One CSV field: quoted when it holds the separator, a quote or a line break.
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

  // Only the tasks at least one learner answered (saved or in a report).
  void setOnlyAnswered(bool only);
  bool onlyAnswered() const { return onlyAnswered_; }
  // By the learners' names (task 0) or by a task: the learners with a saved answer
  // first, then those with one only in the report, then none; longer answers first;
  // then by name. `ascending` false turns the order round.
  void sortBy(int task, bool ascending = true);
  int sortTask() const { return sortTask_; }
  void rename(int row, const QString &name);

 private:
  void refreshColumns();

  QList<Learner> learners_;
  QList<int> rows_;  // indexes into learners_, in the order shown
  QList<int> columns_;
  int tasks_ = 0;
  bool onlyAnswered_ = false;
  int sortTask_ = 0;
  bool ascending_ = true;
};

}  // namespace class_answers
