// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's visible list as the learner and a screen reader use it.
#include "support/input.h"
#include "widgets/controls.h"
#include "widgets/list_box.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A shown window with a list of five lines (tall enough for free space below them)
// and a text field to take the focus; counts the choices the list runs.
struct Fixture {
  QWidget window;
  ListBox *list = new ListBox(&window);
  QLineEdit *field = new QLineEdit(&window);
  QLineEdit *otherField = new QLineEdit(&window);
  QList<int> chosen;

  Fixture() {
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    layout->addWidget(field);
    layout->addWidget(otherField);
    list->addItems({"една", "две", "три", "четири", "пет"});
    list->setMinimumHeight(list->sizeHintForRow(0) * 9);
    QObject::connect(list, &ListBox::chosen, list, [this] { chosen << controls::selectedRow(list); });
    window.show();
    QApplication::setActiveWindow(&window);
  }
};

}  // namespace

class ListBoxTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void everyClickOnALineChooses() {
    Fixture f;
    input::clickRow(f.list, 2);
    input::clickRow(f.list, 2);  // the chosen line again
    input::clickRow(f.list, 4);
    QCOMPARE(f.chosen, QList<int>({2, 2, 4}));
    input::doubleClickRow(f.list, 1);  // the second click of a double click is not another choice
    QCOMPARE(f.chosen, QList<int>({2, 2, 4, 1}));
  }

  void theChosenLineCannotBeEmptied_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("choices");  // after the first click on line 2
    QTest::newRow("Ctrl+click on the chosen line") << "ctrl-click" << QList<int>({2, 2});
    QTest::newRow("click below the last line") << "below" << QList<int>({2});
    QTest::newRow("Space") << "space" << QList<int>({2});
    QTest::newRow("Ctrl+Space") << "ctrl-space" << QList<int>({2});
    QTest::newRow("right click on another line") << "right" << QList<int>({2});
  }
  void theChosenLineCannotBeEmptied() {
    QFETCH(QString, action);
    QFETCH(QList<int>, choices);
    Fixture f;
    input::clickRow(f.list, 2);
    if (action == "ctrl-click") input::clickRow(f.list, 2, Qt::ControlModifier);
    if (action == "below") input::clickBelowLastLine(f.list);
    if (action == "space") QTest::keyClick(f.list, Qt::Key_Space);
    if (action == "ctrl-space") QTest::keyClick(f.list, Qt::Key_Space, Qt::ControlModifier);
    if (action == "right") QTest::mouseClick(f.list->viewport(), Qt::RightButton, Qt::NoModifier,
                                             f.list->visualItemRect(f.list->item(4)).center());
    QCOMPARE(controls::selectedRow(f.list), 2);
    QCOMPARE(f.chosen, choices);
  }

  void everyKeyboardMoveChooses_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("choices");
    QTest::newRow("down, down, up") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << QList<int>({2, 3, 2});
    QTest::newRow("end, home") << QList<int>{Qt::Key_End, Qt::Key_Home} << QList<int>({4, 0});
    QTest::newRow("up past the first line") << QList<int>{Qt::Key_Home, Qt::Key_Up} << QList<int>({0});
  }
  void everyKeyboardMoveChooses() {
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, choices);
    Fixture f;
    input::clickRow(f.list, 1);
    f.chosen.clear();
    for (int key : keys) QTest::keyClick(f.list, Qt::Key(key));
    QCOMPARE(f.chosen, choices);
  }

  void aScreenReaderChoosesOnce() {
    Fixture f;
    input::clickRow(f.list, 1);
    f.chosen.clear();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(f.list);
    QVERIFY(table && table->tableInterface());
    QVERIFY(table->tableInterface()->selectRow(3));
    QCOMPARE(f.chosen, QList<int>({3}));
    // The keyboard goes on from the line the screen reader chose.
    QTest::keyClick(f.list, Qt::Key_Down);
    QCOMPARE(f.chosen, QList<int>({3, 4}));
    // A screen reader cannot empty it either.
    table->tableInterface()->unselectRow(4);
    QCOMPARE(controls::selectedRow(f.list), 4);
  }

  void codeChoosesOnlyOnAChange() {
    Fixture f;
    controls::selectRow(f.list, 1);
    controls::selectRow(f.list, 1);  // the same again: no choice
    controls::selectRow(f.list, 3);
    controls::selectRow(f.list, -1);  // cleared from code: no choice
    f.list->clear();
    QCOMPARE(f.chosen, QList<int>({1, 3}));
    QCOMPARE(controls::selectedRow(f.list), -1);
  }

  void theFocusComesBackWhenTheListIsEnabledAgain() {
    Fixture f;
    f.list->setFocus();
    QVERIFY(f.list->hasFocus());
    f.list->setEnabled(false);
    QVERIFY(!f.list->hasFocus());
    f.list->setEnabled(true);
    QVERIFY(f.list->hasFocus());
    QTest::keyClick(f.list, Qt::Key_Down);  // the arrows work at once, from the first line
    QCOMPARE(f.chosen, QList<int>({0}));
  }

  void theFocusStaysWhereTheLearnerMovedIt() {
    Fixture f;
    f.list->setFocus();
    f.list->setEnabled(false);
    QVERIFY(f.field->hasFocus());  // Qt moved it on
    f.otherField->setFocus();      // and the learner moved it elsewhere
    f.list->setEnabled(true);
    QVERIFY(f.otherField->hasFocus());
  }
};

QTEST_MAIN(ListBoxTest)
#include "list_box_test.moc"
