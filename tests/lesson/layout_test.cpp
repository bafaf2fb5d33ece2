// SPDX-License-Identifier: GPL-3.0-or-later
// Proportional layout of the lesson window and the workbench, and the focus view.
#include "windows/viewers/velmo_zad.h"
#include "windows/lesson/velmo.h"
#include "support/test_lesson.h"
#include "widgets/colour.h"
#include "widgets/form_area.h"
#include "windows/workbench/velmo_n.h"

#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QTest>

namespace {

// There are 15 twips to a pixel here, so the design size of 792 × 546 pixels is the 11880 × 8190
// that the expected proportions are built from.
QRectF twips(QWidget *w) { return controls::twipsGeometry(w); }

// The default tolerance is far below one pixel, so a control has to keep fractions that whole
// pixels would lose: 292.5 twips, for instance, is 19.5 pixels.
bool near(const QRectF &a, const QRectF &b, double eps = 0.05) {
  return qAbs(a.x() - b.x()) < eps && qAbs(a.y() - b.y()) < eps && qAbs(a.width() - b.width()) < eps &&
         qAbs(a.height() - b.height()) < eps;
}

// Resizes the lesson window so that its inner area is w × h pixels.
void resizeInner(Velmo &v, int w, int h) {
  // The menu bar takes its height from the window, so it is added to get an inner area of exactly
  // h. A failing QCOMPARE returns from this helper only; the calling test is marked as failed but
  // runs on.
  v.resize(w, h + v.menuBar()->height());
  QCOMPARE(v.parts().form->size(), QSize(w, h));
}

}  // namespace

class LayoutTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // A proportion is the window's size divided by the control's value, in the order left, top,
  // width, height. A new position is then the new size divided by it: at double width 23760 ÷
  // (11880 ÷ 1150) gives a left edge of 2300.
  void proportionsAreRecordedAtStartUp() {
    TestLesson lesson;
    lesson.start();
    Velmo &v = lesson.app().velmo();
    QCOMPARE(v.parts().Broj_Kontroli[1], quint8(1));
    QCOMPARE(v.parts().Broj_Kontroli[5], quint8(3));
    QCOMPARE(v.parts().Nachalo_Lenta, quint8(10));  // the strips' first slot, 8, moved on to the plan strip
    QCOMPARE(v.parts().Proporcii[0][0], 11880.0f / 1150.0f);  // Text_U(0)
    QCOMPARE(v.parts().Proporcii[11][2], 11880.0f / 15.0f);   // Shape_Lenta(3)
    // The workbench's controls by the lesson window's size.
    const QList<std::array<float, 4>> &w = lesson.app().velmo_n().proportions();
    QCOMPARE(w.size(), 10);
    QCOMPARE(w[0][1], 8190.0f / 6150.0f);   // Text_Un(0)
    QCOMPARE(w[5][2], 11880.0f / 1095.0f);  // Chasownik_Label(0)
    QCOMPARE(w[8][3], 8190.0f / 915.0f);    // List_Un(1)
  }

  void controlsFollowTheWindow() {
    TestLesson lesson;
    lesson.start();
    Velmo &v = lesson.app().velmo();
    Velmo_n &w = lesson.app().velmo_n();
    const QFont font = v.parts().Text_U[1]->font();
    // The two directions get different factors, 2 across and 1.5 down, so a mix-up of width and
    // height would show. The strip at 7200 moves to 10800 and its height of 195 becomes 292.5.
    resizeInner(v, 792 * 2, 546 * 3 / 2);
    QVERIFY(near(twips(v.parts().Text_U[0]), QRectF(2300, 240, 20000, 1350)));
    QVERIFY(near(twips(v.parts().List_Ur0), QRectF(2300, 1800, 20000, 1800)));
    QVERIFY(near(twips(v.parts().Shape_Lenta[2]), QRectF(720, 10800, 22000, 292.5)));
    // The workbench's controls follow the lesson window, hidden as it is.
    QVERIFY(!w.isVisible());
    QVERIFY(near(twips(w.parts().Text_Un[0]), QRectF(960, 9225, 22100, 2250)));
    QVERIFY(near(twips(w.parts().List_Un[1]), QRectF(960, 3975, 2250, 1372.5)));
    // Neither fonts nor the hidden field move.
    QCOMPARE(v.parts().Text_U[1]->font(), font);
    QVERIFY(!v.parts().Text_U[2]->isVisibleTo(&v));
    QVERIFY(v.parts().Text_U[1]->geometry().width() > 1000);
  }

  // Each new layout has to come from the recorded proportions. If it were worked out from the
  // current geometry, the rounding of 200 resizes would add up and the controls would miss their
  // design places at the end.
  void resizingManyTimesDoesNotDrift() {
    TestLesson lesson;
    lesson.start();
    Velmo &v = lesson.app().velmo();
    QList<QRectF> design;
    const QList<QWidget *> watched = {v.parts().Text_U[0], v.parts().Text_U[1], v.parts().Label_U[3], v.parts().Picture_Ur0, v.parts().List_Ur0,
                                      v.parts().Shape_Lenta[0], lesson.app().velmo_n().parts().Text_Un[4]};
    for (QWidget *c : watched) design << twips(c);
    // The fixed seed repeats the same sizes in every run, so a failure can be reproduced.
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) resizeInner(v, 300 + int(random.bounded(1500)), 200 + int(random.bounded(900)));
    resizeInner(v, 792, 546);
    for (int i = 0; i < watched.size(); ++i) QVERIFY2(near(twips(watched[i]), design[i], 0.01), qPrintable(watched[i]->accessibleName()));
  }

  void thePointStripKeepsItsShareOfTimeThroughAResize() {
    TestLesson lesson;
    Velmo &v = lesson.app().velmo();
    for (int n : {10, 13, 19}) lesson.app().session().flags.set(n, true);
    lesson.start();
    controls::selectRow(v.parts().List_Ur0, 0);  // point 1: 10 s
    // Ten ticks make one second, so twenty take the point from 10 s to 8 s.
    for (int i = 0; i < 20; ++i) v.Timer1_Timer();
    // Two of ten seconds spent, at twice the design size: 10000 high, 1000 a second.
    resizeInner(v, 792 * 2, 546 * 2);
    // Shape_Lenta[0] is the time left and Shape_Lenta[1] the time spent. Eight seconds at 1000
    // twips leave 8000; the two spent give 2000 and the strip's own starting height of 30 makes
    // 2030.
    QVERIFY(near(twips(v.parts().Shape_Lenta[0]), QRectF(23000, 990, 390, 8000)));
    QVERIFY(near(twips(v.parts().Shape_Lenta[1]), QRectF(23000, 9000, 390, 2030)));
    for (int i = 0; i < 10; ++i) v.Timer1_Timer();
    // One more second moves the border up by 1000: the upper strip loses what the lower one gains,
    // whose bottom edge stays at 11030.
    QVERIFY(near(twips(v.parts().Shape_Lenta[0]), QRectF(23000, 990, 390, 7000)));
    QVERIFY(near(twips(v.parts().Shape_Lenta[1]), QRectF(23000, 8000, 390, 3030)));
    // Back at the design size, within the window.
    resizeInner(v, 792, 546);
    // Half the size halves what was reached at the double size, 7000 to 3500, so no progress is
    // lost.
    QVERIFY(near(twips(v.parts().Shape_Lenta[0]), QRectF(11500, 495, 195, 3500)));
    QVERIFY(v.parts().form->rect().contains(v.parts().Shape_Lenta[1]->geometry()));
  }

  // Resized before any point is done, the plan strip's first step starts from the strip at
  // the new width and stays inside the window.
  void thePlanStripFollowsAResizeBeforeTheFirstPoint_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("narrower") << 400;
    QTest::newRow("wider") << 1400;
  }
  void thePlanStripFollowsAResizeBeforeTheFirstPoint() {
    QFETCH(int, width);
    TestLesson lesson;
    Velmo &v = lesson.app().velmo();
    for (int n : {10, 13, 17, 19}) lesson.app().session().flags.set(n, true);
    lesson.start();
    resizeInner(v, width, 546);
    // The row counts from 0 and Wreme_Tochki from 1, so row 0 runs down entry 1. The loop ends
    // only if the point is really counting down, which is why the flags are set before the start.
    controls::selectRow(v.parts().List_Ur0, 0);
    while (v.parts().Wreme_Tochki[1] > 0) v.Timer1_Timer();
    const double scale = width / 792.0;
    QVERIFY(v.parts().Shape_Lenta[2]->isVisibleTo(&v));
    QVERIFY(v.parts().form->rect().contains(v.parts().Shape_Lenta[2]->geometry()));
    // One of six points is done: at design size the rest starts at 360 + 1833.3 and is 9166.7
    // wide, all then scaled. The tolerance of 2 twips leaves room for a step cut to whole twips.
    QVERIFY(near(twips(v.parts().Shape_Lenta[2]), QRectF((360 + 11000.0 / 6) * scale, 7200, 11000 * scale * 5 / 6, 195), 2));
  }

  void thePlanStripKeepsItsProgressThroughAResize() {
    TestLesson lesson;
    Velmo &v = lesson.app().velmo();
    for (int n : {10, 13, 17, 19}) lesson.app().session().flags.set(n, true);
    lesson.start();
    // Runs one point to its end: it chooses the plan row and ticks until that point has no seconds
    // left. The plan's strips move on by one step with each call.
    auto finish = [&v](int row) {
      controls::selectRow(v.parts().List_Ur0, row);
      while (v.parts().Wreme_Tochki[std::size_t(row + 1)] > 0) v.Timer1_Timer();
    };
    finish(0);
    finish(1);
    // Two of six points at twice the design width: 2 × (22000 ÷ 6 → 3666) covered.
    resizeInner(v, 792 * 2, 546);
    // The covered strip starts 15 wide, 30 at double width, and gains two steps of 3666. The
    // remaining strip begins 7332 further right and is narrower by the same amount.
    QVERIFY(near(twips(v.parts().Shape_Lenta[3]), QRectF(720, 7200, 30 + 7332, 195)));
    QVERIFY(near(twips(v.parts().Shape_Lenta[2]), QRectF(720 + 7332, 7200, 22000 - 7332, 195)));
    // The next point moves on from there at the new width.
    finish(2);
    QVERIFY(near(twips(v.parts().Shape_Lenta[3]), QRectF(720, 7200, 30 + 3 * 3666, 195)));
    for (int row = 3; row < 6; ++row) finish(row);
    // With all six points done nothing is left to cover, so the remaining strip is hidden.
    QVERIFY(!v.parts().Shape_Lenta[2]->isVisibleTo(&v));
    // Maximised after the last point, the plan shows all covered.
    v.showMaximized();
    // The explicit size makes the expected width independent of the screen the window was
    // maximised on.
    resizeInner(v, 1400, 900);
    const QRectF covered = twips(v.parts().Shape_Lenta[3]);
    const double fullWidth = 11000.0 * 1400 / 792;
    // Six steps, each cut to whole twips, can fall short by almost 6 in total. The strip's
    // starting width, 15 × 1400 ÷ 792 or about 26.5, can add to it, hence the upper limit of 30.
    QVERIFY2(covered.width() > fullWidth - 6 && covered.width() < fullWidth + 30, qPrintable(QString::number(covered.width())));
    QVERIFY(v.parts().Shape_Lenta[3]->isVisibleTo(&v));
    QVERIFY(!v.parts().Shape_Lenta[2]->isVisibleTo(&v));
    QVERIFY(v.parts().form->rect().contains(v.parts().Shape_Lenta[3]->geometry()));
  }

  void focusShowsThePointInTheViewer() {
    TestLesson lesson;
    lesson.start();
    Velmo &v = lesson.app().velmo();
    v.mnu_Fokus_Click();
    Velmo_Zad &viewer = lesson.app().velmo_zad();
    QVERIFY(viewer.isVisible());
    QVERIFY(v.isVisible());
    QVERIFY(v.parts().Timer1->isEnabled());
    QVERIFY(viewer.field()->isReadOnly());
    QCOMPARE(viewer.field()->text(), v.parts().Text_U[1]->text());
    // The remembered position 0 is size 10.
    QCOMPARE(controls::selectedRow(viewer.fontSizes()), 0);
    QCOMPARE(viewer.field()->font().pointSize(), 10);
    // List_Ur1 keeps the choice as text: item 4 the point size, item 5 the row in the list of
    // sizes. It belongs to the lesson window, so it outlives the viewer.
    QCOMPARE(v.parts().List_Ur1.item(4), QString("10"));
  }

  void focusBringsBackAMinimisedViewer() {
    TestLesson lesson;
    lesson.start();
    Velmo &v = lesson.app().velmo();
    v.mnu_Fokus_Click();
    Velmo_Zad &viewer = lesson.app().velmo_zad();
    viewer.showMinimized();
    // With the lesson window made active first, the last check can pass only if the second click
    // activates the viewer itself.
    QApplication::setActiveWindow(&v);
    v.mnu_Fokus_Click();
    QVERIFY(viewer.isVisible());
    QVERIFY(!viewer.isMinimized());
    QApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), &viewer);
  }

  void theFontSizeIsRememberedAcrossOpenings() {
    TestLesson lesson;
    lesson.start();
    Velmo &v = lesson.app().velmo();
    v.mnu_Fokus_Click();
    controls::selectRow(lesson.app().velmo_zad().fontSizes(), 15);
    QCOMPARE(v.parts().List_Ur1.item(4), QString("40"));
    QCOMPARE(v.parts().List_Ur1.item(5), QString("15"));
    lesson.app().velmo_zad().close();
    // No event loop runs here, so the deletion that closing has put off must be delivered by hand.
    // From this line on the old viewer is gone and any reference to it is invalid.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!lesson.app().hasVelmo_Zad());

    v.mnu_Fokus_Click();
    Velmo_Zad &again = lesson.app().velmo_zad();
    QCOMPARE(controls::selectedRow(again.fontSizes()), 15);
    QCOMPARE(again.field()->font().pointSize(), 40);
  }

  void theViewerTakesTheAppearanceAndSizesItsField() {
    TestLesson lesson;
    lesson.start();
    ItemList &look = lesson.app().velmo_n().parts().List_Un2;
    // Items 7 and 11 hold the background and the text colour as decimal numbers, here white
    // (0xFFFFFF) and black. They are set before the viewer is first asked for, so that it opens
    // with them.
    look.setItem(7, "16777215");
    look.setItem(11, "0");
    Velmo_Zad &viewer = lesson.app().velmo_zad();
    QCOMPARE(viewer.field()->font().pointSize(), 10);
    QCOMPARE(colour::background(viewer.field()), 16777215);
    QCOMPARE(colour::foreground(viewer.field()), 0);

    // The field takes 95 % of the outer width and the outer height less four list heights.
    viewer.show();
    viewer.resize(600, 400);
    QSize outer = viewer.frameGeometry().size() * 15;
    // The 1320 twips are four list heights of 330. An outer size of 600 × 400 pixels, for example,
    // would give a field of 8550 × 4680.
    QVERIFY(near(twips(viewer.field()), QRectF(120, 600, std::floor(0.95 * outer.width()), outer.height() - 1320), 1));
    const double height = twips(viewer.field()).height();
    viewer.resize(300, 70);  // the outer height falls below 1320 twips: the height stays
    outer = viewer.frameGeometry().size() * 15;
    // This guards the case itself: 70 pixels are 1050 twips, so a frame adding 18 pixels or more
    // would reach 1320 and the height would no longer be put to the test.
    QVERIFY(outer.height() < 1320);
    QCOMPARE(twips(viewer.field()).height(), height);
    // The width still follows the window although the height has stopped, so the one does not
    // depend on the other.
    QCOMPARE(twips(viewer.field()).width(), std::floor(0.95 * outer.width()));
  }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
