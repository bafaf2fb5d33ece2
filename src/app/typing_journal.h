// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/journal.h"

#include <QDir>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

class ItemList;
class MessageBox;

// Keeps the typing journal of the running lesson (model/journal.h) in the lesson folder:
// at most once every two seconds while the learner types, at once when an answer is
// settled (a task switch, the return to the lesson, the end of typing in the large
// viewer, a task's time running out). A clean end removes it; a journal found at the
// start is what a lesson that did not end cleanly left behind.
class TypingJournal : public QObject {
 public:
  // What the journal holds: every task's answer as it stands now (the shown task's
  // field included) and the task whose condition is shown.
  struct Snapshot {
    QStringList answers;
    int shownTask = 0;
  };
  // Milliseconds of a monotonic clock.
  using Clock = std::function<qint64()>;

  TypingJournal(const QDir &folder, const QString &identity, MessageBox &box, std::function<Snapshot()> snapshot,
                Clock clock = {});

  // Where a failed write is told while the learner types: a note that stays until a
  // write succeeds again (then it is called with an empty text). A box would take the
  // keyboard mid-word.
  void setNotice(std::function<void(const QString &)> notice) { notice_ = std::move(notice); }
  // At the start, before the learner types: a folder where the journal can be seen not
  // to be writable is told once, in the words of a failed save.
  void checkWritable();

  // How many tasks the lesson offers now (its configuration may offer fewer than the
  // journal holds answers for); 0 for no bound.
  void setOfferedTasks(int tasks) { offeredTasks_ = tasks; }

  // Whether the journal is kept at all: only where the lesson may save.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  QString path() const;
  // The lesson folder as the journal records it: its absolute path, links resolved.
  QString folderPath() const;
  // Where a journal that was not restored is kept for the teacher: beside the journal,
  // under the time it was written, so that no journal set aside replaces another
  // (TAMBO.jrn.2026-12-14-1015.old).
  QString keptPath(const QDateTime &written) const;

  // The learner changed task `task`'s answer.
  void typed(int task);
  // An answer is settled: the journal is written at once when anything changed since
  // it was written last.
  void settle();
  // The timer's handler: writes the journal when a write is due.
  void tick();
  // The lesson ended cleanly: the journal goes.
  void remove();
  // The lesson ends: the journal goes when a report of the first `reportedTasks` tasks,
  // just written, holds every answer (the report leaves out answers of 5 characters or
  // fewer); otherwise what is typed now is journaled and set aside for the teacher.
  void finish(int reportedTasks);
  // Writes the journal at once with the answers as they stand.
  void writeNow();

  // At the start: a journal left behind is offered to the learner. "Да" puts its answers
  // into `answers`, which the caller journals anew with writeNow() once the fields show
  // them; "Не", or a journal that cannot be trusted, keeps it under keptPath(). Nothing
  // happens where the journal is not kept. True when answers were restored.
  bool offerRestore(ItemList &answers);

  // How many times the journal was written in this run.
  int writes() const { return writes_; }

 private:
  void write();
  void schedule();
  // Sets the journal aside under keptPath(); the name set aside, empty when it could not be.
  QString keepAside(const QDateTime &written);

  QDir folder_;
  QString identity_;
  MessageBox &box_;
  std::function<Snapshot()> snapshot_;
  Clock clock_;
  bool enabled_ = false;
  journal::Pacer pacer_;
  journal::Changes changes_;
  QTimer timer_;
  bool told_ = false;
  bool failing_ = false;
  int offeredTasks_ = 0;
  std::function<void(const QString &)> notice_;
  int writes_ = 0;
};
