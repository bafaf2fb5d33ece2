// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/class_answers.h"

#include "content/content_store.h"
#include "model/answer_file.h"
#include "model/answers_report.h"
#include "model/config_record.h"
#include "ui/archives.h"
#include "ui/code_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A file of a lesson folder, on disk or in an archive.
struct FolderFile {
  QString name;
  qint64 size = 0;
  QDateTime time;
  std::optional<QByteArray> bytes;  // nothing when it could not be read
  QString readError;
};

// The file's text, or why it cannot be the lesson's.
std::optional<QString> textOf(const FolderFile &file, QString *why) {
  if (file.size > kMaxFileBytes) {
    *why = QStringLiteral("файлът е твърде голям (%1 байта), урокът не пише такива").arg(file.size);
    return std::nullopt;
  }
  if (!file.bytes) {
    *why = QStringLiteral("файлът не може да се прочете: %1").arg(file.readError);
    return std::nullopt;
  }
  const std::optional<QString> text = decodeText(*file.bytes);
  if (!text) *why = QStringLiteral("файлът не е текст");
  return text;
}

// Whether the lesson wrote a file of this name, or one that looks like it.
bool concerns(const QString &name) { return isReport(name) || kAnswerFileName.match(name).hasMatch(); }

// The tasks a lesson configuration offers, when `bytes` is one of this lesson's.
int offeredBy(const QByteArray &bytes, const QString &identity) {
  if (bytes.size() != config::kFileSize || config::decodedText(config::recordOf(bytes, 4)) != identity) return 0;
  return qMax(0, int(config::recordOf(bytes, 1).number));
}

bool marksLessonFolder(const QString &name, const Lesson &lesson) {
  const QRegularExpressionMatch m = kAnswerFileName.match(name);
  return isReport(name) || (m.hasMatch() && m.captured(1) == lesson.identity) ||
         name == lesson.identity + QStringLiteral(".UFG") || name == lesson.identity + QStringLiteral(".jrn");
}

// The learner a folder stands for: its own name, or, for the lesson's own folder name
// (Velmo in every home), its owner, or the home it lies in when root owns it.
QString learnerName(const QString &folderName, const QString &owner, const QString &parentName) {
  if (folderName != QStringLiteral("Velmo")) return folderName;
  if (!owner.isEmpty() && owner != QStringLiteral("root")) return owner;
  return parentName;
}

Learner readFiles(const QString &folder, const QString &name, const QList<FolderFile> &files, const Lesson &lesson) {
  Learner learner;
  learner.folder = folder;
  learner.name = name;
  QMap<int, QString> reported;
  for (const FolderFile &file : files) {
    if (file.name == lesson.identity + QStringLiteral(".UFG") && file.bytes) {
      learner.offered = offeredBy(*file.bytes, lesson.identity);
      continue;
    }
    const QRegularExpressionMatch m = kAnswerFileName.match(file.name);
    if (!concerns(file.name)) continue;
    if (m.hasMatch() && m.captured(1) != lesson.identity) {
      learner.unreadable.append({file.name, QStringLiteral("файлът е от друг урок (%1)").arg(m.captured(1))});
      continue;
    }
    QString why;
    const std::optional<QString> text = textOf(file, &why);
    if (!text) {
      learner.unreadable.append({file.name, why});
      continue;
    }
    if (!learner.newest.isValid() || file.time > learner.newest) learner.newest = file.time;
    if (isReport(file.name)) {
      if (!text->startsWith(kReportHeader)) {
        learner.unreadable.append({file.name, QStringLiteral("файлът не е отчет на урока")});
        continue;
      }
      reported.insert(readReport(*text, lesson.tasks));
      continue;
    }
    const int task = m.captured(2).toInt();
    if (task < 1 || task > lesson.tasks) {
      learner.unreadable.append({file.name, QStringLiteral("урокът няма задача %1").arg(task)});
      continue;
    }
    Answer answer = readAnswerFile(*text, task, lesson);
    answer.file = file.name;
    answer.time = file.time;
    learner.answers.insert(task, answer);
  }
  for (auto it = reported.cbegin(); it != reported.cend(); ++it) {
    if (learner.answers.contains(it.key())) continue;
    Answer answer;
    answer.source = Source::ReportOnly;
    answer.text = it.value();
    learner.answers.insert(it.key(), answer);
  }
  return learner;
}

// The lesson folders in an archive, by their paths inside it.
QList<Learner> readArchive(const QString &path, const Lesson &lesson, QList<Unreadable> *unreadable) {
  const archives::Contents contents = archives::read(path, kMaxFileBytes);
  QMap<QString, QList<FolderFile>> folders;
  QMap<QString, QString> owners;
  for (const archives::File &f : contents.files) {
    const qsizetype slash = f.path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : f.path.left(slash);
    FolderFile file{f.path.mid(slash + 1), f.size, f.time, std::nullopt, QString()};
    if (f.size <= kMaxFileBytes) file.bytes = f.bytes;
    folders[folder].append(file);
    if (!f.owner.isEmpty()) owners[folder] = f.owner;
  }
  QList<Learner> learners;
  for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
    const bool lessonFolder = std::any_of(it.value().cbegin(), it.value().cend(),
                                          [&](const FolderFile &f) { return marksLessonFolder(f.name, lesson); });
    if (!lessonFolder) continue;
    const QStringList parts = it.key().split(QLatin1Char('/'));
    QList<FolderFile> files = it.value();
    std::sort(files.begin(), files.end(), [](const FolderFile &a, const FolderFile &b) { return a.name < b.name; });
    learners.append(readFiles(path + QStringLiteral(": ") + it.key(),
                              learnerName(parts.value(parts.size() - 1), owners.value(it.key()), parts.value(parts.size() - 2)),
                              files, lesson));
  }
  if (!contents.error.isEmpty()) unreadable->append({path, QStringLiteral("архивът е повреден: %1").arg(contents.error)});
  else if (learners.isEmpty()) unreadable->append({path, QStringLiteral("в архива няма файлове на урока")});
  return learners;
}

}  // namespace

QString Answer::firstLine() const {
  for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    if (!line.trimmed().isEmpty()) return line.trimmed();
  }
  return {};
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
  }
  return lesson;
}

std::optional<QString> decodeText(const QByteArray &bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes.mid(3));
    if (utf8.hasError() || text.contains(QChar(0))) return std::nullopt;
    return text;
  }
  if (bytes.contains('\0')) return std::nullopt;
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

QMap<int, QString> readReport(const QString &text, int tasks) {
  QMap<int, QString> answers;
  if (!text.startsWith(kReportHeader + kLineEnd)) return answers;
  // "Задача N" lines in rising order start the answers; a line like it inside an answer
  // that does not rise belongs to the answer.
  static const QRegularExpression header(QStringLiteral("\r\nЗадача (\\d{1,3})\r\n"));
  struct Start {
    int task;
    qsizetype header;  // where "\r\nЗадача" begins
    qsizetype text;    // where the answer begins
  };
  QList<Start> starts;
  qsizetype from = kReportHeader.size();
  int previous = 0;
  for (auto it = header.globalMatch(text, from); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const int task = m.captured(1).toInt();
    if (task <= previous || task > tasks) continue;
    starts.append({task, m.capturedStart(), m.capturedEnd()});
    previous = task;
  }
  for (qsizetype i = 0; i < starts.size(); ++i) {
    const qsizetype end = i + 1 < starts.size() ? starts[i + 1].header : text.size();
    QString answer = text.mid(starts[i].text, end - starts[i].text);
    if (i + 1 == starts.size() && answer.endsWith(kLineEnd)) answer.chop(kLineEnd.size());
    answers.insert(starts[i].task, answer);
  }
  return answers;
}

bool isLessonFolder(const QString &path, const Lesson &lesson) {
  const QDir dir(path);
  if (!dir.exists()) return false;
  const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
  return std::any_of(names.cbegin(), names.cend(), [&](const QString &name) { return marksLessonFolder(name, lesson); });
}

Learner readFolder(const QString &path, const Lesson &lesson) {
  const QFileInfo info(path);
  QList<FolderFile> files;
  for (const QFileInfo &entry : QDir(path).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
    FolderFile file{entry.fileName(), entry.size(), entry.lastModified(), std::nullopt, QString()};
    if ((concerns(file.name) || file.name == lesson.identity + QStringLiteral(".UFG")) && file.size <= kMaxFileBytes) {
      QFile in(entry.filePath());
      if (in.open(QIODevice::ReadOnly)) file.bytes = in.read(kMaxFileBytes + 1);
      else file.readError = in.errorString();
    }
    files.append(file);
  }
  return readFiles(info.absoluteFilePath(), learnerName(info.fileName(), info.owner(), QFileInfo(info.absolutePath()).fileName()),
                   files, lesson);
}

Class collect(const QStringList &paths, const Lesson &lesson) {
  Class result;
  for (const QString &path : paths) {
    const QFileInfo info(path);
    if (info.isFile() && archives::looksLikeArchive(path)) {
      result.learners.append(readArchive(path, lesson, &result.unreadable));
      continue;
    }
    if (!info.isDir()) {
      result.unreadable.append({path, info.exists() ? QStringLiteral("не е папка") : QStringLiteral("няма такава папка")});
      continue;
    }
    if (isLessonFolder(path, lesson)) {
      result.learners.append(readFolder(path, lesson));
      continue;
    }
    QList<Learner> found;
    const QDir dir(path);
    for (const QFileInfo &child : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
      const QString own = QDir(child.filePath()).filePath(QStringLiteral("Velmo"));
      if (isLessonFolder(child.filePath(), lesson)) found.append(readFolder(child.filePath(), lesson));
      else if (isLessonFolder(own, lesson)) found.append(readFolder(own, lesson));
    }
    if (found.isEmpty()) result.unreadable.append({path, QStringLiteral("в папката няма файлове на урока")});
    result.learners.append(found);
  }
  return result;
}

QString csvField(const QString &text) {
  static const QRegularExpression special(QStringLiteral("[;\"\r\n]"));
  if (!text.contains(special)) return text;
  return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QByteArray csv(const QList<Learner> &learners) {
  auto row = [](const QStringList &fields) -> QString {
    QStringList quoted;
    for (const QString &f : fields) quoted << csvField(f);
    return quoted.join(QLatin1Char(';')) + kLineEnd;
  };
  QString out = row({QStringLiteral("Ученик"), QStringLiteral("Задача"), QStringLiteral("Откъде"), QStringLiteral("Вид"),
                     QStringLiteral("Знаци"), QStringLiteral("Файл"), QStringLiteral("Време"), QStringLiteral("Отговор")});
  for (const Learner &learner : learners) {
    for (auto it = learner.answers.cbegin(); it != learner.answers.cend(); ++it) {
      const Answer &a = it.value();
      if (a.source == Source::None) continue;
      const QString source = a.source == Source::Saved ? QStringLiteral("записан файл") : QStringLiteral("само в отчета");
      const QString layout = a.source == Source::ReportOnly          ? QString()
                             : a.layout == Layout::ConditionAndAnswer ? QStringLiteral("условие и отговор")
                             : a.layout == Layout::AuthorsSolution    ? QStringLiteral("решението на автора")
                                                                      : QStringLiteral("отговор");
      out += row({learner.name, QString::number(it.key()), source, layout, QString::number(a.text.size()), a.file,
                  a.time.isValid() ? a.time.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString(), a.text});
    }
  }
  return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

}  // namespace class_answers

namespace class_answers {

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
  auto rank = [](const Answer &a) { return a.source == Source::Saved ? 0 : a.source == Source::ReportOnly ? 1 : 2; };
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

void Table::rename(int row, const QString &name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return;
  learners_[rows_[row]].name = trimmed;
  sortBy(sortTask_, ascending_);
}

}  // namespace class_answers
