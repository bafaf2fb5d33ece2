// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson other than the shipped one: its collections take their size from its data
// files, it runs in the lesson window and the workbench, and a lesson whose files do
// not correspond fails to load, naming the file to mend.
#include "support/lesson_copy.h"
#include "support/config_file.h"
#include "support/input.h"
#include "windows/lesson/velmo.h"
#include "windows/workbench/velmo_n.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Loads a small lesson from a folder of data files and checks how its content reaches the
// collections, the lesson window and the workbench. secondLesson() supplies the content and
// secondLessonConfiguration() the configuration bytes; ConfiguredLesson joins them into a running
// lesson that the test drives by clicks and direct calls of the timer handlers. The load errors
// are provoked on a LessonCopy with one file replaced or removed, so the lesson's own folder stays
// as it was. The last test goes the other way: it extends the compiled-in lesson by a task and
// shows that the sizes follow.
const QString kSecondLesson = QStringLiteral(SECOND_LESSON);

// A copy of a lesson's data files (a folder, or the compiled-in content) that a test may
// spoil.

// The configuration the second lesson's tests use: every flag on but 17 (the plan closes
// while a point's time runs) and 31; both tasks offered and listed, level 1, hint after
// 5 s, 20 s each; every point shown for the shortest time, 2 s.
QByteArray secondLessonConfiguration() {
  ConfigFile f(QStringLiteral("DROBI"));
  // With flag 17 off the plan list is disabled while a point is on show, and the run through the
  // lesson uses that as its sign that a point's time has ended.
  for (int n = 1; n <= 40; ++n) f.flag(n, n == 17 || n == 31 ? 0 : 1);
  // Record 1 holds the number of tasks offered and record 2 the number listed. Both are 2 here, so
  // nothing is left over.
  f.record(1).number = 2;
  f.record(2).number = 2;
  // The values count from 0 and the tasks from 1: task 1 takes index 0 and task 2 index 1.
  for (int i = 0; i < 2; ++i) {
    f.record(2).values[std::size_t(i)] = 1;
    f.record(3).values[std::size_t(i)] = 5;
    f.record(4).values[std::size_t(i)] = 20;
  }
  return f.bytes();
}

ContentStore secondLesson() {
  ContentStore content;
  // load() returns an error text, empty on success. The failure goes to qFatal because the QTest
  // macros return without a value and so do not fit a function that returns a ContentStore.
  const QString error = content.load(kSecondLesson);
  if (!error.isEmpty()) qFatal("the second lesson does not load: %s", qPrintable(error));
  return content;
}

}  // namespace

class SecondLessonTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void boundsComeFromTheFiles() {
    const ContentStore s = secondLesson();
    QCOMPARE(s.lessonIdentity(), QString("DROBI"));
    // Bounds are inclusive, and not all collections begin at 0: Reklama_Par and Grafika_W begin at
    // 1. A change that assumed one common lower bound would fail here.
    const struct {
      const char *name;
      int first, last, expectedFirst, expectedLast;
    } bounds[] = {
        {"Podtochki", s.Podtochki.first(), s.Podtochki.last(), 0, 3},
        {"Dopyln_M", s.Dopyln_M.first(), s.Dopyln_M.last(), 0, 1},
        {"Glos", s.Glos.first(), s.Glos.last(), 0, 5},
        {"Reklama_Par", s.Reklama_Par.first(), s.Reklama_Par.last(), 1, 3},
        {"Uslowie_L", s.Uslowie_L.first(), s.Uslowie_L.last(), 0, 2},
        {"Wremena", s.Wremena.first(), s.Wremena.last(), 0, 6},
        {"Grafika_G", s.Grafika_G.first(), s.Grafika_G.last(), 0, 1},
        {"Grafika_W", s.Grafika_W.first(), s.Grafika_W.last(), 1, 3},
    };
    for (const auto &b : bounds) {
      // The message gives the collection's name and the bounds found, since the comparison alone
      // would not tell which row of the table failed.
      QVERIFY2(b.first == b.expectedFirst && b.last == b.expectedLast,
               qPrintable(QStringLiteral("%1: %2 … %3").arg(QLatin1String(b.name)).arg(b.first).arg(b.last)));
    }
    // An element can lie within the bounds and still hold no picture, so the bounds alone do not
    // say that there is something to draw.
    QVERIFY(s.Grafika_G(0).isEmpty());
    QCOMPARE(QSize(s.Grafika_G(1).width(), s.Grafika_G(1).height()), QSize(24, 16));
  }

  void runsThroughTheLessonAndTheWorkbench() {
    // The order of the steps matters: the points are viewed first, then the menu opens the
    // workbench, then the tasks and the glossary are used in that same window.
    ConfiguredLesson l(secondLessonConfiguration(), secondLesson());
    QCOMPARE(l.box().shown().size(), 0);  // the configuration file was found and fits
    Velmo &v = l.app().velmo();
    const ContentStore &c = l.app().content();
    QVERIFY(v.windowTitle().contains("Обикновени дроби"));
    // Podtochki runs from 0 to 3 but the list has three rows: the points begin at element 1, so
    // row 0 shows Podtochki(1).
    QCOMPARE(v.parts().List_Ur0->count(), 3);
    // The lesson information offers the one extra text the lesson gives.
    QVERIFY(v.parts().Sydyrv_pla[1]->isEnabled());
    // These items are disabled although their flags are on. What closes them is that Dopyln_M ends
    // at element 1.
    for (int i = 2; i <= 9; ++i) QVERIFY2(!v.parts().Sydyrv_pla[std::size_t(i)]->isEnabled(), qPrintable(QString::number(i)));

    // Every point, each to the end of its time: the plan closes while it runs.
    for (int row = 0; row < 3; ++row) {
      input::clickRow(v.parts().List_Ur0, row);
      QCOMPARE(v.parts().Text_U[1]->text(), c.Podtochki(row + 1));
      QVERIFY(!v.parts().List_Ur0->isEnabled());
      // The timer handler is called directly, so no real time passes. The limit of 100 ticks turns
      // a point that does not end into a failure instead of an endless loop.
      for (int tick = 0; tick < 100 && !v.parts().List_Ur0->isEnabled(); ++tick) v.Timer1_Timer();
      QVERIFY2(v.parts().List_Ur0->isEnabled(), qPrintable(QStringLiteral("point %1 never ended").arg(row + 1)));
    }
    QVERIFY(v.parts().mnu_Wyprosi->isEnabled());
    v.parts().mnu_Wyprosi->trigger();
    Velmo_n &w = l.app().velmo_n();
    QVERIFY(w.isVisible());

    // Both tasks, the first chosen on opening.
    QCOMPARE(w.parts().List_Un[1]->count(), 2);
    QCOMPARE(w.parts().Tekusha_Zadacha, qint16(1));
    QCOMPARE(w.parts().Text_Un[2]->text(), QString("\r\nСъкратете дробта 6/8.\r\nЗапишете несъкратимата дроб."));
    QVERIFY(w.parts().Picture_Un0->picture().isEmpty());
    // The answer is queued before the click, because the click itself raises the question and the
    // scripted box must already have a reply.
    l.box().answer(msgbox::Yes);
    input::clickRow(w.parts().List_Un[1], 1);
    QCOMPARE(w.parts().Tekusha_Zadacha, qint16(2));
    QCOMPARE(w.parts().Text_Un[2]->text(), QString("\r\nСъберете 1/2 и 1/3."));
    // Task 2 shows picture 1 of Grafika_G, whereas the check before the click found task 1 with
    // none.
    QCOMPARE(w.parts().Picture_Un0->picture(), c.Grafika_G(1));
    // Its time runs out: the author's solution follows the condition's lines.
    for (int tick = 0; tick < 2000 && w.parts().Text_Un[3]->text().isEmpty(); ++tick) w.Timer_n_Timer();
    QCOMPARE(w.parts().Text_Un[3]->text(), QString("\r\n5/6"));

    // The glossary lists the lesson's five terms; a term shows its text and picture.
    QCOMPARE(w.parts().List_Un[0]->count(), 5);
    // The term is found by its exact text and its row asked from the widget, so the test does not
    // rely on the order of the list. The text expected is that of element 3.
    const QList<QListWidgetItem *> term = w.parts().List_Un[0]->findItems("дроб", Qt::MatchExactly);
    QCOMPARE(term.size(), 1);
    input::clickRow(w.parts().List_Un[0], w.parts().List_Un[0]->row(term.first()));
    QCOMPARE(w.parts().Text_Un[1]->text(), c.Glos(3));
    QCOMPARE(w.parts().Picture_Un0->picture(), c.Grafika_G(1));
  }

  // Each row spoils one thing: the file to change, its new content, the file the error must name
  // and a part of the reason. The file named can differ from the one changed.
  void lessonsThatDoNotCorrespondAreNamed_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");  // a null array removes the file or folder
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("reason");
    // Plan points.
    QTest::newRow("last point without its text") << "texts/Podtochki/03.txt" << QByteArray() << "texts/Podtochki/03.txt"
                                                 << "текстът на точка 3 от плана";
    // Text 3 is still there, so the missing text 2 is reported as a gap and not as a missing last
    // text.
    QTest::newRow("gap in the point texts") << "texts/Podtochki/02.txt" << QByteArray() << "texts/Podtochki/02.txt"
                                            << "без пропуск";
    // List 2 holds the viewing times, with point 1 at index 1. It ends at index 2 here, so point 3
    // has no time.
    QTest::newRow("point without its viewing time")
        << "lists/Wremena.json"
        << QByteArray(R"({"elements": {"0": ["", "4", "6"], "1": ["", "30", "40"], "2": ["", "3", "4"],
                         "3": [], "4": [], "5": [], "6": []}})")
        << "lists/Wremena.json" << "времето за разглеждане на точка 3 от плана";
    // The other texts have two-digit names such as 03.txt; 4.txt does not follow that form and is
    // refused even though it is an additional file.
    QTest::newRow("text not named by its element") << "texts/Podtochki/4.txt" << QByteArray("x") << "texts/Podtochki/4.txt"
                                                   << "не е файл на текст";
    // Glossary.
    QTest::newRow("term without its text") << "texts/Glos/05.txt" << QByteArray() << "texts/Glos/05.txt"
                                           << "текстът на термин 5 от речника, „общ знаменател“";
    // Tasks.
    QTest::newRow("task without its lines")
        << "lists/Uslowie_L.json" << QByteArray(R"({"elements": {"0": ["2", "01", "02"], "1": {"lines": "tasks/task_01.txt"}}})")
        << "lists/Uslowie_L.json" << "редовете на задача 2";
    QTest::newRow("gap in the tasks' elements")
        << "lists/Uslowie_L.json" << QByteArray(R"({"elements": {"0": ["1", "01"], "2": {"lines": "tasks/task_02.txt"}}})")
        << "lists/Uslowie_L.json" << "липсва елемент 1";
    QTest::newRow("task without its condition's start")
        << "lists/Redowe_L.json" << QByteArray(R"({"elements": {"0": [], "1": ["", "2"], "2": ["", "4", "3"]}})")
        << "lists/Redowe_L.json" << "първият ред от условието на задача 2";
    // List 1 holds the task times and stops after task 1. List 2 is complete here, so the error
    // cannot come from a plan point.
    QTest::newRow("task without its time")
        << "lists/Wremena.json"
        << QByteArray(R"({"elements": {"0": ["", "4", "6"], "1": ["", "30"], "2": ["", "3", "4", "5"],
                         "3": [], "4": [], "5": [], "6": []}})")
        << "lists/Wremena.json" << "времето на задача 2";
    QTest::newRow("timing lists without the kinds of solution")
        << "lists/Wremena.json"
        << QByteArray(R"({"elements": {"0": ["", "4", "6"], "1": ["", "30", "40"], "2": ["", "3", "4", "5"],
                         "3": [], "4": [], "5": []}})")
        << "lists/Wremena.json" << "липсва елемент 6";
    // Pictures.
    QTest::newRow("map names a picture not given")
        << "lists/Spi_GR.json"
        << QByteArray(R"({"elements": {"0": [], "1": ["задача", "0", "2"], "2": ["DROBI"], "3": ["0"]}})")
        << "lists/Spi_GR.json" << "(картинката към условието на задача 2) сочи картинка 2";
    // Picture 1 exists as an element but is null. The file changed is pictures.json, yet the error
    // names the map, because that is where the reference stands.
    QTest::newRow("opening picture without a picture")
        << "pictures.json" << QByteArray(R"({"Grafika_G": {"0": null, "1": null}, "Grafika_W": {"1": null, "2": null, "3": null}})")
        << "lists/Spi_GR.json" << "(началната картинка) сочи картинка 1";
    QTest::newRow("gap in the pictures")
        << "pictures.json"
        << QByteArray(R"({"Grafika_G": {"0": null, "2": "pictures/g01.gif"}, "Grafika_W": {"1": null, "2": null, "3": null}})")
        << "pictures.json" << "липсва елемент „1“ на Grafika_G";
    QTest::newRow("window pictures cut short")
        << "pictures.json" << QByteArray(R"({"Grafika_G": {"0": null, "1": "pictures/g01.gif"}, "Grafika_W": {"1": null, "2": null}})")
        << "pictures.json" << "липсва елемент „3“ на Grafika_W";
    // Grafika_W is absent too, but the error expected is the one for the element with the wrong
    // type.
    QTest::newRow("picture neither a file nor null")
        << "pictures.json" << QByteArray(R"({"Grafika_G": {"0": 0}})") << "pictures.json" << "не е нито файл с картина, нито null";
    // Folders.
    QTest::newRow("no authors' texts") << "texts/Reklama_Par" << QByteArray() << "texts/Reklama_Par" << "липсва папката";
  }
  void lessonsThatDoNotCorrespondAreNamed() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, named);
    QFETCH(QString, reason);
    LessonCopy copy(kSecondLesson);
    // isNull() and not isEmpty() decides, so that an empty but non-null array would still be
    // written as an empty file.
    if (content.isNull()) copy.remove(file);
    else copy.write(file, content);
    ContentStore s;
    const QString error = s.load(copy.dir.path());
    // The error must begin with the full path inside the copy, followed by a colon and a space;
    // the reason is looked for separately.
    QVERIFY2(error.startsWith(copy.path(named) + ": "), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
  }

  // The shipped lesson with one more task in the catalogue and its lines loads, and the
  // workbench offers it.
  void shippedLessonTakesAThirtySixthTask() {
    // Compiled-in resources cannot be written to, so the task is added in a copy on disk.
    LessonCopy copy(QStringLiteral(":/content"));
    QFile catalogueFile(copy.path("lists/Uslowie_L.json"));
    QVERIFY(catalogueFile.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(catalogueFile.readAll()).object();
    catalogueFile.close();
    QJsonObject elements = root.value("elements").toObject();
    // toArray() and toObject() return copies. The changed array has to be inserted into elements,
    // and elements into root, or the new task would not reach the file.
    QJsonArray catalogue = elements.value("0").toArray();
    catalogue.append("36");
    elements.insert("0", catalogue);
    // The shipped line ranges put a task's condition on lines 2 … 10, its solution after.
    QJsonArray lines{"упътване", ""};
    QString condition;
    for (int i = 1; i <= 9; ++i) {
      lines.append(QStringLiteral("условие на задача 36, ред %1").arg(i));
      // The text field shows a line break before each line, the first included, so the expected
      // text is built the same way.
      condition += QStringLiteral("\r\nусловие на задача 36, ред %1").arg(i);
    }
    lines.append("решение");
    elements.insert("36", lines);
    root.insert("elements", elements);
    copy.write("lists/Uslowie_L.json", QJsonDocument(root).toJson());

    ContentStore content;
    QCOMPARE(content.load(copy.dir.path()), QString());
    QCOMPARE(content.Uslowie_L.last(), 36);
    // 36 tasks and the leading count make 37 entries.
    QCOMPARE(content.Uslowie_L(0).count(), 37);

    ConfigFile f = ConfigFile::everyFlagOn();
    f.record(1).number = 36;
    f.record(2).number = 36;
    for (int i = 0; i < 36; ++i) {
      f.record(2).values[std::size_t(i)] = 1;
      f.record(3).values[std::size_t(i)] = 5;
      f.record(4).values[std::size_t(i)] = 20;
    }
    // The changed content is handed over here, so the checks on content itself have to come before
    // this line.
    ConfiguredLesson l(f.bytes(), std::move(content));
    l.app().velmo().mnu_Wyprosi_Click();
    Velmo_n &w = l.app().velmo_n();
    QCOMPARE(w.parts().List_Un[1]->count(), 36);
    l.box().answer(msgbox::Yes);
    // Row 35 is task 36, the last row and the one added above.
    input::clickRow(w.parts().List_Un[1], 35);
    QCOMPARE(w.parts().Tekusha_Zadacha, qint16(36));
    QCOMPARE(w.parts().Text_Un[2]->text(), condition);
  }
};

QTEST_MAIN(SecondLessonTest)
#include "second_lesson_test.moc"
