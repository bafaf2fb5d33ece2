// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the lesson, as a desktop and a screen reader see it.
#include "windows/appearance/cwiat.h"
#include "windows/viewers/velmo_glos.h"
#include "windows/viewers/velmo_gra.h"
#include "windows/viewers/velmo_zad.h"
#include "windows/lesson/velmo.h"
#include "support/test_lesson.h"
#include "widgets/controls.h"
#include "windows/workbench/velmo_n.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractButton>
#include <QLabel>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

namespace {

// A started lesson with every window the program has created.
struct EveryWindow : TestLesson {
  EveryWindow() {
    start();
    app().velmo_n();
    app().cwiat();
    app().velmo_zad();
    app().velmo_glos();
    app().velmo_gra();
  }
  QList<QWidget *> windows() {
    return {&app().velmo(), &app().velmo_n(), &app().cwiat(), &app().velmo_zad(), &app().velmo_glos(), &app().velmo_gra()};
  }
};

}  // namespace

class WindowsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void everyWindowIsAWindowToAScreenReader() {
    EveryWindow lesson;
    const QList<QWidget *> windows = lesson.windows();
    // Nothing else stands at the top level.
    for (QWidget *top : QApplication::topLevelWidgets()) {
      if (top->inherits("QMainWindow")) QVERIFY2(windows.contains(top), qPrintable(top->windowTitle()));
    }
    for (QWidget *w : windows) {
      QVERIFY(w->isWindow());
      QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
      QVERIFY(a);
      QVERIFY2(a->role() == QAccessible::Window, qPrintable(w->windowTitle()));
      QCOMPARE(a->text(QAccessible::Name), w->windowTitle());
    }
  }

  void menuBarsStayInsideTheirWindows() {
    EveryWindow lesson;
    // No menu bar of the lesson moves to a desktop's global menu bar.
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));
    int withMenus = 0;
    for (QWidget *w : lesson.windows()) {
      auto *main = qobject_cast<QMainWindow *>(w);
      if (main == nullptr || main->menuWidget() == nullptr) continue;
      ++withMenus;
      QVERIFY2(!main->menuBar()->isNativeMenuBar(), qPrintable(w->windowTitle()));
      QVERIFY(!main->menuBar()->isHidden());
      QVERIFY(main->rect().contains(main->menuBar()->geometry()));
    }
    QCOMPARE(withMenus, 3);  // the lesson window, the workbench and the settings window
  }

  // Every control a learner uses has a name for a screen reader, its tooltip as its
  // description, and a place in the keyboard's path.
  void everyControlIsNamedDescribedAndReachable() {
    EveryWindow lesson;
    QStringList problems;
    int controls = 0;
    for (QWidget *window : lesson.windows()) {
      const QString where = window->metaObject()->className();
      for (QWidget *c : window->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(c) || qobject_cast<QAbstractSlider *>(c) ||
                             qobject_cast<QAbstractItemView *>(c) || qobject_cast<QPlainTextEdit *>(c) ||
                             qobject_cast<QLineEdit *>(c) || qobject_cast<PictureBox *>(c);
        if (qobject_cast<QScrollBar *>(c) || c->inherits("QMenuBar") || c->parentWidget()->inherits("QAbstractScrollArea") ||
            c->inherits("QToolButton"))
          continue;
        const QString name = c->accessibleName().isEmpty() && qobject_cast<QLabel *>(c) ? qobject_cast<QLabel *>(c)->text()
                                                                                          : c->accessibleName();
        controls += control ? 1 : 0;
        if (control && name.isEmpty()) problems << where + ": a " + c->metaObject()->className() + " without a name";
        if (control && !(c->focusPolicy() & Qt::TabFocus))
          problems << where + ": " + name + " cannot be reached with Tab";
        if (!c->toolTip().isEmpty() && c->accessibleDescription() != c->toolTip().trimmed())
          problems << where + ": " + (name.isEmpty() ? QString(c->metaObject()->className()) : name) +
                          " does not describe itself with its tooltip";
      }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    QVERIFY2(controls >= 25, qPrintable(QString::number(controls)));
  }

  void discardedWindowsAreBuiltAnew_data() {
    QTest::addColumn<QString>("window");
    for (const char *w : {"Cwiat", "Velmo_Zad", "Velmo_Glos", "Velmo_Gra"}) QTest::newRow(w) << w;
  }
  void discardedWindowsAreBuiltAnew() {
    QFETCH(QString, window);
    TestLesson lesson;
    lesson.start();
    LessonApp &app = lesson.app();
    auto get = [&]() -> QWidget & {
      if (window == "Cwiat") return app.cwiat();
      if (window == "Velmo_Zad") return app.velmo_zad();
      if (window == "Velmo_Glos") return app.velmo_glos();
      return app.velmo_gra();
    };
    auto exists = [&] {
      if (window == "Cwiat") return app.hasCwiat();
      if (window == "Velmo_Zad") return app.hasVelmo_Zad();
      if (window == "Velmo_Glos") return app.hasVelmo_Glos();
      return app.hasVelmo_Gra();
    };
    QWidget &first = get();
    first.show();
    QVERIFY(first.close());  // the learner closes it with its frame
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!exists());
    get().show();  // the next use builds it anew; the application deletes it at the end
    QVERIFY(exists());
  }

  void closingTheLessonWindowIsLeavingTheLesson_data() {
    QTest::addColumn<msgbox::Button>("answer");
    QTest::newRow("Yes") << msgbox::Yes;
    QTest::newRow("No") << msgbox::No;
  }
  void closingTheLessonWindowIsLeavingTheLesson() {
    QFETCH(msgbox::Button, answer);
    TestLesson lesson;
    lesson.start();
    lesson.box().forget();
    lesson.box().answer(answer);
    Velmo &v = lesson.app().velmo();
    v.close();  // the window frame's close button
    QCOMPARE(lesson.box().shown().size(), 1);
    QCOMPARE(lesson.box().shown().first().text, QString("Желаете ли изход от урока?"));
    QCOMPARE(lesson.quitRequests(), answer == msgbox::Yes ? 1 : 0);
    QCOMPARE(v.isVisible(), answer == msgbox::No);
    QCOMPARE(v.Timer1->isEnabled(), answer == msgbox::No);
  }

  void handlersWithNothingChosenDoNothing() {
    TestLesson lesson;
    lesson.start();
    Velmo &v = lesson.app().velmo();
    const QStringList remembered = v.List_Ur1.items();
    Velmo_Zad &viewer = lesson.app().velmo_zad();
    QCOMPARE(controls::selectedRow(viewer.fontSizes()), -1);
    viewer.List_font_Click();
    Velmo_Glos &types = lesson.app().velmo_glos();
    types.show();
    types.Wremena_Click(3);
    types.Wremena_Click(5);
    QCOMPARE(v.List_Ur1.items(), remembered);
    QVERIFY(types.isVisible());
  }

  void theSettingsCaptionsKeepTheirFractionalSize() {
    TestLesson lesson;
    lesson.start();
    Cwiat &settings = lesson.app().cwiat();
    for (int i : {0, 3, 4, 5}) QCOMPARE(settings.parts().Label_Cv[std::size_t(i)]->font().pointSizeF(), 9.75);
  }

  void workbenchFieldsScrollWhereItHelps() {
    TestLesson lesson;
    lesson.start();
    Velmo_n &w = lesson.app().velmo_n();
    w.show();
    QStringList lines;
    for (int i = 1; i <= 13; ++i) lines << QString("ред %1 от условието").arg(i);
    w.Text_Un[2]->setText(lines.join("\r\n"));
    w.Text_Un[4]->setText({});
    QApplication::processEvents();
    auto bar = [&w](int i) { return w.Text_Un[std::size_t(i)]->verticalScrollBar()->isVisible(); };
    QVERIFY(bar(0));   // the answer entry, empty: it keeps its bar
    QVERIFY(!bar(1));  // empty
    QVERIFY(bar(2));   // 13 lines do not fit
    QVERIFY(!bar(3));
    QVERIFY(!bar(4));  // the one-line hint field, empty
  }
};

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
