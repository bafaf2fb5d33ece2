// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of random learner actions across every window of the lesson, with the
// invariants a classroom relies on checked after each one. The run is seeded and
// replayable: VELMO_SEED picks the seed, VELMO_ACTIONS the number of actions; a failing
// run prints the seed and the actions that led there.
#include "app/lesson_app.h"
#include "windows/appearance/cwiat.h"
#include "windows/viewers/velmo_glos.h"
#include "windows/viewers/velmo_gra.h"
#include "windows/viewers/velmo_zad.h"
#include "windows/lesson/velmo.h"
#include "support/config_file.h"
#include "support/input.h"
#include "support/workbench.h"
#include "widgets/form_area.h"
#include "windows/workbench/velmo_n.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {

// Answers every box at random among its buttons, except the question that ends the
// lesson, which is always answered No: the run must go on.
class RandomBox : public MessageBox {
 public:
  // Keeps a reference, not a copy: the answers draw from the same generator as the learner's
  // actions, so one seed replays both. The generator must outlive the box.
  explicit RandomBox(QRandomGenerator &rng) : rng_(rng) {}
  msgbox::Button show(const QString &, const QString &text, int style, int) override {
    ++shown;
    ++askedNow[text];
    // Returns before any draw, so the exit question uses up no random number; it is still counted
    // above.
    if (text.contains(QStringLiteral("изход от урока"))) return msgbox::No;
    const QList<msgbox::Button> buttons = msgbox::buttonsOf(style);
    return buttons[int(rng_.bounded(quint32(buttons.size())))];
  }
  int shown = 0;
  QMap<QString, int> askedNow;  // each question, how often the current action asked it

 private:
  QRandomGenerator &rng_;
};

// Unset or not a whole number gives the fallback: VELMO_ACTIONS=abc means 10000 actions.
int envNumber(const char *name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok ? v : fallback;
}

// One run: a lesson in a folder of its own, its random learner, and the model of what
// the learner typed.
struct Run {
  // Declared before `app` because members go in reverse order: the lesson, with the box that
  // refers to this generator, is destroyed first. Adding, dropping or reordering a draw anywhere
  // changes what a given seed replays.
  QRandomGenerator rng;
  LessonFolder folder;
  // Borrowed: ownership moves to the lesson's Platform in the constructor, and this pointer stays
  // for reading the counts.
  RandomBox *box = nullptr;
  int quits = 0;
  std::unique_ptr<LessonApp> app;
  QStringList actions;
  // Filled by broken(), not by act(): a task has no entry until a check has found it current.
  QMap<int, QString> typed;  // task → the answer the learner left in it

  // The configuration is written before the lesson is made and started. The quit callback captures
  // `this`, so a Run must stay where it was built.
  explicit Run(quint32 seed) : rng(seed) {
    folder.write(QStringLiteral("TAMBO.UFG"), eightTasks(/*askBeforeHard=*/true).bytes());
    auto b = std::make_unique<RandomBox>(rng);
    box = b.get();
    app = std::make_unique<LessonApp>(
        Platform{std::move(b), [](const QString &) { return int(drive::Fixed); }, [this] { ++quits; }, [](const QString &) {}},
        TestLesson::storedContent());
    app->start();
  }

  // Gives 0 to n-1. pick(0) gives 0 too, which is no valid index into an empty list, so callers
  // test for empty first.
  int pick(int n) { return int(rng.bounded(quint32(qMax(1, n)))); }
  // chance(20) is true for the draws 0 to 19 of 0 to 99.
  bool chance(int percent) { return pick(100) < percent; }

  // The windows a learner can see now.
  QList<QWidget *> shownWindows() {
    // A minimized window still counts as visible to Qt, so it stays among the choices. The class
    // test keeps menus and other popups out.
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->inherits("QMainWindow")) out << w;
    }
    return out;
  }

  // Qt's visible and enabled take the parents into account: a control inside a hidden or disabled
  // container is left out as well.
  template <class T>
  QList<T *> usable(QWidget *window) {
    QList<T *> out;
    for (T *c : window->findChildren<T *>()) {
      if (c->isVisible() && c->isEnabled()) out << c;
    }
    return out;
  }

  // Performs one action and logs it before doing it, so the last line of the log is the action
  // under check. The thresholds on `kind` are cumulative: 28 to 47 is a list, a share of 20 in
  // 100. Moving one threshold changes the shares of both its neighbours.
  void act() {
    const QList<QWidget *> windows = shownWindows();
    QWidget *w = windows.isEmpty() ? nullptr : windows[pick(int(windows.size()))];
    const QString where = w ? w->metaObject()->className() : QStringLiteral("-");
    const int kind = pick(100);
    if (kind < 14) {
      // 1 to 120 ticks, called directly instead of waiting for the timer. Together they are one
      // action, so a question asked on two of these ticks fails the check in broken().
      const int n = 1 + pick(120);
      actions << QStringLiteral("lesson ticks %1").arg(n);
      for (int i = 0; i < n; ++i) app->velmo().Timer1_Timer();
    } else if (kind < 28) {
      const int n = 1 + pick(200);
      actions << QStringLiteral("task clock ticks %1").arg(n);
      for (int i = 0; i < n; ++i) app->velmo_n().Timer_n_Timer();
    } else if (!w) {
      // Both clocks are handled before this test, so time can pass with no window shown; all
      // branches after it may use `w` without a check.
      actions << QStringLiteral("nothing shown");
    } else if (kind < 48) {
      QList<ListBox *> lists = usable<ListBox>(w);
      // The comma with void() lets a function without a result log and leave in one statement.
      if (lists.isEmpty()) return actions << QStringLiteral("%1: no list").arg(where), void();
      ListBox *l = lists[pick(int(lists.size()))];
      const int how = pick(6);
      if (l->count() == 0 || how == 5) {
        // The number given to pick() must match the length of the list; the slider keys below
        // follow the same rule with 5.
        const int key = QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Space}[pick(6)];
        actions << QStringLiteral("%1: key %2 on list %3").arg(where).arg(key).arg(l->accessibleName());
        QTest::keyClick(l, Qt::Key(key));
        return;
      }
      const int row = pick(l->count());
      // Brings the row into view before the mouse is aimed at it.
      l->scrollToItem(l->item(row));
      actions << QStringLiteral("%1: list %2 row %3 (%4)").arg(where, l->accessibleName()).arg(row).arg(how);
      // 2 needs free space under the last line: in a view 100 high, a last line ending at 96
      // leaves enough (99 < 100), one ending at 97 does not, and the row is clicked instead. 3 and
      // 4 are plain clicks too.
      if (how == 0) input::doubleClickRow(l, row);
      else if (how == 1) input::clickRow(l, row, Qt::ControlModifier);
      else if (how == 2 && l->visualItemRect(l->item(l->count() - 1)).bottom() + 3 < l->viewport()->height()) input::clickBelowLastLine(l);
      else input::clickRow(l, row);
    } else if (kind < 62) {
      QList<QAction *> menuActions;
      for (QMenuBar *bar : w->findChildren<QMenuBar *>()) {
        for (QAction *a : bar->actions()) {
          if (a->menu()) {
            // One level deep: a menu is replaced by its entries, while an entry of the bar without
            // a menu stands for itself.
            for (QAction *inner : a->menu()->actions()) if (!inner->isSeparator()) menuActions << inner;
          } else {
            menuActions << a;
          }
        }
      }
      if (menuActions.isEmpty()) return actions << QStringLiteral("%1: no menu").arg(where), void();
      QAction *a = menuActions[pick(int(menuActions.size()))];
      // A disabled entry is logged but not triggered; picking it still counts as an action.
      actions << QStringLiteral("%1: menu %2%3").arg(where, a->text(), a->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
      if (a->isEnabled()) a->trigger();
    } else if (kind < 74) {
      QList<QWidget *> fields;
      for (TextBox *t : usable<TextBox>(w)) if (!t->isReadOnly()) fields << t;
      for (QLineEdit *t : usable<QLineEdit>(w)) if (!t->isReadOnly()) fields << t;
      if (fields.isEmpty()) return actions << QStringLiteral("%1: nothing to type in").arg(where), void();
      QWidget *f = fields[pick(int(fields.size()))];
      QString text;
      const QString letters = QStringLiteral("abcxyz0123456789 <=>;(){}");
      for (int i = 1 + pick(12); i > 0; --i) text += letters[pick(int(letters.size()))];
      actions << QStringLiteral("%1: type \"%2\" into %3").arg(where, text, f->accessibleName());
      // Sent key by key, so the field's own key handling runs for each of the 1 to 12 characters.
      // What it made of them is read back later by broken().
      QTest::keyClicks(f, text);
      if (chance(20)) QTest::keyClick(f, Qt::Key_Return);
      if (chance(10)) QTest::keyClick(f, Qt::Key_Backspace);
    } else if (kind < 80) {
      QList<QSlider *> sliders = usable<QSlider>(w);
      QList<QRadioButton *> options = usable<QRadioButton>(w);
      // With options present, 40 in 100 go to them; the rest go to a slider, or to nothing when
      // the window has none.
      if (!options.isEmpty() && chance(40)) {
        QRadioButton *o = options[pick(int(options.size()))];
        actions << QStringLiteral("%1: option %2").arg(where, o->accessibleName());
        QTest::mouseClick(o, Qt::LeftButton);
      } else if (!sliders.isEmpty()) {
        QSlider *s = sliders[pick(int(sliders.size()))];
        const int key = QList<int>{Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp}[pick(5)];
        actions << QStringLiteral("%1: slider %2 key %3").arg(where, s->accessibleName()).arg(key);
        QTest::keyClick(s, Qt::Key(key));
      } else {
        actions << QStringLiteral("%1: no slider").arg(where);
      }
    } else if (kind < 86) {
      const int how = pick(4);
      actions << QStringLiteral("%1: window state %2").arg(where).arg(how);
      // Only the maximized flag is set or cleared here, so a minimized window stays minimized. The
      // sizes of a resize are not logged; the seed brings them back.
      if (how == 0) w->setWindowState(w->windowState() | Qt::WindowMaximized);
      else if (how == 1) w->setWindowState(w->windowState() & ~Qt::WindowMaximized);
      else if (how == 2) w->resize(300 + pick(1200), 200 + pick(900));
      else w->setWindowState(w->windowState() | Qt::WindowMinimized);
    } else if (kind < 92) {
      actions << QStringLiteral("%1: close with the frame").arg(where);
      // Goes through the window's close event, which may refuse; broken() then requires the lesson
      // or the workbench to be still visible.
      w->close();
    } else if (kind < 96) {
      PictureBox *p = nullptr;
      const QList<PictureBox *> pictures = usable<PictureBox>(w);
      if (!pictures.isEmpty()) p = pictures[pick(int(pictures.size()))];
      actions << QStringLiteral("%1: click a picture").arg(where);
      if (p) QTest::mouseClick(p, chance(50) ? Qt::LeftButton : Qt::RightButton, {}, QPoint(5, 5));
    } else {
      actions << QStringLiteral("%1: right click on the window").arg(where);
      if (auto *f = w->findChild<FormArea *>()) QTest::mouseClick(f, Qt::RightButton, {}, QPoint(4, 4));
    }
  }

  // What must hold after every action; an empty text when it does.
  QString broken() {
    // Call it exactly once after each action: besides checking, it empties the question counts and
    // records the current answer for later calls. The first rule broken is the one reported.
    if (quits > 0) return QStringLiteral("the lesson was ended");
    // One choice of the learner asks each question at most once.
    for (auto it = box->askedNow.cbegin(); it != box->askedNow.cend(); ++it) {
      if (it.value() > 1) return QStringLiteral("one action asked \"%1\" %2 times").arg(it.key()).arg(it.value());
    }
    // Without this, the same question asked by two separate actions would count as 2 and fail.
    box->askedNow.clear();
    Velmo &v = app->velmo();
    Velmo_n &n = app->velmo_n();
    if (!v.isVisible() && !n.isVisible()) return QStringLiteral("neither the lesson nor the workbench is shown");
    if (v.parts().Broj_Impulsi < 0 || v.parts().Broj_Tochki < 0 || v.parts().Srok_Tochka < 0) return QStringLiteral("a lesson counter went negative");
    // The bound is included, so the array needs kMaxPoints + 1 entries.
    for (int i = 0; i <= Velmo::kMaxPoints; ++i) {
      if (v.parts().Wreme_Tochki[std::size_t(i)] < 0) return QStringLiteral("the time of point %1 went negative").arg(i);
    }
    if (n.parts().Tekusha_Zadacha < 0 || n.parts().Ostawasho_Wreme < 0 || n.parts().Wreme_Upytwane < 0) return QStringLiteral("a task counter went negative");
    // Allows one pixel over each edge: a strip starting at x = -1 passes, one at -2 fails.
    const QRect inside = v.parts().form->rect().adjusted(-1, -1, 1, 1);
    for (int i = 0; i < 4; ++i) {
      const ShapeBar *s = v.parts().Shape_Lenta[std::size_t(i)];
      // Asks for visibility relative to the form, so strips are checked even while the lesson's
      // window is hidden.
      if (s->isVisibleTo(v.parts().form) && !inside.contains(s->geometry()))
        return QStringLiteral("strip %1 at %2,%3 %4x%5 leaves the window of %6x%7")
            .arg(i).arg(s->x()).arg(s->y()).arg(s->width()).arg(s->height()).arg(v.parts().form->width()).arg(v.parts().form->height());
    }
    // Every task left holds exactly what the learner left in it.
    const int current = n.parts().Tekusha_Zadacha;
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
      // The current task is skipped, since its text is still in the answer field. If task 2 was
      // left with "abc" and the action moved to task 3, the stored answer of 2 must now be "abc".
      if (it.key() != current && n.parts().List_Un3.value(it.key()) != it.value())
        return QStringLiteral("task %1 holds \"%2\", the learner left \"%3\"").arg(it.key()).arg(n.parts().List_Un3.value(it.key()), it.value());
    }
    // Below 1 no task is current and nothing is recorded.
    if (current >= 1) typed[current] = n.parts().Text_Un[0]->text();
    return {};
  }
};

}  // namespace

class RandomActionsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void learnersCannotBreakTheLesson() {
    const auto seed = quint32(envNumber("VELMO_SEED", 20261213));
    const int count = envNumber("VELMO_ACTIONS", 10000);
    Run run(seed);
    for (int i = 0; i < count; ++i) {
      run.act();
      // processEvents() alone does not carry out deleteLater() outside a running event loop, so
      // deletions are forced here, before the next action can pick a dying window.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
      const QString problem = run.broken();
      if (!problem.isEmpty()) {
        for (int k = 0; k < run.actions.size(); ++k) qWarning("%5d %s", k + 1, qPrintable(run.actions[k]));
        // Counts from 1, so the printed number used as VELMO_ACTIONS ends the replay on the
        // failing action. The problem text is inserted last, so a per cent sign in it is not taken
        // for a placeholder.
        QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3 (replay: VELMO_SEED=%1 VELMO_ACTIONS=%2)")
                             .arg(seed).arg(i + 1).arg(problem)));
      }
    }
    qInfo("seed %u: %d actions, %d message boxes answered", seed, count, run.box->shown);
  }
};

QTEST_MAIN(RandomActionsTest)
#include "random_actions_test.moc"
