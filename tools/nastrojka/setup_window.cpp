// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_window.h"

#include "class_window.h"

#include "content/content_store.h"
#include "model/config_apply.h"
#include "model/config_flags.h"
#include "widgets/menus.h"
#include "widgets/message_box_window.h"
#include "widgets/window_place.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using nastrojka::Range;

namespace {

const QColor kErrorColour(176, 0, 0);
const QColor kDoubtColour(140, 70, 0);

void setTextColour(QLabel *l, const QColor &c) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, c);
  l->setPalette(p);
}

QLabel *reasonLabel(QWidget *parent) {
  auto *l = new QLabel(parent);
  setTextColour(l, kErrorColour);
  l->setWordWrap(true);
  return l;
}

// A page of a tab that scrolls when the window is small.
QWidget *scrolled(QWidget *page) {
  auto *area = new QScrollArea;
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(page);
  return area;
}

// The check of a field that takes a whole number in a range.
std::function<bool(const QString &, QString *)> within(Range range) {
  return [range](const QString &text, QString *why) { return nastrojka::wholeNumber(text, range, why).has_value(); };
}

QString groupedSeconds(qint64 seconds) {
  QString digits = QString::number(qAbs(seconds));
  for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QChar(0x00A0));
  return (seconds < 0 ? QStringLiteral("−") : QString()) + digits;
}

}  // namespace

SetupPlatform SetupPlatform::system() {
  SetupPlatform p;
  p.messageBox = std::make_unique<QtMessageBox>();
  p.chooseFile = [](const QString &caption, const QString &suggested, const QString &filter, bool save) {
    return save ? QFileDialog::getSaveFileName(nullptr, caption, suggested, filter)
                : QFileDialog::getOpenFileName(nullptr, caption, suggested, filter);
  };
  return p;
}

SetupWindow::SetupWindow(SetupPlatform platform, const ContentStore &content)
    : platform_(std::move(platform)), content_(content), facts_(nastrojka::lessonFacts(content)) {
  auto *central = new QWidget(this);
  auto *column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  machineNotice = new QLabel(central);
  machineNotice->setWordWrap(true);
  machineNotice->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  machineNotice->setFrameShape(QFrame::StyledPanel);
  machineNotice->setMargin(8);
  machineNotice->setAccessibleName(QStringLiteral("Настройка за всички потребители"));
  machineNotice->hide();
  column->addWidget(machineNotice);
  tabs = new QTabWidget(central);
  column->addWidget(tabs, 1);
  setCentralWidget(central);
  buildLessonTab();
  buildFlagsTab();
  buildTasksTab();
  buildPointsTab();
  buildMenus();
  status_ = new QLabel(this);
  status_->setWordWrap(true);
  status_->setAccessibleName(QStringLiteral("Състояние"));
  statusBar()->addWidget(status_, 1);
  newConfiguration();
  // Made smaller, the tabs scroll; below some 70 characters by 24 lines of its font the
  // reasons beside the fields and the status line would have no room to wrap into.
  setMinimumSize(fontMetrics().averageCharWidth() * 70, fontMetrics().lineSpacing() * 24);
  // As large as the fields like on a monitor; on a projector's small screen, the screen.
  fitToScreen(this, QSize(1040, 680));
}

SetupWindow::~SetupWindow() = default;

void SetupWindow::registerField(QWidget *page, QLineEdit *edit, std::function<bool(const QString &, QString *)> check) {
  QLabel *why = reasonLabel(page);
  fields_.append({edit, why, std::move(check)});
  connect(edit, &QLineEdit::textEdited, this, &SetupWindow::fieldEdited);
}

QLineEdit *SetupWindow::numberField(const QString &name, Range range) {
  auto *edit = new QLineEdit;
  edit->setAccessibleName(name);
  edit->setAccessibleDescription(QStringLiteral("цяло число от %1 до %2").arg(range.low).arg(range.high));
  edit->setMaximumWidth(80);
  return edit;
}

QString SetupWindow::reasonFor(const QLineEdit *field) const {
  for (const Field &f : fields_) {
    if (f.edit == field) return f.why->text();
  }
  return {};
}

void SetupWindow::buildLessonTab() {
  auto *page = new QWidget;
  auto *grid = new QGridLayout(page);
  const QString lessonName = content_.lessonIdentity();
  struct Row {
    QLineEdit **edit;
    QString caption;
    QString help;
  } rows[] = {
      {&identity, QStringLiteral("&Име на урока:"),
       QStringLiteral("Името, по което урокът познава настройката си. Този урок е %1: той отваря само файла %1.UFG "
                      "с името %1 в него. Друго име е нужно само на автори на други уроци.")
           .arg(lessonName)},
      {&version, QStringLiteral("&Версия:"), QStringLiteral("Версията по 100: 96 е версия 0,96. Изписва се в заглавието на урока.")},
      {&date, QStringLiteral("&Дата:"), QStringLiteral("Във вида ГГГГММДД, например 20091028. Изписва се в заглавието на урока така, както е въведена.")},
  };
  int r = 0;
  for (Row &row : rows) {
    auto *edit = new QLineEdit(page);
    *row.edit = edit;
    auto *caption = new QLabel(row.caption, page);
    caption->setBuddy(edit);
    edit->setAccessibleName(QString(row.caption).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    edit->setAccessibleDescription(row.help);
    edit->setToolTip(row.help);
    grid->addWidget(caption, r, 0);
    grid->addWidget(edit, r, 1);
    auto *help = new QLabel(row.help, page);
    help->setWordWrap(true);
    grid->addWidget(help, r + 1, 1, 1, 2);
    if (edit == identity) {
      registerField(page, edit, [](const QString &text, QString *why) {
        if (nastrojka::identityFits(text)) return true;
        if (why != nullptr) *why = QStringLiteral("Името %1.").arg(nastrojka::identityRule());
        return false;
      });
    } else if (edit == date) {
      registerField(page, edit, [](const QString &text, QString *why) {
        if (nastrojka::wholeNumber(text, nastrojka::kLongRange, nullptr)) return true;
        if (why != nullptr) *why = QStringLiteral("датата е число във вида ГГГГММДД, например 20091028, а е „%1“").arg(text.trimmed());
        return false;
      });
    } else {
      registerField(page, edit, within(nastrojka::kLongRange));
    }
    grid->addWidget(fields_.last().why, r, 2);
    r += 2;
  }
  // What the lesson keeps beside the answers, for the teacher who finds the file.
  journalNote = new QLabel(QStringLiteral(
      "Докато ученикът пише, урокът пази написаното и във файла %1.jrn в папката на урока (там, където "
      "записва отговорите), за да не се загуби при срив, спиране на тока или затворена програма. При нормален "
      "изход файлът се изтрива. Ако остане, следващото пускане на урока на същия компютър и в същата папка "
      "предлага да възстанови отговорите; ако ученикът откаже, файлът остава като %1.jrn.old и учителят може да "
      "го прочете с всеки текстов редактор.").arg(lessonName), page);
  journalNote->setWordWrap(true);
  grid->addWidget(journalNote, r, 0, 1, 3);
  ++r;
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(r, 1);
  tabs->addTab(scrolled(page), QStringLiteral("&Урок"));
}

void SetupWindow::buildFlagsTab() {
  auto *page = new QWidget;
  auto *column = new QVBoxLayout(page);
  const flag::Group groups[] = {flag::Group::Material, flag::Group::Tasks, flag::Group::Dictionary,
                                flag::Group::Timing, flag::Group::Information, flag::Group::Report};
  for (flag::Group g : groups) {
    auto *box = new QGroupBox(flag::groupName(g), page);
    auto *list = new QVBoxLayout(box);
    for (int n = 1; n <= nastrojka::kSlots; ++n) {
      if (flag::group(n) != g) continue;
      auto *check = new QCheckBox(QStringLiteral("%1 — %2").arg(n).arg(flag::meaning(n)), box);
      check->setAccessibleName(QStringLiteral("Флаг %1: %2").arg(n).arg(flag::meaning(n)));
      flags[std::size_t(n)] = check;
      list->addWidget(check);
      connect(check, &QCheckBox::clicked, this, [this, n](bool checked) { flagClicked(n, checked); });
    }
    column->addWidget(box);
  }
  column->addStretch(1);
  tabs->addTab(scrolled(page), QStringLiteral("&Флагове"));
}

void SetupWindow::buildTasksTab() {
  auto *page = new QWidget;
  auto *grid = new QGridLayout(page);
  const int lessonTasks = qMin(content_.Uslowie_L(0).count() - 1, nastrojka::kSlots);
  struct Count {
    QLineEdit **edit;
    QString caption;
    QString name;
  } counts[] = {
      {&offered, QStringLiteral("Колко задачи &предлага урокът:"), QStringLiteral("Предлагани задачи")},
      {&listed, QStringLiteral("Колко от тях са в &списъка от началото:"), QStringLiteral("Задачи в списъка от началото")},
  };
  int r = 0;
  for (Count &c : counts) {
    QLineEdit *edit = numberField(c.name, nastrojka::kLongRange);
    *c.edit = edit;
    auto *caption = new QLabel(c.caption, page);
    caption->setBuddy(edit);
    grid->addWidget(caption, r, 0, 1, 2);
    grid->addWidget(edit, r, 2);
    registerField(page, edit, within(nastrojka::kLongRange));
    grid->addWidget(fields_.last().why, r, 3, 1, 3);
    ++r;
  }
  auto *note = new QLabel(QStringLiteral("Урокът има %1 задачи; останалите отключва „Допълнително“. "
                                         "Ниво 2 умножава времената по 10, ниво 3 и нагоре — по 1000.")
                              .arg(lessonTasks),
                          page);
  note->setWordWrap(true);
  grid->addWidget(note, r++, 0, 1, 6);
  const QString headings[] = {QStringLiteral("Задача"), QStringLiteral("Ниво"), QStringLiteral("Упътване след, с"),
                              QStringLiteral("Време, с"), QStringLiteral("Упътването идва след"), QStringLiteral("Часовникът дава")};
  for (int c = 0; c < 6; ++c) grid->addWidget(new QLabel(headings[c], page), r, c);
  ++r;
  for (int t = 1; t <= lessonTasks; ++t) {
    TaskRow row;
    const QString task = QStringLiteral("Задача %1").arg(t);
    auto *caption = new QLabel(task, page);
    grid->addWidget(caption, r, 0);
    row.level = numberField(task + QStringLiteral(": ниво"), nastrojka::kShortRange);
    row.hint = numberField(task + QStringLiteral(": секунди до упътването"), nastrojka::kShortRange);
    row.time = numberField(task + QStringLiteral(": секунди за работа"), nastrojka::kShortRange);
    caption->setBuddy(row.level);
    QLineEdit *edits[] = {row.level, row.hint, row.time};
    QLabel *rowReason = reasonLabel(page);
    for (int c = 0; c < 3; ++c) {
      grid->addWidget(edits[c], r, c + 1);
      registerField(page, edits[c], within(nastrojka::kShortRange));
      // The three fields of a row share one place for their reason.
      delete fields_.last().why;
      fields_.last().why = rowReason;
    }
    row.hintAfter = new QLabel(page);
    row.hintAfter->setAccessibleName(task + QStringLiteral(": упътването идва след"));
    grid->addWidget(row.hintAfter, r, 4);
    row.effective = new QLabel(page);
    row.effective->setAccessibleName(task + QStringLiteral(": часовникът дава"));
    grid->addWidget(row.effective, r, 5);
    // What is wrong in the row shows under it, only while something is.
    grid->addWidget(rowReason, r + 1, 1, 1, 5);
    rowReason->hide();
    taskRows.append(row);
    r += 2;
  }
  grid->setColumnStretch(5, 1);
  grid->setRowStretch(r, 1);
  tabs->addTab(scrolled(page), QStringLiteral("&Задачи"));
}

void SetupWindow::buildPointsTab() {
  auto *page = new QWidget;
  auto *grid = new QGridLayout(page);
  auto *note = new QLabel(QStringLiteral("Времето за преглед на точка е брой знаци × стотни от секундата на знак + 2 секунди."), page);
  note->setWordWrap(true);
  grid->addWidget(note, 0, 0, 1, 4);
  const ItemList &plan = content_.Plan_Velmo(0);
  const int points = qMin(plan.count() - 1, nastrojka::kSlots);
  int r = 1;
  for (int k = 1; k <= points; ++k) {
    const QString title = plan.item(k).mid(4).trimmed();
    auto *caption = new QLabel(QStringLiteral("Точка %1 — %2").arg(k).arg(title), page);
    QLineEdit *factor = numberField(QStringLiteral("Точка %1: стотни от секундата на знак").arg(k), nastrojka::kShortRange);
    caption->setBuddy(factor);
    grid->addWidget(caption, r, 0);
    grid->addWidget(factor, r, 1);
    registerField(page, factor, within(nastrojka::kShortRange));
    auto *time = new QLabel(page);
    time->setAccessibleName(QStringLiteral("Точка %1: време за преглед").arg(k));
    grid->addWidget(time, r, 2);
    grid->addWidget(fields_.last().why, r, 3);
    pointFactors.append(factor);
    pointTimes.append(time);
    ++r;
  }
  totalTime = new QLabel(page);
  totalTime->setAccessibleName(QStringLiteral("Общо време за преглед"));
  grid->addWidget(totalTime, r++, 0, 1, 4);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(r, 1);
  tabs->addTab(scrolled(page), QStringLiteral("&Точки"));
}

void SetupWindow::buildMenus() {
  menus::keepMenuBarsInWindows();
  QMenu *file = menuBar()->addMenu(QStringLiteral("&Файл"));
  actNew = file->addAction(QStringLiteral("&Нова настройка"), QKeySequence::New, this, [this] {
    if (maybeSave()) newConfiguration();
  });
  actOpen = file->addAction(QStringLiteral("&Отвори…"), QKeySequence::Open, this, &SetupWindow::chooseAndOpen);
  actSave = file->addAction(QStringLiteral("&Запиши"), QKeySequence::Save, this, &SetupWindow::save);
  actSaveAs = file->addAction(QStringLiteral("Запиши &като…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this, &SetupWindow::saveAs);
  file->addSeparator();
  actOpenProfile = file->addAction(QStringLiteral("Отвори &профил…"), this, &SetupWindow::chooseAndOpenProfile);
  actSaveProfile = file->addAction(QStringLiteral("Запиши п&рофил…"), this, &SetupWindow::chooseAndSaveProfile);
  file->addSeparator();
  // The class's answers after the lesson, in a window of their own.
  actClassAnswers = file->addAction(QStringLiteral("Отговорите на &класа…"), this, [this] {
    auto *answers = new ClassWindow(ClassPlatform::system(), class_answers::Lesson::of(content_));
    answers->setAttribute(Qt::WA_DeleteOnClose);
    // It opens on the screen the teacher works on, fitted to that one when shown.
    answers->setScreen(screen());
    answers->move(screen()->availableGeometry().topLeft());
    answers->show();
  });
  // The lesson on paper, for the learners to take home and for the teacher.
  actPrintLesson = file->addAction(QStringLiteral("&Печат на урока…"), QKeySequence::Print, this,
                                   [this] { chooseAndPrintLesson(false); });
  actPrintGuide = file->addAction(QStringLiteral("Печат на урока за &учителя…"), this, [this] { chooseAndPrintLesson(true); });
  file->addSeparator();
  actQuit = file->addAction(QStringLiteral("&Изход"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);
}

void SetupWindow::fieldEdited() {
  // A value can cast a doubt on another field (listed against offered, say).
  refreshDoubts();
  markChanged();
  updateDerived();
  updateActions();
}

void SetupWindow::refreshReason(QLabel *why, const nastrojka::Doubts &doubts) {
  // Fields that share a place for their reason show the first one that is wrong; with
  // none wrong, what the lesson will make of their values, where that needs saying.
  QString doubt;
  for (const Field &f : fields_) {
    if (f.why != why) continue;
    QString reason;
    if (!f.check(f.edit->text(), &reason)) {
      setTextColour(why, kErrorColour);
      why->setText(QStringLiteral("%1: %2").arg(f.edit->accessibleName(), reason));
      why->show();
      return;
    }
    if (doubt.isEmpty()) doubt = doubtFor(f.edit, doubts);
  }
  if (!doubt.isEmpty()) {
    setTextColour(why, kDoubtColour);
    why->setText(QStringLiteral("Внимание: ") + doubt);
    why->show();
    return;
  }
  why->clear();
  why->hide();
}

void SetupWindow::refreshDoubts() {
  const nastrojka::Doubts doubts = nastrojka::doubtsOf(currentValues(), facts_);
  QList<QLabel *> done;
  for (const Field &f : fields_) {
    if (done.contains(f.why)) continue;
    done << f.why;
    refreshReason(f.why, doubts);
  }
}

QString SetupWindow::doubtFor(const QLineEdit *edit, const nastrojka::Doubts &doubts) const {
  if (edit == identity) return doubts.identity;
  if (edit == date) return doubts.date;
  if (edit == offered) return doubts.offered;
  if (edit == listed) return doubts.listed;
  for (int i = 0; i < taskRows.size(); ++i) {
    const TaskRow &row = taskRows[i];
    if (edit == row.level || edit == row.hint || edit == row.time) return doubts.tasks[std::size_t(i + 1)];
  }
  return {};
}

bool SetupWindow::refuseInvalid() {
  for (const Field &f : fields_) {
    QString reason;
    if (f.check(f.edit->text(), &reason)) continue;
    for (int t = 0; t < tabs->count(); ++t) {
      if (tabs->widget(t)->isAncestorOf(f.edit)) tabs->setCurrentIndex(t);
    }
    refuse(QStringLiteral("Настройката не е записана: полето „%1“ %2.").arg(f.edit->accessibleName(), reason));
    f.edit->setFocus(Qt::OtherFocusReason);
    if (auto *area = qobject_cast<QScrollArea *>(tabs->currentWidget())) area->ensureWidgetVisible(f.edit);
    return false;
  }
  return false;
}

void SetupWindow::flagClicked(int n, bool checked) {
  if (n == flag::Scrambled && checked) {
    const msgbox::Button answer = platform_.messageBox->show(
        boxTitle(),
        QStringLiteral("Флаг 31 казва на урока, че текстовете на задачите са кодирани. Урокът ги съдържа "
                       "некодирани, затова с флаг 31 условията, упътванията и решенията ще се покажат развалени.\n\n"
                       "Да се включи ли флаг 31 все пак?"),
        msgbox::YesNo | msgbox::Exclamation | msgbox::DefaultButton2, 0);
    if (answer != msgbox::Yes) {
      flags[std::size_t(n)]->setChecked(false);
      return;
    }
  }
  markChanged();
}

std::optional<nastrojka::Profile> SetupWindow::profile() const {
  for (const Field &f : fields_) {
    if (!f.check(f.edit->text(), nullptr)) return std::nullopt;
  }
  return currentValues();
}

nastrojka::Profile SetupWindow::currentValues() const {
  nastrojka::Profile p = base_;
  const auto whole = [](const QLineEdit *e) { return nastrojka::wholeNumber(e->text(), nastrojka::kLongRange, nullptr).value_or(0); };
  p.identity = identity->text();
  p.version = qint32(whole(version));
  p.date = qint32(whole(date));
  for (int n = 1; n <= nastrojka::kSlots; ++n) {
    if (flags[std::size_t(n)] != nullptr) p.flags[std::size_t(n)] = flags[std::size_t(n)]->isChecked() ? 1 : 0;
  }
  p.offered = qint32(whole(offered));
  p.listed = qint32(whole(listed));
  for (int i = 0; i < taskRows.size(); ++i) {
    const TaskRow &row = taskRows[i];
    p.tasks[std::size_t(i + 1)] = {qint16(whole(row.level)), qint16(whole(row.hint)), qint16(whole(row.time))};
  }
  for (int i = 0; i < pointFactors.size(); ++i) p.factors[std::size_t(i + 1)] = qint16(whole(pointFactors[i]));
  return p;
}

void SetupWindow::fill(const nastrojka::Profile &p) {
  base_ = p;
  identity->setText(p.identity);
  version->setText(QString::number(p.version));
  date->setText(QString::number(p.date));
  for (int n = 1; n <= nastrojka::kSlots; ++n) {
    if (flags[std::size_t(n)] != nullptr) flags[std::size_t(n)]->setChecked(p.flags[std::size_t(n)] == 1);
  }
  offered->setText(QString::number(p.offered));
  listed->setText(QString::number(p.listed));
  for (int i = 0; i < taskRows.size(); ++i) {
    const nastrojka::Task &t = p.tasks[std::size_t(i + 1)];
    taskRows[i].level->setText(QString::number(t.level));
    taskRows[i].hint->setText(QString::number(t.hint));
    taskRows[i].time->setText(QString::number(t.time));
  }
  for (int i = 0; i < pointFactors.size(); ++i) pointFactors[i]->setText(QString::number(p.factors[std::size_t(i + 1)]));
  refreshDoubts();
  changed_ = false;
  setWindowModified(false);
  updateDerived();
  updateActions();
}

void SetupWindow::updateDerived() {
  const auto shortValue = [](const QLineEdit *e) -> std::optional<qint16> {
    const std::optional<qint64> v = nastrojka::wholeNumber(e->text(), nastrojka::kShortRange, nullptr);
    if (!v) return std::nullopt;
    return qint16(*v);
  };
  for (TaskRow &row : taskRows) {
    const auto level = shortValue(row.level);
    const auto hint = shortValue(row.hint);
    const auto time = shortValue(row.time);
    if (!level || !hint || !time) {
      row.hintAfter->setText(QStringLiteral("—"));
      row.effective->setText(QStringLiteral("—"));
      continue;
    }
    const int factor = nastrojka::levelFactor(*level);
    const auto clock = [factor](qint16 seconds) {
      const qint64 total = qint64(factor) * seconds;
      QString text;
      if (factor != 1) text += groupedSeconds(seconds) + QStringLiteral(" × ") + QString::number(factor) + QStringLiteral(" = ");
      text += groupedSeconds(total) + QStringLiteral(" с");
      if (qAbs(total) >= 60) text += QStringLiteral(" = ") + nastrojka::duration(total);
      return text;
    };
    QString hintText;
    if (factor == 1) {
      hintText = clock(*hint);
    } else {
      const qint64 at = nastrojka::hintSeconds(*level, *hint, *time);
      hintText = groupedSeconds(*hint) + QStringLiteral(" × ") + QString::number(factor) + QStringLiteral(" + ") +
                 groupedSeconds(*time) + QStringLiteral(" × ") + QString::number(factor - 1) + QStringLiteral(" = ") +
                 groupedSeconds(at) + QStringLiteral(" с");
      if (qAbs(at) >= 60) hintText += QStringLiteral(" = ") + nastrojka::duration(at);
    }
    row.hintAfter->setText(hintText);
    row.effective->setText(clock(*time));
  }
  double total = 0;
  bool allKnown = true;
  for (int i = 0; i < pointFactors.size(); ++i) {
    const auto factor = shortValue(pointFactors[i]);
    if (!factor) {
      pointTimes[i]->setText(QStringLiteral("—"));
      allKnown = false;
      continue;
    }
    const qint64 length = content_.Podtochki.contains(i + 1) ? content_.Podtochki(i + 1).size() : 0;
    const double seconds = config::viewingSeconds(length, *factor);
    total += seconds;
    pointTimes[i]->setText(QStringLiteral("%1 знака → %2").arg(length).arg(nastrojka::duration(qRound64(seconds))));
  }
  totalTime->setText(allKnown ? QStringLiteral("Общо време за преглед на урока: %1").arg(nastrojka::duration(qRound64(total)))
                              : QStringLiteral("Общо време за преглед на урока: —"));
}

void SetupWindow::updateActions() {
  const bool valid = profile().has_value();
  actSave->setEnabled(valid);
  actSaveAs->setEnabled(valid);
  actSaveProfile->setEnabled(valid);
}

void SetupWindow::markChanged() {
  changed_ = true;
  setWindowModified(true);
}

void SetupWindow::say(const QString &text) { status_->setText(text); }

QString SetupWindow::boxTitle() { return QStringLiteral("Настройка на урока"); }

QString SetupWindow::status() const { return status_->text(); }

void SetupWindow::closeEvent(QCloseEvent *event) {
  if (maybeSave()) event->accept();
  else event->ignore();
}
