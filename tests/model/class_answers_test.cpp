// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a class's answers: a fixture class of six learners whose folders hold what the
// lesson writes, in both code pages and all three layouts, and what it does not.
#include "model/answer_file.h"
#include "model/answers_report.h"
#include "model/class_answers.h"
#include "content/item_list.h"
#include "support/class_fixture.h"
#include "support/process.h"
#include "support/test_lesson.h"
#include "ui/code_page.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace class_answers;

namespace {

using namespace classfixture;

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

  void textIsDecodedAsTheLessonWritesIt_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");  // null: not text
    QTest::newRow("code page") << cp1251("Задача") << "Задача";
    QTest::newRow("UTF-8 with a mark") << utf8WithMark("α ≤ β") << "α ≤ β";
    QTest::newRow("broken UTF-8") << QByteArray("\xEF\xBB\xBF\xC3\x28") << QString();
    QTest::newRow("NUL bytes") << QByteArray("ab\0cd", 5) << QString();
    QTest::newRow("empty") << QByteArray() << "";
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
    QTest::newRow("two") << head + "Задача 1\r\nедно\r\nЗадача 3\r\nтри\r\n" << QList<int>{1, 3} << QStringList{"едно", "три"};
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

  // The bytes a spreadsheet program opens with Cyrillic intact.
  void theSpreadsheetIsQuotedAndMarked() {
    Learner l;
    l.name = "ivan-8b";
    Answer a;
    a.source = Source::Saved;
    a.text = "a;b \"c\"\r\nd";
    a.file = "TAMBO_01.TXT";
    a.time = QDateTime(QDate(2026, 12, 14), QTime(9, 5));
    l.answers.insert(1, a);
    Answer r;
    r.source = Source::Report;
    r.text = "плюс";
    l.answers.insert(2, r);
    const QByteArray bytes = csv({l});
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    QCOMPARE(text, QString("\"Ученик\";\"Папка\";\"Задача\";\"Откъде\";\"Вид\";\"Знаци\";\"Файл\";\"Време\";\"Бележка\";\"Отговор\"\r\n"
                           "\"ivan-8b\";\"\";\"1\";\"записан файл\";\"отговор\";\"10\";\"TAMBO_01.TXT\";\"2026-12-14 09:05\";\"\";\"a;b \"\"c\"\"\r\nd\"\r\n"
                           "\"ivan-8b\";\"\";\"2\";\"само в отчета\";\"отговор\";\"4\";\"\";\"\";\"\";\"плюс\"\r\n"));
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
