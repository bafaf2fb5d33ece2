// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the lesson, as a desktop and a screen reader see it.
#include "windows/appearance/cwiat.h"
#include "windows/viewers/velmo_glos.h"
#include "windows/viewers/velmo_gra.h"
#include "windows/viewers/velmo_zad.h"
#include "windows/lesson/velmo.h"
#include "support/test_lesson.h"
#include "widgets/controls.h"
#include "windows/lesson_place.h"
#include "model/session.h"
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
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The window's menu item with this caption.
QAction *menuItem(QWidget *window, const QString &caption) {
  // The caption must match exactly, and the first match wins. Without a match the result is null,
  // which callers that trigger the item at once do not expect.
  for (QAction *a : window->findChildren<QAction *>())
    if (a->text() == caption) return a;
  return nullptr;
}

// The window's control with this accessible name.
template <typename T>
T *control(QWidget *window, const QString &name) {
  // The type narrows the search, so a label with the same accessible name as a field is not
  // returned for it.
  for (T *c : window->findChildren<T *>())
    if (c->accessibleName() == name) return c;
  return nullptr;
}

// A started lesson with every window the program has created.
struct EveryWindow : TestLesson {
  // Asking the application for a window builds it if it does not exist, so these calls are made
  // for that effect alone.
  EveryWindow() {
    start();
    app().velmo_n();
    app().cwiat();
    app().velmo_zad();
    app().velmo_glos();
    app().velmo_gra();
  }
  // The windows belong to the application. The pointers hold only until a window is closed and
  // deleted.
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
      // topLevelWidgets() covers the whole process, so a main window left over from an earlier
      // test would fail here too. Menus and other popups are passed over.
      if (top->inherits("QMainWindow")) QVERIFY2(windows.contains(top), qPrintable(top->windowTitle()));
    }
    for (QWidget *w : windows) {
      QVERIFY(w->isWindow());
      // Null when Qt has no accessible interface for the widget, hence the check before its role
      // is read.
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
    // Counted so that the test cannot pass by finding no menu bar at all.
    int withMenus = 0;
    for (QWidget *w : lesson.windows()) {
      auto *main = qobject_cast<QMainWindow *>(w);
      // menuWidget() is asked first because menuBar() creates an empty bar in a window that has
      // none, which would change the window under test.
      if (main == nullptr || main->menuWidget() == nullptr) continue;
      ++withMenus;
      QVERIFY2(!main->menuBar()->isNativeMenuBar(), qPrintable(w->windowTitle()));
      // isHidden() tells only whether the bar itself was hidden. isVisible() would be false for
      // every window that is not on screen.
      QVERIFY(!main->menuBar()->isHidden());
      QVERIFY(main->rect().contains(main->menuBar()->geometry()));
    }
    QCOMPARE(withMenus, 3);  // the lesson window, the workbench and the settings window
  }

  // Every control a learner uses has a name for a screen reader, its tooltip as its
  // description, and a place in the keyboard's path.
  void everyControlIsNamedDescribedAndReachable() {
    EveryWindow lesson;
    // Problems are gathered and reported together, so one run names every control that needs work.
    QStringList problems;
    int controls = 0;
    for (QWidget *window : lesson.windows()) {
      const QString where = window->metaObject()->className();
      for (QWidget *c : window->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(c) || qobject_cast<QAbstractSlider *>(c) ||
                             qobject_cast<QAbstractItemView *>(c) || qobject_cast<QPlainTextEdit *>(c) ||
                             qobject_cast<QLineEdit *>(c) || qobject_cast<PictureBox *>(c);
        // Leaves out the parts Qt builds for itself, such as scroll bars, which are sliders by
        // class, and the inner widgets of scroll areas. parentWidget() cannot be null here, as
        // each widget was found as a child.
        if (qobject_cast<QScrollBar *>(c) || c->inherits("QMenuBar") || c->parentWidget()->inherits("QAbstractScrollArea") ||
            c->inherits("QToolButton"))
          continue;
        // A label without an accessible name is called by its text in the report.
        const QString name = c->accessibleName().isEmpty() && qobject_cast<QLabel *>(c) ? qobject_cast<QLabel *>(c)->text()
                                                                                          : c->accessibleName();
        // Only controls must have a name and be reachable with Tab; the tooltip rule below holds
        // for the remaining widgets too, labels included.
        controls += control ? 1 : 0;
        if (control && name.isEmpty()) problems << where + ": a " + c->metaObject()->className() + " without a name";
        // Tests the Tab bit alone: StrongFocus contains it and passes, ClickFocus does not and is
        // reported.
        if (control && !(c->focusPolicy() & Qt::TabFocus))
          problems << where + ": " + name + " cannot be reached with Tab";
        if (!c->toolTip().isEmpty() && c->accessibleDescription() != c->toolTip().trimmed())
          problems << where + ": " + (name.isEmpty() ? QString(c->metaObject()->className()) : name) +
                          " does not describe itself with its tooltip";
      }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    // A lower bound that keeps the loop from passing because it matched few controls or none.
    QVERIFY2(controls >= 25, qPrintable(QString::number(controls)));
  }

  // A window needs no application around it: it works on the lesson's content and
  // session, and says by signals what another window or the journal must do.
  void windowsStandAloneAndSayWhatHappensBySignals() {
    // The content, session, box and place are declared before the windows that work on them, so
    // they are destroyed after them.
    ContentStore content = TestLesson::storedContent();
    Session session;
    ScriptedMessageBox box;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // none.UFG is never written, so the lesson window below finds no configuration.
    const LessonPlace place{QDir(dir.path()), QDir(dir.path()).filePath("none.UFG"),
                            [](const QString &) { return int(drive::Fixed); }};
    QStringList said;

    Velmo_n workbench(content, session, box, place.folder);
    connect(&workbench, &Velmo_n::answerTyped, this, [&](int task) { said << "typed " + QString::number(task); });
    connect(&workbench, &Velmo_n::answersSettled, this, [&] { said << "settled"; });
    connect(&workbench, &Velmo_n::lessonRequested, this, [&] { said << "lesson"; });
    connect(&workbench, &Velmo_n::taskTypesRequested, this, [&] { said << "task types"; });
    workbench.Form_Load();
    workbench.listTasks(3);
    workbench.show();
    // The answer must be lined up before chooseTask(), since the question comes up inside that
    // call.
    box.answer(msgbox::Yes);  // leave task 1, loaded at the start, for task 2
    workbench.chooseTask(2);
    QCOMPARE(workbench.shownTask(), 2);
    // Drops what loading and changing the task may have signalled, so that only the typing is
    // compared.
    said.clear();
    TextBox *answer = control<TextBox>(&workbench, "Отговор");
    QVERIFY(answer);
    answer->setFocus();
    QTest::keyClicks(answer, "ab");
    QCOMPARE(said, QStringList({"typed 2", "typed 2"}));
    said.clear();
    menuItem(&workbench, "Ниво/Вид на задачи")->trigger();
    menuItem(&workbench, "Връщане към урока")->trigger();
    // The order matters: the answers are settled before the lesson is asked for, so whoever shows
    // the lesson finds them in the session.
    QCOMPARE(said, QStringList({"task types", "settled", "lesson"}));
    // Only the start is compared, because a task visited for the first time holds a blank that
    // stays behind the typed text.
    QVERIFY(session.answers.value(2).startsWith("ab"));  // the session took the typed answer

    // The overview deletes itself once a task is picked in it.
    QPointer<Velmo_Glos> types = new Velmo_Glos(content, session.flags);
    // 0 stands for no task chosen, as tasks are numbered from 1.
    int chosen = 0;
    connect(types, &Velmo_Glos::taskChosen, this, [&](int task) { chosen = task; });
    types->show();
    controls::selectRow(types->Wremena(3), 0);
    QVERIFY(chosen >= 1);
    // The overview goes through a deferred deletion, which needs this push without a running event
    // loop. The QPointer then turns null by itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(types.isNull());

    Velmo lesson(content, session, box, place);
    connect(&lesson, &Velmo::lessonEnded, this, [&](int reported) { said << "ended " + QString::number(reported); });
    connect(&lesson, &Velmo::areaResized, this, [&](double w, double h) { said << (w > 0 && h > 0 ? "resized" : "?"); });
    lesson.Form_Load();  // no configuration: the learner is told, nothing else happens
    QCOMPARE(lesson.listedTasks(), -1);
    lesson.show();
    said.clear();
    lesson.resize(lesson.width() + 40, lesson.height() + 30);
    // Lets pending events through, so that a resize signal sent from the event loop arrives before
    // the check.
    QCoreApplication::processEvents();
    QVERIFY(said.contains("resized"));
    box.answer(msgbox::Yes);
    lesson.close();
    QCOMPARE(said.last(), QString("ended 0"));
  }

  // Each name serves both as the row's title and as the value that get() and exists() choose by; a
  // name they do not know would mean Velmo_Gra.
  void discardedWindowsAreBuiltAnew_data() {
    QTest::addColumn<QString>("window");
    for (const char *w : {"Cwiat", "Velmo_Zad", "Velmo_Glos", "Velmo_Gra"}) QTest::newRow(w) << w;
  }
  void discardedWindowsAreBuiltAnew() {
    QFETCH(QString, window);
    TestLesson lesson;
    lesson.start();
    LessonApp &app = lesson.app();
    // Building accessor. The return type is written out because the branches return different
    // window classes.
    auto get = [&]() -> QWidget & {
      if (window == "Cwiat") return app.cwiat();
      if (window == "Velmo_Zad") return app.velmo_zad();
      if (window == "Velmo_Glos") return app.velmo_glos();
      return app.velmo_gra();
    };
    // Asks without building. Calling get() for this would create the window again and hide that it
    // was gone.
    auto exists = [&] {
      if (window == "Cwiat") return app.hasCwiat();
      if (window == "Velmo_Zad") return app.hasVelmo_Zad();
      if (window == "Velmo_Glos") return app.hasVelmo_Glos();
      return app.hasVelmo_Gra();
    };
    QWidget &first = get();
    first.show();
    QVERIFY(first.close());  // the learner closes it with its frame
    // After this `first` refers to a deleted window and must not be used; the next use goes
    // through get() again.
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
    // Boxes shown during the start are dropped, so the count of one below is the exit question
    // alone.
    lesson.box().forget();
    lesson.box().answer(answer);
    Velmo &v = lesson.app().velmo();
    v.close();  // the window frame's close button
    QCOMPARE(lesson.box().shown().size(), 1);
    QCOMPARE(lesson.box().shown().first().text, QString("Желаете ли изход от урока?"));
    // Yes asks to quit exactly once, hides the window and stops the timer. No leaves all three as
    // they were, so the lesson's time goes on.
    QCOMPARE(lesson.quitRequests(), answer == msgbox::Yes ? 1 : 0);
    QCOMPARE(v.isVisible(), answer == msgbox::No);
    QCOMPARE(v.parts().Timer1->isEnabled(), answer == msgbox::No);
  }

  // Calls the click handlers directly while no row is chosen, a state that a click on a row cannot
  // produce.
  void handlersWithNothingChosenDoNothing() {
    TestLesson lesson;
    lesson.start();
    Velmo &v = lesson.app().velmo();
    const QStringList remembered = v.parts().List_Ur1.items();
    Velmo_Zad &viewer = lesson.app().velmo_zad();
    // The premise of the next call: -1 means that no font size is selected.
    QCOMPARE(controls::selectedRow(viewer.fontSizes()), -1);
    viewer.List_font_Click();
    Velmo_Glos &types = lesson.app().velmo_glos();
    types.show();
    types.Wremena_Click(3);
    types.Wremena_Click(5);
    // A picked task would have closed the overview, so its still being visible shows that nothing
    // was chosen; the remembered list must be unchanged too.
    QCOMPARE(v.parts().List_Ur1.items(), remembered);
    QVERIFY(types.isVisible());
  }

  void theSettingsCaptionsKeepTheirFractionalSize() {
    TestLesson lesson;
    lesson.start();
    Cwiat &settings = lesson.app().cwiat();
    // pointSizeF() is needed, as pointSize() gives whole numbers only. At 96 dots per inch 9.75
    // points are 13 pixels.
    for (int i : {0, 3, 4, 5}) QCOMPARE(settings.parts().Label_Cv[std::size_t(i)]->font().pointSizeF(), 9.75);
  }

  void workbenchFieldsScrollWhereItHelps() {
    TestLesson lesson;
    lesson.start();
    Velmo_n &w = lesson.app().velmo_n();
    // Must be shown first: a scroll bar in a hidden window is never visible, and the checks for a
    // bar would fail.
    w.show();
    QStringList lines;
    for (int i = 1; i <= 13; ++i) lines << QString("ред %1 от условието").arg(i);
    w.parts().Text_Un[2]->setText(lines.join("\r\n"));
    w.parts().Text_Un[4]->setText({});
    // The fields may settle their scroll bars only once pending layout events are handled, so this
    // comes before bar() is asked.
    QApplication::processEvents();
    auto bar = [&w](int i) { return w.parts().Text_Un[std::size_t(i)]->verticalScrollBar()->isVisible(); };
    QVERIFY(bar(0));   // the answer entry, empty: it keeps its bar
    QVERIFY(!bar(1));  // empty
    QVERIFY(bar(2));   // 13 lines do not fit
    QVERIFY(!bar(3));
    QVERIFY(!bar(4));  // the one-line hint field, empty
  }
};

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
