// SPDX-License-Identifier: GPL-3.0-or-later
// A whole lesson through the real windows, as a learner goes through it: points, tasks,
// answers typed into three tasks, one save of each kind, "Изход" and Yes. What the
// teacher collects from the lesson folder is checked byte for byte.
#include "support/lesson_files.h"
#include "support/input.h"
#include "support/workbench.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using lesson_files::fileBytes;
using lesson_files::cp1251;

}  // namespace

class WholeLessonTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void fromTheFirstPointToTheReport() {
    ConfigFile f = eightTasks();
    f.flag(17, 0);
    ConfiguredLesson l(f.bytes());
    Velmo &v = l.app().velmo();
    Velmo_n &w = l.app().velmo_n();

    // Two points, each to the end of its time.
    for (int row : {0, 1}) {
      input::clickRow(v.parts().List_Ur0, row);
      while (!v.parts().List_Ur0->isEnabled()) v.Timer1_Timer();
    }
    QVERIFY(v.parts().mnu_Wyprosi->isEnabled());
    v.parts().mnu_Wyprosi->trigger();
    QVERIFY(w.isVisible());

    // Task 1: an answer, saved with its condition.
    QTest::keyClicks(w.parts().Text_Un[0], "first answer");
    w.parts().mnu_ZapReshen[1]->trigger();
    const QString condition1 = w.parts().Text_Un[2]->text();

    // Task 3: an answer saved alone.
    l.box().answer(msgbox::Yes);
    input::clickRow(w.parts().List_Un[1], 2);
    QCOMPARE(w.parts().Tekusha_Zadacha, qint16(3));
    QTest::keyClicks(w.parts().Text_Un[0], "third: sorted");
    w.parts().mnu_ZapReshen[2]->trigger();

    // Task 4: an answer, then the author's solution.
    l.box().answer(msgbox::Yes);
    input::clickRow(w.parts().List_Un[1], 3);
    QTest::keyClicks(w.parts().Text_Un[0], "fourth, unfinished");
    w.parts().mnu_ZapReshen[3]->trigger();
    const QString solution4 = w.parts().Text_Un[3]->text();

    // Back to the lesson and out.
    w.parts().mnu_IzhodN->trigger();
    l.box().answer(msgbox::Yes);
    v.parts().Izhod->trigger();
    QCOMPARE(l.quitRequests(), 1);

    QCOMPARE(QDir::current().entryList(QDir::Files, QDir::Name),
             QStringList({"TAMBO.UFG", "TAMBO_01.TXT", "TAMBO_03.TXT", "TAMBO_04.TXT", "otgovori@urok.invalid"}));
    QCOMPARE(fileBytes("TAMBO_01.TXT"),
             cp1251("Условие на задачата:\r\n" + condition1 + "Представено решение:\r\nfirst answer"));
    // A task visited for the first time holds a single blank, which the typing goes before.
    QCOMPARE(fileBytes("TAMBO_03.TXT"), QByteArray("third: sorted "));
    QCOMPARE(fileBytes("TAMBO_04.TXT"), cp1251(solution4));
    QCOMPARE(fileBytes("otgovori@urok.invalid"),
             cp1251("Има въведен текст по следните задачи:\r\nЗадача 1\r\nfirst answer\r\nЗадача 3\r\nthird: sorted \r\n"
                    "Задача 4\r\nfourth, unfinished \r\n"));
  }
};

QTEST_MAIN(WholeLessonTest)
#include "whole_lesson_test.moc"
