// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/workbench/velmo_n.h"

#include "model/answer_limit.h"
#include "model/appearance_list.h"
#include "content/leading_number.h"
#include "model/catalogue.h"
#include "model/config_flags.h"
#include "model/lists.h"
#include "ui/message_box.h"
#include "content/content_store.h"
#include "widgets/menus.h"
#include "widgets/colour.h"
#include "widgets/form_area.h"
#include "widgets/window_place.h"
#include "model/scramble.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

namespace {

constexpr double kDesignWidth = 11910;  // inner area, twips
constexpr double kDesignHeight = 8220;
constexpr qint32 kHighlight = colour::rgb(125, 110, 105);

}  // namespace

namespace {
const QString kTitle = QStringLiteral("Комбиниран урок - задачи + речник");
}  // namespace

Velmo_n::Velmo_n(ContentStore &content, Session &session, MessageBox &messageBox, const QDir &folder)
    : List_Un2(session.look),
      List_Un3(session.answers),
      content_(content),
      session_(session),
      messageBox_(messageBox),
      folder_(folder) {
  setWindowTitle(kTitle);
  buildControls();
  buildMenus();
  // A fixed border: the learner cannot resize the workbench.
  setFixedBorder(this, QSize(form->sizeHint().width(), form->sizeHint().height() + menuBar()->sizeHint().height()));
}

void Velmo_n::showNote(const QString &note) {
  setWindowTitle(note.isEmpty() ? kTitle : kTitle + QStringLiteral(" — ⚠ ") + note);
}

// Velmo_n::~Velmo_n() waits for the checks' threads: velmo_n_check.cpp.

void Velmo_n::buildControls() {
  form = new FormArea(kDesignWidth, kDesignHeight, this);
  form->setFont(QFont(QStringLiteral("Times New Roman"), 12));
  colour::setBackground(form, colour::kDesignRed);
  setCentralWidget(form);

  List_Un[0] = controls::listBox(form, QStringLiteral("Термини"), QStringLiteral(" Списък с използваната терминология "));
  controls::place(List_Un[0], 3820, 50, 7700, 915);
  List_Un[1] = controls::listBox(form, QStringLiteral("Задачи"),
                                 QStringLiteral(" Изберете от списъка желан номер въпрос/задача "));
  controls::place(List_Un[1], 480, 2650, 1125, 915);
  for (ListBox *l : List_Un) {
    colour::setBackground(l, colour::kDesignGreen);
    colour::setForeground(l, colour::kDesignListText);
  }

  const struct {
    const char *name;
    const char *tooltip;
    double l, t, w, h;
  } fields[5] = {
      {"Отговор", " В това поле се въвежда от обучавания отговора на поставения въпрос/задача  ", 480, 6150, 11050, 1500},
      {"Определение", " Определения, дефиниции за използваната терминология  ", 3820, 1000, 7700, 1605},
      {"Условие", " Съдържание на въпроси/условия на задачи  ", 1680, 2650, 9850, 1035},
      {"Решение", " Решение на задача/обяснения на въпроса  ", 480, 4245, 11055, 1890},
      {"Упътване", " Указания за текущия въпрос/задача  ", 1680, 3720, 9850, 450},
  };
  for (int i = 0; i < 5; ++i) {
    Text_Un[i] = controls::textBox(form, QString::fromUtf8(fields[i].name), QString::fromUtf8(fields[i].tooltip));
    controls::place(Text_Un[i], fields[i].l, fields[i].t, fields[i].w, fields[i].h);
    Text_Un[i]->setReadOnly(true);
    // The answer entry always has its scroll bar; the other fields get one when their
    // text does not fit (a long condition in a low field stays readable).
    if (i > 0) Text_Un[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    colour::setBackground(Text_Un[i], colour::kDesignGreen);
    connect(Text_Un[i], &TextBox::focused, this, [this, i] { Text_Un_GotFocus(i); });
  }
  connect(Text_Un[0], &QPlainTextEdit::textChanged, this, &Velmo_n::answerTextChanged);
  Text_Un[0]->setMaxLength(answer_limit::kCharacters, answer_limit::reached());

  // The check's verdict, below the answer entry: read-only, scrolled, and "Фокус" shows it
  // large.
  Proverka = controls::textBox(form, QStringLiteral("Проверка"),
                               QStringLiteral(" Резултат от проверката на програмата в полето за отговор (F5) "));
  controls::place(Proverka, 480, 7690, 11050, 480);
  Proverka->setReadOnly(true);
  Proverka->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Proverka->setPlaceholderText(QStringLiteral("F5 „Провери“: програмата от полето за отговор се компилира и се пуска с примерите на задачата"));
  colour::setBackground(Proverka, colour::kDesignGreen);
  connect(Proverka, &TextBox::focused, this, [this] { Text_Un_GotFocus(5); });
  Proverka->hide();

  Picture_Un0 = new PictureBox(form);
  controls::describe(Picture_Un0, QStringLiteral("Илюстрация"),
                     QStringLiteral("Илюстрация към съдържанието на термините, условието/решението на задача. "
                                    "Щракнете с левия клавиш на мишката за мащаб."));
  controls::place(Picture_Un0, 480, 50, 3300, 2580);
  colour::setBackground(Picture_Un0, colour::kDesignRed);

  Chasownik_Label0 = new QLabel(form);
  Chasownik_Label0->setAlignment(Qt::AlignCenter);
  controls::describe(Chasownik_Label0, QStringLiteral("Оставащо време"), QStringLiteral(" Оставащо време "));
  controls::place(Chasownik_Label0, 480, 3750, 1095, 375);
  colour::setBackground(Chasownik_Label0, colour::rgb(0, 255, 0));
  Chasownik_Label0->hide();

  // Tab order: task list, picture, the answer and the check's verdict, the other four
  // fields, term list.
  QWidget *order[] = {List_Un[1], Picture_Un0, Text_Un[0], Proverka, Text_Un[1], Text_Un[2], Text_Un[3], Text_Un[4], List_Un[0]};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  // The workbench opens with the focus on the task list, which heads the tab order: a
  // keyboard learner's first arrow moves through the tasks.
  List_Un[1]->setFocus(Qt::OtherFocusReason);

  Timer_n = new TickTimer(this);
  connect(Timer_n, &TickTimer::tick, this, &Velmo_n::Timer_n_Timer);
  connect(List_Un[0], &ListBox::chosen, this, [this] { List_Un_Click(0); });
  connect(List_Un[1], &ListBox::chosen, this, [this] { List_Un_Click(1); });
  connect(Picture_Un0, &PictureBox::clicked, this, [this](Qt::MouseButton button) {
    if (button == Qt::LeftButton) Picture_Un_Click();
  });
}

void Velmo_n::buildMenus() {
  QMenuBar *bar = menuBar();
  mnu_IzhodN = bar->addAction(QStringLiteral("Връщане към урока"));
  connect(mnu_IzhodN, &QAction::triggered, this, &Velmo_n::mnu_IzhodN_Click);
  mnu_Tip_Wid = bar->addAction(QStringLiteral("Ниво/Вид на задачи"));
  mnu_Pylen_Ekran = bar->addAction(QStringLiteral("Фокус"));
  connect(mnu_Pylen_Ekran, &QAction::triggered, this, &Velmo_n::mnu_Pylen_Ekran_Click);
  mnu_All_zadachi = bar->addAction(QStringLiteral("Допълнително"));
  mnu_All_zadachi->setEnabled(false);
  zap_resheshenie = bar->addMenu(QStringLiteral("Запис"));
  mnu_ZapReshen[1] = zap_resheshenie->addAction(QStringLiteral("Запис условие+решение"));
  mnu_ZapReshen[2] = zap_resheshenie->addAction(QStringLiteral("Запис само решение"));
  mnu_ZapReshen[3] = zap_resheshenie->addAction(QStringLiteral("Решение на автора"));
  for (int i = 1; i <= 3; ++i) connect(mnu_ZapReshen[std::size_t(i)], &QAction::triggered, this, [this, i] { mnu_ZapReshen_Click(i); });
  connect(mnu_All_zadachi, &QAction::triggered, this, &Velmo_n::mnu_All_zadachi_Click);
  connect(mnu_Tip_Wid, &QAction::triggered, this, &Velmo_n::mnu_Tip_Wid_Click);
  // Last in the bar: offered for some tasks only, it moves no other item.
  mnu_Proweri = bar->addAction(QStringLiteral("Провери"));
  mnu_Proweri->setShortcut(QKeySequence(Qt::Key_F5));
  mnu_Proweri->setToolTip(QStringLiteral("Компилира програмата от полето за отговор и я пуска с примерите на задачата (F5)"));
  mnu_Proweri->setVisible(false);
  connect(mnu_Proweri, &QAction::triggered, this, &Velmo_n::mnu_Proweri_Click);
}

void Velmo_n::Form_Load() {
  Tekusha_Zadacha = 1;
  Text_Un[0]->setReadOnly(false);
  Text_Un_GotFocus(2);
}

void Velmo_n::Text_Un_GotFocus(int i) {
  const qint32 fieldBackground = appearance::colourEntry(List_Un2, appearance::TextBackground);
  for (int j = 0; j <= 5; ++j) colour::setBackground(field(j), j == i ? kHighlight : fieldBackground);
  Posledno_Pole = quint8(i);
}

int Velmo_n::Procheti_Nastrojka(int n) const { return session_.flags.value(n); }

void Velmo_n::listTasks(int listed) {
  const ItemList &catalogue = content_.Uslowie_L(0);
  List_Un[1]->clear();
  for (int i = 1; i <= listed; ++i) List_Un[1]->addItem(catalogue.item(i));
  if (List_Un[1]->count() < catalogue.count()) {
    mnu_All_zadachi->setText(QStringLiteral("+ ") + QString::number(catalogue.count() - List_Un[1]->count() - 1) +
                             QStringLiteral(" задачи"));
  }
}

void Velmo_n::applyFlags() {
  const ContentStore &content = content_;
  auto off = [this](flag::Flag n) { return Procheti_Nastrojka(n) == 0; };
  if (off(flag::TaskList)) List_Un[1]->setEnabled(false);
  // The glossary: every term, in the list's sorted order.
  for (int i = 1; i < content.glos_All(0).count(); ++i) controls::insertSorted(List_Un[0], content.glos_All(0).item(i));
  if (off(flag::Dictionary)) {
    List_Un[0]->setEnabled(false);
    Text_Un[1]->setText(QStringLiteral("Достъпът до речника е забранен!"));
  } else {
    controls::selectRow(List_Un[0], session_.term());
  }
  if (off(flag::SaveAnswerOnly)) menus::setItemEnabled(mnu_ZapReshen[2], false);
  mnu_ZapReshen[1]->setVisible(Procheti_Nastrojka(flag::SaveConditionAndAnswer) == 1);
  if (off(flag::Focus)) mnu_Pylen_Ekran->setEnabled(false);
  offerCheck();
}

void Velmo_n::applyLook(const appearance::Look &look) {
  colour::setBackground(form, look.form);
  colour::setBackground(Picture_Un0, look.form);
  for (int i = 0; i <= 5; ++i) {
    QWidget *w = field(i);
    colour::setBackground(w, look.textBackground);
    colour::setForeground(w, look.textColour);
    controls::setFont(w, look.fontName, look.fontSize);
  }
}

void Velmo_n::offerMoreTasks() { mnu_All_zadachi->setEnabled(true); }

void Velmo_n::chooseTask(int task) { controls::selectRow(List_Un[1], task - 1); }

QList<QWidget *> Velmo_n::laidOutControls() const {
  QList<QWidget *> out;
  for (QWidget *w : Text_Un) out << w;
  out << Chasownik_Label0 << Picture_Un0;
  for (QWidget *w : List_Un) out << w;
  out << Proverka;
  return out;
}

void Velmo_n::recordLayout(double scaleWidth, double scaleHeight) {
  proportions_.clear();
  for (const QWidget *w : laidOutControls()) proportions_ << controls::shareOf(w, scaleWidth, scaleHeight);
}

void Velmo_n::layOut(double scaleWidth, double scaleHeight) {
  const QList<QWidget *> controls = laidOutControls();
  for (int i = 0; i < controls.size() && i < proportions_.size(); ++i)
    controls::placeByShare(controls[i], proportions_[i], scaleWidth, scaleHeight);
}

void Velmo_n::mnu_IzhodN_Click() {
  // Typing in the viewer goes on only with the workbench open.
  releaseAnswerViewer();
  // The answer field belongs to the task whose condition is shown, whatever the list
  // shows as selected: what was typed is never lost.
  if (Tekusha_Zadacha >= 1) List_Un3.setItemGrowing(Tekusha_Zadacha, Text_Un[0]->text());
  // The recorded task is a task number, as every load writes and compares it: the clock
  // of the task worked on goes on when the learner comes back to it, and no other.
  session_.setRecordedTask(Tekusha_Zadacha);
  Q_EMIT answersSettled();
  Q_EMIT lessonRequested();
}

void Velmo_n::hideEvent(QHideEvent *event) {
  // The program hides the workbench for the lesson or at the end; a learner who only
  // minimises it goes on typing in the viewer.
  if (!event->spontaneous()) releaseAnswerViewer();
  QMainWindow::hideEvent(event);
}

void Velmo_n::mnu_Pylen_Ekran_Click() {
  releaseAnswerViewer();
  // The answer of a finished task is shown, never edited.
  const bool answer = Posledno_Pole == 0 && !Text_Un[0]->isReadOnly();
  if (answer) {
    answerViewerOpen_ = true;
    answerViewerTask_ = Tekusha_Zadacha;
    connect(Text_Un[0], &QPlainTextEdit::textChanged, this, &Velmo_n::answerEntryEdited, Qt::UniqueConnection);
  }
  Q_EMIT fullSizeRequested(field(Posledno_Pole)->text(), answer);
}

void Velmo_n::answerViewerEdited(const QString &text) {
  if (!answerViewerOpen_) return;
  if (answerViewerTask_ != Tekusha_Zadacha || Text_Un[0]->isReadOnly()) {
    releaseAnswerViewer();
    return;
  }
  Text_Un[0]->follow(text);
}

void Velmo_n::answerEntryEdited() {
  if (answerViewerOpen_) Q_EMIT answerEntryChanged(Text_Un[0]->text());
}

void Velmo_n::runTimer(bool on) { Timer_n->setEnabled(on); }

void Velmo_n::chooseFirstTaskIfNone() {
  if (controls::selectedRow(List_Un[1]) < 0) controls::selectRow(List_Un[1], 0);
}

void Velmo_n::showAnswerAgain() {
  if (Tekusha_Zadacha >= 1) Text_Un[0]->setText(List_Un3.value(Tekusha_Zadacha));
}

void Velmo_n::answerTextChanged() {
  // The learner's typing, here or in the viewer, takes the field away from what the task
  // keeps; loading a task's answer into it does not.
  if (Tekusha_Zadacha >= 1 && !Text_Un[0]->isReadOnly() && Text_Un[0]->text() != List_Un3.value(Tekusha_Zadacha))
    Q_EMIT answerTyped(Tekusha_Zadacha);
}

void Velmo_n::releaseAnswerViewer() {
  disconnect(Text_Un[0], &QPlainTextEdit::textChanged, this, &Velmo_n::answerEntryEdited);
  if (!answerViewerOpen_) return;
  answerViewerOpen_ = false;
  Q_EMIT fullSizeReleased();
  Q_EMIT answersSettled();
}

QString Velmo_n::Greska_Otgowor2(quint8 Ot_kyde) {
  QStringList lines;
  switch (Ot_kyde) {
    case 2:
      lines = {QStringLiteral("Да премина ли към друга задача?")};
      break;
    case 3:
      lines = {QStringLiteral("Задачата е с повишена трудност! "), QStringLiteral("Смятате ли, че ще се справите?")};
      break;
    default:
      break;
  }
  return showCatalogueMessage(messageBox_, lines, msgbox::YesNo | msgbox::DefaultButton2);
}

QString Velmo_n::Fn_Decrypt(const QString &Tekst_za_dekodirane) const {
  if (Procheti_Nastrojka(flag::Scrambled) == 0) return Tekst_za_dekodirane;
  return scramble::descramble(Tekst_za_dekodirane);
}

void Velmo_n::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !isVisible()) return;
  const auto *change = static_cast<QWindowStateChangeEvent *>(event);
  const Qt::WindowStates large = Qt::WindowMaximized | Qt::WindowFullScreen;
  if ((change->oldState() & large) && !(windowState() & large)) Q_EMIT restoredFromMaximised();
}

void Velmo_n::closeEvent(QCloseEvent *event) {
  event->ignore();
  if (isVisible()) mnu_IzhodN_Click();
}
