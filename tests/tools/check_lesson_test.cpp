// SPDX-License-Identifier: GPL-3.0-or-later
// "nastrojka check-lesson": a teacher's lesson folder checked before the lesson, every
// fault named at once with its file.
#include "support/lesson_copy.h"
#include "support/process.h"

#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

const QString kSecondLesson = QStringLiteral(SECOND_LESSON);

Finished check(const QString &folder) {
  return runProgram(QStringLiteral(NASTROJKA_PATH), {QStringLiteral("check-lesson"), folder});
}

// A break of the copy: a file written anew, or removed when `bytes` is null.
struct Break {
  QString file;
  QByteArray bytes;
};

}  // namespace

Q_DECLARE_METATYPE(QList<Break>)

class CheckLessonTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void anIntactCopySaysWhatItHolds() {
    LessonCopy copy(kSecondLesson);
    const Finished f = check(copy.dir.path());
    QCOMPARE(f.exitCode, 0);
    QVERIFY2(f.out.contains("е наред: „Обикновени дроби“, 3 точки, 2 задачи, 5 термина"), qPrintable(f.out));
    QVERIFY2(f.out.contains("DROBI.UFG"), qPrintable(f.out));
    QCOMPARE(f.err, QString());
  }

  // Each row breaks the copy and names the faults the check must report, each as
  // "<file>: <reason>", all in one run.
  void everyFaultIsNamedAtOnce_data() {
    QTest::addColumn<QList<Break>>("breaks");
    QTest::addColumn<QStringList>("faults");  // file, then a piece of the reason
    QTest::newRow("a point's text removed")
        << QList<Break>{{"texts/Podtochki/03.txt", {}}}
        << QStringList{"texts/Podtochki/03.txt", "текстът на точка 3 от плана"};
    QTest::newRow("a list that is not JSON")
        << QList<Break>{{"lists/Wremena.json", "{\"elements\": "}}
        << QStringList{"lists/Wremena.json", "неправилен JSON"};
    QTest::newRow("a picture that is none")
        << QList<Break>{{"pictures/g01.gif", "GIF89a"}}
        << QStringList{"pictures/g01.gif", "не е картина"};
    QTest::newRow("the glossary in another code page")
        << QList<Break>{{"texts/Glos/02.txt", "\xc4\xf0\xee\xe1"}}
        << QStringList{"texts/Glos/02.txt", "не е текст в UTF-8"};
    QTest::newRow("a task without its time")
        << QList<Break>{{"lists/Wremena.json",
                         R"({"elements": {"0": ["", "4", "6"], "1": ["", "30"], "2": ["", "3", "4", "5"],
                              "3": [], "4": [], "5": [], "6": []}})"}}
        << QStringList{"lists/Wremena.json", "времето на задача 2"};
    QTest::newRow("three files broken at once")
        << QList<Break>{{"texts/Podtochki/02.txt", {}}, {"lists/glos_All.json", "["}, {"pictures.json", {}}}
        << QStringList{"texts/Podtochki/02.txt", "без пропуск",
                       "lists/glos_All.json", "неправилен JSON",
                       "pictures.json", "няма такъв файл"};
    QTest::newRow("a task without its lines and an empty identity")
        << QList<Break>{{"lists/Uslowie_L.json", R"({"elements": {"0": ["2", "01", "02"], "1": {"lines": "tasks/task_01.txt"}}})"},
                        {"lists/Spi_GR.json", R"({"elements": {"0": [], "1": ["задача", "0", "0"], "2": [""], "3": ["0"]}})"}}
        << QStringList{"lists/Spi_GR.json", "името на урока",
                       "lists/Uslowie_L.json", "редовете на задача 2"};
    QTest::newRow("an example without its output")
        << QList<Break>{{"examples/01/1.in", "3\n"}, {"examples/01/2.in", "4\n"}, {"examples/01/2.out", "4\n"}}
        << QStringList{"examples/01/1.out", "всеки пример има вход (.in) и изход (.out)"};
    QTest::newRow("a comparison nobody knows and a stray file")
        << QList<Break>{{"examples/02/1.in", "1\n"}, {"examples/02/1.out", "1\n"}, {"examples/02/compare", "sorted\n"},
                        {"examples/02/1.txt", "?"}}
        << QStringList{"examples/02/1.txt", "не е файл на пример",
                       "examples/02/compare", "не казва как се сравнява"};
    QTest::newRow("an example too big to be one")
        << QList<Break>{{"examples/01/1.in", QByteArray(1100000, '7')}, {"examples/01/1.out", "7\n"}}
        << QStringList{"examples/01/1.in", "е по-голям от 1 MB"};
    QTest::newRow("examples of a task the lesson does not have")
        << QList<Break>{{"examples/03/1.in", "1\n"}, {"examples/03/1.out", "1\n"}}
        << QStringList{"examples/03", "примери за задача 3, а урокът има задачи само до 2"};
  }
  void everyFaultIsNamedAtOnce() {
    QFETCH(QList<Break>, breaks);
    QFETCH(QStringList, faults);
    LessonCopy copy(kSecondLesson);
    for (const Break &b : breaks) {
      if (b.bytes.isNull()) copy.remove(b.file);
      else copy.write(b.file, b.bytes);
    }
    const Finished f = check(copy.dir.path());
    QCOMPARE(f.exitCode, 1);
    QCOMPARE(f.out, QString());
    const QStringList lines = f.err.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.value(0).contains(QStringLiteral("Грешки: %1.").arg(faults.size() / 2)), qPrintable(f.err));
    for (int i = 0; i < faults.size(); i += 2) {
      const QString line = lines.value(1 + i / 2);
      QVERIFY2(line.contains(copy.path(faults[i]) + ": "), qPrintable(f.err));
      QVERIFY2(line.contains(faults[i + 1]), qPrintable(f.err));
    }
  }

  // A pipe where a file should be is named, not waited on (the check, and the lesson
  // reading the folder, would otherwise never end).
  void aPipeWhereAFileShouldBeIsNamed_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("a list") << "lists/Wremena.json";
    QTest::newRow("a text") << "texts/Glos/01.txt";
    QTest::newRow("a picture") << "pictures/g01.gif";
  }
  void aPipeWhereAFileShouldBeIsNamed() {
#ifdef Q_OS_WIN
    QSKIP("Windows has no FIFOs in folders.");
#else
    QFETCH(QString, file);
    LessonCopy copy(kSecondLesson);
    copy.remove(file);
    QCOMPARE(mkfifo(QFile::encodeName(copy.path(file)).constData(), 0600), 0);
    const Finished f = check(copy.dir.path());
    QCOMPARE(f.exitCode, 1);
    QVERIFY2(f.err.contains(copy.path(file) + ": "), qPrintable(f.err));
    QVERIFY2(f.err.contains("не е обикновен файл"), qPrintable(f.err));
#endif
  }

  void aFolderThatIsNoLessonIsSaidSo() {
    const Finished f = check(QStringLiteral("/nonexistent/lesson"));
    QCOMPARE(f.exitCode, 1);
    QVERIFY2(f.err.contains("няма такава папка"), qPrintable(f.err));
  }
};

QTEST_MAIN(CheckLessonTest)
#include "check_lesson_test.moc"
