// SPDX-License-Identifier: GPL-3.0-or-later
// The time from "check" to the verdict for a right program: the author's solution of
// task 1 compiled and run on every example of its task, as the learner's check does it.
//
//   program_check_bench [--rounds N]   (5 by default)
#include "content/content_store.h"
#include "model/program_check.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[]) {
  QCoreApplication application(argc, argv);
  int rounds = 5;
  const QStringList arguments = QCoreApplication::arguments();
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
  const int task = 1;
  const ItemList &lines = content.Uslowie_L(task);
  QString solution;
  for (int i = int(content.Redowe_L(2).number(task)); i < lines.count(); ++i) solution += lines.item(i) + QLatin1Char('\n');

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
  std::sort(times.begin(), times.end());
  std::printf("check of a right task-%d program (%lld examples, compile included), %d rounds: median %.0f ms, slowest %.0f ms\n",
              task, static_cast<long long>(content.Primeri(task).examples.size()), rounds, times[times.size() / 2],
              times.back());
  return 0;
}
