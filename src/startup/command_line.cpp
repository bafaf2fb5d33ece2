// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/command_line.h"

#include "startup/lesson_folder.h"
#include "ui/system_folders.h"

#include <QCommandLineParser>
#include <QDir>

namespace commandline {

// Turns a program's arguments into a Request, with helpers that prepare the arguments and the
// texts shown to the user. An option the parser does not know makes the request Wrong, so toolkit
// options such as -style must first be taken out by withoutToolkitOptions(). Errors return at
// once, so a bad option beats --help given beside it.
Request parse(const QStringList &arguments, bool takesPositional) {
  QCommandLineParser parser;
  // Makes -lesson mean --lesson; by default Qt would read it as the one-letter options l, e, s and
  // so on.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  // The parser wants names without their leading dashes, so the first two characters are dropped.
  const QCommandLineOption userFolder(lessonfolder::option().mid(2));
  const QCommandLineOption lesson(QStringLiteral("lesson"), QString(), QStringLiteral("FOLDER"));
  parser.addOptions({help, version, userFolder, lesson});
  // Only the setup tool, which takes commands, writes the class's answers and prints the lesson.
  const QCommandLineOption csv(QStringLiteral("csv"), QString(), QStringLiteral("FILE"));
  const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("FILE"));
  const QCommandLineOption teacher(QStringLiteral("teacher"));
  const QCommandLineOption check(QStringLiteral("check"));
  // Left undeclared for the other programs, these four are refused there as unknown.
  if (takesPositional) parser.addOptions({csv, pdf, teacher, check});

  Request request;
  // Unlike process(), parse() neither prints nor exits. It can fail with no unknown name, as when
  // --lesson comes last without a value; the general message covers that.
  if (!parser.parse(arguments)) {
    request.kind = Request::Wrong;
    const QStringList unknown = parser.unknownOptionNames();
    request.error = unknown.isEmpty() ? QStringLiteral("Грешка в параметрите.")
                                      : QStringLiteral("Непознат параметър: %1").arg(unknown.first());
    return request;
  }
  request.userFolder = parser.isSet(userFolder);
  request.lesson = parser.value(lesson);
  // An empty argument after --lesson parses without error, so only isSet() tells it from an absent
  // option.
  if (parser.isSet(lesson) && request.lesson.isEmpty()) {
    request.kind = Request::Wrong;
    request.error = QStringLiteral("--lesson иска папка или име на урок.");
    return request;
  }
  if (takesPositional) {
    request.csvFile = parser.value(csv);
    request.pdfFile = parser.value(pdf);
    request.teacher = parser.isSet(teacher);
    request.check = parser.isSet(check);
  }
  request.positional = parser.positionalArguments();
  // Help wins over version, and both over a surplus argument: "--help extra" is still Help.
  if (parser.isSet(help)) {
    request.kind = Request::Help;
  } else if (parser.isSet(version)) {
    request.kind = Request::Version;
  } else if (!takesPositional && !request.positional.isEmpty()) {
    request.kind = Request::Wrong;
    request.error = QStringLiteral("Излишен параметър: %1").arg(request.positional.first());
  }
  return request;
}

// From "app -style fusion --lesson x" this keeps "app --lesson x".
QStringList withoutToolkitOptions(const QStringList &arguments) {
  // Those of QGuiApplication, QApplication and the X11 platform that Debian's Qt 6 reads.
  static const QStringList withValue{
      QStringLiteral("platform"),     QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
      QStringLiteral("plugin"),       QStringLiteral("qwindowgeometry"),    QStringLiteral("geometry"),
      QStringLiteral("qwindowtitle"), QStringLiteral("title"),              QStringLiteral("qwindowicon"),
      QStringLiteral("icon"),         QStringLiteral("display"),            QStringLiteral("name"),
      QStringLiteral("visual"),       QStringLiteral("style"),              QStringLiteral("stylesheet"),
      QStringLiteral("session"),      QStringLiteral("qmljsdebugger")};
  static const QStringList alone{QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("testability"),
                                 QStringLiteral("sync"), QStringLiteral("nograb"), QStringLiteral("dograb")};
  QStringList kept;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString &argument = arguments.at(i);
    if (i == 0 || !argument.startsWith(QLatin1Char('-')) || argument == QStringLiteral("--")) {
      kept << argument;
      continue;
    }
    const QString word = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    const qsizetype equals = word.indexOf(QLatin1Char('='));
    // With "-style=fusion" the value is in the same argument, so the next one must not be skipped.
    if (equals > 0 && withValue.contains(word.left(equals))) continue;
    if (withValue.contains(word)) {
      // The value goes even if it begins with a dash; the bound covers an option that comes last.
      if (i + 1 < arguments.size()) ++i;  // its value
      continue;
    }
    // Other unknown options stay, so that parse() can report them.
    if (!alone.contains(word)) kept << argument;
  }
  return kept;
}

// Each replacement needs the exact spelling in the help text; a reworded path is silently left as
// it was.
QString inSystemWords(QString help) {
  help.replace(QStringLiteral("~/.local/share, /usr/share"), systemfolders::dataFoldersInWords());
  help.replace(QStringLiteral("~/Velmo"), systemfolders::usersLessonFolderInWords());
  // The replaced text ends in a slash, so a separator is put back.
  help.replace(QStringLiteral("/etc/velmo/"), systemfolders::machineConfigurationInWords() + QDir::separator());
  return help;
}

QString versionText(const QString &program) {
  // VELMO_VERSION must be a string literal, as QStringLiteral accepts nothing else.
  return program + QLatin1Char(' ') + QStringLiteral(VELMO_VERSION) + QLatin1Char('\n');
}

}  // namespace commandline
