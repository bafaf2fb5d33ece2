// SPDX-License-Identifier: GPL-3.0-or-later
// Emptying the class's lesson folders between two classes: everything the lesson wrote is
// in the archive, checked, before anything goes; what a lesson still open, a learner's
// link or a file changed since holds is left where it is.
#include "model/class_reset.h"
#include "support/class_fixture.h"
#include "support/process.h"
#include "support/test_lesson.h"
#include "ui/untrusted_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace class_answers;
using classfixture::cp1251;
using classfixture::put;

namespace {

QByteArray contentsOf(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

QStringList filesIn(const QString &folder) {
  return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The answers a collection reads, learner by learner.
QStringList answersOf(const Class &c) {
  QStringList out;
  for (const Learner &l : c.learners) {
    for (auto it = l.answers.cbegin(); it != l.answers.cend(); ++it)
      out << QStringLiteral("%1 %2: %3").arg(l.name).arg(it.key()).arg(it.value().text);
  }
  return out;
}

}  // namespace

class ClassResetTest : public QObject {
  Q_OBJECT

  Lesson lesson_;
  std::unique_ptr<QTemporaryDir> scratch_;
  QString home_;

  // /home with two learners who saved answers, left a report and a journal, and kept the
  // configuration; and the teacher's home, with a configuration only.
  void writeHomes() {
    put(home_ + "/ana/Velmo/TAMBO_01.TXT", cp1251("отговор на Ана"));
    put(home_ + "/ana/Velmo/otgovori@urok.invalid", classfixture::cp1251(classfixture::report({{2, "в отчета"}})));
    put(home_ + "/ana/Velmo/TAMBO.jrn.old", "journal bytes");
    put(home_ + "/ana/Velmo/TAMBO.UFG", QByteArray(600, '\0'));
    put(home_ + "/ana/Velmo/notes.txt", "not the lesson's");
    put(home_ + "/boris/Velmo/TAMBO_03.TXT", cp1251("на Борис"));
    put(home_ + "/teacher/TAMBO.UFG", QByteArray(600, '\0'));
  }

 private Q_SLOTS:
  void initTestCase() { lesson_ = Lesson::of(TestLesson::storedContent()); }
  void init() {
    scratch_ = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch_->isValid());
    home_ = scratch_->filePath("home");
    writeHomes();
  }

  // The archive holds what the folders held, as the collection reads it; the folders keep
  // their configuration and what is not the lesson's.
  void theFoldersAreArchivedThenEmptied() {
    const Class before = collect({home_}, lesson_);
    const QString archive = scratch_->filePath("отговори-pc07-2026-12-14.tar.gz");
    const class_reset::Outcome done = class_reset::reset({home_}, archive, lesson_);
    QCOMPARE(done.error, QString());
    QVERIFY(done.kept.isEmpty());
    QCOMPARE(done.learners, 2);
    QCOMPARE(done.archived, 4);
    QCOMPARE(done.removed, 4);
    QCOMPARE(filesIn(home_ + "/ana/Velmo"), QStringList({"TAMBO.UFG", "notes.txt"}));
    QCOMPARE(filesIn(home_ + "/boris/Velmo"), QStringList());
    QCOMPARE(contentsOf(home_ + "/teacher/TAMBO.UFG"), QByteArray(600, '\0'));

    const Class archived = collect({archive}, lesson_);
    QVERIFY(!answersOf(before).isEmpty());
    QCOMPARE(answersOf(archived), answersOf(before));
    QCOMPARE(archived.learners[0].name, QString("ana"));
    // A second reset finds nothing to archive and removes nothing.
    const class_reset::Outcome again = class_reset::reset({home_}, scratch_->filePath("second.tar.gz"), lesson_);
    QVERIFY(again.error.contains("нищо не е изтрито"));
    QVERIFY(!QFileInfo::exists(scratch_->filePath("second.tar.gz")));
  }

  // Whatever goes wrong with the archive, nothing is removed.
  void aFaultyArchiveRemovesNothing_data() {
    QTest::addColumn<QString>("archive");  // below the scratch folder
    QTest::addColumn<QString>("why");
    QTest::newRow("already there") << "old.tar.gz" << "вече го има";
    QTest::newRow("inside a folder it empties") << "home/ana/Velmo/a.tar.gz" << "вътре в прочетената папка";
    QTest::newRow("not a .tar.gz") << "answers.zip" << "трябва да е .tar.gz";
    QTest::newRow("no such folder") << "gone/a.tar.gz" << "не може да се създаде";
    QTest::newRow("a link where it would go") << "link.tar.gz" << "вече го има";
  }
  void aFaultyArchiveRemovesNothing() {
    QFETCH(QString, archive);
    QFETCH(QString, why);
    put(scratch_->filePath("old.tar.gz"), "an older archive");
    QVERIFY(QFile::link(scratch_->filePath("elsewhere.tar.gz"), scratch_->filePath("link.tar.gz")));
    const class_reset::Outcome done = class_reset::reset({home_}, scratch_->filePath(archive), lesson_);
    QVERIFY2(done.error.contains(why), qPrintable(done.error));
    QCOMPARE(done.removed, 0);
    QCOMPARE(filesIn(home_ + "/ana/Velmo").size(), 5);
    QCOMPARE(filesIn(home_ + "/boris/Velmo").size(), 1);
    QCOMPARE(contentsOf(scratch_->filePath("old.tar.gz")), QByteArray("an older archive"));
    QVERIFY(!QFileInfo::exists(scratch_->filePath("elsewhere.tar.gz")));
  }

  // A lesson still open in a folder keeps that folder's files (archived all the same), and
  // no lesson starts there while the folder is emptied.
  void aLessonOpenKeepsItsFolder() {
    const QByteArray lockPath = QFile::encodeName(home_ + "/ana/Velmo/velmo.lock");
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const QString archive = scratch_->filePath("a.tar.gz");
    const class_reset::Outcome done = class_reset::reset({home_}, archive, lesson_);
    ::close(fd);
    QCOMPARE(done.error, QString());
    QCOMPARE(done.archived, 4);
    QCOMPARE(done.removed, 1);
    QCOMPARE(done.kept.size(), 3);
    QVERIFY(done.kept[0].reason.contains("урокът е отворен в тази папка"));
    QCOMPARE(filesIn(home_ + "/ana/Velmo").size(), 6);  // the lock file too
    QCOMPARE(filesIn(home_ + "/boris/Velmo"), QStringList());
  }

  // A learner's link named like an answer is neither followed into the archive nor
  // removed, and what it points at is untouched; a FIFO does not stop the reset.
  void aLearnersLinkOrFifoIsLeft() {
    put(scratch_->filePath("system-file"), "root's secret");
    QVERIFY(QFile::link(scratch_->filePath("system-file"), home_ + "/boris/Velmo/TAMBO_04.TXT"));
    QCOMPARE(::mkfifo(QFile::encodeName(home_ + "/boris/Velmo/TAMBO_05.TXT").constData(), 0644), 0);
    const QString archive = scratch_->filePath("a.tar.gz");
    const class_reset::Outcome done = class_reset::reset({home_}, archive, lesson_);
    QCOMPARE(done.error, QString());
    QCOMPARE(done.removed, 4);
    QCOMPARE(filesIn(home_ + "/boris/Velmo"), QStringList({"TAMBO_04.TXT", "TAMBO_05.TXT"}));
    QCOMPARE(contentsOf(scratch_->filePath("system-file")), QByteArray("root's secret"));
    QVERIFY(!answersOf(collect({archive}, lesson_)).join('\n').contains("secret"));
    QStringList kept;
    for (const Unreadable &k : done.kept) kept << k.file + ": " + k.reason;
    QCOMPARE(kept.size(), 2);
  }

  // A file written again after it was read is not the file archived: it stays.
  void aFileChangedSinceItWasReadStays() {
    const untrusted::Folder folder = untrusted::Folder::open(home_ + "/boris/Velmo");
    QVERIFY(folder.isOpen());
    const QList<untrusted::Entry> entries = folder.entries();
    QCOMPARE(entries.size(), 1);
    const untrusted::FileRead read = folder.read(entries[0], 1 << 20);
    QVERIFY(read.bytes);
    put(home_ + "/boris/Velmo/TAMBO_03.TXT", cp1251("на Борис, дописано"));
    QVERIFY(folder.remove(entries[0], read).contains("променил"));
    QCOMPARE(contentsOf(home_ + "/boris/Velmo/TAMBO_03.TXT"), cp1251("на Борис, дописано"));
    const untrusted::FileRead again = folder.read(entries[0], 1 << 20);
    QCOMPARE(folder.remove(entries[0], again), QString());
    QVERIFY(!QFileInfo::exists(home_ + "/boris/Velmo/TAMBO_03.TXT"));
  }

  // The command: its report and its exit codes.
  void theCommandResetsTheClass() {
    const QString archive = scratch_->filePath("a.tar.gz");
    const Finished run = runProgram(QStringLiteral(NASTROJKA_PATH), {"reset", archive, home_});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains("Архивирани са 4 файла от 2 ученици в „" + archive + "“; изтрити са 4 от тях."), qPrintable(run.err));
    const Finished again = runProgram(QStringLiteral(NASTROJKA_PATH), {"reset", archive, home_});
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.err.startsWith("Нищо не е изтрито: "), qPrintable(again.err));
    const Finished wrong = runProgram(QStringLiteral(NASTROJKA_PATH), {"reset", archive});
    QCOMPARE(wrong.exitCode, 2);
    QVERIFY(wrong.err.contains("Командата reset иска архив и поне една папка."));
  }
};

QTEST_MAIN(ClassResetTest)
#include "class_reset_test.moc"
