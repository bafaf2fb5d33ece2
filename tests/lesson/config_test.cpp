// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/leading_number.h"
#include "windows/viewers/velmo_glos.h"
#include "model/config_apply.h"
#include "windows/lesson/velmo.h"
#include "support/config_file.h"
#include "support/test_lesson.h"
#include "windows/workbench/velmo_n.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Builds configuration files byte by byte, starts lessons with them and checks what the windows,
// flags and lists then hold. A file passes two tests before its values count: its size, then the
// lesson identity in record 4; a failure gives one message and leaves the lesson locked with its
// stored values. From a usable file come the flags, the task counts, the values of the tasks and
// the viewing times of the plan points. Most tests go through a ConfiguredLesson, while
// config::apply() is also run without windows and the lesson with randomly changed files.
const QString kMessage1 = "1\r\nЛипсва съответстващ конфигурационен файл  \r\n"
                          "Моля, копирайте изпълнимия и коректния конфигурационен файл\r\nв основната директория на урока ";
// The leading digit is the code that Greska_Otgowor1() takes for this message. The trailing spaces
// belong to the text, which is compared exactly.
const QString kMessage3 = "3\r\nИзползваният конфигурационния файл е некоректен!\r\nКодът на несъответствие е: \r\n"
                          "Моля, минете през режим Настройка.";

// Adds flags 31 and 2 to everyFlagOn(), after which flags 1 to 40 read as 1. The file is returned
// by value, so a test can switch one flag off without touching another test's file.
ConfigFile allFlagsOn() {
  ConfigFile f = ConfigFile::everyFlagOn();
  f.flag(31);
  f.flag(2);
  return f;
}

// What a learner sees of one control that a flag switches.
bool stateOf(LessonApp &app, const QString &control) {
  Velmo &v = app.velmo();
  Velmo_n &w = app.velmo_n();
  if (control == "task list") return w.parts().List_Un[1]->isEnabled();
  if (control == "term list") return w.parts().List_Un[0]->isEnabled();
  if (control == "Цвят/шрифт") return v.parts().mnu_Cwqt->isEnabled();
  if (control == "tasks by level") return app.velmo_glos().Wremena(3)->isEnabled();
  if (control == "tasks by method") return app.velmo_glos().Wremena(5)->isEnabled();
  if (control == "extra material") return v.parts().Sydyrv_pla[1]->isEnabled();
  if (control == "plan list") return v.parts().List_Ur0->isEnabled();
  if (control == "save answer only") return w.parts().mnu_ZapReshen[2]->isEnabled();
  if (control == "more tasks") return w.parts().mnu_All_zadachi->isEnabled();
  if (control == "save condition and answer") return w.parts().mnu_ZapReshen[1]->isVisible();
  if (control == "tasks/dictionary") return v.parts().mnu_Wyprosi->isEnabled();
  // This item stands in both windows and counts as on only when it is enabled in both.
  if (control == "focus") return v.parts().mnu_Fokus->isEnabled() && w.parts().mnu_Pylen_Ekran->isEnabled();
  // A name with no branch ends the run, so a misspelt row cannot pass as a control that is
  // switched off.
  qFatal("no such control");
  return false;
}

}  // namespace

class ConfigTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The default locale belongs to the whole process and some tests change it. QTest calls this
  // after each test and data row, so the next one starts from the C locale.
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  void unusableFilesAreReported_data() {
    QTest::addColumn<QByteArray>("file");  // null: no file at all
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("identityEntry");
    QTest::newRow("no file") << QByteArray() << kMessage1 << "pr";
    // One byte too few and, in the next row, one too many: the size must be exactly 600.
    QTest::newRow("599 bytes") << ConfigFile().bytes().left(599) << kMessage3 << "pr";
    QTest::newRow("601 bytes") << ConfigFile().bytes() + '\0' << kMessage3 << "pr";
    // This array is empty but not null, so a file of no bytes is written. That gives message 3,
    // while a file that does not exist gives message 1.
    QTest::newRow("empty file") << QByteArray("") << kMessage3 << "pr";
    // Replaces just the identity. A record takes 100 bytes: a 4-byte number, 40 values of 2 bytes,
    // then 16 bytes for the length and text. Record 4 starts at 300, so its text part starts at
    // 300 + 84 = 384.
    QTest::newRow("another lesson") << allFlagsOn().bytes().replace(384, 16, ConfigFile("OTHER").bytes().mid(384, 16))
                                    << kMessage1 << "OTHER";
    QTest::newRow("identity of length 0") << [] {
      ConfigFile f = allFlagsOn();
      f.record(4).textLength = 0;
      return f.bytes();
    }() << kMessage1 << "";
    // The identity is compared with regard to case, so "tambo" counts as another lesson.
    QTest::newRow("identity in another case") << ConfigFile("tambo").bytes() << kMessage1 << "tambo";
  }
  void unusableFilesAreReported() {
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QFETCH(QString, identityEntry);
    LessonFolder folder;
    if (!file.isNull()) folder.write("TAMBO.UFG", file);
    TestLesson lesson;
    lesson.start();

    QCOMPARE(lesson.box().shown().size(), 1);
    const ScriptedMessageBox::Shown &box = lesson.box().shown().first();
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, QString("Електронен урок"));
    QCOMPARE(box.style, 272);
    QCOMPARE(box.helpContext, 2000);

    // Nothing else was read: the lesson starts locked with its stored values.
    Velmo &v = lesson.app().velmo();
    // Entry 1 shows how far the reading went: it keeps "pr" when the size is wrong, and takes the
    // file's identity when that identity is the reason for the refusal.
    QCOMPARE(v.parts().List_Ur3.item(1), identityEntry);
    QCOMPARE(v.parts().List_Ur3.item(3), QString("96"));
    for (int n = 1; n <= 40; ++n) QCOMPARE(v.Procheti_Nastrojka(n), 0);
    QVERIFY(lesson.app().session().flags == Flags());
    for (int n = 1; n <= 40; ++n) QCOMPARE(lesson.app().velmo_n().Procheti_Nastrojka(n), 0);
    // 35 tasks and the leading count: the stored catalogue has not been cut.
    QCOMPARE(lesson.app().content().Uslowie_L(0).count(), 36);
    QCOMPARE(lesson.app().content().Wremena(1).item(1), QString("20"));
    QVERIFY(!v.parts().List_Ur0->isEnabled());
    QCOMPARE(v.parts().Text_U[1]->text(), QString("Достъпът до учебния материал е забранен!"));
    QVERIFY(!lesson.app().velmo_n().parts().List_Un[0]->isEnabled());
    QCOMPARE(lesson.app().velmo_n().parts().Text_Un[1]->text(), QString("Достъпът до речника е забранен!"));
    // Item 2 is left out of this check; none of the flags tested here switches it.
    for (int i : {1, 3, 4, 5, 6, 7, 8, 9}) QVERIFY(!v.parts().Sydyrv_pla[i]->isEnabled());
  }

  void theFileIsOnlyRead() {
    LessonFolder folder;
    const QByteArray bytes = allFlagsOn().bytes();
    folder.write("TAMBO.UFG", bytes);
    const QString path = folder.dir.filePath("TAMBO.UFG");
    // Write permission is taken away before the lesson starts, so the lesson must manage with
    // reading alone and still show no message.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QFileInfo before(path);
    TestLesson lesson;
    lesson.start();
    QVERIFY(lesson.box().shown().isEmpty());
    const QFileInfo after(path);
    QCOMPARE(after.permissions(), before.permissions());
    QCOMPARE(after.lastModified(), before.lastModified());
  }

  void flagsSwitchControls_data() {
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("control");
    QTest::newRow("1") << 1 << "task list";
    QTest::newRow("4") << 4 << "term list";
    QTest::newRow("7") << 7 << "Цвят/шрифт";
    QTest::newRow("8") << 8 << "tasks by level";
    QTest::newRow("9") << 9 << "extra material";
    QTest::newRow("10") << 10 << "plan list";
    QTest::newRow("11") << 11 << "save answer only";
    QTest::newRow("14") << 14 << "more tasks";
    QTest::newRow("15") << 15 << "save condition and answer";
    QTest::newRow("16") << 16 << "tasks/dictionary";
    QTest::newRow("24") << 24 << "focus";
    QTest::newRow("26") << 26 << "tasks by method";
  }
  void flagsSwitchControls() {
    QFETCH(int, flag);
    QFETCH(QString, control);
    // Both settings are tried, so a control that is permanently on or off fails. A new lesson is
    // made for each because the flags are given at its start.
    for (bool on : {true, false}) {
      ConfiguredLesson lesson(allFlagsOn().flag(flag, on ? 1 : 0).bytes());
      QVERIFY(lesson.box().shown().isEmpty());
      QCOMPARE(stateOf(lesson.app(), control), on);
    }
  }

  void aValidFileUnlocksTheLesson() {
    ConfiguredLesson lesson(allFlagsOn().bytes());
    Velmo &v = lesson.app().velmo();
    Velmo_n &w = lesson.app().velmo_n();
    QVERIFY(v.parts().List_Ur0->isEnabled());
    QCOMPARE(v.parts().Text_U[1]->text(), QString("Съдържание на избраната точка/подточка от урока\r\n"));
    QCOMPARE(w.parts().List_Un[0]->count(), 23);
    QCOMPARE(controls::selectedRow(w.parts().List_Un[0]), 0);  // the term chosen last (none yet: the first)
    // The two windows are asked separately, since each has its own method for reading a flag.
    for (int n = 1; n <= 40; ++n) QCOMPARE(w.Procheti_Nastrojka(n), 1);
    for (int n = 1; n <= 40; ++n) QCOMPARE(v.Procheti_Nastrojka(n), 1);
  }

  // Only the lowest bit of the 16-bit value counts. 2 is binary 10 and reads as off, 3 is 11 and
  // reads as on; -1 has that bit set and -2 has not.
  void flagsAreBitZero_data() {
    QTest::addColumn<qint16>("value");
    QTest::addColumn<int>("flag");
    QTest::newRow("0") << qint16(0) << 0;
    QTest::newRow("1") << qint16(1) << 1;
    QTest::newRow("2") << qint16(2) << 0;
    QTest::newRow("3") << qint16(3) << 1;
    QTest::newRow("-1") << qint16(-1) << 1;
    QTest::newRow("-2") << qint16(-2) << 0;
  }
  void flagsAreBitZero() {
    QFETCH(qint16, value);
    QFETCH(int, flag);
    ConfiguredLesson lesson(ConfigFile().flag(12, value).bytes());
    QCOMPARE(lesson.app().velmo().Procheti_Nastrojka(12), flag);
    QCOMPARE(lesson.app().velmo_n().Procheti_Nastrojka(12), flag);
  }

  // Switching off flag n disables items n - 16 and n - 14: flag 19 closes 3 and 5. Items 5, 6 and
  // 7 thus each depend on two flags and need both.
  void informationItemsFollowFlags19To23_data() {
    QTest::addColumn<int>("offFlag");
    QTest::addColumn<QList<int>>("disabledItems");
    QTest::newRow("19") << 19 << QList<int>{3, 5};
    QTest::newRow("20") << 20 << QList<int>{4, 6};
    QTest::newRow("21") << 21 << QList<int>{5, 7};
    QTest::newRow("22") << 22 << QList<int>{6, 8};
    QTest::newRow("23") << 23 << QList<int>{7, 9};
  }
  void informationItemsFollowFlags19To23() {
    QFETCH(int, offFlag);
    QFETCH(QList<int>, disabledItems);
    ConfiguredLesson lesson(allFlagsOn().flag(offFlag, 0).bytes());
    for (int i = 1; i <= 9; ++i) QCOMPARE(lesson.app().velmo().parts().Sydyrv_pla[i]->isEnabled(), !disabledItems.contains(i));
  }

  // The offer is held between 0 and the 35 tasks of the lesson, then the listing between 0 and
  // that offer. With 99 offered and 10 listed, 35 remain and the caption shows 35 - 10 = 25. The
  // caption uses the limited numbers, so it does not go below 0.
  void taskCounts_data() {
    QTest::addColumn<qint32>("offered");
    QTest::addColumn<qint32>("listed");
    QTest::addColumn<int>("tasks");
    QTest::addColumn<int>("inList");
    QTest::addColumn<QString>("caption");
    QTest::newRow("35 offered, 15 listed") << 35 << 15 << 35 << 15 << "+ 20 задачи";
    QTest::newRow("every task listed") << 8 << 8 << 8 << 8 << "+ 0 задачи";
    QTest::newRow("more offered than held") << 99 << 10 << 35 << 10 << "+ 25 задачи";
    QTest::newRow("more listed than offered") << 8 << 20 << 8 << 8 << "+ 0 задачи";
    QTest::newRow("negative offer") << -5 << 3 << 0 << 0 << "+ 0 задачи";
    QTest::newRow("negative listing") << 8 << -1 << 8 << 0 << "+ 8 задачи";
  }
  void taskCounts() {
    QFETCH(qint32, offered);
    QFETCH(qint32, listed);
    QFETCH(int, tasks);
    QFETCH(int, inList);
    QFETCH(QString, caption);
    ConfigFile f = allFlagsOn();
    f.record(1).number = offered;
    f.record(2).number = listed;
    ConfiguredLesson lesson(f.bytes());
    const ItemList &catalogue = lesson.app().content().Uslowie_L(0);
    // The catalogue's entry 0 is not a task: it holds the number listed, hence one entry more than
    // there are tasks.
    QCOMPARE(catalogue.count(), tasks + 1);
    QCOMPARE(catalogue.item(0), QString::number(inList));
    Velmo_n &w = lesson.app().velmo_n();
    QCOMPARE(w.parts().List_Un[1]->count(), inList);
    // An empty list has no item 0 to read, so the text is checked only when something is listed.
    if (inList > 0) QCOMPARE(w.parts().List_Un[1]->item(0)->text(), QString("01 "));
    QCOMPARE(w.parts().mnu_All_zadachi->text(), caption);
  }

  void taskValuesReachTheTimingLists() {
    ConfigFile f = allFlagsOn();
    f.record(1).number = 35;
    f.record(2).number = 35;
    for (int i = 0; i < 40; ++i) {
      // Only the last decimal digit becomes the level, and the sign stays: 10 gives 0, -13 gives
      // -3, and 18 at index 8 gives 8 for task 9.
      f.record(2).values[i] = qint16(i == 1 ? -13 : 10 + i);
      f.record(3).values[i] = qint16(100 + i);
      // Record 4 goes to list 1 as it stands, negative values included: index 2 holds -2, which
      // task 3 then shows.
      f.record(4).values[i] = qint16(-i);
    }
    ConfiguredLesson lesson(f.bytes());
    ContentStore &c = lesson.app().content();
    QCOMPARE(c.Wremena(4).item(1), QString("0"));
    QCOMPARE(c.Wremena(4).item(2), QString("-3"));
    QCOMPARE(c.Wremena(4).item(9), QString("8"));  // beyond the stored levels: the list grows
    // The list has grown to 35 levels and its entry 0.
    QCOMPARE(c.Wremena(4).count(), 36);
    // Index 34 belongs to task 35, so 100 + 34 = 134.
    QCOMPARE(c.Wremena(0).item(35), QString("134"));
    QCOMPARE(c.Wremena(0).item(36), QString("120"));  // task 36 is not offered: stored value stays
    QCOMPARE(c.Wremena(1).item(3), QString("-2"));
    QCOMPARE(c.Wremena(4).item(0), QString("0 564"));
  }

  void versionAndDateReachTheTitle() {
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    ConfigFile f = allFlagsOn();
    // The version is stored in hundredths: 105 appears as 1,05. The comma depends on the Bulgarian
    // locale set above.
    f.record(3).number = 105;
    f.record(4).number = 20261213;
    ConfiguredLesson lesson(f.bytes());
    QVERIFY(lesson.app().velmo().windowTitle().endsWith("Релация на наредба  Версия 1,05 от 20261213"));
    QCOMPARE(lesson.app().velmo().parts().List_Ur3.item(1), QString("TAMBO"));
  }

  void viewingTimes_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint16>("factor");
    // Some of these locales have digits or decimal separators of their own. They show that only
    // the separator follows the locale.
    for (const char *name : {"bg_BG", "en_US", "de_DE", "ar_EG", "fa_IR", "hi_IN"}) QTest::newRow(name) << name << qint16(1);
    QTest::newRow("factor 0: two seconds") << "en_US" << qint16(0);
  }
  void viewingTimes() {
    QFETCH(QString, locale);
    QFETCH(qint16, factor);
    QLocale::setDefault(QLocale(locale));
    const QString separator = QLocale().decimalPoint();
    ConfigFile f = allFlagsOn();
    f.record(5).values.fill(factor);
    ConfiguredLesson lesson(f.bytes());
    ContentStore &c = lesson.app().content();
    for (int k = 1; k <= 6; ++k) {
      // The time grows with the length of the point's text, in hundredths of the factor, on top of
      // two seconds. A text of 150 characters with factor 1 gives 1.5 + 2 = 3.5.
      const double seconds = c.Podtochki(k).size() * factor / 100.0 + 2;
      // Latin digits with the learner's decimal separator.
      QCOMPARE(c.Wremena(2).item(k), QString::number(seconds).replace(".", separator));
      // Read back with "." as the decimal point; any other separator ends the number.
      QCOMPARE(lesson.app().velmo().parts().Wreme_Tochki[k], qint16(roundHalfEven(separator == "." ? seconds : int(seconds))));
      // The factors here are 0 and 1, so nothing is taken off the two seconds.
      QVERIFY(lesson.app().velmo().parts().Wreme_Tochki[k] >= 2);
    }
    QCOMPARE(c.Wremena(2).item(7), QString("22"));  // no plan point 7: the stored time stays
  }

  // Times are limited to 1 through 32767. With 100 characters, factor -100 gives -98 and becomes
  // 1, while factor 32767 gives 32769 and becomes 32767.
  void viewingTimesStayUsable_data() {
    QTest::addColumn<qint16>("factor");
    QTest::addColumn<QString>("time");
    QTest::newRow("negative") << qint16(-100) << "1";
    QTest::newRow("very negative") << qint16(-32768) << "1";
    QTest::newRow("beyond 16 bits") << qint16(32767) << "32767";
  }
  void viewingTimesStayUsable() {
    QFETCH(qint16, factor);
    QFETCH(QString, time);
    ConfigFile f = allFlagsOn();
    // The 40 points get the same factor, so point 6 can stand for the rest.
    f.record(5).values.fill(factor);
    ConfiguredLesson lesson(f.bytes());
    QCOMPARE(lesson.app().content().Wremena(2).item(6), time);
    QVERIFY(lesson.app().velmo().parts().Wreme_Tochki[6] >= 1);
  }

  void onlyFortyPointsTakeAFactor() {
    ContentStore content = TestLesson::storedContent();
    // The plan's first entry is the topic, so point k stands at entry k, as it does in the list of
    // times.
    QStringList plan{"Тема"};
    for (int k = 1; k <= 42; ++k) plan << QString::asprintf("%03d Точка %d", k, k);
    content.Plan_Velmo(0).setItems(plan);
    // 77 marks the times, so that a point which took no factor can be told from one that did.
    for (int k = 24; k <= 42; ++k) content.Wremena(2).setItemGrowing(k, "77");
    ConfigFile f = allFlagsOn();
    // Factor 0 makes the time 2 whatever the length of the text, so the result for point 40 does
    // not depend on there being one.
    f.record(5).values.fill(0);
    ConfiguredLesson lesson(f.bytes(), std::move(content));
    // Point 40 uses the last of the 40 values. Point 41 has none and must keep its mark.
    QCOMPARE(lesson.app().content().Wremena(2).item(40), QString("2"));
    QCOMPARE(lesson.app().content().Wremena(2).item(41), QString("77"));
  }

  // The text has room for 15 characters of one byte each, so Cyrillic letters count the same as
  // Latin ones. Text that is too long, or has a character outside the code page, is refused.
  void codedTextRoundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::newRow("identity") << "TAMBO" << true;
    QTest::newRow("cyrillic") << "Урок по сортиране" << false;  // 17 characters
    QTest::newRow("fifteen cyrillic") << "УрокСортиране15" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("outside the code page") << "a≤b" << false;
  }
  void codedTextRoundTrip() {
    QFETCH(QString, text);
    QFETCH(bool, fits);
    config::Record r;
    QCOMPARE(config::setCodedText(r, text), fits);
    if (fits) {
      QCOMPARE(int(r.textLength), text.size());
      // Six copies of the record make up a file of full size, from which record 1 is read back.
      // The text thus passes through the bytes and not just through the structure.
      QCOMPARE(config::decodedText(config::recordOf(QByteArray(config::bytesOf(r)).repeated(6), 1)), text);
    }
  }

  void aLengthByteAbove15ReadsTheStoredBytes() {
    config::Record r;
    QVERIFY(config::setCodedText(r, "ABCDEFGHIJKLMNO"));
    // The length byte can hold more than the field has room for. Reading must stop at the 15
    // stored bytes and not go on for 200.
    r.textLength = 200;
    QCOMPARE(config::decodedText(r), QString("ABCDEFGHIJKLMNO"));
  }

  // Codes 0 and 4 have no text of their own, yet a box is still shown, with an empty text and
  // style 0. The answer is "Yes" only when Yes was pressed; the Ok button gives "No".
  void messages_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("answer");
    QTest::newRow("1") << 1 << int(msgbox::Ok) << kMessage1 << 272 << "No";
    QTest::newRow("2 yes") << 2 << int(msgbox::Yes) << "Желаете ли изход от урока?" << 260 << "Yes";
    QTest::newRow("2 no") << 2 << int(msgbox::No) << "Желаете ли изход от урока?" << 260 << "No";
    QTest::newRow("3") << 3 << int(msgbox::Ok) << kMessage3 << 272 << "No";
    QTest::newRow("0") << 0 << int(msgbox::Ok) << "" << 0 << "No";
    QTest::newRow("4") << 4 << int(msgbox::Ok) << "" << 0 << "No";
  }
  void messages() {
    QFETCH(int, code);
    QFETCH(int, pressed);
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(QString, answer);
    TestLesson lesson;
    // The button is set up first because the next call shows the box and waits for its reply.
    lesson.box().answer(msgbox::Button(pressed));
    QCOMPARE(lesson.app().velmo().Greska_Otgowor1(quint8(code)), answer);
    QCOMPARE(lesson.box().shown().size(), 1);
    QCOMPARE(lesson.box().shown().first().text, text);
    QCOMPARE(lesson.box().shown().first().style, style);
    QCOMPARE(lesson.box().shown().first().title, QString("Електронен урок"));
    QCOMPARE(lesson.box().shown().first().helpContext, 2000);
    QCOMPARE(text.split("\r\n").size(), code == 1 || code == 3 ? 4 : 1);
  }

  // Files from anywhere never crash the lesson or leave it unusable.
  void aFileAppliesToPlainLists_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("outcome");
    ConfigFile f = allFlagsOn();
    f.record(1).number = 5;
    f.record(2).number = 3;
    f.record(3).number = 105;
    f.record(4).number = 20261213;
    // Index 1 belongs to task 2, so this 900 is looked for at entry 2 of the task times.
    f.record(4).values[1] = 900;
    QTest::newRow("usable") << f.bytes() << int(config::Outcome::Usable);
    QTest::newRow("short") << f.bytes().left(599) << int(config::Outcome::WrongSize);
    QTest::newRow("another lesson") << ConfigFile("DRUG").bytes() << int(config::Outcome::OtherLesson);
  }
  void aFileAppliesToPlainLists() {
    QFETCH(QByteArray, file);
    QFETCH(int, outcome);
    ContentStore content = TestLesson::storedContent();
    Flags flags;
    // The settings start as 15 empty entries, so an entry that is filled afterwards was written by
    // apply().
    ItemList settings(QStringList(15));
    int applied = 0;
    // The callback must be given the record numbers in order from 1. applied counts the calls,
    // which shows later whether the records were reached.
    QCOMPARE(int(config::apply(file, {flags, settings, content}, [&](int k) { QCOMPARE(k, ++applied); })), outcome);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());  // no window was needed
    if (outcome == int(config::Outcome::WrongSize)) {
      // With the wrong size not even the identity is taken over.
      QCOMPARE(settings.item(1), QString());
      return;
    }
    // The identity is stored before it is compared, so the settings name the other lesson although
    // nothing else of its file is used.
    QCOMPARE(settings.item(1), outcome == int(config::Outcome::Usable) ? QString("TAMBO") : QString("DRUG"));
    if (outcome != int(config::Outcome::Usable)) {
      QVERIFY(flags == Flags());
      QCOMPARE(applied, 0);
      return;
    }
    QCOMPARE(applied, config::kRecordCount);
    QVERIFY(flags.on(5));
    QVERIFY(flags.on(31));
    QCOMPARE(content.Uslowie_L(0).count(), 6);      // five tasks offered
    QCOMPARE(content.Uslowie_L(0).item(0), QString("3"));  // three listed
    QCOMPARE(content.Wremena(1).item(2), QString("900"));
    QCOMPARE(settings.item(3), QString("105"));
    QCOMPARE(settings.item(10), QString("20261213"));
  }

  void mutatedFilesAreSafe() {
    // The fixed seed gives the same files in each run, so a failing round can be repeated.
    QRandomGenerator random(20261213);
    const QByteArray valid = [] {
      ConfigFile f = allFlagsOn();
      f.record(1).number = 35;
      f.record(2).number = 15;
      for (int i = 0; i < 40; ++i) {
        f.record(2).values[i] = 2;
        f.record(3).values[i] = 5;
        f.record(4).values[i] = 20;
        f.record(5).values[i] = 1;
      }
      return f.bytes();
    }();
    // The stored content is loaded once and kept const; each round makes its lesson from it, so
    // changes made in one round do not reach the next.
    const ContentStore stored = TestLesson::storedContent();
    for (int round = 0; round < 3000; ++round) {
      QByteArray file = valid;
      // One to eight bytes are changed in a file that was usable, so many of the files get past
      // the size and into the reading of the values.
      const int changes = 1 + int(random.bounded(8));
      for (int c = 0; c < changes; ++c) {
        const int at = int(random.bounded(config::kFileSize));
        // Three kinds of damage: a random byte, a byte with all its bits set, and a single flipped
        // bit. The second readily yields negative or very large numbers, the third values close to
        // the right ones.
        switch (random.bounded(3)) {
          case 0: file[at] = char(random.bounded(256)); break;
          case 1: file[at] = char(0xFF); break;
          default: file[at] = char(file[at] ^ (1 << random.bounded(8))); break;
        }
      }
      TestLesson lesson(stored);
      Velmo &v = lesson.app().velmo();
      // The bytes are passed in directly and the settings applied in a second step, which keeps
      // the 3000 rounds free of files on disk.
      v.loadConfiguration(file);
      v.Prilozhi_Nastrojki();
      const ContentStore &c = lesson.app().content();
      // Entry 0 must survive even when no tasks are offered, because the next check subtracts it
      // from the count.
      QVERIFY(c.Uslowie_L(0).count() >= 1);
      // The workbench lists no more tasks than the lesson has.
      QVERIFY(v.listedTasks() <= c.Uslowie_L(0).count() - 1);
      // A viewing time must still round to at least one second, whatever factor the damaged file
      // holds.
      for (int k = 1; k <= 6; ++k) QVERIFY2(roundHalfEven(c.Wremena(2).number(k)) >= 1, qPrintable(c.Wremena(2).item(k)));
      for (int n = 1; n <= 40; ++n) QVERIFY(v.Procheti_Nastrojka(n) == 0 || v.Procheti_Nastrojka(n) == 1);
    }
  }
};

QTEST_MAIN(ConfigTest)
#include "config_test.moc"
