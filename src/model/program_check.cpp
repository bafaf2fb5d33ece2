// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/program_check.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <thread>
#include <vector>
#include <csignal>

namespace programcheck {

namespace {

const QString kSource = QStringLiteral("answer.cpp");
const QString kProgram = QStringLiteral("answer");

// A word of an output and where it stands.
struct Word {
  QString text;
  int line = 0;  // from 1
  int word = 0;  // from 1, within its line
};

QList<Word> wordsOf(const QString &text) {
  QList<Word> words;
  int line = 1;
  int inLine = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    const QChar c = text[i];
    if (c == QLatin1Char('\n')) {
      ++line;
      inLine = 0;
      ++i;
      continue;
    }
    if (c.isSpace()) {
      ++i;
      continue;
    }
    const qsizetype start = i;
    while (i < text.size() && !text[i].isSpace()) ++i;
    words.append({text.mid(start, i - start), line, ++inLine});
  }
  return words;
}

// The lines that hold words, each as its words joined by one blank, with its line number.
struct Line {
  QString words;
  QStringList list;
  int number = 0;
};

QList<Line> linesOf(const QString &text) {
  QList<Line> lines;
  const QStringList all = text.split(QLatin1Char('\n'));
  for (int i = 0; i < all.size(); ++i) {
    const QStringList list = all[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (!list.isEmpty()) lines.append({list.join(QLatin1Char(' ')), list, i + 1});
  }
  return lines;
}

void differAt(ExampleResult *where, int line, int word, const QString &expected, const QString &received) {
  if (where == nullptr) return;
  where->line = line;
  where->word = word;
  where->expectedWord = expected;
  where->receivedWord = received;
}

QString trimmedEnd(const QString &text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1].isSpace()) --end;
  return text.left(end);
}

// Removes the folder whatever a program left in it: folders it made unwritable included.
void removeWhole(const QString &path) {
  QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString dir = it.next();
    if (!QFileInfo(dir).isSymLink()) QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QDir(path).removeRecursively();
}

// The compiler's options that a precompiled header must share with the programs.
QStringList compileOptions() { return {QStringLiteral("-std=c++17"), QStringLiteral("-O2"), QStringLiteral("-pipe")}; }

QStringList environmentIn(const QString &folder) {
  return {QStringLiteral("PATH=/usr/bin:/bin"), QStringLiteral("LANG=C.UTF-8"), QStringLiteral("LC_ALL=C.UTF-8"),
          QStringLiteral("HOME=") + folder, QStringLiteral("TMPDIR=") + folder};
}

// The compiler run in `folder`: it gets more of everything than the program, and may
// start its own parts.
limitedrun::Request compilerRun(const QString &compiler, const QString &folder, const std::atomic_bool *cancelled) {
  limitedrun::Request compile;
  compile.program = compiler;
  compile.arguments = compileOptions();
  compile.folder = folder;
  compile.environment = environmentIn(folder);
  compile.limits.cpuSeconds = 30;
  compile.limits.wallMilliseconds = 60000;
  compile.limits.memoryBytes = qint64(2) << 30;
  compile.limits.fileBytes = qint64(64) << 20;
  compile.limits.processes = true;
  compile.cancelled = cancelled;
  return compile;
}

bool looksLikeMemory(const limitedrun::Result &run, const limitedrun::Limits &limits) {
  if (run.errors.contains("bad_alloc") || run.errors.contains("Cannot allocate memory")) return true;
  if (run.ending == limitedrun::Result::TooBigToStart) return true;
  // A program that ran into the memory limit while growing its stack or its arrays.
  const bool nearLimit = run.peakKib * 1024 > limits.memoryBytes * 8 / 10;
  return run.ending == limitedrun::Result::Signalled && nearLimit;
}

// The memory a program's file asks for as it starts (its loaded segments, static arrays
// included), from its ELF header; 0 when the file is not a 64-bit ELF file.
qint64 loadedSize(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray head = file.read(64);
  if (head.size() < 64 || !head.startsWith("\x7f" "ELF") || head[4] != 2 || head[5] != 1) return 0;  // 64-bit, little-endian
  auto number = [](const QByteArray &bytes, int at, int size) {
    quint64 v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | quint8(bytes[at + i]);
    return v;
  };
  const quint64 table = number(head, 32, 8);
  const int entrySize = int(number(head, 54, 2));
  const int entries = int(number(head, 56, 2));
  if (entrySize < 56 || entries > 256 || !file.seek(qint64(table))) return 0;
  quint64 low = ~quint64(0);
  quint64 high = 0;
  for (int i = 0; i < entries; ++i) {
    const QByteArray entry = file.read(entrySize);
    if (entry.size() < 56) return 0;
    if (number(entry, 0, 4) != 1) continue;  // PT_LOAD
    const quint64 address = number(entry, 16, 8);
    const quint64 size = number(entry, 40, 8);
    low = std::min(low, address);
    high = std::max(high, address + size);
  }
  return high > low ? qint64(std::min<quint64>(high - low, quint64(1) << 62)) : 0;
}

}  // namespace

int Result::passed() const {
  return int(std::count_if(examples.begin(), examples.end(),
                           [](const ExampleResult &e) { return e.outcome == Outcome::Right; }));
}

QString findCompiler() {
  for (const QString &name : {QStringLiteral("g++"), QStringLiteral("c++")}) {
    const QString found = limitedrun::findOnPath(name);
    if (!found.isEmpty()) return found;
  }
  return {};
}

bool sameOutput(const TaskExamples &how, const QString &expected, const QString &received, ExampleResult *where) {
  if (how.compare == TaskExamples::Compare::Tokens) {
    const QList<Word> want = wordsOf(expected);
    const QList<Word> got = wordsOf(received);
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
      if (i < want.size() && i < got.size() && want[i].text == got[i].text) continue;
      const Word at = i < got.size() ? got[i] : Word{{}, got.isEmpty() ? 1 : got.last().line, 0};
      differAt(where, at.line, at.word, i < want.size() ? want[i].text : QString(), i < got.size() ? got[i].text : QString());
      return false;
    }
    return true;
  }
  // Ties: line by line, but a run of expected lines with the same tie word may come in
  // any order among themselves.
  const QList<Line> want = linesOf(expected);
  const QList<Line> got = linesOf(received);
  const int tie = how.tieWord - 1;
  qsizetype i = 0;
  while (i < want.size()) {
    qsizetype end = i + 1;
    const QString key = want[i].list.value(tie);
    while (end < want.size() && !key.isEmpty() && want[end].list.value(tie) == key) ++end;
    QStringList wanted;
    for (qsizetype j = i; j < end; ++j) wanted << want[j].words;
    for (qsizetype j = i; j < end; ++j) {
      if (j >= got.size()) {
        differAt(where, got.isEmpty() ? 1 : got.last().number + 1, 1, want[j].list.value(0), QString());
        return false;
      }
      const qsizetype found = wanted.indexOf(got[j].words);
      if (found < 0) {
        // The first word of the line that differs from every line it may stand for.
        const QStringList &line = got[j].list;
        const QStringList &closest = want[j].list;
        int w = 0;
        while (w < line.size() && w < closest.size() && line[w] == closest[w]) ++w;
        differAt(where, got[j].number, w + 1, closest.value(w), line.value(w));
        return false;
      }
      wanted.removeAt(found);
    }
    i = end;
  }
  if (got.size() > want.size()) {
    differAt(where, got[want.size()].number, 1, QString(), got[want.size()].list.value(0));
    return false;
  }
  return true;
}

QString answerMessages(const QString &messages, const QString &file) {
  QString mapped = messages;
  const QString name = QRegularExpression::escape(file);
  mapped.replace(QRegularExpression(QStringLiteral("^%1:(\\d+):(\\d+):").arg(name), QRegularExpression::MultilineOption),
                 QStringLiteral("ред \\1, знак \\2:"));
  mapped.replace(QRegularExpression(QStringLiteral("^%1:(\\d+):").arg(name), QRegularExpression::MultilineOption),
                 QStringLiteral("ред \\1:"));
  mapped.replace(QRegularExpression(QStringLiteral("^%1: ").arg(name), QRegularExpression::MultilineOption), QString());
  return trimmedEnd(mapped);
}

QStringList leadingIncludes(const QString &program) {
  static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*<([A-Za-z0-9_+./-]+)>\\s*(//.*)?$"));
  static const QRegularExpression first(QStringLiteral("^\\s*#\\s*include\\s*<"), QRegularExpression::MultilineOption);
  QStringList headers;
  const QRegularExpressionMatch start = first.match(program);
  if (!start.hasMatch()) return headers;
  const QStringList lines = QStringView(program).mid(start.capturedStart()).toString().split(QLatin1Char('\n'));
  for (const QString &line : lines) {
    const QString bare = line.trimmed();
    if (bare.isEmpty()) continue;
    const QRegularExpressionMatch m = include.match(bare);
    if (!m.hasMatch()) break;
    const QString header = m.captured(1);
    if (header.contains(QStringLiteral("..")) || header.startsWith(QLatin1Char('/'))) break;
    headers << header;
  }
  return headers;
}

bool precompileHeaders(const QString &folder, const QList<QStringList> &groups, const Settings &settings,
                       const std::atomic_bool *cancelled, QStringList *folders, QString *why) {
  folders->clear();
  const QString compiler = settings.compiler.isEmpty() ? findCompiler() : settings.compiler;
  if (compiler.isEmpty()) {
    *why = QStringLiteral("няма компилатор");
    return false;
  }
  if (!limitedrun::prepareFolder(folder, why)) return false;
  // Each group is compiled from a file that includes its headers, all at once; the
  // compiler takes a compiled header for a program's first include, found by that
  // header's name, and only when it was compiled with the same options.
  const qsizetype count = groups.size();
  std::vector<QString> faults(static_cast<std::size_t>(count));
  std::vector<std::thread> compiling;
  auto stubOf = [](qsizetype g) { return QStringLiteral("group%1.h").arg(g); };
  for (qsizetype g = 0; g < count; ++g) {
    QString text;
    for (const QString &header : groups[g]) text += QStringLiteral("#include <%1>\n").arg(header);
    QFile stub(QDir(folder).filePath(stubOf(g)));
    if (groups[g].isEmpty() || leadingIncludes(text) != groups[g] || !stub.open(QIODevice::WriteOnly) ||
        stub.write(text.toUtf8()) < 0 || !stub.flush()) {
      faults[std::size_t(g)] = QStringLiteral("%1: cannot be written").arg(groups[g].join(QLatin1Char(' ')));
      continue;
    }
    stub.close();
    compiling.emplace_back([&, g] {
      limitedrun::Request compile = compilerRun(compiler, folder, cancelled);
      compile.arguments << QStringLiteral("-x") << QStringLiteral("c++-header") << stubOf(g) << QStringLiteral("-o")
                        << stubOf(g) + QStringLiteral(".gch");
      // A compiled header is large, and <bits/stdc++.h> takes several seconds.
      compile.limits.cpuSeconds = 60;
      compile.limits.wallMilliseconds = 120000;
      compile.limits.fileBytes = qint64(512) << 20;
      const limitedrun::Result compiled = limitedrun::run(compile);
      if (compiled.ending != limitedrun::Result::Exited || compiled.exitCode != 0)
        faults[std::size_t(g)] = compiled.why.isEmpty() ? QString::fromUtf8(compiled.errors).trimmed() : compiled.why;
    });
  }
  for (std::thread &t : compiling) t.join();
  for (qsizetype g = 0; g < count; ++g) {
    const QString stub = QDir(folder).filePath(stubOf(g));
    QFile::remove(stub);
    // Where the compiler looks for it: beside the first header's name as programs include
    // it, in the group's own folder.
    const QString groupFolder = QDir(folder).filePath(QString::number(g));
    const QString target = QDir(groupFolder).filePath(groups[g].value(0) + QStringLiteral(".gch"));
    if (faults[std::size_t(g)].isEmpty() &&
        (!QDir().mkpath(QFileInfo(target).path()) || !QFile::rename(stub + QStringLiteral(".gch"), target)))
      faults[std::size_t(g)] = QStringLiteral("%1: cannot be put in place").arg(groups[g].join(QLatin1Char(' ')));
    if (!faults[std::size_t(g)].isEmpty()) QFile::remove(stub + QStringLiteral(".gch"));
    *folders << (faults[std::size_t(g)].isEmpty() ? groupFolder : QString());
  }
  QStringList problems;
  for (const QString &f : faults) {
    if (!f.isEmpty()) problems << f;
  }
  // The checked programs may read them and nothing more.
  if (!limitedrun::sealFolder(folder, why)) {
    folders->fill(QString());
    return false;
  }
  *why = problems.join(QLatin1Char('\n'));
  return problems.isEmpty();
}

QString unavailable() { return limitedrun::unavailable(); }

Result check(const QString &answer, const TaskExamples &examples, const std::atomic_bool *cancelled,
             const Settings &settings) {
  Result result;
  if (const QString why = unavailable(); !why.isEmpty()) {
    result.state = Result::NotRun;
    result.messages = why;
    return result;
  }
  const QString compiler = settings.compiler.isEmpty() ? findCompiler() : settings.compiler;
  if (compiler.isEmpty()) {
    result.state = Result::NoCompiler;
    result.messages = QStringLiteral(
        "На компютъра няма компилатор за C++ (g++ или c++), затова програмата не може да се провери. "
        "Помолете учителя да инсталира пакета g++ (в Debian: sudo apt install g++).");
    return result;
  }
  QTemporaryDir work(QDir::temp().filePath(QStringLiteral("velmo-check-XXXXXX")));
  if (!work.isValid()) {
    result.messages = QStringLiteral("Временната папка за проверката не може да се създаде в %1.").arg(QDir::tempPath());
    return result;
  }
  work.setAutoRemove(false);
  const QString folder = work.path();
  struct Cleanup {
    QString path;
    ~Cleanup() { removeWhole(path); }
  } cleanup{folder};

  QString source = answer;
  source.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QFile file(QDir(folder).filePath(kSource));
  if (!file.open(QIODevice::WriteOnly) || file.write(source.toUtf8()) < 0 || !file.flush()) {
    result.messages = QStringLiteral("Програмата не може да се запише във временната папка %1.").arg(folder);
    return result;
  }
  file.close();
  QString why;
  if (!limitedrun::prepareFolder(folder, &why)) {
    result.messages = QStringLiteral("Програмата не може да се провери: %1.").arg(why);
    return result;
  }

  limitedrun::Request compile = compilerRun(compiler, folder, cancelled);
  if (!settings.headers.isEmpty()) compile.arguments << QStringLiteral("-I") + settings.headers;
  // The gold linker, where there is one, links a small program in a third of the time.
  static const bool gold = !limitedrun::findOnPath(QStringLiteral("ld.gold")).isEmpty();
  if (gold) compile.arguments << QStringLiteral("-fuse-ld=gold");
  compile.arguments << QStringLiteral("-fdiagnostics-color=never") << QStringLiteral("-o") << kProgram << kSource;
  const limitedrun::Result compiled = limitedrun::run(compile);
  if (compiled.ending == limitedrun::Result::Cancelled) {
    result.state = Result::Cancelled;
    return result;
  }
  if (compiled.ending == limitedrun::Result::NotStarted) {
    result.messages = QStringLiteral("Компилаторът не може да се стартира: %1.").arg(compiled.why);
    return result;
  }
  if (compiled.ending != limitedrun::Result::Exited || compiled.exitCode != 0) {
    result.state = Result::NotCompiled;
    QString messages = answerMessages(QString::fromUtf8(compiled.errors), kSource);
    if (compiled.ending == limitedrun::Result::CpuTime || compiled.ending == limitedrun::Result::WallTime)
      messages += QStringLiteral("\nКомпилирането продължи твърде дълго и беше спряно.");
    result.messages = trimmedEnd(messages);
    return result;
  }

  // The examples' inputs and outputs, read before anything runs.
  QList<TaskExample> given;
  for (const TaskExample &example : examples.examples) {
    TaskExample read;
    QString unreadable;
    if (!example.load(&read.input, &read.output, &unreadable)) {
      result.messages = QStringLiteral("Примерът %1 не може да се прочете, затова програмата не е проверена.").arg(unreadable);
      return result;
    }
    given.append(read);
  }

  const QString program = QDir(folder).filePath(kProgram);
  // A program whose static arrays alone pass the memory limit is not started: the system
  // would end it as it starts, like a program that crashed.
  if (loadedSize(program) > settings.run.memoryBytes) {
    for (const TaskExample &example : given) {
      ExampleResult e;
      e.outcome = Outcome::TooMuchMemory;
      e.input = trimmedEnd(QString::fromUtf8(example.input));
      e.expected = trimmedEnd(QString::fromUtf8(example.output));
      result.examples.append(e);
    }
    result.state = Result::Checked;
    return result;
  }
  for (const TaskExample &example : given) {
    // After an example that ran out of time the others are not run: a program caught in a
    // loop would take the whole limit on each of them.
    if (!result.examples.isEmpty() &&
        (result.examples.constLast().outcome == Outcome::TooSlow || result.examples.constLast().outcome == Outcome::NotRun)) {
      ExampleResult e;
      e.outcome = Outcome::NotRun;
      e.input = trimmedEnd(QString::fromUtf8(example.input));
      e.expected = trimmedEnd(QString::fromUtf8(example.output));
      result.examples.append(e);
      continue;
    }
    limitedrun::Request run;
    run.program = program;
    run.folder = folder;
    run.input = example.input;
    run.environment = environmentIn(folder);
    run.limits = settings.run;
    run.cancelled = cancelled;
    const limitedrun::Result ran = limitedrun::run(run);
    if (ran.ending == limitedrun::Result::Cancelled) {
      result.state = Result::Cancelled;
      result.examples.clear();
      return result;
    }
    if (ran.ending == limitedrun::Result::NotStarted) {
      result.messages = QStringLiteral("Програмата не може да се стартира: %1.").arg(ran.why);
      result.examples.clear();
      return result;
    }
    ExampleResult e;
    e.input = trimmedEnd(QString::fromUtf8(example.input));
    e.expected = trimmedEnd(QString::fromUtf8(example.output));
    e.received = trimmedEnd(QString::fromUtf8(ran.output));
    e.exitCode = ran.exitCode;
    e.signal = ran.signal;
    switch (ran.ending) {
      case limitedrun::Result::CpuTime:
      case limitedrun::Result::WallTime:
        e.outcome = Outcome::TooSlow;
        break;
      case limitedrun::Result::FileSize:
        e.outcome = Outcome::TooMuchOutput;
        break;
      case limitedrun::Result::Exited:
        if (ran.exitCode == 0) {
          e.outcome = sameOutput(examples, e.expected, e.received, &e) ? Outcome::Right : Outcome::Wrong;
          break;
        }
        [[fallthrough]];
      default:
        e.outcome = looksLikeMemory(ran, run.limits) ? Outcome::TooMuchMemory : Outcome::Crashed;
        break;
    }
    result.examples.append(e);
  }
  result.state = Result::Checked;
  return result;
}

namespace {

QString shortWords(Outcome outcome) {
  switch (outcome) {
    case Outcome::Right:
      return QStringLiteral("вярно");
    case Outcome::Wrong:
      return QStringLiteral("грешно");
    case Outcome::TooSlow:
      return QStringLiteral("твърде бавно");
    case Outcome::TooMuchMemory:
      return QStringLiteral("твърде много памет");
    case Outcome::TooMuchOutput:
      return QStringLiteral("твърде дълъг изход");
    case Outcome::Crashed:
      return QStringLiteral("спря с грешка");
    case Outcome::NotRun:
      return QStringLiteral("не е пускан");
  }
  return {};
}

// The verdict with what the learner needs to know about it.
QString outcomeWords(const ExampleResult &e, const limitedrun::Limits &limits) {
  const QString words = shortWords(e.outcome);
  switch (e.outcome) {
    case Outcome::TooSlow:
      return words + QStringLiteral(" (спряна след %1 s)").arg(limits.cpuSeconds);
    case Outcome::TooMuchMemory:
      return words + QStringLiteral(" (над %1 MB)").arg(limits.memoryBytes >> 20);
    case Outcome::TooMuchOutput:
      return words + QStringLiteral(" (над %1 MB)").arg(limits.fileBytes >> 20);
    case Outcome::Crashed:
      return QStringLiteral("програмата ") + words +
             (e.signal != 0 ? QStringLiteral(" (сигнал %1)").arg(e.signal) : QStringLiteral(" (код на изход %1)").arg(e.exitCode));
    case Outcome::NotRun:
      return words + QStringLiteral(" (по-ранен пример надхвърли времето)");
    case Outcome::Right:
    case Outcome::Wrong:
      break;
  }
  return words;
}

// At most `most` characters of a text shown to the learner.
QString shown(const QString &text, qsizetype most = 2000) {
  return text.size() <= most ? text : text.left(most) + QStringLiteral("\n…");
}

}  // namespace

QString report(const Result &result, const limitedrun::Limits &limits) {
  switch (result.state) {
    case Result::NoCompiler:
    case Result::NotRun:
      return result.messages;
    case Result::Cancelled:
      return QStringLiteral("Проверката е прекъсната.");
    case Result::NotCompiled:
    {
      // The first error on the first line, which the workbench's one-line field shows; all
      // the messages below it.
      QString first;
      for (const QString &line : result.messages.split(u'\n')) {
        if (line.contains(QStringLiteral("error:"))) {
          first = line.trimmed();
          break;
        }
      }
      return (first.isEmpty() ? QStringLiteral("Не се компилира.") : QStringLiteral("Не се компилира: ") + first) +
             QStringLiteral("\n\n") + result.messages;
    }
    case Result::Checked:
      break;
  }
  // The first line is the whole verdict; the examples follow.
  QString text = QStringLiteral("Компилира се. Верни примери: %1 от %2.").arg(result.passed()).arg(result.examples.size());
  for (int i = 0; i < result.examples.size(); ++i) {
    if (result.examples[i].outcome == Outcome::Right) continue;
    text += QStringLiteral(" Пример %1: %2.").arg(i + 1).arg(shortWords(result.examples[i].outcome));
    break;
  }
  for (int i = 0; i < result.examples.size(); ++i) {
    const ExampleResult &e = result.examples[i];
    text += QStringLiteral("\n\nПример %1: %2").arg(i + 1).arg(outcomeWords(e, limits));
    if (e.outcome == Outcome::Right || e.outcome == Outcome::NotRun) continue;
    text += QStringLiteral("\nВход:\n") + shown(e.input) + QStringLiteral("\nОчакван изход:\n") + shown(e.expected) +
            QStringLiteral("\nПолучен изход:\n") + (e.received.isEmpty() ? QStringLiteral("(нищо)") : shown(e.received));
    if (e.outcome == Outcome::Wrong && e.line > 0) {
      text += QStringLiteral("\nПървата разлика: ред %1, дума %2: очаква се „%3“, получено „%4“.")
                  .arg(e.line)
                  .arg(e.word)
                  .arg(e.expectedWord.isEmpty() ? QStringLiteral("(край)") : e.expectedWord,
                       e.receivedWord.isEmpty() ? QStringLiteral("(край)") : e.receivedWord);
    }
  }
  return text;
}

QString summary(const Result &result) {
  switch (result.state) {
    case Result::NoCompiler:
      return QStringLiteral("няма компилатор");
    case Result::NotRun:
      return QStringLiteral("не е проверена");
    case Result::Cancelled:
      return QStringLiteral("прекъсната");
    case Result::NotCompiled:
      return QStringLiteral("не се компилира");
    case Result::Checked:
      break;
  }
  const int all = int(result.examples.size());
  const QString count = QStringLiteral("%1/%2").arg(result.passed()).arg(all);
  for (int i = 0; i < all; ++i) {
    if (result.examples[i].outcome != Outcome::Right)
      return count + QStringLiteral(", пример %1: %2").arg(i + 1).arg(shortWords(result.examples[i].outcome));
  }
  return count;
}

}  // namespace programcheck
