// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/class_check.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

namespace classcheck {

using namespace class_answers;

namespace {
// A header is compiled ahead when this many programs include it first; at most this many.
constexpr int kSharedHeaderUsers = 3;
constexpr qsizetype kMostSharedHeaders = 4;
}  // namespace

QList<Job> jobs(const QList<Learner> &learners, const Lesson &lesson) {
  QList<Job> out;
  for (int i = 0; i < learners.size(); ++i) {
    for (auto it = learners[i].answers.cbegin(); it != learners[i].answers.cend(); ++it) {
      const Answer &a = it.value();
      if (a.source == Source::None || a.layout == Layout::AuthorsSolution || a.text.trimmed().isEmpty()) continue;
      if (!lesson.examples.contains(it.key())) continue;
      out.append({i, it.key()});
    }
  }
  return out;
}

bool checkAll(QList<Learner> &learners, const Lesson &lesson, const Options &options, QString *why) {
  programcheck::Settings settings = options.settings;
  if (settings.compiler.isEmpty()) settings.compiler = programcheck::findCompiler();
  if (settings.compiler.isEmpty()) {
    *why = QStringLiteral("На компютъра няма компилатор за C++ (g++ или c++), затова програмите не могат да се проверят. "
                          "Инсталирайте пакета g++ (в Debian: sudo apt install g++).");
    return false;
  }
  const QList<Job> todo = jobs(learners, lesson);
  // The headers several programs include first, compiled once; a program whose header is
  // not among them reads it anew, which is slower only.
  QMap<QString, int> firstIncludes;
  for (const Job &job : todo) {
    const QString header = programcheck::firstInclude(learners[job.learner].answers.value(job.task).text);
    if (!header.isEmpty()) ++firstIncludes[header];
  }
  QList<std::pair<int, QString>> common;
  for (auto it = firstIncludes.cbegin(); it != firstIncludes.cend(); ++it) {
    if (it.value() >= kSharedHeaderUsers) common.append({-it.value(), it.key()});
  }
  std::sort(common.begin(), common.end());
  QStringList shared;
  for (qsizetype i = 0; i < common.size() && i < kMostSharedHeaders; ++i) shared << common[i].second;
  QTemporaryDir headers(QDir::temp().filePath(QStringLiteral("velmo-headers-XXXXXX")));
  QString notCompiled;
  if (headers.isValid() && !shared.isEmpty()) {
    programcheck::precompileHeaders(headers.path(), shared, settings, options.cancelled, &notCompiled);
    settings.headers = headers.path();
  }

  // What the threads read, set before they start and never changed while they run. A
  // program handed in by several learners for the same task (copied) is checked once.
  QStringList programs;
  QList<TaskExamples> examples;
  QList<int> checkOf;  // job → the check that stands for it
  QHash<std::pair<int, QString>, int> seen;
  for (const Job &job : todo) {
    const QString text = learners[job.learner].answers.value(job.task).text;
    const std::pair<int, QString> key{job.task, text};
    auto it = seen.constFind(key);
    if (it == seen.constEnd()) {
      it = seen.insert(key, int(programs.size()));
      programs << text;
      examples << lesson.examples.value(job.task);
    }
    checkOf << it.value();
  }
  const int unique = int(programs.size());
  std::vector<QString> summaries(static_cast<std::size_t>(unique));
  std::atomic_int next{0};
  std::atomic_int done{0};
  auto work = [&] {
    for (int i = next++; i < unique; i = next++) {
      if (options.cancelled != nullptr && options.cancelled->load()) return;
      const programcheck::Result result =
          programcheck::check(std::as_const(programs)[i], std::as_const(examples)[i], options.cancelled, settings);
      if (result.state != programcheck::Result::Cancelled) summaries[std::size_t(i)] = programcheck::summary(result);
      const int finished = ++done;
      if (options.progress) options.progress(finished, unique);
    }
  };
  const int threads = qBound(1, options.threads > 0 ? options.threads : QThread::idealThreadCount(), 64);
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (std::thread &w : workers) w.join();

  for (int i = 0; i < todo.size(); ++i)
    learners[todo[i].learner].answers[todo[i].task].check = summaries[std::size_t(checkOf[i])];
  return true;
}

}  // namespace classcheck
