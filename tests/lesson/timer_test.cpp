// SPDX-License-Identifier: GPL-3.0-or-later
// The viewing timer and the progress strips, driven tick by tick.
#include "content/leading_number.h"
#include "windows/lesson/velmo.h"
#include "support/test_lesson.h"
#include "widgets/form_area.h"

#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QTest>
#include <QToolTip>

namespace {

// A started lesson whose flags are set as a configuration would set them.
struct TimedLesson : TestLesson {
  explicit TimedLesson(const QList<int> &flagsOn, ContentStore content = storedContent())
      : TestLesson(std::move(content)) {
    for (int n : flagsOn) app().session().flags.set(n, true);
    start();
  }
  Velmo &v() { return app().velmo(); }
  void seconds(int n) {
    for (int i = 0; i < 10 * n; ++i) v().Timer1_Timer();
  }
  void choose(int row) {
    v().parts().List_Ur0->setEnabled(true);
    controls::selectRow(v().parts().List_Ur0, row);
  }
};

QRectF twips(QWidget *w) { return controls::twipsGeometry(w); }

// The tooltip a learner sees when the pointer rests on the middle of `area`: the
// tooltip event goes to whatever lies there under the pointer.
QString tooltipOver(Velmo &v, QWidget *area) {
  const QPoint at = area->geometry().intersected(v.parts().form->rect()).center();  // its visible part
  QWidget *under = v.parts().form->childAt(at);
  if (under == nullptr) under = v.parts().form;
  QHelpEvent event(QEvent::ToolTip, under->mapFrom(v.parts().form, at), v.parts().form->mapToGlobal(at));
  QApplication::sendEvent(under, &event);
  // A widget without a tooltip passes the event on; none took it: no tooltip shows.
  return event.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

bool near(double a, double b) { return qAbs(a - b) < 0.01; }

}  // namespace

class TimerTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void ticksCountAndEveryTenthStepsASecond() {
    TimedLesson lesson({10, 13, 19});
    Velmo &v = lesson.v();
    lesson.choose(0);  // point 1: 10 s
    for (int i = 1; i <= 9; ++i) v.Timer1_Timer();
    QCOMPARE(v.parts().Broj_Impulsi, 9);
    QCOMPARE(v.parts().Wreme_Tochki[1], qint16(10));
    v.Timer1_Timer();
    QCOMPARE(v.parts().Wreme_Tochki[1], qint16(9));
    QVERIFY(v.parts().Shape_Lenta[0]->isVisibleTo(&v));
  }

  void withNoPointChosenTicksOnlyCount() {
    TimedLesson lesson({10, 13, 16, 19});
    Velmo &v = lesson.v();
    const bool wyprosi = v.parts().mnu_Wyprosi->isEnabled();
    lesson.seconds(5);
    QCOMPARE(v.parts().Broj_Impulsi, 50);
    for (QWidget *s : v.parts().Shape_Lenta) QVERIFY(!s->isVisibleTo(&v));
    QCOMPARE(v.parts().mnu_Wyprosi->isEnabled(), wyprosi);
    QVERIFY(v.parts().List_Ur0->isEnabled());
  }

  // At design size: 6 points, the first with 10 seconds.
  void theWorkedExample() {
    TimedLesson lesson({10, 13, 19});
    Velmo &v = lesson.v();
    QCOMPARE(v.scaleWidth(), 11880.0);
    QCOMPARE(v.scaleHeight(), 8190.0);
    QCOMPARE(v.parts().Razmeri_Lenta.Stypka_Shirina, 1833.0f);

    lesson.choose(0);
    QCOMPARE(v.parts().Srok_Tochka, qint16(10));
    QCOMPARE(v.parts().Razmeri_Lenta.Stypka_Wisochina, 500.0f);
    QVERIFY(!v.parts().List_Ur0->isEnabled());

    lesson.seconds(1);
    QVERIFY(near(twips(v.parts().Shape_Lenta[0]).height(), 4500));
    QVERIFY(near(twips(v.parts().Shape_Lenta[1]).y(), 5000));
    QVERIFY(near(twips(v.parts().Shape_Lenta[1]).height(), 515));
    QVERIFY(!v.parts().mnu_Wyprosi->isEnabled());

    lesson.seconds(9);
    QCOMPARE(twips(v.parts().Shape_Lenta[0]).height(), 0.0);
    QVERIFY(near(twips(v.parts().Shape_Lenta[1]).height(), 5015));
    QVERIFY(near(twips(v.parts().Shape_Lenta[1]).y(), 500));
    QCOMPARE(v.parts().Minati_Tochki[1], quint8(1));
    QCOMPARE(v.parts().Minati_Tochki[0], quint8(5));
    QVERIFY(near(twips(v.parts().Shape_Lenta[2]).x(), 2193));
    QVERIFY(near(twips(v.parts().Shape_Lenta[2]).width(), 9167));
    QVERIFY(near(twips(v.parts().Shape_Lenta[3]).width(), 1848));
    QVERIFY(v.parts().Shape_Lenta[2]->isVisibleTo(&v));
    QVERIFY(v.parts().Label_U[1]->toolTip().startsWith(" Лявата (зелената) част"));
    QVERIFY(!v.parts().List_Ur0->isEnabled());  // unlocked at the next second
    QVERIFY(!v.parts().mnu_Wyprosi->isEnabled());

    lesson.seconds(1);
    QVERIFY(v.parts().List_Ur0->isEnabled());
    QVERIFY(!v.parts().Shape_Lenta[0]->isVisibleTo(&v));

    for (int row = 1; row < 6; ++row) {
      lesson.choose(row);
      lesson.seconds(v.parts().Wreme_Tochki[row + 1] + 1);
    }
    QCOMPARE(v.parts().Minati_Tochki[0], quint8(0));
    QCOMPARE(twips(v.parts().Shape_Lenta[2]).width(), 0.0);
    QVERIFY(!v.parts().Shape_Lenta[2]->isVisibleTo(&v));
    QVERIFY(near(twips(v.parts().Shape_Lenta[3]).width(), 11013));
    QVERIFY(v.parts().mnu_Wyprosi->isEnabled());  // every point done

    v.Napredni_Plan();  // after the last point the plan strip stays
    QVERIFY(near(twips(v.parts().Shape_Lenta[3]).width(), 11013));
  }

  void theStripsExplainThemselves() {
    TimedLesson lesson({10, 13, 17, 19});
    Velmo &v = lesson.v();
    v.show();
    QCOMPARE(tooltipOver(v, v.parts().Label_U[2]),
             QString("Показва оставащащото време, за което трябва да се напише заглавието и плана на урока"));
    QCOMPARE(tooltipOver(v, v.parts().Label_U[1]), QString());  // not before the plan strip first moves
    lesson.choose(0);
    lesson.seconds(v.parts().Wreme_Tochki[1]);
    QCOMPARE(tooltipOver(v, v.parts().Label_U[1]),
             QString(" Лявата (зелената) част представя какъв материал от плана е преминат, а дясната (червената) оставащият "));
    QToolTip::hideText();
  }

  void flag13HidesThePointStrip() {
    TimedLesson lesson({10, 19});
    Velmo &v = lesson.v();
    v.parts().mnu_Wyprosi->setEnabled(true);
    lesson.choose(0);
    lesson.seconds(3);
    QVERIFY(!v.parts().Shape_Lenta[0]->isVisibleTo(&v));
    QVERIFY(!v.parts().Shape_Lenta[1]->isVisibleTo(&v));
    QVERIFY(v.parts().mnu_Wyprosi->isEnabled());
    lesson.seconds(7);
    QCOMPARE(v.parts().Minati_Tochki[1], quint8(1));
  }

  void flag19HidesThePlanStrip() {
    TimedLesson lesson({10, 13});
    Velmo &v = lesson.v();
    lesson.choose(0);
    lesson.seconds(10);
    QCOMPARE(v.parts().Minati_Tochki[1], quint8(1));
    QVERIFY(!v.parts().Shape_Lenta[2]->isVisibleTo(&v));
    QVERIFY(!v.parts().Shape_Lenta[3]->isVisibleTo(&v));
    QVERIFY(v.parts().Label_U[1]->toolTip().isEmpty());
  }

  void flag16OpensTheWorkbenchAfterEachPoint() {
    TimedLesson lesson({10, 13, 16, 19});
    Velmo &v = lesson.v();
    lesson.choose(0);
    lesson.seconds(1);
    QVERIFY(!v.parts().mnu_Wyprosi->isEnabled());  // disabled while the point runs
    lesson.seconds(9);
    QVERIFY(v.parts().mnu_Wyprosi->isEnabled());
    lesson.seconds(1);
    lesson.choose(1);
    lesson.seconds(1);
    QVERIFY(!v.parts().mnu_Wyprosi->isEnabled());
  }

  void anotherPointTakesTheCountdownWithFlag17() {
    TimedLesson lesson({10, 13, 17, 18, 19});
    Velmo &v = lesson.v();
    lesson.choose(0);
    lesson.seconds(3);
    QVERIFY(v.parts().List_Ur0->isEnabled());
    lesson.choose(2);  // point 3: 14 s
    lesson.seconds(2);
    QCOMPARE(v.parts().Wreme_Tochki[1], qint16(7));
    QCOMPARE(v.parts().Wreme_Tochki[3], qint16(12));
    lesson.choose(0);  // flag 18: resumes at 7
    QCOMPARE(v.parts().Srok_Tochka, qint16(7));
  }

  void aStepThatDoesNotDivideLeavesARemainderUntilTheEnd() {
    ContentStore content = TestLesson::storedContent();
    content.Wremena(2).setItem(1, "7");
    TimedLesson lesson({10, 13, 19}, std::move(content));
    Velmo &v = lesson.v();
    lesson.choose(0);
    QCOMPARE(v.parts().Razmeri_Lenta.Stypka_Wisochina, 714.0f);  // 5000 ÷ 7
    lesson.seconds(6);
    QVERIFY(near(twips(v.parts().Shape_Lenta[0]).height(), 5000 - 6 * 714));
    lesson.seconds(1);
    QVERIFY(twips(v.parts().Shape_Lenta[0]).height() < 714);
    QCOMPARE(v.parts().Minati_Tochki[1], quint8(1));
    lesson.seconds(1);
    QVERIFY(!v.parts().Shape_Lenta[0]->isVisibleTo(&v));
  }

  void aSkippedEntryLeavesOnlyFlag16ToOpenTheWorkbench() {
    ContentStore content = TestLesson::storedContent();
    content.Plan_Velmo(0).setItems({"Тема", "001 Първа точка", "002 ab"});
    TimedLesson lesson({10, 13, 19}, std::move(content));
    Velmo &v = lesson.v();
    QCOMPARE(v.parts().Broj_Tochki, qint16(2));
    lesson.choose(0);
    lesson.seconds(11);
    QCOMPARE(v.parts().Minati_Tochki[0], quint8(1));
    QVERIFY(!v.parts().mnu_Wyprosi->isEnabled());
  }
};

QTEST_MAIN(TimerTest)
#include "timer_test.moc"
