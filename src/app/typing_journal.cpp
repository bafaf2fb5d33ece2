// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/typing_journal.h"

#include "content/item_list.h"
#include "model/answers_report.h"
#include "model/catalogue.h"
#include "ui/message_box.h"
#include "ui/text_file.h"
#include "ui/user_account.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

qint64 sinceStart() {
  static QElapsedTimer clock = [] {
    QElapsedTimer c;
    c.start();
    return c;
  }();
  return clock.elapsed();
}

// Where a journal not restored is: set aside under `kept`, or, when it could not be, still
// in the journal itself.
QString keptText(const QString &kept, const QString &journal) {
  if (!kept.isEmpty()) return QStringLiteral("Файлът е запазен като „%1“.").arg(QFileInfo(kept).fileName());
  return QStringLiteral("Отговорите остават във файла „%1“, докато урокът не бъде пуснат от място, където може да се "
                        "записва.")
      .arg(QFileInfo(journal).fileName());
}

// Where and by whom a journal found at the start was written, when that is not here and
// not this account: a journal copied in from elsewhere is not the learner's own.
QString elsewhere(const journal::Record &record, const QString &folder, const QString &user) {
  const bool otherFolder = !record.folder.isEmpty() && record.folder != folder;
  const bool otherUser = !record.user.isEmpty() && record.user != user;
  if (!otherFolder && !otherUser) return {};
  QString said = QStringLiteral("Внимание: записът е направен");
  if (otherFolder) said += QStringLiteral(" в друга папка („%1“)").arg(record.folder);
  if (otherUser)
    said += QStringLiteral(" от потребителя „%1“, а урокът сега е пуснат от „%2“").arg(record.user, user);
  return said + (otherUser ? QStringLiteral(".") : QStringLiteral(" и може да не е ваш."));
}

QString tasksCounted(qsizetype n) {
  return n == 1 ? QStringLiteral("1 задача") : QStringLiteral("%1 задачи").arg(n);
}

}  // namespace

TypingJournal::TypingJournal(const QDir &folder, const QString &identity, MessageBox &box,
                             std::function<Snapshot()> snapshot, Clock clock)
    : folder_(folder), identity_(identity), box_(box), snapshot_(std::move(snapshot)),
      clock_(clock ? std::move(clock) : Clock(sinceStart)) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &TypingJournal::tick);
}

QString TypingJournal::folderPath() const {
  const QString canonical = QFileInfo(folder_.absolutePath()).canonicalFilePath();
  return canonical.isEmpty() ? folder_.absolutePath() : canonical;
}

QString TypingJournal::path() const { return folder_.filePath(journal::fileName(identity_)); }
QString TypingJournal::keptPath(const QDateTime &written) const {
  const QString stem = path() + QLatin1Char('.') + written.toString(QStringLiteral("yyyy-MM-dd-HHmm"));
  QString kept = stem + QStringLiteral(".old");
  for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n) kept = stem + QStringLiteral("-%1.old").arg(n);
  return kept;
}

void TypingJournal::typed(int task) {
  if (!enabled_) return;
  pacer_.changed(clock_());
  changes_.touch(task, QDateTime::currentDateTime());
  schedule();
}

void TypingJournal::settle() {
  if (!enabled_ || !pacer_.pending()) return;
  write();
}

void TypingJournal::tick() {
  if (!enabled_) return;
  if (pacer_.due(clock_())) write();
  schedule();
}

void TypingJournal::schedule() {
  const std::optional<qint64> due = pacer_.nextDue();
  if (!due) {
    timer_.stop();
    return;
  }
  timer_.start(int(qBound(qint64(0), *due - clock_(), qint64(60000))));
}

void TypingJournal::write() {
  const Snapshot now = snapshot_();
  journal::Record record = journal::record(identity_, now.answers, now.shownTask, changes_, QDateTime::currentDateTime());
  record.folder = folderPath();
  record.user = useraccount::current();
  const QByteArray bytes = journal::format(record);
  // A journal the next start would refuse leaves the one before. The answer field's limit
  // keeps every journal within the bound; only answers put in some other way could pass it.
  if (bytes.size() > journal::kMaxBytes) {
    pacer_.writeFailed(clock_());
    schedule();
    failing_ = true;
    if (notice_)
      notice_(QStringLiteral("Отговорите са твърде дълги, за да се пазят във файла „%1“: запишете ги")
                  .arg(QFileInfo(path()).fileName()));
    return;
  }
  const textfile::Result result = textfile::writeBytes(path(), bytes);
  if (!result.ok) {
    pacer_.writeFailed(clock_());
    schedule();
    // Told without taking the keyboard, in the words of a failed save; the lesson goes on.
    failing_ = true;
    if (notice_) notice_(result.error);
    return;
  }
  if (failing_ && notice_) notice_({});
  failing_ = false;
  ++writes_;
  pacer_.written(clock_());
  schedule();
}

void TypingJournal::remove() {
  timer_.stop();
  enabled_ = false;
  QFile::remove(path());
}

void TypingJournal::checkWritable() {
  if (!enabled_ || told_) return;
  const QString why = textfile::cannotWrite(path());
  if (why.isEmpty()) return;
  told_ = true;
  box_.show(catalogue::title(), why + QStringLiteral(". Написаното се пази само докато урокът е отворен: запишете отговорите си."),
            msgbox::OkOnly | msgbox::Exclamation, catalogue::kHelpContext);
}

void TypingJournal::writeNow() {
  if (enabled_) write();
}

void TypingJournal::finish(int reportedTasks) {
  if (!enabled_) return;
  const Snapshot now = snapshot_();
  bool reported = true;
  for (int k = 1; k < now.answers.size() && reported; ++k) {
    const QString &a = now.answers[k];
    if (a == QStringLiteral(" ") || a.isEmpty()) continue;  // untouched, or erased
    reported = k <= reportedTasks && a.size() > answers_report::kLongestLeftOut;
  }
  if (reported) {
    remove();
    return;
  }
  write();
  timer_.stop();
  enabled_ = false;
  if (QFileInfo::exists(path())) keepAside(QDateTime::currentDateTime());
}

QString TypingJournal::keepAside(const QDateTime &written) {
  const QString kept = keptPath(written);
  return QFile::rename(path(), kept) ? kept : QString();
}

bool TypingJournal::offerRestore(ItemList &answers) {
  if (!enabled_) return false;
  QFile file(path());
  if (!file.exists()) return false;
  if (!file.open(QIODevice::ReadOnly)) {
    box_.show(catalogue::title(),
              QStringLiteral("Намерени са отговори от урок, който не е завършил нормално, но файлът „%1“ не може да "
                             "бъде прочетен: %2.")
                  .arg(QFileInfo(path()).fileName(), textfile::unreadableReason(path(), file.errorString())),
              msgbox::OkOnly | msgbox::Exclamation, catalogue::kHelpContext);
    return false;
  }
  const QByteArray bytes = file.read(journal::kMaxBytes + 1);
  file.close();
  const journal::Read read = journal::parse(bytes, identity_);
  if (!read.ok()) {
    const QString kept = keepAside(QFileInfo(path()).lastModified());
    box_.show(catalogue::title(),
              QStringLiteral("Намерени са отговори от урок, който не е завършил нормално, но те не могат да бъдат "
                             "прочетени: %1. %2")
                  .arg(read.reason(), keptText(kept, path())),
              msgbox::OkOnly | msgbox::Exclamation, catalogue::kHelpContext);
    return false;
  }
  const journal::Record &record = read.record;
  if (record.entries.isEmpty()) {
    // Nothing was typed: there is nothing to restore and nothing to keep.
    QFile::remove(path());
    return false;
  }
  const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
  QStringList question = {
      QStringLiteral("Намерени са отговори от урок, който не е завършил нормално (%1, %2, %3).")
          .arg(bulgarian.toString(record.written.date(), QStringLiteral("d.MM.yyyy")),
               bulgarian.toString(record.written.time(), QStringLiteral("H:mm")), tasksCounted(record.entries.size()))};
  const QString copied = elsewhere(record, folderPath(), useraccount::current());
  if (!copied.isEmpty()) question << copied;
  // Answers to tasks this lesson no longer offers cannot be shown: they are said, and
  // kept for the teacher (the journal holds them until a report does).
  QStringList hidden;
  for (const journal::Entry &e : record.entries)
    if (offeredTasks_ > 0 && e.task > offeredTasks_) hidden << QString::number(e.task);
  if (hidden.size() == 1)
    question << QStringLiteral("Задача %1 не се предлага в този урок: отговорът ѝ не може да се покаже, но се пази за учителя.")
                    .arg(hidden.first());
  else if (hidden.size() > 1)
    question << QStringLiteral("Задачи %1 и %2 не се предлагат в този урок: отговорите им не могат да се покажат, но се "
                               "пазят за учителя.")
                    .arg(hidden.mid(0, hidden.size() - 1).join(QStringLiteral(", ")), hidden.last());
  question << QStringLiteral("Да бъдат ли възстановени?");
  if (box_.show(catalogue::title(), question.join(QLatin1Char(' ')), msgbox::YesNo | msgbox::Question, catalogue::kHelpContext) != msgbox::Yes) {
    const QString kept = keepAside(record.written);
    // Where nothing can be renamed (a medium made read-only since), the answers stay
    // where they are, and the learner is told why the question comes again.
    if (kept.isEmpty())
      box_.show(catalogue::title(), keptText(kept, path()), msgbox::OkOnly | msgbox::Exclamation, catalogue::kHelpContext);
    return false;
  }
  journal::restore(record, answers);
  changes_.take(record);
  return true;
}
