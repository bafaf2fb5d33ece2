// SPDX-License-Identifier: GPL-3.0-or-later
// The typing journal in the running lesson: typed answers outlive a lesson that did not
// end cleanly and come back on the next start in the same folder, when the learner says so.
#include "app/typing_journal.h"
#include "model/journal.h"
#include "support/read_only.h"
#include "support/input.h"
#include "support/workbench.h"
#include "widgets/controls.h"

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

const QString kFound = "Намерени са отговори от урок, който не е завършил нормално";

QByteArray contentsOf(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Types into the answer field as the learner does: the field gets the focus, keys go
// where the focus is.
void typeAnswer(Velmo_n &w, const QString &text) {
  QApplication::setActiveWindow(&w);
  w.parts().Text_Un[0]->setFocus(Qt::MouseFocusReason);
  QVERIFY(w.parts().Text_Un[0]->hasFocus());
  const QStringList lines = text.split('\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    input::type(QApplication::focusWidget(), lines[i]);
  }
}

// What was typed into tasks 1 and 3 of a lesson that then ended without "Изход": its
// application object destroyed, as a crash leaves things.
struct Interrupted {
  Workbench bench;
  QString task1, task3;

  Interrupted() {
    bench.choose(1);
    typeAnswer(bench.w(), QStringLiteral("Рефлексивна, антисиметрична"));
    task1 = bench.w().parts().Text_Un[0]->text();
    bench.choose(3, {msgbox::Yes});
    typeAnswer(bench.w(), QStringLiteral("a ≤ b; α < β"));
    task3 = bench.w().parts().Text_Un[0]->text();
    // The last keys are journaled by the clock's next due moment.
    bench.app().journal().settle();
    bench.lesson.reset();
  }
  QString journalPath() const { return bench.folder.dir.filePath("TAMBO.jrn"); }
};

}  // namespace

class JournalRestoreTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void aRestoreBringsBackEveryAnswer() {
    Interrupted run;
    QVERIFY(QFileInfo::exists(run.journalPath()));
    QVERIFY(!run.task1.isEmpty());

    TestLesson next;
    next.box().answer(msgbox::Yes);
    next.start();
    QCOMPARE(next.box().shown().size(), 1);
    const QString question = next.box().shown().first().text;
    QVERIFY2(question.startsWith(kFound) && question.contains(", 2 задачи). Да бъдат ли възстановени?"), qPrintable(question));
    QCOMPARE(next.app().session().answers.value(1), run.task1);
    QCOMPARE(next.app().session().answers.value(3), run.task3);

    // The workbench shows them as if they had just been typed.
    next.box().forget();
    next.app().velmo().mnu_Wyprosi_Click();
    QVERIFY2(next.box().shown().isEmpty(), qPrintable(next.box().shown().value(0).text));
    QCOMPARE(next.app().velmo_n().parts().Tekusha_Zadacha, qint16(1));
    QCOMPARE(next.app().velmo_n().parts().Text_Un[0]->text(), run.task1);

    // A clean end reports them and removes the journal.
    next.box().answer(msgbox::Yes);
    next.app().velmo().Izhod_Click();
    QVERIFY(!QFileInfo::exists(run.journalPath()));
    QVERIFY(!QFileInfo::exists(run.journalPath() + ".old"));
    // Task 3's answer does not fit the code page: the report is UTF-8 after its mark.
    const QByteArray report = contentsOf(run.bench.folder.dir.filePath("otgovori@urok.invalid"));
    QVERIFY(report.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(report.mid(3));
    QVERIFY2(text.contains("Задача 1\r\n" + run.task1 + "\r\n"), qPrintable(text));
    QVERIFY2(text.contains("Задача 3\r\n" + run.task3 + "\r\n"), qPrintable(text));
  }

  // A second crash right after "Да", before any key: the journal already holds every
  // restored answer, also after a switch to another restored task without typing.
  void aSecondCrashAfterARestoreLosesNothing_data() {
    QTest::addColumn<bool>("switchTask");
    QTest::newRow("at once") << false;
    QTest::newRow("after a switch to task 3") << true;
  }
  void aSecondCrashAfterARestoreLosesNothing() {
    QFETCH(bool, switchTask);
    Interrupted run;
    {
      TestLesson next;
      next.box().answer(msgbox::Yes);
      next.start();
      if (switchTask) {
        next.app().velmo().mnu_Wyprosi_Click();
        next.box().answer(msgbox::Yes);
        controls::selectRow(next.app().velmo_n().parts().List_Un[1], 2);
        QCOMPARE(next.app().velmo_n().parts().Text_Un[0]->text(), run.task3);
      }
      // Killed here: destroyed without "Изход".
    }
    const journal::Read read = journal::parse(contentsOf(run.journalPath()), "TAMBO");
    QVERIFY(read.ok());
    QMap<int, QString> journaled;
    for (const journal::Entry &e : read.record.entries) journaled.insert(e.task, e.text);
    QCOMPARE(journaled.value(1), run.task1);
    QCOMPARE(journaled.value(3), run.task3);

    TestLesson third;
    third.box().answer(msgbox::Yes);
    third.start();
    QCOMPARE(third.app().session().answers.value(1), run.task1);
    QCOMPARE(third.app().session().answers.value(3), run.task3);
  }

  // The real question runs its own event loop: the lesson window paints behind it and the
  // workbench is built while it is up. The answers it restores still reach the field.
  void theWorkbenchBuiltBehindTheQuestionShowsTheRestoredAnswer() {
    Interrupted run;
    TestLesson next;
    bool builtMeanwhile = false;
    next.box().whileShown([&](const QString &) {
      QVERIFY(QTest::qWaitForWindowExposed(&next.app().velmo()));
      next.app().velmo().repaint();
      QCoreApplication::sendPostedEvents();
      builtMeanwhile = next.app().hasVelmo_n();
    });
    next.box().answer(msgbox::Yes);
    next.start();
    QVERIFY(builtMeanwhile);
    next.box().whileShown({});
    next.app().velmo().mnu_Wyprosi_Click();
    QCOMPARE(next.app().velmo_n().parts().Tekusha_Zadacha, qint16(1));
    QCOMPARE(next.app().velmo_n().parts().Text_Un[0]->text(), run.task1);
  }

  // The journal goes only once the report on disk holds what it holds: a report that
  // was not written, or answers it leaves out (5 characters or fewer), set it aside.
  void theJournalGoesOnlyWithAReportThatHoldsIt_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("reportWritable");
    QTest::addColumn<bool>("kept");
    QTest::newRow("reported") << "Рефлексивна релация" << true << false;
    QTest::newRow("too short for the report") << "a<b" << true << true;
    QTest::newRow("the report failed, leaving anyway") << "Рефлексивна релация" << false << true;
  }
  void theJournalGoesOnlyWithAReportThatHoldsIt() {
    QFETCH(QString, typed);
    QFETCH(bool, reportWritable);
    QFETCH(bool, kept);
    Workbench b;
    typeAnswer(b.w(), typed);
    // A report that cannot replace the one there: a read-only file of its name.
    if (!reportWritable) {
      b.folder.write("otgovori@urok.invalid", "an earlier report");
      QVERIFY(QFile::setPermissions(b.folder.dir.filePath("otgovori@urok.invalid"), QFileDevice::ReadOwner));
    }
    b.w().mnu_IzhodN_Click();
    b.box().answer(msgbox::Yes);
    if (!reportWritable) b.box().answer(msgbox::Yes);
    b.app().velmo().Izhod_Click();
    const QStringList aside = QDir(b.folder.dir.path()).entryList({"TAMBO.jrn.*.old"}, QDir::Files);
    QVERIFY(!QFileInfo::exists(b.folder.dir.filePath("TAMBO.jrn")));
    QCOMPARE(aside.size(), kept ? 1 : 0);
    if (kept) {
      const journal::Read read = journal::parse(contentsOf(b.folder.dir.filePath(aside.first())), "TAMBO");
      QVERIFY(read.ok());
      QCOMPARE(read.record.entries.value(0).text, typed);
    }
  }

  // Answers to tasks the configuration no longer offers are said in the question and
  // kept: the report cannot hold them, so the journal is set aside at "Изход".
  void answersToTasksNoLongerOfferedAreKept() {
    LessonFolder folder;
    ConfigFile three = eightTasks();
    three.record(1).number = 3;
    folder.write("TAMBO.UFG", three.bytes());
    journal::Record r;
    r.identity = "TAMBO";
    r.written = QDateTime(QDate(2026, 12, 13), QTime(10, 15, 2));
    r.entries = {{1, "първата задача", r.written}, {2, "втората задача", r.written},
                 {5, "петата задача", r.written}, {8, "осмата задача", r.written}};
    folder.write("TAMBO.jrn", journal::format(r));
    TestLesson lesson;
    lesson.box().answer(msgbox::Yes);
    lesson.start();
    QCOMPARE(lesson.box().shown().size(), 1);
    const QString question = lesson.box().shown().first().text;
    QVERIFY2(question.contains("4 задачи). Задачи 5 и 8 не се предлагат в този урок"), qPrintable(question));
    QCOMPARE(lesson.app().session().answers.value(1), QString("първата задача"));

    lesson.box().answer(msgbox::Yes);
    lesson.app().velmo().Izhod_Click();
    const QStringList aside = QDir(folder.dir.path()).entryList({"TAMBO.jrn.*.old"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    const journal::Read kept = journal::parse(contentsOf(folder.dir.filePath(aside.first())), "TAMBO");
    QVERIFY(kept.ok());
    QStringList texts;
    for (const journal::Entry &e : kept.record.entries) texts << e.text;
    QVERIFY2(texts.contains("петата задача") && texts.contains("осмата задача"), qPrintable(texts.join(", ")));
  }

  // The journal says where and by whom it was written; a journal copied in from another
  // folder or account is said to be one in the question, and can still be restored.
  void aJournalFromElsewhereIsSaidToBe_data() {
    QTest::addColumn<QString>("folder");  // "here" for this lesson's folder
    QTest::addColumn<QString>("user");    // "me" for the account the test runs as
    QTest::addColumn<QString>("said");    // empty: no warning
    QTest::newRow("its own") << "here" << "me" << "";
    QTest::newRow("written before folders were recorded") << "" << "" << "";
    QTest::newRow("another folder") << "/media/иван/USB/Velmo" << "me"
                                    << "Внимание: записът е направен в друга папка („/media/иван/USB/Velmo“) и може да не е ваш.";
    QTest::newRow("another account") << "here" << "мария"
                                     << "Внимание: записът е направен от потребителя „мария“, а урокът сега е пуснат от „%me“.";
    QTest::newRow("both") << "/home/мария/Velmo" << "мария"
                          << "Внимание: записът е направен в друга папка („/home/мария/Velmo“) от потребителя „мария“, а "
                             "урокът сега е пуснат от „%me“.";
  }
  void aJournalFromElsewhereIsSaidToBe() {
    QFETCH(QString, folder);
    QFETCH(QString, user);
    QFETCH(QString, said);
    // What this lesson's own journal records.
    Interrupted run;
    const journal::Read own = journal::parse(contentsOf(run.journalPath()), "TAMBO");
    QVERIFY(own.ok());
    QCOMPARE(own.record.folder, QFileInfo(run.bench.folder.dir.path()).canonicalFilePath());
    QVERIFY(!own.record.user.isEmpty());

    journal::Record copied = own.record;
    copied.folder = folder == "here" ? own.record.folder : folder;
    copied.user = user == "me" ? own.record.user : user;
    run.bench.folder.write("TAMBO.jrn", journal::format(copied));
    said.replace("%me", own.record.user);

    TestLesson next;
    next.box().answer(msgbox::Yes);
    next.start();
    QCOMPARE(next.box().shown().size(), 1);
    const QString question = next.box().shown().first().text;
    QVERIFY2(question.endsWith(" Да бъдат ли възстановени?"), qPrintable(question));
    if (said.isEmpty())
      QVERIFY2(!question.contains("Внимание"), qPrintable(question));
    else
      QVERIFY2(question.contains("2 задачи). " + said + " Да бъдат ли"), qPrintable(question));
    // Said, not refused: the learner may know it is theirs.
    QCOMPARE(next.app().session().answers.value(3), run.task3);
  }

  void noKeepsTheJournalBesideTheLesson() {
    Interrupted run;
    const QByteArray journaled = contentsOf(run.journalPath());
    run.bench.folder.write("TAMBO.jrn.old", "an older journal");

    TestLesson next;
    next.box().answer(msgbox::No);
    next.start();
    QCOMPARE(next.box().shown().size(), 1);
    QCOMPARE(next.app().session().answers.value(1), QString(" "));
    QVERIFY(!QFileInfo::exists(run.journalPath()));
    // Set aside under the time it was written, beside the one set aside before.
    const journal::Read read = journal::parse(journaled, "TAMBO");
    QVERIFY(read.ok());
    const QString kept = run.journalPath() + "." + read.record.written.toString("yyyy-MM-dd-HHmm") + ".old";
    QCOMPARE(contentsOf(kept), journaled);
    QCOMPARE(contentsOf(run.journalPath() + ".old"), QByteArray("an older journal"));
    // The teacher can read what was typed.
    QVERIFY(QString::fromUtf8(journaled).contains(run.task3));

    // A second "Не", for a journal written in the same minute, keeps the first as well.
    journal::Record later = read.record;
    later.entries = {{2, QStringLiteral("по-късен урок"), later.written}};
    run.bench.folder.write("TAMBO.jrn", journal::format(later));
    TestLesson third;
    third.box().answer(msgbox::No);
    third.start();
    QCOMPARE(contentsOf(kept), journaled);
    const QStringList asideNow = QDir(run.bench.folder.dir.path()).entryList({"TAMBO.jrn.*.old"}, QDir::Files);
    QCOMPARE(asideNow.size(), 2);
  }

  void aJournalThatCannotBeTrustedIsKeptAndToldOf_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    journal::Record r;
    r.identity = "TAMBO";
    r.written = QDateTime(QDate(2026, 12, 13), QTime(10, 15, 2));
    r.entries = {{2, QStringLiteral("отговор"), r.written}};
    const QByteArray good = journal::format(r);
    r.identity = "DROBI";
    QTest::newRow("cut short") << good.left(good.size() - 10) << journal::reason(journal::Fault::CutShort);
    QTest::newRow("another lesson") << journal::format(r) << journal::reason(journal::Fault::OtherLesson);
    QTest::newRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00\x00", 10) << journal::reason(journal::Fault::NotText);
    QTest::newRow("too large") << QByteArray(journal::kMaxBytes + 1, 'a') << journal::reason(journal::Fault::TooLarge);
  }
  void aJournalThatCannotBeTrustedIsKeptAndToldOf() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    LessonFolder folder;
    folder.write("TAMBO.UFG", eightTasks().bytes());
    folder.write("TAMBO.jrn", bytes);
    TestLesson next;
    next.start();
    QCOMPARE(next.box().shown().size(), 1);
    const QString told = next.box().shown().first().text;
    QVERIFY2(told.contains("не могат да бъдат прочетени: " + reason) && told.contains("„TAMBO.jrn.2"), qPrintable(told));
    const QStringList aside = QDir(folder.dir.path()).entryList({"TAMBO.jrn.*.old"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY(told.contains("„" + aside.first() + "“"));
    QCOMPARE(contentsOf(folder.dir.filePath(aside.first())), bytes);
    QVERIFY(!QFileInfo::exists(folder.dir.filePath("TAMBO.jrn")));
    QCOMPARE(next.app().session().answers.value(2), QString(" "));
  }

  // Where nothing may be saved, nothing is journaled and nothing is offered.
  // A lesson that ends by a logout or a crash before any key leaves nothing to restore,
  // whether the workbench was opened or only built.
  void aLessonEndedBeforeAnyKeyLeavesNothingToRestore_data() {
    QTest::addColumn<bool>("opened");
    QTest::newRow("workbench only built") << false;
    QTest::newRow("workbench opened and left") << true;
  }
  void aLessonEndedBeforeAnyKeyLeavesNothingToRestore() {
    QFETCH(bool, opened);
    LessonFolder folder;
    folder.write("TAMBO.UFG", eightTasks().bytes());
    {
      TestLesson lesson;
      lesson.start();
      Velmo_n &w = lesson.app().velmo_n();
      if (opened) {
        lesson.app().velmo().mnu_Wyprosi_Click();
        QVERIFY(w.isVisible());
        w.parts().mnu_IzhodN->trigger();
        QVERIFY(!w.isVisible());
      }
      lesson.app().journal().writeNow();  // the logout's last write
    }
    const journal::Read read = journal::parse(contentsOf(folder.dir.filePath("TAMBO.jrn")), "TAMBO");
    QVERIFY(read.ok());
    QVERIFY(read.record.entries.isEmpty());
    TestLesson next;
    next.start();
    QVERIFY2(next.box().shown().isEmpty(), qPrintable(next.box().shown().value(0).text));
  }

  void noJournalWhereSavingIsForbidden() {
    LessonFolder folder;
    folder.write("TAMBO.UFG", eightTasks().bytes());
    folder.write("TAMBO.jrn", "left by a lesson copied from elsewhere");
    TestLesson lesson(TestLesson::storedContent(), drive::CdRom);
    lesson.start();
    QVERIFY(lesson.box().shown().isEmpty());
    lesson.app().velmo().mnu_Wyprosi_Click();
    typeAnswer(lesson.app().velmo_n(), "abc");
    lesson.app().journal().settle();
    QCOMPARE(lesson.app().journal().writes(), 0);
    QCOMPARE(contentsOf(folder.dir.filePath("TAMBO.jrn")), QByteArray("left by a lesson copied from elsewhere"));
  }

  // A journal that stops being writable while the learner types is told in the
  // workbench's title, never in a box that would take the next keys: every letter lands
  // in the answer, and the note goes once writes work again.
  void aFailedWriteNeverTakesTheKeyboard() {
    Workbench b;
    const QString folder = b.folder.dir.path();
    SKIP_WITHOUT_READ_ONLY_FOLDERS();
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    typeAnswer(b.w(), "Транзитив");
    b.app().journal().settle();
    input::type(QApplication::focusWidget(), "ността означава");
    b.app().journal().settle();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(b.box().shown().isEmpty(), qPrintable(b.questions().value(0)));
    QCOMPARE(b.w().parts().Text_Un[0]->text(), QString("Транзитивността означава"));
    QVERIFY2(b.w().windowTitle().contains("Файлът „TAMBO.jrn“ не е записан"), qPrintable(b.w().windowTitle()));

    input::type(QApplication::focusWidget(), "!");
    b.app().journal().settle();
    QCOMPARE(b.w().windowTitle(), QString("Комбиниран урок - задачи + речник"));
    const journal::Read read = journal::parse(contentsOf(b.folder.dir.filePath("TAMBO.jrn")), "TAMBO");
    QVERIFY(read.ok());
    QCOMPARE(read.record.entries.value(0).text, QString("Транзитивността означава!"));
  }

  // A folder that can be seen not to take the journal is told once at the start, before
  // the learner types.
  void anUnwritableFolderIsToldAtTheStart() {
    LessonFolder folder;
    folder.write("TAMBO.UFG", eightTasks().bytes());
    SKIP_WITHOUT_READ_ONLY_FOLDERS();
    QVERIFY(QFile::setPermissions(folder.dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    TestLesson lesson;
    lesson.start();
    QFile::setPermissions(folder.dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(lesson.box().shown().size(), 1);
    QVERIFY2(lesson.box().shown().first().text.startsWith("Файлът „TAMBO.jrn“ не е записан: папката"),
             qPrintable(lesson.box().shown().first().text));
  }

  // The moments an answer is settled write the journal at once.
  void settledAnswersAreJournaledAtOnce_data() {
    QTest::addColumn<QString>("moment");
    QTest::newRow("another task") << "another task";
    QTest::newRow("back to the lesson") << "back to the lesson";
    QTest::newRow("time up") << "time up";
  }
  void settledAnswersAreJournaledAtOnce() {
    QFETCH(QString, moment);
    Workbench b;
    typeAnswer(b.w(), "x < y");
    QCOMPARE(b.app().journal().writes(), 0);
    if (moment == "another task") b.choose(3, {msgbox::Yes});
    if (moment == "back to the lesson") b.w().mnu_IzhodN_Click();
    if (moment == "time up") b.ticks(210);
    QVERIFY(b.app().journal().writes() >= 1);
    const journal::Read read = journal::parse(contentsOf(b.folder.dir.filePath("TAMBO.jrn")), "TAMBO");
    QVERIFY(read.ok());
    QCOMPARE(read.record.entries.size(), 1);
    QCOMPARE(read.record.entries.first().text, QString("x < y"));
  }
};

QTEST_MAIN(JournalRestoreTest)
#include "journal_restore_test.moc"
