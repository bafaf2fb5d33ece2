// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the lesson's start-up: a bare Qt Widgets window with the lesson
// window's number and kinds of controls, its size, its fonts, colours and visible texts
// and its six menu-bar entries, and nothing else: no content, no configuration, no
// translation, no other window. tools/startup_bench.sh starts it and the lesson in turn
// and compares the time to the first paint and the peak memory.
//
// It deliberately does not link the lesson's library; only the header-only first-paint
// report is shared, so both programs report in the same way.
#include "widgets/first_paint.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <cmath>

namespace {

// The lesson's geometry is given in twips, 15 to a pixel.
int px(double twips) { return int(std::lround(twips / 15)); }
QRect at(double left, double top, double width, double height) {
  return QRect(px(left), px(top), px(width), px(height));
}

// As the lesson colours its controls: a text field or list in Base, the others in
// Window, Base and Button alike.
void colourIn(QWidget *w, const QColor &background, const QColor &text = {}) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, background);
  if (!w->inherits("QAbstractScrollArea")) {
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Button, background);
  }
  if (text.isValid()) {
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      p.setColor(role, text);
  }
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QPlainTextEdit *textField(QWidget *parent, const QRect &geometry, const QString &text) {
  auto *t = new QPlainTextEdit(parent);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setReadOnly(true);
  t->setGeometry(geometry);
  t->setPlainText(text);
  colourIn(t, QColor(0, 128, 0));
  return t;
}

QLabel *label(QWidget *parent, const QRect &geometry, const QString &caption) {
  auto *l = new QLabel(caption, parent);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setWordWrap(true);
  l->setGeometry(geometry);
  return l;
}

}  // namespace

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);

  QMainWindow window;
  window.setWindowTitle(
      QStringLiteral("Програмиран урок - урочно съдържание. Релация на наредба  Версия 0,96 от 20091028"));

  auto *form = new QWidget;
  form->setFont(QFont(QStringLiteral("Times New Roman"), 12));
  form->resize(792, 546);  // 11880 × 8190 twips
  colourIn(form, QColor(128, 0, 0));
  window.setCentralWidget(form);

  // The four strips, hidden until they have something to show.
  const QRect strips[4] = {at(11500, 495, 195, 5000), at(11500, 5500, 195, 15), at(360, 7200, 11000, 195),
                           at(360, 7200, 15, 195)};
  for (const QRect &r : strips) {
    auto *f = new QFrame(form);
    f->setFrameShape(QFrame::NoFrame);
    f->setGeometry(r);
    colourIn(f, QColor(192, 192, 0));
    f->hide();
  }

  // Three text fields (the third hidden), the plan list and the picture box.
  textField(form, at(1150, 160, 10000, 900), QStringLiteral("Релация на наредба"));
  auto *plan = new QListWidget(form);
  plan->setGeometry(at(1150, 1200, 10000, 1200));
  colourIn(plan, QColor(0, 128, 0), QColor(201, 206, 206));
  plan->addItems({QStringLiteral("1. Видове релации на наредба"), QStringLiteral("2. Основни алгоритми за сортиране"),
                  QStringLiteral("2а) чрез пряка размяна "), QStringLiteral("2б) чрез пряка селекция "),
                  QStringLiteral("2в) чрез пряко вмъкване "), QStringLiteral("3. Пирамидално сортиране")});
  textField(form, at(1845, 2505, 9360, 4305), QStringLiteral("Съдържание на избраната точка/подточка от урока\n"));
  textField(form, {}, {})->hide();
  auto *picture = new QLabel(form);
  picture->setGeometry(at(150, 2520, 1545, 2160));
  colourIn(picture, QColor(128, 0, 0));

  // Four labels: two red label-buttons and two see-through ones over the strips.
  colourIn(label(form, at(100, 1200, 735, 420), QStringLiteral("План")), QColor(192, 0, 0));
  label(form, at(360, 7200, 11000, 355), {});
  label(form, at(11400, 495, 1195, 5000), {});
  colourIn(label(form, at(100, 165, 735, 420), QStringLiteral("Тема")), QColor(192, 0, 0));

  // The menu bar: four commands and two menus.
  QMenuBar *bar = window.menuBar();
  for (const char *command : {"Изход", "Фокус", "Цвят/шрифт", "Задачи/Речник"})
    bar->addAction(QString::fromUtf8(command));
  QMenu *information = bar->addMenu(QStringLiteral("Информация за урока"));
  for (const char *item :
       {"Допълнителен материал", "Използвана литература && Internet site", "Държавни образователни изисквания",
        "Продължителност на урока", "Цел на урока", "Междупредметни връзки", "Вътрешно предметни връзки",
        "Необходими пособия", "Ход на урока"}) {
    information->addAction(QString::fromUtf8(item));
  }
  QMenu *authors = bar->addMenu(QStringLiteral("Автори"));
  for (const char *item : {"Спонсор", "Автор на урока", "За програмата"}) authors->addAction(QString::fromUtf8(item));

  window.resize(form->width(), form->height() + bar->sizeHint().height());
  firstpaint::reportFor(&window);
  window.show();
  return application.exec();
}
