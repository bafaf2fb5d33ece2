// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson killed outright (SIGKILL) while a learner types: what the journal holds on
// disk misses at most the last two seconds of typing, and never anything earlier.
#include "model/journal.h"
#include "support/workbench.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

const QString kTyped = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");

struct Run {
  std::unique_ptr<QTemporaryDir> folder = std::make_unique<QTemporaryDir>();
  std::unique_ptr<QProcess> learner = std::make_unique<QProcess>();
  qint64 killAfter = 0;  // ms of typing before the kill
  qint64 killedAt = 0;

  // The learner starts typing in a lesson folder of its own, eight tasks offered.
  bool start(const QStringList &arguments = {}) {
    QFile config(folder->filePath("TAMBO.UFG"));
    if (!folder->isValid() || !config.open(QIODevice::WriteOnly)) return false;
    config.write(eightTasks().bytes());
    config.close();
    learner->setWorkingDirectory(folder->path());
    learner->start(QStringLiteral(TYPING_LEARNER_PATH), arguments);
    return learner->waitForStarted();
  }
  // The first line the learner says.
  QByteArray firstLine() {
    while (!learner->canReadLine())
      if (!learner->waitForReadyRead(30000)) return {};
    return learner->readLine().trimmed();
  }
};

}  // namespace

class KilledLessonTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void atMostTheLastTwoSecondsAreLost() {
    constexpr int kKills = 50;
    // Two learners at a time: one per core of a small machine.
    constexpr int kAtOnce = 2;
    // How late a write may come beyond the two seconds: the timer's own lateness on a
    // busy machine and the time the write takes, longer under the sanitizers.
#if defined(__SANITIZE_ADDRESS__)
    constexpr qint64 slack = 1000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    constexpr qint64 slack = 1000;
#else
    constexpr qint64 slack = 400;
#endif
#else
    constexpr qint64 slack = 400;
#endif
    QRandomGenerator random(20261214);
    qint64 worst = 0;
    int kills = 0;
    while (kills < kKills) {
      std::vector<Run> runs(kAtOnce);
      for (Run &run : runs) {
        QVERIFY(run.start());
        run.killAfter = 200 + random.bounded(3800);
      }
      for (Run &run : runs) {
        while (!run.learner->canReadLine()) QVERIFY2(run.learner->waitForReadyRead(30000), "the learner did not start");
        QCOMPARE(run.learner->readLine().trimmed(), QByteArray("ready"));
      }
      // Each learner is killed at its own moment.
      const qint64 started = QDateTime::currentMSecsSinceEpoch();
      std::vector<Run *> waiting;
      for (Run &run : runs) waiting.push_back(&run);
      while (!waiting.empty()) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (auto it = waiting.begin(); it != waiting.end();) {
          if (now - started >= (*it)->killAfter) {
            (*it)->learner->kill();  // SIGKILL; on Windows TerminateProcess
            (*it)->killedAt = QDateTime::currentMSecsSinceEpoch();
            it = waiting.erase(it);
          } else {
            ++it;
          }
        }
        QTest::qWait(5);
      }
      for (Run &run : runs) {
        QVERIFY(run.learner->state() == QProcess::NotRunning || run.learner->waitForFinished(10000));
        QCOMPARE(run.learner->exitStatus(), QProcess::CrashExit);
        // What was typed when.
        QList<qint64> keyTimes;
        for (const QByteArray &line : run.learner->readAllStandardOutput().split('\n')) {
          const QList<QByteArray> parts = line.split(' ');
          if (parts.size() == 2) keyTimes.append(parts[0].toLongLong());
        }
        QFile file(run.folder->filePath("TAMBO.jrn"));
        int kept = 0;
        if (file.open(QIODevice::ReadOnly)) {
          const journal::Read read = journal::parse(file.readAll(), "TAMBO");
          QVERIFY2(read.ok(), qPrintable(read.reason()));
          for (const journal::Entry &e : read.record.entries) {
            if (e.task != 1) continue;
            kept = int(e.text.size());
            // Exactly the first keys typed, nothing missing in between.
            for (int i = 0; i < kept; ++i) QCOMPARE(e.text[i], kTyped[i % kTyped.size()]);
          }
        }
        QVERIFY2(kept <= keyTimes.size(), "the journal holds more than was typed");
        // The first key the journal lacks, if any, was typed how long before the kill.
        if (kept < keyTimes.size()) {
          const qint64 lost = run.killedAt - keyTimes[kept];
          worst = qMax(worst, lost);
          QVERIFY2(lost <= 2000 + slack, qPrintable(QStringLiteral("keys typed %1 ms before the kill were lost (%2 of %3 kept)")
                                                       .arg(lost).arg(kept).arg(keyTimes.size())));
        }
        ++kills;
      }
    }
    qInfo("%d kills; the oldest key lost was typed %lld ms before its kill", kills, static_cast<long long>(worst));
  }

  // A logout or a shutdown at the bell (SIGTERM, SIGHUP): every key typed before the
  // signal is in the journal, the lesson ends of itself and leaves no lock behind.
  void theBellLosesNoKey_data() {
    QTest::addColumn<int>("signal");
#ifndef Q_OS_WIN
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
#else
    QTest::newRow("none") << 0;
#endif
  }
  void theBellLosesNoKey() {
#ifdef Q_OS_WIN
    QSKIP("Windows tells of the session's end in messages to the program's windows: session_end_test sends them.");
#else
    QFETCH(int, signal);
    Run run;
    QVERIFY(run.start());
    // Some keys typed, the last of them well within the journal's two seconds.
    int typed = 0;
    while (typed < 40) {
      while (!run.learner->canReadLine()) QVERIFY2(run.learner->waitForReadyRead(30000), "the learner does not type");
      const QList<QByteArray> parts = run.learner->readLine().trimmed().split(' ');
      if (parts.size() == 2) typed = parts[1].toInt();
    }
    ::kill(pid_t(run.learner->processId()), signal);
    QVERIFY(run.learner->waitForFinished(20000));
    QCOMPARE(run.learner->exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.learner->exitCode(), 0);
    int total = typed;
    for (const QByteArray &line : run.learner->readAllStandardOutput().split('\n')) {
      const QList<QByteArray> parts = line.split(' ');
      if (parts.size() == 2) total = parts[1].toInt();
    }
    QFile file(run.folder->filePath("TAMBO.jrn"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const journal::Read read = journal::parse(file.readAll(), "TAMBO");
    QVERIFY2(read.ok(), qPrintable(read.reason()));
    QCOMPARE(read.record.entries.size(), 1);
    const QString kept = read.record.entries.first().text;
    QVERIFY2(kept.size() >= typed && kept.size() <= total, qPrintable(QString("%1 kept, %2 typed before the signal, %3 in all")
                                                                          .arg(kept.size()).arg(typed).arg(total)));
    for (qsizetype i = 0; i < kept.size(); ++i) QCOMPARE(kept[i], kTyped[i % kTyped.size()]);
    QVERIFY(!QFileInfo::exists(run.folder->filePath("velmo.lock")));
#endif
  }

  // Killed right after "Да", before any key: the next start restores every character.
  void aKillRightAfterARestoreLosesNothing() {
    Run typing;
    QVERIFY(typing.start());
    QCOMPARE(typing.firstLine(), QByteArray("ready"));
    int typed = 0;
#ifdef Q_OS_WIN
    const int enough = 150;  // past the journal's first write: killed outright after it
#else
    const int enough = 30;
#endif
    while (typed < enough) {
      const QList<QByteArray> parts = typing.firstLine().split(' ');
      QVERIFY(parts.size() == 2);
      typed = parts[1].toInt();
    }
#ifdef Q_OS_WIN
    // Killed outright (a session's end has no signal there): the journal holds what it wrote.
    typing.learner->kill();
#else
    // Ended at the bell: the journal holds every key.
    ::kill(pid_t(typing.learner->processId()), SIGTERM);
#endif
    QVERIFY(typing.learner->waitForFinished(20000));
    QFile first(typing.folder->filePath("TAMBO.jrn"));
    QVERIFY(first.open(QIODevice::ReadOnly));
    const journal::Read before = journal::parse(first.readAll(), "TAMBO");
    QVERIFY(before.ok());
    QCOMPARE(before.record.entries.size(), 1);
    const qsizetype kept = before.record.entries.first().text.size();
#ifdef Q_OS_WIN
    QVERIFY(kept > 0);
#else
    QVERIFY(kept >= typed);
#endif

    // Restored, then killed outright before any key; then restored again.
    for (int run = 0; run < 2; ++run) {
      Run restoring;
      restoring.folder = std::move(typing.folder);
      QVERIFY(restoring.start({"--restore", "--still"}));
      QCOMPARE(restoring.firstLine(), "ready " + QByteArray::number(kept));
      restoring.learner->kill();
      QVERIFY(restoring.learner->waitForFinished(10000));
      typing.folder = std::move(restoring.folder);
    }
  }
};

QTEST_MAIN(KilledLessonTest)
#include "killed_lesson_test.moc"
