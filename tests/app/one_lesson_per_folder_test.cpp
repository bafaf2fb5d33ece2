// SPDX-License-Identifier: GPL-3.0-or-later
// One lesson to a folder: a second start leaves the running lesson and the folder alone,
// and a lesson that was killed does not keep the folder locked. The lessons here are the
// real program, started as a double click on the menu entry would start them.
#include "app/lesson_lock.h"
#include "support/read_only.h"
#include "support/config_file.h"

#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

namespace {

// A lesson started in `folder` on a screen of its own.
void startLesson(QProcess &p, const QString &folder) {
  QProcessEnvironment env = p.processEnvironment().isEmpty() ? QProcessEnvironment::systemEnvironment() : p.processEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(folder);
  p.start(VELMO_PATH, {});
  QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
}

// The process id written in the folder's lock file, 0 when there is none.
qint64 lockHolder(const QString &folder) {
  QFile f(QDir(folder).filePath(LessonLock::fileName()));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  return f.readLine().trimmed().toLongLong();
}

// Everything in the folder but the lock, with its bytes.
QMap<QString, QByteArray> folderFiles(const QString &folder) {
  QMap<QString, QByteArray> out;
  for (const QFileInfo &i : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
    if (i.fileName() == LessonLock::fileName()) continue;
    QFile f(i.filePath());
    out[i.fileName()] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  }
  return out;
}

QByteArray contentsOf(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A lock file as a lesson of an earlier version left it: the process number (here of a
// process that runs: this one), the program and the computer.
void writeOldLock(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  f.write(QByteArray::number(QCoreApplication::applicationPid()) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
          QSysInfo::machineHostName().toUtf8() + "\n");
}

}  // namespace

class OneLessonPerFolderTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void aLockIsHeldByOneLessonOnly() {
    QTemporaryDir folder;
    LessonLock first(folder.path());
    QCOMPARE(first.outcome(), LessonLock::Held);
    QCOMPARE(LessonLock(folder.path()).outcome(), LessonLock::AlreadyOpen);
  }

  // A folder marked read-only gets no lock file, also for the administrator, and a lock
  // file left there (a stick written while a lesson was killed, then write-protected)
  // refuses no lesson.
  void aReadOnlyFolderNeedsNoLock_data() {
    QTest::addColumn<bool>("leftBehind");
    QTest::newRow("no lock file") << false;
    QTest::newRow("a lock file left behind") << true;
  }
  void aReadOnlyFolderNeedsNoLock() {
    QFETCH(bool, leftBehind);
    QTemporaryDir folder;
    const QString lockPath = QDir(folder.path()).filePath(LessonLock::fileName());
    if (leftBehind) writeOldLock(lockPath);
    const QByteArray before = contentsOf(lockPath);
    const QFileDevice::Permissions permissions = QFile::permissions(folder.path());
    SKIP_WITHOUT_READ_ONLY_FOLDERS();
    QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const LessonLock lock(folder.path());
    QFile::setPermissions(folder.path(), permissions);
    QCOMPARE(lock.outcome(), LessonLock::NotPossible);
    QCOMPARE(QFileInfo::exists(lockPath), leftBehind);
    QCOMPARE(contentsOf(lockPath), before);
  }

  // A lock file whose process number belongs to a running program (after a hard reset,
  // another lesson in another folder) locks nothing: only a running holder does.
  void aProcessNumberInTheFileLocksNothing() {
    QTemporaryDir folder;
    writeOldLock(QDir(folder.path()).filePath(LessonLock::fileName()));
    LessonLock lock(folder.path());
    QCOMPARE(lock.outcome(), LessonLock::Held);
    QCOMPARE(LessonLock(folder.path()).outcome(), LessonLock::AlreadyOpen);
  }

  void aSecondStartLeavesTheFirstAlone() {
    QTemporaryDir folder;
    {
      QFile config(QDir(folder.path()).filePath("TAMBO.UFG"));
      QVERIFY(config.open(QIODevice::WriteOnly));
      config.write(ConfigFile::everyFlagOn().bytes());
      QFile answer(QDir(folder.path()).filePath("TAMBO_01.TXT"));
      QVERIFY(answer.open(QIODevice::WriteOnly));
      answer.write("an answer saved earlier");
    }
    const QMap<QString, QByteArray> before = folderFiles(folder.path());

    QProcess first;
    startLesson(first, folder.path());
    QTRY_COMPARE_WITH_TIMEOUT(lockHolder(folder.path()), first.processId(), 30000);

    // The second lesson says why it does not start; its box waits for the learner, who
    // is not here, so the test closes it once it has spoken.
    // The second comes in through a link to the folder, and is told of the folder by the
    // path it came by.
    QTemporaryDir elsewhere;
#ifdef Q_OS_WIN
    // A link there is a shortcut file, which no program starts in: the same folder.
    const QString byLink = folder.path();
#else
    const QString byLink = elsewhere.filePath("урок");
    QVERIFY(QFile::link(folder.path(), byLink));
#endif
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PWD", byLink);
    second.setProcessEnvironment(env);
    startLesson(second, byLink);
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += second.readAllStandardError()).contains("Урокът вече е отворен в тази папка"), 30000);
    QVERIFY2(QString::fromUtf8(said).contains(QDir::toNativeSeparators(byLink)), said.constData());
    second.kill();
    second.waitForFinished();

    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(lockHolder(folder.path()), first.processId());
    QCOMPARE(folderFiles(folder.path()), before);

    // A killed lesson leaves its lock behind; the next start takes it over and runs.
    first.kill();
    QVERIFY(first.waitForFinished());
    QVERIFY(QFile::exists(QDir(folder.path()).filePath(LessonLock::fileName())));
    QProcess third;
    startLesson(third, folder.path());
    QTRY_COMPARE_WITH_TIMEOUT(lockHolder(folder.path()), third.processId(), 30000);
    QVERIFY(!third.readAllStandardError().contains("вече е отворен"));
    third.kill();
    third.waitForFinished();
  }
};

QTEST_GUILESS_MAIN(OneLessonPerFolderTest)
#include "one_lesson_per_folder_test.moc"
