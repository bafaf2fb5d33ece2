// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lesson_app.h"
#include "app/lesson_folder.h"
#include "app/lesson_lock.h"
#include "model/catalogue.h"
#include "ui/code_page.h"
#include "ui/language.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

int refuseToStart(const QString &why) {
  const QString text = QStringLiteral("Урокът не може да започне.\r\n") + why;
  // Also for a teacher who started it from a terminal.
  std::fprintf(stderr, "%s\n", QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8().constData());
  std::fflush(stderr);
  QtMessageBox().show(catalogue::title(), text, msgbox::OkOnly | msgbox::Critical, 0);
  return 1;
}

}  // namespace

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("velmo"));
  QApplication::setDesktopFileName(QStringLiteral("org.velmo.Velmo"));
  loadLearnersLanguage();  // without the catalogue the buttons stay in English

  if (!codepage::available()) {
    return refuseToStart(QStringLiteral("Липсва преобразуване на текст в кодовата таблица windows-1251."));
  }

  ContentStore content;
  const QString error = content.load();
  if (!error.isEmpty()) {
    return refuseToStart(QStringLiteral("Съдържанието на урока е повредено: ") + error);
  }

  // The menu entry runs the lesson in the user's own lesson folder; otherwise it stays
  // in the current folder (a terminal, a USB stick).
  if (QApplication::arguments().contains(lessonfolder::option())) {
    const QString folderError = lessonfolder::enter(
        qEnvironmentVariable("HOME"),
        lessonfolder::installedConfiguration(QApplication::applicationDirPath(), content.lessonIdentity()));
    if (!folderError.isEmpty()) return refuseToStart(folderError);
  }

  // One lesson to a folder: a second start leaves the folder and the running lesson alone.
  const LessonLock lock(QDir::currentPath());
  if (lock.outcome() == LessonLock::AlreadyOpen) return refuseToStart(LessonLock::alreadyOpenMessage(QDir::currentPath()));

  LessonApp lesson(Platform::system(), std::move(content));
  lesson.start();
  return application.exec();
}
