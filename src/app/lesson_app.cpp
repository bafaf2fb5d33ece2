// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lesson_app.h"

#include "app/session_end.h"
#include "app/typing_journal.h"

#include "windows/appearance/cwiat.h"
#include "windows/viewers/velmo_glos.h"
#include "windows/viewers/velmo_gra.h"
#include "windows/viewers/velmo_zad.h"
#include "windows/lesson/velmo.h"
#include "widgets/controls.h"
#include "widgets/message_box_window.h"
#include "ui/drive_type.h"
#include "widgets/first_paint.h"
#include "startup/graphical_session.h"
#include "widgets/menus.h"
#include "widgets/window_place.h"
#include "model/config_flags.h"
#include "ui/picture.h"
#include "ui/system_log.h"
#include "windows/workbench/velmo_n.h"

#include <QCoreApplication>

Platform Platform::system() {
  return Platform{std::make_unique<QtMessageBox>(),
                  [](const QString &dir) { return int(drive::typeOfDirectory(dir)); },
                  [] { QCoreApplication::quit(); },
                  [](const QString &text) { systemlog::warn(QStringLiteral("velmo"), text); }};
}

LessonApp::LessonApp(Platform platform, ContentStore content)
    : platform_(std::move(platform)), content_(std::move(content)) {
  place_.folder = QDir(QDir::currentPath());
  place_.configurationFile = place_.folder.filePath(content_.lessonIdentity() + QStringLiteral(".UFG"));
  place_.driveType = platform_.driveType;
  place_.log = platform_.log;
  menus::keepMenuBarsInWindows();
  journal_ = std::make_unique<TypingJournal>(place_.folder, content_.lessonIdentity(), *platform_.messageBox, [this] {
    // The answers as they stand: the shown task's field holds its latest text.
    TypingJournal::Snapshot now{session_.answers.items(), 0};
    if (velmo_n_ && velmo_n_->shownTask() >= 1) {
      const int k = velmo_n_->shownTask();
      while (now.answers.size() <= k) now.answers.append(QString());
      now.answers[k] = velmo_n_->answerInField();
      now.shownTask = k;
    }
    return now;
  });
}

// The windows go before the content they show.
LessonApp::~LessonApp() {
  // Nothing reaches the journal or the windows once they start to go.
  sessionEnd_.reset();
  delete cwiat_.data();
  delete velmo_zad_.data();
  delete velmo_glos_.data();
  delete velmo_gra_.data();
  velmo_n_.reset();
  velmo_.reset();
}

void LessonApp::start() {
  Velmo &w = velmo();
  // The workbench's controls keep their share of the lesson window's area as it is now.
  designScale_ = {w.scaleWidth(), w.scaleHeight()};
  w.Form_Load();
  started_ = true;
  if (velmo_n_) configureWorkbench(*velmo_n_);
  // What the configuration decided reaches the workbench and the task-type viewer when
  // they are built: right after the lesson window's first paint, or before, at their first use.
  firstpaint::afterFirstPaint(&w, [this] { completeStart(); });
  firstpaint::reportFor(&w);
  w.show();
  // The journal is kept where the answers may be saved.
  journal_->setEnabled(w.savingAllowed());
  journal_->setNotice([this](const QString &note) {
    journalNote_ = note;
    if (velmo_n_) velmo_n_->showNote(note);
  });
  // The workbench shows the first task's field from the start.
  journal_->setOfferedTasks(content_.Uslowie_L(0).count() - 1);
  // Once restored answers are back in their fields, the journal holds them anew, so
  // that a second crash before any key loses none of them.
  if (journal_->offerRestore(session_.answers)) {
    restored_ = true;
    if (velmo_n_) velmo_n_->showAnswerAgain();
    journal_->writeNow();
  }
  journal_->checkWritable();
  // A logout or a shutdown at the bell: what is typed is journaled, and the lesson ends
  // (the journal stays, since the lesson did not end by "Изход"). A display that goes
  // away ends the program from inside the toolkit: the journal is written on the way out.
  sessionEnd_ = std::make_unique<SessionEnd>(
      [this] {
        journal_->writeNow();
        close();
      },
      [this] { journal_->writeNow(); });
  w.runTimer(true);
}

void LessonApp::completeStart() {
  // The windows the learner reaches from the lesson window, hidden; the task-type viewer
  // is built once so that the flags lock its lists.
  velmo_n();
  velmo_glos();
  showProgramIcon();
}

void LessonApp::configureWorkbench(Velmo_n &workbench) {
  const Velmo &lesson = *velmo_;
  workbench.recordLayout(designScale_.width(), designScale_.height());
  workbench.layOut(lesson.scaleWidth(), lesson.scaleHeight());
  if (lesson.listedTasks() >= 0) workbench.listTasks(lesson.listedTasks());
  if (!lesson.savingAllowed()) workbench.forbidSaving();
  workbench.applyFlags();
  if (session_.flags.value(flag::MoreTasks) == 1) workbench.offerMoreTasks();
  // Answers restored before the workbench was built.
  if (restored_) workbench.showAnswerAgain();
  if (!journalNote_.isEmpty()) workbench.showNote(journalNote_);
}

void LessonApp::showWorkbench() {
  Velmo &lesson = velmo();
  Velmo_n &workbench = velmo_n();
  lesson.runTimer(false);
  takePlaceOf(&workbench, &lesson, /*fixedBorder=*/true);
  lesson.hide();
  workbench.runTimer(true);
  // The first opening chooses task 1; its load records it and starts its clock.
  workbench.chooseFirstTaskIfNone();
  bringToFront(&workbench);
}

void LessonApp::showLesson() {
  Velmo &lesson = velmo();
  Velmo_n &workbench = velmo_n();
  workbench.runTimer(false);
  lesson.runTimer(true);
  takePlaceOf(&lesson, &workbench, /*fixedBorder=*/false);
  bringToFront(&lesson);
  workbench.hide();
}

void LessonApp::quit(int reportedTasks) {
  // The journal goes once the report on disk holds every answer it holds; otherwise it
  // is set aside for the teacher, with everything typed up to this moment.
  journal_->finish(reportedTasks);
  close();
}

void LessonApp::close() {
  // The lesson is over at once: no window shows and no timer ticks any more.
  if (velmo_) {
    velmo_->runTimer(false);
    velmo_->hide();
  }
  if (velmo_n_) {
    velmo_n_->runTimer(false);
    velmo_n_->cancelCheck();
    velmo_n_->hide();
  }
  for (QWidget *w : std::initializer_list<QWidget *>{cwiat_, velmo_zad_, velmo_glos_, velmo_gra_}) {
    if (w != nullptr) w->hide();
  }
  platform_.quit();
}

Velmo &LessonApp::velmo() {
  if (velmo_) return *velmo_;
  velmo_ = std::make_unique<Velmo>(content_, session_, *platform_.messageBox, place_);
  Velmo *w = velmo_.get();
  QObject::connect(w, &Velmo::workbenchRequested, w, [this] { showWorkbench(); });
  QObject::connect(w, &Velmo::appearanceSettingsRequested, w, [this] { bringToFront(&cwiat()); });
  QObject::connect(w, &Velmo::fullSizeRequested, w, [this](const QString &text, bool editable) { showFullSize(text, editable); });
  QObject::connect(w, &Velmo::pictureRequested, w, [this](const Picture &picture, double extraWidth, double extraHeight) {
    showPicture(picture, extraWidth, extraHeight);
  });
  QObject::connect(w, &Velmo::areaResized, w, [this](double scaleWidth, double scaleHeight) {
    if (velmo_n_) velmo_n_->layOut(scaleWidth, scaleHeight);
  });
  QObject::connect(w, &Velmo::lessonEnded, w, [this](int reportedTasks) { quit(reportedTasks); });
  return *w;
}

Velmo_n &LessonApp::velmo_n() {
  if (velmo_n_) return *velmo_n_;
  velmo_n_ = std::make_unique<Velmo_n>(content_, session_, *platform_.messageBox, place_.folder);
  Velmo_n *w = velmo_n_.get();
  QObject::connect(w, &Velmo_n::lessonRequested, w, [this] { showLesson(); });
  QObject::connect(w, &Velmo_n::restoredFromMaximised, w, [this] { velmo().followRestoredWorkbench(); });
  QObject::connect(w, &Velmo_n::fullSizeRequested, w, [this](const QString &text, bool editable) { showFullSize(text, editable); });
  QObject::connect(w, &Velmo_n::answerEntryChanged, w, [this](const QString &text) {
    if (hasVelmo_Zad() && velmo_zad_->editing()) velmo_zad_->follow(text);
  });
  QObject::connect(w, &Velmo_n::fullSizeReleased, w, [this] {
    if (hasVelmo_Zad()) velmo_zad_->stopEditing();
  });
  QObject::connect(w, &Velmo_n::pictureRequested, w, [this](const Picture &picture, double extraWidth, double extraHeight) {
    showPicture(picture, extraWidth, extraHeight);
  });
  QObject::connect(w, &Velmo_n::taskTypesRequested, w, [this] {
    Velmo_Glos &overview = velmo_glos();
    overview.refresh();
    bringToFront(&overview);
  });
  // The journal hears of every change to an answer, and keeps settled answers at once.
  QObject::connect(w, &Velmo_n::answerTyped, w, [this](int task) { journal_->typed(task); });
  QObject::connect(w, &Velmo_n::answersSettled, w, [this] { journal_->settle(); });
  w->Form_Load();
  if (started_) configureWorkbench(*w);
  return *w;
}

Cwiat &LessonApp::cwiat() {
  if (!cwiat_) {
    cwiat_ = new Cwiat(session_);
    QObject::connect(cwiat_, &Cwiat::saved, cwiat_, [this] { applyAppearance(); });
    cwiat_->Form_Load();
    placeOver(cwiat_, &velmo());
  }
  return *cwiat_;
}

Velmo_Zad &LessonApp::velmo_zad() {
  if (!velmo_zad_) {
    velmo_zad_ = new Velmo_Zad(session_);
    // What is typed in the viewer reaches the workbench's answer entry.
    QObject::connect(velmo_zad_, &Velmo_Zad::edited, velmo_zad_, [this](const QString &text) { velmo_n().answerViewerEdited(text); });
  }
  return *velmo_zad_;
}

Velmo_Glos &LessonApp::velmo_glos() {
  if (!velmo_glos_) {
    velmo_glos_ = new Velmo_Glos(content_, session_.flags);
    QObject::connect(velmo_glos_, &Velmo_Glos::taskChosen, velmo_glos_, [this](int task) { velmo_n().chooseTask(task); });
  }
  return *velmo_glos_;
}

Velmo_Gra &LessonApp::velmo_gra() {
  if (!velmo_gra_) velmo_gra_ = new Velmo_Gra();
  return *velmo_gra_;
}

void LessonApp::showFullSize(const QString &text, bool editable) {
  Velmo_Zad &viewer = velmo_zad();
  viewer.showText(text, editable);
  bringToFront(&viewer);
}

void LessonApp::showPicture(const Picture &picture, double extraWidth, double extraHeight) {
  Velmo_Gra &viewer = velmo_gra();
  viewer.showPicture(picture, extraWidth, extraHeight);
  bringToFront(&viewer);
}
