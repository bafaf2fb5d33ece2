// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile.h"

#include "content/content_store.h"
#include "model/config_flags.h"
#include "model/config_record.h"
#include "model/task_clock.h"

#include <limits>

namespace nastrojka {

namespace {

enum class Section { None, Lesson, Flags, Tasks, Points };

struct Reader {
  Parsed out;
  Profile profile;
  bool haveIdentity = false;
  int line = 0;

  void error(const QString &what) { out.errors << QStringLiteral("ред %1: %2").arg(line).arg(what); }

  std::optional<qint64> number(const QString &key, const QString &text, qint64 low, qint64 high) {
    QString why;
    const std::optional<qint64> v = wholeNumber(text, Range{low, high}, &why);
    if (!v) error(QStringLiteral("„%1“ %2").arg(key, why));
    return v;
  }
  std::optional<int> slot(const QString &section, const QString &key) {
    return number(QStringLiteral("[%1] %2").arg(section, key), key, 1, kSlots);
  }
};

constexpr qint64 kShortMin = std::numeric_limits<qint16>::min();
constexpr qint64 kShortMax = std::numeric_limits<qint16>::max();
constexpr qint64 kLongMin = std::numeric_limits<qint32>::min();
constexpr qint64 kLongMax = std::numeric_limits<qint32>::max();

}  // namespace

std::optional<qint64> wholeNumber(const QString &text, Range range, QString *why) {
  bool ok = false;
  const qint64 v = text.trimmed().toLongLong(&ok);
  if (!ok || v < range.low || v > range.high) {
    if (why != nullptr)
      *why = QStringLiteral("трябва да е цяло число от %1 до %2, а е „%3“").arg(range.low).arg(range.high).arg(text.trimmed());
    return std::nullopt;
  }
  return v;
}

bool identityFits(const QString &identity) {
  config::Record probe;
  return identity.size() <= config::kMaxTextLength && config::setCodedText(probe, identity);
}

QString identityRule() {
  return QStringLiteral("трябва да е до %1 знака, които се побират в кодовата таблица windows-1251").arg(config::kMaxTextLength);
}

int levelFactor(qint16 level) { return task_clock::complexityFactor(level % 10); }

qint64 effectiveSeconds(qint16 level, qint16 seconds) { return qint64(levelFactor(level)) * seconds; }

qint64 hintSeconds(qint16 level, qint16 hint, qint16 seconds) {
  const qint64 factor = levelFactor(level);
  return factor * hint + (factor - 1) * seconds;
}

QString duration(qint64 seconds) {
  const QString sign = seconds < 0 ? QStringLiteral("−") : QString();
  const qint64 s = qAbs(seconds);
  const qint64 hours = s / 3600;
  const qint64 minutes = s % 3600 / 60;
  const qint64 rest = s % 60;
  QStringList parts;
  if (hours > 0) parts << QStringLiteral("%1 ч").arg(hours);
  if (minutes > 0) parts << QStringLiteral("%1 мин").arg(minutes);
  if (rest > 0 || parts.isEmpty()) parts << QStringLiteral("%1 с").arg(rest);
  // Hours are shown to the minute: seconds add nothing a teacher plans by.
  if (hours > 0 && rest > 0) parts.removeLast();
  return sign + parts.join(QLatin1Char(' '));
}

Parsed parse(const QString &text) {
  Reader r;
  Section section = Section::None;
  const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
  for (const QString &raw : lines) {
    ++r.line;
    QString l = raw;
    const qsizetype comment = l.indexOf(QLatin1Char(';'));
    if (comment >= 0) l.truncate(comment);
    l = l.trimmed();
    if (l.isEmpty()) continue;
    if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
      const QString name = l.mid(1, l.size() - 2).trimmed().toLower();
      if (name == QStringLiteral("lesson")) section = Section::Lesson;
      else if (name == QStringLiteral("flags")) section = Section::Flags;
      else if (name == QStringLiteral("tasks")) section = Section::Tasks;
      else if (name == QStringLiteral("points")) section = Section::Points;
      else r.error(QStringLiteral("непознат раздел [%1] (има [lesson], [flags], [tasks] и [points])").arg(name));
      continue;
    }
    const qsizetype eq = l.indexOf(QLatin1Char('='));
    if (eq <= 0) {
      r.error(QStringLiteral("очаква се „ключ = стойност“"));
      continue;
    }
    const QString key = l.left(eq).trimmed().toLower();
    const QString value = l.mid(eq + 1).trimmed();
    Profile &p = r.profile;
    switch (section) {
      case Section::None:
        r.error(QStringLiteral("„%1“ стои извън раздел").arg(key));
        break;
      case Section::Lesson:
        if (key == QStringLiteral("identity")) {
          if (!identityFits(value)) {
            r.error(QStringLiteral("„identity“ %1, а е „%2“").arg(identityRule(), value));
          } else {
            p.identity = value;
            r.haveIdentity = true;
          }
        } else if (key == QStringLiteral("version")) {
          if (auto v = r.number(key, value, kLongMin, kLongMax)) p.version = qint32(*v);
        } else if (key == QStringLiteral("date")) {
          if (auto v = r.number(key, value, kLongMin, kLongMax)) p.date = qint32(*v);
        } else {
          r.error(QStringLiteral("непознат ключ „%1“ в [lesson] (има identity, version, date)").arg(key));
        }
        break;
      case Section::Flags:
        if (auto n = r.slot(QStringLiteral("flags"), key)) {
          if (auto v = r.number(QStringLiteral("[flags] %1").arg(*n), value, 0, 1)) p.flags[*n] = int(*v);
        }
        break;
      case Section::Tasks:
        if (key == QStringLiteral("offered")) {
          if (auto v = r.number(key, value, kLongMin, kLongMax)) p.offered = qint32(*v);
        } else if (key == QStringLiteral("listed")) {
          if (auto v = r.number(key, value, kLongMin, kLongMax)) p.listed = qint32(*v);
        } else if (auto n = r.slot(QStringLiteral("tasks"), key)) {
          const QStringList parts = value.split(QLatin1Char(','));
          if (parts.size() != 3) {
            r.error(QStringLiteral("[tasks] %1 иска „ниво, упътване, време“").arg(*n));
            break;
          }
          const QString names[3] = {QStringLiteral("ниво"), QStringLiteral("упътване"), QStringLiteral("време")};
          qint16 v[3] = {};
          bool ok = true;
          for (int i = 0; i < 3; ++i) {
            const auto x = r.number(QStringLiteral("[tasks] %1, %2").arg(*n).arg(names[i]), parts[i], kShortMin, kShortMax);
            ok = ok && x.has_value();
            if (x) v[i] = qint16(*x);
          }
          if (ok) p.tasks[*n] = Task{v[0], v[1], v[2]};
        }
        break;
      case Section::Points:
        if (auto n = r.slot(QStringLiteral("points"), key)) {
          if (auto v = r.number(QStringLiteral("[points] %1").arg(*n), value, kShortMin, kShortMax)) p.factors[*n] = qint16(*v);
        }
        break;
    }
  }
  if (!r.haveIdentity && r.out.errors.isEmpty()) {
    r.line = lines.size();
    r.error(QStringLiteral("липсва „identity“ в [lesson]: името на урока, на което е конфигурационният файл"));
  }
  if (r.profile.flags[31] == 1) {
    r.out.warnings << QStringLiteral("флаг 31 е 1: урокът ще декодира текстовете на задачите, а те не са кодирани — "
                                     "условията и решенията ще се покажат развалени");
  }
  if (r.out.errors.isEmpty()) r.out.profile = r.profile;
  return r.out;
}

QByteArray fileOf(const Profile &p) {
  std::array<config::Record, config::kRecordCount> records{};
  for (int i = 0; i < kSlots; ++i) {
    records[0].values[i] = qint16(p.flags[i + 1]);
    records[1].values[i] = p.tasks[i + 1].level;
    records[2].values[i] = p.tasks[i + 1].hint;
    records[3].values[i] = p.tasks[i + 1].time;
    records[4].values[i] = p.factors[i + 1];
  }
  records[0].number = p.offered;
  records[1].number = p.listed;
  records[2].number = p.version;
  records[3].number = p.date;
  config::setCodedText(records[3], p.identity);
  QByteArray out;
  for (const config::Record &r : records) out += config::bytesOf(r);
  return out;
}

Profile profileOf(const QByteArray &file, QStringList *notes) {
  Profile p;
  std::array<config::Record, config::kRecordCount> r;
  for (int k = 1; k <= config::kRecordCount; ++k) r[k - 1] = config::recordOf(file, k);
  for (int i = 0; i < kSlots; ++i) {
    p.flags[i + 1] = r[0].values[i] & 1;
    if (r[0].values[i] != 0 && r[0].values[i] != 1) {
      *notes << QStringLiteral("флаг %1 е записан като %2; урокът чете само последния бит (%3)")
                    .arg(i + 1).arg(r[0].values[i]).arg(p.flags[i + 1]);
    }
    p.tasks[i + 1] = Task{r[1].values[i], r[2].values[i], r[3].values[i]};
    p.factors[i + 1] = r[4].values[i];
  }
  p.offered = r[0].number;
  p.listed = r[1].number;
  p.version = r[2].number;
  p.date = r[3].number;
  p.identity = config::decodedText(r[3]);

  // What the profile does not carry: it is not used by the lesson, but writing the
  // profile back would not reproduce it.
  if (fileOf(p) != file) {
    const QByteArray rewritten = fileOf(p);
    for (int k = 1; k <= config::kRecordCount; ++k) {
      if (rewritten.mid((k - 1) * config::kRecordSize, config::kRecordSize) != file.mid((k - 1) * config::kRecordSize, config::kRecordSize)) {
        *notes << QStringLiteral("запис %1 съдържа данни, които урокът не използва; профилът не ги пренася").arg(k);
      }
    }
  }
  return p;
}

QString format(const Profile &p) {
  QStringList out;
  out << QStringLiteral("; Профил на конфигурационния файл на урок (програма nastrojka).")
      << QStringLiteral("; Запис: nastrojka write ПРОФИЛ [ФАЙЛ]")
      << QString()
      << QStringLiteral("[lesson]")
      << QStringLiteral("identity = %1   ; името на урока: файлът е %1.UFG").arg(p.identity)
      << QStringLiteral("version = %1   ; версията по 100 (96 е версия 0,96)").arg(p.version)
      << QStringLiteral("date = %1   ; датата, както се изписва в заглавието").arg(p.date)
      << QString()
      << QStringLiteral("[flags]")
      << QStringLiteral("; 1 включва, 0 изключва");
  for (int n = 1; n <= kSlots; ++n) {
    const QString meaning = flag::meaning(n);
    out << (meaning.isEmpty() ? QStringLiteral("%1 = %2").arg(n).arg(p.flags[n])
                              : QStringLiteral("%1 = %2   ; %3").arg(n).arg(p.flags[n]).arg(meaning));
  }
  out << QString() << QStringLiteral("[tasks]")
      << QStringLiteral("offered = %1   ; колко задачи предлага урокът").arg(p.offered)
      << QStringLiteral("listed = %1   ; колко от тях са в списъка от началото").arg(p.listed)
      << QStringLiteral("; задача = ниво, секунди до упътването, секунди за работа")
      << QStringLiteral(";   ниво 2 умножава времената по 10, ниво 3 и нагоре по 1000");
  for (int n = 1; n <= kSlots; ++n) {
    const Task &t = p.tasks[n];
    if (t.level != 0 || t.hint != 0 || t.time != 0) out << QStringLiteral("%1 = %2, %3, %4").arg(n).arg(t.level).arg(t.hint).arg(t.time);
  }
  out << QString() << QStringLiteral("[points]")
      << QStringLiteral("; точка = стотни от секундата на знак от текста на точката (+ 2 секунди)");
  for (int n = 1; n <= kSlots; ++n) {
    if (p.factors[n] != 0) out << QStringLiteral("%1 = %2").arg(n).arg(p.factors[n]);
  }
  return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

LessonFacts lessonFacts(const ContentStore &content) {
  LessonFacts facts{content.lessonIdentity(), 0};
  const int tasks = content.Uslowie_L(0).count() - 1;
  while (facts.tasksWithCondition < tasks) {
    const int k = facts.tasksWithCondition + 1;
    const int first = int(content.Redowe_L(1).number(k));
    if (!content.Uslowie_L.contains(k) || first >= content.Redowe_L(2).number(k) || first >= content.Uslowie_L(k).count()) break;
    ++facts.tasksWithCondition;
  }
  return facts;
}

QStringList Doubts::all() const {
  QStringList out;
  for (const QString &d : {identity, date, offered, listed}) {
    if (!d.isEmpty()) out << d;
  }
  for (int k = 1; k <= kSlots; ++k) {
    if (!tasks[std::size_t(k)].isEmpty()) out << QStringLiteral("задача %1: %2").arg(k).arg(tasks[std::size_t(k)]);
  }
  return out;
}

Doubts doubtsOf(const Profile &p, const LessonFacts &lesson) {
  Doubts d;
  if (p.identity != lesson.identity) {
    d.identity = QStringLiteral("урокът %1 отваря само файл с името %1 в него; файл с „%2“ той няма да отвори")
                     .arg(lesson.identity, p.identity);
  }
  const int year = p.date / 10000, month = p.date / 100 % 100, day = p.date % 100;
  if (p.date < 10000101 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
    d.date = QStringLiteral("датата се изписва в заглавието на урока така, както е; очаква се ГГГГММДД, например 20091028");
  }
  if (p.offered > lesson.tasksWithCondition) {
    d.offered = QStringLiteral("урокът има условия само на задачи 1–%1; задачите след %1 ще се покажат празни")
                    .arg(lesson.tasksWithCondition);
  }
  if (p.listed > p.offered) {
    d.listed = QStringLiteral("повече са от предлаганите (%1): в списъка ще са всички %1, а „Допълнително“ няма какво да добави")
                   .arg(qMax(0, p.offered));
  }
  for (int k = 1; k <= qMin(p.offered, kSlots); ++k) {
    const Task &t = p.tasks[std::size_t(k)];
    QString &doubt = d.tasks[std::size_t(k)];
    if (t.time < 0) doubt = QStringLiteral("отрицателно време: задачата приключва веднага, още щом бъде избрана");
    else if (t.time == 0) doubt = QStringLiteral("0 секунди: задачата приключва веднага, още щом бъде избрана");
    else if (hintSeconds(t.level, t.hint, t.time) > effectiveSeconds(t.level, t.time)) doubt = QStringLiteral("упътването идва след края на времето: ученикът го вижда чак с решението");
  }
  return d;
}

QString wontOpen(const LessonFacts &lesson, const QString &fileIdentity, const QString &fileName) {
  const QString own = lesson.identity + QStringLiteral(".UFG");
  if (fileIdentity != lesson.identity) {
    return QStringLiteral("Урокът %1 няма да отвори тази настройка: в нея е името „%2“, а урокът чете само настройка "
                          "със своето име %1. Друго име е нужно само за друг урок.")
        .arg(lesson.identity, fileIdentity);
  }
  if (fileName != own) {
    return QStringLiteral("Урокът %1 няма да отвори файла „%2“: той чете само файла %3 в папката, от която е пуснат.")
        .arg(lesson.identity, fileName, own);
  }
  return {};
}

}  // namespace nastrojka
