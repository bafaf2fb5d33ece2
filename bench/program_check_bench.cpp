// SPDX-License-Identifier: GPL-3.0-or-later
// The time from "check" to the verdict for a right program: the author's solution of
// task 1 compiled and run on every example of its task, as the learner's check does it.
// With --class, the time the class's check takes for N learners with a program for every
// task (the author's solutions, each learner's a file of its own).
//
//   program_check_bench [--rounds N]   (5 by default)
//   program_check_bench --class N [--threads T]   (30 learners, a thread per core by default)
#include "content/content_store.h"
#include "model/class_check.h"
#include "model/program_check.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

// Two measurements share one setup: a compiler must be found and the content loaded before either
// starts, and the program ends with 1 if one of these fails. With --class the made-up learners are
// checked together and timed once; otherwise one solution is checked again and again and each
// round is timed. A solution that does not pass ends the run with 1, before any figure is printed.
int main(int argc, char *argv[]) {
  QCoreApplication application(argc, argv);
  int rounds = 5;
  const QStringList arguments = QCoreApplication::arguments();
  // Index 0 is the program's own name, so a real option is found above 0. Text that is not a
  // number converts to 0 and is raised to 1, so at least one round runs and the median below has a
  // value to read.
  if (const qsizetype i = arguments.indexOf(QStringLiteral("--rounds")); i > 0 && i + 1 < arguments.size())
    rounds = std::max(1, arguments[i + 1].toInt());
  if (programcheck::findCompiler().isEmpty()) {
    std::fprintf(stderr, "no C++ compiler on the PATH\n");
    return 1;
  }
  ContentStore content;
  if (const QString error = content.load(); !error.isEmpty()) {
    std::fprintf(stderr, "%s\n", error.toUtf8().constData());
    return 1;
  }
  auto solutionOf = [&content](int k) -> QString {
    const ItemList &lines = content.Uslowie_L(k);
    QString text;
    // The number kept for task k is the index of the first line taken; the lines before it are
    // left out, and each line gets its newline back.
    for (int i = int(content.Redowe_L(2).number(k)); i < lines.count(); ++i) text += lines.item(i) + QLatin1Char('\n');
    return text;
  };
  if (const qsizetype i = arguments.indexOf(QStringLiteral("--class")); i > 0) {
    // The 30 applies only when --class is the last argument; a following word that is not a number
    // gives 1 learner.
    const int count = i + 1 < arguments.size() ? std::max(1, arguments[i + 1].toInt()) : 30;
    const class_answers::Lesson lesson = class_answers::Lesson::of(content);
    QList<class_answers::Learner> learners;
    for (int l = 0; l < count; ++l) {
      class_answers::Learner learner;
      learner.name = QStringLiteral("learner %1").arg(l + 1);
      for (int k : lesson.examples.keys()) {
        class_answers::Answer a;
        a.source = class_answers::Source::Saved;
        // The solution's last line already ends in a newline, so the name stands in a comment line
        // of its own and makes the text differ between learners without changing what the program
        // does.
        a.text = solutionOf(k) + QStringLiteral("// %1\n").arg(learner.name);
        learner.answers.insert(k, a);
      }
      learners << learner;
    }
    // Counted before the clock starts, so listing the jobs here adds nothing to the measured time.
    const qsizetype programs = classcheck::jobs(learners, lesson).size();
    QElapsedTimer clock;
    clock.start();
    QString why;
    classcheck::Options options;
    if (const qsizetype t = arguments.indexOf(QStringLiteral("--threads")); t > 0 && t + 1 < arguments.size())
      options.threads = std::max(1, arguments[t + 1].toInt());
    if (!classcheck::checkAll(learners, lesson, options, &why)) {
      std::fprintf(stderr, "%s\n", why.toUtf8().constData());
      return 1;
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    for (const class_answers::Learner &learner : learners) {
      for (const class_answers::Answer &a : learner.answers) {
        if (!a.check.contains(QLatin1Char('/')) || a.check.contains(QLatin1Char(','))) {
          std::fprintf(stderr, "an author's solution did not pass: %s\n", a.check.toUtf8().constData());
          return 1;
        }
      }
    }
    // The time per program is elapsed time divided by programs, not the duration of one check: 240
    // programs in 60 s print 250 ms, however many threads shared them.
    std::printf("class check of %d learners, %lld programs, on %d threads: %.1f s (%.0f ms a program)\n", count,
                static_cast<long long>(programs), options.threads > 0 ? options.threads : QThread::idealThreadCount(), seconds,
                seconds * 1000 / double(programs));
    return 0;
  }
  const int task = 1;
  const QString solution = solutionOf(task);

  std::vector<double> times;
  for (int r = 0; r < rounds; ++r) {
    QElapsedTimer clock;
    clock.start();
    const programcheck::Result result = programcheck::check(solution, content.Primeri(task));
    times.push_back(double(clock.nsecsElapsed()) / 1e6);
    if (result.state != programcheck::Result::Checked || result.passed() != content.Primeri(task).examples.size()) {
      std::fprintf(stderr, "the author's solution did not pass:\n%s\n", programcheck::report(result).toUtf8().constData());
      return 1;
    }
  }
  // The median is the element at size / 2: the third of 5 sorted times, or the upper middle one of
  // an even number.
  std::sort(times.begin(), times.end());
  std::printf("check of a right task-%d program (%lld examples, compile included), %d rounds: median %.0f ms, slowest %.0f ms\n",
              task, static_cast<long long>(content.Primeri(task).examples.size()), rounds, times[times.size() / 2],
              times.back());
  return 0;
}
