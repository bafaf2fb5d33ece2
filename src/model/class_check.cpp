// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/class_check.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace classcheck {

using namespace class_answers;

namespace {
// A group of headers is compiled ahead when this many programs begin with it; at most this
// many groups.
constexpr int kSharedHeaderUsers = 3;
constexpr qsizetype kMostSharedGroups = 6;

// The groups of headers worth compiling ahead for programs with these leading includes:
// the beginnings that at least kSharedHeaderUsers programs share, those shared by more
// first and, among them, the longer first. A group is left out when the same programs all
// begin with one header more.
QList<QStringList> sharedGroups(const QList<QStringList> &leading) {
  QHash<QStringList, int> users;
  for (const QStringList &headers : leading) {
    for (qsizetype k = 1; k <= headers.size(); ++k) ++users[headers.first(k)];
  }
  QSet<QStringList> servedByLonger;
  for (auto it = users.cbegin(); it != users.cend(); ++it) {
    const QStringList shorter = it.key().first(it.key().size() - 1);
    if (!shorter.isEmpty() && users.value(shorter) == it.value()) servedByLonger.insert(shorter);
  }
  QList<std::tuple<int, qsizetype, QStringList>> ranked;
  for (auto it = users.cbegin(); it != users.cend(); ++it) {
    if (it.value() >= kSharedHeaderUsers && !servedByLonger.contains(it.key()))
      ranked.append({-it.value(), -it.key().size(), it.key()});
  }
  std::sort(ranked.begin(), ranked.end());
  QList<QStringList> groups;
  for (qsizetype i = 0; i < ranked.size() && i < kMostSharedGroups; ++i) groups << std::get<2>(ranked[i]);
  return groups;
}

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
  if (const QString unavailable = programcheck::unavailable(); !unavailable.isEmpty()) {
    *why = QStringLiteral("Програмите на класа не са проверени. ") + unavailable;
    return false;
  }
  programcheck::Settings settings = options.settings;
  if (settings.compiler.isEmpty()) settings.compiler = programcheck::findCompiler();
  if (settings.compiler.isEmpty()) {
    *why = QStringLiteral("На компютъра няма компилатор за C++ (g++ или c++), затова програмите не могат да се проверят. "
                          "Инсталирайте пакета g++ (в Debian: sudo apt install g++).");
    return false;
  }
  const QList<Job> todo = jobs(learners, lesson);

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

  // The headers several programs begin with, compiled once; each program takes the
  // longest group it begins with. One that begins with none reads its headers anew,
  // which is slower only.
  QList<QStringList> leading;
  for (const QString &program : std::as_const(programs)) leading << programcheck::leadingIncludes(program);
  const QList<QStringList> groups = sharedGroups(leading);
  QTemporaryDir headers(QDir::temp().filePath(QStringLiteral("velmo-headers-XXXXXX")));
  QStringList groupFolders;
  QString notCompiled;
  if (headers.isValid() && !groups.isEmpty())
    programcheck::precompileHeaders(headers.path(), groups, settings, options.cancelled, &groupFolders, &notCompiled);
  QStringList headersOf;  // a program → its group's folder, or nothing
  for (const QStringList &own : std::as_const(leading)) {
    QString folder;
    qsizetype longest = 0;
    for (qsizetype g = 0; g < groupFolders.size(); ++g) {
      const QStringList &group = groups[g];
      if (!groupFolders[g].isEmpty() && group.size() > longest && group.size() <= own.size() &&
          own.first(group.size()) == group) {
        folder = groupFolders[g];
        longest = group.size();
      }
    }
    headersOf << folder;
  }
  const int unique = int(programs.size());
  std::vector<QString> summaries(static_cast<std::size_t>(unique));
  std::atomic_int next{0};
  std::atomic_int done{0};
  auto work = [&] {
    for (int i = next++; i < unique; i = next++) {
      if (options.cancelled != nullptr && options.cancelled->load()) return;
      programcheck::Settings own = settings;
      own.headers = std::as_const(headersOf)[i];
      const programcheck::Result result =
          programcheck::check(std::as_const(programs)[i], std::as_const(examples)[i], options.cancelled, own);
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
