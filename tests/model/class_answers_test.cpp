// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a class's answers: a fixture class of six learners whose folders hold what the
// lesson writes, in both code pages and all three layouts, and what it does not.
#include "model/answer_file.h"
#include "model/answer_limit.h"
#include "model/answers_report.h"
#include "model/class_answers.h"
#include "model/journal.h"
#include "content/item_list.h"
#include "support/class_fixture.h"
#include "support/process.h"
#include "support/test_lesson.h"
#include "ui/code_page.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTest>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace class_answers;

namespace {

using namespace classfixture;
using Files = QMap<QString, QByteArray>;
using Ages = QMap<QString, int>;

const Learner *find(const Class &c, const QString &name) {
  for (const Learner &l : c.learners)
    if (l.name == name) return &l;
  return nullptr;
}

}  // namespace

class ClassAnswersTest : public QObject {
  Q_OBJECT

  QTemporaryDir scratch_;
  Lesson lesson_;
  QString klass_, home_;

  QString in(const QString &learner, const QString &file) const { return klass_ + "/" + learner + "/" + file; }

 private Q_SLOTS:
  // The Windows program reads folders only: what needs an archive is read on Debian.
  void init() {
#ifdef Q_OS_WIN
    static const QStringList kArchives{"anArchiveOfHomesIsRead", "learnersOfSeveralComputersAreToldApart",
                                       "archivesOfEveryKindAndInputsGivenTwice", "theCommandSaysWhatItCouldNotRead"};
    if (kArchives.contains(QLatin1String(QTest::currentTestFunction())) ||
        QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("archive")))
      QSKIP("The Windows program reads the learners' folders only, no archives.");
#endif
  }

  void initTestCase() {
    QVERIFY(scratch_.isValid());
    lesson_ = Lesson::of(TestLesson::storedContent());
    QVERIFY(lesson_.tasks >= 8);
    klass_ = scratch_.filePath("sticks");
    home_ = scratch_.filePath("home");
    writeClass(klass_, lesson_);
    // /home with each user's Velmo: the folder is named after its owner, root here, so
    // after the home it lies in.
    put(home_ + "/georgi/Velmo/TAMBO_01.TXT", cp1251("от домашната папка"));
    put(home_ + "/teacher/notes.txt", "not a lesson folder");
  }

  void theFixtureClassIsRead() {
    const Class c = collect({klass_, home_, scratch_.filePath("missing")}, lesson_);
    QStringList names;
    for (const Learner &l : c.learners) names << l.name;
    QCOMPARE(names, QStringList({"hostile", "ivan-8b", "maria", "nikol", "petar", "georgi"}));
    QCOMPARE(c.unreadable.size(), 1);
    QCOMPARE(c.unreadable[0].reason, QString("няма такава папка или архив"));

    const Learner *ivan = find(c, "ivan-8b");
    QCOMPARE(ivan->answers[1].source, Source::Saved);
    QCOMPARE(ivan->answers[1].layout, Layout::Answer);
    QCOMPARE(ivan->answers[1].text, QString("Рефлексивна; \"антисиметрична\""));
    QCOMPARE(ivan->answers[3].layout, Layout::ConditionAndAnswer);
    QCOMPARE(ivan->answers[3].text, QString("a ≤ b\r\nα < β"));
    QCOMPARE(ivan->answers[3].firstLine(), QString("a ≤ b"));
    QCOMPARE(ivan->answers[8].source, Source::Report);
    QCOMPARE(ivan->answers[8].text, QString("само в отчета"));
    QVERIFY(ivan->newest.isValid());

    const Learner *maria = find(c, "maria");
    QCOMPARE(maria->answers[2].layout, Layout::AuthorsSolution);
    QCOMPARE(maria->answers[4].text, QString("мехурчето"));

    const Learner *petar = find(c, "petar");
    QCOMPARE(petar->answers.keys(), QList<int>({2, 5}));
    QCOMPARE(petar->answers[2].text, QString("първи ред\r\nЗадача 1\r\nвтори ред"));
    QCOMPARE(petar->answers[5].text, QString("последен отговор"));

    QVERIFY(find(c, "nikol")->answers.isEmpty());
    QCOMPARE(find(c, "georgi")->answers[1].text, QString("от домашната папка"));

    // Each hostile file is listed with its reason; the good one beside them is read.
    const Learner *hostile = find(c, "hostile");
    QCOMPARE(hostile->answers.keys(), QList<int>{7});
    QMap<QString, QString> reasons;
    for (const Unreadable &u : hostile->unreadable) reasons.insert(u.file, u.reason);
    QCOMPARE(reasons.keys(), QStringList({"DROBI_01.TXT", "TAMBO_05.TXT", "TAMBO_06.TXT", "TAMBO_99.TXT"}));
    QCOMPARE(reasons["DROBI_01.TXT"], QString("файлът е от друг урок (DROBI)"));
    QCOMPARE(reasons["TAMBO_05.TXT"], QString("файлът не е текст"));
    QVERIFY(reasons["TAMBO_06.TXT"].startsWith("файлът е твърде голям"));
    QCOMPARE(reasons["TAMBO_99.TXT"], QString("урокът няма задача 99"));
  }

  // The archive the README's tar line makes: /home/*/Velmo, each folder its user's.
  void anArchiveOfHomesIsRead() {
    const QString root = scratch_.filePath("archive-root");
    put(root + "/home/ivan/Velmo/TAMBO_01.TXT", cp1251("в архива"));
    put(root + "/home/ivan/Velmo/TAMBO_02.TXT", QByteArray(kMaxFileBytes + 5, 'x'));
    put(root + "/home/maria/Velmo/otgovori@urok.invalid", cp1251(report({{4, "отговор в отчета"}})));
    put(root + "/home/maria/notes.txt", "not the lesson's");
    const QString tar = scratch_.filePath("answers.tar");
    auto run = [](const QStringList &arguments) {
      QProcess p;
      p.start("tar", arguments);
      return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    QVERIFY(run({"-cf", tar, "--owner=ivan", "--group=ivan", "-C", root, "home/ivan"}));
    QVERIFY(run({"-rf", tar, "--owner=maria", "--group=maria", "-C", root, "home/maria"}));
    QCOMPARE(QProcess::execute("gzip", {"-9f", tar}), 0);
    const QString archive = tar + ".gz";
    QVERIFY(QFileInfo::exists(archive));

    const Class c = collect({archive}, lesson_);
    QVERIFY(c.unreadable.isEmpty());
    QCOMPARE(c.learners.size(), 2);
    QCOMPARE(c.learners[0].name, QString("ivan"));
    QCOMPARE(c.learners[0].answers[1].text, QString("в архива"));
    QCOMPARE(c.learners[0].unreadable.size(), 1);
    QVERIFY(c.learners[0].unreadable[0].reason.startsWith("файлът е твърде голям"));
    QCOMPARE(c.learners[1].name, QString("maria"));
    QCOMPARE(c.learners[1].answers[4].source, Source::Report);

    // Cut short, and one with no lesson files: told, never fatal.
    QFile whole(archive);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    put(scratch_.filePath("cut.tar.gz"), bytes.left(bytes.size() / 2));
    const Class cut = collect({scratch_.filePath("cut.tar.gz"), archive}, lesson_);
    QCOMPARE(cut.unreadable.size(), 1);
    QVERIFY2(cut.unreadable[0].reason.startsWith("архивът е непълен"), qPrintable(cut.unreadable[0].reason));
    QVERIFY(cut.learners.size() >= 2);
    put(scratch_.filePath("other.tar"), QByteArray(1024, '\0'));
    const Class other = collect({scratch_.filePath("other.tar")}, lesson_);
    QCOMPARE(other.learners.size(), 0);
    QCOMPARE(other.unreadable.size(), 1);
  }

  // Archives of two computers, each with the same account, made by the README's command,
  // and a folder read here: each learner's row says where it came from.
  void learnersOfSeveralComputersAreToldApart() {
    QTemporaryDir dir;
    for (const QString computer : {"pc01", "pc02"}) {
      const QString root = dir.filePath(computer);
      put(root + "/home/ivan/Velmo/TAMBO_01.TXT", cp1251("от " + computer));
      QCOMPARE(QProcess::execute("tar", {"-czf", dir.filePath("отговори-" + computer + "-2026-12-14.tar.gz"), "-C", root,
                                         "home/ivan/Velmo"}),
               0);
    }
    put(dir.filePath("stick/ivan/TAMBO_02.TXT"), cp1251("от флашката"));
    const Class c = collect({dir.filePath("отговори-pc01-2026-12-14.tar.gz"), dir.filePath("отговори-pc02-2026-12-14.tar.gz"),
                             dir.filePath("stick")},
                            lesson_);
    QStringList rows;
    for (const Learner &l : c.learners) rows << l.name + " " + l.origin + " " + l.answers.first().text;
    QCOMPARE(rows, QStringList({"ivan отговори-pc01-2026-12-14.tar.gz от pc01", "ivan отговори-pc02-2026-12-14.tar.gz от pc02",
                                "ivan " + QSysInfo::machineHostName() + " от флашката"}));
    const QStringList lines = QString::fromUtf8(csv(c.learners)).split("\r\n");
    QVERIFY(lines[0].endsWith(";\"Компютър или архив\""));
    QVERIFY2(lines[1].endsWith(";\"отговори-pc01-2026-12-14.tar.gz\""), qPrintable(lines[1]));
    QVERIFY(lines[2].endsWith(";\"отговори-pc02-2026-12-14.tar.gz\""));
  }

  // A zip from another system's "compressed folder", hard links and a member given twice
  // in a tar, and the same folder or archive given twice: each learner once, and said.
  void archivesOfEveryKindAndInputsGivenTwice() {
    if (QStandardPaths::findExecutable("bsdtar").isEmpty()) QSKIP("bsdtar is not installed (Debian package libarchive-tools)");
    QTemporaryDir dir;
    const QString at = dir.path();
    put(at + "/ivan/TAMBO_01.TXT", cp1251("от zip"));
    put(at + "/ivan/TAMBO_02.TXT", cp1251("второ"));
    QCOMPARE(QProcess::execute("bsdtar", {"-a", "-cf", at + "/ivan.zip", "-C", at, "ivan"}), 0);
    // A hard link: the second name carries no contents of its own in the tar.
    put(at + "/maria/TAMBO_03.TXT", cp1251("твърда връзка"));
#ifndef Q_OS_WIN
    QCOMPARE(::link(QFile::encodeName(at + "/maria/TAMBO_03.TXT").constData(), QFile::encodeName(at + "/maria/TAMBO_04.TXT").constData()), 0);
#endif
    QCOMPARE(QProcess::execute("tar", {"-cf", at + "/maria.tar", "-C", at, "maria"}), 0);
    put(at + "/maria/TAMBO_03.TXT", cp1251("по-късно добавен"));
    QCOMPARE(QProcess::execute("tar", {"-rf", at + "/maria.tar", "-C", at, "maria/TAMBO_03.TXT"}), 0);

    Collector collector(lesson_);
    collector.add({at + "/ivan.zip", at + "/maria.tar", at + "/maria.tar", at + "/ivan", at + "/./ivan"});
    const Class &c = collector.result();
    QStringList names;
    for (const Learner &l : c.learners) names << l.name;
    QCOMPARE(names, QStringList({"ivan", "maria", "ivan"}));
    QCOMPARE(c.learners[0].answers[1].text, QString("от zip"));
    QCOMPARE(c.learners[1].answers[4].text, QString("твърда връзка"));
    QCOMPARE(c.learners[1].answers[3].text, QString("по-късно добавен"));
    QVERIFY(c.unreadable.isEmpty());
    QStringList warned;
    for (const Unreadable &w : c.warnings) warned << w.file + " " + w.reason;
    QCOMPARE(warned.size(), 3);
    QVERIFY2(warned[0].contains("maria/TAMBO_03.TXT е в архива повече от веднъж: взет е последният"), qPrintable(warned.join("\n")));
    QVERIFY(warned[1].startsWith(at + "/maria.tar вече е прочетен"));
    QVERIFY(warned[2].startsWith(at + "/./ivan вече е прочетена"));
    QCOMPARE(collector.inputs(), QStringList({at + "/ivan.zip", at + "/maria.tar", at + "/ivan"}));
  }

  // A home that holds the lesson's own folder is read through it, whatever the home
  // holds beside it (the teacher's saved configuration, answers of a lesson started in the
  // home), on disk and in an archive, given as /home or as the home itself.
  void aHomeIsReadThroughItsLessonFolder_data() {
    QTest::addColumn<Files>("files");       // below home/
    QTest::addColumn<QString>("given");     // what is collected: a path below the scratch folder, or "archive"
    QTest::addColumn<QStringList>("names");  // the learners, with their answers' first lines
    QTest::addColumn<QStringList>("warned");
    const QByteArray configuration(600, '\0');
    const Files withConfiguration{{"ana/TAMBO.UFG", configuration}, {"ana/Velmo/TAMBO_01.TXT", cp1251("от Velmo")},
                                  {"boris/Velmo/TAMBO_02.TXT", cp1251("на Борис")}};
    QTest::newRow("a configuration beside it") << withConfiguration << "home" << QStringList{"ana: от Velmo", "boris: на Борис"}
                                               << QStringList{};
    QTest::newRow("the home given itself") << withConfiguration << "home/ana" << QStringList{"ana: от Velmo"} << QStringList{};
    QTest::newRow("in an archive") << withConfiguration << "archive" << QStringList{"ana: от Velmo", "boris: на Борис"}
                                   << QStringList{};
    const Files withAnswers{{"ana/TAMBO_03.TXT", cp1251("в домашната")}, {"ana/Velmo/TAMBO_01.TXT", cp1251("от Velmo")}};
    const QString loose = "файловете на урока в самата домашна папка (TAMBO_03.TXT) не са събрани: събира се папката Velmo в нея";
    QTest::newRow("answers beside it") << withAnswers << "home" << QStringList{"ana: от Velmo"} << QStringList{loose};
    QTest::newRow("answers beside it, in an archive") << withAnswers << "archive" << QStringList{"ana: от Velmo"} << QStringList{loose};
    // The teacher's home: a saved configuration and a lesson folder with nothing in it.
    const Files teacher{{"teacher/TAMBO.UFG", configuration}, {"teacher/Velmo/notes.txt", "not the lesson's"},
                        {"boris/Velmo/TAMBO_02.TXT", cp1251("на Борис")}};
    QTest::newRow("the teacher's home") << teacher << "home" << QStringList{"boris: на Борис"} << QStringList{};
  }
  void aHomeIsReadThroughItsLessonFolder() {
    QFETCH(Files, files);
    QFETCH(QString, given);
    QFETCH(QStringList, names);
    QFETCH(QStringList, warned);
    QTemporaryDir dir;
    for (auto it = files.cbegin(); it != files.cend(); ++it) put(dir.filePath("home/" + it.key()), it.value());
    QString path = dir.filePath(given);
    if (given == "archive") {
      path = dir.filePath("homes.tar.gz");
      QCOMPARE(QProcess::execute("tar", {"-czf", path, "-C", dir.path(), "home"}), 0);
    }
    const Class c = collect({path}, lesson_);
    QStringList read;
    for (const Learner &l : c.learners) {
      if (l.answers.isEmpty()) read << l.name + ": (нищо)";
      for (const Answer &a : l.answers) read << l.name + ": " + a.firstLine();
    }
    QCOMPARE(read, names);
    QStringList said;
    for (const Unreadable &w : c.warnings) said << w.reason;
    QCOMPARE(said, warned);
    QVERIFY(c.unreadable.isEmpty());
  }

  // The command says what it could not read and ends with a status a script can check:
  // 3 when it wrote the class but something was not read whole.
  void theCommandSaysWhatItCouldNotRead() {
    QTemporaryDir dir;
    // The class, then data that does not pack: cut in the data, the class was read.
    QByteArray noise(256 * 1024, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919 + (i >> 8) * 104729) % 251);
    put(dir.filePath("noise/data.bin"), noise);
    QCOMPARE(QProcess::execute("tar", {"-cf", dir.filePath("whole.tar"), "-C", klass_, "."}), 0);
    QCOMPARE(QProcess::execute("tar", {"-rf", dir.filePath("whole.tar"), "-C", dir.path(), "noise"}), 0);
    QCOMPARE(QProcess::execute("gzip", {dir.filePath("whole.tar")}), 0);
    const QString cut = dir.filePath("cut.tar.gz");
    QFile in(dir.filePath("whole.tar.gz"));
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    put(cut, bytes.left(bytes.size() * 3 / 4));
    const Finished damaged = runProgram(QStringLiteral(NASTROJKA_PATH), {"collect", "--csv", dir.filePath("out.csv"), cut});
    QCOMPARE(damaged.exitCode, 3);
    QVERIFY2(damaged.err.contains("архивът е непълен"), qPrintable(damaged.err));
    QVERIFY(QFileInfo::exists(dir.filePath("out.csv")));

    put(dir.filePath("one/TAMBO_01.TXT"), cp1251("един"));
    const Finished one = runProgram(QStringLiteral(NASTROJKA_PATH), {"collect", "--csv", dir.filePath("one.csv"), dir.filePath("one")});
    QCOMPARE(one.exitCode, 0);
    QVERIFY2(one.err.contains(": 1 ученик.\n"), qPrintable(one.err));

    const Finished help = runProgram(QStringLiteral(NASTROJKA_PATH), {"--help"});
    QVERIFY(help.out.contains("TAMBO.UFG в текущата папка"));
    QVERIFY(!help.out.contains("<identity>"));
  }

  // Without any configuration among the folders, every task of the lesson.
  void withoutAConfigurationEveryTaskIsAColumn() {
    Learner l;
    l.answers.insert(3, Answer{Source::Saved, Layout::Answer, "x", "TAMBO_03.TXT", {}});
    QCOMPARE(Table({l}, lesson_.tasks).columns().size(), lesson_.tasks);
    l.offered = 2;
    QCOMPARE(Table({l}, lesson_.tasks).columns(), QList<int>({1, 2, 3}));
  }

  void theTableSortsFiltersAndRenames() {
    const Class c = collect({klass_}, lesson_);
    Table table(c.learners, lesson_.tasks);
    auto names = [&] {
      QStringList out;
      for (int r = 0; r < table.rowCount(); ++r) out << table.learner(r).name;
      return out;
    };
    QCOMPARE(names(), QStringList({"hostile", "ivan-8b", "maria", "nikol", "petar"}));
    // The tasks maria's configuration offered.
    QCOMPARE(table.columns().size(), 8);
    QCOMPARE(find(c, "maria")->offered, 8);
    QCOMPARE(find(c, "nikol")->offered, 0);  // a file of zeros is no configuration
    table.setOnlyAnswered(true);
    QCOMPARE(table.columns(), QList<int>({1, 2, 3, 4, 5, 7, 8}));

    // Task 2: maria's saved solution, then petar's answer only in the report, then the rest.
    table.sortBy(2);
    QCOMPARE(names().mid(0, 2), QStringList({"maria", "petar"}));
    table.sortBy(2, false);
    QCOMPARE(names().mid(3, 2), QStringList({"petar", "maria"}));
    table.sortBy(0, false);
    QCOMPARE(names().first(), QString("petar"));

    // A rename keeps the answers and the order by name.
    table.sortBy(0);
    table.rename(1, "  Иван Петров, 8б ");
    QCOMPARE(names().last(), QString("Иван Петров, 8б"));
    QCOMPARE(table.cell(table.rowCount() - 1, 1).text, QString("Рефлексивна; \"антисиметрична\""));
    table.rename(0, "   ");
    QCOMPARE(names().first(), QString("hostile"));
    QCOMPARE(table.cell(0, 6).source, Source::None);
  }

  // Whatever the answer field lets a learner type is read back: a saved answer, the
  // report and the journal with every answer at the field's limit, in characters that
  // take the most bytes.
  void answersAtTheFieldsLimitAreRead() {
    const QString longest = QString(answer_limit::kCharacters, QChar(0x4E2D));
    const QString folder = scratch_.filePath("at-the-limit/petar");
    const QString condition = QString(2000, QChar(0x44F));
    put(folder + "/TAMBO_01.TXT", utf8WithMark(answer_file::contents(1, condition, longest + "1", QString())));
    QMap<int, QString> all;
    for (int task = 1; task <= lesson_.tasks; ++task) all.insert(task, longest + QString::number(task));
    put(folder + "/otgovori@urok.invalid", utf8WithMark(report(all)));
    journal::Record record;
    record.identity = "TAMBO";
    record.written = QDateTime::currentDateTime().addSecs(-60);
    for (int task = 1; task <= journal::kLastTask; ++task) record.entries << journal::Entry{task, longest, record.written};
    put(folder + "/TAMBO.jrn", journal::format(record));

    const Class c = collect({scratch_.filePath("at-the-limit")}, lesson_);
    QCOMPARE(c.learners.size(), 1);
    const Learner &petar = c.learners.first();
    QVERIFY2(petar.unreadable.isEmpty(), qPrintable(petar.unreadable.value(0).file + ": " + petar.unreadable.value(0).reason));
    QCOMPARE(petar.answers.size(), lesson_.tasks);
    for (int task = 1; task <= lesson_.tasks; ++task) {
      // The newest of the three texts is shown; each of them is the whole answer.
      const QString &shown = petar.answers[task].text;
      QVERIFY2(shown == longest || shown == longest + QString::number(task) || (task == 1 && shown == longest + "1"),
               qPrintable(QString("task %1: %2 characters").arg(task).arg(shown.size())));
    }
  }

  void textIsDecodedAsTheLessonWritesIt_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");  // null: not text
    QTest::newRow("code page") << cp1251("Задача") << "Задача";
    QTest::newRow("UTF-8 with a mark") << utf8WithMark("α ≤ β") << "α ≤ β";
    QTest::newRow("broken UTF-8") << QByteArray("\xEF\xBB\xBF\xC3\x28") << QString();
    QTest::newRow("NUL bytes") << QByteArray("ab\0cd", 5) << QString();
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("UTF-8 without a mark") << QString("α ≤ β, Задача").toUtf8() << "α ≤ β, Задача";
    QTest::newRow("the code page, not valid UTF-8") << cp1251("ъгъл") << "ъгъл";
  }
  void textIsDecodedAsTheLessonWritesIt() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const std::optional<QString> decoded = decodeText(bytes);
    QCOMPARE(decoded.has_value(), !text.isNull());
    if (decoded) QCOMPARE(*decoded, text);
  }

  void theReportIsSplitByItsTasks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("tasks");
    QTest::addColumn<QStringList>("answers");
    const QString head = "Има въведен текст по следните задачи:\r\n";
    QTest::newRow("two") << head + "Задача 1\r\nпърво е\r\nЗадача 3\r\nтрето е\r\n" << QList<int>{1, 3}
                         << QStringList{"първо е", "трето е"};
    QTest::newRow("a piece too short to be reported")
        << head + "Задача 1\r\nедно\r\nЗадача 3\r\nтрето е\r\n" << QList<int>{1} << QStringList{"едно\r\nЗадача 3\r\nтрето е"};
    QTest::newRow("a falling number is text") << head + "Задача 4\r\nа\r\nЗадача 2\r\nб\r\n" << QList<int>{4}
                                              << QStringList{"а\r\nЗадача 2\r\nб"};
    QTest::newRow("beyond the lesson") << head + "Задача 1\r\nx\r\nЗадача 90\r\ny\r\n" << QList<int>{1}
                                       << QStringList{"x\r\nЗадача 90\r\ny"};
    QTest::newRow("not a report") << QString("Задача 1\r\nедно\r\n") << QList<int>{} << QStringList{};
  }
  void theReportIsSplitByItsTasks() {
    QFETCH(QString, text);
    QFETCH(QList<int>, tasks);
    QFETCH(QStringList, answers);
    const QMap<int, ReportAnswer> read = readReport(text, 35);
    QCOMPARE(read.keys(), tasks);
    QStringList texts;
    for (const ReportAnswer &a : read) texts << a.text;
    QCOMPARE(texts, answers);
  }

  // Every text a folder holds for a task: the newest is shown, the others are named; an
  // answer only in the journal is shown; a "Задача N" line inside an answer does not
  // make a task of its own where a saved file or the journal tells where it ends, and
  // is marked where nothing does.
  void theNewestTextIsShownAndTheOthersNamed_data() {
    QTest::addColumn<Files>("files");  // name → contents
    QTest::addColumn<Ages>("ages");           // name → minutes before now
    QTest::addColumn<int>("task");
    QTest::addColumn<int>("source");  // Source, or -1 for no answer at all
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("others");
    QTest::addColumn<int>("uncertainAfter");
    const QString saved = "TAMBO_01.TXT";
    const QString reportName = "otgovori@urok.invalid";
    auto journalOf = [](const QMap<int, QString> &answers, int minutesAgo) {
      journal::Record r;
      r.identity = "TAMBO";
      r.written = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
      for (auto it = answers.cbegin(); it != answers.cend(); ++it) r.entries.append({it.key(), it.value(), r.written});
      return journal::format(r);
    };
    QTest::newRow("a newer report over an older saved file")
        << Files{{saved, cp1251("старият отговор")}, {reportName, cp1251(report({{1, "новият, по-дълъг отговор"}}))}}
        << Ages{{saved, 30}, {reportName, 5}} << 1 << int(Source::Report) << "новият, по-дълъг отговор" << 1 << 0;
    QTest::newRow("a newer saved file over an older report")
        << Files{{saved, cp1251("записан след изхода")}, {reportName, cp1251(report({{1, "от предишния час"}}))}}
        << Ages{{saved, 5}, {reportName, 30}} << 1 << int(Source::Saved) << "записан след изхода" << 1 << 0;
    QTest::newRow("the same text saved and reported")
        << Files{{saved, cp1251("един и същ отговор")}, {reportName, cp1251(report({{1, "един и същ отговор"}}))}}
        << Ages{{saved, 30}, {reportName, 5}} << 1 << int(Source::Saved) << "един и същ отговор" << 0 << 0;
    QTest::newRow("only in the journal")
        << Files{{"TAMBO.jrn", journalOf({{2, "написано преди звънеца"}}, 3)}} << Ages{} << 2
        << int(Source::Journal) << "написано преди звънеца" << 0 << 0;
    QTest::newRow("the journal kept after \"Не\"")
        << Files{{"TAMBO.jrn.old", journalOf({{3, "от стария дневник"}}, 50)}} << Ages{} << 3
        << int(Source::Journal) << "от стария дневник" << 0 << 0;
    QTest::newRow("a journal set aside with its time")
        << Files{{"TAMBO.jrn.2026-12-14-1015.old", journalOf({{4, "оставен настрана"}}, 70)}} << Ages{} << 4
        << int(Source::Journal) << "оставен настрана" << 0 << 0;
    QTest::newRow("the journal after a saved file")
        << Files{{saved, cp1251("записаното")}, {"TAMBO.jrn", journalOf({{1, "записаното и още"}}, 2)}}
        << Ages{{saved, 20}} << 1 << int(Source::Journal) << "записаното и още" << 1 << 0;
    const QString inner = "първи ред\r\nЗадача 5\r\nвтори ред";
    QTest::newRow("a task line inside a saved answer")
        << Files{{"TAMBO_02.TXT", cp1251(inner)}, {reportName, cp1251(report({{2, inner}}))}}
        << Ages{{"TAMBO_02.TXT", 30}, {reportName, 5}} << 5 << -1 << QString() << 0 << 0;
    QTest::newRow("the saved answer holds all of it")
        << Files{{"TAMBO_02.TXT", cp1251(inner)}, {reportName, cp1251(report({{2, inner}}))}}
        << Ages{{"TAMBO_02.TXT", 30}, {reportName, 5}} << 2 << int(Source::Saved) << inner << 0 << 0;
    QTest::newRow("a task line inside a journaled answer")
        << Files{{"TAMBO.jrn", journalOf({{2, inner}}, 60)}, {reportName, cp1251(report({{2, inner}}))}}
        << Ages{{reportName, 5}} << 5 << -1 << QString() << 0 << 0;
    QTest::newRow("a task line inside a report-only answer")
        << Files{{reportName, cp1251(report({{2, inner}}))}} << Ages{} << 5
        << int(Source::Report) << "втори ред" << 0 << 2;
    const QString shortStart = "ab\r\nЗадача 5\r\nвтори ред";
    QTest::newRow("a task line after a piece too short to be reported")
        << Files{{reportName, cp1251(report({{2, shortStart}}))}} << Ages{} << 2 << int(Source::Report) << shortStart << 0 << 0;
    QTest::newRow("the first answer of a report is certain")
        << Files{{reportName, cp1251(report({{2, inner}}))}} << Ages{} << 2
        << int(Source::Report) << "първи ред" << 0 << 0;
  }
  void theNewestTextIsShownAndTheOthersNamed() {
    QFETCH(Files, files);
    QFETCH(Ages, ages);
    QFETCH(int, task);
    QFETCH(int, source);
    QFETCH(QString, text);
    QFETCH(int, others);
    QFETCH(int, uncertainAfter);
    QTemporaryDir dir;
    const QString folder = dir.filePath("learner");
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
      put(folder + "/" + it.key(), it.value());
      QFile f(folder + "/" + it.key());
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * ages.value(it.key(), 1)), QFileDevice::FileModificationTime));
    }
    const Class c = collect({folder}, lesson_);
    QCOMPARE(c.learners.size(), 1);
    QVERIFY2(c.learners[0].unreadable.isEmpty(), qPrintable(c.learners[0].unreadable.value(0).reason));
    const Answer a = c.learners[0].answers.value(task);
    if (source < 0) {
      QCOMPARE(a.source, Source::None);
      return;
    }
    QCOMPARE(int(a.source), source);
    QCOMPARE(a.text, text);
    QCOMPARE(a.others.size(), others);
    QCOMPARE(a.uncertainAfter, uncertainAfter);
    // Where it comes from, and what else there is, is said.
    if (others > 0) QVERIFY(a.notes().join("\n").contains("има и друг, по-стар текст"));
    if (source == int(Source::Journal) && others == 0) QCOMPARE(a.sourceName(), QString("само в дневника"));
    if (uncertainAfter > 0) QVERIFY(a.notes().join("\n").contains("границата не е сигурна"));
  }

  // The bytes a spreadsheet program opens with Cyrillic intact.
  void theSpreadsheetIsQuotedAndMarked() {
    Learner l;
    l.name = "ivan-8b";
    l.folder = "/home/ivan/Velmo";
    Answer a;
    a.source = Source::Saved;
    a.text = "a;b \"c\"\r\nd";
    a.file = "TAMBO_01.TXT";
    a.time = QDateTime(QDate(2026, 12, 14), QTime(9, 5));
    l.answers.insert(1, a);
    Answer r;
    r.source = Source::Report;
    r.text = "=1+1 😀";  // one character for the face, as a person counts it
    r.file = "otgovori@urok.invalid";
    r.time = QDateTime(QDate(2026, 12, 14), QTime(9, 40));
    l.answers.insert(2, r);
    l.origin = "pc07";
    Learner none;
    none.name = "@nikol";
    none.folder = "/home/nikol/Velmo";
    none.origin = "отговори-pc03-2026-12-14.tar.gz";
    const QByteArray bytes = csv({l, none});
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    QCOMPARE(text, QString("\"Ученик\";\"Папка\";\"Задача\";\"Откъде\";\"Вид\";\"Знаци\";\"Файл\";\"Време\";\"Бележка\";\"Отговор\";"
                           "\"Компютър или архив\"\r\n"
                           "\"ivan-8b\";\"/home/ivan/Velmo\";\"1\";\"записан файл\";\"отговор\";\"10\";\"TAMBO_01.TXT\";"
                           "\"2026-12-14 09:05\";\"\";\"a;b \"\"c\"\"\r\nd\";\"pc07\"\r\n"
                           "\"ivan-8b\";\"/home/ivan/Velmo\";\"2\";\"само в отчета\";\"отговор\";\"6\";\"otgovori@urok.invalid\";"
                           "\"2026-12-14 09:40\";\"\";\"'=1+1 😀\";\"pc07\"\r\n"
                           "\"'@nikol\";\"/home/nikol/Velmo\";\"\";\"няма отговори\";\"\";\"0\";\"\";\"\";\"\";\"\";"
                           "\"отговори-pc03-2026-12-14.tar.gz\"\r\n"));
  }

  // What a spreadsheet would take for a formula starts with an apostrophe; every field
  // is quoted, so no separator a spreadsheet guesses splits it.
  void aFieldIsNeverAFormulaNorSplit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "отговор" << "\"отговор\"";
    QTest::newRow("comma and tab inside") << "a, b\tc" << "\"a, b\tc\"";
    QTest::newRow("a formula") << "=HYPERLINK(\"x\")" << "\"'=HYPERLINK(\"\"x\"\")\"";
    QTest::newRow("plus") << "+7" << "\"'+7\"";
    QTest::newRow("minus") << "-1" << "\"'-1\"";
    QTest::newRow("at") << "@SUM(1)" << "\"'@SUM(1)\"";
    QTest::newRow("a leading tab") << "\t=1" << "\"'\t=1\"";
    QTest::newRow("a leading CR") << "\r=1" << "\"'\r=1\"";
    QTest::newRow("empty") << "" << "\"\"";
  }
  void aFieldIsNeverAFormulaNorSplit() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(csvField(text), field);
  }

  void theCommandWritesTheSpreadsheet() {
    const Finished out = runProgram(QStringLiteral(NASTROJKA_PATH), {"collect", klass_});
    QCOMPARE(out.exitCode, 0);
    // (The mark is taken off as the output is read.)
    const QString table = out.out.startsWith(QChar(0xFEFF)) ? out.out.mid(1) : out.out;
    QVERIFY(table.startsWith("\"Ученик\";"));
    QVERIFY2(out.out.contains("\"petar\";\"" + klass_ + "/petar\";\"5\";\"само в отчета\";\"отговор\";\"16\";\"kodirani.otgovori@urok.invalid\";"),
             qPrintable(out.out));
    QVERIFY2(out.err.contains("TAMBO_05.TXT“: файлът не е текст"), qPrintable(out.err));

    const QString file = scratch_.filePath("class.csv");
    QCOMPARE(runProgram(QStringLiteral(NASTROJKA_PATH), {"collect", "--csv", file, klass_}).exitCode, 0);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(bytes.mid(3)), table);

    // Without a display, as over a remote terminal.
    QProcessEnvironment headless = QProcessEnvironment::systemEnvironment();
    headless.remove("DISPLAY");
    headless.remove("QT_QPA_PLATFORM");
    const QString pdf = scratch_.filePath("class.pdf");
    const Finished printed = runProgram(QStringLiteral(NASTROJKA_PATH), {"collect", "--pdf", pdf, klass_}, headless);
    QCOMPARE(printed.exitCode, 0);
    QVERIFY(printed.out.isEmpty());
    QFile pdfFile(pdf);
    QVERIFY(pdfFile.open(QIODevice::ReadOnly));
    QVERIFY(pdfFile.read(5) == "%PDF-");

    const Finished none = runProgram(QStringLiteral(NASTROJKA_PATH), {"collect", home_ + "/teacher"});
    QCOMPARE(none.exitCode, 1);
    QVERIFY(none.err.contains("Не е намерена нито една папка на урока."));
  }
};

QTEST_MAIN(ClassAnswersTest)
#include "class_answers_test.moc"
