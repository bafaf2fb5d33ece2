// SPDX-License-Identifier: GPL-3.0-or-later
// The class as a table and as a spreadsheet.
#include "model/class_answers.h"

#include <algorithm>

namespace class_answers {

QString learnersCount(qsizetype count) {
  return count == 1 ? QStringLiteral("1 ученик") : QStringLiteral("%1 ученици").arg(count);
}

QString csvField(const QString &text) {
  // A spreadsheet reads a cell that starts like this as a formula, even from a file.
  static const QString formulaStarts = QStringLiteral("=+-@\t\r");
  const QString safe = !text.isEmpty() && formulaStarts.contains(text.front()) ? QLatin1Char('\'') + text : text;
  return QLatin1Char('"') + QString(safe).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QByteArray csv(const QList<Learner> &learners, bool checked) {
  const QString lineEnd = QStringLiteral("\r\n");
  auto row = [&](const QStringList &fields) -> QString {
    QStringList quoted;
    for (const QString &f : fields) quoted << csvField(f);
    return quoted.join(QLatin1Char(';')) + lineEnd;
  };
  QStringList head{QStringLiteral("Ученик"), QStringLiteral("Папка"), QStringLiteral("Задача"), QStringLiteral("Откъде"),
                   QStringLiteral("Вид"), QStringLiteral("Знаци"), QStringLiteral("Файл"), QStringLiteral("Време"),
                   QStringLiteral("Бележка"), QStringLiteral("Отговор")};
  // Each new column comes after the older ones: a spreadsheet made for the columns before
  // it still fits.
  if (checked) head << QStringLiteral("Проверка");
  head << QStringLiteral("Компютър или архив");
  QString out = row(head);
  for (const Learner &learner : learners) {
    bool any = false;
    for (auto it = learner.answers.cbegin(); it != learner.answers.cend(); ++it) {
      const Answer &a = it.value();
      if (a.source == Source::None) continue;
      any = true;
      QStringList fields{learner.name, learner.folder, QString::number(it.key()), a.sourceName(), a.layoutName(),
                         QString::number(a.characters()), a.file,
                         a.time.isValid() ? a.time.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString(),
                         a.notes().join(QStringLiteral("; ")), a.text};
      if (checked) fields << a.check;
      fields << learner.origin;
      out += row(fields);
    }
    if (!any) {
      QStringList fields{learner.name, learner.folder, QString(), QStringLiteral("няма отговори"), QString(), QStringLiteral("0"),
                         QString(), learner.newest.isValid() ? learner.newest.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString(),
                         QString(), QString()};
      if (checked) fields << QString();
      fields << learner.origin;
      out += row(fields);
    }
  }
  return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

Table::Table(QList<Learner> learners, int tasks) : learners_(std::move(learners)), tasks_(tasks) {
  for (int i = 0; i < learners_.size(); ++i) rows_.append(i);
  refreshColumns();
  sortBy(0);
}

Answer Table::cell(int row, int task) const { return learner(row).answers.value(task); }

void Table::setOnlyAnswered(bool only) {
  onlyAnswered_ = only;
  refreshColumns();
}

void Table::refreshColumns() {
  columns_.clear();
  int last = 0;
  for (const Learner &l : learners_) {
    last = qMax(last, l.offered);
    if (!l.answers.isEmpty()) last = qMax(last, l.answers.lastKey());
  }
  const bool offered = std::any_of(learners_.cbegin(), learners_.cend(), [](const Learner &l) { return l.offered > 0; });
  if (!offered) last = tasks_;
  for (int task = 1; task <= qMin(last, tasks_); ++task) {
    const bool answered = std::any_of(learners_.cbegin(), learners_.cend(), [task](const Learner &l) {
      return l.answers.value(task).source != Source::None;
    });
    if (answered || !onlyAnswered_) columns_.append(task);
  }
}

void Table::sortBy(int task, bool ascending) {
  sortTask_ = task;
  ascending_ = ascending;
  auto rank = [](const Answer &a) {
    switch (a.source) {
      case Source::Saved: return 0;
      case Source::Report: return 1;
      case Source::Journal: return 2;
      case Source::None: break;
    }
    return 3;
  };
  std::stable_sort(rows_.begin(), rows_.end(), [&](int a, int b) {
    const Learner &x = learners_[a];
    const Learner &y = learners_[b];
    if (task > 0) {
      const Answer p = x.answers.value(task);
      const Answer q = y.answers.value(task);
      if (rank(p) != rank(q)) return ascending ? rank(p) < rank(q) : rank(p) > rank(q);
      if (p.text.size() != q.text.size()) return ascending ? p.text.size() > q.text.size() : p.text.size() < q.text.size();
      return QString::localeAwareCompare(x.name, y.name) < 0;
    }
    const int byName = QString::localeAwareCompare(x.name, y.name);
    return ascending ? byName < 0 : byName > 0;
  });
}

void Table::takeChecks(const QList<Learner> &checked) {
  for (int i = 0; i < learners_.size() && i < checked.size(); ++i) {
    for (auto it = checked[i].answers.cbegin(); it != checked[i].answers.cend(); ++it) {
      if (learners_[i].answers.contains(it.key())) learners_[i].answers[it.key()].check = it.value().check;
    }
  }
  checked_ = true;
}

void Table::rename(int row, const QString &name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return;
  learners_[rows_[row]].name = trimmed;
  sortBy(sortTask_, ascending_);
}

}  // namespace class_answers
