// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/class_answers.h"
#include "ui/message_box.h"

#include <QMainWindow>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;

// What the class window needs from the machine; tests hand in doubles.
struct ClassPlatform {
  std::unique_ptr<MessageBox> messageBox;
  // A folder, an archive to read (save false) or a file to write (save true); empty
  // when the teacher cancels. `folder` asks for a folder.
  std::function<QString(const QString &caption, const QString &filter, bool save, bool folder)> choose;

  static ClassPlatform system();
};

// "Отговорите на класа": the answers of every learner in the folders and archives the
// teacher collected, a row per learner and a column per task; a chosen cell shows the
// whole answer beside the task's condition and the author's solution; the class goes
// out as a spreadsheet or a printable PDF.
class ClassWindow : public QMainWindow {
  Q_OBJECT
 public:
  ClassWindow(ClassPlatform platform, class_answers::Lesson lesson);
  ~ClassWindow() override;

  // Reads these folders and archives besides the ones already read.
  void add(const QStringList &paths);
  bool exportCsv(const QString &path);
  bool exportPdf(const QString &path);
  // "Провери програмите": every program of the class compiled and run on its task's
  // examples, on a thread of its own, the progress in the status bar; pressed again while
  // it runs, it stops. Adding folders waits until it ends.
  void checkPrograms();
  bool checking() const { return checking_; }

 Q_SIGNALS:
  // The check ended: its results are in the table, or it was stopped, or it could not run.
  void checkEnded();

 public:
  const class_answers::Table *classTable() const { return table_ ? &*table_ : nullptr; }

  // The window's controls, lists and values, for a test to look at and work with.
  struct Parts {
    QTableWidget *&grid;
    QCheckBox *&onlyAnswered;
    QPlainTextEdit *&answer;
    QPlainTextEdit *&condition;
    QPlainTextEdit *&solution;
    QLabel *&cellTitle;
    QToolButton *&unreadableToggle;
    QListWidget *&unreadable;
    QAction *&actAddFolder;
    QAction *&actCsv;
    QAction *&actPdf;
    QPushButton *&checkButton;
    QProgressBar *&progress;
  };
  Parts parts() {
    return {grid, onlyAnswered, answer, condition, solution, cellTitle, unreadableToggle, unreadable,
            actAddFolder, actCsv, actPdf, checkButton, progress};
  }

 private:
  // --- controls ---
  QTableWidget *grid = nullptr;
  QCheckBox *onlyAnswered = nullptr;
  QPlainTextEdit *answer = nullptr;
  QPlainTextEdit *condition = nullptr;
  QPlainTextEdit *solution = nullptr;
  QLabel *cellTitle = nullptr;
  // What could not be read: a button that shows how many and opens the list below it,
  // which scrolls and stays short, so the table keeps its place.
  QToolButton *unreadableToggle = nullptr;
  QListWidget *unreadable = nullptr;
  QAction *actAddFolder = nullptr, *actAddArchive = nullptr, *actCsv = nullptr, *actPdf = nullptr;
  QPushButton *checkButton = nullptr;
  QProgressBar *progress = nullptr;

 private:
  void fill();
  void showCell(int row, int column);
  void headerClicked(int column);
  void renamed(int row, int column);
  void say(const QString &text);

  bool mayWrite(const QString &path);

  ClassPlatform platform_;
  class_answers::Lesson lesson_;
  class_answers::Collector collector_;
  std::optional<class_answers::Table> table_;
  bool filling_ = false;
  // The grid's columns: the newest file's and the first task's.
  int newestColumn_ = 1;
  int firstTaskColumn_ = 2;
  bool ascending_ = true;

  // The class's check: its thread, the stop it polls, and what it said when it ended.
  void checkFinished(const QList<class_answers::Learner> &checked, bool ok, const QString &why);
  std::thread checkThread_;
  std::atomic_bool stopCheck_{false};
  bool checking_ = false;
};
