// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/lesson/velmo.h"

#include "model/session.h"
#include "widgets/colour.h"
#include "widgets/form_area.h"

#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

const QString Velmo::kDesignCaption = QStringLiteral("Програмиран урок - урочно съдържание.");

namespace {

constexpr double kDesignWidth = 11880;   // inner area, twips
constexpr double kDesignHeight = 8190;
constexpr qint32 kLabelButton = colour::rgb(192, 0, 0);

QLabel *label(QWidget *parent, const QString &caption, const QString &tooltip) {
  QLabel *l = controls::label(parent, caption, tooltip);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setWordWrap(true);
  return l;
}

}  // namespace

Velmo::Velmo(ContentStore &content, Session &session, MessageBox &messageBox, const LessonPlace &place)
    : List_Ur1(session.memory), content_(content), session_(session), messageBox_(messageBox), place_(place) {
  setWindowTitle(kDesignCaption);
  buildControls();
  buildMenus();
  resize(form->sizeHint().width(), form->sizeHint().height() + menuBar()->sizeHint().height());

  List_Ur2 = ItemList({QString(21, QLatin1Char(' ')) + QStringLiteral("Оборотен за план на урока - да са подредени")},
                      /*sorted=*/true);
  QStringList strings(15);
  strings[1] = QStringLiteral("pr");
  strings[3] = QStringLiteral("96");
  strings[10] = QStringLiteral("2009/10/28");
  for (int i = 11; i <= 14; ++i) strings[i] = QStringLiteral("0 nqma");
  List_Ur3 = ItemList(strings);
}

Velmo::~Velmo() = default;

void Velmo::buildControls() {
  form = new FormArea(kDesignWidth, kDesignHeight, this);
  form->setFont(QFont(QStringLiteral("Times New Roman"), 12));
  colour::setBackground(form, colour::kDesignRed);
  setCentralWidget(form);

  // The strips lie under the transparent labels that explain them.
  const struct {
    double l, t, w, h;
    qint32 colour;
    const char *name;
  } strips[4] = {
      {11500, 495, 195, 5000, colour::rgb(192, 192, 0), "Оставащо време за точката"},
      {11500, 5500, 195, 15, colour::rgb(224, 224, 224), "Изминало време за точката"},
      {360, 7200, 11000, 195, colour::rgb(192, 0, 0), "Оставаща част от плана"},
      {360, 7200, 15, 195, colour::rgb(0, 192, 0), "Премината част от плана"},
  };
  for (int i = 0; i < 4; ++i) {
    Shape_Lenta[i] = new ShapeBar(form);
    controls::place(Shape_Lenta[i], strips[i].l, strips[i].t, strips[i].w, strips[i].h);
    colour::setBackground(Shape_Lenta[i], strips[i].colour);
    Shape_Lenta[i]->setAccessibleName(QString::fromUtf8(strips[i].name));
    Shape_Lenta[i]->hide();  // shown only while they have something to show
  }

  Text_U[0] = controls::textBox(form, QStringLiteral("Тема на урока"), QStringLiteral(" Тема на урока"));
  controls::place(Text_U[0], 1150, 160, 10000, 900);
  Text_U[0]->setReadOnly(true);
  colour::setBackground(Text_U[0], colour::kDesignGreen);

  List_Ur0 = controls::listBox(form, QStringLiteral("План на урока"),
                               QStringLiteral("План на урока - точка/подточка "));
  controls::place(List_Ur0, 1150, 1200, 10000, 1200);
  colour::setBackground(List_Ur0, colour::kDesignGreen);
  colour::setForeground(List_Ur0, colour::kDesignListText);
  connect(List_Ur0, &ListBox::chosen, this, &Velmo::List_Ur_Click);

  Text_U[1] = controls::textBox(
      form, QStringLiteral("Съдържание на точката"),
      QStringLiteral(" Имате ограничено време да запишете темата и плана на урока! Използвайте бутон \"Фокус\""));
  controls::place(Text_U[1], 1845, 2505, 9360, 4305);
  Text_U[1]->setReadOnly(true);
  colour::setBackground(Text_U[1], colour::kDesignGreen);
  Text_U[1]->setText(QStringLiteral("Съдържание на избраната точка/подточка от урока\r\n"));

  Text_U[2] = controls::textBox(form, QStringLiteral("Текст за фокус"), {});
  Text_U[2]->hide();

  Picture_Ur0 = new PictureBox(form);
  controls::describe(Picture_Ur0, QStringLiteral("Илюстрация към точката"),
                     QStringLiteral(" Щракнете с десен бутон, за да видите изображението в пълен размер "));
  controls::place(Picture_Ur0, 150, 2520, 1545, 2160);
  colour::setBackground(Picture_Ur0, colour::kDesignRed);
  connect(Picture_Ur0, &PictureBox::clicked, this, [this] { Picture_Ur_Click(); });  // either button

  Label_U[0] = label(form, QStringLiteral("План"), QStringLiteral(" Планът на урока, трябва да бъде записан. "));
  controls::place(Label_U[0], 100, 1200, 735, 420);
  colour::setBackground(Label_U[0], kLabelButton);
  Label_U[0]->setBuddy(List_Ur0);

  Label_U[1] = label(form, {}, {});
  controls::place(Label_U[1], 360, 7200, 11000, 355);
  Label_U[1]->setAccessibleName(QStringLiteral("Напредък по плана"));

  Label_U[2] = label(form, {}, QStringLiteral("Показва оставащащото време, за което трябва да се напише заглавието и плана на урока"));
  controls::place(Label_U[2], 11400, 495, 1195, 5000);
  Label_U[2]->setAccessibleName(QStringLiteral("Оставащо време"));

  Label_U[3] = label(form, QStringLiteral("Тема"),
                     QStringLiteral(" Ако нямате къде или с какво да пишете, моля заповядайте на дъската. Там има и място, и тебешир."));
  controls::place(Label_U[3], 100, 165, 735, 420);
  colour::setBackground(Label_U[3], kLabelButton);
  Label_U[3]->setBuddy(Text_U[0]);

  // The labels lie over the strips and explain them when the pointer rests there; they
  // stay see-through whatever background the appearance settings give them.
  colour::setTransparent(Label_U[1]);
  colour::setTransparent(Label_U[2]);
  Label_U[1]->raise();
  Label_U[2]->raise();

  form->installEventFilter(this);

  Timer1 = new TickTimer(this);
  connect(Timer1, &TickTimer::tick, this, &Velmo::Timer1_Timer);
}

void Velmo::buildMenus() {
  QMenuBar *bar = menuBar();
  Izhod = bar->addAction(QStringLiteral("Изход"));
  mnu_Fokus = bar->addAction(QStringLiteral("Фокус"));
  mnu_Cwqt = bar->addAction(QStringLiteral("Цвят/шрифт"));
  mnu_Wyprosi = bar->addAction(QStringLiteral("Задачи/Речник"));
  connect(Izhod, &QAction::triggered, this, &Velmo::Izhod_Click);
  connect(mnu_Fokus, &QAction::triggered, this, &Velmo::mnu_Fokus_Click);
  connect(mnu_Cwqt, &QAction::triggered, this, &Velmo::mnu_Cwqt_Click);
  connect(mnu_Wyprosi, &QAction::triggered, this, &Velmo::mnu_Wyprosi_Click);

  mnu_Sydyrv_plan = bar->addMenu(QStringLiteral("Информация за урока"));
  const QString information[] = {
      QStringLiteral("Допълнителен материал"),
      QStringLiteral("Използвана литература & Internet site"),
      QStringLiteral("Държавни образователни изисквания"),
      QStringLiteral("Продължителност на урока"),
      QStringLiteral("Цел на урока"),
      QStringLiteral("Междупредметни връзки"),
      QStringLiteral("Вътрешно предметни връзки"),
      QStringLiteral("Необходими пособия"),
      QStringLiteral("Ход на урока"),
  };
  for (int i = 1; i <= 9; ++i) {
    // A literal "&" in a caption must not become a keyboard accelerator.
    Sydyrv_pla[i] = mnu_Sydyrv_plan->addAction(QString(information[i - 1]).replace(QStringLiteral("&"), QStringLiteral("&&")));
    connect(Sydyrv_pla[std::size_t(i)], &QAction::triggered, this, [this, i] { Sydyrv_pla_Click(i); });
  }

  awtor0 = bar->addMenu(QStringLiteral("Автори"));
  const QString authors[] = {QStringLiteral("Спонсор"), QStringLiteral("Автор на урока"),
                             QStringLiteral("За програмата")};
  for (int i = 1; i <= 3; ++i) {
    awtori[std::size_t(i)] = awtor0->addAction(authors[i - 1]);
    connect(awtori[std::size_t(i)], &QAction::triggered, this, [this, i] { awtori_Click(i); });
  }
}

void Velmo::runTimer(bool on) { Timer1->setEnabled(on); }
