// SPDX-License-Identifier: GPL-3.0-or-later
// nastrojka: the lesson's setup tool. Without a command it opens the setup window; it
// also writes a lesson's configuration file from a readable profile, and prints an
// existing configuration file as a profile.
//
//   nastrojka                       the setup window, on a new configuration
//   nastrojka edit [ФАЙЛ]           the setup window, on a configuration file
//   nastrojka --user-folder         the setup window as the menu entry opens it: on the
//                                   configuration for every account when there is one,
//                                   else in the lesson folder, on its configuration file
//   nastrojka write ПРОФИЛ [ФАЙЛ]   the file defaults to <identity>.UFG in this folder
//   nastrojka show ФАЙЛ
//   nastrojka collect [--check] [--csv ФАЙЛ] [--pdf ФАЙЛ] ПАПКА…
//                                   the class's answers as a spreadsheet or a PDF, their
//                                   programs checked on the tasks' examples
//   nastrojka answers [ПАПКА…]      the window "Отговорите на класа"
//   nastrojka check-lesson ПАПКА|ИМЕ
//                                   every fault of a lesson folder, at once
#include "startup/command_line.h"
#include "startup/graphical_session.h"
#include "startup/lesson_folder.h"
#include "ui/system_folders.h"
#include "class_print.h"
#include "lesson_print.h"
#include "class_window.h"
#include "content/content_store.h"
#include "model/class_answers.h"
#include "model/class_check.h"
#include "model/class_reset.h"
#include "model/config_record.h"
#include "profile.h"
#include "setup_window.h"
#include "ui/language.h"
#include "ui/text_file.h"
#include "ui/terminal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace {

// Where the lesson is read from: the built-in one unless --lesson names another.
QString lessonRoot = QStringLiteral(":/content");

QString loadLesson(ContentStore &content) { return content.load(lessonRoot); }

void say(FILE *to, const QString &text) { terminal::write(to, text); }

const QString kUsage = QStringLiteral(
    "Употреба:\n"
    "  nastrojka                       отваря прозореца за настройка\n"
    "  nastrojka --user-folder         отваря го както от менюто: върху настройката за\n"
    "                                  всички потребители /etc/velmo/<identity>.UFG, ако я има,\n"
    "                                  иначе в личната папка ~/Velmo\n"
    "  nastrojka edit [ФАЙЛ]           отваря прозореца върху конфигурационен файл\n"
    "  nastrojka write ПРОФИЛ [ФАЙЛ]   записва конфигурационния файл по профила\n"
    "                                  (по подразбиране <identity>.UFG в текущата папка)\n"
    "  nastrojka show ФАЙЛ             показва конфигурационен файл като профил\n"
    "  nastrojka collect [--check] [--csv ФАЙЛ] [--pdf ФАЙЛ] ПАПКА|АРХИВ…\n"
    "                                  събира отговорите на класа от папките на урока\n"
    "                                  (или от папки, които ги съдържат, например /home,\n"
    "                                  или от архиви .tar.gz и .zip) в таблица CSV или\n"
    "                                  PDF за печат; без --csv и --pdf печата таблицата;\n"
    "                                  с --check компилира всяка програма и я пуска с\n"
    "                                  примерите на задачата (колона „Проверка“);\n"
    "                                  изход 3: записано е, но не всичко е прочетено\n"
    "  nastrojka answers [ПАПКА…]      отваря прозореца „Отговорите на класа“\n"
    "  nastrojka reset АРХИВ.tar.gz ПАПКА…\n"
    "                                  между два класа: архивира отговорите, отчетите и\n"
    "                                  дневниците от папките на урока (както collect ги\n"
    "                                  намира, например /home) в нов архив, проверява го\n"
    "                                  и чак тогава ги изтрива от папките; настройката\n"
    "                                  остава; изход 3: част е оставена (урокът е отворен)\n"
    "  nastrojka print --pdf ФАЙЛ [--teacher]\n"
    "                                  записва урока за печат като PDF: точките с\n"
    "                                  картинките, задачите и допълнителния материал;\n"
    "                                  с --teacher и хода на урока с отговорите,\n"
    "                                  упътванията и решенията на автора\n"
    "  nastrojka check-lesson ПАПКА|ИМЕ\n"
    "                                  проверява папка с урок (или урок по име) и\n"
    "                                  назовава наведнъж всяка грешка в нея, с файла ѝ;\n"
    "                                  изход 1, ако има грешки\n"
    "  nastrojka --lesson ПАПКА|ИМЕ …  всичко това за друг урок вместо вградения\n"
    "  nastrojka -h, --help            показва тази помощ\n"
    "  nastrojka -v, --version         показва версията\n");

// The help, with the name of this lesson's configuration file.
QString usageText() {
  ContentStore content;
  const QString identity = loadLesson(content).isEmpty() ? content.lessonIdentity() : QString();
  return commandline::inSystemWords(kUsage).replace(QStringLiteral("<identity>"), identity.isEmpty() ? QStringLiteral("<урок>") : identity);
}

int usage(const QString &error = {}) {
  say(stderr, (error.isEmpty() ? QString() : error + QLatin1Char('\n')) + usageText());
  return 2;
}

int write(const QString &profilePath, QString target) {
  QFile in(profilePath);
  if (!in.open(QIODevice::ReadOnly)) {
    say(stderr, QStringLiteral("Профилът „%1“ не може да се прочете: %2\n")
                    .arg(profilePath, textfile::unreadableReason(profilePath, in.errorString())));
    return 1;
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(in.readAll());
  if (utf8.hasError()) {
    say(stderr, QStringLiteral("Профилът „%1“ не е текст в UTF-8.\n").arg(profilePath));
    return 1;
  }
  const nastrojka::Parsed parsed = nastrojka::parse(text);
  for (const QString &e : parsed.errors) say(stderr, QStringLiteral("%1: %2\n").arg(profilePath, e));
  if (!parsed.profile) {
    say(stderr, QStringLiteral("Нищо не е записано.\n"));
    return 1;
  }
  for (const QString &w : parsed.warnings) say(stderr, QStringLiteral("Внимание: %1\n").arg(w));
  if (target.isEmpty()) target = parsed.profile->identity + QStringLiteral(".UFG");
  // Any identity may be written (authors of other lessons need it); what this lesson will
  // not open, or will not use as expected, is said.
  ContentStore content;
  if (loadLesson(content).isEmpty()) {
    const nastrojka::LessonFacts facts = nastrojka::lessonFacts(content);
    const QString wontOpen = nastrojka::wontOpen(facts, parsed.profile->identity, QFileInfo(target).fileName());
    if (!wontOpen.isEmpty()) say(stderr, QStringLiteral("Внимание: %1\n").arg(wontOpen));
    for (const QString &d : nastrojka::doubtsOf(*parsed.profile, facts).all()) say(stderr, QStringLiteral("Внимание: %1\n").arg(d));
  }

  // The same safe write as the setup window's: whole or not at all, never over a file or
  // into a folder marked read-only, whoever runs it.
  const QByteArray bytes = nastrojka::fileOf(*parsed.profile);
  const textfile::Result written = textfile::writeBytes(target, bytes);
  if (!written.ok) {
    say(stderr, written.error + QStringLiteral(". Ако там имаше по-ранен файл, той е непокътнат.\n"));
    return 1;
  }
  say(stdout, QStringLiteral("Записан е „%1“ (%2 байта).\n").arg(target).arg(bytes.size()));
  return 0;
}

// A lesson folder checked as the lesson reads it: every fault at once, each naming its
// file, on standard error (exit 1); or what the lesson holds, on standard output (0).
int checkLesson(const QString &given) {
  QString why;
  const QString root = lessonfolder::lessonContent(given, &why);
  if (root.isEmpty()) {
    say(stderr, why + QLatin1Char('\n'));
    return 1;
  }
  ContentStore content;
  const QStringList faults = content.loadFaults(root);
  if (!faults.isEmpty()) {
    say(stderr, QStringLiteral("Урокът в „%1“ не може да се пусне. Грешки: %2.\n").arg(root).arg(faults.size()));
    for (const QString &fault : faults) say(stderr, QStringLiteral("  – %1\n").arg(fault));
    return 1;
  }
  const QString identity = content.lessonIdentity();
  say(stdout, QStringLiteral("Урокът в „%1“ е наред: „%2“, %3 точки, %4 задачи, %5 термина.\n"
                             "Конфигурационният му файл е %6.UFG; пуска се с velmo --lesson „%1“.\n")
                  .arg(root, content.Plan_Velmo(0).value(0).trimmed())
                  .arg(content.Plan_Velmo(0).count() - 1)
                  .arg(content.Uslowie_L(0).count() - 1)
                  .arg(content.glos_All(0).count() - 1)
                  .arg(identity));
  return 0;
}

int show(const QString &path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    say(stderr, QStringLiteral("Файлът „%1“ не може да се прочете: %2\n").arg(path, textfile::unreadableReason(path, in.errorString())));
    return 1;
  }
  const QByteArray bytes = in.read(config::kFileSize + 1);
  if (bytes.size() != config::kFileSize) {
    say(stderr, QStringLiteral("„%1“ не е конфигурационен файл: има %2 байта вместо %3.\n")
                    .arg(path).arg(qMax(in.size(), qint64(bytes.size()))).arg(config::kFileSize));
    return 1;
  }
  QStringList notes;
  const nastrojka::Profile profile = nastrojka::profileOf(bytes, &notes);
  say(stdout, nastrojka::format(profile));
  for (const QString &n : notes) say(stderr, QStringLiteral("Забележка: %1\n").arg(n));
  return 0;
}

// The programs of the class checked, with a progress line on standard error that one
// line keeps rewriting on a terminal, and a line every tenth of the way elsewhere.
bool checkClass(QList<class_answers::Learner> &learners, const class_answers::Collector &collector) {
  const bool terminal = isatty(fileno(stderr)) != 0;
  std::mutex saying;
  int lastTenth = -1;
  classcheck::Options options;
  options.progress = [&](int done, int all) {
    const std::lock_guard<std::mutex> lock(saying);
    const int tenth = all > 0 ? done * 10 / all : 10;
    if (!terminal && tenth == lastTenth && done != all) return;
    lastTenth = tenth;
    say(stderr, QStringLiteral("%1Проверени програми: %2 от %3").arg(terminal ? QStringLiteral("\r") : QString()).arg(done).arg(all) +
                    (terminal && done != all ? QString() : QStringLiteral("\n")));
  };
  QString why;
  if (!classcheck::checkAll(learners, collector.lesson(), options, &why)) {
    say(stderr, QStringLiteral("Нищо не е записано: %1\n").arg(why));
    return false;
  }
  return true;
}

// The class's answers from lesson folders and archives, as CSV on standard output or
// into a file, and as a PDF; what could not be read is said on standard error. 0 when
// everything was read and written; 1 when nothing was written; 3 when the outputs were
// written but a folder or archive could not be read whole.
int collect(const QStringList &paths, const QString &csvFile, const QString &pdfFile, bool check) {
  ContentStore content;
  const QString error = loadLesson(content);
  if (!error.isEmpty()) {
    say(stderr, QStringLiteral("Съдържанието на урока е повредено: %1\n").arg(error));
    return 1;
  }
  class_answers::Collector collector(class_answers::Lesson::of(content));
  collector.add(paths);
  const class_answers::Class &found = collector.result();
  for (const class_answers::Unreadable &u : found.unreadable) say(stderr, QStringLiteral("Не е прочетено „%1“: %2\n").arg(u.file, u.reason));
  for (const class_answers::Unreadable &u : found.warnings) say(stderr, QStringLiteral("Внимание: „%1“ %2\n").arg(u.file, u.reason));
  for (const class_answers::Learner &l : found.learners) {
    for (const class_answers::Unreadable &u : l.unreadable)
      say(stderr, QStringLiteral("Пропуснат е „%1“: %2\n").arg(QDir(l.folder).filePath(u.file), u.reason));
  }
  if (found.learners.isEmpty()) {
    say(stderr, QStringLiteral("Не е намерена нито една папка на урока.\n"));
    return 1;
  }
  // Nothing is written over what was read.
  for (const QString &output : {csvFile, pdfFile}) {
    if (output.isEmpty()) continue;
    const QString clash = class_answers::outputClash(output, collector.inputs());
    if (!clash.isEmpty()) {
      say(stderr, QStringLiteral("Нищо не е записано: %1.\n").arg(clash));
      return 1;
    }
  }
  const int done = found.unreadable.isEmpty() ? 0 : 3;
  const QString count = class_answers::learnersCount(found.learners.size());
  QList<class_answers::Learner> learners = found.learners;
  if (check && !checkClass(learners, collector)) return 1;
  if (!pdfFile.isEmpty()) {
    QString why;
    if (!class_print::write(pdfFile, learners, &why)) {
      say(stderr, why + QLatin1Char('\n'));
      return 1;
    }
    say(stderr, QStringLiteral("Записан е „%1“: %2.\n").arg(pdfFile, count));
    if (csvFile.isEmpty()) return done;
  }
  const QByteArray table = class_answers::csv(learners, check);
  if (csvFile.isEmpty()) {
    std::fwrite(table.constData(), 1, std::size_t(table.size()), stdout);
    return done;
  }
  const textfile::Result written = textfile::writeOutput(csvFile, table);
  if (!written.ok) {
    say(stderr, written.error + QStringLiteral(".\n"));
    return 1;
  }
  say(stderr, QStringLiteral("Записан е „%1“: %2.\n").arg(csvFile, count));
  return done;
}

// Empties the class's lesson folders into a new archive, checked before anything goes.
int reset(const QString &archive, const QStringList &paths) {
  ContentStore content;
  const QString error = loadLesson(content);
  if (!error.isEmpty()) {
    say(stderr, QStringLiteral("Съдържанието на урока е повредено: %1\n").arg(error));
    return 1;
  }
  const class_reset::Outcome done = class_reset::reset(paths, archive, class_answers::Lesson::of(content));
  for (const class_answers::Unreadable &k : done.kept) say(stderr, QStringLiteral("Оставено е „%1“: %2\n").arg(k.file, k.reason));
  if (!done.error.isEmpty()) {
    say(stderr, QStringLiteral("Нищо не е изтрито: %1.\n").arg(done.error));
    return 1;
  }
  say(stderr, QStringLiteral("Архивирани са %1 файла от %2 в „%3“; изтрити са %4 от тях.\n")
                  .arg(done.archived)
                  .arg(class_answers::learnersCount(done.learners), archive)
                  .arg(done.removed));
  return done.removed == done.archived && done.kept.isEmpty() ? 0 : 3;
}

// The lesson on paper, for the learner or the teacher.
int printLesson(const QString &pdfFile, lesson_print::For who) {
  ContentStore content;
  const QString error = loadLesson(content);
  if (!error.isEmpty()) {
    say(stderr, QStringLiteral("Съдържанието на урока е повредено: %1\n").arg(error));
    return 1;
  }
  const pdf_pages::Printed printed = lesson_print::print(content, who);
  QString why;
  if (!pdf_pages::write(pdfFile, printed, &why)) {
    say(stderr, why + QLatin1Char('\n'));
    return 1;
  }
  say(stderr, QStringLiteral("Записан е „%1“: %2, %3 страници.\n").arg(pdfFile, lesson_print::titleOf(who)).arg(printed.pages));
  return 0;
}

}  // namespace

// A window of the setup tool: the application, the windows' identity and language, and
// the lesson's content, for which `make` makes and shows the window; then the event
// loop. The window goes before the application.
int windowed(int argc, char *argv[], const QString &what,
             const std::function<std::unique_ptr<QWidget>(const ContentStore &)> &make) {
  auto guard = std::make_unique<GraphicalSessionGuard>(what);
  QApplication app(argc, argv);
  guard.reset();
  QApplication::setApplicationName(QStringLiteral("nastrojka"));
  identifyWindows(QStringLiteral("org.velmo.Velmo.Setup"));
  showProgramIcon();
  loadLearnersLanguage();
  ContentStore content;
  const QString error = loadLesson(content);
  if (!error.isEmpty()) {
    say(stderr, QStringLiteral("Съдържанието на урока е повредено: %1\n").arg(error));
    return 1;
  }
  const std::unique_ptr<QWidget> window = make(content);
  return app.exec();
}

int edit(int argc, char *argv[], QString file, bool userFolder) {
  return windowed(argc, argv, QStringLiteral("Прозорецът за настройка"), [&](const ContentStore &content) {
    auto window = std::make_unique<SetupWindow>(SetupPlatform::system(), content);
    window->show();
    // From the menu the window works in the lesson's own folder, on the configuration the
    // lesson started from the menu reads.
    if (userFolder) {
      const QString identity = content.lessonIdentity();
      window->openUserFolder(systemfolders::usersOwn(),
                             lessonfolder::installedConfiguration(QApplication::applicationDirPath(), identity), identity,
                             lessonfolder::machineConfiguration(lessonfolder::machineFolder(), identity));
      if (!window->status().isEmpty() && window->filePath().isEmpty()) say(stderr, window->status() + QLatin1Char('\n'));
    } else if (!file.isEmpty()) {
      window->openFile(file);
    }
    return std::unique_ptr<QWidget>(std::move(window));
  });
}

// The window of the class's answers, on these folders and archives.
int answers(int argc, char *argv[], const QStringList &paths) {
  return windowed(argc, argv, QStringLiteral("Прозорецът с отговорите на класа"), [&](const ContentStore &content) {
    auto window = std::make_unique<ClassWindow>(ClassPlatform::system(), class_answers::Lesson::of(content));
    window->show();
    if (!paths.isEmpty()) window->add(paths);
    return std::unique_ptr<QWidget>(std::move(window));
  });
}

int main(int argc, char *argv[]) {
  // The window needs a display; help, the version and the commands do not.
  const QStringList given = terminal::arguments(argc, argv);
  const commandline::Request request = commandline::parse(given, true);
  if (request.kind == commandline::Request::Help) {
    say(stdout, usageText());
    return 0;
  }
  if (request.kind == commandline::Request::Version) {
    say(stdout, commandline::versionText(QStringLiteral("nastrojka")));
    return 0;
  }
  if (request.kind == commandline::Request::Wrong) return usage(request.error);
  if (!request.lesson.isEmpty()) {
    QString why;
    lessonRoot = lessonfolder::lessonContent(request.lesson, &why);
    if (lessonRoot.isEmpty()) {
      say(stderr, why + QLatin1Char('\n'));
      return 1;
    }
  }
  const QStringList &args = request.positional;
  if (args.value(0) == QStringLiteral("print")) {
    if (args.size() != 1 || request.pdfFile.isEmpty() || !request.csvFile.isEmpty())
      return usage(QStringLiteral("Командата print иска --pdf ФАЙЛ (и по желание --teacher)."));
    // The PDF is laid out with the fonts of a graphical session; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return printLesson(request.pdfFile, request.teacher ? lesson_print::For::Teacher : lesson_print::For::Learner);
  }
  if (request.teacher) return usage(QStringLiteral("--teacher се дава само с командата print."));
  if (request.check && args.value(0) != QStringLiteral("collect"))
    return usage(QStringLiteral("--check се дава само с командата collect."));
  if ((!request.csvFile.isEmpty() || !request.pdfFile.isEmpty()) && args.value(0) != QStringLiteral("collect"))
    return usage(QStringLiteral("--csv се дава само с командата collect, а --pdf — с collect и print."));
  if (args.isEmpty()) return edit(argc, argv, {}, request.userFolder);
  if (request.userFolder) return usage(QStringLiteral("--user-folder се дава само без команда."));
  if (args[0] == QStringLiteral("edit") && args.size() <= 2) return edit(argc, argv, args.value(1), false);
  if (args[0] == QStringLiteral("answers")) return answers(argc, argv, args.mid(1));
  if (args[0] == QStringLiteral("reset")) {
    if (args.size() < 3) return usage(QStringLiteral("Командата reset иска архив и поне една папка."));
    QCoreApplication app(argc, argv);
    return reset(args[1], args.mid(2));
  }
  if (args.size() >= 2 && args[0] == QStringLiteral("collect")) {
    // The PDF is laid out with the fonts of a graphical session; no screen is needed.
    if (!request.pdfFile.isEmpty()) {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      QApplication app(argc, argv);
      return collect(args.mid(1), request.csvFile, request.pdfFile, request.check);
    }
    QCoreApplication app(argc, argv);
    return collect(args.mid(1), request.csvFile, {}, request.check);
  }
  QCoreApplication app(argc, argv);
  if (args.size() >= 2 && args.size() <= 3 && args[0] == QStringLiteral("write")) return write(args[1], args.value(2));
  if (args.size() == 2 && args[0] == QStringLiteral("show")) return show(args[1]);
  if (args.size() == 2 && args[0] == QStringLiteral("check-lesson")) {
    if (!request.lesson.isEmpty()) return usage(QStringLiteral("check-lesson сам назовава урока: без --lesson."));
    return checkLesson(args[1]);
  }
  return usage();
}
