// SPDX-License-Identifier: GPL-3.0-or-later
// The task clock: the hint after its time, the lock and the author's solution when the
// time is up, finished tasks, the level factor and scrambled texts. Ticks are driven
// directly; ten make a second.
#include "support/workbench.h"
#include "model/scramble.h"

#include "model/task_clock.h"

#include <QTest>

namespace {

const QString kAnnouncement = "Имате достъп до допълнително упътване за въпроса";

// The author's solution of task k as the workbench composes it.
QString solution(ContentStore &content, int k) {
  QString text;
  const ItemList &lines = content.Uslowie_L(k);
  for (int i = int(content.Redowe_L(2).number(k)); i < lines.count(); ++i) text += "\r\n" + lines.item(i);
  return text;
}

ConfigFile withoutHints() {
  ConfigFile f = eightTasks();
  f.flag(5, 0);
  return f;
}

}  // namespace

class TaskClockTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void theHintComesWhenTheClockDropsBelow16() {
    Workbench b;
    Velmo_n &w = b.w();
    int ticks = 0;
    while (w.parts().Text_Un[4]->text().isEmpty() && ticks < 300) {
      w.Timer_n_Timer();
      ++ticks;
    }
    QVERIFY(w.parts().Ostawasho_Wreme < 16 && w.parts().Ostawasho_Wreme > 15.8);
    QVERIFY(ticks >= 40 && ticks <= 42);
    QCOMPARE(w.parts().Text_Un[4]->text(), kAnnouncement + "\r\n\r\n" + b.content().Uslowie_L(1).item(0));
    QCOMPARE(b.content().Wremena(0).item(1), QString("0"));
    QCOMPARE(w.parts().Chasownik_Label0->text(), QString("15"));
    QVERIFY(!w.parts().Text_Un[0]->isReadOnly());
  }

  void timeUpLocksTheAnswerAndShowsTheSolution() {
    Workbench b;
    Velmo_n &w = b.w();
    w.parts().Text_Un[0]->setText("моето решение");
    b.ticks(200);  // 20 s: the clock is at 0 or just above
    b.ticks(2);
    QVERIFY(w.parts().Text_Un[0]->isReadOnly());
    QCOMPARE(w.parts().Text_Un[0]->text(), QString("моето решение"));  // nothing typed is lost
    QCOMPARE(w.parts().Text_Un[3]->text(), solution(b.content(), 1));
    QVERIFY(!w.parts().Text_Un[3]->text().isEmpty());
    QCOMPARE(w.parts().Wid_Kartina, qint16(2));
    QCOMPARE(b.content().Wremena(1).item(1), QString("0"));
    QCOMPARE(b.content().Wremena(0).item(1), QString("0"));
    // The answer stays with the task when the learner moves on.
    b.choose(3, {msgbox::Yes});
    QCOMPARE(w.parts().List_Un3.item(1), QString("моето решение"));
  }

  // The clock never shows a time below 0: the tenths it takes away do not add up
  // exactly, and the last of them must leave 0, not a sliver below it.
  void theClockStopsAtZero_data() {
    QTest::addColumn<int>("seconds");
    for (int s : {1, 20, 60, 3000}) QTest::addRow("%d s", s) << s;
  }
  void theClockStopsAtZero() {
    QFETCH(int, seconds);
    double left = seconds;
    int ticks = 0;
    while (left > 0) {
      left = task_clock::afterTick(left);
      QVERIFY(left >= 0);
      ++ticks;
    }
    QCOMPARE(ticks, seconds * 10);
  }

  void withoutTheHintFlagOnlyTheSolutionComes() {
    Workbench b(withoutHints());
    Velmo_n &w = b.w();
    b.ticks(205);
    QVERIFY(w.parts().Text_Un[0]->isReadOnly());
    QCOMPARE(w.parts().Text_Un[4]->text(), QString());
    QCOMPARE(w.parts().Text_Un[3]->text(), solution(b.content(), 1));
  }

  void aFinishedTaskChosenAgain_data() {
    QTest::addColumn<bool>("fromFinished");
    QTest::newRow("coming from a finished task") << true;
    QTest::newRow("coming from a running task") << false;
  }
  void aFinishedTaskChosenAgain() {
    QFETCH(bool, fromFinished);
    Workbench b(withoutHints());
    Velmo_n &w = b.w();
    b.ticks(205);  // task 1 finished, no hint shown
    b.choose(3, {msgbox::Yes});
    if (fromFinished) b.ticks(205);  // task 3 finished too
    QCOMPARE(w.parts().Text_Un[0]->isReadOnly(), fromFinished);
    b.choose(1, {msgbox::Yes});
    QCOMPARE(w.parts().Ostawasho_Wreme, 0.0);  // its clock restarts at 0
    QCOMPARE(w.parts().Text_Un[3]->text(), QString());
    w.Timer_n_Timer();
    QVERIFY(w.parts().Text_Un[0]->isReadOnly());
    QCOMPARE(w.parts().Text_Un[3]->text(), solution(b.content(), 1));
    // From a finished task the first tick shows the hint too; from a running one it
    // locks the entry and shows the solution only.
    QCOMPARE(w.parts().Text_Un[4]->text().isEmpty(), !fromFinished);
  }

  void theLevelStretchesTheClock_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("clock");
    QTest::newRow("level 1") << 1 << 3000.0;
    QTest::newRow("level 2") << 2 << 30000.0;
    QTest::newRow("level 3") << 3 << 3000000.0;
  }
  void theLevelStretchesTheClock() {
    QFETCH(int, level);
    QFETCH(double, clock);
    ConfigFile f = eightTasks();
    f.record(2).values[3] = qint16(level);
    f.record(4).values[3] = 3000;
    Workbench b(f);
    b.choose(4, {msgbox::Yes});
    QCOMPARE(b.w().parts().Ostawasho_Wreme, clock);
  }

  // With a level's factor the clock counts the stored time against the stretched one: a
  // level-2 task of 10 s with a hint after 1 s gets its hint at 10 × 1 + 9 × 10 = 100 s,
  // the end of its 100 s clock (the setup window shows the same moment).
  void aLevelDelaysTheHint() {
    ConfigFile f = eightTasks();
    f.record(2).values[3] = 2;
    f.record(3).values[3] = 1;
    f.record(4).values[3] = 10;
    Workbench b(f);
    Velmo_n &w = b.w();
    b.choose(4, {msgbox::Yes});
    QCOMPARE(w.parts().Ostawasho_Wreme, 100.0);
    int ticks = 0;
    while (w.parts().Text_Un[4]->text().isEmpty() && ticks < 2000) {
      w.Timer_n_Timer();
      ++ticks;
    }
    QVERIFY2(ticks >= 990 && ticks <= 992, qPrintable(QString::number(ticks)));  // 99.1 s: within a second of 100 s
  }

  void anotherTaskAndBackRestartsTheClock() {
    Workbench b;
    Velmo_n &w = b.w();
    b.ticks(70);
    b.choose(3, {msgbox::Yes});
    b.ticks(10);
    b.choose(1, {msgbox::Yes});
    QCOMPARE(w.parts().Ostawasho_Wreme, 20.0);
  }

  // Moving back and forth restarts each task's time in full, however often the learner
  // went to the lesson and back in between.
  void visitsToTheLessonKeepEachTasksOwnClock_data() {
    QTest::addColumn<int>("visits");
    QTest::newRow("one visit") << 1;
    QTest::newRow("three visits") << 3;
  }
  void visitsToTheLessonKeepEachTasksOwnClock() {
    QFETCH(int, visits);
    Workbench b;
    Velmo_n &w = b.w();
    b.choose(4, {msgbox::Yes});
    b.ticks(80);  // 12 s left on task 4
    for (int i = 0; i < visits; ++i) {
      w.parts().mnu_IzhodN->trigger();
      b.app().velmo().mnu_Wyprosi_Click();
    }
    QVERIFY(qAbs(w.parts().Ostawasho_Wreme - 12.0) < 1e-6);  // back on task 4: its clock went on
    b.choose(3, {msgbox::Yes});
    QCOMPARE(w.parts().Ostawasho_Wreme, 20.0);
    b.ticks(150);
    QVERIFY(!w.parts().Text_Un[0]->isReadOnly());
    b.choose(4, {msgbox::Yes});
    QCOMPARE(w.parts().Ostawasho_Wreme, 20.0);
  }

  // While the difficulty question is up, the clock runs for the task still shown: its
  // time running out finishes that task, and the task chosen next stays fresh.
  void timeUpWhileTheDifficultyQuestionIsUp_data() {
    QTest::addColumn<msgbox::Button>("answer");
    QTest::newRow("Yes: on to the hard task") << msgbox::Yes;
    QTest::newRow("No: back to the finished task") << msgbox::No;
  }
  void timeUpWhileTheDifficultyQuestionIsUp() {
    QFETCH(msgbox::Button, answer);
    Workbench b(/*askBeforeHard=*/true);
    Velmo_n &w = b.w();
    w.parts().Text_Un[0]->setText("почти готово");
    b.ticks(197);  // 0.3 s left on task 1
    b.box().whileShown([&](const QString &text) {
      if (text.startsWith("Задачата е с повишена трудност")) b.ticks(10);
    });
    b.choose(2, {msgbox::Yes, answer});  // task 2 is level 2
    b.box().whileShown({});
    QCOMPARE(b.content().Wremena(1).item(1), QString("0"));  // task 1 is finished
    QCOMPARE(w.parts().List_Un3.item(1), QString("почти готово"));
    QCOMPARE(b.content().Wremena(1).item(2), QString("20"));  // task 2 is fresh
    if (answer == msgbox::Yes) {
      QCOMPARE(w.parts().Tekusha_Zadacha, qint16(2));
      QVERIFY(!w.parts().Text_Un[0]->isReadOnly());
      QCOMPARE(w.parts().Ostawasho_Wreme, 200.0);  // level 2: ten times 20 s
      QCOMPARE(w.parts().Text_Un[3]->text(), QString());
      b.ticks(10);
      QVERIFY(!w.parts().Text_Un[0]->isReadOnly());
      QCOMPARE(w.parts().Text_Un[3]->text(), QString());
    } else {
      QCOMPARE(w.parts().Tekusha_Zadacha, qint16(1));
      QVERIFY(w.parts().Text_Un[0]->isReadOnly());
      QCOMPARE(w.parts().Text_Un[0]->text(), QString("почти готово"));
      b.ticks(1);
      QCOMPARE(w.parts().Text_Un[3]->text(), solution(b.content(), 1));
    }
  }

  void scrambledTextsAreShownPlain() {
    ContentStore content = TestLesson::storedContent();
    auto scrambled = [](const QString &text) { return *scramble::scramble(text); };
    content.Uslowie_L(1).setItems({scrambled("plain hint, not used"), scrambled("Упътване: започнете отзад"),
                                   scrambled("Условие „първо“"), scrambled("Решение ред 1"), scrambled("Решение ред 2")});
    content.Redowe_L(1).setItem(1, "2");
    content.Redowe_L(2).setItem(1, "3");
    ConfigFile f = eightTasks();
    f.flag(31, 1);
    Workbench b(f, std::move(content));
    Velmo_n &w = b.w();
    QCOMPARE(w.parts().Text_Un[2]->text(), QString("\r\nУсловие „първо“"));
    b.ticks(45);
    QCOMPARE(w.parts().Text_Un[4]->text(), kAnnouncement + "\r\n\r\nУпътване: започнете отзад");  // line 1
    b.ticks(200);
    QCOMPARE(w.parts().Text_Un[3]->text(), QString("\r\nРешение ред 1\r\nРешение ред 2"));
  }
};

QTEST_MAIN(TaskClockTest)
#include "task_clock_test.moc"
