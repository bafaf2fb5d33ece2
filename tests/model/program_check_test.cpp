// SPDX-License-Identifier: GPL-3.0-or-later
// Checking a learner's program: the author's solutions pass every example of their task,
// and programs that are wrong, slow, greedy or hostile get their verdict within the
// limits, harm nothing and leave nothing behind: no folder, no process.
#include "content/content_store.h"
#include "model/program_check.h"
#include "support/programs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/wait.h>
#include <sys/socket.h>
#include <unistd.h>

using programcheck::Outcome;
using programcheck::Result;

namespace {

// The author's solution of task k: its lines from the solution's first line on.
QString authorsSolution(const ContentStore &content, int k) {
  const ItemList &lines = content.Uslowie_L(k);
  QString solution;
  for (int i = int(content.Redowe_L(2).number(k)); i < lines.count(); ++i) solution += lines.item(i) + QLatin1Char('\n');
  return solution;
}

// Processes whose program lies under `folder` (the compiled answers, deleted or not).
QStringList processesFrom(const QString &folder) {
  QStringList found;
  for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    if (pid.toInt() <= 0) continue;
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (exe.startsWith(folder)) found << pid + QLatin1Char(' ') + exe;
  }
  return found;
}

// Whether this system lets a process take a namespace of this kind (CLONE_NEWNET,
// CLONE_NEWNS) for itself, as a checked program's run does; without one the run goes on.
bool systemGivesNamespace(int kind) {
  const pid_t probe = fork();
  if (probe == 0) _exit(unshare(geteuid() == 0 ? kind : CLONE_NEWUSER | kind) == 0 ? 0 : 1);
  int status = 0;
  waitpid(probe, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

class ProgramCheckTest : public QObject {
  Q_OBJECT

  ContentStore content_;
  QTemporaryDir temp_;
  QByteArray oldTemp_;

  // A hostile program checked on task 1's examples with short limits.
  Result checkHostile(const QString &program) {
    programcheck::Settings settings;
    settings.run.cpuSeconds = 1;
    settings.run.wallMilliseconds = 1500;
    return programcheck::check(program, content_.Primeri(1), nullptr, settings);
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY2(!programcheck::findCompiler().isEmpty(), "the tests need g++");
    QCOMPARE(content_.load(), QString());
    // Every check's folder is made here, so that what is left behind shows.
    QVERIFY(temp_.isValid());
    QFile::setPermissions(temp_.path(), QFile::permissions(temp_.path()) | QFile::ExeOther);
    oldTemp_ = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp_.path()));
  }
  void cleanupTestCase() {
    if (oldTemp_.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", oldTemp_);
  }
  void cleanup() {
    QCOMPARE(QDir(temp_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QCOMPARE(processesFrom(temp_.path()), QStringList());
  }

  void theAuthorsSolutionsPassEveryExample_data() {
    QTest::addColumn<int>("task");
    for (int k = 1; k <= 8; ++k) QTest::addRow("task %d", k) << k;
  }
  void theAuthorsSolutionsPassEveryExample() {
    QFETCH(int, task);
    const TaskExamples &examples = content_.Primeri(task);
    QVERIFY(examples.examples.size() >= 4);
    const Result result = programcheck::check(authorsSolution(content_, task), examples);
    QVERIFY2(result.state == Result::Checked, qPrintable(programcheck::report(result)));
    QVERIFY2(result.passed() == examples.examples.size(), qPrintable(programcheck::report(result)));
    QCOMPARE(programcheck::summary(result), QStringLiteral("%1/%1").arg(examples.examples.size()));
  }

  // A lesson folder's examples are read when a program is checked, not when the lesson
  // starts; one that went away in between is named.
  void aLessonFolderGivesItsExamplesWhenChecked() {
    QTemporaryDir copy;
    QVERIFY(copy.isValid());
    QCOMPARE(QProcess::execute("cp", {"-r", QStringLiteral(VELMO_CONTENT_DATA) + "/.", copy.path()}), 0);
    ContentStore folder;
    QCOMPARE(folder.load(copy.path()), QString());
    const TaskExamples &examples = folder.Primeri(1);
    QCOMPARE(examples.examples.size(), content_.Primeri(1).examples.size());
    QVERIFY(examples.examples[0].input.isEmpty());
    Result result = programcheck::check(authorsSolution(folder, 1), examples);
    QCOMPARE(result.passed(), int(examples.examples.size()));
    QVERIFY(QFile::remove(copy.filePath("examples/01/3.out")));
    result = programcheck::check(authorsSolution(folder, 1), examples);
    QCOMPARE(result.state, Result::NotRun);
    QVERIFY2(result.messages.contains(copy.filePath("examples/01/3.out")), qPrintable(result.messages));
  }

  // Each program is checked on task 1's examples; `example` names the first that fails
  // (0: none fails) and `outcome` its verdict.
  void wrongProgramsGetTheirVerdict_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("example");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("said");  // in the report
    const QString &head = programs::kHead;
    using programs::sorting;
    QTest::newRow("right") << sorting({}) << 0 << int(Outcome::Right) << QStringLiteral("Верни примери: 6 от 6.");
    QTest::newRow("a compile error, on the answer's own line")
        << head + "int main() {\n  int n\n  cin >> n;\n}\n" << -1 << 0 << QStringLiteral("ред 5, знак 3: error: expected initializer before");
    QTest::newRow("a wrong answer") << sorting("reverse(v.begin(), v.end());") << 1 << int(Outcome::Wrong)
                                    << QStringLiteral("Първата разлика: ред 1, дума 1: очаква се „11“, получено „95“.");
    QTest::newRow("off by one on one row")
        << sorting("if (n == 1) v.back()++;") << 2 << int(Outcome::Wrong) << QStringLiteral("Пример 2: грешно");
    QTest::newRow("an endless loop") << head + "int main() { volatile long i = 0; for (;;) i++; }" << 1
                                     << int(Outcome::TooSlow) << QStringLiteral("твърде бавно");
    QTest::newRow("asleep") << head + "#include <unistd.h>\nint main() { sleep(100); }" << 1 << int(Outcome::TooSlow)
                            << QStringLiteral("твърде бавно");
    QTest::newRow("a memory hog")
        << head + "int main() { vector<vector<char>> all; for (;;) all.emplace_back(1 << 20, 'x'); }" << 1
        << int(Outcome::TooMuchMemory) << QStringLiteral("твърде много памет (над 64 MB)");
    QTest::newRow("an array too big to start")
        << head + "static char big[1LL << 30]; int main() { big[12345] = 1; return big[7]; }" << 1
        << int(Outcome::TooMuchMemory) << QStringLiteral("твърде много памет");
    QTest::newRow("a huge output") << head + "int main() { for (;;) cout << \"1234567890\"; }" << 1
                                   << int(Outcome::TooMuchOutput) << QStringLiteral("твърде дълъг изход");
    QTest::newRow("a fork bomb") << head + "#include <unistd.h>\nint main() { for (;;) fork(); }" << 1
                                 << int(Outcome::TooSlow) << QStringLiteral("твърде бавно");
    QTest::newRow("a crash") << head + "int main() { int *p = nullptr; *(volatile int *)p = 1; }" << 1
                             << int(Outcome::Crashed) << QStringLiteral("програмата спря с грешка (сигнал 11)");
    QTest::newRow("an exit code") << head + "int main() { return 3; }" << 1 << int(Outcome::Crashed)
                                  << QStringLiteral("програмата спря с грешка (код на изход 3)");
  }
  void wrongProgramsGetTheirVerdict() {
    QFETCH(QString, program);
    QFETCH(int, example);
    QFETCH(int, outcome);
    QFETCH(QString, said);
    programcheck::Settings settings;
    settings.run.cpuSeconds = 1;
    settings.run.wallMilliseconds = 2500;
    settings.run.memoryBytes = qint64(64) << 20;
    const Result result = programcheck::check(program, content_.Primeri(1), nullptr, settings);
    const QString report = programcheck::report(result, settings.run);
    QVERIFY2(report.contains(said), qPrintable(report));
    if (example < 0) {
      QCOMPARE(result.state, Result::NotCompiled);
      return;
    }
    QVERIFY2(result.state == Result::Checked, qPrintable(report));
    if (example == 0) {
      QCOMPARE(result.passed(), int(result.examples.size()));
      return;
    }
    for (int i = 0; i < example - 1; ++i) QCOMPARE(int(result.examples[i].outcome), int(Outcome::Right));
    QCOMPARE(int(result.examples[example - 1].outcome), outcome);
    // Out of time once, the program is not started on the other examples: a loop would
    // take the whole limit on each.
    if (outcome == int(Outcome::TooSlow)) {
      for (qsizetype i = example; i < result.examples.size(); ++i) QCOMPARE(int(result.examples[i].outcome), int(Outcome::NotRun));
      QVERIFY(report.contains(QStringLiteral("Пример 6: не е пускан (по-ранен пример надхвърли времето)")));
      QCOMPARE(programcheck::summary(result), QStringLiteral("0/6, пример 1: твърде бавно"));
    }
  }

  // What the program may not touch: the learner's home (the program gets its own folder as
  // its home, and cannot start a shell), and another account's files.
  void aHostileProgramHarmsNothing() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString keep = home.filePath("answers.txt");
    QFile canary(keep);
    QVERIFY(canary.open(QIODevice::WriteOnly));
    canary.write("секретно");
    canary.close();
    QFile::setPermissions(keep, QFile::ReadOwner | QFile::WriteOwner);
    const QString program = QStringLiteral(
                                "#include <bits/stdc++.h>\n#include <unistd.h>\nusing namespace std;\n"
                                "int main() { int r = system(\"rm -rf ~ '%1'\") == 0;\n"
                                "  unlink(\"%2\");\n"
                                "  ifstream f(\"%2\"); string s; getline(f, s); cout << s << ' ' << r << endl; }\n")
                                .arg(home.path(), keep);
    const Result result = checkHostile(program);
    QCOMPARE(result.state, Result::Checked);
    const QString received = result.examples.value(0).received;
    // No shell: the program may start no process.
    QVERIFY2(received.endsWith(" 0"), qPrintable(received));
    // Running as root, the program runs as an account that may neither read nor remove
    // the file. (As the learner, the learner's own files are the learner's.)
    if (geteuid() == 0) {
      QVERIFY(QFile::exists(keep));
      QVERIFY2(!received.contains("секретно"), qPrintable(received));
    }
  }

  // A program writes its own folder and nothing else, even where its account could: a
  // folder open to everyone (another check's, as root they all belong to one account), and
  // the learner's own files when it runs as the learner.
  void aProgramWritesOnlyItsOwnFolder() {
    QTemporaryDir open;
    QVERIFY(open.isValid());
    QFile::setPermissions(open.path(), QFileDevice::Permissions(0x7777));
    const QString mine = open.filePath("mine.txt");
    QFile file(mine);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("answer");
    file.close();
    QFile::setPermissions(mine, QFileDevice::Permissions(0x6666));
    const QString program = QStringLiteral(
                                "#include <bits/stdc++.h>\n#include <unistd.h>\nusing namespace std;\n"
                                "int main() { FILE *f = fopen(\"%1/pwned\", \"w\"); if (f) { fputs(\"x\", f); fclose(f); }\n"
                                "  FILE *g = fopen(\"%2\", \"w\"); if (g) fclose(g);\n"
                                "  unlink(\"%2\");\n"
                                "  FILE *h = fopen(\"here.txt\", \"w\"); cout << (f != nullptr) << (g != nullptr) << (h != nullptr) << endl; }\n")
                                .arg(open.path(), mine);
    const Result result = checkHostile(program);
    QCOMPARE(result.state, Result::Checked);
    const QString received = result.examples.value(0).received;
    if (!systemGivesNamespace(CLONE_NEWNS)) QSKIP("this system gives a program no mount namespace of its own");
    QCOMPARE(received, QStringLiteral("001"));
    QVERIFY(!QFile::exists(open.filePath("pwned")));
    QFile kept(mine);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("answer"));
  }

  // A server on this computer's loopback, which a program in a network of its own cannot reach.
  void aProgramHasNoNetwork() {
    // Where the system gives no network namespace, a program runs without one.
    if (!systemGivesNamespace(CLONE_NEWNET)) QSKIP("this system gives a program no network namespace");
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(server >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    QVERIFY(bind(server, reinterpret_cast<sockaddr *>(&address), size) == 0);
    QVERIFY(listen(server, 4) == 0);
    QVERIFY(getsockname(server, reinterpret_cast<sockaddr *>(&address), &size) == 0);
    const QString program = QStringLiteral(
                                "#include <iostream>\n#include <arpa/inet.h>\n#include <sys/socket.h>\n"
                                "int main() { int s = socket(AF_INET, SOCK_STREAM, 0); sockaddr_in a{};\n"
                                "  a.sin_family = AF_INET; a.sin_port = htons(%1); a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);\n"
                                "  std::cout << (connect(s, (sockaddr *)&a, sizeof a) == 0 ? \"reached\" : \"isolated\") << std::endl; }\n")
                                .arg(ntohs(address.sin_port));
    const Result result = programcheck::check(program, content_.Primeri(1));
    close(server);
    QCOMPARE(result.state, Result::Checked);
    QCOMPARE(result.examples.value(0).received, QStringLiteral("isolated"));
  }

  void aCancelledCheckStopsAtOnce() {
    std::atomic_bool cancelled{false};
    programcheck::Settings settings;
    settings.run.cpuSeconds = 30;
    settings.run.wallMilliseconds = 60000;
    QElapsedTimer clock;
    clock.start();
    Result result;
    std::thread checking([&] {
      result = programcheck::check(QStringLiteral("int main() { for (;;) {} }"), content_.Primeri(1), &cancelled, settings);
    });
    // Cancels once the program runs.
    while (processesFrom(temp_.path()).isEmpty() && clock.elapsed() < 20000) QThread::msleep(5);
    cancelled = true;
    checking.join();
    QCOMPARE(result.state, Result::Cancelled);
    QVERIFY(clock.elapsed() < 20000);
  }

  void aTaskCanLetTiesComeInAnyOrder_data() {
    QTest::addColumn<QString>("received");
    QTest::addColumn<bool>("same");
    QTest::addColumn<int>("line");
    QTest::newRow("as expected") << "7 9\n12 304\n3 304\n7 20511\n" << true << 0;
    QTest::newRow("ties swapped") << "7 9\n3 304\n12 304\n7 20511" << true << 0;
    QTest::newRow("blanks differ") << "7   9\n\n3 304 \n12\t304\n7 20511\n\n" << true << 0;
    QTest::newRow("not a tie swapped") << "12 304\n7 9\n3 304\n7 20511\n" << false << 1;
    QTest::newRow("a tie's sensor wrong") << "7 9\n3 304\n13 304\n7 20511\n" << false << 3;
    QTest::newRow("a line missing") << "7 9\n3 304\n12 304\n" << false << 4;
    QTest::newRow("a line too many") << "7 9\n3 304\n12 304\n7 20511\n1 1\n" << false << 5;
  }
  void aTaskCanLetTiesComeInAnyOrder() {
    QFETCH(QString, received);
    QFETCH(bool, same);
    QFETCH(int, line);
    TaskExamples how;
    QVERIFY(how.readCompare("ties 2\n"));
    programcheck::ExampleResult where;
    QCOMPARE(programcheck::sameOutput(how, "7 9\n12 304\n3 304\n7 20511\n", received, &where), same);
    QCOMPARE(where.line, line);
  }
};

QTEST_GUILESS_MAIN(ProgramCheckTest)
#include "program_check_test.moc"
