// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/command_line.h"

#include "startup/lesson_folder.h"

#include <QCommandLineParser>

namespace commandline {

Request parse(const QStringList &arguments, bool takesPositional) {
  QCommandLineParser parser;
  // Makes "-lesson" mean "--lesson"; by default Qt would read it as a cluster of one-letter
  // options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  // Qt takes option names without their dashes, so the first two characters are cut off.
  const QCommandLineOption userFolder(lessonfolder::option().mid(2));
  const QCommandLineOption lesson(QStringLiteral("lesson"), QString(), QStringLiteral("FOLDER"));
  parser.addOptions({help, version, userFolder, lesson});
  // Only the setup tool, which takes commands, writes the class's answers and prints the lesson.
  const QCommandLineOption csv(QStringLiteral("csv"), QString(), QStringLiteral("FILE"));
  const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("FILE"));
  const QCommandLineOption teacher(QStringLiteral("teacher"));
  const QCommandLineOption check(QStringLiteral("check"));
  if (takesPositional) parser.addOptions({csv, pdf, teacher, check});

  Request request;
  // parse() only reports failure, where process() would print a message and end the program
  // itself. With takesPositional false, "--csv" fails here as unknown.
  if (!parser.parse(arguments)) {
    request.kind = Request::Wrong;
    const QStringList unknown = parser.unknownOptionNames();
    // No unknown name means another mistake, such as "--lesson" as the last argument with no value
    // after it.
    request.error = unknown.isEmpty() ? QStringLiteral("Грешка в параметрите.")
                                      : QStringLiteral("Непознат параметър: %1").arg(unknown.first());
    return request;
  }
  request.userFolder = parser.isSet(userFolder);
  request.lesson = parser.value(lesson);
  // value() is empty for an absent option too; isSet() tells "--lesson=" from no option at all.
  if (parser.isSet(lesson) && request.lesson.isEmpty()) {
    request.kind = Request::Wrong;
    request.error = QStringLiteral("--lesson иска папка или име на урок.");
    return request;
  }
  // Qt warns when asked about an option that was never added, so these are read under the same
  // condition that added them.
  if (takesPositional) {
    request.csvFile = parser.value(csv);
    request.pdfFile = parser.value(pdf);
    request.teacher = parser.isSet(teacher);
    request.check = parser.isSet(check);
  }
  request.positional = parser.positionalArguments();
  // The order decides: "--help --version extra" gives Help, and the surplus word is no error. The
  // mistakes above have already returned, even beside "--help".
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

// VELMO_VERSION must be a string literal macro, since QStringLiteral builds its text at compile
// time.
QString versionText(const QString &program) {
  return program + QLatin1Char(' ') + QStringLiteral(VELMO_VERSION) + QLatin1Char('\n');
}

}  // namespace commandline
