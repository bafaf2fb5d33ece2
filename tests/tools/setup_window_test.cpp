// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's setup window, driven with real input: fields, flags, files and closing.
#include "profile.h"
#include "support/read_only.h"
#include "support/process.h"
#include "setup_window.h"
#include "model/config_flags.h"
#include "support/config_file.h"
#include "support/test_lesson.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

namespace {

// A file that cannot be opened gives an empty string instead of stopping the test here.
QString demoProfile() {
  QFile f(QStringLiteral(DEMO_PROFILE));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Goes from profile text to file bytes through the library itself, so a test can write these
// bytes, let the window handle them, and compare byte for byte afterwards. The demo profile has to
// parse, since its result is used straight away.
QByteArray demoFile() { return nastrojka::fileOf(*nastrojka::parse(demoProfile()).profile); }

// The setup window in a folder of its own, with a scripted message box and a file
// chooser that answers with the paths a test gives it.
struct Setup {
  // Members are destroyed from the bottom up: the window goes first, while the path lists its file
  // chooser writes to still exist. Keep `w` last.
  LessonFolder folder;
  ContentStore content = TestLesson::storedContent();
  // Not owned: the box is moved into the platform that the window receives, and this pointer only
  // lets a test set answers and read what was shown.
  ScriptedMessageBox *box = nullptr;
  // Answers for the file chooser, taken from the front, one for each call. When the list is empty
  // the chooser returns an empty path.
  QStringList chosen;
  QStringList suggested;  // what the file chooser was shown first
  std::unique_ptr<SetupWindow> w;

  // The chooser captures `this`, so a Setup must stay where it was built; the tests create it as a
  // local variable and never move it.
  Setup() {
    SetupPlatform p;
    auto b = std::make_unique<ScriptedMessageBox>();
    // The raw pointer has to be taken before the move, which leaves `b` empty.
    box = b.get();
    p.messageBox = std::move(b);
    // Only the suggested path is recorded; the other arguments are ignored. It is noted even when
    // no answer is waiting, so an empty `suggested` proves that the chooser was never called.
    p.chooseFile = [this](const QString &, const QString &first, const QString &, bool) {
      suggested << first;
      return chosen.isEmpty() ? QString() : chosen.takeFirst();
    };
    w = std::make_unique<SetupWindow>(std::move(p), content);
    // Several tests check visibility, focus or shortcuts, which need a window that is really
    // shown.
    w->show();
  }
  // Builds a path inside this test's own folder; it creates nothing.
  QString path(const QString &name) const { return folder.dir.filePath(name); }
  // Replaces a field's text as the teacher does: select all, type.
  static void type(QLineEdit *field, const QString &text) {
    // The first character typed replaces the selection. With an empty text there is no such
    // character, so Delete has to clear the field instead.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Delete);
    // Key events that carry their text, as a keyboard layout gives them: Cyrillic too.
    for (QChar c : text) {
      // The key code is 0 because the field inserts the event's text, whatever the key. Each QChar
      // is one event, so a character outside the basic plane would arrive in two halves.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(field, &press);
      QApplication::sendEvent(field, &release);
    }
  }
  // Clicks near the left edge, on the tick box itself. The default position is the widget's
  // centre, which can miss when the box is stretched wider than its caption.
  static void click(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
  // Translates the field names used in the data tables. Rows and factors are stored from 0, so
  // "task 3" is taskRows[2] and "point 2" is pointFactors[1]. An unknown name gives null, which
  // the callers use without checking: a new name in a table needs a line here.
  QLineEdit *field(const QString &which) {
    if (which == "identity") return w->parts().identity;
    if (which == "version") return w->parts().version;
    if (which == "date") return w->parts().date;
    if (which == "offered") return w->parts().offered;
    if (which == "task 3 level") return w->parts().taskRows[2].level;
    if (which == "task 3 time") return w->parts().taskRows[2].time;
    if (which == "point 2") return w->parts().pointFactors[1];
    return nullptr;
  }
  // The texts of the boxes shown since the last forget(), oldest first.
  QStringList texts() const {
    QStringList out;
    for (const ScriptedMessageBox::Shown &s : box->shown()) out << s.text;
    return out;
  }
};

// Reads a saved file with the separate command-line program, so that a test does not rely on the
// window to confirm what the window wrote.
Finished show(const QString &file) { return runProgram(QStringLiteral(NASTROJKA_PATH), {QStringLiteral("show"), file}); }

}  // namespace

// Each test slot builds a fresh Setup, so tests can run alone or in any order. A slot whose name
// ends in _data fills the table for the slot without that ending, which QTest then runs once per
// row.
class SetupWindowTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void aNewConfigurationIsReadyForAClass() {
    Setup s;
    const std::optional<nastrojka::Profile> p = s.w->profile();
    QVERIFY(p);
    QCOMPARE(p->identity, s.content.lessonIdentity());
    QCOMPARE(p->flags[31], 0);
    // Profile flags are indexed by their own number, with no shift by one.
    QCOMPARE(p->flags[10], 1);
    QVERIFY(s.w->parts().actSave->isEnabled());
    // A new configuration counts as unmodified, which is why closing it straight away asks
    // nothing.
    QVERIFY(!s.w->isWindowModified());
    // The unused flags are not offered.
    for (int n : {3, 6, 27, 30, 32, 40}) QVERIFY(s.w->parts().flags[std::size_t(n)] == nullptr);
    for (int n : {1, 2, 4, 12, 19, 23, 31}) QVERIFY(s.w->parts().flags[std::size_t(n)] != nullptr);
  }

  // Every field refuses what the profile's reader refuses, says why next to it, and
  // keeps the configuration from being saved until it is mended.
  void fieldsRefuseWhatTheFileCannotHold_data() {
    // The reason is a fragment that must occur in the message, not the whole message.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");  // empty: accepted
    // One character over the limit: A to P is 16 characters and 15 fit.
    QTest::newRow("identity of 16") << "identity" << "ABCDEFGHIJKLMNOP" << "до 15 знака";
    // The sign ≤ does not exist in windows-1251, while the Cyrillic letters of the next row do.
    QTest::newRow("identity outside the code page") << "identity" << "A≤B" << "windows-1251";
    QTest::newRow("identity in Cyrillic") << "identity" << "УРОК" << "";
    // 2147483648 is 2^31, one more than the highest signed 32-bit value. The next row takes the
    // lowest value, -2^31, which still fits.
    QTest::newRow("version beyond 32 bits") << "version" << "2147483648" << "от -2147483648 до 2147483647";
    QTest::newRow("version, the lowest") << "version" << "-2147483648" << "";
    QTest::newRow("date not a number") << "date" << "28.10.2009" << "във вида ГГГГММДД, например 20091028";
    QTest::newRow("offered in words") << "offered" << "осем" << "трябва да е цяло число";
    QTest::newRow("offered empty") << "offered" << "" << "трябва да е цяло число";
    QTest::newRow("task time beyond 16 bits") << "task 3 time" << "40000" << "Задача 3: секунди за работа: трябва да е цяло число от -32768 до 32767";
    // The upper edge of the signed 16-bit range is accepted; the last row of this table goes one
    // step below the lower edge, -32768.
    QTest::newRow("task time, the highest") << "task 3 time" << "32767" << "";
    QTest::newRow("level with a fraction") << "task 3 level" << "1.5" << "Задача 3: ниво";
    QTest::newRow("factor below 16 bits") << "point 2" << "-32769" << "от -32768 до 32767";
  }
  void fieldsRefuseWhatTheFileCannotHold() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    Setup s;
    QLineEdit *edit = s.field(field);
    // Kept so that the field can be mended with the value it had at the start.
    const QString before = edit->text();
    Setup::type(edit, text);
    // The field must hold exactly what was typed, even when it is refused. A validator or length
    // limit that swallowed keys would fail here, and the teacher would not see the wrong value
    // beside its reason.
    QCOMPARE(edit->text(), text);
    QVERIFY(s.w->isWindowModified());
    if (reason.isEmpty()) {
      // Accepted: at most a note on what the lesson will make of it.
      QVERIFY2(s.w->reasonFor(edit).isEmpty() || s.w->reasonFor(edit).startsWith("Внимание: "), qPrintable(s.w->reasonFor(edit)));
      QVERIFY(s.w->parts().actSave->isEnabled());
      QVERIFY(s.w->profile());
      return;
    }
    QVERIFY2(s.w->reasonFor(edit).contains(reason), qPrintable(s.w->reasonFor(edit)));
    QVERIFY(!s.w->parts().actSave->isEnabled());
    QVERIFY(!s.w->parts().actSaveProfile->isEnabled());
    // One refused field withholds the whole profile, so no caller can get a partly valid one.
    QVERIFY(!s.w->profile());
    // Mended, it is accepted again.
    Setup::type(edit, before);
    // The starting values carry no message at all, not even a note, so the reason must be
    // completely empty again.
    QCOMPARE(s.w->reasonFor(edit), QString());
    QVERIFY(s.w->parts().actSave->isEnabled());
  }

  // The level picks a factor: 1 at level 1, 10 at level 2, 1000 at level 3. The task lasts time ×
  // factor, and the hint comes at hint × factor + time × (factor - 1), so at level 1 it comes
  // simply after its own seconds.
  void theClockTimesFollowTheLevel() {
    Setup s;
    Setup::type(s.w->parts().taskRows[2].level, "2");
    Setup::type(s.w->parts().taskRows[2].hint, "40");
    Setup::type(s.w->parts().taskRows[2].time, "3000");
    // Thousands are grouped with a no-break space; an ordinary space in the expected text would
    // look the same and fail the comparison.
    const QString nbsp(QChar(0x00A0));
    // The clock counts the stored time against the stretched one: the hint comes at
    // 10 × 40 + 9 × 3000 seconds.
    QCOMPARE(s.w->parts().taskRows[2].hintAfter->text(), "40 × 10 + 3" + nbsp + "000 × 9 = 27" + nbsp + "400 с = 7 ч 36 мин");
    QCOMPARE(s.w->parts().taskRows[2].effective->text(), "3" + nbsp + "000 × 10 = 30" + nbsp + "000 с = 8 ч 20 мин");
    Setup::type(s.w->parts().taskRows[2].level, "13");  // the lesson reads the last digit: level 3
    // 40 000 + 2 997 000 = 3 037 000 s, or 843 h and 2200 s, shown as 36 minutes.
    QCOMPARE(s.w->parts().taskRows[2].hintAfter->text(),
             "40 × 1000 + 3" + nbsp + "000 × 999 = 3" + nbsp + "037" + nbsp + "000 с = 843 ч 36 мин");
    Setup::type(s.w->parts().taskRows[2].level, "1");
    QCOMPARE(s.w->parts().taskRows[2].effective->text(), "3" + nbsp + "000 с = 50 мин");
    // Without a number there is nothing to calculate, so a dash replaces the old result instead of
    // leaving it standing.
    Setup::type(s.w->parts().taskRows[2].time, "x");
    QCOMPARE(s.w->parts().taskRows[2].effective->text(), "—");
  }

  void pointTimesFollowTheFactor() {
    Setup s;
    // The content numbers its points from 1, the factor fields from 0: both refer to the first
    // point here.
    const qint64 length = s.content.Podtochki(1).size();
    Setup::type(s.w->parts().pointFactors[0], "100");  // one second a character
    // With factor 100 the time is the length in seconds plus 2, so a point of 500 characters would
    // take 502 s.
    QCOMPARE(s.w->parts().pointTimes[0]->text(), QString("%1 знака → %2").arg(length).arg(nastrojka::duration(length + 2)));
    QVERIFY(s.w->parts().totalTime->text().startsWith("Общо време за преглед на урока: "));
    // One factor that cannot be read makes the sum unknown, so the total becomes a dash and not a
    // sum of the rest.
    Setup::type(s.w->parts().pointFactors[0], "");
    QCOMPARE(s.w->parts().totalTime->text(), "Общо време за преглед на урока: —");
  }

  // The edits go to the window, from there to a file, through the separate program back to text,
  // and through the parser to a profile. Comparing that with the profile taken before saving
  // catches a loss at any of these steps.
  void whatTheWindowSavesShowsTheSame() {
    Setup s;
    Setup::type(s.w->parts().version, "97");
    Setup::type(s.w->parts().date, "20261213");
    // A click toggles, so the outcome depends on the start: flag 4 begins on and ends as 0, flag
    // 17 begins off and ends as 1.
    Setup::click(s.w->parts().flags[4]);   // the dictionary off
    Setup::click(s.w->parts().flags[17]);  // the plan open during a point
    Setup::type(s.w->parts().offered, "10");
    Setup::type(s.w->parts().listed, "6");
    Setup::type(s.w->parts().taskRows[2].level, "2");
    Setup::type(s.w->parts().taskRows[2].hint, "40");
    Setup::type(s.w->parts().taskRows[2].time, "120");
    Setup::type(s.w->parts().pointFactors[1], "5");
    // Taken before the save, so that the comparison at the end does not depend on anything saving
    // might change in the window.
    const std::optional<nastrojka::Profile> expected = s.w->profile();
    QVERIFY(expected);

    // The new configuration has no path yet, so the first Save has to ask the file chooser.
    s.chosen << s.path("TAMBO.UFG");
    s.w->parts().actSave->trigger();
    QVERIFY2(QFile::exists(s.path("TAMBO.UFG")), qPrintable(s.w->status()));
    QVERIFY(!s.w->isWindowModified());
    QCOMPARE(s.w->filePath(), s.path("TAMBO.UFG"));
    QVERIFY(s.w->status().contains("600 байта"));

    const Finished shown = show(s.path("TAMBO.UFG"));
    QCOMPARE(shown.exitCode, 0);
    const nastrojka::Parsed parsed = nastrojka::parse(shown.out);
    QVERIFY(parsed.profile);
    const nastrojka::Profile &p = *parsed.profile;
    QCOMPARE(p.version, 97);
    QCOMPARE(p.date, 20261213);
    QCOMPARE(p.flags[4], 0);
    QCOMPARE(p.flags[17], 1);
    QCOMPARE(p.offered, 10);
    QCOMPARE(p.listed, 6);
    // The profile counts tasks and factors from 1, unlike the window's rows: taskRows[2] comes
    // back as tasks[3], and pointFactors[1] as factors[2].
    QCOMPARE(p.tasks[3].level, 2);
    QCOMPARE(p.tasks[3].hint, 40);
    QCOMPARE(p.tasks[3].time, 120);
    QCOMPARE(p.factors[2], 5);
    // Comparing the bytes also covers the fields that are not checked one by one above.
    QCOMPARE(nastrojka::fileOf(p), nastrojka::fileOf(*expected));

    // Saving again replaces the file where it is, without asking for a name.
    Setup::type(s.w->parts().version, "98");
    // The only scripted path has been used up, so a chooser opened now would return nothing and 98
    // would never reach the file.
    s.w->parts().actSave->trigger();
    QFile saved(s.path("TAMBO.UFG"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The version is read straight from the file's record 3, without the window or the profile
    // parser.
    QCOMPARE(config::recordOf(saved.readAll(), 3).number, 98);
  }

  void profilesGoBothWays() {
    Setup s;
    Setup::type(s.w->parts().offered, "12");
    s.chosen << s.path("class-9a.ini");
    s.w->parts().actSaveProfile->trigger();
    QVERIFY(QFile::exists(s.path("class-9a.ini")));
    // Puts the offered count back to 8, so the 12 seen afterwards can only come from the profile
    // file.
    s.w->newConfiguration();
    QCOMPARE(s.w->parts().offered->text(), "8");
    s.chosen << s.path("class-9a.ini");
    s.w->parts().actOpenProfile->trigger();
    QCOMPARE(s.w->parts().offered->text(), "12");
    QVERIFY(s.w->isWindowModified());  // not yet in a configuration file

    // A profile with a mistake loads nothing and says where.
    s.folder.write("broken.ini", "[lesson]\nidentity = TAMBO\n[flags]\n41 = 1\n");
    s.box->forget();
    QVERIFY(!s.w->openProfile(s.path("broken.ini")));
    // The 12 loaded earlier is still there, so the failed profile changed no part of this field's
    // state.
    QCOMPARE(s.w->parts().offered->text(), "12");
    QVERIFY(s.texts().join('\n').contains("ред 4"));
  }

  void theDemoFileOpensAsItIs() {
    Setup s;
    s.folder.write("TAMBO.UFG", demoFile());
    QVERIFY(s.w->openFile(s.path("TAMBO.UFG")));
    // No box means the window can show everything in the demo file, so nothing would be lost by
    // saving it again.
    QVERIFY(s.box->shown().isEmpty());
    QCOMPARE(s.w->parts().taskRows[1].level->text(), "2");
    QCOMPARE(s.w->parts().taskRows[0].time->text(), "60");
    QVERIFY(!s.w->parts().flags[17]->isChecked());
    QVERIFY(s.w->parts().flags[24]->isChecked());
    QCOMPARE(s.w->parts().listed->text(), "5");
    QVERIFY(!s.w->isWindowModified());
    QVERIFY(s.w->windowTitle().startsWith("TAMBO.UFG"));
    // Saved unchanged, it is the same file (under another name only after a warning).
    s.box->answer(msgbox::Yes);
    QVERIFY(s.w->saveTo(s.path("copy.UFG")));
    QVERIFY(s.box->shown().last().text.contains("няма да отвори файла „copy.UFG“"));
    QFile copy(s.path("copy.UFG"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), demoFile());
  }

  // A file with data the window cannot show opens only when the teacher agrees.
  void aForeignFileOpensOnlyAfterANotice_data() {
    // The answer is stored as an int, which QTest columns handle without registering a type, and
    // is cast back to a button where it is used.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("Да") << int(msgbox::Yes) << true;
    QTest::newRow("Не") << int(msgbox::No) << false;
  }
  void aForeignFileOpensOnlyAfterANotice() {
    QFETCH(int, answer);
    QFETCH(bool, opened);
    Setup s;
    ConfigFile foreign;
    // Three changes: a flag value other than 0 or 1, data in record 6, and a listed count of 3.
    // The first two must appear in the notice; the third shows afterwards whether the file was
    // loaded.
    foreign.flag(3, 3);
    foreign.record(6).values[0] = 7;
    foreign.record(2).number = 3;
    s.folder.write("OTHER.UFG", foreign.bytes());
    s.box->answer(msgbox::Button(answer));
    QCOMPARE(s.w->openFile(s.path("OTHER.UFG")), opened);
    // Both oddities are reported in a single box, so the teacher answers once.
    QCOMPARE(s.box->shown().size(), 1);
    const QString notice = s.box->shown().first().text;
    QVERIFY(notice.contains("ще се загубят"));
    QVERIFY(notice.contains("флаг 3 е записан като 3"));
    QVERIFY(notice.contains("запис 6"));
    // Refused, the window keeps the new configuration it started with: every task listed.
    QCOMPARE(s.w->parts().listed->text(), opened ? "3" : "8");
    QCOMPARE(s.w->filePath().isEmpty(), !opened);
  }

  // A damaged file holds many things the window cannot show: the box names a few, keeps
  // the whole list as its details, and so stays short enough for a small screen.
  void aDamagedFileKeepsTheBoxShort() {
    Setup s;
    // The buffer has exactly the 600 bytes of a configuration file, since any other size would be
    // turned away before the contents are looked at.
    QByteArray damaged(600, '\0');
    // A fixed formula gives the same scattered bytes on each run: 11, 48, 85 and so on, reduced
    // modulo 251.
    for (int i = 0; i < damaged.size(); ++i) damaged[i] = char((i * 37 + 11) % 251);
    s.folder.write("DAMAGED.UFG", damaged);
    QStringList notes;
    nastrojka::profileOf(damaged, &notes);
    // Checks the test's own premise: with only a few notes, a short box would prove nothing.
    QVERIFY(notes.size() > 10);
    QVERIFY(!s.w->openFile(s.path("DAMAGED.UFG")));  // the scripted box answers No
    QCOMPARE(s.box->shown().size(), 1);
    const ScriptedMessageBox::Shown &box = s.box->shown().first();
    QVERIFY2(box.text.count('\n') <= 10, qPrintable(box.text));
    // Three notes are named and the rest are counted, so 20 notes would end in "и още 17".
    QVERIFY(box.text.contains(QString("и още %1").arg(notes.size() - 3)));
    QVERIFY(box.text.endsWith("Да се отвори ли все пак?"));
    QCOMPARE(box.details, notes.join('\n'));
  }

  void aFileOfAnotherSizeIsNotOpened() {
    Setup s;
    s.folder.write("notes.UFG", "not a configuration");
    QVERIFY(!s.w->openFile(s.path("notes.UFG")));
    QVERIFY(s.texts().join('\n').contains("не е конфигурационен файл"));
    QVERIFY(s.w->filePath().isEmpty());
    // The size told is the file's own, also for a large one.
    s.folder.write("large.UFG", QByteArray(5000, 'x'));
    QVERIFY(!s.w->openFile(s.path("large.UFG")));
    QVERIFY2(s.texts().last().contains("има 5000 байта вместо 600"), qPrintable(s.texts().last()));
    // A missing file gets its own message instead of being reported as one of the wrong size.
    QVERIFY(!s.w->openFile(s.path("no such.UFG")));
    QVERIFY2(s.texts().last().endsWith("няма такъв файл"), qPrintable(s.texts().last()));
  }

  void flag31AsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("checked");
    QTest::newRow("Да") << int(msgbox::Yes) << true;
    QTest::newRow("Не") << int(msgbox::No) << false;
  }
  void flag31AsksFirst() {
    QFETCH(int, answer);
    QFETCH(bool, checked);
    Setup s;
    s.box->answer(msgbox::Button(answer));
    Setup::click(s.w->parts().flags[31]);
    QCOMPARE(s.box->shown().size(), 1);
    QVERIFY(s.box->shown().first().text.contains("Флаг 31"));
    // DefaultButton2 puts the default on the second button, No, so pressing Enter without reading
    // does not turn the flag on.
    QCOMPARE(s.box->shown().first().style, msgbox::YesNo | msgbox::Exclamation | msgbox::DefaultButton2);
    QCOMPARE(s.w->parts().flags[31]->isChecked(), checked);
    QCOMPARE(s.w->profile()->flags[31], checked ? 1 : 0);
    // Turning it off asks nothing.
    s.box->forget();
    // Only a ticked box can be turned off; after No, another click would try to turn it on and ask
    // again.
    if (checked) Setup::click(s.w->parts().flags[31]);
    QVERIFY(s.box->shown().isEmpty());
    QVERIFY(!s.w->parts().flags[31]->isChecked());
  }

  // Closing with unsaved changes asks first; nothing is lost unless the teacher says so.
  void closingWithUnsavedChangesAsks_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    QTest::newRow("Да: saved, then closed") << int(msgbox::Yes) << true << true;
    QTest::newRow("Не: closed unsaved") << int(msgbox::No) << true << false;
    QTest::newRow("Отказ: stays open") << int(msgbox::Cancel) << false << false;
  }
  void closingWithUnsavedChangesAsks() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    Setup s;
    Setup::type(s.w->parts().offered, "9");
    s.box->answer(msgbox::Button(answer));
    // Scripted for each row, but used only when the answer is Yes; the new configuration has no
    // path, so saving must ask for one.
    s.chosen << s.path("TAMBO.UFG");
    // close() returns false when the window refuses to close, as it must after Cancel.
    QCOMPARE(s.w->close(), closed);
    QCOMPARE(s.box->shown().size(), 1);
    QVERIFY(s.box->shown().first().text.contains("не са записани"));
    QCOMPARE(s.w->isVisible(), !closed);
    QCOMPARE(QFile::exists(s.path("TAMBO.UFG")), written);
  }

  // A save that cannot happen says which field stops it, keeps the window open with the
  // focus on that field, and leaves no earlier success standing in the status line.
  void aSaveStoppedByAFieldSaysWhich_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("closing, Да") << "close";
    QTest::newRow("Нова настройка, Да") << "new";
    QTest::newRow("Отвори…, Да") << "open";
    QTest::newRow("Отвори профил…, Да") << "profile";
  }
  void aSaveStoppedByAFieldSaysWhich() {
    QFETCH(QString, how);
    Setup s;
    // A successful save first, for two reasons: it leaves the success message that must later
    // disappear, and it gives the window a path, so only the bad field can stop the next save.
    QVERIFY(s.w->saveTo(s.path("TAMBO.UFG")));
    QVERIFY(s.w->status().startsWith("Записан е"));
    // type() sends its events directly to the field without switching tabs, so the tab found at
    // the end is the one the window chose itself.
    s.w->parts().tabs->setCurrentIndex(0);
    Setup::type(s.w->parts().taskRows[2].time, "три");
    s.box->forget();
    // Yes answers the question about unsaved changes; the save that follows then meets the bad
    // field.
    s.box->answer(msgbox::Yes);
    if (how == "close") QVERIFY(!s.w->close());
    else if (how == "new") s.w->parts().actNew->trigger();
    else if (how == "open") s.w->parts().actOpen->trigger();
    else s.w->parts().actOpenProfile->trigger();
    QVERIFY(s.w->isVisible());
    // The question comes first and the refusal after it, so the refusal is the last box.
    const QString told = s.texts().last();
    QVERIFY2(told.startsWith("Настройката не е записана: полето „Задача 3: секунди за работа“"), qPrintable(told));
    QCOMPARE(s.w->status(), told);
    QCOMPARE(s.w->parts().tabs->tabText(s.w->parts().tabs->currentIndex()), QString("&Задачи"));
    QCOMPARE(s.w->focusWidget(), s.w->parts().taskRows[2].time);
    QCOMPARE(s.w->parts().taskRows[2].time->text(), QString("три"));  // the edit is still there
    QVERIFY(s.w->isWindowModified());
  }

  // The lesson opens only <its identity>.UFG with its identity inside; anything else is
  // saved only after the teacher has been told.
  void aConfigurationTheLessonWillNotOpenIsSavedOnlyWhenWanted_data() {
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("warning");  // empty: saved without a question
    // The scripted answer is No on purpose: if a question were asked here, the file would not be
    // saved and the row would fail.
    QTest::newRow("the lesson's own") << "TAMBO" << "TAMBO.UFG" << int(msgbox::No) << "";
    QTest::newRow("another identity, Не") << "Сортиране" << "Сортиране.UFG" << int(msgbox::No) << "в нея е името „Сортиране“";
    QTest::newRow("another identity, Да") << "Сортиране" << "Сортиране.UFG" << int(msgbox::Yes) << "в нея е името „Сортиране“";
    // The right file name is not enough; the identity stored inside is checked as well.
    QTest::newRow("another identity as TAMBO.UFG") << "Сортиране" << "TAMBO.UFG" << int(msgbox::No) << "в нея е името „Сортиране“";
    QTest::newRow("another file name, Не") << "TAMBO" << "урок.UFG" << int(msgbox::No) << "няма да отвори файла „урок.UFG“";
    QTest::newRow("lower-case ending, Да") << "TAMBO" << "TAMBO.ufg" << int(msgbox::Yes) << "чете само файла TAMBO.UFG";
  }
  void aConfigurationTheLessonWillNotOpenIsSavedOnlyWhenWanted() {
    QFETCH(QString, identity);
    QFETCH(QString, file);
    QFETCH(int, answer);
    QFETCH(QString, warning);
    Setup s;
    Setup::type(s.w->parts().identity, identity);
    s.box->forget();
    s.box->answer(msgbox::Button(answer));
    s.chosen << s.path(file);
    s.w->parts().actSaveAs->trigger();
    const bool saved = QFile::exists(s.path(file));
    // The file may exist in just two cases: no warning was due, or the teacher answered Yes to it.
    QCOMPARE(saved, warning.isEmpty() || answer == msgbox::Yes);
    QCOMPARE(s.w->status().startsWith("Записан е"), saved);
    if (warning.isEmpty()) {
      QVERIFY(s.box->shown().isEmpty());
      return;
    }
    QCOMPARE(s.box->shown().size(), 1);
    QVERIFY2(s.box->shown().first().text.contains(warning), qPrintable(s.box->shown().first().text));
    QCOMPARE(s.box->shown().first().style, msgbox::YesNo | msgbox::Exclamation | msgbox::DefaultButton2);
    if (!saved) QCOMPARE(s.w->status(), QString("Настройката не е записана."));
  }

  // Values the lesson takes but will not use as expected are saved, with a note beside.
  void doubtfulValuesAreNotedBesideTheirFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("note");
    QTest::newRow("identity") << "identity" << "УРОК" << "няма да отвори";
    QTest::newRow("date in another form") << "date" << "28102009" << "ГГГГММДД";
    QTest::newRow("offered beyond the conditions") << "offered" << "10" << "само на задачи 1–8";
    QTest::newRow("task with 0 s") << "task 3 time" << "0" << "приключва веднага";
    QTest::newRow("negative time") << "task 3 time" << "-5" << "отрицателно време";
    // The hint keeps its starting 300 s, long after a task of 10 s has ended.
    QTest::newRow("hint after the end") << "task 3 time" << "10" << "упътването идва след края";
    // Level 2: the hint comes at 10 × 300 + 9 × 900 s, past the clock's 9 000 s.
    QTest::newRow("hint after the end at level 2") << "task 3 level" << "2" << "упътването идва след края";
  }
  void doubtfulValuesAreNotedBesideTheirFields() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, note);
    Setup s;
    QLineEdit *edit = s.field(field);
    QCOMPARE(s.w->reasonFor(edit), QString());
    Setup::type(edit, text);
    // The prefix separates a note from a refusal: a field with a note still lets the configuration
    // be saved.
    QVERIFY2(s.w->reasonFor(edit).startsWith("Внимание: ") && s.w->reasonFor(edit).contains(note),
             qPrintable(s.w->reasonFor(edit)));
    QVERIFY(s.w->parts().actSave->isEnabled());
    QVERIFY(s.w->profile());
  }

  // The note on one field depends on another. Listed starts at 8, more than the 4 offered; raising
  // offered to 8 must clear the note although listed itself was not touched.
  void listedBeyondOfferedIsNoted() {
    Setup s;
    Setup::type(s.w->parts().offered, "4");
    QVERIFY2(s.w->reasonFor(s.w->parts().listed).contains("повече са от предлаганите (4)"), qPrintable(s.w->reasonFor(s.w->parts().listed)));
    Setup::type(s.w->parts().offered, "8");
    QCOMPARE(s.w->reasonFor(s.w->parts().listed), QString());
  }

  void closingUnchangedAsksNothing() {
    Setup s;
    QVERIFY(s.w->close());
    QVERIFY(s.box->shown().isEmpty());
  }

  void aReadOnlyFolderKeepsTheOldFile() {
    Setup s;
    QDir(s.folder.dir.path()).mkdir("locked");
    const QString locked = s.path("locked");
    const QString target = QDir(locked).filePath("TAMBO.UFG");
    {
      // The inner scope closes the file, so its contents are on disk before the folder is locked
      // and before they are read again.
      QFile old(target);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write(demoFile());
    }
    const QFileDevice::Permissions before = QFile::permissions(locked);
    SKIP_WITHOUT_READ_ONLY_FOLDERS();
    // Reading and entering stay allowed, but without the write bit no file can be created or
    // replaced in the folder.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    Setup::type(s.w->parts().offered, "9");
    const bool saved = s.w->saveTo(target);
    // Restored before any check: a failing QVERIFY leaves the function at once, and the folder
    // would stay locked when the temporary files are removed.
    QFile::setPermissions(locked, before);
    QVERIFY(!saved);
    QCOMPARE(s.box->shown().size(), 1);
    QVERIFY(s.box->shown().first().text.contains("само за четене"));
    QVERIFY(s.w->status().contains("не е записан"));
    QVERIFY(s.w->isWindowModified());
    QFile old(target);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), demoFile());
  }

  void everyFieldHasANameAndTheKeyboardReachesIt() {
    Setup s;
    for (QLineEdit *e : s.w->findChildren<QLineEdit *>()) QVERIFY2(!e->accessibleName().isEmpty(), qPrintable(e->text()));
    for (QCheckBox *c : s.w->findChildren<QCheckBox *>()) {
      QVERIFY(!c->accessibleName().isEmpty());
      QVERIFY(c->focusPolicy() & Qt::TabFocus);
    }
    // The captions carry the keyboard to their fields.
    for (QLabel *l : s.w->findChildren<QLabel *>()) {
      // An & in a caption defines a keyboard shortcut, which leads nowhere unless the label has a
      // buddy to focus.
      if (l->text().contains('&')) QVERIFY2(l->buddy() != nullptr, qPrintable(l->text()));
    }
    for (QAction *a : {s.w->parts().actOpen, s.w->parts().actSave, s.w->parts().actSaveAs, s.w->parts().actQuit}) QVERIFY(!a->shortcut().isEmpty());
  }

  void theMenusWayInOpensTheLessonFolderOrSaysWhyNot_data() {
    QTest::addColumn<QString>("situation");
    QTest::newRow("the folder with its configuration") << "ready";
    QTest::newRow("a file where the folder belongs") << "a file in its place";
  }
  void theMenusWayInOpensTheLessonFolderOrSaysWhyNot() {
    QFETCH(QString, situation);
    Setup s;
    const QString home = s.path("home");
    QVERIFY(QDir().mkdir(home));
    if (situation == "ready") {
      QVERIFY(QDir().mkdir(home + "/Velmo"));
      QFile f(home + "/Velmo/TAMBO.UFG");
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(demoFile());
      f.close();
    } else {
      // An ordinary file takes the folder's name, so the folder can be neither opened nor created.
      QFile f(home + "/Velmo");
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.close();
    }
    s.w->openUserFolder(home, QString(), "TAMBO");
    if (situation == "ready") {
      QVERIFY(s.box->shown().isEmpty());
      // Canonical paths are compared because the temporary folder may be reached through a
      // symbolic link, which gives one file two spellings.
      QCOMPARE(QFileInfo(s.w->filePath()).canonicalFilePath(), QFileInfo(home + "/Velmo/TAMBO.UFG").canonicalFilePath());
      return;
    }
    // The teacher reads the reason in the window, not only a terminal.
    QCOMPARE(s.box->shown().size(), 1);
    QVERIFY2(s.texts().first().contains("не е папка"), qPrintable(s.texts().first()));
    QVERIFY(s.w->status().contains("не е папка"));
    QVERIFY(s.w->filePath().isEmpty());
  }

  // The class's answers open from the setup window's menu, in a window of their own.
  void theClassAnswersOpenFromTheMenu() {
    Setup s;
    s.w->parts().actClassAnswers->trigger();
    QWidget *answers = nullptr;
    // The menu action returns no pointer, so the new window is found among the visible top-level
    // windows by its title.
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == "Отговорите на класа") answers = w;
    QVERIFY(answers != nullptr);
    // The window deletes itself once closed, so `answers` must not be used after close().
    QVERIFY(answers->testAttribute(Qt::WA_DeleteOnClose));
    answers->close();
  }

  // From the menu, the configuration for every account opens: read-only for a user who
  // cannot replace it, who saves changes to a copy elsewhere and is told how an
  // administrator puts it in place; editable for one who can.
  void theMachineWideConfigurationIsTheAdministrators_data() {
    QTest::addColumn<bool>("administrator");
    QTest::newRow("a learner") << false;
    QTest::newRow("an administrator") << true;
  }
  void theMachineWideConfigurationIsTheAdministrators() {
    QFETCH(bool, administrator);
    Setup s;
    const QString home = s.path("home");
    const QString etc = s.path("etc/velmo");
    const QString machine = etc + "/TAMBO.UFG";
    QVERIFY(QDir().mkpath(home + "/Velmo"));
    QVERIFY(QDir().mkpath(etc));
    for (const QString &file : QStringList{machine, home + "/Velmo/TAMBO.UFG"}) {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(demoFile());
    }
    // What a learner meets in /etc: no write bit anywhere (which stops root too).
    const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions enterable = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (!administrator) {
      QVERIFY(QFile::setPermissions(machine, readable));
      QVERIFY(QFile::setPermissions(etc, readable | enterable));
    }
    // Runs on each way out, including a failed check, and before `s` is destroyed, because it is
    // declared later. Without the owner's write bit the temporary folder could not be emptied.
    auto restore = qScopeGuard([&] { QFile::setPermissions(etc, readable | enterable | QFileDevice::WriteOwner); });

    s.w->openUserFolder(home, QString(), "TAMBO", machine);
    QVERIFY(s.box->shown().isEmpty());
    QCOMPARE(s.w->filePath(), machine);
    QCOMPARE(s.w->readOnly(), !administrator);
    QVERIFY(s.w->parts().machineNotice->isVisible());
    QVERIFY(s.w->parts().machineNotice->text().contains(QDir::toNativeSeparators(machine)));
    QCOMPARE(s.w->parts().machineNotice->text().contains("Само администратор"), !administrator);
    QCOMPARE(s.w->windowTitle().contains("само за четене"), !administrator);
    // The learner's own copy was set aside, as the lesson does.
    QVERIFY(QFileInfo::exists(home + "/Velmo/TAMBO.UFG.unused"));

    // A flag changed and Ctrl+S, from the keyboard.
    Setup::click(s.w->parts().flags[flag::Material]);
    const QString copy = home + "/TAMBO.UFG";
    s.chosen << copy;
    s.w->activateWindow();
    // Keyboard shortcuts work only in the active window, and activation can take a moment.
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QFile machineFile(machine);
    QVERIFY(machineFile.open(QIODevice::ReadOnly));
    if (administrator) {
      // An administrator's Ctrl+S writes in place; the scripted path stays unused.
      QVERIFY(s.suggested.isEmpty());
      QVERIFY(machineFile.readAll() != demoFile());
      QCOMPARE(s.w->filePath(), machine);
      return;
    }
    QCOMPARE(machineFile.readAll(), demoFile());
    QCOMPARE(s.suggested, QStringList{home + "/TAMBO.UFG"});
    QVERIFY2(QFileInfo(copy).size() == 600, qPrintable(s.w->status()));
    // The window now works on the copy, which the learner owns and may change.
    QVERIFY(!s.w->readOnly());
    // The notice now gives the command for the copy just saved.
    QVERIFY2(s.w->parts().machineNotice->text().contains(SetupWindow::installCommand(copy, machine, false)),
             qPrintable(s.w->parts().machineNotice->text()));
    // Both ways to become administrator are offered. Mode 644 lets every account read the file and
    // only its owner change it, and -D creates folders that are not there yet.
    QVERIFY(s.w->parts().machineNotice->text().contains("su - -c 'install -D -m 644 " + copy + " " + machine + "'"));
    QVERIFY(s.w->parts().machineNotice->text().contains("sudo install -D -m 644 " + copy + " " + machine));
  }
};

// Creates the QApplication that widgets need and runs the test slots. The .moc include has to
// follow the class, because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(SetupWindowTest)
#include "setup_window_test.moc"
