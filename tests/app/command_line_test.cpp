// SPDX-License-Identifier: GPL-3.0-or-later
// The two programs' command lines as a teacher or a school's IT person types them, and
// the lesson started where there is no display.
#include "startup/command_line.h"
#include "support/lesson_copy.h"
#include "support/process.h"
#include "startup/graphical_session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

namespace {

// Checks the command lines at two levels: parse() called directly on lists of words, and the two
// built programs run as child processes whose exit code and output are examined. Each test is a
// pair: a _data function fills a table, and Qt Test runs the function of the same name once per
// row. The child processes start from withoutDisplay(), which takes away the display of the
// machine running the tests, so results do not depend on a desktop being open there. Tests that
// need the toolkit to start add the offscreen platform themselves.
QProcessEnvironment withoutDisplay() {
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.remove(QStringLiteral("DISPLAY"));
  e.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // Replaces a platform the test run itself may have been given, such as offscreen; inherited, it
  // would let the programs start where they are expected to find no display.
  e.insert(QStringLiteral("QT_QPA_PLATFORM"), QString());
  return e;
}

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void argumentsAreRead_data() {
    QTest::addColumn<QStringList>("arguments");
    // Decides what a bare word means: with false "урок" is refused as superfluous, with true
    // "show" and "TAMBO.UFG" are handed on as positional words.
    QTest::addColumn<bool>("takesPositional");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("userFolder");
    QTest::addColumn<QStringList>("positional");
    QTest::addColumn<QString>("error");
    using R = commandline::Request;
    QTest::newRow("nothing") << QStringList{"velmo"} << false << int(R::Run) << false << QStringList{} << QString();
    QTest::newRow("the menu's folder") << QStringList{"velmo", "--user-folder"} << false << int(R::Run) << true
                                       << QStringList{} << QString();
    QTest::newRow("help") << QStringList{"velmo", "--help"} << false << int(R::Help) << false << QStringList{} << QString();
    QTest::newRow("short help") << QStringList{"velmo", "-h"} << false << int(R::Help) << false << QStringList{} << QString();
    QTest::newRow("version") << QStringList{"velmo", "--version"} << false << int(R::Version) << false << QStringList{}
                             << QString();
    QTest::newRow("short version") << QStringList{"velmo", "-v"} << false << int(R::Version) << false << QStringList{}
                                   << QString();
    // Help outranks the error: the kind is Help and the error stays empty, yet the word is still
    // listed as positional. Without --help the same word gives Wrong, as a later row shows.
    QTest::newRow("help wins over a wrong word") << QStringList{"velmo", "урок", "--help"} << false << int(R::Help)
                                                 << false << QStringList{"урок"} << QString();
    QTest::newRow("unknown option") << QStringList{"velmo", "--full-screen"} << false << int(R::Wrong) << false
                                    << QStringList{} << QString("Непознат параметър: full-screen");
    QTest::newRow("the lesson writes no spreadsheet") << QStringList{"velmo", "--csv", "a.csv"} << false << int(R::Wrong)
                                                      << false << QStringList{} << QString("Непознат параметър: csv");
    // --csv and --pdf each consume the word after them, so of the six words after the program's
    // name only "collect" and "/home" remain positional.
    QTest::newRow("collect with its files") << QStringList{"nastrojka", "collect", "--csv", "a.csv", "--pdf", "a.pdf", "/home"}
                                            << true << int(R::Run) << false << QStringList{"collect", "/home"} << QString();
    QTest::newRow("a word the lesson does not take") << QStringList{"velmo", "урок"} << false << int(R::Wrong) << false
                                                     << QStringList{"урок"} << QString("Излишен параметър: урок");
    QTest::newRow("a command of the setup tool") << QStringList{"nastrojka", "show", "TAMBO.UFG"} << true << int(R::Run)
                                                 << false << QStringList{"show", "TAMBO.UFG"} << QString();
    // The folder must be consumed as the option's value; counted as a bare word it would turn the
    // result into Wrong. The value itself is not compared here.
    QTest::newRow("another lesson") << QStringList{"velmo", "--lesson", "/srv/уроци/дроби"} << false << int(R::Run) << false
                                    << QStringList{} << QString();
    QTest::newRow("--lesson with nothing") << QStringList{"velmo", "--lesson", ""} << false << int(R::Wrong) << false
                                           << QStringList{} << QString("--lesson иска папка или име на урок.");
  }
  // The error is compared in full, so rewording a message of the parser means changing its row
  // too.
  void argumentsAreRead() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, takesPositional);
    QFETCH(int, kind);
    QFETCH(bool, userFolder);
    QFETCH(QStringList, positional);
    QFETCH(QString, error);
    const commandline::Request r = commandline::parse(arguments, takesPositional);
    QCOMPARE(int(r.kind), kind);
    QCOMPARE(r.userFolder, userFolder);
    QCOMPARE(r.positional, positional);
    QCOMPARE(r.error, error);
  }

  void programsAnswerAtTheTerminal_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<bool>("offscreen");
    const QString velmo = QStringLiteral(VELMO_PATH);
    const QString nastrojka = QStringLiteral(NASTROJKA_PATH);
    const QString version = QStringLiteral(VELMO_VERSION);
    QTest::newRow("velmo --help") << velmo << QStringList{"--help"} << 0 << QString("Употреба: velmo [--user-folder]")
                                  << QString() << false;
    QTest::newRow("velmo --version") << velmo << QStringList{"--version"} << 0 << QString("velmo " + version + "\n")
                                     << QString() << false;
    QTest::newRow("velmo with an unknown option") << velmo << QStringList{"--bogus"} << 2 << QString()
                                                  << QString("Непознат параметър: bogus") << true;
    // Judged before the toolkit starts: refused with exit code 2 where there is no display,
    // as where there is one. The toolkit's own options are left to it.
    QTest::newRow("velmo with an unknown option and no display") << velmo << QStringList{"--bogus"} << 2 << QString()
                                                                 << QString("Непознат параметър: bogus") << false;
    QTest::newRow("velmo with an unknown option after the toolkit's")
        << velmo << QStringList{"-style", "fusion", "--platform=xcb", "--bogus"} << 2 << QString()
        << QString("Непознат параметър: bogus") << false;
    QTest::newRow("velmo with a word and no display") << velmo << QStringList{"урок"} << 2 << QString()
                                                      << QString("Излишен параметър: урок") << false;
    QTest::newRow("velmo --help after the toolkit's option") << velmo << QStringList{"-reverse", "--help"} << 0
                                                             << QString("Употреба: velmo") << QString() << false;
#ifndef Q_OS_WIN  // a Windows session always has a display, and the lesson would start
    QTest::newRow("velmo with only the toolkit's options and no display")
        << velmo << QStringList{"-style", "fusion", "-reverse"} << 1 << QString() << QString() << false;
#endif
    QTest::newRow("nastrojka --help") << nastrojka << QStringList{"--help"} << 0 << QString("nastrojka --user-folder")
                                      << QString() << false;
    QTest::newRow("nastrojka -v") << nastrojka << QStringList{"-v"} << 0 << QString("nastrojka " + version + "\n")
                                  << QString() << false;
    QTest::newRow("nastrojka with an unknown option") << nastrojka << QStringList{"--bogus"} << 2 << QString()
                                                      << QString("Непознат параметър: bogus") << false;
  }
  void programsAnswerAtTheTerminal() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(bool, offscreen);
    // Help and the version need no display; the lesson knows the toolkit's own options
    // (-platform, -style) only once it has a display, and refuses the rest then.
    QProcessEnvironment environment = withoutDisplay();
    if (offscreen) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Finished f = runProgram(program, arguments, environment);
    QCOMPARE(f.exitCode, exitCode);
    if (out.isEmpty()) QCOMPARE(f.out, QString());
    QVERIFY2(f.out.contains(out), qPrintable(f.out));
    // The program's own words first: no line of the toolkit's before them.
    QVERIFY2(f.err.startsWith(err), qPrintable(f.err));
  }

  // Another lesson than the built-in one, as a school adds it: a folder in the lesson's
  // layout, given by its path or found by its name in the data folders. The lesson runs
  // from it (it is still running after two seconds), or refuses to start and says why.
  void aLessonRunsFromAFolder_data() {
    QTest::addColumn<QString>("given");  // @ stands for the copied lesson
    QTest::addColumn<QString>("breaks");  // a file of the copy removed; empty: none
    QTest::addColumn<QString>("said");    // empty: the lesson runs
    QTest::addColumn<QStringList>("toolkit");  // the toolkit's own options, given first
    const QStringList none;
    const QStringList style{"-style", "fusion"};
    QTest::newRow("a folder") << "@" << "" << "" << none;
    QTest::newRow("a name in the user's data folder") << "second" << "" << "" << none;
    QTest::newRow("a name found nowhere") << "nosuch" << "" << "Урокът „nosuch“ не е намерен" << none;
    QTest::newRow("a path that is not there") << "/no/such/lesson" << "" << "Урокът „/no/such/lesson“ не е намерен: няма такава папка." << none;
    QTest::newRow("a broken copy") << "@" << "lists/Wremena.json" << "lists/Wremena.json" << none;
    // The content is read while the toolkit starts, from the arguments as given; the
    // toolkit's options are known only once it has started.
    QTest::newRow("a folder after the toolkit's options") << "@" << "" << "" << style;
    QTest::newRow("a broken copy after the toolkit's options") << "@" << "lists/Wremena.json" << "lists/Wremena.json" << style;
  }
  void aLessonRunsFromAFolder() {
    QFETCH(QString, given);
    QFETCH(QString, breaks);
    QFETCH(QString, said);
    QFETCH(QStringList, toolkit);
    QTemporaryDir data;
#ifdef Q_OS_WIN
    // Windows names the user's data folder itself (AppData\Local), whatever the environment.
    const QString copy = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/velmo/lessons/second");
    QDir(copy).removeRecursively();
    const auto removeCopy = qScopeGuard([&] { QDir(copy).removeRecursively(); });
#else
    const QString copy = data.filePath("velmo/lessons/second");
#endif
    QVERIFY(QDir().mkpath(copy));
    QVERIFY(copyFolder(QStringLiteral(SECOND_LESSON), copy));
    if (!breaks.isEmpty()) QVERIFY(QFile::remove(copy + "/" + breaks));
    QTemporaryDir folder;
    QProcessEnvironment environment = withoutDisplay();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_DATA_HOME", data.path());
    environment.insert("HOME", folder.path());
    QProcess p;
    p.setProcessEnvironment(environment);
    p.setWorkingDirectory(folder.path());
    p.start(QStringLiteral(VELMO_PATH), toolkit + QStringList{"--lesson", QString(given).replace("@", copy)});
    QVERIFY(p.waitForStarted());
    QString err;
    // A refusal is written before its box; a running lesson writes nothing.
    for (int i = 0; i < 40 && p.state() == QProcess::Running && (said.isEmpty() || !err.contains(said)); ++i) {
      p.waitForReadyRead(50);
      err += QString::fromUtf8(p.readAllStandardError());
    }
    const bool running = p.state() == QProcess::Running;
    p.kill();
    p.waitForFinished();
    err += QString::fromUtf8(p.readAllStandardError());
    if (said.isEmpty()) {
      // The toolkit names it when its application object is not made on the program's
      // main thread (then no window ever opens).
      QVERIFY2(running && !err.contains("не може да започне") && !err.contains("main() thread"), qPrintable(err));
    } else {
      QVERIFY2(err.contains("Урокът не може да започне") && err.contains(said), qPrintable(err));
    }
  }

  void withoutADisplayTheProgramsSaySo_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("what");
    QTest::newRow("the lesson") << QStringLiteral(VELMO_PATH) << QStringList{} << QStringLiteral("Урокът");
    QTest::newRow("the lesson from the menu") << QStringLiteral(VELMO_PATH) << QStringList{"--user-folder"}
                                              << QStringLiteral("Урокът");
    QTest::newRow("the setup window") << QStringLiteral(NASTROJKA_PATH) << QStringList{}
                                      << QStringLiteral("Прозорецът за настройка");
  }
  void withoutADisplayTheProgramsSaySo() {
#ifdef Q_OS_WIN
    QSKIP("A Windows session always has a display.");
#endif
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, what);
    QProcessEnvironment environment = withoutDisplay();
    environment.insert(QStringLiteral("HOME"), QDir::tempPath());
    const Finished f = runProgram(program, arguments, environment);
    QCOMPARE(f.exitCode, 1);  // not an abort
    QVERIFY2(f.err.contains(GraphicalSessionGuard::message(what)), qPrintable(f.err));
    QVERIFY2(!f.err.contains("Reinstalling"), qPrintable(f.err));
  }
};

// The test's own process gets an application object without a GUI, so it runs without a display
// too; windows belong to the child processes alone.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
