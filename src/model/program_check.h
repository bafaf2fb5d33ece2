// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content/task_examples.h"
#include "ui/limited_run.h"

#include <QList>
#include <QString>

#include <atomic>

// Checking a learner's program: compiled as C++17 with the computer's compiler and run on
// its task's examples, each run limited (ui/limited_run.h), in a fresh temporary folder
// that is removed afterwards. Blocking: the windows run it on a thread of their own.
namespace programcheck {

// NotRun: an earlier example ran out of time, and the program, which would most likely run
// out of it again, was not started on this one.
enum class Outcome { Right, Wrong, TooSlow, TooMuchMemory, Crashed, TooMuchOutput, NotRun };

struct ExampleResult {
  Outcome outcome = Outcome::Wrong;
  QString input;
  QString expected;
  QString received;
  // Where received and expected first differ: the line and the word (from 1) of the
  // received output, and the words there; 0 when they do not differ (or did not run).
  int line = 0;
  int word = 0;
  QString expectedWord;
  QString receivedWord;
  int exitCode = 0;
  int signal = 0;
};

struct Result {
  enum State { Checked, NotCompiled, NoCompiler, NotRun, Cancelled };
  State state = NotRun;
  QString messages;  // NotCompiled: the compiler's messages; NoCompiler, NotRun: why
  QList<ExampleResult> examples;
  int passed() const;
};

struct Settings {
  QString compiler;  // empty: g++, or else c++, on the PATH
  limitedrun::Limits run;
  // A folder of precompiled headers (precompileHeaders()), searched before the system's.
  QString headers;
};

// The headers a program includes first, one after another ({"iostream", "vector"}): its
// first `#include <…>` and each such line after it, blank lines between them allowed, up to
// the first line of anything else. Empty when it includes none this way; a header named
// outside the system's folders ends the list.
QStringList leadingIncludes(const QString &program);

// Precompiles each group of headers (the leading includes of programs, in their order) for
// the checks of a whole class, all at once, each into a folder of its own below `folder`.
// A program whose leading includes begin with a group's takes the compiled form of those
// headers, with a group's folder as Settings::headers, instead of reading them anew,
// several times as fast; it sees no header it does not include. `folders` gets each group's
// folder, or an empty text where it could not be compiled. False, with why, when one could
// not be; the checks work without it, and with the others.
bool precompileHeaders(const QString &folder, const QList<QStringList> &groups, const Settings &settings,
                       const std::atomic_bool *cancelled, QStringList *folders, QString *why);

// Why programs are not checked on this system at all (no workbench offers the check then),
// or an empty text.
QString unavailable();

// g++, or else c++, on the PATH; empty when there is neither.
QString findCompiler();

Result check(const QString &answer, const TaskExamples &examples, const std::atomic_bool *cancelled = nullptr,
             const Settings &settings = {});

// Compares a program's output with the expected one as the task says; on a difference
// fills the example's line, word and the two words.
bool sameOutput(const TaskExamples &how, const QString &expected, const QString &received, ExampleResult *where);

// The compiler's messages about `file` with its name left out and its positions given
// as the answer's lines: "ред 3, знак 5: error: …".
QString answerMessages(const QString &messages, const QString &file);

// What the workbench shows, in Bulgarian, with the limits the runs had.
QString report(const Result &result, const limitedrun::Limits &limits = {});
// One short cell for the class's table: "3/3", or the first example that failed and why
// ("2/3, пример 3: грешно").
QString summary(const Result &result);

}  // namespace programcheck
