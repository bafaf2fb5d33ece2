// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing terms and tasks in the workbench, the switch and difficulty questions, the
// pictures and the "Фокус" view of the answer.
#include "content/leading_number.h"
#include "windows/viewers/velmo_gra.h"
#include "windows/viewers/velmo_zad.h"
#include "windows/lesson/velmo.h"
#include "support/input.h"
#include "support/lesson_files.h"
#include "support/workbench.h"
#include "windows/workbench/velmo_n.h"

#include "model/answer_limit.h"
#include "model/journal.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QToolTip>
#include <QTest>

namespace {

const QString kSwitch = "Да премина ли към друга задача?";
const QString kHard = "Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?";

// Gives `field` the keyboard focus as a click would, and types `text` where the focus is.
void typeInto(QWidget *field, const QString &text) {
  QApplication::setActiveWindow(field->window());
  field->setFocus(Qt::MouseFocusReason);
  QVERIFY(field->hasFocus());
  input::type(QApplication::focusWidget(), text);
}

}  // namespace

class TaskChoiceTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void theFirstOpeningLoadsTask1() {
    Workbench b;
    Velmo_n &w = b.w();
    QCOMPARE(controls::selectedRow(w.parts().List_Un[1]), 0);
    QVERIFY(b.box().shown().isEmpty());  // no question
    QCOMPARE(w.parts().Tekusha_Zadacha, qint16(1));
    QCOMPARE(w.parts().Text_Un[0]->text(), QString());  // the empty answer field went into entry 1 first
    QVERIFY(!w.parts().Text_Un[0]->isReadOnly());
    QCOMPARE(w.parts().Text_Un[2]->text(), b.condition(1));
    QVERIFY(w.parts().Text_Un[2]->text().startsWith("\r\n"));
    QCOMPARE(w.parts().Ostawasho_Wreme, 20.0);  // the clock of task 1 starts in full
    QCOMPARE(b.app().velmo().parts().List_Ur1.item(2), QString("1"));  // the recorded task is a task number
  }

  void choosingTheTaskWorkedOnKeepsItsClock_data() {
    QTest::addColumn<bool>("viaLesson");
    QTest::newRow("right after the opening") << false;
    QTest::newRow("after a visit to the lesson") << true;
  }
  void choosingTheTaskWorkedOnKeepsItsClock() {
    QFETCH(bool, viaLesson);
    Workbench b;
    Velmo_n &w = b.w();
    b.ticks(40);
    if (viaLesson) {
      w.parts().mnu_IzhodN->trigger();
      b.app().velmo().mnu_Wyprosi_Click();
    }
    input::clickRow(w.parts().List_Un[1], 0);  // the learner clicks the task again
    QVERIFY(b.box().shown().isEmpty());
    QVERIFY(qAbs(w.parts().Ostawasho_Wreme - 16.0) < 1e-6);
  }

  void theSwitchQuestion_data() {
    QTest::addColumn<msgbox::Button>("answer");
    QTest::newRow("Yes") << msgbox::Yes;
    QTest::newRow("No") << msgbox::No;
  }
  void theSwitchQuestion() {
    QFETCH(msgbox::Button, answer);
    Workbench b;
    Velmo_n &w = b.w();
    QList<bool> clockRuns;
    b.box().whileShown([&](const QString &) { clockRuns << w.parts().Timer_n->isEnabled(); });
    w.parts().Text_Un[0]->setText("отговор на 1");
    b.ticks(30);
    b.choose(3, {answer});
    QCOMPARE(b.questions(), QStringList({kSwitch}));
    QCOMPARE(b.box().shown().first().style, 260);  // Yes and No, No the default
    QCOMPARE(clockRuns, QList<bool>({false}));  // the clock stops while the question is up
    QVERIFY(w.parts().Timer_n->isEnabled());
    if (answer == msgbox::Yes) {
      QCOMPARE(w.parts().Tekusha_Zadacha, qint16(3));
      QCOMPARE(w.parts().List_Un3.item(1), QString("отговор на 1"));
      QCOMPARE(w.parts().Text_Un[0]->text(), QString(" "));  // a task visited for the first time
      QCOMPARE(w.parts().Text_Un[2]->text(), b.condition(3));
      QCOMPARE(w.parts().Ostawasho_Wreme, 20.0);
      // Back to task 1: its answer comes back.
      b.choose(1, {msgbox::Yes});
      QCOMPARE(w.parts().Text_Un[0]->text(), QString("отговор на 1"));
    } else {
      QCOMPARE(controls::selectedRow(w.parts().List_Un[1]), 0);
      QCOMPARE(w.parts().Tekusha_Zadacha, qint16(1));
      QCOMPARE(w.parts().Text_Un[0]->text(), QString("отговор на 1"));
      QCOMPARE(w.parts().Text_Un[2]->text(), b.condition(1));
      QVERIFY(qAbs(w.parts().Ostawasho_Wreme - 17.0) < 1e-6);  // the clock goes on
      b.ticks(10);
      QVERIFY(qAbs(w.parts().Ostawasho_Wreme - 16.0) < 1e-6);
    }
  }

  void noPutsTheSelectionBackOnALaterTask() {
    Workbench b;
    Velmo_n &w = b.w();
    b.choose(4, {msgbox::Yes});
    w.parts().Text_Un[0]->setText("четвърта");
    b.ticks(50);
    b.choose(6, {msgbox::No});
    QCOMPARE(controls::selectedRow(w.parts().List_Un[1]), 3);
    QCOMPARE(w.parts().Tekusha_Zadacha, qint16(4));
    QCOMPARE(w.parts().Text_Un[0]->text(), QString("четвърта"));
    QVERIFY(qAbs(w.parts().Ostawasho_Wreme - 15.0) < 1e-6);  // not restarted
  }

  void theDifficultyQuestion_data() {
    QTest::addColumn<bool>("ask");
    QTest::addColumn<msgbox::Button>("answer");
    QTest::addColumn<int>("loaded");
    QTest::newRow("flag 25 on, Yes") << true << msgbox::Yes << 2;
    QTest::newRow("flag 25 on, No") << true << msgbox::No << 1;
    QTest::newRow("flag 25 off") << false << msgbox::No << 2;
  }
  void theDifficultyQuestion() {
    QFETCH(bool, ask);
    QFETCH(msgbox::Button, answer);
    QFETCH(int, loaded);
    Workbench b(ask);
    Velmo_n &w = b.w();
    QStringList runningWhile;
    b.box().whileShown([&](const QString &text) { if (w.parts().Timer_n->isEnabled()) runningWhile << text; });
    w.parts().Text_Un[0]->setText("първа");
    b.choose(2, {msgbox::Yes, answer});  // task 2 is level 2
    QCOMPARE(b.questions(), ask ? QStringList({kSwitch, kHard}) : QStringList({kSwitch}));
    QCOMPARE(runningWhile, ask ? QStringList({kHard}) : QStringList());  // the difficulty question leaves it running
    QCOMPARE(w.parts().Tekusha_Zadacha, qint16(loaded));
    QCOMPARE(controls::selectedRow(w.parts().List_Un[1]), loaded - 1);
    QCOMPARE(w.parts().Text_Un[2]->text(), b.condition(loaded));
    QCOMPARE(w.parts().List_Un3.item(1), QString("първа"));
    QCOMPARE(w.parts().Text_Un[0]->text(), loaded == 1 ? QString("първа") : QString(" "));
  }

  // Every choice by key asks each question at most once, whatever the answers; the
  // keys go to the task list as it has the focus when the workbench opens.
  void keyboardChoicesAskOnce_data() {
    QTest::addColumn<bool>("askBeforeHard");
    QTest::addColumn<int>("from");  // the task worked on before the key
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<msgbox::Button>>("answers");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("shown");  // the task whose condition is shown afterwards
    using L = QList<msgbox::Button>;
    QTest::newRow("Down, No") << false << 1 << int(Qt::Key_Down) << L{msgbox::No} << QStringList{kSwitch} << 1;
    QTest::newRow("Down, Yes") << false << 1 << int(Qt::Key_Down) << L{msgbox::Yes} << QStringList{kSwitch} << 2;
    QTest::newRow("End, No") << false << 1 << int(Qt::Key_End) << L{msgbox::No} << QStringList{kSwitch} << 1;
    QTest::newRow("Up from 3, No") << false << 3 << int(Qt::Key_Up) << L{msgbox::No} << QStringList{kSwitch} << 3;
    QTest::newRow("Down to a hard task, Yes, No") << true << 1 << int(Qt::Key_Down) << L{msgbox::Yes, msgbox::No}
                                                << QStringList{kSwitch, kHard} << 1;
    QTest::newRow("Down to a hard task, Yes, Yes") << true << 1 << int(Qt::Key_Down) << L{msgbox::Yes, msgbox::Yes}
                                                 << QStringList{kSwitch, kHard} << 2;
    // On the hard task 2: going back to it after No reloads it, and the reload asks
    // the difficulty question once.
    QTest::newRow("from a hard task, Down, No") << true << 2 << int(Qt::Key_Down) << L{msgbox::No, msgbox::Yes}
                                              << QStringList{kSwitch, kHard} << 2;
  }
  void keyboardChoicesAskOnce() {
    QFETCH(bool, askBeforeHard);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(QList<msgbox::Button>, answers);
    QFETCH(QStringList, asked);
    QFETCH(int, shown);
    Workbench b(askBeforeHard);
    Velmo_n &w = b.w();
    QCOMPARE(w.focusWidget(), w.parts().List_Un[1]);  // the task list has the focus
    if (from != 1) b.choose(from, askBeforeHard && from == 2 ? QList{msgbox::Yes, msgbox::Yes} : QList{msgbox::Yes});
    w.parts().Text_Un[0]->setText("отговор");
    b.box().forget();
    for (msgbox::Button a : answers) b.box().answer(a);
    QTest::keyClick(w.parts().List_Un[1], Qt::Key(key));
    QCOMPARE(b.questions(), asked);
    QCOMPARE(w.parts().Tekusha_Zadacha, qint16(shown));
    QCOMPARE(controls::selectedRow(w.parts().List_Un[1]), shown - 1);
    QCOMPARE(w.parts().Text_Un[2]->text(), b.condition(shown));
    // The next key goes on from the task shown; No keeps what was typed there.
    w.parts().Text_Un[0]->setText("още");
    b.box().forget();
    b.box().answer(msgbox::No);
    b.box().answer(msgbox::Yes);
    QTest::keyClick(w.parts().List_Un[1], Qt::Key_Down);
    QCOMPARE(b.questions(), askBeforeHard && shown == 2 ? QStringList({kSwitch, kHard}) : QStringList{kSwitch});
    QCOMPARE(w.parts().Tekusha_Zadacha, qint16(shown));
    QCOMPARE(w.parts().Text_Un[0]->text(), QString("още"));
  }

  void terms_data() {
    QTest::addColumn<QString>("term");
    QTest::addColumn<int>("definition");
    QTest::addColumn<int>("picture");  // 0: the empty picture
    QTest::newRow("MergeSort") << "сортиране чрез сливане MergeSort" << 2 << 8;
    QTest::newRow("goto") << "goto" << 18 << 0;
  }
  void terms() {
    QFETCH(QString, term);
    QFETCH(int, definition);
    QFETCH(int, picture);
    Workbench b;
    Velmo_n &w = b.w();
    controls::selectRow(w.parts().List_Un[0], controls::entries(w.parts().List_Un[0]).indexOf(term));
    QCOMPARE(w.parts().Text_Un[1]->text(), b.content().Glos(definition));
    QCOMPARE(w.parts().Nomer_Termin, quint8(definition));
    QCOMPARE(w.parts().Wid_Kartina, qint16(0));
    QCOMPARE(w.parts().Picture_Un0->picture(), picture > 0 ? b.content().Grafika_G(picture) : Picture{});
    QCOMPARE(b.app().velmo().parts().List_Ur1.item(1), QString::number(controls::selectedRow(w.parts().List_Un[0])));
    if (picture == 0) {
      w.Picture_Un_Click();
      QVERIFY(!b.app().hasVelmo_Gra());  // nothing to enlarge
    }
  }

  void theFullSizeViewOnlyForAPictureThatDoesNotFit_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("key");  // 0: a left click
    QTest::addColumn<bool>("opens");
    QTest::newRow("smaller both ways") << QSize(100, 80) << 0 << false;
    QTest::newRow("wider") << QSize(400, 80) << 0 << true;
    QTest::newRow("taller") << QSize(100, 300) << 0 << true;
    QTest::newRow("wider, Space") << QSize(400, 80) << int(Qt::Key_Space) << true;
    QTest::newRow("wider, Enter") << QSize(400, 80) << int(Qt::Key_Return) << true;
    QTest::newRow("smaller, Space") << QSize(100, 80) << int(Qt::Key_Space) << false;
  }
  void theFullSizeViewOnlyForAPictureThatDoesNotFit() {
    QFETCH(QSize, size);
    QFETCH(int, key);
    QFETCH(bool, opens);
    Workbench b;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    b.content().Grafika_G(8) = Picture{image};
    Velmo_n &w = b.w();
    controls::selectRow(w.parts().List_Un[0], controls::entries(w.parts().List_Un[0]).indexOf("сортиране чрез сливане MergeSort"));
    QVERIFY(w.parts().Picture_Un0->width() > 100 && w.parts().Picture_Un0->height() > 80);  // the box at design size: 220 × 172
    if (key == 0) QTest::mouseClick(w.parts().Picture_Un0, Qt::LeftButton);
    else QTest::keyClick(w.parts().Picture_Un0, Qt::Key(key));
    QCOMPARE(b.app().hasVelmo_Gra(), opens);
    if (!opens) return;
    Velmo_Gra &viewer = b.app().velmo_gra();
    QVERIFY(viewer.isVisible());
    QCOMPARE(viewer.display().picture().width(), size.width());
    // The window is the picture plus 100 × 150 twips.
    QCOMPARE(viewer.size(), QSize(size.width() + 7, size.height() + 10));
  }

  void tasksBeyondTheContentReadAsEmpty() {
    ContentStore content = TestLesson::storedContent();
    for (int k = 36; k <= 40; ++k) content.Uslowie_L(0).append(QString::number(k));
    ConfigFile f = eightTasks(false);
    f.record(1).number = 40;
    f.record(2).number = 40;
    ConfiguredLesson l(f.bytes(), std::move(content));
    l.box().answer(msgbox::Yes);
    l.app().velmo().mnu_Wyprosi_Click();
    Velmo_n &w = l.app().velmo_n();
    QCOMPARE(w.parts().List_Un[1]->count(), 40);
    l.box().answer(msgbox::Yes);
    controls::selectRow(w.parts().List_Un[1], 39);  // task 40: no lines, no times, no pictures
    QCOMPARE(w.parts().Tekusha_Zadacha, qint16(40));
    QCOMPARE(w.parts().Text_Un[2]->text(), QString());
    QVERIFY(w.parts().Picture_Un0->picture().isEmpty());
    w.Timer_n_Timer();  // no time: finished at the first tick
    QVERIFY(w.parts().Text_Un[0]->isReadOnly());
    QCOMPARE(w.parts().Text_Un[3]->text(), QString());
  }

  // A first solution line past a task's last line means the task has no author's
  // solution: the condition reads up to that line, and when the time runs out the
  // solution field stays empty.
  void aSolutionLineBeyondTheLinesShowsNoSolution() {
    ContentStore content = TestLesson::storedContent();
    content.Uslowie_L(3).setItems({"упътване", "", "условие", "Пример:", "1", "Изход:", "1"});
    content.Redowe_L(2).setItem(3, "9");
    Workbench b(eightTasks(), std::move(content));
    Velmo_n &w = b.w();
    b.choose(3, {msgbox::Yes});
    QCOMPARE(w.parts().Text_Un[2]->text(), QString("\r\nусловие\r\nПример:\r\n1\r\nИзход:\r\n1\r\n\r\n"));
    b.ticks(205);  // 20 s and a little more
    QVERIFY(w.parts().Text_Un[0]->isReadOnly());
    QCOMPARE(w.parts().Text_Un[3]->text(), QString());
    b.ticks(10);  // the clock goes on ticking over the finished task
    QCOMPARE(w.parts().Text_Un[3]->text(), QString());
  }

  // The answer entry and the "Фокус" viewer of the answer are one text: typing in
  // either, in turn, never takes back what was typed in the other.
  void theViewerAndTheEntryAreOneText() {
    Workbench b;
    Velmo_n &w = b.w();
    typeInto(w.parts().Text_Un[0], "abc");
    w.parts().mnu_Pylen_Ekran->trigger();
    Velmo_Zad &viewer = b.app().velmo_zad();
    QCOMPARE(viewer.field()->text(), QString("abc"));
    typeInto(w.parts().Text_Un[0], "XYZ");
    QCOMPARE(viewer.field()->text(), QString("abcXYZ"));
    viewer.field()->moveCursor(QTextCursor::End);
    typeInto(viewer.field(), "1");
    QCOMPARE(w.parts().Text_Un[0]->text(), QString("abcXYZ1"));
    // Each field keeps its own cursor: typing at the start of the viewer leaves the
    // entry's cursor at its end.
    viewer.field()->moveCursor(QTextCursor::Start);
    typeInto(viewer.field(), ">");
    typeInto(w.parts().Text_Un[0], "2");
    QCOMPARE(w.parts().Text_Un[0]->text(), QString(">abcXYZ12"));
    QCOMPARE(viewer.field()->text(), QString(">abcXYZ12"));
    QTest::keyClick(w.parts().Text_Un[0], Qt::Key_Return);
    typeInto(w.parts().Text_Un[0], "ред");
    QCOMPARE(viewer.field()->text(), QString(">abcXYZ12\r\nред"));
  }

  // One answer has one limit, in the entry and in the viewer alike: a paste fills the
  // entry to it, a key in the viewer is refused and said, and the journal holds it all.
  void anAnswerStopsAtItsLimitInTheEntryAndTheViewer() {
    Workbench b;
    Velmo_n &w = b.w();
    typeInto(w.parts().Text_Un[0], "Отговор: ");
    QApplication::clipboard()->setText(QString(answer_limit::kCharacters, QChar(0x44F)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.parts().Text_Un[0]->length(), answer_limit::kCharacters);
    QVERIFY(w.parts().Text_Un[0]->text().startsWith("Отговор: яяя"));
    QCOMPARE(QToolTip::text(), answer_limit::reached());
    QVERIFY2(answer_limit::reached().contains("100") && answer_limit::reached().contains("000 знака"),
             qPrintable(answer_limit::reached()));
    QToolTip::hideText();
    // The tip took no keyboard: the entry still has it, and erasing works.
    QCOMPARE(QApplication::focusWidget(), w.parts().Text_Un[0]);
    QTest::keyClick(w.parts().Text_Un[0], Qt::Key_Backspace);
    QCOMPARE(w.parts().Text_Un[0]->length(), answer_limit::kCharacters - 1);

    w.parts().mnu_Pylen_Ekran->trigger();
    Velmo_Zad &viewer = b.app().velmo_zad();
    QCOMPARE(viewer.field()->length(), answer_limit::kCharacters - 1);
    typeInto(viewer.field(), "ab");
    QCOMPARE(viewer.field()->length(), answer_limit::kCharacters);
    QCOMPARE(w.parts().Text_Un[0]->length(), answer_limit::kCharacters);
    QVERIFY(w.parts().Text_Un[0]->text().endsWith("яa"));
    QCOMPARE(QToolTip::text(), answer_limit::reached());
    QToolTip::hideText();

    // Leaving the viewer settles the answer: the journal takes it whole, and its reader too.
    w.mnu_IzhodN_Click();
    QFile file(b.folder.dir.filePath("TAMBO.jrn"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const journal::Read read = journal::parse(file.readAll(), "TAMBO");
    QVERIFY2(read.ok(), qPrintable(read.reason()));
    QCOMPARE(read.record.entries.value(0).text, w.parts().Text_Un[0]->text());
  }

  // "Фокус" on the answer is for typing on: the viewer's keyboard goes to the text, and
  // what the learner types there reaches the answer.
  void theAnswerViewerTakesTheKeys() {
    Workbench b;
    Velmo_n &w = b.w();
    typeInto(w.parts().Text_Un[0], "for i");
    w.parts().mnu_Pylen_Ekran->trigger();
    Velmo_Zad &viewer = b.app().velmo_zad();
    QCOMPARE(viewer.focusWidget(), viewer.field());
    QTest::keyClicks(viewer.focusWidget(), " done");
    QVERIFY2(w.parts().Text_Un[0]->text().startsWith("for i done"), qPrintable(w.parts().Text_Un[0]->text()));
  }

  // Leaving the workbench, or the task, takes the viewer's editing with it: what is typed
  // afterwards can go nowhere the report does not see.
  void theViewerStopsEditingWhenTheTaskIsLeft_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("back to the lesson") << "return";
    QTest::newRow("closing the workbench with its frame") << "close";
    QTest::newRow("another task") << "switch";
    QTest::newRow("time up") << "time";
  }
  void theViewerStopsEditingWhenTheTaskIsLeft() {
    QFETCH(QString, how);
    Workbench b;
    Velmo_n &w = b.w();
    typeInto(w.parts().Text_Un[0], "отговор");
    w.parts().mnu_Pylen_Ekran->trigger();
    Velmo_Zad &viewer = b.app().velmo_zad();
    typeInto(viewer.field(), " едно");
    if (how == "return") w.parts().mnu_IzhodN->trigger();
    else if (how == "close") w.close();
    else if (how == "switch") b.choose(3, {msgbox::Yes});
    else b.ticks(205);
    QVERIFY(viewer.field()->isReadOnly());
    typeInto(viewer.field(), " две");
    QCOMPARE(viewer.field()->text(), QString("отговор едно"));
    QCOMPARE(w.parts().Tekusha_Zadacha == 1 ? w.parts().Text_Un[0]->text() : w.parts().List_Un3.item(1), QString("отговор едно"));
    if (how == "return" || how == "close") {
      QVERIFY(b.app().velmo().isVisible());
      QCOMPARE(w.parts().List_Un3.item(1), QString("отговор едно"));
      // Leaving the lesson reports what was typed, all of it.
      b.box().answer(msgbox::Yes);
      b.app().velmo().parts().Izhod->trigger();
      QCOMPARE(b.quitRequests(), 1);
      QCOMPARE(lesson_files::fileBytes("otgovori@urok.invalid"),
               lesson_files::cp1251("Има въведен текст по следните задачи:\r\nЗадача 1\r\nотговор едно\r\n"));
      return;
    }
    if (how == "time") return;  // a finished task's answer is shown, never edited
    // Opened again on the task, the viewer edits again.
    b.choose(1, {msgbox::Yes});
    w.Text_Un_GotFocus(0);
    w.parts().mnu_Pylen_Ekran->trigger();
    QVERIFY(!b.app().velmo_zad().field()->isReadOnly());
  }

  void focusShowsTheLastFieldAndKeepsTheAnswer() {
    Workbench b;
    Velmo_n &w = b.w();
    w.parts().mnu_Pylen_Ekran->trigger();
    Velmo_Zad &viewer = b.app().velmo_zad();
    QCOMPARE(viewer.field()->text(), b.condition(1));  // the creation step marked the condition field
    QVERIFY(viewer.field()->isReadOnly());

    w.parts().Text_Un[0]->setText("начало");
    w.Text_Un_GotFocus(0);
    w.parts().mnu_Pylen_Ekran->trigger();
    QVERIFY(!viewer.field()->isReadOnly());
    QCOMPARE(viewer.field()->text(), QString("начало"));
    viewer.field()->moveCursor(QTextCursor::End);
    QTest::keyClicks(viewer.field(), " end");
    QCOMPARE(w.parts().Text_Un[0]->text(), QString("начало end"));  // what is typed there is the answer

    b.choose(3, {msgbox::Yes});  // another task: the viewer stops editing task 1's answer
    QVERIFY(viewer.field()->isReadOnly());
    QCOMPARE(w.parts().List_Un3.item(1), QString("начало end"));
    QCOMPARE(w.parts().Text_Un[0]->text(), QString(" "));
  }
};

QTEST_MAIN(TaskChoiceTest)
#include "task_choice_test.moc"
