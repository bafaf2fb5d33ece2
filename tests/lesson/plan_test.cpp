// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/plan.h"
#include "windows/lesson/velmo.h"
#include "support/input.h"
#include "support/test_lesson.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

namespace {

// Each test picks a size of its own, so the width alone can tell which picture reached the box.
Picture solidPicture(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::blue);
  return Picture{image};
}

// Chooses the plan line `row` as a click does.
void choose(Velmo &v, int row) {
  // A point that is running may have locked the plan. Enabling it here lets a test go straight to
  // another point without waiting for the time to run out.
  v.parts().List_Ur0->setEnabled(true);
  controls::selectRow(v.parts().List_Ur0, row);
}

}  // namespace

class PlanTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void storedPlanIsShownInKeyOrder() {
    TestLesson lesson;
    lesson.start();
    Velmo &v = lesson.app().velmo();
    // The number in front of each stored entry only orders the plan and is cut off for display;
    // the trailing spaces of the entries are kept.
    QCOMPARE(controls::entries(v.parts().List_Ur0),
             QStringList({"1. Видове релации на наредба", "2. Основни алгоритми за сортиране", "2а) чрез пряка размяна ",
                          "2б) чрез пряка селекция ", "2в) чрез пряко вмъкване ", "3. Пирамидално сортиране"}));
    // Entry 0 of the stored plan is the heading: it goes to the title field and is not a row of
    // the list.
    QCOMPARE(v.parts().Text_U[0]->text(), QString("Релация на наредба"));
    QCOMPARE(v.parts().Nomer_Kartina, 0);
    QCOMPARE(v.parts().Iztochnik_Kartina, quint8(0));
    QVERIFY(v.parts().Picture_Ur0->picture().isEmpty());
    // No row is chosen at the start, so the first selection always counts as a change.
    QCOMPARE(controls::selectedRow(v.parts().List_Ur0), -1);
  }

  void shortEntriesAreLeftOutButCounted() {
    ContentStore content = TestLesson::storedContent();
    ItemList &planList = content.Plan_Velmo(0);
    // The entries are out of order on purpose. Sorted by key they are Първа, ab, Трета, Четвърта;
    // "ab" is too short to be shown but still counts, which gives three rows and four points.
    planList.setItems({"Тема", "003 Трета", "001 Първа", "002 ab", "004 Четвърта"});
    TestLesson lesson(std::move(content));
    lesson.start();
    Velmo &v = lesson.app().velmo();
    QCOMPARE(controls::entries(v.parts().List_Ur0), QStringList({"Първа", "Трета", "Четвърта"}));
    QCOMPARE(v.parts().Broj_Tochki, qint16(4));
    QCOMPARE(v.parts().Minati_Tochki[0], quint8(4));
    // The sorting list keeps its heading first.
    QVERIFY(v.parts().List_Ur2.item(0).startsWith(QString(21, ' ') + "Оборотен"));
  }

  void theOpeningPictureIsShownWhenTheMapNamesOne() {
    ContentStore content = TestLesson::storedContent();
    // Item 0 of this map names the picture for the opening by its number in Grafika_G; "4"
    // therefore leads to the picture stored in the next line.
    content.Spi_GR(3).setItem(0, "4");
    content.Grafika_G(4) = solidPicture(30, 20);
    TestLesson lesson(std::move(content));
    lesson.start();
    Velmo &v = lesson.app().velmo();
    QCOMPARE(v.parts().Nomer_Kartina, 4);
    QCOMPARE(v.parts().Iztochnik_Kartina, quint8(1));
    QCOMPARE(v.parts().Picture_Ur0->picture().width(), 30);
  }

  void theLastMatchingEntryWins() {
    ContentStore content = TestLesson::storedContent();
    // "Тема" also occurs within "002 Втора Тема". The point is looked up by its displayed text and
    // the later match is taken, so choosing row 0 shows the text of point 2. A plan whose entry is
    // contained in a later one is affected in this way.
    content.Plan_Velmo(0).setItems({"Тема на урока", "001 Тема", "002 Втора Тема"});
    content.Podtochki(1) = "текст на Тема";
    content.Podtochki(2) = "текст на Втора Тема";
    TestLesson lesson(std::move(content));
    Velmo &v = lesson.app().velmo();
    lesson.app().session().flags.set(10, true);
    lesson.start();
    QCOMPARE(controls::entries(v.parts().List_Ur0), QStringList({"Тема", "Втора Тема"}));
    choose(v, 0);
    QCOMPARE(v.parts().Text_U[1]->text(), QString("текст на Втора Тема"));
    QCOMPARE(plan::findEntry(lesson.app().content().Plan_Velmo(0), "Тема"), std::optional<int>(2));
    QCOMPARE(plan::findEntry(lesson.app().content().Plan_Velmo(0), "няма такава"), std::nullopt);
    QCOMPARE(plan::findEntry(lesson.app().content().Plan_Velmo(0), "тема"), std::nullopt);  // case counts
  }

  // With flag 10 off nothing is shown. Flag 17 keeps the plan enabled while a point runs, and flag
  // 18 decides what happens to a point left halfway: with 7 of 14 s remaining it restarts at 14
  // when off and goes on from 7 when on.
  void choosingAPoint_data() {
    QTest::addColumn<QString>("flag10");
    QTest::addColumn<QString>("flag17");
    QTest::addColumn<QString>("flag18");
    QTest::addColumn<qint16>("leftBefore");  // seconds left from an earlier visit
    QTest::addColumn<bool>("done");          // the point's time has run out before
    QTest::addColumn<bool>("shown");
    QTest::addColumn<qint16>("seconds");
    QTest::addColumn<bool>("listEnabled");
    // Point 3 ("2а) чрез пряка размяна "), full time 14 s.
    QTest::newRow("material locked") << "0" << "0" << "0" << qint16(14) << false << false << qint16(14) << false;
    QTest::newRow("full time, list locked") << "1" << "0" << "0" << qint16(14) << false << true << qint16(14) << false;
    QTest::newRow("list stays enabled") << "1" << "1" << "0" << qint16(14) << false << true << qint16(14) << true;
    QTest::newRow("restart from full") << "1" << "1" << "0" << qint16(7) << false << true << qint16(14) << true;
    QTest::newRow("resume where it stopped") << "1" << "1" << "1" << qint16(7) << false << true << qint16(7) << true;
    // A point whose time has run out can be read again, but its time stays at 0 and no new
    // countdown begins.
    QTest::newRow("done point shows only") << "1" << "0" << "0" << qint16(0) << true << true << qint16(0) << false;
  }
  void choosingAPoint() {
    QFETCH(QString, flag10);
    QFETCH(QString, flag17);
    QFETCH(QString, flag18);
    QFETCH(qint16, leftBefore);
    QFETCH(bool, done);
    QFETCH(bool, shown);
    QFETCH(qint16, seconds);
    QFETCH(bool, listEnabled);

    TestLesson lesson;
    Velmo &v = lesson.app().velmo();
    lesson.app().session().flags.set(10, flag10 == QStringLiteral("1"));
    lesson.app().session().flags.set(17, flag17 == QStringLiteral("1"));
    lesson.app().session().flags.set(18, flag18 == QStringLiteral("1"));
    lesson.start();
    // These values imitate an earlier visit. They are set after start() so that the start-up
    // cannot overwrite them.
    v.parts().Wreme_Tochki[3] = leftBefore;
    v.parts().Minati_Tochki[3] = done ? 1 : 0;
    // The value -1 is a marker no countdown would set, so finding it afterwards proves that none
    // was started.
    v.parts().Srok_Tochka = -1;
    const QString before = v.parts().Text_U[1]->text();

    // Rows count from 0 and points from 1, so row 2 is point 3.
    controls::selectRow(v.parts().List_Ur0, 2);

    const QString expectedText = shown ? lesson.app().content().Podtochki(3) : before;
    QCOMPARE(v.parts().Text_U[1]->text(), expectedText);
    // Element 0 holds the number of the point now chosen, and the elements after it hold the
    // seconds left for each point.
    QCOMPARE(v.parts().Wreme_Tochki[0], qint16(shown ? 3 : 0));
    QCOMPARE(v.parts().Wreme_Tochki[3], seconds);
    // A countdown begins only for a point that is both shown and not yet done.
    QCOMPARE(v.parts().Srok_Tochka, qint16(shown && !done ? seconds : -1));
    QCOMPARE(v.parts().List_Ur0->isEnabled(), listEnabled);
    QCOMPARE(v.parts().Nomer_Kartina, shown ? 3 : 0);
  }

  void aPointWithoutPictureClearsThePictureBox() {
    ContentStore content = TestLesson::storedContent();
    content.Grafika_G(1) = solidPicture(40, 40);
    TestLesson lesson(std::move(content));
    lesson.start();
    Velmo &v = lesson.app().velmo();
    lesson.app().session().flags.set(10, true);
    lesson.app().session().flags.set(17, true);

    // Point 2 comes first so that the box holds a picture for the next choice to clear.
    choose(v, 1);  // point 2 shows picture 1
    QCOMPARE(v.parts().Nomer_Kartina, 1);
    QCOMPARE(v.parts().Iztochnik_Kartina, quint8(1));
    QVERIFY(!v.parts().Picture_Ur0->picture().isEmpty());

    choose(v, 0);  // point 1 has none
    QCOMPARE(v.parts().Nomer_Kartina, 0);
    QVERIFY(v.parts().Picture_Ur0->picture().isEmpty());
    // The stored picture and the pixmap on the screen are checked separately, since clearing one
    // does not prove that the other is gone.
    QVERIFY(v.parts().Picture_Ur0->pixmap().isNull());
    // Only the number 0 says that there is no picture; the source alone may still be that of an
    // earlier one.
    QCOMPARE(v.parts().Iztochnik_Kartina, quint8(1));  // left as it was
  }

  void clickingTheChosenPointAgainShowsItAgain() {
    TestLesson lesson;
    Velmo &v = lesson.app().velmo();
    lesson.app().session().flags.set(10, true);
    lesson.app().session().flags.set(17, true);
    lesson.start();
    const QString point2 = lesson.app().content().Podtochki(2);
    // clickRow acts like the mouse and has to work even when the selection does not change. A
    // handler tied to the change of row alone would miss the second click.
    input::clickRow(v.parts().List_Ur0, 1);
    QCOMPARE(v.parts().Text_U[1]->text(), point2);
    v.parts().Text_U[1]->setText("Цел на урока");  // another text in the field, as the information menu puts there
    input::clickRow(v.parts().List_Ur0, 1);
    QCOMPARE(v.parts().Text_U[1]->text(), point2);
    // Selecting the chosen point from code again runs nothing.
    v.parts().Text_U[1]->setText("Цел на урока");
    controls::selectRow(v.parts().List_Ur0, 1);
    QCOMPARE(v.parts().Text_U[1]->text(), QString("Цел на урока"));
  }

  void theRunningPointStaysChosen_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("Ctrl+click on it") << "ctrl-click";
    QTest::newRow("Space") << "space";
    QTest::newRow("Ctrl+Space") << "ctrl-space";
  }
  // In a Qt list Ctrl+click or Ctrl+Space on the selected row normally clears the selection. Here
  // that would leave a point running with no row chosen, so the row must stay selected.
  void theRunningPointStaysChosen() {
    QFETCH(QString, action);
    TestLesson lesson;
    Velmo &v = lesson.app().velmo();
    for (int n : {10, 13, 17}) lesson.app().session().flags.set(n, true);
    lesson.start();
    input::clickRow(v.parts().List_Ur0, 1);
    // Thirty ticks put the point three seconds into its countdown before the key or click arrives.
    for (int i = 0; i < 30; ++i) v.Timer1_Timer();
    if (action == "ctrl-click") input::clickRow(v.parts().List_Ur0, 1, Qt::ControlModifier);
    if (action == "space") QTest::keyClick(v.parts().List_Ur0, Qt::Key_Space);
    if (action == "ctrl-space") QTest::keyClick(v.parts().List_Ur0, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(controls::selectedRow(v.parts().List_Ur0), 1);
    // The countdown goes on: a second later the point has a second less and its strip shows.
    const qint16 left = v.parts().Wreme_Tochki[2];
    for (int i = 0; i < 10; ++i) v.Timer1_Timer();
    QCOMPARE(v.parts().Wreme_Tochki[2], qint16(left - 1));
    QVERIFY(v.parts().Shape_Lenta[0]->isVisibleTo(&v));
    // This menu item stays disabled as long as the point is running.
    QVERIFY(!v.parts().mnu_Wyprosi->isEnabled());
  }

  void theKeyboardGoesOnAfterAPoint() {
    TestLesson lesson;
    Velmo &v = lesson.app().velmo();
    for (int n : {10, 13}) lesson.app().session().flags.set(n, true);  // flag 17 = 0: the plan locks while a point runs
    lesson.start();
    // Only an active window can hold the keyboard focus, so this must come before setFocus().
    QApplication::setActiveWindow(&v);
    v.parts().List_Ur0->setFocus(Qt::TabFocusReason);
    // The key goes to whichever widget has the focus rather than to the list by name, so the test
    // would notice if the focus had ended up elsewhere.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(v.parts().Wreme_Tochki[0], qint16(1));
    QVERIFY(!v.parts().List_Ur0->isEnabled());
    // Qt takes the focus from a widget that is disabled, so the lock costs the list its focus.
    QVERIFY(!v.parts().List_Ur0->hasFocus());
    while (!v.parts().List_Ur0->isEnabled()) v.Timer1_Timer();  // the point's time runs out
    // The focus has to be given back when the plan is unlocked; enabling a widget does not do that
    // by itself, and the next arrow key would then miss the plan.
    QVERIFY(v.parts().List_Ur0->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Down moved on from the first row, so the plan had also kept its current row while it was
    // locked.
    QCOMPARE(v.parts().Wreme_Tochki[0], qint16(2));
  }
};

QTEST_MAIN(PlanTest)
#include "plan_test.moc"
