// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_window.h"

#include "class_print.h"
#include "model/class_check.h"
#include "ui/text_file.h"
#include "widgets/message_box_window.h"
#include "widgets/window_place.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QSet>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace class_answers;

namespace {


// A cell: where the answer comes from ("✓" a saved file, "автор" the author's solution
// saved, "отчет", "дневник"), "?" where its start is in doubt, "+" where the folder holds
// another text for the task; its length and first line.
QString cellText(const Answer &a) {
  // A checked program's result leads: it is what the teacher scans the column for.
  const QString check = a.check.isEmpty() ? QString() : QStringLiteral("[%1] ").arg(a.check);
  QString mark;
  switch (a.source) {
    case Source::None: return {};
    case Source::Saved: mark = a.layout == Layout::AuthorsSolution ? QStringLiteral("автор") : QStringLiteral("✓"); break;
    case Source::Report: mark = QStringLiteral("отчет"); break;
    case Source::Journal: mark = QStringLiteral("дневник"); break;
  }
  if (a.uncertainAfter > 0) mark += QLatin1Char('?');
  if (!a.others.isEmpty()) mark += QLatin1Char('+');
  return check + QStringLiteral("%1 %2 зн. %3").arg(mark).arg(a.characters()).arg(a.firstLine());
}

// The lesson's fixed-width font (Liberation Mono stands in for it where it is missing).
QFont lessonFixedFont() {
  QFont font(QStringLiteral("Courier New"), 10);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

QPlainTextEdit *fixedWidthView(QWidget *parent, const QString &name) {
  auto *view = new QPlainTextEdit(parent);
  view->setReadOnly(true);
  view->setFont(lessonFixedFont());
  view->setAccessibleName(name);
  return view;
}

}  // namespace

ClassPlatform ClassPlatform::system() {
  ClassPlatform p;
  p.messageBox = std::make_unique<QtMessageBox>();
  p.choose = [](const QString &caption, const QString &filter, bool save, bool folder) {
    if (folder) return QFileDialog::getExistingDirectory(nullptr, caption, QDir::homePath());
    return save ? QFileDialog::getSaveFileName(nullptr, caption, QDir::homePath(), filter)
                : QFileDialog::getOpenFileName(nullptr, caption, QDir::homePath(), filter);
  };
  return p;
}

ClassWindow::ClassWindow(ClassPlatform platform, Lesson lesson)
    : platform_(std::move(platform)), lesson_(lesson), collector_(std::move(lesson)) {
  setWindowTitle(QStringLiteral("Отговорите на класа"));
  auto *central = new QWidget(this);
  auto *column = new QVBoxLayout(central);
  auto *top = new QHBoxLayout;
  onlyAnswered = new QCheckBox(QStringLiteral("Само &задачите с отговори"), central);
  top->addWidget(onlyAnswered);
  top->addStretch(1);
  checkButton = new QPushButton(QStringLiteral("&Провери програмите"), central);
  checkButton->setToolTip(QStringLiteral("Компилира всяка програма и я пуска с примерите на задачата; "
                                         "в клетката излиза [верни/всички] или първият грешен пример"));
  top->addWidget(checkButton);
  column->addLayout(top);
  connect(checkButton, &QPushButton::clicked, this, &ClassWindow::checkPrograms);
  // What the marks in the cells mean.
  auto *legend = new QLabel(QStringLiteral("✓ записан файл · автор: записано е решението на автора · отчет: от отчета при "
                                           "изход · дневник: урокът не е завършил · ?: границата не е сигурна · +: има и "
                                           "друг текст"),
                            central);
  legend->setWordWrap(true);
  column->addWidget(legend);
  auto *split = new QSplitter(Qt::Vertical, central);
  grid = new QTableWidget(split);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setAccessibleName(QStringLiteral("Отговорите по ученици и задачи"));
  grid->horizontalHeader()->setSectionsClickable(true);
  auto *detail = new QWidget(split);
  auto *detailGrid = new QGridLayout(detail);
  detailGrid->setContentsMargins(0, 0, 0, 0);
  cellTitle = new QLabel(QStringLiteral("Изберете клетка, за да видите целия отговор."), detail);
  answer = fixedWidthView(detail, QStringLiteral("Отговорът"));
  condition = fixedWidthView(detail, QStringLiteral("Условието"));
  solution = fixedWidthView(detail, QStringLiteral("Решението на автора"));
  detailGrid->addWidget(cellTitle, 0, 0, 1, 3);
  detailGrid->addWidget(new QLabel(QStringLiteral("Отговор"), detail), 1, 0);
  detailGrid->addWidget(new QLabel(QStringLiteral("Условие"), detail), 1, 1);
  detailGrid->addWidget(new QLabel(QStringLiteral("Решение на автора"), detail), 1, 2);
  detailGrid->addWidget(answer, 2, 0);
  detailGrid->addWidget(condition, 2, 1);
  detailGrid->addWidget(solution, 2, 2);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  column->addWidget(split, 1);
  unreadableToggle = new QToolButton(central);
  unreadableToggle->setCheckable(true);
  unreadableToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  unreadableToggle->setArrowType(Qt::RightArrow);
  unreadableToggle->setAutoRaise(true);
  unreadableToggle->hide();
  column->addWidget(unreadableToggle);
  unreadable = new QListWidget(central);
  unreadable->setAccessibleName(QStringLiteral("Непрочетени файлове и папки"));
  unreadable->setWordWrap(true);
  unreadable->setMaximumHeight(unreadable->fontMetrics().lineSpacing() * 8);
  unreadable->hide();
  column->addWidget(unreadable);
  connect(unreadableToggle, &QToolButton::toggled, this, [this](bool open) {
    unreadable->setVisible(open);
    unreadableToggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
  });
  setCentralWidget(central);

  QMenu *file = menuBar()->addMenu(QStringLiteral("&Файл"));
  actAddFolder = file->addAction(QStringLiteral("Добави &папка…"), this, [this] {
    const QString folder = platform_.choose(QStringLiteral("Папка на урока или папка с папки на урока"), {}, false, true);
    if (!folder.isEmpty()) add({folder});
  });
  actAddArchive = file->addAction(QStringLiteral("Добави &архив…"), this, [this] {
    const QString archive = platform_.choose(QStringLiteral("Архив с папки на урока"),
                                             QStringLiteral("Архив (*.tar.gz *.tgz *.tar *.zip);;Всички файлове (*)"), false, false);
    if (!archive.isEmpty()) add({archive});
  });
  file->addSeparator();
  actCsv = file->addAction(QStringLiteral("Запиши &CSV…"), this, [this] {
    const QString path = platform_.choose(QStringLiteral("Таблица CSV"), QStringLiteral("Таблица (*.csv)"), true, false);
    if (!path.isEmpty()) exportCsv(path);
  });
  actPdf = file->addAction(QStringLiteral("Запиши P&DF…"), this, [this] {
    const QString path = platform_.choose(QStringLiteral("PDF за печат"), QStringLiteral("PDF (*.pdf)"), true, false);
    if (!path.isEmpty()) exportPdf(path);
  });
  file->addSeparator();
  file->addAction(QStringLiteral("&Затвори"), QKeySequence::Close, this, &QWidget::close);

  connect(onlyAnswered, &QCheckBox::toggled, this, [this](bool on) {
    if (table_) table_->setOnlyAnswered(on);
    fill();
  });
  connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &ClassWindow::headerClicked);
  connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int col) { showCell(row, col); });
  connect(grid, &QTableWidget::cellChanged, this, &ClassWindow::renamed);
  progress = new QProgressBar(this);
  progress->setAccessibleName(QStringLiteral("Проверени програми"));
  progress->setFormat(QStringLiteral("Проверени програми: %v от %m"));
  progress->hide();
  statusBar()->addPermanentWidget(progress);
  fill();
  // Below some 70 characters by 30 lines of its font the legend, wrapped into more lines,
  // would crowd out the table and the answer beneath it.
  setMinimumSize(fontMetrics().averageCharWidth() * 70, fontMetrics().lineSpacing() * 30);
  // Wide enough for a few tasks' columns on a monitor; on a projector's small screen, the screen.
  fitToScreen(this, QSize(1100, 720));
}

ClassWindow::~ClassWindow() {
  stopCheck_ = true;
  if (checkThread_.joinable()) checkThread_.join();
}

void ClassWindow::checkPrograms() {
  if (checking_) {
    stopCheck_ = true;
    checkButton->setEnabled(false);
    say(QStringLiteral("Проверката спира…"));
    return;
  }
  if (!table_ || table_->rowCount() == 0) return;
  if (checkThread_.joinable()) checkThread_.join();
  checking_ = true;
  stopCheck_ = false;
  checkButton->setText(QStringLiteral("&Спри проверката"));
  actAddFolder->setEnabled(false);
  actAddArchive->setEnabled(false);
  const QList<Learner> learners = table_->learners();
  progress->setRange(0, int(classcheck::jobs(learners, lesson_).size()));
  progress->setValue(0);
  progress->show();
  say(QStringLiteral("Програмите се проверяват…"));
  checkThread_ = std::thread([this, learners] {
    QList<Learner> checked = learners;
    classcheck::Options options;
    options.cancelled = &stopCheck_;
    options.progress = [this](int done, int all) {
      QMetaObject::invokeMethod(
          this,
          [this, done, all] {
            progress->setMaximum(all);
            progress->setValue(done);
          },
          Qt::QueuedConnection);
    };
    QString why;
    const bool ok = classcheck::checkAll(checked, lesson_, options, &why);
    QMetaObject::invokeMethod(this, [this, checked, ok, why] { checkFinished(checked, ok, why); }, Qt::QueuedConnection);
  });
}

void ClassWindow::checkFinished(const QList<Learner> &checked, bool ok, const QString &why) {
  checkThread_.join();
  checking_ = false;
  progress->hide();
  checkButton->setText(QStringLiteral("&Провери програмите"));
  checkButton->setEnabled(true);
  actAddFolder->setEnabled(true);
  actAddArchive->setEnabled(true);
  if (!ok) {
    say(QStringLiteral("Програмите не са проверени."));
    platform_.messageBox->show(windowTitle(), why, msgbox::OkOnly | msgbox::Exclamation, 0);
  } else {
    table_->takeChecks(checked);
    fill();
    say(stopCheck_ ? QStringLiteral("Проверката е спряна: непроверените програми са без оценка.")
                   : QStringLiteral("Проверени са %1 програми.").arg(progress->maximum()));
  }
  Q_EMIT checkEnded();
}

void ClassWindow::say(const QString &text) { statusBar()->showMessage(text); }

void ClassWindow::add(const QStringList &paths) {
  // The learners read before keep the names the teacher gave them.
  QList<Learner> learners = table_ ? table_->learners() : QList<Learner>();
  const qsizetype before = collector_.result().learners.size();
  const qsizetype warned = collector_.result().warnings.size();
  collector_.add(paths);
  learners += collector_.result().learners.mid(before);
  const bool only = onlyAnswered->isChecked();
  table_.emplace(learners, lesson_.tasks);
  table_->setOnlyAnswered(only);
  fill();
  say(QStringLiteral("Прочетени: %1.").arg(learnersCount(learners.size())));
  QStringList warnings;
  for (const Unreadable &w : collector_.result().warnings.mid(warned)) warnings << QStringLiteral("„%1“ %2").arg(w.file, w.reason);
  // A long list goes behind the box's details, so that the box fits the screen.
  if (warnings.size() > 3) {
    platform_.messageBox->showWithDetails(
        windowTitle(), QStringLiteral("%1\n… и още %2 предупреждения (вижте подробностите).").arg(warnings.mid(0, 3).join(QLatin1Char('\n'))).arg(warnings.size() - 3),
        warnings.join(QLatin1Char('\n')), msgbox::OkOnly | msgbox::Information);
  } else if (!warnings.isEmpty()) {
    platform_.messageBox->show(windowTitle(), warnings.join(QLatin1Char('\n')), msgbox::OkOnly | msgbox::Information, 0);
  }
}

void ClassWindow::fill() {
  filling_ = true;
  grid->clear();
  // The learner, where the folder came from when the class came from several computers
  // or archives, the newest file, then the tasks.
  QSet<QString> origins;
  for (int r = 0; table_ && r < table_->rowCount(); ++r) origins.insert(table_->learner(r).origin);
  const bool severalOrigins = origins.size() > 1;
  newestColumn_ = severalOrigins ? 2 : 1;
  firstTaskColumn_ = newestColumn_ + 1;
  QStringList headers{QStringLiteral("Ученик")};
  if (severalOrigins) headers << QStringLiteral("Компютър или архив");
  headers << QStringLiteral("Най-нов файл");
  const QList<int> tasks = table_ ? table_->columns() : QList<int>();
  for (int task : tasks) headers << QStringLiteral("Задача %1").arg(task);
  grid->setColumnCount(int(headers.size()));
  grid->setHorizontalHeaderLabels(headers);
  grid->setRowCount(table_ ? table_->rowCount() : 0);
  QStringList problems;
  for (const Unreadable &u : collector_.result().unreadable) problems << QStringLiteral("„%1“: %2").arg(u.file, u.reason);
  for (int r = 0; r < grid->rowCount(); ++r) {
    const Learner &l = table_->learner(r);
    auto *name = new QTableWidgetItem(l.name);
    name->setToolTip(l.folder + QStringLiteral("\nДвукратно щракване: преименуване"));
    grid->setItem(r, 0, name);
    auto *newest = new QTableWidgetItem(l.newest.isValid() ? l.newest.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString());
    newest->setFlags(newest->flags() & ~Qt::ItemIsEditable);
    grid->setItem(r, newestColumn_, newest);
    if (severalOrigins) {
      auto *origin = new QTableWidgetItem(l.origin);
      origin->setFlags(origin->flags() & ~Qt::ItemIsEditable);
      origin->setToolTip(l.folder);
      grid->setItem(r, 1, origin);
    }
    for (int c = 0; c < tasks.size(); ++c) {
      const Answer a = table_->cell(r, tasks[c]);
      auto *item = new QTableWidgetItem(cellText(a));
      item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (a.source != Source::None) item->setToolTip((QStringList{a.sourceName()} + a.notes()).join(QLatin1Char('\n')));
      grid->setItem(r, firstTaskColumn_ + c, item);
    }
    for (const Unreadable &u : l.unreadable) problems << QStringLiteral("„%1“: %2").arg(QDir(l.folder).filePath(u.file), u.reason);
  }
  grid->resizeColumnsToContents();
  for (int c = firstTaskColumn_; c < grid->columnCount(); ++c) grid->setColumnWidth(c, qMin(grid->columnWidth(c), 220));
  unreadable->clear();
  unreadable->addItems(problems);
  unreadableToggle->setText(QStringLiteral("Не са прочетени: %1").arg(problems.size()));
  unreadableToggle->setVisible(!problems.isEmpty());
  unreadable->setVisible(!problems.isEmpty() && unreadableToggle->isChecked());
  actCsv->setEnabled(table_ && table_->rowCount() > 0);
  actPdf->setEnabled(table_ && table_->rowCount() > 0);
  if (!checking_) checkButton->setEnabled(table_ && table_->rowCount() > 0);
  filling_ = false;
}

void ClassWindow::headerClicked(int column) {
  if (!table_ || (column > 0 && column < firstTaskColumn_)) return;
  const int task = column == 0 ? 0 : table_->columns().value(column - firstTaskColumn_);
  // A second click on the same column turns the order round.
  ascending_ = table_->sortTask() == task ? !ascending_ : true;
  table_->sortBy(task, ascending_);
  fill();
}

void ClassWindow::renamed(int row, int column) {
  if (filling_ || !table_ || column != 0) return;
  table_->rename(row, grid->item(row, 0)->text());
  // The table is built anew once the editor that changed the name is gone.
  QMetaObject::invokeMethod(this, &ClassWindow::fill, Qt::QueuedConnection);
}

void ClassWindow::showCell(int row, int column) {
  if (!table_ || row < 0 || column < firstTaskColumn_) return;
  const int task = table_->columns().value(column - firstTaskColumn_);
  const Answer a = table_->cell(row, task);
  QString source = a.sourceName();
  if (!a.file.isEmpty()) source += QLatin1Char(' ') + a.file;
  QString title = QStringLiteral("%1, задача %2: %3").arg(table_->learner(row).name).arg(task).arg(source);
  if (!a.check.isEmpty()) title += QStringLiteral("\nПроверка с примерите: %1").arg(a.check);
  for (const QString &n : a.notes()) title += QStringLiteral("\n⚠ ") + n;
  cellTitle->setText(title);
  answer->setPlainText(a.text);
  condition->setPlainText(lesson_.conditions.value(task).trimmed());
  solution->setPlainText(lesson_.solutions.value(task).trimmed());
}

bool ClassWindow::mayWrite(const QString &path) {
  const QString clash = outputClash(path, collector_.inputs());
  if (clash.isEmpty()) return true;
  platform_.messageBox->show(windowTitle(), QStringLiteral("Файлът не е записан: %1.").arg(clash), msgbox::OkOnly | msgbox::Critical, 0);
  return false;
}

bool ClassWindow::exportCsv(const QString &path) {
  if (!table_ || !mayWrite(path)) return false;
  const textfile::Result written = textfile::writeOutput(path, csv(table_->learners(), table_->checked()));
  if (!written.ok) {
    platform_.messageBox->show(windowTitle(), written.error, msgbox::OkOnly | msgbox::Critical, 0);
    return false;
  }
  say(QStringLiteral("Записан е „%1“.").arg(QDir::toNativeSeparators(path)));
  return true;
}

bool ClassWindow::exportPdf(const QString &path) {
  if (!table_ || !mayWrite(path)) return false;
  QString error;
  if (!class_print::write(path, table_->learners(), &error)) {
    platform_.messageBox->show(windowTitle(), error, msgbox::OkOnly | msgbox::Critical, 0);
    return false;
  }
  say(QStringLiteral("Записан е „%1“.").arg(QDir::toNativeSeparators(path)));
  return true;
}
