// SPDX-License-Identifier: GPL-3.0-or-later
// A whole class's programs checked the way "Провери" checks one: what is checked, the
// cell each program gets, the shared compiled header, a stop, no compiler, the CSV and
// the command line with its progress.
#include "model/class_check.h"
#include "support/class_fixture.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/test_lesson.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSysInfo>
#include <QTest>

#include <atomic>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

using namespace class_answers;

namespace {

using programs::kHead;
using programs::sorting;

Answer saved(const QString &text, Layout layout = Layout::Answer) {
  Answer a;
  a.source = Source::Saved;
  a.layout = layout;
  a.text = text;
  return a;
}

Learner learner(const QString &name, QMap<int, Answer> answers) {
  Learner l;
  l.name = name;
  l.folder = QStringLiteral("/home/") + name + QStringLiteral("/Velmo");
  l.answers = std::move(answers);
  return l;
}

}  // namespace

class ClassCheckTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { lesson_ = Lesson::of(TestLesson::storedContent()); }

  // Every program gets its cell; what is no program of the learner's gets none.
  void eachProgramGetsItsCell() {
    QList<Learner> klass{
        learner(QStringLiteral("ana"), {{1, saved(sorting())}}),
        learner(QStringLiteral("boris"), {{1, saved(sorting(QStringLiteral("reverse(v.begin(), v.end());")))}}),
        learner(QStringLiteral("vera"), {{1, saved(kHead + QStringLiteral("int main() { int n }"))}}),
        // Boris's program copied: checked once, for both.
        learner(QStringLiteral("dora"), {{1, saved(sorting(QStringLiteral("reverse(v.begin(), v.end());")))}}),
        // The author's solution saved, an empty answer and a task without examples.
        learner(QStringLiteral("georgi"), {{1, saved(sorting(), Layout::AuthorsSolution)}, {3, saved(QStringLiteral("  \r\n"))}}),
    };
    Lesson lesson = lesson_;
    lesson.examples.remove(5);
    klass[4].answers.insert(5, saved(sorting()));
    QCOMPARE(classcheck::jobs(klass, lesson).size(), 4);

    std::atomic_int calls{0};
    std::atomic_int lastDone{0};
    std::atomic_int wrongAll{0};
    classcheck::Options options;
    options.threads = 3;
    options.progress = [&](int done, int all) {  // from the checking threads
      ++calls;
      lastDone = qMax(lastDone.load(), done);
      if (all != 3) ++wrongAll;
    };
    QString why;
    QVERIFY(classcheck::checkAll(klass, lesson, options, &why));
    QCOMPARE(klass[0].answers[1].check, QStringLiteral("6/6"));
    QCOMPARE(klass[1].answers[1].check, QStringLiteral("1/6, пример 1: грешно"));
    QCOMPARE(klass[2].answers[1].check, QStringLiteral("не се компилира"));
    QCOMPARE(klass[3].answers[1].check, QStringLiteral("1/6, пример 1: грешно"));
    QVERIFY(klass[4].answers[1].check.isEmpty());
    QVERIFY(klass[4].answers[3].check.isEmpty());
    QVERIFY(klass[4].answers[5].check.isEmpty());
    QCOMPARE(calls.load(), 3);
    QCOMPARE(lastDone.load(), 3);
    QCOMPARE(wrongAll.load(), 0);

    // The spreadsheet carries it last; one not checked has no such column.
    const QString table = QString::fromUtf8(csv(klass, true));
    QVERIFY(table.section(QStringLiteral("\r\n"), 0, 0).endsWith(QStringLiteral(";\"Проверка\";\"Компютър или архив\"")));
    QVERIFY(table.contains(QStringLiteral(";\"1/6, пример 1: грешно\";\"\"\r\n")));
    QVERIFY(!QString::fromUtf8(csv(klass)).contains(QStringLiteral("Проверка")));
  }

  // Each group of headers is compiled once, in a folder of its own, where the checked
  // programs can read it and not change it; a program checked with it gets the verdict it
  // gets without.
  void theCommonHeadersAreCompiledOnce() {
    QTemporaryDir headers;
    QString why;
    QStringList folders;
    const QList<QStringList> groups{{QStringLiteral("bits/stdc++.h")},
                                    {QStringLiteral("climits"), QStringLiteral("iostream")},
                                    {QStringLiteral("../../etc/passwd")}};
    QVERIFY(!programcheck::precompileHeaders(headers.path(), groups, {}, nullptr, &folders, &why));
    QVERIFY2(why.contains(QStringLiteral("../../etc/passwd: cannot be written")), qPrintable(why));
    QCOMPARE(folders.size(), 3);
    QVERIFY(folders[2].isEmpty());
    const QFileInfo compiled{QDir(folders[0]).filePath(QStringLiteral("bits/stdc++.h.gch"))};
    QVERIFY(compiled.isFile());
    QVERIFY(QFileInfo(QDir(folders[1]).filePath(QStringLiteral("climits.gch"))).isFile());
    if (geteuid() == 0) {
      struct stat info {};
      QCOMPARE(stat(QFile::encodeName(headers.path()).constData(), &info), 0);
      QCOMPARE(info.st_uid, uid_t(0));
      QCOMPARE(info.st_mode & 0777, mode_t(0755));
      QCOMPARE(compiled.ownerId(), uint(0));
      QVERIFY(!(compiled.permissions() & QFileDevice::WriteOther));
    }
    const QString climitsFirst = QStringLiteral("#include <climits>\n#include <iostream>\n#include <vector>\n#include <algorithm>\n"
                                                "using namespace std;\n") +
                                 sorting().mid(kHead.size());
    // A program, the group's folder it is checked with, and whether it is right.
    const QList<std::tuple<QString, QString, bool>> cases{{sorting(), folders[0], true},
                                                          {sorting(QStringLiteral("if (n == 1) v.back()++;")), folders[0], false},
                                                          {climitsFirst, folders[1], true}};
    for (const auto &[program, folder, right] : cases) {
      programcheck::Settings settings;
      settings.headers = folder;
      const programcheck::Result with = programcheck::check(program, lesson_.examples[1], nullptr, settings);
      const programcheck::Result without = programcheck::check(program, lesson_.examples[1]);
      QCOMPARE(programcheck::summary(with), programcheck::summary(without));
      QCOMPARE(programcheck::summary(with) == QStringLiteral("6/6"), right);
    }
  }

  // A program checked with the class sees the headers it includes and no others: the
  // compiled group of the many who include <vector> is not given to one who forgot it.
  void aProgramSeesOnlyItsOwnHeaders() {
    const QString body = sorting().mid(kHead.size());
    const QString withVector = QStringLiteral("#include <iostream>\n#include <vector>\n#include <algorithm>\nusing namespace std;\n");
    const QString forgotVector =
        QStringLiteral("#include <iostream>\n#include <algorithm>\n#include <cstdio>\nusing namespace std;\n") + body;
    QList<Learner> klass;
    for (const QString &name : {QStringLiteral("ana"), QStringLiteral("boris"), QStringLiteral("vera"), QStringLiteral("dora")})
      klass << learner(name, {{1, saved(withVector + body + QStringLiteral("// ") + name)}});
    klass << learner(QStringLiteral("georgi"), {{1, saved(forgotVector)}});
    QString why;
    QVERIFY(classcheck::checkAll(klass, lesson_, {}, &why));
    for (int i = 0; i < 4; ++i) QCOMPARE(klass[i].answers[1].check, QStringLiteral("6/6"));
    QCOMPARE(klass[4].answers[1].check, programcheck::summary(programcheck::check(forgotVector, lesson_.examples[1])));
    QCOMPARE(klass[4].answers[1].check, QStringLiteral("не се компилира"));
  }

  // The headers a program includes first, one after another, as the compiler would take
  // them ahead.
  void theLeadingIncludesAreFound_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("headers");
    QTest::newRow("iostream") << "// mine\n#include <iostream>\n#include <vector>\n" << QStringList{"iostream", "vector"};
    QTest::newRow("blank lines, CR, a comment") << "#include <climits>\r\n\r\n#include <iostream> // input\r\nint x;\n#include <map>\n"
                                                << QStringList{"climits", "iostream"};
    QTest::newRow("up to the first other line") << "#include <iostream>\nusing namespace std;\n#include <vector>\n"
                                                << QStringList{"iostream"};
    QTest::newRow("a definition ends them") << "#include <cstdio>\n#define N 5\n#include <vector>\n" << QStringList{"cstdio"};
    QTest::newRow("spaced") << "  #  include <bits/stdc++.h>\n" << QStringList{"bits/stdc++.h"};
    QTest::newRow("quoted") << "#include \"my.h\"\n" << QStringList{};
    QTest::newRow("none") << "int main() {}\n" << QStringList{};
    QTest::newRow("upwards") << "#include <../../etc/passwd>\n" << QStringList{};
    QTest::newRow("upwards after one") << "#include <iostream>\n#include <../../etc/passwd>\n" << QStringList{"iostream"};
    QTest::newRow("absolute") << "#include </etc/passwd>\n" << QStringList{};
  }
  void theLeadingIncludesAreFound() {
    QFETCH(QString, program);
    QFETCH(QStringList, headers);
    QCOMPARE(programcheck::leadingIncludes(program), headers);
  }

  // A stop leaves what was not reached unchecked; no compiler checks nothing and says why.
  void aStopAndNoCompiler() {
    QList<Learner> klass{learner(QStringLiteral("ana"), {{1, saved(sorting())}, {3, saved(sorting())}})};
    std::atomic_bool stop{true};
    classcheck::Options options;
    options.cancelled = &stop;
    QString why;
    QVERIFY(classcheck::checkAll(klass, lesson_, options, &why));
    QVERIFY(klass[0].answers[1].check.isEmpty());
    QVERIFY(klass[0].answers[3].check.isEmpty());

    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArrayLiteral("/nonexistent"));
    const bool checked = classcheck::checkAll(klass, lesson_, {}, &why);
    qputenv("PATH", path);
    QVERIFY(!checked);
    QVERIFY2(why.contains(QStringLiteral("sudo apt install g++")), qPrintable(why));
  }

  // `collect --check`: the column in the spreadsheet, a progress line on the terminal's
  // error stream, and prose answers that do not compile said as such.
  void theCommandLineChecksTheClass() {
    QTemporaryDir scratch;
    const QString klass = scratch.filePath(QStringLiteral("class"));
    classfixture::writeClass(klass, lesson_);
    classfixture::put(klass + QStringLiteral("/ana/TAMBO_01.TXT"),
                      classfixture::cp1251(answer_file::contents(answer_file::AnswerOnly, {}, sorting(), {})));
    const QString out = scratch.filePath(QStringLiteral("class.csv"));
    const Finished run = runProgram(QStringLiteral(NASTROJKA_PATH), {QStringLiteral("collect"), QStringLiteral("--check"),
                                                                     QStringLiteral("--csv"), out, klass});
    QVERIFY2(run.exitCode == 0 || run.exitCode == 3, qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("Проверени програми: ")), qPrintable(run.err));
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString table = QString::fromUtf8(file.readAll());
    QVERIFY(table.contains(QStringLiteral("\"ana\";")));
    QVERIFY2(table.contains(QStringLiteral(";\"6/6\";\"%1\"\r\n").arg(QSysInfo::machineHostName())), qPrintable(table));
    QVERIFY(table.contains(QStringLiteral(";\"не се компилира\";\"%1\"\r\n").arg(QSysInfo::machineHostName())));

    const Finished wrong = runProgram(QStringLiteral(NASTROJKA_PATH), {QStringLiteral("show"), QStringLiteral("--check"), out});
    QCOMPARE(wrong.exitCode, 2);
    QVERIFY(wrong.err.contains(QStringLiteral("--check се дава само с командата collect.")));
  }

 private:
  Lesson lesson_;
};

QTEST_MAIN(ClassCheckTest)
#include "class_check_test.moc"
