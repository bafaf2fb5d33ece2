// SPDX-License-Identifier: GPL-3.0-or-later
// The setup tool's windows on a classroom's screens: a 1024x768 projector, the same with a
// panel along its edge, and a large monitor; in the desktop's font and in a larger one;
// and made as small as they go. Each window opens whole inside the screen's free area,
// every control on view or reachable by scrolling, none squeezed below what it needs.
//
// The offscreen platform is given these screens in a configuration file of its own
// (offscreen:configfile=…). Its screens have no panels: the free area is the whole screen,
// so a 1024x738 screen stands for a 1024x768 projector whose panel takes 30 pixels.
#include "class_window.h"
#include "setup_window.h"
#include "support/class_fixture.h"
#include "support/test_lesson.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct ScreenCase {
  const char *name;
  QRect geometry;
};
const ScreenCase kScreens[] = {
    {"projector", QRect(0, 0, 1024, 768)},
    {"projector-panel", QRect(1024, 0, 1024, 738)},
    {"monitor", QRect(2048, 0, 1920, 1080)},
};

QByteArray screensConfiguration() {
  QJsonArray screens;
  for (const ScreenCase &s : kScreens) {
    screens.append(QJsonObject{{"name", QString::fromLatin1(s.name)},
                               {"x", s.geometry.x()},
                               {"y", s.geometry.y()},
                               {"width", s.geometry.width()},
                               {"height", s.geometry.height()},
                               {"logicalDpi", 96},
                               {"logicalBaseDpi", 96},
                               {"dpr", 1.0}});
  }
  return QJsonDocument(QJsonObject{{"screens", screens}}).toJson();
}

QScreen *screenNamed(const QString &name) {
  for (QScreen *s : QGuiApplication::screens()) {
    if (s->name() == name) return s;
  }
  return nullptr;
}

enum class Which { Setup, Class };

// A window of the setup tool with doubles for the machine; the class window over a
// fixture class, so that its table has learners and tasks.
struct Opened {
  ContentStore content = TestLesson::storedContent();
  QTemporaryDir scratch;
  std::unique_ptr<QMainWindow> window;

  explicit Opened(Which which) {
    if (which == Which::Setup) {
      SetupPlatform p;
      p.messageBox = std::make_unique<ScriptedMessageBox>();
      p.chooseFile = [](const QString &, const QString &, const QString &, bool) { return QString(); };
      window = std::make_unique<SetupWindow>(std::move(p), content);
    } else {
      const class_answers::Lesson lesson = class_answers::Lesson::of(content);
      classfixture::writeClass(scratch.filePath("class"), lesson);
      ClassPlatform p;
      p.messageBox = std::make_unique<ScriptedMessageBox>();
      p.choose = [](const QString &, const QString &, bool, bool) { return QString(); };
      auto w = std::make_unique<ClassWindow>(std::move(p), lesson);
      w->add({scratch.filePath("class")});
      window = std::move(w);
    }
  }
  // Shown as the program shows it, on `screen`.
  void showOn(QScreen *screen) {
    // A window is on the screen its place is on.
    window->setScreen(screen);
    window->move(screen->availableGeometry().topLeft());
    window->show();
    settle();
  }
  // Lays out what changed, as the event loop would.
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
};

// The controls a teacher must reach, by their accessible names.
QStringList keyControls(Which which) {
  if (which == Which::Setup)
    return {"Име на урока", "Версия", "Дата", "Предлагани задачи", "Задачи в списъка от началото",
            "Задача 1: ниво", "Задача 1: секунди за работа", "Точка 1: стотни от секундата на знак"};
  return {"Отговорите по ученици и задачи", "Отговорът", "Условието", "Решението на автора"};
}

QString describe(const QWidget *w) {
  const QString name = w->accessibleName().isEmpty() ? w->objectName() : w->accessibleName();
  QString text;
  if (const auto *label = qobject_cast<const QLabel *>(w)) text = label->text();
  else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) text = button->text();
  return QStringLiteral("%1 „%2“ „%3“").arg(QString::fromLatin1(w->metaObject()->className()), name, text.left(40));
}

QString rectText(const QRect &r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// Why `w` cannot be seen whole or reached in `window`; empty when it can. Each widget
// lies inside its parent, up to the window; inside a scroll area it lies inside the page
// the scroll bars reach whole.
QString unreachable(const QWidget *w, const QWidget *window) {
  for (const QWidget *c = w; c != window; c = c->parentWidget()) {
    const QWidget *parent = c->parentWidget();
    if (parent == nullptr) return QStringLiteral("%1 is not in the window").arg(describe(w));
    if (const auto *area = qobject_cast<const QScrollArea *>(parent->parentWidget());
        area != nullptr && parent == area->viewport() && c == area->widget()) {
      const QSize hidden = c->size() - parent->size();
      if (area->horizontalScrollBar()->maximum() < hidden.width() || area->verticalScrollBar()->maximum() < hidden.height())
        return QStringLiteral("%1: its page %2 is beyond the scroll bars").arg(describe(w), rectText(c->geometry()));
      continue;
    }
    if (!QRect(QPoint(), parent->size()).contains(c->geometry()))
      return QStringLiteral("%1: %2 at %3 is outside %4 (%5)")
          .arg(describe(w), describe(c), rectText(c->geometry()), describe(parent), rectText(parent->rect()));
  }
  return {};
}

// Why `w` is smaller than it needs to be; empty when it is not. Text that wraps needs
// the height its width gives it.
QString squeezed(const QWidget *w) {
  if (w->width() <= 0 || w->height() <= 0) return QStringLiteral("%1 has no room").arg(describe(w));
  const auto *label = qobject_cast<const QLabel *>(w);
  if (label != nullptr && label->wordWrap()) {
    if (label->text().isEmpty()) return {};
    const int needed = label->heightForWidth(label->width());
    if (label->height() < needed) return QStringLiteral("%1 is %2 high, its text needs %3").arg(describe(w)).arg(label->height()).arg(needed);
    return {};
  }
  const QSize need = w->minimumSizeHint();
  if (w->width() < need.width() || w->height() < need.height())
    return QStringLiteral("%1 is %2x%3, needs %4x%5").arg(describe(w)).arg(w->width()).arg(w->height()).arg(need.width()).arg(need.height());
  return {};
}

// The controls a teacher reads or works: texts, buttons, fields, tabs, menus, tables
// and text views.
bool isControl(const QWidget *w) {
  // A table's headers are the table's.
  if (qobject_cast<const QScrollBar *>(w) != nullptr || qobject_cast<const QHeaderView *>(w) != nullptr) return false;
  if (qobject_cast<const QLabel *>(w) != nullptr || qobject_cast<const QAbstractButton *>(w) != nullptr ||
      qobject_cast<const QLineEdit *>(w) != nullptr || qobject_cast<const QTabBar *>(w) != nullptr ||
      qobject_cast<const QMenuBar *>(w) != nullptr)
    return true;
  // Tables and text views, not the scroll areas that only carry a page.
  const auto *scrolled = qobject_cast<const QAbstractScrollArea *>(w);
  return scrolled != nullptr && qobject_cast<const QScrollArea *>(w) == nullptr;
}

// Every fault of the window as it is shown now; `checked` counts the controls looked at.
QStringList faultsOnView(const QWidget *window, int *checked) {
  QStringList faults;
  for (const QWidget *w : window->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(window) || w->isWindow() || !isControl(w)) continue;
    // The buttons inside a tab bar or a text view belong to it.
    if (qobject_cast<const QTabBar *>(w->parentWidget()) != nullptr) continue;
    ++*checked;
    const QString out = unreachable(w, window);
    if (!out.isEmpty()) faults << out;
    const QString small = squeezed(w);
    if (!small.isEmpty()) faults << small;
  }
  // Neither side of a split may be shut.
  for (const QSplitter *split : window->findChildren<QSplitter *>()) {
    for (int i = 0; i < split->count(); ++i) {
      const QString small = squeezed(split->widget(i));
      if (!small.isEmpty()) faults << QStringLiteral("in a split: ") + small;
    }
  }
  return faults;
}

// Every fault of the window, on each of its tabs in turn.
QStringList faultsOf(QMainWindow *window, int *checked) {
  auto *tabs = window->findChild<QTabWidget *>();
  if (tabs == nullptr) return faultsOnView(window, checked);
  QStringList faults;
  for (int t = 0; t < tabs->count(); ++t) {
    tabs->setCurrentIndex(t);
    Opened::settle();
    for (const QString &f : faultsOnView(window, checked)) faults << QStringLiteral("tab %1: %2").arg(tabs->tabText(t), f);
  }
  tabs->setCurrentIndex(0);
  Opened::settle();
  return faults;
}

// Each key control is there, on its tab, reachable and not squeezed.
QStringList keyControlFaults(QMainWindow *window, Which which) {
  QStringList faults;
  auto *tabs = window->findChild<QTabWidget *>();
  for (const QString &name : keyControls(which)) {
    QWidget *control = nullptr;
    for (QWidget *w : window->findChildren<QWidget *>()) {
      if (w->accessibleName() == name) control = w;
    }
    if (control == nullptr) {
      faults << QStringLiteral("no control „%1“").arg(name);
      continue;
    }
    if (tabs != nullptr) {
      for (int t = 0; t < tabs->count(); ++t) {
        if (tabs->widget(t)->isAncestorOf(control)) tabs->setCurrentIndex(t);
      }
      Opened::settle();
    }
    if (!control->isVisibleTo(window)) faults << QStringLiteral("„%1“ is hidden").arg(name);
    const QString out = unreachable(control, window);
    if (!out.isEmpty()) faults << out;
    const QString small = squeezed(control);
    if (!small.isEmpty()) faults << small;
  }
  if (tabs != nullptr) tabs->setCurrentIndex(0);
  return faults;
}

void addWindowColumns() {
  QTest::addColumn<Which>("which");
  QTest::addColumn<QSize>("preferred");  // the size it opens at where there is room
  QTest::addColumn<qreal>("fontScale");
}

struct WindowCase {
  const char *name;
  Which which;
  QSize preferred;
};
const WindowCase kWindows[] = {
    {"setup", Which::Setup, QSize(1040, 680)},
    {"class", Which::Class, QSize(1100, 720)},
};

// The desktop's font for the test, larger by `scale`; the font as it was afterwards.
auto scaledFont(qreal scale) {
  const QFont before = QApplication::font();
  QFont larger = before;
  larger.setPointSizeF(before.pointSizeF() * scale);
  QApplication::setFont(larger);
  return qScopeGuard([before] { QApplication::setFont(before); });
}

}  // namespace

Q_DECLARE_METATYPE(Which)

class WindowFitTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The screens the offscreen platform was told of are there: without them every check
  // below would be on a screen of another size.
  void theClassroomsScreensAreThere() {
    for (const ScreenCase &s : kScreens) {
      const QScreen *screen = screenNamed(QString::fromLatin1(s.name));
      QVERIFY2(screen != nullptr, s.name);
      QCOMPARE(screen->availableGeometry(), s.geometry);
    }
  }

  void eachWindowOpensWholeOnItsScreen_data() {
    addWindowColumns();
    QTest::addColumn<QString>("screen");
    for (const WindowCase &w : kWindows) {
      for (const ScreenCase &s : kScreens) {
        for (qreal scale : {1.0, 1.5}) {
          QTest::addRow("%s on the %s, font x%.1f", w.name, s.name, scale)
              << w.which << w.preferred << scale << QString::fromLatin1(s.name);
        }
      }
    }
  }
  void eachWindowOpensWholeOnItsScreen() {
    QFETCH(Which, which);
    QFETCH(QSize, preferred);
    QFETCH(qreal, fontScale);
    QFETCH(QString, screen);
    const auto font = scaledFont(fontScale);
    QScreen *on = screenNamed(screen);
    QVERIFY(on != nullptr);
    const QRect free = on->availableGeometry();
    Opened o(which);
    o.showOn(on);
    QMainWindow *w = o.window.get();

    QCOMPARE(w->screen(), on);
    QVERIFY2(free.contains(w->frameGeometry()), qPrintable(rectText(w->frameGeometry()) + " not in " + rectText(free)));
    if (preferred.width() + 100 <= free.width() && preferred.height() + 100 <= free.height()) {
      // Where there is room it opens as it always has, on the middle of the screen.
      QVERIFY(!w->isMaximized());
      QCOMPARE(w->size(), preferred.expandedTo(w->minimumSizeHint()));
      QVERIFY(qAbs(w->frameGeometry().center().x() - free.center().x()) <= 2);
    } else {
      // Where there is not, it takes the whole of the free area.
      QVERIFY(w->isMaximized());
      QCOMPARE(w->frameGeometry(), free);
    }
    int checked = 0;
    const QStringList faults = faultsOf(w, &checked) + keyControlFaults(w, which);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    QVERIFY2(checked >= 10, qPrintable(QString::number(checked)));

    // Restored, it still fits: the window manager keeps a restored window where it is.
    w->showNormal();
    Opened::settle();
    QVERIFY2(free.contains(w->frameGeometry()), qPrintable(rectText(w->frameGeometry()) + " not in " + rectText(free)));
  }

  // Made as small as the teacher can make it, a window keeps every control usable: what
  // does not fit scrolls. Its smallest size fits the projector with a panel.
  void eachWindowIsUsableAtItsSmallest_data() {
    addWindowColumns();
    for (const WindowCase &w : kWindows) {
      for (qreal scale : {1.0, 1.5})
        QTest::addRow("%s, font x%.1f", w.name, scale) << w.which << w.preferred << scale;
    }
  }
  void eachWindowIsUsableAtItsSmallest() {
    QFETCH(Which, which);
    QFETCH(qreal, fontScale);
    const auto font = scaledFont(fontScale);
    QScreen *on = screenNamed(QStringLiteral("projector-panel"));
    Opened o(which);
    o.showOn(on);
    QMainWindow *w = o.window.get();
    w->showNormal();
    Opened::settle();
    w->resize(w->minimumSize().expandedTo(w->minimumSizeHint()));
    Opened::settle();
    const QSize smallest = w->size();
    const QSize free = on->availableGeometry().size() - (w->frameGeometry().size() - w->size());
    QVERIFY2(smallest.width() <= free.width() && smallest.height() <= free.height(),
             qPrintable(QStringLiteral("%1x%2").arg(smallest.width()).arg(smallest.height())));
    int checked = 0;
    const QStringList faults = faultsOf(w, &checked) + keyControlFaults(w, which);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }
};

int main(int argc, char *argv[]) {
  // The classroom's screens, for the offscreen platform to read as it starts.
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("screens.json"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly) || file.write(screensConfiguration()) < 0) qFatal("cannot write %s", qPrintable(config));
  file.close();
  // Named from its own folder: the platform's options are split at colons, which a Windows
  // path has after its drive.
  const QString before = QDir::currentPath();
  QDir::setCurrent(dir.path());
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
  QApplication app(argc, argv);
  QDir::setCurrent(before);
  WindowFitTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_fit_test.moc"
