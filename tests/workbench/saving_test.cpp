// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the learner's work from the workbench, "Допълнително" and the task-type overview.
#include "windows/viewers/velmo_glos.h"
#ifndef Q_OS_WIN
#include "support/file_size_limit.h"
#endif
#include "support/read_only.h"
#include "support/input.h"
#include "support/lesson_files.h"
#include "support/workbench.h"
#include "model/answer_file.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using lesson_files::fileBytes;
using lesson_files::cp1251;

// Saves land in the current directory, so this lists what a test wrote there. Sorting by name
// makes the result comparable with a fixed list, and an empty list means that no save left a file.
QStringList savedFiles() { return QDir::current().entryList({"*.TXT"}, QDir::Files, QDir::Name); }

}  // namespace

// Each test builds its own Workbench, triggers an entry of mnu_ZapReshen and compares the file's
// raw bytes, so the encoding and the line breaks are checked too. Tests that compare savedFiles()
// with an exact list need a current directory without .TXT files from an earlier test.
class SavingTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void fileNames_data() {
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("name");
    QTest::newRow("7") << 7 << "TAMBO_07.TXT";
    QTest::newRow("12") << 12 << "TAMBO_12.TXT";
    // Two digits are all the name has for the task: 105 leaves 05, the same name as task 5.
    QTest::newRow("105") << 105 << "TAMBO_05.TXT";
  }
  void fileNames() {
    QFETCH(int, task);
    QFETCH(QString, name);
    QCOMPARE(answer_file::name("TAMBO", task), name);
  }

  void theThreeLayouts_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("expected");
    // The heading of the answer follows the last line of the condition with no line break between
    // them, and the file ends without one.
    QTest::newRow("condition and answer") << 1 << "Условие на задачата:\r\n\r\nL1\r\nL2Представено решение:\r\nA";
    QTest::newRow("answer only") << 2 << "A";
    // Here a line break stands before each line, not after it, so the file opens with an empty
    // line.
    QTest::newRow("author's solution") << 3 << "\r\nрешение 1\r\nрешение 2";
  }
  void theThreeLayouts() {
    QFETCH(int, item);
    QFETCH(QString, expected);
    ContentStore content = TestLesson::storedContent();
    // Rows count from 0. The condition starts at row 2 and the solution at row 4, so the condition
    // is L1 and L2 and the solution is the last two rows. Both starts are stored under the task's
    // number, here 3.
    content.Uslowie_L(3).setItems({"упътване", "", "L1", "L2", "решение 1", "решение 2"});
    content.Redowe_L(1).setItem(3, "2");
    content.Redowe_L(2).setItem(3, "4");
    Workbench b(eightTasks(), std::move(content));
    b.choose(3, {msgbox::Yes});
    b.w().parts().Text_Un[0]->setText("A");
    b.w().parts().mnu_ZapReshen[std::size_t(item)]->trigger();
    QCOMPARE(savedFiles(), QStringList({"TAMBO_03.TXT"}));
    QCOMPARE(fileBytes("TAMBO_03.TXT"), cp1251(expected));
  }

  void aVisitedTaskNeverTypedIntoSavesOneSpace() {
    Workbench b;
    b.choose(3, {msgbox::Yes});
    b.w().parts().mnu_ZapReshen[2]->trigger();
    // One byte, unlike the empty file that a solution without lines gives.
    QCOMPARE(fileBytes("TAMBO_03.TXT"), QByteArray(" "));
  }

  void aLaterSaveReplacesTheEarlierFile() {
    Workbench b;
    b.choose(5, {msgbox::Yes});
    b.w().parts().Text_Un[0]->setText("отговор");
    b.w().parts().mnu_ZapReshen[1]->trigger();
    // The first save also held the condition and was longer. If the second only wrote over its
    // beginning, the old tail would still follow the answer.
    b.w().parts().mnu_ZapReshen[2]->trigger();
    QCOMPARE(savedFiles(), QStringList({"TAMBO_05.TXT"}));
    QCOMPARE(fileBytes("TAMBO_05.TXT"), cp1251("отговор"));
  }

  void theAuthorsSolutionFinishesARunningTask() {
    Workbench b;
    Velmo_n &w = b.w();
    // Part of the time is used but the task still runs, so it is the save below that finishes it.
    b.ticks(20);
    w.parts().Text_Un[0]->setText("опит");
    w.parts().mnu_ZapReshen[3]->trigger();
    QVERIFY(w.parts().Text_Un[0]->isReadOnly());
    QVERIFY(!w.parts().Text_Un[4]->text().isEmpty());  // the hint at once
    QVERIFY(!w.parts().Text_Un[3]->text().isEmpty());
    QCOMPARE(fileBytes("TAMBO_01.TXT"), cp1251(w.parts().Text_Un[3]->text()));
    // The remaining time is stored under the task's number. This zero is what must still be there
    // when the task is chosen again.
    QCOMPARE(b.content().Wremena(1).item(1), QString("0"));
    // It stays finished when chosen again.
    b.choose(3, {msgbox::Yes});
    b.ticks(205);  // task 3 finished too: the entry stays read-only
    b.choose(1, {msgbox::Yes});
    QCOMPARE(w.parts().Ostawasho_Wreme, 0.0);
    QCOMPARE(w.parts().Text_Un[0]->text(), QString("опит"));
  }

  void aSolutionWithoutLinesGivesAnEmptyFile() {
    ContentStore content = TestLesson::storedContent();
    // The solution would start far beyond the last row of the text, so there is no line to write.
    content.Redowe_L(2).setItem(3, "999");
    Workbench b(eightTasks(), std::move(content));
    b.choose(3, {msgbox::Yes});
    b.w().parts().mnu_ZapReshen[3]->trigger();
    QCOMPARE(fileBytes("TAMBO_03.TXT"), QByteArray());
  }

  void aSaveOpensALockedTaskList() {
    ConfigFile f = eightTasks();
    f.flag(1, 0);
    Workbench b(f);
    // Checked before the save, since otherwise the last check would also pass for a list that was
    // never locked.
    QVERIFY(!b.w().parts().List_Un[1]->isEnabled());
    b.w().parts().mnu_ZapReshen[2]->trigger();
    QVERIFY(b.w().parts().List_Un[1]->isEnabled());
  }

  void aFailedSaveSaysWhyAndKeepsTheOldFile_data() {
    QTest::addColumn<bool>("folder");
    QTest::newRow("over a read-only file") << false;
    QTest::newRow("into a read-only folder") << true;
  }
  void aFailedSaveSaysWhyAndKeepsTheOldFile() {
    QFETCH(bool, folder);
    if (folder) SKIP_WITHOUT_READ_ONLY_FOLDERS();
    Workbench b;
    Velmo_n &w = b.w();
    w.parts().Text_Un[0]->setText("първи отговор");
    w.parts().mnu_ZapReshen[2]->trigger();
    const QByteArray old = fileBytes("TAMBO_01.TXT");
    // In the folder case the file itself keeps its permissions, so the refusal comes from the
    // folder alone.
    const QString locked = folder ? QDir::currentPath() : QDir::current().filePath("TAMBO_01.TXT");
    const QFileDevice::Permissions before = QFile::permissions(locked);
    // The execute permission stays because a folder without it cannot be entered, and then the old
    // file could not be reached either.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    b.box().forget();
    w.parts().Text_Un[0]->setText("втори отговор");
    w.parts().mnu_ZapReshen[2]->trigger();
    // Restored before the first comparison: a failing QCOMPARE leaves the function at once, and
    // the lock would stay on for the tests that follow.
    QFile::setPermissions(locked, before);
    QCOMPARE(b.box().shown().size(), 1);
    QVERIFY2(b.box().shown().first().text.contains("TAMBO_01.TXT"), qPrintable(b.box().shown().first().text));
    QVERIFY(b.box().shown().first().text.contains("само за четене"));
    QCOMPARE(fileBytes("TAMBO_01.TXT"), old);
    // The workbench goes on: the next save succeeds.
    w.parts().mnu_ZapReshen[2]->trigger();
    QCOMPARE(fileBytes("TAMBO_01.TXT"), cp1251("втори отговор"));
  }

  void anAnswerOutsideTheCodePageIsSavedWhole() {
    Workbench b;
    const QString answer = "a[i] ≤ a[i+1] → сортирано ✓";
    b.w().parts().Text_Un[0]->setText(answer);
    b.w().parts().mnu_ZapReshen[2]->trigger();
    const QByteArray bytes = fileBytes("TAMBO_01.TXT");
    // One character outside the code page turns the whole file into UTF-8 with a byte order mark.
    // The mark takes three bytes, which mid(3) skips.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(bytes.mid(3)), answer);
  }

  // A no-break space typed by the learner (AltGr+Space on many layouts) stays one in the
  // saved file and in the report: the code page has it.
  void aNoBreakSpaceIsKept() {
    Workbench b;
    Velmo_n &w = b.w();
    w.parts().Text_Un[0]->setFocus();
    input::type(w.parts().Text_Un[0], QString("n") + QChar(0x00A0) + "= 10");
    w.parts().mnu_ZapReshen[2]->trigger();
    QCOMPARE(fileBytes("TAMBO_01.TXT"), QByteArray("n\xA0= 10"));
    // Leaving task 1 comes before the look at its line in the report.
    b.choose(3, {msgbox::Yes});
    QCOMPARE(w.parts().List_Un3.item(1), QString("n") + QChar(0x00A0) + "= 10");
  }

  // A save larger than the process may write fails like one onto a full medium: the
  // learner is told and goes on, with everything typed still there.
  void aSaveLargerThanAllowedIsTold() {
#ifdef Q_OS_WIN
    QSKIP("Windows sets no limit on the size of the files a process writes.");
#else
    Workbench b;
    Velmo_n &w = b.w();
    // The code page stores this letter in one byte, so the file needs 3000 bytes against the 1024
    // allowed below.
    const QString answer(3000, QChar(u'я'));
    w.parts().Text_Un[0]->setText(answer);
    {
      // The limit lasts until the end of this block, so the same save can succeed afterwards.
      const FileSizeLimit limit(1024);
      QVERIFY(limit.ok());
      w.parts().mnu_ZapReshen[2]->trigger();
    }
    QCOMPARE(b.questions(), QStringList({"Файлът „TAMBO_01.TXT“ не е записан: файлът е твърде голям"}));
    // Not even the first 1024 bytes may stay behind as a file.
    QCOMPARE(savedFiles(), QStringList());
    QCOMPARE(w.parts().Text_Un[0]->text(), answer);
    w.parts().mnu_ZapReshen[2]->trigger();
    QCOMPARE(fileBytes("TAMBO_01.TXT"), cp1251(answer));
#endif
  }

  void allTasksIntoTheList_data() {
    QTest::addColumn<int>("selected");
    QTest::newRow("task 3 chosen") << 2;
    QTest::newRow("nothing chosen") << -1;
  }
  void allTasksIntoTheList() {
    QFETCH(int, selected);
    ConfigFile f = eightTasks();
    // 35 tasks in all and 15 listed at first leave 35 - 15 = 20 for the menu text.
    f.record(1).number = 35;
    f.record(2).number = 15;
    Workbench b(f);
    Velmo_n &w = b.w();
    QCOMPARE(w.parts().mnu_All_zadachi->text(), QString("+ 20 задачи"));
    QVERIFY(w.parts().mnu_All_zadachi->isEnabled());
    // Rows count from 0 and tasks from 1, so row 2 is task 3.
    if (selected >= 0) b.choose(selected + 1, {msgbox::Yes});
    else w.parts().List_Un[1]->clearSelection();
    const qint16 task = w.parts().Tekusha_Zadacha;
    // Choosing a task may itself have asked something. Forgetting it leaves only what the menu
    // entry shows.
    b.box().forget();
    w.parts().mnu_All_zadachi->trigger();
    QCOMPARE(w.parts().List_Un[1]->count(), 35);
    QCOMPARE(controls::selectedRow(w.parts().List_Un[1]), selected);
    QCOMPARE(w.parts().Tekusha_Zadacha, task);
    QVERIFY(b.box().shown().isEmpty());  // no switch question
    QCOMPARE(w.parts().mnu_All_zadachi->text(), QString("+0 задачи"));
    QVERIFY(!w.parts().mnu_All_zadachi->isEnabled());
  }

  void theOverviewCoversEveryOfferedTask() {
    ConfigFile f = eightTasks();
    f.record(1).number = 35;
    f.record(2).number = 15;
    // The values count from 0, so indices 8 to 34 give tasks 9 to 35 level 2.
    for (int i = 8; i < 35; ++i) f.record(2).values[std::size_t(i)] = 2;
    Workbench b(f);
    b.w().parts().mnu_All_zadachi->trigger();
    b.w().parts().mnu_Tip_Wid->trigger();
    Velmo_Glos &overview = b.app().velmo_glos();
    QCOMPARE(overview.Wremena(3)->count(), 35);
    QCOMPARE(overview.Wremena(5)->count(), 35);
    const QStringList byLevel = controls::entries(overview.Wremena(3));
    QVERIFY(byLevel.contains("Сложност 2 за задача 35"));
    // Only a level was set for the added tasks, so task 9 has no solution type and the overview
    // says so instead of leaving it out.
    QVERIFY(controls::entries(overview.Wremena(5)).contains("вид решение не е описан за задача 9"));
    QVERIFY(controls::entries(overview.Wremena(5)).contains("метод на Хоор  - двоично сортиране за задача 4"));
  }

  void theTaskTypeOverview() {
    Workbench b;
    ContentStore &c = b.content();
    // Item 0 belongs to no task; items 1 to 8 are the levels of tasks 1 to 8. They are set before
    // the overview opens.
    c.Wremena(4).setItems({"0", "1", "2", "2", "3", "2", "2", "2", "2"});
    b.w().parts().mnu_Tip_Wid->trigger();
    Velmo_Glos &overview = b.app().velmo_glos();
    QVERIFY(overview.isVisible());
    // Sorted by level, then by task number: task 4 with level 3 comes after task 8 with level 2.
    QCOMPARE(controls::entries(overview.Wremena(3)),
             QStringList({"Сложност 1 за задача 1", "Сложност 2 за задача 2", "Сложност 2 за задача 3",
                          "Сложност 2 за задача 5", "Сложност 2 за задача 6", "Сложност 2 за задача 7",
                          "Сложност 2 за задача 8", "Сложност 3 за задача 4"}));
    QCOMPARE(overview.Wremena(5)->item(0)->text(), QString("метод на Хоор  - двоично сортиране за задача 4"));
    QCOMPARE(controls::selectedRow(overview.Wremena(3)), -1);
  }
};

QTEST_MAIN(SavingTest)
#include "saving_test.moc"
