// SPDX-License-Identifier: GPL-3.0-or-later
// Going from the lesson to the workbench and back.
#include "windows/lesson/velmo.h"
#include "support/config_file.h"
#include "support/test_lesson.h"
#include "widgets/form_area.h"
#include "windows/workbench/velmo_n.h"

#include <QListWidget>
#include <QTest>

namespace {

// A lesson started with every flag on and eight tasks listed.
struct OpenLesson : ConfiguredLesson {
  OpenLesson() : ConfiguredLesson([] {
    ConfigFile f = ConfigFile::everyFlagOn();
    f.record(1).number = 8;
    f.record(2).number = 8;
    return f.bytes();
  }()) {}
  Velmo &v() { return app().velmo(); }
  Velmo_n &w() { return app().velmo_n(); }
};

}  // namespace

class WorkbenchSwitchTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void theWorkbenchReplacesTheLesson() {
    OpenLesson l;
    QVERIFY(l.v().parts().Timer1->isEnabled());
    QVERIFY(!l.w().parts().Timer_n->isEnabled());
    l.v().parts().mnu_Wyprosi->trigger();
    QVERIFY(!l.v().isVisible());
    QVERIFY(!l.v().parts().Timer1->isEnabled());
    QVERIFY(l.w().isVisible());
    QVERIFY(l.w().parts().Timer_n->isEnabled());
    QCOMPARE(controls::selectedRow(l.w().parts().List_Un[1]), 0);
    QCOMPARE(l.v().parts().List_Ur1.item(2), QString("1"));  // task 1, whose clock runs
  }

  void aChosenTaskStaysChosen() {
    OpenLesson l;
    l.box().answer(msgbox::Yes);
    l.box().answer(msgbox::Yes);
    controls::selectRow(l.w().parts().List_Un[1], 2);
    l.v().parts().List_Ur1.setItem(2, "7");
    l.v().mnu_Wyprosi_Click();
    QCOMPARE(controls::selectedRow(l.w().parts().List_Un[1]), 2);
    QCOMPARE(l.v().parts().List_Ur1.item(2), QString("7"));
  }

  void returningKeepsTheAnswer_data() {
    QTest::addColumn<int>("selected");  // the task list's selected position, -1 for none
    QTest::addColumn<QString>("recorded");
    QTest::newRow("the shown task is selected") << 2 << "3";
    QTest::newRow("nothing is selected") << -1 << "3";
  }
  void returningKeepsTheAnswer() {
    QFETCH(int, selected);
    QFETCH(QString, recorded);
    OpenLesson l;
    l.v().mnu_Wyprosi_Click();
    l.box().answer(msgbox::Yes);
    l.box().answer(msgbox::Yes);
    controls::selectRow(l.w().parts().List_Un[1], 2);
    QCOMPARE(l.w().parts().Tekusha_Zadacha, qint16(3));  // task 3's condition is shown
    l.w().parts().Text_Un[0]->setText("моят отговор");
    if (selected < 0) l.w().parts().List_Un[1]->clearSelection();
    l.w().parts().mnu_IzhodN->trigger();
    QCOMPARE(l.w().parts().List_Un3.item(3), QString("моят отговор"));
    QCOMPARE(l.v().parts().List_Ur1.item(2), recorded);
    QVERIFY(l.v().isVisible());
    QVERIFY(!l.w().isVisible());
    QVERIFY(l.v().parts().Timer1->isEnabled());
    QVERIFY(!l.w().parts().Timer_n->isEnabled());
  }

  void closingTheWorkbenchReturnsToTheLesson() {
    OpenLesson l;
    l.v().mnu_Wyprosi_Click();
    QVERIFY(!l.w().close());  // the close is refused: the workbench hides instead
    QVERIFY(l.v().isVisible());
    QVERIFY(!l.w().isVisible());
    QVERIFY(l.v().parts().Timer1->isEnabled());
  }

  void theWorkbenchTakesTheLessonsPlace() {
    OpenLesson l;
    l.v().resize(900, 700);
    l.v().move(40, 30);
    l.v().mnu_Wyprosi_Click();
    QCOMPARE(l.w().size(), QSize(900, 700));
    QCOMPARE(l.w().pos(), QPoint(40, 30));
    QCOMPARE(l.w().minimumSize(), l.w().maximumSize());  // still a fixed border
    l.w().move(60, 50);
    l.w().mnu_IzhodN_Click();
    QCOMPARE(l.v().pos(), QPoint(60, 50));
    QCOMPARE(l.v().size(), QSize(900, 700));
  }

  void aMaximisedLessonOpensAMaximisedWorkbench() {
    OpenLesson l;
    l.v().showMaximized();
    l.v().mnu_Wyprosi_Click();
    QVERIFY(l.w().windowState() & Qt::WindowMaximized);
    // Every workbench control lies inside the workbench.
    for (QWidget *c : std::initializer_list<QWidget *>{l.w().parts().Text_Un[0], l.w().parts().Text_Un[3], l.w().parts().List_Un[0], l.w().parts().Picture_Un0}) {
      QVERIFY(l.w().parts().form->rect().contains(c->geometry()));
    }
    l.w().mnu_IzhodN_Click();
    QVERIFY(l.v().windowState() & Qt::WindowMaximized);
  }

  void aRestoredWorkbenchKeepsItsFixedBorder() {
    OpenLesson l;
    l.v().resize(900, 700);
    const QSize lessonSize = l.v().size();
    l.v().showMaximized();
    l.v().mnu_Wyprosi_Click();
    QVERIFY(l.w().isMaximized());
    l.w().showNormal();  // the learner restores it with the title bar's button
    QCOMPARE(l.w().minimumSize(), lessonSize);
    QCOMPARE(l.w().maximumSize(), lessonSize);
    // Its controls are laid out for that size again, so they stay inside it.
    QVERIFY(!l.v().isMaximized());
    QCOMPARE(l.v().parts().form->size(), l.w().parts().form->size());
    for (QWidget *c : std::initializer_list<QWidget *>{l.w().parts().Text_Un[0], l.w().parts().Text_Un[3], l.w().parts().List_Un[0]}) {
      QVERIFY(l.w().parts().form->rect().contains(c->geometry()));
    }
    // The lesson comes back at that size, and the next opening has a fixed border again.
    l.w().mnu_IzhodN_Click();
    QCOMPARE(l.v().size(), lessonSize);
    l.v().mnu_Wyprosi_Click();
    QCOMPARE(l.w().minimumSize(), lessonSize);
    QCOMPARE(l.w().maximumSize(), lessonSize);
  }
};

QTEST_MAIN(WorkbenchSwitchTest)
#include "workbench_switch_test.moc"
