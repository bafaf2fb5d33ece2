// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/config_flags.h"
#include "support/process.h"
#include "windows/lesson/velmo.h"
#include "profile.h"
#include "support/config_file.h"
#include "support/test_lesson.h"
#include "windows/workbench/velmo_n.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <QProcess>
#include <QTest>

namespace {

QString demoProfile() {
  QFile f(QStringLiteral(DEMO_PROFILE));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

Finished runTool(const QStringList &args) { return runProgram(QStringLiteral(NASTROJKA_PATH), args); }

}  // namespace

class NastrojkaTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The profiles the program ships are ones the setup tool has nothing to say against,
  // and the classroom one does what "Ход на урока" says: all eight tasks listed, task 4
  // (for learners who are ahead) asks first, every hint comes within its task's time.
  void theShippedProfilesRaiseNoDoubt_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("demo") << QString(DEMO_PROFILE);
    QTest::newRow("classroom") << QFileInfo(QString(DEMO_PROFILE)).dir().filePath("classroom.ini");
  }
  void theShippedProfilesRaiseNoDoubt() {
    QFETCH(QString, file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const nastrojka::Parsed parsed = nastrojka::parse(QString::fromUtf8(f.readAll()));
    QVERIFY2(parsed.errors.isEmpty() && parsed.warnings.isEmpty(), qPrintable((parsed.errors + parsed.warnings).join('\n')));
    QVERIFY(parsed.profile);
    const nastrojka::Profile &p = *parsed.profile;
    const QStringList doubts = nastrojka::doubtsOf(p, nastrojka::lessonFacts(TestLesson::storedContent())).all();
    QVERIFY2(doubts.isEmpty(), qPrintable(doubts.join('\n')));
    for (int t = 1; t <= p.offered; ++t) {
      const nastrojka::Task &task = p.tasks[size_t(t)];
      QVERIFY2(nastrojka::hintSeconds(task.level, task.hint, task.time) < nastrojka::effectiveSeconds(task.level, task.time),
               qPrintable(QString("task %1").arg(t)));
    }
    QVERIFY(p.tasks[4].level >= 2);
    if (file.endsWith("classroom.ini")) {
      QCOMPARE(p.listed, 8);
      QCOMPARE(p.flags[23], 0);  // "Ход на урока" holds the keys
      for (int t = 1; t <= 8; ++t) {
        const nastrojka::Task &task = p.tasks[size_t(t)];
        QCOMPARE(nastrojka::effectiveSeconds(task.level, task.time), 600);
        QCOMPARE(nastrojka::hintSeconds(task.level, task.hint, task.time), 240);
      }
    }
  }

  void demoProfileRoundTrips() {
    const nastrojka::Parsed parsed = nastrojka::parse(demoProfile());
    QVERIFY2(parsed.errors.isEmpty(), qPrintable(parsed.errors.join('\n')));
    QVERIFY(parsed.warnings.isEmpty());
    const QByteArray file = nastrojka::fileOf(*parsed.profile);
    QCOMPARE(file.size(), 600);
    QStringList notes;
    const QString printed = nastrojka::format(nastrojka::profileOf(file, &notes));
    QVERIFY(notes.isEmpty());
    const nastrojka::Parsed again = nastrojka::parse(printed);
    QVERIFY2(again.errors.isEmpty(), qPrintable(again.errors.join('\n')));
    QCOMPARE(nastrojka::fileOf(*again.profile), file);
  }

  void theToolWritesAndShows() {
    LessonFolder folder;
    Finished r = runTool({"write", DEMO_PROFILE});
    QCOMPARE(r.exitCode, 0);
    QFile written("TAMBO.UFG");
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray first = written.readAll();
    QCOMPARE(first.size(), 600);

    r = runTool({"show", "TAMBO.UFG"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.contains("identity = TAMBO"));
    folder.write("printed.ini", r.out.toUtf8());
    QCOMPARE(runTool({"write", "printed.ini", "again.UFG"}).exitCode, 0);
    QFile again("again.UFG");
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), first);
  }

  void theDemoUnlocksTheWholeLesson() {
    ConfiguredLesson lesson(nastrojka::fileOf(*nastrojka::parse(demoProfile()).profile));
    QVERIFY(lesson.box().shown().isEmpty());
    Velmo &v = lesson.app().velmo();
    QVERIFY(v.parts().List_Ur0->isEnabled());
    QVERIFY(v.parts().mnu_Wyprosi->isEnabled());
    QVERIFY(v.parts().mnu_Fokus->isEnabled());
    for (int i = 1; i <= 9; ++i) QVERIFY(v.parts().Sydyrv_pla[i]->isEnabled());
    Velmo_n &w = lesson.app().velmo_n();
    QCOMPARE(w.parts().List_Un[1]->count(), 5);
    QCOMPARE(w.parts().mnu_All_zadachi->text(), QString("+ 3 задачи"));
    QVERIFY(w.parts().mnu_All_zadachi->isEnabled());
    QVERIFY(w.parts().List_Un[0]->isEnabled());
  }

  void refusals_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("message");
    const QString lesson = "[lesson]\nidentity = TAMBO\n";
    QTest::newRow("flag 41") << lesson + "[flags]\n41 = 1\n" << "„[flags] 41“ трябва да е цяло число от 1 до 40";
    QTest::newRow("flag 0") << lesson + "[flags]\n0 = 1\n" << "„[flags] 0“ трябва да е цяло число от 1 до 40";
    QTest::newRow("flag value 2") << lesson + "[flags]\n7 = 2\n" << "„[flags] 7“ трябва да е цяло число от 0 до 1";
    QTest::newRow("task time beyond 16 bits") << lesson + "[tasks]\n3 = 1, 5, 40000\n"
                                              << "„[tasks] 3, време“ трябва да е цяло число от -32768 до 32767";
    QTest::newRow("factor beyond 16 bits") << lesson + "[points]\n2 = -32769\n"
                                           << "„[points] 2“ трябва да е цяло число от -32768 до 32767";
    QTest::newRow("not a number") << lesson + "[tasks]\noffered = осем\n" << "„offered“ трябва да е цяло число";
    QTest::newRow("identity too long") << "[lesson]\nidentity = ABCDEFGHIJKLMNOP\n" << "„identity“ трябва да е до 15 знака";
    QTest::newRow("identity outside the code page") << "[lesson]\nidentity = A≤B\n" << "„identity“ трябва да е до 15 знака";
    QTest::newRow("no identity") << "[lesson]\nversion = 96\n" << "липсва „identity“";
    QTest::newRow("unknown section") << lesson + "[colours]\n" << "непознат раздел [colours]";
    QTest::newRow("task with two values") << lesson + "[tasks]\n1 = 1, 5\n" << "[tasks] 1 иска „ниво, упътване, време“";
  }
  void refusals() {
    QFETCH(QString, profile);
    QFETCH(QString, message);
    const nastrojka::Parsed parsed = nastrojka::parse(profile);
    QVERIFY(!parsed.profile);
    QVERIFY2(parsed.errors.join('\n').contains(message), qPrintable(parsed.errors.join('\n')));
  }

  void theToolRefusesAndWritesNothing() {
    LessonFolder folder;
    folder.write("bad.ini", "[lesson]\nidentity = TAMBO\n[flags]\n41 = 1\n");
    const Finished r = runTool({"write", "bad.ini"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains("bad.ini: ред 4"));
    QVERIFY(!QFile::exists("TAMBO.UFG"));
  }

  // The command line writes by the same rule as the window: a file marked read-only stays
  // as it is, also for root.
  void writeLeavesAReadOnlyFileAlone() {
    LessonFolder folder;
    folder.write("TAMBO.UFG", "the teacher's file");
    QVERIFY(QFile::setPermissions("TAMBO.UFG", QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const Finished r = runTool({"write", DEMO_PROFILE});
    QFile::setPermissions("TAMBO.UFG", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("Файлът „") && r.err.contains("само за четене"), qPrintable(r.err));
    QFile f("TAMBO.UFG");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("the teacher's file"));
  }

  // What `show` says of a file that is not a configuration file: its real size, and the
  // reasons in Bulgarian.
  void showSaysWhatIsWrong_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("said");
    QTest::newRow("empty") << "0" << "има 0 байта вместо 600";
    QTest::newRow("one byte short") << "599" << "има 599 байта вместо 600";
    QTest::newRow("one byte over") << "601" << "има 601 байта вместо 600";
    QTest::newRow("much larger") << "5000" << "има 5000 байта вместо 600";
    QTest::newRow("a folder") << "folder" << "това е папка, а не файл";
    QTest::newRow("no file") << "missing" << "няма такъв файл";
  }
  void showSaysWhatIsWrong() {
    QFETCH(QString, what);
    QFETCH(QString, said);
    LessonFolder folder;
    if (what == "folder") QVERIFY(QDir().mkdir("file.UFG"));
    else if (what != "missing") folder.write("file.UFG", QByteArray(what.toInt(), 'x'));
    const Finished r = runTool({"show", "file.UFG"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(said), qPrintable(r.err));
  }

  // Any identity can be written, for other lessons; what this lesson will not open is said.
  void writeWarnsOfWhatTheLessonWillNotOpen_data() {
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("warning");  // empty: none
    QTest::newRow("the lesson's own") << "TAMBO" << "" << "";
    QTest::newRow("another identity") << "Сортиране" << "" << "Внимание: Урокът TAMBO няма да отвори тази настройка";
    QTest::newRow("another file name") << "TAMBO" << "урок.UFG" << "Внимание: Урокът TAMBO няма да отвори файла „урок.UFG“";
  }
  void writeWarnsOfWhatTheLessonWillNotOpen() {
    QFETCH(QString, identity);
    QFETCH(QString, target);
    QFETCH(QString, warning);
    LessonFolder folder;
    QString profile = demoProfile();
    profile.replace("identity = TAMBO", "identity = " + identity);
    folder.write("p.ini", profile.toUtf8());
    const Finished r = runTool(target.isEmpty() ? QStringList{"write", "p.ini"} : QStringList{"write", "p.ini", target});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(QFile::exists(target.isEmpty() ? identity + ".UFG" : target));
    if (warning.isEmpty()) QVERIFY2(!r.err.contains("няма да отвори"), qPrintable(r.err));
    else QVERIFY2(r.err.contains(warning), qPrintable(r.err));
  }

  void flag31IsWarnedAbout() {
    const nastrojka::Parsed parsed = nastrojka::parse("[lesson]\nidentity = TAMBO\n[flags]\n31 = 1\n");
    QVERIFY(parsed.profile);
    QCOMPARE(parsed.warnings.size(), 1);
    QVERIFY(parsed.warnings.first().contains("31"));
  }

  // The teachers' table in the README is the flag table the window and `show` use.
  void theReadmeTableIsTheFlagTable() {
    QFile readme(QStringLiteral(README_PATH));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    QMap<int, QString> rows;
    const QRegularExpression row(QStringLiteral("^\\| (\\d+) \\| (.*) \\|$"));
    for (const QString &line : QString::fromUtf8(readme.readAll()).split('\n')) {
      const QRegularExpressionMatch m = row.match(line);
      if (m.hasMatch()) rows.insert(m.captured(1).toInt(), m.captured(2));
    }
    QMap<int, QString> meanings;
    for (int n = 1; n <= flag::kCount; ++n) {
      if (!flag::meaning(n).isEmpty()) meanings.insert(n, flag::meaning(n));
    }
    QCOMPARE(rows, meanings);
  }

  void foreignDataIsNoted() {
    ConfigFile f;
    f.flag(3, 3);
    f.record(6).values[0] = 7;
    QStringList notes;
    const nastrojka::Profile p = nastrojka::profileOf(f.bytes(), &notes);
    QCOMPARE(p.flags[3], 1);
    QVERIFY(notes.join('\n').contains("флаг 3 е записан като 3"));
    QVERIFY(notes.join('\n').contains("запис 6"));
  }
};

QTEST_MAIN(NastrojkaTest)
#include "nastrojka_test.moc"
