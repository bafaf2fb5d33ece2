// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/class_answers.h"

#include "content/content_store.h"
#include "model/answer_file.h"
#include "model/answers_report.h"
#include "model/class_folder_files.h"
#include "model/config_record.h"
#include "model/journal.h"
#include "ui/code_page.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace class_answers {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QString kConditionHeader = answer_file::conditionHeading() + kLineEnd;
const QString kAnswerHeader = answer_file::answerHeading() + kLineEnd;
const QString kReportHeader = answers_report::heading();

// The lesson writes IDENTITY_NN.TXT; any other identity is another lesson's file.
const QRegularExpression kAnswerFileName(QStringLiteral("^(.+)_(\\d\\d)\\.TXT$"));

bool isReport(const QString &name) {
  return name == answers_report::name(false) || name == answers_report::name(true);
}

// The journal, and the ones set aside when the learner refused a restore: TAMBO.jrn.old,
// or one with the time it was set aside (TAMBO.jrn.2026-12-14-1015.old).
bool isJournal(const QString &name, const Lesson &lesson) {
  const QString journal = journal::fileName(lesson.identity);
  if (name == journal || name == journal + QStringLiteral(".old")) return true;
  static const QRegularExpression dated(QStringLiteral("^\\.[0-9-]{1,40}\\.old$"));
  return name.startsWith(journal) && dated.match(QStringView(name).mid(journal.size())).hasMatch();
}

QString configurationName(const Lesson &lesson) { return lesson.identity + QStringLiteral(".UFG"); }

// The tasks a lesson configuration offers, when `bytes` is one of this lesson's.
int offeredBy(const QByteArray &bytes, const QString &identity) {
  if (bytes.size() != config::kFileSize || config::decodedText(config::recordOf(bytes, 4)) != identity) return 0;
  return qMax(0, int(config::recordOf(bytes, 1).number));
}

// Where a text comes from; `alone` when no other text for the task was found.
QString sourceNameOf(Source source, bool alone) {
  switch (source) {
    case Source::None: return QStringLiteral("няма отговор");
    case Source::Saved: return QStringLiteral("записан файл");
    case Source::Report: return alone ? QStringLiteral("само в отчета") : QStringLiteral("отчет при изход");
    case Source::Journal: return alone ? QStringLiteral("само в дневника") : QStringLiteral("дневник");
  }
  return {};
}

QString timeText(const QDateTime &time) { return time.toString(QStringLiteral("dd.MM.yyyy HH:mm")); }

// One text found for a task, before the newest is chosen.
struct Candidate {
  Answer answer;
  int priority = 0;  // among equal texts: the saved file, then the report, then the journal
};

// The newest text is shown; among the sources that hold that very text, the saved file
// before the report before the journal. Every other text is named, newest first.
Answer chosen(QList<Candidate> candidates) {
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
    if (a.answer.time != b.answer.time) return a.answer.time > b.answer.time;
    return a.priority < b.priority;
  });
  const QString newest = candidates.first().answer.text;
  Answer shown;
  int best = -1;
  for (const Candidate &c : candidates) {
    if (c.answer.text == newest && (best < 0 || c.priority < best)) {
      shown = c.answer;
      best = c.priority;
    }
  }
  // A doubtful boundary stands only where no other source holds the same text.
  if (std::count_if(candidates.cbegin(), candidates.cend(), [&](const Candidate &c) { return c.answer.text == newest; }) > 1)
    shown.uncertainAfter = 0;
  QStringList named{newest};
  for (const Candidate &c : candidates) {
    if (named.contains(c.answer.text)) continue;
    named << c.answer.text;
    shown.others.append({c.answer.source, c.answer.layout, c.answer.file, c.answer.time, c.answer.characters()});
  }
  return shown;
}

}  // namespace

QString Answer::firstLine() const {
  for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    if (!line.trimmed().isEmpty()) return line.trimmed();
  }
  return {};
}

qsizetype Answer::characters() const {
  return text.size() - std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isLowSurrogate(); });
}

QString Answer::sourceName() const { return sourceNameOf(source, others.isEmpty()); }

QString Answer::layoutName() const {
  if (source != Source::Saved) return QStringLiteral("отговор");
  switch (layout) {
    case Layout::ConditionAndAnswer: return QStringLiteral("условие и отговор");
    case Layout::AuthorsSolution: return QStringLiteral("решението на автора");
    case Layout::Answer: break;
  }
  return QStringLiteral("отговор");
}

QStringList Answer::notes() const {
  QStringList out;
  if (source == Source::Saved && layout == Layout::AuthorsSolution)
    out << QStringLiteral("записано е решението на автора, не отговор на ученика");
  if (source == Source::Journal)
    out << QStringLiteral("урокът не е завършил нормално: отговорът е от дневника (%1)").arg(timeText(time));
  if (uncertainAfter > 0)
    out << QStringLiteral("границата не е сигурна: може да е продължение на отговора на задача %1").arg(uncertainAfter);
  for (const Version &v : others) {
    QString where = sourceNameOf(v.source, false) + (v.file.isEmpty() ? QString() : QStringLiteral(" ") + v.file);
    if (v.source == Source::Saved && v.layout == Layout::AuthorsSolution) where += QStringLiteral(", решението на автора");
    out << QStringLiteral("има и друг, по-стар текст: %1 (%2, %3 зн.)").arg(where, timeText(v.time)).arg(v.characters);
  }
  return out;
}

Lesson Lesson::of(const ContentStore &content) {
  Lesson lesson;
  lesson.identity = content.lessonIdentity();
  lesson.tasks = content.Uslowie_L(0).count() - 1;
  for (int k = 1; k <= lesson.tasks; ++k) {
    if (!content.Uslowie_L.contains(k)) continue;
    const ItemList &lines = content.Uslowie_L(k);
    const int first = int(content.Redowe_L(1).number(k));
    const int end = int(content.Redowe_L(2).number(k));
    QString condition;
    QString solution;
    for (int i = first; i < end; ++i) condition += kLineEnd + lines.value(i);
    for (int i = qMax(0, end); i < lines.count(); ++i) solution += kLineEnd + lines.value(i);
    lesson.conditions.insert(k, condition);
    lesson.solutions.insert(k, solution);
    if (content.Primeri.contains(k) && !content.Primeri(k).isEmpty()) lesson.examples.insert(k, content.Primeri(k));
  }
  return lesson;
}

std::optional<QString> decodeText(const QByteArray &bytes) {
  const bool marked = bytes.startsWith("\xEF\xBB\xBF");
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(marked ? bytes.mid(3) : bytes);
  if (text.contains(QChar(0))) return std::nullopt;
  if (!utf8.hasError()) return text;
  if (marked) return std::nullopt;
  return codepage::decode(bytes);
}

Answer readAnswerFile(const QString &text, int task, const Lesson &lesson) {
  Answer answer;
  answer.source = Source::Saved;
  if (text.startsWith(kConditionHeader)) {
    // The condition as the workbench showed it, then the learner's part.
    const QString condition = lesson.conditions.value(task);
    qsizetype at = -1;
    if (text.mid(kConditionHeader.size()).startsWith(condition + kAnswerHeader)) {
      at = kConditionHeader.size() + condition.size();
    } else {
      at = text.indexOf(kAnswerHeader, kConditionHeader.size());
    }
    if (at >= 0) {
      answer.layout = Layout::ConditionAndAnswer;
      answer.text = text.mid(at + kAnswerHeader.size());
      return answer;
    }
  }
  const QString solution = lesson.solutions.value(task);
  answer.layout = !solution.isEmpty() && text == solution ? Layout::AuthorsSolution : Layout::Answer;
  answer.text = text;
  return answer;
}

QMap<int, ReportAnswer> readReport(const QString &text, int tasks, const QMap<int, QStringList> &known) {
  QMap<int, ReportAnswer> answers;
  if (!text.startsWith(kReportHeader + kLineEnd)) return answers;
  // "Задача N" lines in rising order start the answers; a line like it inside an answer
  // that does not rise belongs to the answer. One that rises may belong to it too: where
  // the folder knows the answer's text from elsewhere, the answer ends where that text
  // does; otherwise the next answer's start is in doubt.
  static const QRegularExpression header(QStringLiteral("\r\nЗадача (\\d{1,3})\r\n"));
  struct Start {
    int task;
    qsizetype header;  // where "\r\nЗадача" begins
    qsizetype text;    // where the answer begins
  };
  QList<Start> starts;
  for (auto it = header.globalMatch(text, kReportHeader.size()); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    starts.append({m.captured(1).toInt(), m.capturedStart(), m.capturedEnd()});
  }
  // The end of the text, without the last line break.
  const qsizetype end = text.endsWith(kLineEnd) ? text.size() - kLineEnd.size() : text.size();
  // The header that follows the answer beginning at `from` of `task`, if `task`'s known
  // text ends right there; -1 for the end of the report; nothing when no known text fits.
  auto knownEnd = [&](int task, qsizetype from) -> std::optional<qsizetype> {
    for (const QString &k : known.value(task)) {
      if (!QStringView(text).mid(from).startsWith(k)) continue;
      if (from + k.size() == end) return -1;
      for (qsizetype i = 0; i < starts.size(); ++i)
        if (starts[i].header == from + k.size() && starts[i].task > task && starts[i].task <= tasks) return i;
    }
    return std::nullopt;
  };
  qsizetype i = 0;
  while (i < starts.size() && (starts[i].task < 1 || starts[i].task > tasks)) ++i;
  int doubtAfter = 0;  // the task before, when this answer's start is in doubt
  while (i < starts.size()) {
    const Start &s = starts[i];
    qsizetype next = -1;
    bool sure = false;
    if (const std::optional<qsizetype> k = knownEnd(s.task, s.text)) {
      next = *k;
      sure = true;
    } else {
      // The report holds only answers longer than 5 characters: a shorter piece is the
      // start of a longer answer, and the line after it is that answer's text.
      for (qsizetype j = i + 1; j < starts.size(); ++j)
        if (starts[j].task > s.task && starts[j].task <= tasks && starts[j].header - s.text > answers_report::kLongestLeftOut) {
          next = j;
          break;
        }
    }
    const qsizetype stop = next < 0 ? end : starts[next].header;
    answers.insert(s.task, {text.mid(s.text, qMax(qsizetype(0), stop - s.text)), doubtAfter});
    if (next < 0) break;
    doubtAfter = sure ? 0 : s.task;
    i = next;
  }
  // An answer whose own known text it is stands in no doubt.
  for (auto it = answers.begin(); it != answers.end(); ++it)
    if (known.value(it.key()).contains(it->text)) it->uncertainAfter = 0;
  return answers;
}

bool isLessonFileName(const QString &name, const Lesson &lesson) {
  return isReport(name) || kAnswerFileName.match(name).hasMatch() || name == configurationName(lesson) ||
         isJournal(name, lesson);
}

qint64 maxBytesOf(const QString &name, const Lesson &lesson) {
  if (isJournal(name, lesson)) return journal::kMaxBytes;
  if (name == configurationName(lesson)) return config::kFileSize;
  if (isReport(name)) return kMaxReportBytes;
  return kMaxFileBytes;
}

Learner learnerOf(const QString &folder, const QString &name, const QList<FolderFile> &files, const Lesson &lesson) {
  Learner learner;
  learner.folder = folder;
  learner.name = name;
  QMap<int, QList<Candidate>> found;
  QMap<int, QStringList> known;
  struct ReportFile {
    QString name;
    QString text;
    QDateTime time;
  };
  QList<ReportFile> reports;
  auto skip = [&](const QString &file, const QString &why) { learner.unreadable.append({file, why}); };
  for (const FolderFile &file : files) {
    if (!file.notRead.isEmpty()) {
      skip(file.name, file.notRead);
      continue;
    }
    if (!file.bytes) continue;
    if (file.name == configurationName(lesson)) {
      learner.offered = offeredBy(*file.bytes, lesson.identity);
      continue;
    }
    const QRegularExpressionMatch m = kAnswerFileName.match(file.name);
    if (m.hasMatch() && m.captured(1) != lesson.identity) {
      skip(file.name, QStringLiteral("файлът е от друг урок (%1)").arg(m.captured(1)));
      continue;
    }
    if (isJournal(file.name, lesson)) {
      const journal::Read read = journal::parse(*file.bytes, lesson.identity);
      if (!read.ok()) {
        skip(file.name, QStringLiteral("дневникът не може да се прочете: %1").arg(read.reason()));
        continue;
      }
      if (!learner.newest.isValid() || file.time > learner.newest) learner.newest = file.time;
      for (const journal::Entry &e : read.record.entries) {
        if (e.task < 1 || e.task > lesson.tasks || e.text.trimmed().isEmpty()) continue;
        Answer a;
        a.source = Source::Journal;
        a.text = e.text;
        a.file = file.name;
        a.time = e.changed;
        found[e.task].append({a, 2});
        known[e.task] << e.text;
      }
      continue;
    }
    const std::optional<QString> text = decodeText(*file.bytes);
    if (!text) {
      skip(file.name, QStringLiteral("файлът не е текст"));
      continue;
    }
    if (!learner.newest.isValid() || file.time > learner.newest) learner.newest = file.time;
    if (isReport(file.name)) {
      if (!text->startsWith(kReportHeader)) {
        skip(file.name, QStringLiteral("файлът не е отчет на урока"));
        continue;
      }
      reports.append({file.name, *text, file.time});
      continue;
    }
    const int task = m.captured(2).toInt();
    if (task < 1 || task > lesson.tasks) {
      skip(file.name, QStringLiteral("урокът няма задача %1").arg(task));
      continue;
    }
    Answer answer = readAnswerFile(*text, task, lesson);
    answer.file = file.name;
    answer.time = file.time;
    if (answer.layout != Layout::AuthorsSolution) known[task] << answer.text;
    found[task].append({answer, 0});
  }
  for (const ReportFile &report : reports) {
    // Where the folder's configuration says how many tasks it offered, a "Задача N" line
    // beyond them is text of an answer.
    const int tasks = learner.offered > 0 ? qMin(learner.offered, lesson.tasks) : lesson.tasks;
    const QMap<int, ReportAnswer> read = readReport(report.text, tasks, known);
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
      Answer a;
      a.source = Source::Report;
      a.text = it->text;
      a.file = report.name;
      a.time = report.time;
      a.uncertainAfter = it->uncertainAfter;
      found[it.key()].append({a, 1});
    }
  }
  for (auto it = found.cbegin(); it != found.cend(); ++it) learner.answers.insert(it.key(), chosen(it.value()));
  return learner;
}

}  // namespace class_answers
