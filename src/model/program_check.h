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

// The header a program includes first ("iostream", "bits/stdc++.h"); empty when it
// includes none this way.
QString firstInclude(const QString &program);

// Precompiles these headers into `folder` for the checks of a whole class, all at once:
// a program whose first include is one of them then takes the compiled header instead of
// reading it anew, about twice as fast. False, with why, when one cannot be; the checks
// work without it, and with the others.
bool precompileHeaders(const QString &folder, const QStringList &headers, const Settings &settings,
                       const std::atomic_bool *cancelled, QString *why);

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
