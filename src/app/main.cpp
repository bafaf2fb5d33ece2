// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/command_line.h"
#include "startup/graphical_session.h"
#include "app/lesson_app.h"
#include "startup/lesson_folder.h"
#include "ui/system_folders.h"
#include "ui/system_log.h"
#include "ui/terminal.h"
#include "app/lesson_lock.h"
#include "model/catalogue.h"
#include "ui/language.h"
#include "widgets/message_box_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <future>
#include <memory>
#include <optional>

namespace {

// The lesson folder as the learner reached it: the shell's own path for it (through a
// link, say), where it names this very folder; otherwise the folder's real path.
QString folderAsGiven() {
  const QString shell = qEnvironmentVariable("PWD");
  const QString here = QDir::currentPath();
  if (!shell.isEmpty() && QFileInfo(shell).canonicalFilePath() == QFileInfo(here).canonicalFilePath()) return shell;
  return here;
}

int refuseToStart(const QString &why) {
  const QString text = QStringLiteral("Урокът не може да започне.\r\n") + why;
  // Also for a teacher who started it from a terminal.
  terminal::write(stderr, text + QLatin1Char('\n'));
  QtMessageBox().show(catalogue::title(), text, msgbox::OkOnly | msgbox::Critical, 0);
  return 1;
}

void say(FILE *to, const QString &text) { terminal::write(to, text); }

const QString kHelp = QStringLiteral(
    "Употреба: velmo [--user-folder] [--lesson ПАПКА|ИМЕ]\n"
    "Електронен урок по информатика: релация на наредба и алгоритми за сортиране.\n"
    "Урокът работи в текущата папка: чете конфигурационния си файл оттам и записва там\n"
    "отговорите и отчета.\n"
    "\n"
    "  --user-folder   урокът работи в личната папка ~/Velmo, както от менюто, и следва\n"
    "                  настройката за всички потребители /etc/velmo/<identity>.UFG, ако я има;\n"
    "                  с ред user-folder = always в /etc/velmo/velmo.conf администраторът\n"
    "                  прави така всяко пускане на урока на компютъра\n"
    "  --lesson ПАПКА|ИМЕ\n"
    "                  друг урок вместо вградения: папка със същото устройство като\n"
    "                  урока (lists/, texts/, tasks/, pictures/, pictures.json) или\n"
    "                  име на папка във velmo/lessons/ в папките с данни\n"
    "                  (~/.local/share, /usr/share)\n"
    "  -h, --help      показва тази помощ\n"
    "  -v, --version   показва версията\n");

// Answers --help and --version, and refuses what the lesson does not take: the exit code,
// or nothing when the lesson is to start.
std::optional<int> answered(const commandline::Request &request) {
  switch (request.kind) {
    case commandline::Request::Help: {
      // The configuration file is named after the lesson the help is asked for.
      ContentStore content;
      QString why;
      const QString root = lessonfolder::lessonContent(request.lesson, &why);
      const bool loaded = !root.isEmpty() && content.load(root).isEmpty();
      say(stdout, commandline::inSystemWords(kHelp).replace(QStringLiteral("<identity>"),
                                         loaded ? content.lessonIdentity() : QStringLiteral("<урок>")));
      return 0;
    }
    case commandline::Request::Version:
      say(stdout, commandline::versionText(QStringLiteral("velmo")));
      return 0;
    case commandline::Request::Wrong:
      say(stderr, request.error + QStringLiteral("\nПомощ: velmo --help\n"));
      return 2;
    case commandline::Request::Run:
      break;
  }
  return std::nullopt;
}

// The lesson's content, read on a thread of its own while the application object connects
// to the display: reading it costs no time before the first paint. Only files are read
// there; nothing of the toolkit's windows.
struct EarlyContent {
  QString root;  // the lesson read, empty when there was none to read early
  ContentStore content;
  QString error;
};

std::future<EarlyContent> readContentEarly(const commandline::Request &early) {
  // The toolkit takes the first thread that asks for its thread data as the main one, and
  // reading a file asks for it: this thread asks first.
  QThread::currentThread();
  if (early.kind != commandline::Request::Run) return {};
  QString unused;
  const QString root = lessonfolder::lessonContent(early.lesson, &unused);
  if (root.isEmpty()) return {};
  return std::async(std::launch::async, [root] {
    EarlyContent read{root, {}, {}};
    read.error = read.content.load(root);
    return read;
  });
}

}  // namespace

int main(int argc, char *argv[]) {
  // Help, the version and a wrong option need no display: the arguments are judged
  // without the toolkit's own options (-platform, -style), which the application object
  // takes out once it has started.
  const QStringList given = terminal::arguments(argc, argv);
  const commandline::Request early = commandline::parse(commandline::withoutToolkitOptions(given), false);
  if (const std::optional<int> code = answered(early)) return *code;
  std::future<EarlyContent> earlyContent = readContentEarly(early);

  auto guard = std::make_unique<GraphicalSessionGuard>(QStringLiteral("Урокът"));
  QApplication application(argc, argv);
  guard.reset();
  const commandline::Request request = commandline::parse(QApplication::arguments(), false);
  if (const std::optional<int> code = answered(request)) return *code;
  QApplication::setApplicationName(QStringLiteral("velmo"));
  identifyWindows(QStringLiteral("org.velmo.Velmo"));
  loadLearnersLanguage();  // without the catalogue the buttons stay in English

  QString lessonError;
  const QString lessonRoot = lessonfolder::lessonContent(request.lesson, &lessonError);
  if (lessonRoot.isEmpty()) return refuseToStart(lessonError);
  ContentStore content;
  QString error;
  if (EarlyContent read = earlyContent.valid() ? earlyContent.get() : EarlyContent{}; read.root == lessonRoot) {
    content = std::move(read.content);
    error = read.error;
  } else {
    // The toolkit's own options changed what the arguments name.
    error = content.load(lessonRoot);
  }
  if (!error.isEmpty()) {
    return refuseToStart(QStringLiteral("Съдържанието на урока е повредено: ") + error);
  }

  // The menu entry runs the lesson in the user's own lesson folder, where the
  // administrator's configuration for the whole computer decides when there is one, and
  // so does every start when the administrator says so; otherwise the lesson stays in the
  // current folder (a terminal, a USB stick) and reads the configuration there.
  QStringList problems;
  const lessonfolder::Start where =
      lessonfolder::begin(request.userFolder, lessonfolder::machineFolder(), systemfolders::usersOwn(),
                          QApplication::applicationDirPath(), content.lessonIdentity(), &problems);
  for (const QString &problem : problems) systemlog::warn(QStringLiteral("velmo"), problem);
  if (!where.error.isEmpty()) return refuseToStart(where.error);

  // One lesson to a folder: a second start leaves the folder and the running lesson alone.
  const LessonLock lock(QDir::currentPath());
  if (lock.outcome() == LessonLock::AlreadyOpen) return refuseToStart(LessonLock::alreadyOpenMessage(folderAsGiven()));

  LessonApp lesson(Platform::system(), std::move(content));
  if (where.userFolder) lesson.workInUsersOwnFolder();
  if (!where.configuration.isEmpty()) lesson.readConfigurationFrom(where.configuration, where.machineWide);
  lesson.start();
  return application.exec();
}
