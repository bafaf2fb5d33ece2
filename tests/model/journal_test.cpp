// SPDX-License-Identifier: GPL-3.0-or-later
// The typing journal: its file round-trips every answer the learner can type, the reader
// takes nothing from a bad file and says why, and the pacer writes it soon enough and
// not too often.
#include "content/item_list.h"
#include "model/answer_limit.h"
#include "model/journal.h"
#include "model/session.h"

#include <QRandomGenerator>
#include <QTest>

// Checks the journal code from both ends: records are formatted to bytes and parsed back, and one
// fixed sample is compared byte for byte with what the writer makes. The fault cases are mostly
// edits of that sample, each paired with the fault the reader must report. The pacer runs on plain
// millisecond numbers, with a helper loop in place of a timer, so no test waits for real time.
// Each test slot builds its own records, lists and pacers; what they share is constant, so they
// may run in any order or alone.
Q_DECLARE_METATYPE(journal::Fault)

namespace journal {
// How QCOMPARE names a fault.
char *toString(Fault fault) {
  // Indexed by the number of the fault, so the names must stand in the order of the enumerators. A
  // new fault needs its name at the same place, or the lookup reads a wrong entry or runs past the
  // end.
  static const char *const names[] = {"None",    "CutShort", "TooLarge", "OtherLesson",  "UnknownVersion",
                                      "NotText", "Damaged",  "BadTask",  "RepeatedTask", "BadTime"};
  // Must be a heap copy: QCOMPARE frees the returned string with delete[], which a pointer into
  // the table would not survive.
  return qstrdup(names[int(fault)]);
}
}  // namespace journal

namespace {

const QString kIdentity = "TAMBO";

// Whole seconds, in local time and without a zone, because that is all the file's time stamps
// hold. A moment with milliseconds would not compare equal after a round trip.
QDateTime at(int day, int hour, int minute, int second) {
  return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second));
}

// The session's answer list as the lesson starts it: every task untouched.
QStringList untouchedAnswers() { return QStringList(Session::kAnswerSlots, " "); }

// A journal with two answers, as the program writes it.
const QByteArray kSample = "Velmo journal 2\n"
                           "lesson: TAMBO\n"
                           "folder: /home/иван/Velmo\n"
                           "user: иван\n"
                           "written: 2026-12-13T10:15:02\n"
                           "shown task: 3\n"
                           "answer 2, changed 2026-12-13T10:14:58, 22 bytes:\n"
                           "Отговор:\r\na < b\n"
                           "(end of answer 2)\n"
                           "answer 3, changed 2026-12-13T10:15:01, 0 bytes:\n"
                           "\n"
                           "(end of answer 3)\n"
                           "end of journal\n";

// The same journal as kSample, field by field; change the two together. The first answer is 22
// bytes in UTF-8: seven Cyrillic letters at 2 bytes are 14, the colon 1, CR LF 2 and "a < b" 5.
journal::Record sampleRecord() {
  journal::Record r;
  r.identity = kIdentity;
  r.folder = "/home/иван/Velmo";
  r.user = "иван";
  r.written = at(13, 10, 15, 2);
  r.shownTask = 3;
  r.entries = {{2, "Отговор:\r\na < b", at(13, 10, 14, 58)}, {3, "", at(13, 10, 15, 1)}};
  return r;
}

// The sample with `from` replaced by `to`, once; `from` must be in it.
QByteArray sampleWith(const QByteArray &from, const QByteArray &to) {
  // The first match is the one replaced, so `from` must be long enough to hit the right place:
  // "answer 2," with its comma finds the answer's heading and not its end line.
  const qsizetype place = kSample.indexOf(from);
  Q_ASSERT(place >= 0);
  return QByteArray(kSample).replace(place, from.size(), to);
}

// A pattern of keys and what the pacer made of it: when the journal was written, and for
// each key the write that took it in.
struct Typing {
  QList<qint64> writes;
  // Runs parallel to the keys given to type(). Keys at 0 and 500 share the write at 1500, so this
  // holds 1500 twice while `writes` holds it once.
  QList<qint64> writtenAt;
};

// Types `keys` (moments in milliseconds, in order) with a caller that writes whenever the
// pacer's next due moment comes before the next key, as a single-shot timer would.
Typing type(const QList<qint64> &keys) {
  journal::Pacer pacer;
  Typing result;
  // `next` is the first key not yet typed and `unwritten` the first typed key that no write has
  // taken in; the keys between them are what the next write saves.
  qsizetype next = 0;
  qsizetype unwritten = 0;
  for (;;) {
    const std::optional<qint64> due = pacer.nextDue();
    // A write due at the very moment of a key goes first, so that key belongs to the following
    // write. With no keys left, the remaining due write is made whatever its time.
    if (due && (next == keys.size() || *due <= keys[next])) {
      // nextDue() has to name the first millisecond at which due() says yes: true at that moment
      // and still false one millisecond earlier.
      if (!pacer.due(*due) || pacer.due(*due - 1)) {
        // QVERIFY cannot be used here, since it returns without a value and this function returns
        // one. qFail only records the failure, so the function leaves by itself and the callers
        // ask currentTestFailed().
        QTest::qFail("the pacer's due moment and due() disagree", __FILE__, __LINE__);
        return result;
      }
      pacer.written(*due);
      result.writes << *due;
      // One write saves all that was typed so far, so each waiting key gets the same moment.
      for (; unwritten < next; ++unwritten) result.writtenAt << *due;
      continue;
    }
    if (next == keys.size()) break;
    pacer.changed(keys[next++]);
  }
  if (pacer.pending()) QTest::qFail("a change stayed unwritten", __FILE__, __LINE__);
  return result;
}

// What must hold for any typing: every key is written within two seconds, and two
// writes are at least two seconds apart.
void checkTheRule(const QList<qint64> &keys, const Typing &typing) {
  // Comes first because the loop below indexes writtenAt by key. A failing check here leaves this
  // helper alone, not the test that called it.
  QCOMPARE(typing.writtenAt.size(), keys.size());
  for (qsizetype i = 0; i < keys.size(); ++i) {
    QVERIFY2(typing.writtenAt[i] - keys[i] <= journal::Pacer::kMaxDelay,
             qPrintable(QString("the key at %1 ms was written at %2 ms").arg(keys[i]).arg(typing.writtenAt[i])));
  }
  for (qsizetype i = 1; i < typing.writes.size(); ++i) {
    QVERIFY2(typing.writes[i] - typing.writes[i - 1] >= journal::Pacer::kMinInterval,
             qPrintable(QString("writes at %1 and %2 ms").arg(typing.writes[i - 1]).arg(typing.writes[i])));
  }
}

// `until` itself is left out: every(900, 0, 4000) gives 0, 900, 1800, 2700 and 3600. The step must
// be above zero, or the loop does not end.
QList<qint64> every(qint64 step, qint64 from, qint64 until) {
  QList<qint64> keys;
  for (qint64 t = from; t < until; t += step) keys << t;
  return keys;
}

}  // namespace

class JournalTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // --- The file and its round trip

  void theFileReadsAsWritten() {
    // Writer and reader are each held against the fixed bytes. A round trip alone would pass if
    // both made the same mistake.
    QCOMPARE(journal::format(sampleRecord()), kSample);
    const journal::Read read = journal::parse(kSample, kIdentity);
    QCOMPARE(read.fault, journal::Fault::None);
    QVERIFY(read.record == sampleRecord());
    QVERIFY(read.reason().isEmpty());
  }

  // Journals written before the folder and the user were recorded are still restored.
  void aVersionOneJournalIsStillRead() {
    // Works on a copy because replace() changes the array in place. An older journal differs in
    // its version digit and in lacking the two lines.
    const QByteArray v1 = QByteArray(kSample)
                              .replace("Velmo journal 2", "Velmo journal 1")
                              .replace("folder: /home/иван/Velmo\nuser: иван\n", "");
    const journal::Read read = journal::parse(v1, kIdentity);
    QCOMPARE(read.fault, journal::Fault::None);
    journal::Record expected = sampleRecord();
    // A version 1 file has nowhere to take these from, so they come back empty and that is not a
    // fault.
    expected.folder.clear();
    expected.user.clear();
    QVERIFY(read.record == expected);
  }

  void theFolderAndTheUserGoRoundTrip_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("user");
    QTest::newRow("plain") << "/home/maria/Velmo" << "maria";
    QTest::newRow("Cyrillic and blanks") << "/media/мария/USB ДИСК/урок" << "мария";
    QTest::newRow("backslashes, as from a Windows share") << "/mnt/share\\клас\\Velmo\\" << "DOMAIN\\ivan";
    // Written raw, this name would add a second lesson line and an early end line to the header,
    // so its line breaks have to be escaped.
    QTest::newRow("a line break and a tab in the folder's name")
        << "/tmp/a\nlesson: KORAB\nend of journal\t/Velmo" << "x";
    // These backslashes are part of the name: \x0a must come back as four characters, not as a
    // line break.
    QTest::newRow("what looks like an escape") << "/tmp/\\x0a and \\\\x41" << "\\x41";
    QTest::newRow("not known") << "" << "";
  }
  void theFolderAndTheUserGoRoundTrip() {
    QFETCH(QString, folder);
    QFETCH(QString, user);
    journal::Record record = sampleRecord();
    record.folder = folder;
    record.user = user;
    const QByteArray bytes = journal::format(record);
    // The answers are those of the sample, so any extra line break could only have come from the
    // folder or the user.
    QCOMPARE(bytes.count('\n'), kSample.count('\n'));  // one line each, whatever the name
    const journal::Read read = journal::parse(bytes, kIdentity);
    QCOMPARE(read.fault, journal::Fault::None);
    QCOMPARE(read.record.folder, folder);
    QCOMPARE(read.record.user, user);
    QVERIFY(read.record == record);
  }

  void anAnswerGoesRoundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("plain Cyrillic") << "Сортиране чрез пряка селекция: n(n-1)/2 сравнения.";
    QTest::newRow("erased to nothing") << "";
    QTest::newRow("CR LF, LF and a trailing line break") << "първи ред\r\nвтори ред\nтрети ред\r\n";
    QTest::newRow("only line breaks") << "\n\r\n\n";
    // In the file this CR stands right before the line break that closes the text and looks like a
    // CR LF. The byte count is what keeps it part of the answer.
    QTest::newRow("a lone CR at the end") << "ред\r";
    QTest::newRow("blanks at both ends") << "  a ≤ b  ";
    // A single blank means an untouched task, so the comparison must be exact: trimming would lose
    // this answer.
    QTest::newRow("two blanks, not the untouched one") << "  ";
    QTest::newRow("outside the code page") << "α ≤ β ⇒ ∑ 😀 中文 \u00A0 ‰";
    // The reader must take the text by its byte count. Searching for the end line would stop at
    // the false one inside the text.
    QTest::newRow("lines like the journal's own")
        << "x\n(end of answer 5)\nend of journal\nanswer 6, changed 2026-12-13T10:00:00, 3 bytes:\nabc\n"
           "(end of answer 6)\nVelmo journal 1\n";
    // UTF-8 decoders commonly drop a leading mark, which here would lose the learner's first
    // character.
    QTest::newRow("a byte-order mark first") << QString(QChar(0xFEFF)) + "текст";
    // The length, 7, is given because without it the text would end at the NUL.
    QTest::newRow("NUL, tab and escape") << QString::fromUtf16(u"a\u0000b\tc\u001bd", 7);
    QString hundredKilobytes;
    // Measured in UTF-8 bytes, as the file is. The running size in each line makes the lines
    // differ, so a lost or repeated stretch would show.
    while (hundredKilobytes.toUtf8().size() < 100 * 1024)
      hundredKilobytes += "Ред " + QString::number(hundredKilobytes.size()) + ": пирамидално сортиране 😀\r\n";
    QTest::newRow("about 100 KB") << hundredKilobytes;
  }
  // Through the whole path: the session's list, the record, the file, the reader, and
  // back into a fresh session's list.
  void anAnswerGoesRoundTrip() {
    QFETCH(QString, text);
    QStringList answers = untouchedAnswers();
    // The index in the list is the task number; entry 0 belongs to no task.
    answers[5] = text;
    journal::Changes changes;
    changes.touch(5, at(13, 9, 59, 30));
    const journal::Record record = journal::record(kIdentity, answers, 5, changes, at(13, 10, 0, 0));
    QCOMPARE(record.entries.size(), 1);

    const QByteArray bytes = journal::format(record);
    // Looks at the raw bytes, so a writer that escaped or normalised the text would fail even if
    // the reader undid it.
    QVERIFY2(bytes.contains(QByteArray("\n" + text.toUtf8() + "\n(end of answer 5)\n")),
             "the text is not there as typed");
    const journal::Read read = journal::parse(bytes, kIdentity);
    QCOMPARE(read.fault, journal::Fault::None);
    QVERIFY(read.record == record);
    QCOMPARE(read.record.entries.at(0).text, text);
    QCOMPARE(read.record.entries.at(0).changed, at(13, 9, 59, 30));

    ItemList restored(untouchedAnswers());
    journal::restore(read.record, restored);
    // Compares the whole list, which also shows that the other tasks stayed untouched.
    QCOMPARE(restored.items(), answers);
  }

  void allNinetyEightAnswersGoRoundTrip() {
    // Task 98 lies past the list's first 98 entries (0 to 97): the list grows for it.
    QStringList answers = untouchedAnswers();
    answers << " ";
    journal::Changes changes;
    for (int task = 1; task <= 98; ++task) {
      // The number, the letter and the length tie each text to its task: task 25 gets 25 letters
      // with code 0x3B1 + 5. Answers that changed places would not pass.
      answers[task] = "Задача " + QString::number(task) + ":\r\n" + QString(task, QChar(0x3B1 + task % 20));
      // The remainder keeps minutes and seconds below 60: task 75 gets 09:15:15.
      changes.touch(task, at(13, 9, task % 60, task % 60));
    }
    const journal::Record record = journal::record(kIdentity, answers, 98, changes, at(13, 10, 0, 0));
    QCOMPARE(record.entries.size(), 98);
    const journal::Read read = journal::parse(journal::format(record), kIdentity);
    QCOMPARE(read.fault, journal::Fault::None);
    QVERIFY(read.record == record);

    // Starts one entry shorter than `answers`, so equality below also needs restore() to have
    // added the place for task 98.
    ItemList restored(untouchedAnswers());
    journal::restore(read.record, restored);
    QCOMPARE(restored.items(), answers);
  }

  void theRecordTakesWhatTheLearnerTouched() {
    QStringList answers = untouchedAnswers();
    answers[0] = "not a task";
    answers[4] = "";  // erased
    answers[7] = "текст";
    journal::Changes changes;
    // Touched before task 4, yet expected after it: entries come in task order, not in the order
    // of typing. The 999 milliseconds are dropped, not rounded up, giving 09:30:15.
    changes.touch(7, QDateTime(QDate(2026, 12, 13), QTime(9, 30, 15, 999)));
    changes.touch(4, at(13, 9, 0, 0));
    changes.touch(4, at(13, 9, 1, 0));  // the last change counts
    const QDateTime written(QDate(2026, 12, 13), QTime(10, 0, 0, 500));

    const journal::Record record = journal::record(kIdentity, ItemList(answers), 7, changes, written);
    QCOMPARE(record.identity, kIdentity);
    QCOMPARE(record.written, at(13, 10, 0, 0));  // to the second
    QCOMPARE(record.shownTask, 7);
    QCOMPARE(record.entries.size(), 2);
    QVERIFY((record.entries[0] == journal::Entry{4, "", at(13, 9, 1, 0)}));
    QVERIFY((record.entries[1] == journal::Entry{7, "текст", at(13, 9, 30, 15)}));

    // A task typed before any time was kept takes the journal's time.
    answers[9] = "отпреди";
    // Task 9 has text but no time in `changes`; being different from the untouched blank is enough
    // to get it into the record.
    const journal::Record later = journal::record(kIdentity, answers, 0, changes, written);
    QCOMPARE(later.entries.size(), 3);
    QCOMPARE(later.entries[2].changed, at(13, 10, 0, 0));

    // An empty field never typed in is no erasure.
    answers[2] = "";
    // Task 4 is just as empty but counts, because it has a time of change. The entries stay at
    // three: tasks 4, 7 and 9.
    QCOMPARE(journal::record(kIdentity, answers, 2, changes, written).entries.size(), 3);
  }

  void aShownTaskOutOfRangeIsNone_data() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("kept");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("the last task") << 98 << 98;
    QTest::newRow("past the last task") << 105 << 0;
    QTest::newRow("negative") << -1 << 0;
  }
  void aShownTaskOutOfRangeIsNone() {
    QFETCH(int, shown);
    QFETCH(int, kept);
    const journal::Record record = journal::record(kIdentity, untouchedAnswers(), shown, {}, at(13, 10, 0, 0));
    QCOMPARE(record.shownTask, kept);
    // A journal without a single answer is still a valid file, and 0 is a shown task the reader
    // accepts.
    QCOMPARE(journal::parse(journal::format(record), kIdentity).fault, journal::Fault::None);
  }

  void restoreReplacesTheWholeList() {
    // What the learner typed in this run before choosing to restore is not the journal's.
    ItemList answers(untouchedAnswers());
    answers.setItem(0, "kept");
    answers.setItem(1, "typed now");
    journal::Record record = sampleRecord();
    record.entries << journal::Entry{98, "last", at(13, 10, 0, 0)};
    journal::restore(record, answers);
    QCOMPARE(answers.count(), 99);
    QCOMPARE(answers.item(0), "kept");
    // The record has no entry for task 1, so restore() sets it back to the untouched blank instead
    // of leaving what was typed.
    QCOMPARE(answers.item(1), " ");
    QCOMPARE(answers.item(2), "Отговор:\r\na < b");
    // An erased answer stays an empty text and does not turn into the blank of an untouched task.
    QCOMPARE(answers.item(3), "");
    QCOMPARE(answers.item(97), " ");
    QCOMPARE(answers.item(98), "last");
  }

  void changesRememberTheLastEditOfEachTask() {
    journal::Changes changes;
    // An invalid time is the answer for a task with no known change, and also for a number outside
    // 1 to 98, as the checks below show.
    QVERIFY(!changes.at(1).isValid());
    changes.touch(1, at(13, 9, 0, 0));
    changes.touch(98, at(13, 9, 0, 1));
    changes.touch(0, at(13, 9, 0, 2));  // no task: left alone
    changes.touch(99, at(13, 9, 0, 3));
    QCOMPARE(changes.at(1), at(13, 9, 0, 0));
    QCOMPARE(changes.at(98), at(13, 9, 0, 1));
    QVERIFY(!changes.at(0).isValid());
    QVERIFY(!changes.at(99).isValid());
    QVERIFY(!changes.at(-5).isValid());
    // Taking a record adds the times of its entries and leaves the others: task 1, which the
    // sample does not hold, keeps its time. restore() treats the answers differently and resets
    // them.
    changes.take(sampleRecord());
    QCOMPARE(changes.at(2), at(13, 10, 14, 58));
    QCOMPARE(changes.at(3), at(13, 10, 15, 1));
    QCOMPARE(changes.at(1), at(13, 9, 0, 0));
  }

  // --- The reader's faults

  void aBadJournalGivesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Fault can be a column because it is declared as a metatype at the top.
    QTest::addColumn<journal::Fault>("fault");
    using journal::Fault;
    const qsizetype textStart = kSample.indexOf("Отговор");

    QTest::newRow("empty") << QByteArray() << Fault::CutShort;
    QTest::newRow("cut in the first line") << kSample.left(9) << Fault::CutShort;
    QTest::newRow("cut after the version") << kSample.left(15) << Fault::CutShort;
    QTest::newRow("cut in a header line") << kSample.left(kSample.indexOf("10:15:02")) << Fault::CutShort;
    QTest::newRow("cut in an answer's line") << kSample.left(kSample.indexOf(", 22 bytes")) << Fault::CutShort;
    // Five bytes is two letters and half of the third. The split letter must count as a cut, not
    // as bad UTF-8.
    QTest::newRow("cut in the text") << kSample.left(textStart + 5) << Fault::CutShort;
    QTest::newRow("cut right after the text") << kSample.left(textStart + 22) << Fault::CutShort;
    QTest::newRow("cut in an answer's end line")
        << kSample.left(kSample.indexOf("(end of answer 2)") + 8) << Fault::CutShort;
    QTest::newRow("no end line") << kSample.left(kSample.indexOf("end of journal")) << Fault::CutShort;
    // The final line break belongs to the end mark; without it the reader cannot tell that the
    // file is whole.
    QTest::newRow("the end line without its line break") << kSample.chopped(1) << Fault::CutShort;
    QTest::newRow("a length past the end") << sampleWith("22 bytes", "4000 bytes") << Fault::CutShort;

    // The size is judged before the content: these zero bytes would otherwise be no text.
    QTest::newRow("more than the bound of anything") << QByteArray(journal::kMaxBytes + 1, '\0') << Fault::TooLarge;
    // Here too the size wins; a shorter tail after the end line is Damaged, as a later row shows.
    QTest::newRow("a journal padded past the bound")
        << sampleWith("end of journal\n", QByteArray("end of journal\n" + QByteArray(journal::kMaxBytes, '\n')))
        << Fault::TooLarge;

    QTest::newRow("another lesson") << sampleWith("TAMBO", "KORAB") << Fault::OtherLesson;
    QTest::newRow("the identity in small letters") << sampleWith("TAMBO", "tambo") << Fault::OtherLesson;
    QTest::newRow("no identity") << sampleWith("lesson: TAMBO", "lesson: ") << Fault::OtherLesson;

    QTest::newRow("version 3") << sampleWith("journal 2", "journal 3") << Fault::UnknownVersion;
    QTest::newRow("version 0") << sampleWith("journal 2", "journal 0") << Fault::UnknownVersion;
    QTest::newRow("version 2.1") << sampleWith("journal 2", "journal 2.1") << Fault::UnknownVersion;
    // Versions are compared as written, so 02 is not 2. A leading zero in a task number, further
    // down, is NotText instead.
    QTest::newRow("version 02") << sampleWith("journal 2", "journal 02") << Fault::UnknownVersion;
    QTest::newRow("version 1 with a folder line") << sampleWith("journal 2", "journal 1") << Fault::NotText;
    QTest::newRow("version 2 without the folder and user lines")
        << sampleWith("folder: /home/иван/Velmo\nuser: иван\n", "") << Fault::NotText;
    QTest::newRow("an escape that is no escape") << sampleWith("/home/", "\\home/") << Fault::NotText;
    // This spells a slash, which needs no escape. The reader refuses a second spelling of a byte
    // that can stand as itself.
    QTest::newRow("an escape of a printable byte") << sampleWith("/home/", "\\x2fhome/") << Fault::NotText;
    QTest::newRow("an escape cut short") << sampleWith("user: иван", "user: иван\\x1") << Fault::NotText;
    QTest::newRow("a tab in the folder") << sampleWith("/home/", "/ho\tme/") << Fault::NotText;

    // The size is given because the bytes contain NULs, where a plain string would end.
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << Fault::NotText;
    QTest::newRow("another text") << QByteArray("Velmo: дневник\n") << Fault::NotText;
    QTest::newRow("a byte-order mark first") << QByteArray("\xEF\xBB\xBF" + kSample) << Fault::NotText;
    QTest::newRow("lines ending in CR LF") << QByteArray(kSample).replace("\n", "\r\n") << Fault::NotText;
    QTest::newRow("NUL in a header line")
        << sampleWith("shown task: 3", QByteArray("shown task: 3").insert(12, '\0')) << Fault::NotText;
    // The cut falls four bytes into the second line, just before the NUL. A byte that no header
    // may hold outweighs the missing rest of the line.
    QTest::newRow("NUL in a cut header line") << QByteArray(kSample.left(20) + '\0') << Fault::NotText;
    QTest::newRow("invalid UTF-8 in the identity") << sampleWith("TAMBO", "TAMB\xC0") << Fault::NotText;
    // The same number of bytes as the sample's text: only the encoding is wrong.
    QTest::newRow("a byte that is no UTF-8 in the text") << sampleWith("Отговор", "Отгово\xFF\xFF") << Fault::NotText;
    QTest::newRow("a sequence cut in the text") << sampleWith("Отговор", "Отгово\xD0 ") << Fault::NotText;
    QTest::newRow("an overlong form in the text") << sampleWith("Отговор", "Отгово\xC0\xAF") << Fault::NotText;
    // Two letters, 4 bytes, give way to a three-byte sequence and a blank, so the stated length
    // still fits.
    QTest::newRow("a surrogate in the text") << sampleWith("Отговор", "Отгов\xED\xA0\x80 ") << Fault::NotText;
    QTest::newRow("header lines out of order")
        << sampleWith("user: иван\nwritten: 2026-12-13T10:15:02", "written: 2026-12-13T10:15:02\nuser: иван")
        << Fault::NotText;
    QTest::newRow("an unknown line among the answers")
        << sampleWith("end of journal", "end of the journal") << Fault::NotText;
    QTest::newRow("a shown task in words") << sampleWith("shown task: 3", "shown task: three") << Fault::NotText;
    QTest::newRow("a task with a leading zero") << sampleWith("answer 2,", "answer 02,") << Fault::NotText;
    QTest::newRow("a negative length") << sampleWith("22 bytes", "-22 bytes") << Fault::NotText;

    // With 21 the reader finds the text's last "b" where the closing line break should be; with
    // 23, in the next row, it takes in that line break and finds "(" there.
    QTest::newRow("a length short of the text") << sampleWith("22 bytes", "21 bytes") << Fault::Damaged;
    QTest::newRow("a length past the text") << sampleWith("22 bytes", "23 bytes") << Fault::Damaged;
    QTest::newRow("the end line of another answer")
        << sampleWith("(end of answer 2)", "(end of answer 3)") << Fault::Damaged;
    QTest::newRow("something after the end line") << QByteArray(kSample + "x\n") << Fault::Damaged;

    QTest::newRow("task 0") << sampleWith("answer 2,", "answer 0,") << Fault::BadTask;
    QTest::newRow("task 99") << sampleWith("answer 2,", "answer 99,") << Fault::BadTask;
    // Too long for an integer type, but still a task number out of range and not a malformed line.
    QTest::newRow("a task past any number")
        << sampleWith("answer 2,", "answer 99999999999999999999999,") << Fault::BadTask;
    QTest::newRow("shown task 99") << sampleWith("shown task: 3", "shown task: 99") << Fault::BadTask;
    // Replaces both places, the heading and the end line, so that the repetition is the one thing
    // wrong.
    QTest::newRow("the same task twice") << QByteArray(kSample).replace("answer 3", "answer 2") << Fault::RepeatedTask;

    QTest::newRow("month 13") << sampleWith("2026-12-13T10:15:02", "2026-13-13T10:15:02") << Fault::BadTime;
    // This time belongs to an answer, while most rows here change the header's; both must be
    // checked against the calendar.
    QTest::newRow("30 February") << sampleWith("2026-12-13T10:14:58", "2026-02-30T10:14:58") << Fault::BadTime;
    QTest::newRow("hour 24") << sampleWith("2026-12-13T10:15:02", "2026-12-13T24:15:02") << Fault::BadTime;
    QTest::newRow("second 60") << sampleWith("2026-12-13T10:15:02", "2026-12-13T10:15:60") << Fault::BadTime;
    QTest::newRow("year 0") << sampleWith("2026-12-13T10:15:02", "0000-12-13T10:15:02") << Fault::BadTime;
    QTest::newRow("a blank for the T") << sampleWith("2026-12-13T10:15:02", "2026-12-13 10:15:02") << Fault::BadTime;
    QTest::newRow("no seconds") << sampleWith("2026-12-13T10:14:58", "2026-12-13T10:14") << Fault::BadTime;
    QTest::newRow("with a time zone") << sampleWith("2026-12-13T10:15:02", "2026-12-13T10:15:02Z") << Fault::BadTime;
    QTest::newRow("no time") << sampleWith("written: 2026-12-13T10:15:02", "written: ") << Fault::BadTime;
  }
  void aBadJournalGivesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(journal::Fault, fault);
    const journal::Read read = journal::parse(bytes, kIdentity);
    QCOMPARE(read.fault, fault);
    QVERIFY(!read.ok());
    // Nothing read before the fault may leak out, even when the fault lies behind a complete first
    // answer.
    QVERIFY(read.record == journal::Record());
    QCOMPARE(read.reason(), journal::reason(fault));
  }

  // A file cut at any byte is cut short, never anything else.
  void everyCutIsCutShort() {
    journal::Record record = sampleRecord();
    // The text puts cuts inside a CR LF, inside a four-byte character and right after a false end
    // line.
    record.entries << journal::Entry{40, "ред\r\n😀\n(end of answer 40)\n", at(13, 10, 0, 0)};
    const QByteArray bytes = journal::format(record);
    for (qsizetype size = 0; size < bytes.size(); ++size) {
      const journal::Read read = journal::parse(bytes.left(size), kIdentity);
      QVERIFY2(read.fault == journal::Fault::CutShort, qPrintable(QString("cut after %1 bytes").arg(size)));
    }
    QCOMPARE(journal::parse(bytes, kIdentity).fault, journal::Fault::None);
  }

  // The bound comes from the answer field's limit: a journal of every task, each answer
  // as long as the field takes, in the widest characters it holds, is read.
  void everyAnswerAtTheFieldsLimitFits_data() {
    // By UTF-8 bytes for each character of the field, the rows cost three, two and two: the last
    // is four bytes but fills two places.
    QTest::addColumn<QString>("character");
    QTest::newRow("three bytes each") << QString(QChar(0x4E2D));
    QTest::newRow("line breaks, CR LF in the file") << QString("\r\n");
    QTest::newRow("outside the basic plane, two characters in the field") << QString::fromUtf8("😀");
  }
  void everyAnswerAtTheFieldsLimitFits() {
    QFETCH(QString, character);
    // A line break is one character in the field; the others are what they are.
    const qsizetype inField = character == "\r\n" ? 1 : character.size();
    // A character that fills two places is repeated half as often, so the answer stays within the
    // field's limit.
    const QString answer = character.repeated(answer_limit::kCharacters / inField);
    journal::Record record = sampleRecord();
    record.folder = QString(4096, QChar(0x44F));  // a path as long as the system allows, in Cyrillic
    record.user = QString(32, QChar(0x44F));
    record.entries.clear();
    for (int task = 1; task <= journal::kLastTask; ++task) record.entries << journal::Entry{task, answer, at(13, 10, 0, 0)};
    const QByteArray bytes = journal::format(record);
    QVERIFY2(bytes.size() <= journal::kMaxBytes, qPrintable(QString("%1 bytes").arg(bytes.size())));
    const journal::Read read = journal::parse(bytes, kIdentity);
    QCOMPARE(read.fault, journal::Fault::None);
    QCOMPARE(read.record.entries.size(), journal::kLastTask);
    QCOMPARE(read.record.entries.last().text, answer);
  }

  void theSizeLimitIsExact() {
    journal::Record record = sampleRecord();
    record.entries = {{1, QString(), at(13, 10, 0, 0)}};
    // The text's length also appears in digits in the file, so the room left cannot be computed in
    // one go. If the empty journal had 200 bytes and the limit were 10000, 9800 letters would give
    // 10003 bytes, as "0" became "9800"; the next round takes 9797 and fits.
    qsizetype length = journal::kMaxBytes - journal::format(record).size();
    for (int round = 0; round < 3; ++round) {
      record.entries[0].text = QString(length, 'a');
      // Takes off the overshoot. Once the size is exact this subtracts zero, and the following
      // round builds the same text again.
      length -= journal::format(record).size() - journal::kMaxBytes;
    }
    QCOMPARE(journal::format(record).size(), journal::kMaxBytes);
    QCOMPARE(journal::parse(journal::format(record), kIdentity).fault, journal::Fault::None);
    record.entries[0].text += 'a';
    QCOMPARE(journal::parse(journal::format(record), kIdentity).fault, journal::Fault::TooLarge);
  }

  void everyFaultHasItsOwnReason() {
    QStringList reasons;
    // Relies on CutShort being the first real fault and BadTime the last; a fault added after
    // BadTime would not be covered until the bound moves.
    for (int f = int(journal::Fault::CutShort); f <= int(journal::Fault::BadTime); ++f) {
      const QString text = journal::reason(journal::Fault(f));
      QVERIFY(!text.isEmpty());
      QVERIFY2(!reasons.contains(text), qPrintable(text));
      reasons << text;
    }
    QCOMPARE(journal::reason(journal::Fault::CutShort), "записът е прекъснат");
  }

  // --- When to write

  void writesFollowTheTyping_data() {
    QTest::addColumn<QList<qint64>>("keys");
    QTest::addColumn<QList<qint64>>("writes");
    QTest::newRow("a single key: the pause") << QList<qint64>{0} << QList<qint64>{1000};
    QTest::newRow("two keys at once") << QList<qint64>{0, 0} << QList<qint64>{1000};
    QTest::newRow("two keys half a second apart") << QList<qint64>{0, 500} << QList<qint64>{1500};
    QTest::newRow("steady typing every 100 ms for 10 s")
        << every(100, 0, 10000) << QList<qint64>{2000, 4000, 6000, 8000, 10000};
    // The key at 1800 would move the pause to 2800, but the key at 0 may wait no longer than 2000.
    // The next group starts at 2700 and ends at 3600, so its pause runs out at 4600, before the
    // limit of 4700.
    QTest::newRow("typing just below the pause") << every(900, 0, 4000) << QList<qint64>{2000, 4600};
    QTest::newRow("bursts and pauses") << every(100, 0, 600) + every(100, 5000, 5400) << QList<qint64>{1500, 6300};
    // The pause after 1100 ends at 2100, yet the last write was at 1000, so the next waits until
    // 3000.
    QTest::newRow("a key just after a write: two seconds apart") << QList<qint64>{0, 1100} << QList<qint64>{1000, 3000};
    // The key at 3000 comes as the write at 3000 is made: it waits the whole two seconds.
    QTest::newRow("keys every one and a half seconds")
        << QList<qint64>{0, 1500, 3000, 4500} << QList<qint64>{1000, 3000, 5000};
    QTest::newRow("typing again after a long pause") << QList<qint64>{0, 10000, 10100} << QList<qint64>{1000, 11100};
    QTest::newRow("no keys") << QList<qint64>{} << QList<qint64>{};
  }
  void writesFollowTheTyping() {
    QFETCH(QList<qint64>, keys);
    QFETCH(QList<qint64>, writes);
    const Typing typing = type(keys);
    // type() returns a partial result when it fails, and comparing that would only add a
    // misleading second message.
    if (QTest::currentTestFailed()) return;
    QCOMPARE(typing.writes, writes);
    checkTheRule(keys, typing);
  }

  // Any typing, from keys held down to keys minutes apart.
  void noTypingBreaksTheRule() {
    // The fixed seed gives the same patterns on each run, so a failure can be repeated.
    QRandomGenerator random(20261213);
    // Upper bounds in milliseconds, on both sides of the one-second pause and the two-second
    // limits. One is drawn anew for each key, which mixes bursts with long gaps inside a pattern.
    const int gaps[] = {20, 150, 900, 1100, 2500, 60000};
    for (int pattern = 0; pattern < 1000; ++pattern) {
      QList<qint64> keys;
      qint64 t = qint64(random.bounded(5000));
      const int count = int(random.bounded(1, 300));
      for (int i = 0; i < count; ++i) {
        keys << t;
        // The added 1 makes the bound itself possible, and a gap of 0 puts two keys at the same
        // moment. The 6 must match the number of gaps.
        t += qint64(random.bounded(gaps[random.bounded(6)] + 1));
      }
      const Typing typing = type(keys);
      if (QTest::currentTestFailed()) return;
      checkTheRule(keys, typing);
      // A failed check inside checkTheRule() returns only from there; without this the loop would
      // go on and the failing keys would not be printed.
      if (QTest::currentTestFailed()) {
        qWarning() << "pattern" << pattern << "keys" << keys;
        return;
      }
    }
  }

  void nothingTypedIsNeverDue() {
    journal::Pacer pacer;
    QVERIFY(!pacer.pending());
    QVERIFY(!pacer.nextDue());
    QVERIFY(!pacer.due(1'000'000));
    pacer.changed(0);
    QVERIFY(pacer.due(1000));
    pacer.written(1000);
    // A write settles the change, so there is no next moment until another key comes, however late
    // it is asked.
    QVERIFY(!pacer.nextDue());
    QVERIFY(!pacer.due(1'000'000));
  }

  void aFailedWriteIsTriedAgainLater() {
    journal::Pacer pacer;
    pacer.changed(0);
    // With nothing due, value_or gives -1, which fails the comparison with a readable value.
    QCOMPARE(pacer.nextDue().value_or(-1), qint64(1000));
    // A failed write keeps the change pending and puts the next try two seconds after the attempt,
    // at 3000, so a failing disk is not tried without a break.
    pacer.writeFailed(1000);
    QVERIFY(pacer.pending());
    QCOMPARE(pacer.nextDue().value_or(-1), qint64(3000));
    QVERIFY(!pacer.due(2999));
    QVERIFY(pacer.due(3000));
    pacer.written(3000);
    QVERIFY(!pacer.pending());
    // The failure did not make the next change wait longer than it would have.
    pacer.changed(3500);
    // The pause alone would end at 4500; two seconds after the successful write at 3000 is 5000,
    // and the later one counts.
    QCOMPARE(pacer.nextDue().value_or(-1), qint64(5000));
  }
};

// The .moc include that follows is needed because the Q_OBJECT class stands in a .cpp file;
// without it the class would have no meta-object code to link.
QTEST_MAIN(JournalTest)
#include "journal_test.moc"
