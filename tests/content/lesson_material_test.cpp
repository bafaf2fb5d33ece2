// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson material as a teacher relies on it: every text of its size, every task of
// its shape, every picture in its format and size, and every complete program in the
// material compiling and doing what it says.
#include "content/content_store.h"
#include "ui/code_page.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

int programLength(const QString &text) { return int(text.size()); }  // CR LF counts two

// The complete programs inside a text: each from an "#include" line to its last line
// that is a lone closing brace before the next program.
QStringList programsIn(const QString &text) {
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  QList<int> starts;
  bool closed = true;  // a lone brace stands between the last start and here
  for (int i = 0; i < lines.size(); ++i) {
    if (lines[i].startsWith(QStringLiteral("#include")) && closed) {
      starts << i;
      closed = false;
    }
    if (lines[i] == QStringLiteral("}")) closed = true;
  }
  QStringList programs;
  for (int s = 0; s < starts.size(); ++s) {
    const int end = s + 1 < starts.size() ? starts[s + 1] : int(lines.size());
    int last = -1;
    for (int i = starts[s]; i < end; ++i)
      if (lines[i] == QStringLiteral("}")) last = i;
    if (last > starts[s]) programs << lines.mid(starts[s], last - starts[s] + 1).join(QLatin1Char('\n')) + QLatin1Char('\n');
  }
  return programs;
}

// The text's first complete program.
QString programIn(const QString &text) { return programsIn(text).value(0); }

// The compiler's flags for every program of the material: C++17 with the usual
// warnings, and the address and undefined-behaviour sanitizers, which stop a program at
// its first fault.
const QStringList kCompilerFlags = {"-std=c++17", "-Wall", "-Wextra", "-fsanitize=address,undefined",
                                    "-fno-sanitize-recover=all"};

struct Build {
  bool compiled = false;
  QString compilerOutput;
  QString program;  // the executable
};

// Compiles `source` into `folder` (a folder of the test's own) under `name`.
Build compile(const QString &source, const QString &folder, const QString &name) {
  Build build;
  QFile file(QDir(folder).filePath(name + QStringLiteral(".cpp")));
  if (!file.open(QIODevice::WriteOnly)) {
    build.compilerOutput = QStringLiteral("cannot write ") + file.fileName();
    return build;
  }
  file.write(source.toUtf8());
  file.close();
  build.program = QDir(folder).filePath(name);

  QProcess compiler;
  compiler.setProcessChannelMode(QProcess::MergedChannels);
  compiler.start(QStringLiteral("g++"), kCompilerFlags + QStringList{"-o", build.program, file.fileName()});
  compiler.waitForFinished(120000);
  build.compilerOutput = QString::fromLocal8Bit(compiler.readAll());
  build.compiled = compiler.exitStatus() == QProcess::NormalExit && compiler.exitCode() == 0;
  return build;
}

struct Run {
  bool compiled = false;
  QString compilerOutput;
  int exitCode = -1;
  QString output;
  QString errors;  // what the program wrote to its error stream: the sanitizers' reports
};

// Runs a compiled program on `input`.
Run run(const Build &build, const QByteArray &input) {
  Run result;
  result.compiled = build.compiled;
  result.compilerOutput = build.compilerOutput;
  if (!build.compiled) return result;

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("LD_PRELOAD"));
  env.remove(QStringLiteral("LSAN_OPTIONS"));
  env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("halt_on_error=1:detect_leaks=1"));
  env.insert(QStringLiteral("UBSAN_OPTIONS"), QStringLiteral("halt_on_error=1:print_stacktrace=1"));
  program.setProcessEnvironment(env);
  program.start(build.program, {});
  program.write(input);
  program.closeWriteChannel();
  if (!program.waitForFinished(10000)) {
    program.kill();
    program.waitForFinished();
    result.errors = QStringLiteral("no end within 10 s");
    return result;
  }
  result.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
  result.output = QString::fromLocal8Bit(program.readAllStandardOutput());
  result.errors = QString::fromLocal8Bit(program.readAllStandardError());
  return result;
}

Run compileAndRun(const QString &source, const QByteArray &input) {
  QTemporaryDir dir;
  return run(compile(source, dir.path(), QStringLiteral("program")), input);
}

// How a task's program orders what it reads.
enum class Layout {
  Rows,      // a matrix read row by row
  Columns,   // a matrix read column by column, each column top down
  Readings,  // pairs "sensor reading", ordered by the reading
};
struct TaskOrder {
  Layout layout;
  bool descending;
};

TaskOrder orderOf(int task) {
  switch (task) {
    case 1: return {Layout::Rows, false};
    case 2: return {Layout::Columns, false};
    case 3: return {Layout::Rows, false};
    case 4: return {Layout::Readings, false};
    case 5: return {Layout::Columns, true};
    case 6: return {Layout::Rows, true};
    case 7: return {Layout::Rows, true};
    default: return {Layout::Columns, true};
  }
}

// Row and column of the k-th element, in the task's reading order, of an n × m matrix.
struct Cell {
  int row;
  int column;
};
Cell cell(Layout layout, int k, int n, int m) {
  return layout == Layout::Rows ? Cell{k / m, k % m} : Cell{k % n, k / n};
}

// The n × m matrix holding `values` in the task's reading order.
QList<QList<int>> matrixOf(Layout layout, int n, int m, const QList<int> &values) {
  QList<QList<int>> rows(n, QList<int>(m));
  for (int k = 0; k < n * m; ++k) {
    const Cell c = cell(layout, k, n, m);
    rows[c.row][c.column] = values[k];
  }
  return rows;
}

// A matrix as the tasks read and print it: "n m" when asked for, then its rows.
QString matrixText(const QList<QList<int>> &rows, bool withSize) {
  QStringList lines;
  if (withSize) lines << QStringLiteral("%1 %2").arg(rows.size()).arg(rows[0].size());
  for (const QList<int> &row : rows) {
    QStringList numbers;
    for (int x : row) numbers << QString::number(x);
    lines << numbers.join(QLatin1Char(' '));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QList<int> numbersIn(const QString &text) {
  QList<int> numbers;
  for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    numbers << word.toInt();
  return numbers;
}

// What a matrix task prints for `input`: the numbers read, sorted, put back in the
// task's reading order.
QString sortedMatrix(TaskOrder order, const QString &input) {
  const QList<int> numbers = numbersIn(input);
  const int n = numbers[0];
  const int m = numbers[1];
  QList<int> values = numbers.mid(2);
  std::sort(values.begin(), values.end());
  if (order.descending) std::reverse(values.begin(), values.end());
  return matrixText(matrixOf(order.layout, n, m, values), false);
}

// A reading and the sensor it came from.
using SensorReading = QPair<int, int>;  // (sensor, reading)

// The pairs "sensor reading" of a text; `counted` when a count opens it.
QList<SensorReading> readingsIn(const QString &text, bool counted) {
  const QList<int> numbers = numbersIn(text).mid(counted ? 1 : 0);
  QList<SensorReading> readings;
  for (int i = 0; i + 1 < numbers.size(); i += 2) readings << SensorReading(numbers[i], numbers[i + 1]);
  return readings;
}

// The readings input: "k", then k lines "sensor reading".
QString readingsText(const QList<SensorReading> &readings, bool counted) {
  QStringList lines;
  if (counted) lines << QString::number(readings.size());
  for (const SensorReading &r : readings) lines << QStringLiteral("%1 %2").arg(r.first).arg(r.second);
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Quicksort need not keep readings of equal value in their input order, so the output
// is checked for what the task asks: every pair of the input, each sensor with its own
// reading, the readings in order. Pairs of equal reading are put in order of their
// sensors on both sides before comparing.
QString readingsInOrder(QList<SensorReading> readings) {
  std::sort(readings.begin(), readings.end(), [](const SensorReading &a, const SensorReading &b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  return readingsText(readings, false);
}

// `count` numbers from `low` to `high`: all equal, ascending, descending or mixed.
QList<int> sample(const QString &kind, int count, int low, int high) {
  QList<int> values;
  QRandomGenerator generator(quint32(count) + 1);  // the same numbers at every run
  for (int i = 0; i < count; ++i) {
    if (kind == "equal") values << (low + high) / 2;
    else if (kind == "ascending") values << low + i * (high - low) / (count - 1);
    else if (kind == "descending") values << high - i * (high - low) / (count - 1);
    else values << int(generator.bounded(low, high + 1));
  }
  return values;
}

// The lines of a task's condition, and the program of its author's solution.
QStringList conditionOf(const ContentStore &store, int task) {
  const int first = int(store.Redowe_L(1).number(task));
  const int solution = int(store.Redowe_L(2).number(task));
  return store.Uslowie_L(task).items().mid(first, solution - first);
}
QString solutionOf(const ContentStore &store, int task) {
  const QStringList lines = store.Uslowie_L(task).items().mid(int(store.Redowe_L(2).number(task)));
  return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString withoutTrailingBlanks(const QString &text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString &l : lines) {
    while (!l.isEmpty() && l.back().isSpace()) l.chop(1);
  }
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

class LessonMaterialTest : public QObject {
  Q_OBJECT
 private:
  ContentStore store;
  bool haveCompiler = false;
  QTemporaryDir programs;  // the authors' solutions, compiled once each
  QHash<int, Build> solutions;

  const Build &solutionBuild(int task) {
    if (!solutions.contains(task))
      solutions.insert(task, compile(solutionOf(store, task), programs.path(), QStringLiteral("task_%1").arg(task)));
    return solutions[task];
  }

 private Q_SLOTS:
  void initTestCase() {
    QCOMPARE(store.load(), QString());
    haveCompiler = !QStandardPaths::findExecutable(QStringLiteral("g++")).isEmpty();
  }

  void textsHaveTheirLengths_data() {
    QTest::addColumn<QString>("collection");
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("target");
    const int points[] = {34, 2580, 606, 2148, 1974, 5159, 5918, 496};
    for (int k = 0; k <= 7; ++k) QTest::addRow("Podtochki(%d)", k) << "Podtochki" << k << points[k];
    const int extra[] = {9110, 653, 12210, 125, 855, 91, 196, 368, 14144};
    for (int k = 1; k <= 9; ++k) QTest::addRow("Dopyln_M(%d)", k) << "Dopyln_M" << k << extra[k - 1];
    const int glossary[] = {1088, 1006, 1102, 1539, 1115, 1695, 2048, 1724, 901, 437, 476, 286,
                            472, 377, 769, 1234, 1137, 850, 1225, 1108, 1217, 612, 619};
    for (int k = 1; k <= 23; ++k) QTest::addRow("Glos(%d)", k) << "Glos" << k << glossary[k - 1];
  }
  void textsHaveTheirLengths() {
    QFETCH(QString, collection);
    QFETCH(int, element);
    QFETCH(int, target);
    const QString text = collection == "Podtochki" ? store.Podtochki(element)
                         : collection == "Dopyln_M" ? store.Dopyln_M(element)
                                                    : store.Glos(element);
    const int length = programLength(text);
    QVERIFY2(qAbs(length - target) <= target * 15 / 100,
             qPrintable(QStringLiteral("%1 characters, wanted about %2").arg(length).arg(target)));
  }

  void pointTextsOpenWithTheirHeadings_data() {
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("heading");
    QTest::newRow("1") << 1 << "1. Релация на наредба";
    QTest::newRow("2") << 2 << "2. Основни алгоритми за сортиране";
    QTest::newRow("3") << 3 << "2а) чрез пряка размяна";
    QTest::newRow("4") << 4 << "2б) чрез пряка селекция";
    QTest::newRow("5") << 5 << "2в) чрез пряко вмъкване";
    QTest::newRow("6") << 6 << "3. Пирамидално сортиране";
    QTest::newRow("7") << 7 << "4. Често срещани грешки";
  }
  void pointTextsOpenWithTheirHeadings() {
    QFETCH(int, element);
    QFETCH(QString, heading);
    const QString firstLine = store.Podtochki(element).text().section(QStringLiteral("\r\n"), 0, 0);
    QVERIFY2(firstLine.startsWith(QLatin1Char(' ')), qPrintable(firstLine));
    QCOMPARE(firstLine.trimmed(), heading);
  }

  void extraMaterialHasItsHeadings() {
    QVERIFY(store.Dopyln_M(1).text().startsWith("ДОПЪЛНИТЕЛНО"));
    QVERIFY(store.Dopyln_M(2).text().startsWith("Използвана литература"));
    // The aims are objectives a teacher can check: each names the exercises or tasks that check it.
    const QStringList aims = store.Dopyln_M(5).text().split("\r\n").mid(1);
    QCOMPARE(aims.size(), 5);
    const QRegularExpression checked(QStringLiteral("^\\d\\) да .+ \\((упражнени|задач|т\\. ).+\\)[.;]$"));
    for (const QString &aim : aims) QVERIFY2(checked.match(aim).hasMatch(), qPrintable(aim));
  }

  // The answers are off the projector: every block of exercises numbers its questions
  // and carries no answers, and the teacher's appendix of "Ход на урока" has a key for
  // each block, numbered the same.
  void exercisesLeaveTheirAnswersToTheTeacher_data() {
    QTest::addColumn<QString>("collection");
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("key");  // the key's heading in the appendix
    QTest::newRow("point 1") << "Podtochki" << 1 << "Упражнения:" << "Точка 1. Релация на наредба – упражнения";
    QTest::newRow("point 2а") << "Podtochki" << 3 << "Упражнения:" << "Точка 2а) Пряка размяна – упражнения";
    QTest::newRow("point 2б") << "Podtochki" << 4 << "Упражнения:" << "Точка 2б) Пряка селекция – упражнения";
    QTest::newRow("point 2в") << "Podtochki" << 5 << "Упражнения:" << "Точка 2в) Пряко вмъкване – упражнения";
    QTest::newRow("point 3") << "Podtochki" << 6 << "Упражнения:" << "Точка 3. Пирамидално сортиране – упражнения";
    QTest::newRow("extra material §7") << "Dopyln_M" << 1 << "7. Въпроси за самопроверка"
                                       << "„Допълнителен материал“, т. 7. Въпроси за самопроверка";
  }
  void exercisesLeaveTheirAnswersToTheTeacher() {
    QFETCH(QString, collection);
    QFETCH(int, element);
    QFETCH(QString, heading);
    QFETCH(QString, key);
    const QString text = collection == "Podtochki" ? store.Podtochki(element) : store.Dopyln_M(element);
    QVERIFY(!text.contains("в скоби") && !text.contains("(Отговор"));
    QVERIFY2(!text.contains("Отговори"), "answers under the exercises");
    const QRegularExpression numbered(QStringLiteral("^(\\d+)\\) \\S"));
    // The numbers of the numbered lines from `from` up to the first line that is not one.
    auto numbers = [&](const QStringList &lines, qsizetype from) {
      QList<int> out;
      for (qsizetype l = from; l < lines.size(); ++l) {
        const QRegularExpressionMatch m = numbered.match(lines[l]);
        if (!m.hasMatch()) break;
        out << m.captured(1).toInt();
      }
      return out;
    };
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const qsizetype questionsAt = lines.indexOf(heading);
    QVERIFY2(questionsAt >= 0, "no exercises");
    qsizetype first = questionsAt + 1;
    while (first < lines.size() && lines[first].isEmpty()) ++first;
    const QList<int> questions = numbers(lines, first);
    QVERIFY(!questions.isEmpty());
    for (int q = 0; q < questions.size(); ++q) QCOMPARE(questions[q], q + 1);
    // Nothing but the questions follows them, up to the next section.
    const QRegularExpression section(QStringLiteral("^\\d+\\. \\S"));
    for (qsizetype l = first + questions.size(); l < lines.size() && !section.match(lines[l]).hasMatch(); ++l)
      QVERIFY2(lines[l].isEmpty(), qPrintable(lines[l]));

    const QStringList guide = store.Dopyln_M(9).text().split(QStringLiteral("\r\n"));
    const qsizetype appendixAt = guide.indexOf(QStringLiteral("Приложение за учителя: отговори на упражненията"));
    QVERIFY(appendixAt > 0);
    QVERIFY(guide[appendixAt + 1].contains(QStringLiteral("флаг 23 = 0")));
    const qsizetype keyAt = guide.indexOf(key, appendixAt);
    QVERIFY2(keyAt > appendixAt, qPrintable(key));
    QCOMPARE(numbers(guide, keyAt + 1), questions);
  }

  // "Ход на урока" leads only where the plan opens: every point it names is a point of
  // the plan, and the common mistakes, which the plan has no point for, stand at the
  // end of point 3, where the guide sends the class.
  void theGuideNamesOnlyPointsThePlanOpens() {
    QStringList opened;
    const ItemList &plan = store.Plan_Velmo(0);
    for (int k = 1; k < plan.count(); ++k) opened << plan.item(k).mid(4).section(QLatin1Char(' '), 0, 0).remove(QRegularExpression("[.)]$"));
    QCOMPARE(opened, QStringList({"1", "2", "2а", "2б", "2в", "3"}));
    const QString guide = store.Dopyln_M(9);
    const QRegularExpression named(QStringLiteral("[Тт]очк[аи] (\\d[а-я]?(?:(?:, | и )\\d[а-я]?)*)"));
    int found = 0;
    for (auto it = named.globalMatch(guide); it.hasNext();) {
      const QString points = it.next().captured(1);
      for (const QString &point : points.split(QRegularExpression(", | и "))) {
        QVERIFY2(opened.contains(point), qPrintable(QStringLiteral("„Ход на урока“ names point %1").arg(point)));
        ++found;
      }
    }
    QVERIFY(found >= 8);
    QVERIFY(guide.contains("Често срещани грешки в целия урок"));
    const QString point3 = store.Podtochki(6);
    QVERIFY(point3.contains("Често срещани грешки в целия урок"));
    for (const QString &mistake : store.Podtochki(7).text().split(QStringLiteral("\r\n")).mid(1))
      if (!mistake.isEmpty()) QVERIFY2(point3.contains(mistake), qPrintable(mistake));
  }

  // One dash in every text: the en dash, with blanks around it; and the sentinel has
  // one name.
  void textsKeepOneDashAndOneName() {
    for (const Collection<LessonText> *texts : {&store.Podtochki, &store.Dopyln_M, &store.Glos}) {
      for (int e = texts->first(); e <= texts->last(); ++e) {
        const QString text = (*texts)(e);
        QVERIFY2(!text.contains(QChar(0x2014)), qPrintable(text.left(60)));
        QVERIFY2(!text.contains("сентинел"), qPrintable(text.left(60)));
        QVERIFY2(!text.contains("..."), qPrintable(text.left(60)));
      }
    }
    QVERIFY(store.Podtochki(5).text().contains("страж (ограничител)"));
    QVERIFY(store.Glos(7).text().contains("страж (ограничител)"));
  }

  // The plan of the lesson: every hour of 45 minutes, and every task slot names its
  // tasks and is long enough for the classroom profile's 10 minutes.
  void thePlanFillsItsHours() {
    const QStringList lines = store.Dopyln_M(9).text().split(QStringLiteral("\r\n"));
    const QRegularExpression minutes(QStringLiteral(" – (\\d+) мин\\.$"));
    QList<int> hours;
    for (const QString &line : lines) {
      if (line.endsWith(QStringLiteral(". учебен час"))) hours << 0;
      const QRegularExpressionMatch m = minutes.match(line);
      if (line.startsWith(QStringLiteral("- ")) && m.hasMatch()) {
        QVERIFY2(!hours.isEmpty(), qPrintable(line));
        hours.last() += m.captured(1).toInt();
        if (line.contains(QStringLiteral("„Задачи/Речник“"))) {
          QVERIFY2(line.contains(QRegularExpression(QStringLiteral("задач[аи] \\d"))), qPrintable(line));
          QVERIFY2(m.captured(1).toInt() >= 12, qPrintable(line));
        }
      }
    }
    QCOMPARE(hours, QList<int>({45, 45, 45}));
  }

  void tasksHaveTheirShape_data() {
    QTest::addColumn<int>("task");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("firstSolutionLine");
    QTest::addColumn<bool>("matrix");
    const int lines[] = {63, 68, 69, 77, 67, 68, 67, 67};
    const int solution[] = {15, 16, 19, 16, 17, 18, 15, 15};
    for (int t = 1; t <= 8; ++t) QTest::addRow("task %d", t) << t << lines[t - 1] << solution[t - 1] << (t != 4);
  }
  void tasksHaveTheirShape() {
    QFETCH(int, task);
    QFETCH(int, lines);
    QFETCH(int, firstSolutionLine);
    QFETCH(bool, matrix);
    const ItemList &t = store.Uslowie_L(task);
    QCOMPARE(t.count(), lines);
    QCOMPARE(int(store.Redowe_L(2).number(task)), firstSolutionLine);
    QCOMPARE(int(store.Redowe_L(1).number(task)), 2);
    QVERIFY2(!t.item(0).trimmed().isEmpty(), "line 0 is the hint");
    QCOMPARE(t.item(1), QString());
    const QStringList condition = conditionOf(store, task);
    const int example = int(condition.indexOf("Пример:"));
    const int output = int(condition.indexOf("Изход:"));
    QVERIFY2(example > 0 && output > example + 1 && output < condition.size() - 1, "an example with input and output ends the condition");
    // Blank lines may fill the condition up to the solution's first line, but none
    // stands inside the example's output.
    const QStringList outputLines = condition.mid(output + 1);
    const int firstBlank = int(outputLines.indexOf(QString()));
    if (firstBlank >= 0) QVERIFY(outputLines.mid(firstBlank).join(QString()).isEmpty());
    if (matrix) {
      QVERIFY(condition.join(' ').contains(
          "Елементите й са естествени числа от интервала [10..99]. Броят на елементите е от интервала [10..70]."));
    }
    QVERIFY2(!condition.join(' ').contains("пряк избор"), "the method is called пряка селекция");
    QVERIFY2(firstSolutionLine < lines, "the task has its author's solution");
    QVERIFY2(t.item(firstSolutionLine).startsWith("// "), "the solution opens with a comment naming its method");
    for (int i = 2; i < lines; ++i) QVERIFY2(!t.item(i).contains('\r') && !t.item(i).contains('\n'), "one line per item");
  }

  // The second hour's tasks are solved as points 2б and 2в teach: the matrix copied into
  // a row, the method with the points' names, the row copied back. Where a solution
  // keeps a function that returns a reference, it says what that is.
  void solutionsAreWrittenAsTaught_data() {
    QTest::addColumn<int>("task");
    QTest::addColumn<QStringList>("taught");
    QTest::newRow("task 1, selection") << 1 << QStringList{"b[k] = a[k / m][k % m];", "int k = i;", "if (b[j] < b[k])", "int t = b[i];"};
    QTest::newRow("task 3, insertion") << 3 << QStringList{"x[k + 1] = a[k / m][k % m];", "x[0] = INT_MIN;", "while (t < x[i])", "x[i + 1] = t;"};
    for (int t : {2, 5, 6, 7, 8}) QTest::addRow("task %d", t) << t << QStringList();
  }
  void solutionsAreWrittenAsTaught() {
    QFETCH(int, task);
    QFETCH(QStringList, taught);
    const QString solution = solutionOf(store, task);
    for (const QString &line : taught) QVERIFY2(solution.contains(line), qPrintable(line));
    if (!taught.isEmpty()) QVERIFY(!solution.contains("int &el"));
    if (solution.contains("int &el")) QVERIFY2(solution.contains("псевдоним"), "the reference is explained");
  }

  // g++ builds with the sanitizers here: without them every author's solution fails
  // to build, and this says why.
  void theCompilerHasItsSanitizers() {
    if (!haveCompiler) QSKIP("no g++ on this machine");
    QTemporaryDir dir;
    const Run r = run(compile(QStringLiteral("int main() { return 0; }\n"), dir.path(), QStringLiteral("empty")), {});
    QVERIFY2(r.compiled,
             qPrintable(QStringLiteral("g++ cannot build with %1 (are libasan and libubsan installed?):\n%2")
                            .arg(kCompilerFlags.join(' '), r.compilerOutput)));
    QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors));
    QCOMPARE(r.exitCode, 0);
  }

  // Every author's solution, run on its task's own example and on inputs at the edges:
  // the fewest and the most elements, all equal, already in order and in the opposite
  // order. Its output must be the sorted result.
  void solutionsSortTheirInputs_data() {
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    for (int task = 1; task <= 8; ++task) {
      const TaskOrder order = orderOf(task);
      const QStringList condition = conditionOf(store, task);
      const int example = int(condition.indexOf("Пример:"));
      const int output = int(condition.indexOf("Изход:"));
      QTest::addRow("task %d, its example", task)
          << task << condition.mid(example + 1, output - example - 1).join('\n') + '\n'
          << condition.mid(output + 1).join('\n');

      // The sizes, as rows × columns for a matrix, and the kinds of input.
      const struct { int n, m; } sizes[] = {{2, 5}, {7, 10}, {70, 1}, {1, 70}};  // 10 and 70 elements
      const QString alreadySorted = order.descending ? "descending" : "ascending";
      const QString reversed = order.descending ? "ascending" : "descending";
      for (const auto &size : sizes) {
        const int count = size.n * size.m;
        if (order.layout == Layout::Readings && (size.n == 1 || size.m == 1)) continue;  // 10 and 70 readings
        const QList<std::pair<QString, QString>> kinds = {{"all equal", "equal"},
                                                          {"already sorted", alreadySorted},
                                                          {"reversed", reversed},
                                                          {"mixed", "mixed"}};
        for (const auto &[name, kind] : kinds) {
          QString input, expected;
          if (order.layout == Layout::Readings) {
            const QList<int> values = sample(kind, count, 0, 32767);
            QList<SensorReading> readings;
            for (int i = 0; i < count; ++i) readings << SensorReading(i * 7 % 15 + 1, values[i]);
            input = readingsText(readings, true);
            expected = readingsInOrder(readings);
            QTest::addRow("task %d, %d readings, %s", task, count, qPrintable(name)) << task << input << expected;
          } else {
            input = matrixText(matrixOf(order.layout, size.n, size.m, sample(kind, count, 10, 99)), true);
            expected = sortedMatrix(order, input);
            QTest::addRow("task %d, %d x %d, %s", task, size.n, size.m, qPrintable(name)) << task << input << expected;
          }
        }
      }
    }
  }
  void solutionsSortTheirInputs() {
    QFETCH(int, task);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    if (!haveCompiler) QSKIP("no g++ on this machine");
    const Build &build = solutionBuild(task);
    QVERIFY2(build.compiled, qPrintable(build.compilerOutput));
    QVERIFY2(!build.compilerOutput.contains("warning"), qPrintable(build.compilerOutput));
    const Run r = run(build, input.toUtf8());
    QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors));
    QCOMPARE(r.exitCode, 0);
    if (orderOf(task).layout == Layout::Readings) {
      const QList<SensorReading> printed = readingsIn(r.output, false);
      for (int i = 1; i < printed.size(); ++i) {
        QVERIFY2(printed[i - 1].second <= printed[i].second,
                 qPrintable(QStringLiteral("reading %1 before %2").arg(printed[i - 1].second).arg(printed[i].second)));
      }
      QCOMPARE(withoutTrailingBlanks(readingsInOrder(printed)), withoutTrailingBlanks(expected));
      QCOMPARE(withoutTrailingBlanks(readingsText(printed, false)), withoutTrailingBlanks(r.output));  // nothing else
    } else {
      QCOMPARE(withoutTrailingBlanks(r.output), withoutTrailingBlanks(expected));
    }
  }

  // The starter every matrix task begins from reads a matrix and prints it back as it
  // was read, and the hints send the learner to it and carry the index of the order the
  // task asks for.
  void theMatrixStarterReadsAndPrints() {
    if (!haveCompiler) QSKIP("no g++ on this machine");
    const QStringList found = programsIn(store.Dopyln_M(1));
    QCOMPARE(found.size(), 2);  // the starter and the bug hunt
    const QString source = found[0];
    QVERIFY(source.contains("int a[70][70];"));
    const Build build = compile(source, programs.path(), QStringLiteral("starter"));
    QVERIFY2(build.compiled, qPrintable(build.compilerOutput));
    QProcess run;
    run.start(build.program);
    run.write("2 3\n10 99 42\n55 11 70\n");
    run.closeWriteChannel();
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(QString::fromLatin1(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
             QStringList({"10 99 42 ", "55 11 70 "}));
  }
  // The bug hunt of the extra material holds the three mistakes its key names: built
  // under the sanitizers it stops at the first (a read past the array), and with the
  // key's three corrections it sorts.
  void theBugHuntHasTheMistakesItsKeyNames() {
    if (!haveCompiler) QSKIP("no g++ on this machine");
    const QString buggy = programsIn(store.Dopyln_M(1)).value(1);
    QVERIFY(buggy.contains("int a[6] = {5, 1, 4, 2, 8, 3};"));
    const QString key = store.Dopyln_M(9);
    QVERIFY(key.contains("„Допълнителен материал“, т. 9. Намерете грешките"));
    const Build wrong = compile(buggy, programs.path(), QStringLiteral("bug_hunt"));
    QVERIFY2(wrong.compiled, qPrintable(wrong.compilerOutput));
    QProcess fails;
    fails.start(wrong.program);
    QVERIFY(fails.waitForFinished(30000));
    QVERIFY(fails.exitStatus() != QProcess::NormalExit || fails.exitCode() != 0);
    const QString stopped = QString::fromUtf8(fails.readAllStandardError());
    QVERIFY2(stopped.contains("out of bounds") || stopped.contains("overflow"), qPrintable(stopped));

    QString fixed = buggy;
    const QList<std::pair<QString, QString>> corrections = {
        {"i <= k", "i < k"},
        {"a[i] = a[i + 1];\n                a[i + 1] = a[i];", "int t = a[i];\n                a[i] = a[i + 1];\n                a[i + 1] = t;"},
        {"    {\n        for (int i = 0;", "    {\n        f = 0;\n        for (int i = 0;"}};
    for (const auto &[from, to] : corrections) {
      QVERIFY2(fixed.contains(from), qPrintable(from));
      QVERIFY2(key.contains(to.section('\n', 0, 0).trimmed()), qPrintable(to));
      fixed.replace(from, to);
    }
    const Build right = compile(fixed, programs.path(), QStringLiteral("bug_hunt_fixed"));
    QVERIFY2(right.compiled, qPrintable(right.compilerOutput));
    QProcess sorts;
    sorts.start(right.program);
    QVERIFY(sorts.waitForFinished(30000));
    QCOMPARE(sorts.exitCode(), 0);
    QCOMPARE(QString::fromLatin1(sorts.readAllStandardOutput()).trimmed(), QString("1 2 3 4 5 8"));
  }

  void hintsCarryTheIndexOfTheirOrder_data() {
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("index");
    for (int t : {1, 3, 6, 7}) QTest::addRow("task %d, by rows", t) << t << "a[k / m][k % m]";
    for (int t : {2, 5, 8}) QTest::addRow("task %d, by columns", t) << t << "a[k % n][k / n]";
  }
  void hintsCarryTheIndexOfTheirOrder() {
    QFETCH(int, task);
    QFETCH(QString, index);
    const QString hint = store.Uslowie_L(task).value(0);
    QVERIFY2(hint.contains(index), qPrintable(hint));
    const QString other = index == "a[k / m][k % m]" ? "a[k % n][k / n]" : "a[k / m][k % m]";
    QVERIFY2(!hint.contains(other) || hint.contains("не " + other), qPrintable(hint));
  }

  // The teacher's table of the five methods is what the program beside it prints: the
  // program compiles under the sanitizers, sorts every array it counts, and its lines
  // stand in the table as they are.
  void theComparisonTableIsWhatItsProgramPrints() {
    if (!haveCompiler) QSKIP("no g++ on this machine");
    const QString guide = store.Dopyln_M(9);
    const Build build = compile(programIn(guide), programs.path(), QStringLiteral("comparison"));
    QVERIFY2(build.compiled, qPrintable(build.compilerOutput));
    QProcess run;
    run.start(build.program);
    run.closeWriteChannel();
    QVERIFY(run.waitForFinished(120000));
    QCOMPARE(run.exitCode(), 0);
    const QStringList printed = QString::fromUtf8(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(printed.size(), 18);  // three sizes, five methods each, and a heading each
    const QStringList lines = guide.split(QStringLiteral("\r\n"));
    const qsizetype at = lines.indexOf(printed.first());
    QVERIFY2(at > 0, qPrintable(printed.first()));
    QCOMPARE(lines.mid(at, printed.size()), printed);
    // What the lesson says of the counts holds: selection compares n(n-1)/2 times whatever
    // the data, and at n = 1000 insertion averages about 250 000 and heapsort about 17 000.
    QVERIFY(printed.contains(QStringLiteral("селекция: 499500 / 499500 / 499500; 0 / 993 / 500")));
    const QRegularExpression insertion(QStringLiteral("^вмъкване: 999 / (\\d+) / "));
    const QRegularExpression heap(QStringLiteral("^пирамидално: \\d+ / (\\d+) / "));
    const QStringList last = printed.mid(12);
    for (const QString &line : last) {
      if (const auto m = insertion.match(line); m.hasMatch()) QVERIFY(qAbs(m.captured(1).toInt() - 250000) < 5000);
      if (const auto m = heap.match(line); m.hasMatch()) QVERIFY(qAbs(m.captured(1).toInt() - 17000) < 500);
    }
  }

  void glossaryProgramsCompileAndRun_data() {
    QTest::addColumn<int>("term");
    for (int k = 16; k <= 21; ++k) QTest::addRow("%s", qPrintable(store.glos_All(0).item(k))) << k;
  }
  void glossaryProgramsCompileAndRun() {
    QFETCH(int, term);
    if (!haveCompiler) QSKIP("no g++ on this machine");
    const QString source = programIn(store.Glos(term));
    QVERIFY2(!source.isEmpty(), "the definition holds a complete program");
    const Run run = compileAndRun(source, {});
    QVERIFY2(run.compiled, qPrintable(run.compilerOutput));
    QVERIFY2(!run.compilerOutput.contains("warning"), qPrintable(run.compilerOutput));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!run.output.isEmpty());
  }

  void noticesNameNoRealContact_data() {
    QTest::addColumn<int>("element");
    for (int k = 1; k <= 3; ++k) QTest::addRow("Reklama_Par(%d)", k) << k;
  }
  void noticesNameNoRealContact() {
    QFETCH(int, element);
    const QString text = store.Reklama_Par(element);
    QVERIFY(text.size() > 100);
    QVERIFY(!text.contains('@'));
    QVERIFY(!text.contains("http", Qt::CaseInsensitive));
    QVERIFY(!text.contains("www", Qt::CaseInsensitive));
    QVERIFY(!text.contains(QRegularExpression("\\d[\\d \\-/]{5,}\\d")));  // no phone numbers
  }

  // The pictures the tasks and points show are of their own methods, where the map
  // gives them one. The reason stands beside each that has none.
  void picturesShowTheirOwnMethod_data() {
    QTest::addColumn<int>("map");      // 1 task conditions, 2 task solutions, 3 plan points
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("picture");  // 0: none
    QTest::addColumn<QString>("method");  // a word the picture's point or term names it by
    for (int map : {1, 2}) {
      const char *side = map == 1 ? "condition" : "solution";
      QTest::addRow("task 1 %s: selection, a flowchart of its own would repeat point 2б's", side) << map << 1 << 0 << "";
      QTest::addRow("task 2 %s: insertion", side) << map << 2 << 19 << "вмъкване";
      QTest::addRow("task 3 %s: insertion", side) << map << 3 << 19 << "вмъкване";
      QTest::addRow("task 4 %s: Hoare's partition", side) << map << 4 << 5 << "Хоор";
      for (int t = 5; t <= 8; ++t)
        QTest::addRow("task %d %s: the map gives none, points 2б and 2в show the method", t, side) << map << t << 0 << "";
    }
    QTest::newRow("point 2а: exchange") << 3 << 3 << 3 << "размяна";
    QTest::newRow("point 2б: selection") << 3 << 4 << 12 << "селекция";
    QTest::newRow("point 2в: insertion") << 3 << 5 << 6 << "вмъкване";
    QTest::newRow("point 3: the heap") << 3 << 6 << 20 << "Пирамид";
  }
  void picturesShowTheirOwnMethod() {
    QFETCH(int, map);
    QFETCH(int, entry);
    QFETCH(int, picture);
    QFETCH(QString, method);
    QCOMPARE(int(store.Spi_GR(map).number(entry)), picture);
    if (picture == 0) return;
    QVERIFY(!store.Grafika_G(picture).isEmpty());
    // What the picture shows is named where it is shown: the task's method, the point's heading.
    const QString shownFor = map == 3 ? store.Podtochki(entry).text() : store.Wremena(6).value(entry) + store.Uslowie_L(entry).items().join(' ');
    QVERIFY2(shownFor.contains(method), qPrintable(QString("%1 %2").arg(entry).arg(method)));
  }

  void picturesHaveTheirFormatAndSize_data() {
    QTest::addColumn<QString>("collection");
    QTest::addColumn<int>("element");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    const struct {
      int w, h;
    } g[] = {{451, 308}, {385, 151}, {210, 463}, {491, 204}, {265, 548}, {327, 187}, {411, 205},
             {445, 169}, {160, 220}, {426, 284}, {300, 300}, {399, 181}, {156, 408}, {262, 262},
             {203, 223}, {229, 217}, {164, 410}, {162, 404}, {575, 216}, {420, 300}};
    for (int p = 1; p <= 20; ++p) {
      QTest::addRow("Grafika_G(%d)", p) << "Grafika_G" << p << QByteArray(p == 10 ? "gif" : "jpg") << QSize(g[p - 1].w, g[p - 1].h);
    }
    QTest::newRow("Grafika_W(2)") << "Grafika_W" << 2 << QByteArray("jpg") << QSize(181, 194);
  }
  void picturesHaveTheirFormatAndSize() {
    QFETCH(QString, collection);
    QFETCH(int, element);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFile manifest(":/content/pictures.json");
    QVERIFY(manifest.open(QIODevice::ReadOnly));
    const QString file = QJsonDocument::fromJson(manifest.readAll()).object().value(collection).toObject()
                             .value(QString::number(element)).toString();
    QVERIFY2(file.endsWith('.' + QString::fromLatin1(format)), qPrintable(file));
    QFile picture(":/content/" + file);
    QVERIFY(picture.open(QIODevice::ReadOnly));
    const QByteArray head = picture.read(4);
    QVERIFY(format == "gif" ? head.startsWith("GIF8") : head.startsWith("\xFF\xD8\xFF"));
    const Picture &p = collection == "Grafika_G" ? store.Grafika_G(element) : store.Grafika_W(element);
    QCOMPARE(QSize(p.width(), p.height()), size);
  }

  // Saved answers repeat the task texts: they must fit the lesson's code page.
  void everyTextFitsTheCodePage() {
    auto fits = [](const QString &text, const QString &where) {
      QVERIFY2(codepage::encode(text).has_value(), qPrintable(where));
    };
    auto texts = [&](const Collection<LessonText> &c, const char *name) {
      for (int e = c.first(); e <= c.last(); ++e) fits(c(e), QStringLiteral("%1(%2)").arg(name).arg(e));
    };
    auto lists = [&](const Collection<ItemList> &c, const char *name) {
      for (int e = c.first(); e <= c.last(); ++e) fits(c(e).items().join('\n'), QStringLiteral("%1(%2)").arg(name).arg(e));
    };
    texts(store.Podtochki, "Podtochki");
    texts(store.Dopyln_M, "Dopyln_M");
    texts(store.Glos, "Glos");
    texts(store.Reklama_Par, "Reklama_Par");
    lists(store.Plan_Velmo, "Plan_Velmo");
    lists(store.Wremena, "Wremena");
    lists(store.glos_All, "glos_All");
    lists(store.Uslowie_L, "Uslowie_L");
    lists(store.Spi_GR, "Spi_GR");
  }

  // The texts are shown in a proportional font, where columns lined up with blanks
  // drift apart. A line may open with any indentation (program lines, the point
  // headings), but after its first non-blank character it holds no tab and no two
  // blanks in a row.
  void textsLineNothingUpWithBlanks_data() {
    QTest::addColumn<QString>("collection");
    for (const char *name : {"Podtochki", "Dopyln_M", "Glos", "Reklama_Par"}) QTest::newRow(name) << QString::fromLatin1(name);
  }
  void textsLineNothingUpWithBlanks() {
    QFETCH(QString, collection);
    const Collection<LessonText> &texts = collection == "Podtochki"  ? store.Podtochki
                                       : collection == "Dopyln_M" ? store.Dopyln_M
                                       : collection == "Glos"     ? store.Glos
                                                                  : store.Reklama_Par;
    for (int e = texts.first(); e <= texts.last(); ++e) {
      const QStringList lines = texts(e).text().split(QStringLiteral("\r\n"));
      for (int l = 0; l < lines.size(); ++l) {
        const QString &line = lines[l];
        qsizetype indent = 0;
        while (indent < line.size() && line[indent] == QLatin1Char(' ')) ++indent;
        const QString rest = line.mid(indent);
        QVERIFY2(!rest.contains(QStringLiteral("  ")) && !rest.contains(QLatin1Char('\t')),
                 qPrintable(QStringLiteral("%1(%2), line %3: \"%4\"").arg(collection).arg(e).arg(l + 1).arg(line)));
      }
    }
  }

  void emptyPicturesStayEmpty() {
    QVERIFY(store.Grafika_G(0).isEmpty());
    QVERIFY(store.Grafika_W(1).isEmpty());
    QVERIFY(store.Grafika_W(3).isEmpty());
  }
};

QTEST_GUILESS_MAIN(LessonMaterialTest)
#include "lesson_material_test.moc"
