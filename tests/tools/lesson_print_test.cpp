// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson on paper: the learner's handout holds every point, picture and task and no
// key, the teacher's printout adds the course of the lesson with its keys, the hints and
// the author's solutions; from the command line and from the setup window.
#include "content/content_store.h"
#include "lesson_print.h"
#include "model/class_answers.h"
#include "setup_window.h"
#include "support/process.h"
#include "support/test_lesson.h"
#include "ui/message_box.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a reader of the PDF finds in it: its text with every run of blanks and line
// breaks as one blank, and how many pictures it holds.
struct Read {
  QString text;
  int pictures = 0;
};

QString run(const QString &program, const QStringList &arguments) {
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

Read readPdf(const QByteArray &pdf, const QString &folder, const QString &name) {
  const QString file = folder + QLatin1Char('/') + name;
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size()) return {};
  out.close();
  Read read;
  read.text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).simplified();
  // One line for each picture, after two lines of headings.
  read.pictures = int(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).trimmed().split('\n').size()) - 2;
  return read;
}

// A line of the lesson as it reads in the PDF: blanks folded, and no longer than a
// line of the page wraps it (a long line may be broken inside a word).
QString fragment(const QString &line) { return line.simplified().left(40).section(QLatin1Char(' '), 0, -2); }

}  // namespace

class LessonPrintTest : public QObject {
  Q_OBJECT

  ContentStore content_ = TestLesson::storedContent();
  QTemporaryDir scratch_;
  Read learner_, teacher_;
  int learnerPages_ = 0;

 private Q_SLOTS:
  void initTestCase() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdfimages").isEmpty())
      QSKIP("pdftotext and pdfimages are not installed (Debian package poppler-utils)");
    const pdf_pages::Printed learner = lesson_print::print(content_, lesson_print::For::Learner);
    const pdf_pages::Printed teacher = lesson_print::print(content_, lesson_print::For::Teacher);
    QVERIFY2(!learner.pdf.isEmpty(), qPrintable(learner.error));
    QVERIFY2(!teacher.pdf.isEmpty(), qPrintable(teacher.error));
    QVERIFY(teacher.pages > learner.pages);
    learnerPages_ = learner.pages;
    learner_ = readPdf(learner.pdf, scratch_.path(), "learner.pdf");
    teacher_ = readPdf(teacher.pdf, scratch_.path(), "teacher.pdf");
    QVERIFY(!learner_.text.isEmpty() && !teacher_.text.isEmpty());
  }

  // Everything a learner reads in the lesson is on paper, for both.
  void everyPointAndTaskIsPrinted_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("text");
    QTest::newRow("the topic") << "topic" << content_.Plan_Velmo(0).item(0);
    const ItemList &plan = content_.Plan_Velmo(0);
    for (int k = 1; k < plan.count(); ++k) {
      const QString text = content_.Podtochki(k);
      QTest::addRow("point %d: heading", k) << "point" << text.section("\r\n", 0, 0).trimmed();
      QTest::addRow("point %d: its last line", k) << "point" << fragment(text.trimmed().section("\r\n", -1));
    }
    const class_answers::Lesson lesson = class_answers::Lesson::of(content_);
    for (int t = 1; t <= 8; ++t) {
      QTest::addRow("task %d", t) << "task" << QString("Задача %1").arg(t);
      QTest::addRow("task %d: its condition", t) << "task" << fragment(lesson.conditions.value(t).section("\r\n", 1, 1));
    }
    QTest::newRow("the extra material's starter") << "extra" << "8. Заготовка за задачите с матрица";
  }
  void everyPointAndTaskIsPrinted() {
    QFETCH(QString, text);
    QVERIFY(!text.isEmpty());
    QVERIFY2(learner_.text.contains(text), qPrintable(text));
    QVERIFY2(teacher_.text.contains(text), qPrintable(text));
  }

  // The learner's handout carries no key, no hint and no author's solution; the
  // teacher's carries them all.
  void onlyTheTeachersPrintoutHasTheKeys_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("the course of the lesson") << "Приложение за учителя: отговори на упражненията";
    QTest::newRow("a key of point 1") << "2) соба, сок, сорт, сортиране.";
    QTest::newRow("a key of the extra material") << fragment("1) 5 – двойките (2, 1), (5, 1), (5, 4), (5, 3) и (4, 3).");
    QTest::newRow("a hint") << fragment(content_.Uslowie_L(1).value(0));
    QTest::newRow("the author's solution") << "Решение на автора";
    QTest::newRow("the aims") << "Цел на урока";
  }
  void onlyTheTeachersPrintoutHasTheKeys() {
    QFETCH(QString, text);
    QVERIFY2(teacher_.text.contains(text), qPrintable(text));
    QVERIFY2(!learner_.text.contains(text), qPrintable(text));
  }

  // The pictures the points and tasks show are printed with them: points 2, 2а, 2б, 2в
  // and 3, and tasks 2, 3 and 4.
  void thePicturesArePrinted() {
    QCOMPARE(learner_.pictures, 8);
    QVERIFY(teacher_.pictures >= 8);
  }

  void theCommandWritesThePrintout_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    QTest::newRow("the learner's") << QStringList{"print", "--pdf", "@"} << 0 << "Урокът за ученика";
    QTest::newRow("the teacher's") << QStringList{"print", "--teacher", "--pdf", "@"} << 0 << "Урокът за учителя";
    QTest::newRow("another lesson's") << QStringList{"--lesson", SECOND_LESSON, "print", "--pdf", "@"} << 0 << "Урокът за ученика";
    QTest::newRow("a lesson that is not there") << QStringList{"--lesson", "/no/such/lesson", "print", "--pdf", "@"} << 1
                                                << "не е намерен";
    QTest::newRow("no file") << QStringList{"print"} << 2 << "print иска --pdf";
    QTest::newRow("--teacher with another command") << QStringList{"collect", "--teacher", "."} << 2 << "--teacher";
    QTest::newRow("into a folder that is not there") << QStringList{"print", "--pdf", "@/няма/урок.pdf"} << 1 << "не е записан";
  }
  void theCommandWritesThePrintout() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    const QString file = scratch_.filePath("command.pdf");
    QFile::remove(file);
    for (QString &a : arguments) a.replace("@", file);
    const Finished r = runProgram(QStringLiteral(NASTROJKA_PATH), arguments);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(said), qPrintable(r.err));
    if (exitCode == 0) {
      QFile pdf(file);
      QVERIFY(pdf.open(QIODevice::ReadOnly));
      QVERIFY(pdf.read(5) == "%PDF-");
    }
  }

  // "Файл → Печат на урока…" in the setup window, where the teacher chooses the file.
  void theSetupWindowPrintsTheLesson() {
    SetupPlatform p;
    p.messageBox = std::make_unique<ScriptedMessageBox>();
    const QString file = scratch_.filePath("from-the-window.pdf");
    QString offered;
    p.chooseFile = [&](const QString &, const QString &suggested, const QString &, bool save) {
      offered = suggested;
      return save ? file : QString();
    };
    SetupWindow w(std::move(p), content_);
    const QAction *print = nullptr;
    for (QAction *a : w.findChildren<QAction *>())
      if (a->text() == QStringLiteral("&Печат на урока…")) print = a;
    QVERIFY(print);
    const_cast<QAction *>(print)->trigger();
    QVERIFY(offered.endsWith("урок-за-ученика.pdf"));
    QVERIFY2(w.status().contains("Урокът за ученика") && w.status().contains(QString::number(learnerPages_)), qPrintable(w.status()));
    QVERIFY(QFile::exists(file));
  }
};

QTEST_MAIN(LessonPrintTest)
#include "lesson_print_test.moc"
