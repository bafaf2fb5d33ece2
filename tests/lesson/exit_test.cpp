// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving the lesson: the confirmation, the answers report and the end of the program.
#include "windows/lesson/velmo.h"
#include "support/read_only.h"
#include "support/lesson_files.h"
#include "support/config_file.h"
#include "windows/workbench/velmo_n.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using lesson_files::fileBytes;
using lesson_files::cp1251;

// Leaves a running lesson through its exit action with scripted message box answers, then checks
// the quit requests, the window and its timer, and the report file. Each test builds its own
// Leaving, whose constructor starts a configured lesson and fills in the answers; leave() then
// queues the replies and triggers the exit. The lesson and the tests meet in the current folder,
// where the report is written and looked for.
const QString kPlainName = "otgovori@urok.invalid";
// Both names contain an @, so the pattern *@* finds either of them and also catches a report
// written under the wrong one.
const QString kScrambledName = "kodirani.otgovori@urok.invalid";

// Both flags are written outright because everyFlagOn() has already set them: with the defaults,
// flag 12 stays 1 and flag 31 goes back to 0. Flag 12 asks for the report, flag 31 picks its name.
ConfigFile reporting(bool report = true, bool scrambled = false) {
  ConfigFile f = ConfigFile::everyFlagOn();
  f.flag(12, report ? 1 : 0);
  f.flag(31, scrambled ? 1 : 0);
  f.record(1).number = 8;
  f.record(2).number = 8;
  return f;
}

// A lesson whose learner typed answers for tasks 1 … 4, leaving with `answer`.
struct Leaving : ConfiguredLesson {
  explicit Leaving(const ConfigFile &f = reporting(), int driveType = drive::Fixed)
      : ConfiguredLesson(f.bytes(), TestLesson::storedContent(), driveType) {
    // The list index is the task number: item 2 appears in the report under "Задача 2".
    ItemList &answers = app().velmo_n().parts().List_Un3;
    answers.setItem(1, "12345");                  // five characters: left out
    answers.setItem(2, "123456");                 // six: in
    answers.setItem(3, "ред 1\r\nред 2");         // spans two lines
    answers.setItem(4, " ");                      // visited, never typed into
    // Drops the boxes recorded so far, so the counts of 1 and 2 in the tests cover the exit alone.
    box().forget();
  }
  // The answers are queued before the trigger because the boxes come up while trigger() runs. They
  // are used in order: {Yes, No} confirms the exit, then refuses to leave without a report.
  void leave(QList<msgbox::Button> answers) {
    for (msgbox::Button b : answers) box().answer(b);
    app().velmo().parts().Izhod->trigger();
  }
};

}  // namespace

class ExitTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void theReportListsAnswersLongerThanFive() {
    Leaving l;
    l.leave({msgbox::Yes});
    QCOMPARE(l.box().shown().size(), 1);
    QCOMPARE(l.box().shown().first().style, 260);
    QCOMPARE(l.quitRequests(), 1);
    // The whole file is compared, so tasks 1 and 4 must be absent, and the line break inside
    // answer 3 must survive unchanged.
    QCOMPARE(fileBytes(kPlainName),
             *codepage::encode("Има въведен текст по следните задачи:\r\nЗадача 2\r\n123456\r\nЗадача 3\r\nред 1\r\nред 2\r\n"));
    QVERIFY(!l.app().velmo().isVisible());
    // Hiding a window does not by itself stop a timer, hence the separate check.
    QVERIFY(!l.app().velmo().parts().Timer1->isEnabled());
  }

  void theScrambledFlagChoosesTheName_data() {
    QTest::addColumn<bool>("scrambled");
    QTest::addColumn<QString>("name");
    QTest::newRow("flag 31 = 0") << false << kPlainName;
    QTest::newRow("flag 31 = 1") << true << kScrambledName;
  }
  void theScrambledFlagChoosesTheName() {
    QFETCH(bool, scrambled);
    QFETCH(QString, name);
    Leaving l(reporting(true, scrambled));
    l.leave({msgbox::Yes});
    // Listing the folder also proves that no second file was written under the other name.
    QCOMPARE(QDir::current().entryList({"*@*"}, QDir::Files), QStringList({name}));
  }

  void noLeavesEverythingRunning() {
    Leaving l;
    Velmo &v = l.app().velmo();
    // Runs one timer step by hand, so the exit is refused in a lesson already under way.
    v.Timer1_Timer();
    l.leave({msgbox::No});
    QCOMPARE(l.quitRequests(), 0);
    QVERIFY(v.isVisible());
    QVERIFY(v.parts().Timer1->isEnabled());
    QCOMPARE(QDir::current().entryList({"*@*"}, QDir::Files), QStringList());
  }

  void noReportWhereTheLessonDoesNotWantOne_data() {
    QTest::addColumn<bool>("report");
    QTest::addColumn<int>("driveType");
    QTest::newRow("flag 12 = 0") << false << int(drive::Fixed);
    QTest::newRow("from a CD-ROM") << true << int(drive::CdRom);
    QTest::newRow("from a network folder") << true << int(drive::Network);
    QTest::newRow("from a RAM disk") << true << int(drive::RamDisk);
    // The counter-case: it shows that the empty folder in the other rows comes from the flag or
    // the drive, not from the set-up.
    QTest::newRow("from a USB stick: a report") << true << int(drive::Removable);
  }
  void noReportWhereTheLessonDoesNotWantOne() {
    QFETCH(bool, report);
    QFETCH(int, driveType);
    Leaving l(reporting(report), driveType);
    l.leave({msgbox::Yes});
    QCOMPARE(l.quitRequests(), 1);
    QCOMPARE(l.box().shown().size(), 1);  // no other message
    // Holds for these rows only. A fixed drive gets a report too, but the one fixed row here has
    // flag 12 off; a row with the flag on would need this condition widened.
    const bool written = report && driveType == drive::Removable;
    QCOMPARE(QDir::current().entryList({"*@*"}, QDir::Files), written ? QStringList({kPlainName}) : QStringList());
  }

  void aReportThatCannotBeWrittenIsNotLostSilently_data() {
    QTest::addColumn<QString>("cause");
    QTest::addColumn<msgbox::Button>("leaveAnyway");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only folder, the learner stays") << "read-only" << msgbox::No << "само за четене";
    QTest::newRow("read-only folder, the learner leaves anyway") << "read-only" << msgbox::Yes << "само за четене";
    // The folder deleted or its medium taken away: the drive type then reads as unknown,
    // which must not pass for "no report wanted".
    QTest::newRow("folder gone, the learner stays") << "gone" << msgbox::No << "вече не съществува";
    QTest::newRow("folder gone, the learner leaves anyway") << "gone" << msgbox::Yes << "вече не съществува";
  }
  // The first Yes confirms the exit; the failed write then raises a second box, which leaveAnyway
  // answers.
  void aReportThatCannotBeWrittenIsNotLostSilently() {
    QFETCH(QString, cause);
    QFETCH(msgbox::Button, leaveAnyway);
    QFETCH(QString, reason);
    Leaving l;
    // Path and permissions are read while the folder is intact: a deleted current folder may no
    // longer yield its path, and the permissions are needed to undo the change.
    const QString folder = QDir::currentPath();
    const QFileDevice::Permissions before = QFile::permissions(folder);
    if (cause == "gone") {
#ifdef Q_OS_WIN
      QSKIP("Windows keeps a program's current folder from being removed.");
#endif
      QVERIFY(QDir(folder).removeRecursively());
      // The lesson's drive type is a value set by the test, so deleting the folder does not change
      // it.
      l.lesson->setDriveType(drive::Unknown);
    } else {
      SKIP_WITHOUT_READ_ONLY_FOLDERS();
      // Without the write permission no file can be created in the folder; the execute permission
      // stays so that it can still be entered.
      QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    l.leave({msgbox::Yes, leaveAnyway});
    // Restored before the first check, because a failing QCOMPARE returns at once and would leave
    // the folder read-only.
    if (cause != "gone") QFile::setPermissions(folder, before);
    QCOMPARE(l.box().shown().size(), 2);
    const QString told = l.box().shown().at(1).text;
    QVERIFY2(told.contains(kPlainName) && told.contains(reason), qPrintable(told));
    QVERIFY(told.endsWith("Желаете ли все пак изход от урока?"));
    // The mask keeps the low four bits, which hold the set of buttons, and ignores the rest of the
    // style.
    QCOMPARE(l.box().shown().at(1).style & 0xF, int(msgbox::YesNo));
    QCOMPARE(l.quitRequests(), leaveAnyway == msgbox::Yes ? 1 : 0);
    QCOMPARE(l.app().velmo().isVisible(), leaveAnyway == msgbox::No);
  }

  void aLaterExitReplacesTheReport() {
    Leaving l;
    l.folder.write(kPlainName, "an earlier run's report, much longer than the new one will be ..........");
    l.leave({msgbox::Yes});
    // A report appended to the old file would fail here, since the earlier text would still come
    // first.
    QVERIFY(fileBytes(kPlainName).startsWith(*codepage::encode("Има въведен текст")));
    QVERIFY(!fileBytes(kPlainName).contains("earlier"));
  }
};

QTEST_MAIN(ExitTest)
#include "exit_test.moc"
