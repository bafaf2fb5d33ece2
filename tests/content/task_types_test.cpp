// SPDX-License-Identifier: GPL-3.0-or-later
// The task-type viewer: the lesson's sorted lists, and picking a task from them.
#include "windows/viewers/velmo_glos.h"
#include "windows/lesson/velmo.h"
#include "support/config_file.h"
#include "support/test_lesson.h"
#include "windows/workbench/velmo_n.h"

#include <QListWidget>
#include <QTest>

namespace {

// Fills the two lists the way the workbench's overview does, for tasks 1 … n.
void fillOverview(ContentStore &c, int n) {
  // Both lists are emptied first, so that filling them again does not add the same tasks twice.
  c.Wremena(3).clear();
  c.Wremena(5).clear();
  for (int t = 1; t <= n; ++t) {
    // List 4 supplies the level and list 6 the method, both at the task's own number. Task 4 with
    // level 3 becomes "Сложност 3 за задача 4".
    c.Wremena(3).append("Сложност " + c.Wremena(4).value(t) + " за задача " + QString::number(t));
    c.Wremena(5).append(c.Wremena(6).value(t) + " за задача " + QString::number(t));
  }
}

// A lesson with 35 tasks, `listed` of them in the task list, levels as stored.
struct OpenLesson : ConfiguredLesson {
  // The configuration is built in a lambda because the base class needs the finished bytes before
  // the body of this constructor runs.
  explicit OpenLesson(int listed = 8) : ConfiguredLesson([listed] {
    ConfigFile f = ConfigFile::everyFlagOn();
    f.record(1).number = 35;
    f.record(2).number = listed;
    for (int i = 0; i < 40; ++i) {
      // The first eight tasks get their own levels; index 3 gives task 4 level 3. The others get
      // 2.
      f.record(2).values[i] = qint16(i < 8 ? QList<int>{1, 2, 2, 3, 2, 2, 2, 2}[i] : 2);
      f.record(4).values[i] = 20;
    }
    return f.bytes();
  }()) {}
};

}  // namespace

class TaskTypesTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void theListsAreSorted() {
    OpenLesson l;
    // The lists are filled before refresh(), which brings their lines into the window.
    fillOverview(l.app().content(), 8);
    Velmo_Glos &viewer = l.app().velmo_glos();
    viewer.refresh();
    // Lines are ordered as text: by level first, then by task number. Task 4 comes last because it
    // is the one with level 3.
    QCOMPARE(controls::entries(viewer.Wremena(3)),
             QStringList({"Сложност 1 за задача 1", "Сложност 2 за задача 2", "Сложност 2 за задача 3",
                          "Сложност 2 за задача 5", "Сложност 2 за задача 6", "Сложност 2 за задача 7",
                          "Сложност 2 за задача 8", "Сложност 3 за задача 4"}));
    QCOMPARE(viewer.Wremena(5)->item(0)->text(), QString("метод на Хоор  - двоично сортиране за задача 4"));
    QCOMPARE(controls::selectedRow(viewer.Wremena(3)), -1);
    QCOMPARE(controls::selectedRow(viewer.Wremena(5)), -1);
  }

  void taskTenSortsBeforeTaskTwo() {
    OpenLesson l(12);
    fillOverview(l.app().content(), 12);
    // No viewer is opened: the lines are read from the lesson's own list, which is therefore
    // sorted as lines are appended. Compared as text, "10" precedes "2" because "1" precedes "2".
    const QStringList lines = l.app().content().Wremena(3).items();
    QVERIFY(lines.indexOf("Сложност 2 за задача 10") < lines.indexOf("Сложност 2 за задача 2"));
  }

  void pickingATaskSelectsItInTheWorkbench_data() {
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("line");
    // The position is the row in the workbench's task list, counted from 0, so task 4 is row 3.
    QTest::addColumn<int>("position");
    QTest::newRow("by level, task 4") << 3 << "Сложност 3 за задача 4" << 3;
    QTest::newRow("by method, task 7") << 5 << "сортиране чрез пряко вмъкване за задача 7" << 6;
    QTest::newRow("task 12") << 3 << "Сложност 2 за задача 12" << 11;
  }
  void pickingATaskSelectsItInTheWorkbench() {
    QFETCH(int, list);
    QFETCH(QString, line);
    QFETCH(int, position);
    OpenLesson l(12);
    fillOverview(l.app().content(), 12);
    Velmo_Glos &viewer = l.app().velmo_glos();
    viewer.refresh();
    viewer.show();
    QListWidget *chosen = list == 3 ? viewer.Wremena(3) : viewer.Wremena(5);
    QListWidget *other = list == 3 ? viewer.Wremena(5) : viewer.Wremena(3);
    // The other list gets a selection of its own first, so the task loaded must come from the list
    // picked from.
    controls::selectRow(other, 1);
    const QPointer<Velmo_Glos> watch(&viewer);
    const QStringList before5 = l.app().content().Wremena(5).items();
    l.box().answer(msgbox::Yes);  // to the switch question
    l.box().answer(msgbox::Yes);  // and to the difficulty question, where one is asked

    // The row is looked up by its text, since sorting separates a line's row from its task number.
    controls::selectRow(chosen, controls::entries(chosen).indexOf(line));

    // The picked task is loaded in the workbench.
    QCOMPARE(controls::selectedRow(l.app().velmo_n().parts().List_Un[1]), position);
    QCOMPARE(l.app().velmo_n().parts().Tekusha_Zadacha, qint16(position + 1));
    QCOMPARE(l.app().velmo().parts().List_Ur1.item(2), QString::number(position + 1));
    // Objects released with deleteLater() go only when that event is delivered. No event loop runs
    // here, so it is sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch.isNull());  // the window is discarded …
    QCOMPARE(l.app().content().Wremena(5).items(), before5);  // … the lesson's lists are not
  }

  void closingTheViewerKeepsTheConfiguredValues() {
    OpenLesson l;
    l.app().velmo_glos().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!l.app().hasVelmo_Glos());
    QCOMPARE(l.app().content().Wremena(1).item(1), QString("20"));
    QCOMPARE(l.app().content().Wremena(1).item(2), QString("20"));  // stored: 3000
    // Task 10 is beyond the eight listed but within the 35 offered, so it has its configured level
    // too.
    QCOMPARE(l.app().content().Wremena(4).item(10), QString("2"));
  }

  void theFlagsStillHoldForANewWindow() {
    ConfiguredLesson lesson(ConfigFile().flag(10).flag(26).bytes());  // flag 8 off: tasks by level locked
    lesson.app().velmo_glos().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The first window has been deleted by now, so this call makes a new one, which must take its
    // locks from the flags again.
    Velmo_Glos &again = lesson.app().velmo_glos();
    QVERIFY(!again.Wremena(3)->isEnabled());
    QVERIFY(again.Wremena(5)->isEnabled());
  }
};

QTEST_MAIN(TaskTypesTest)
#include "task_types_test.moc"
