// SPDX-License-Identifier: GPL-3.0-or-later
// "Провери" in the workbench: typed and checked through the keyboard while the task clock
// ticks, given up on another task, at time up and at the end, offered only where it can
// work. Each check compiles a real program: about a second each.
#include "support/workbench.h"
#include "support/input.h"
#include "support/programs.h"
#include "windows/viewers/velmo_zad.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int kCheckMs = 60000;  // a compile under the sanitizers on a busy machine

using programs::kHead;
using programs::sorting;
const QString kEndless = kHead + QStringLiteral("int main() { volatile long i = 0; for (;;) i++; }\n");

// Gives the answer entry the keyboard as a click would and types `program` into it, a line
// at a time with Return between the lines.
void typeProgram(Velmo_n &w, const QString &program) {
  TextBox *entry = w.parts().Text_Un[0];
  QApplication::setActiveWindow(&w);
  entry->setFocus(Qt::MouseFocusReason);
  QVERIFY(entry->hasFocus());
  const QStringList lines = program.split(u'\n');
  for (int i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    input::type(QApplication::focusWidget(), lines[i]);
  }
}

// F5 where the keyboard is, as the learner presses it.
void pressF5() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }

// The first line of the check field: what shows without scrolling.
QString headline(Velmo_n &w) { return w.parts().Proverka->text().section(QStringLiteral("\r\n"), 0, 0); }

}  // namespace

class CheckActionTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Where the system runs no checked programs, only the check's absence is shown.
  void init() {
    if (!programcheck::unavailable().isEmpty() && qstrcmp(QTest::currentTestFunction(), "whereTheCheckIsOffered") != 0)
      QSKIP(qPrintable(programcheck::unavailable()));
  }

  // A wrong program, its verdict, the fix, the verdict again: all from the keyboard, the
  // clock ticking and the learner typing while the program is checked.
  void aWrongProgramIsFixedAndCheckedAgain() {
    Workbench b;
    Velmo_n &w = b.w();
    QVERIFY(w.parts().mnu_Proweri->isVisible());
    QVERIFY(w.parts().mnu_Proweri->isEnabled());
    QVERIFY(w.parts().Proverka->isVisibleTo(&w));
    QSignalSpy shown(&w, &Velmo_n::checkShown);

    typeProgram(w, sorting(QStringLiteral("reverse(v.begin(), v.end());")));
    const double before = w.parts().Ostawasho_Wreme;
    pressF5();
    QVERIFY(w.checking());
    QCOMPARE(w.parts().Proverka->text(), QStringLiteral("Проверява се…"));
    // The check takes neither the keyboard nor the clock.
    b.ticks(5);
    QCOMPARE(w.parts().Ostawasho_Wreme, before - 0.5);
    QCOMPARE(QApplication::focusWidget(), w.parts().Text_Un[0]);
    input::type(QApplication::focusWidget(), QStringLiteral("// "));
    QVERIFY(w.parts().Text_Un[0]->text().endsWith(QStringLiteral("// ")));

    QVERIFY(shown.wait(kCheckMs));
    QVERIFY(!w.checking());
    QVERIFY2(headline(w).startsWith(QStringLiteral("Компилира се. Верни примери: 1 от 6. Пример 1: грешно.")),
             qPrintable(w.parts().Proverka->text()));
    QVERIFY(w.parts().Proverka->text().contains(QStringLiteral("Очакван изход:")));

    // The fix: the reversal erased, the comment left as typed.
    w.parts().Text_Un[0]->setText({});
    typeProgram(w, sorting());
    pressF5();
    QVERIFY(shown.wait(kCheckMs));
    QCOMPARE(headline(w), QStringLiteral("Компилира се. Верни примери: 6 от 6."));
    QCOMPARE(shown.count(), 2);
    QVERIFY(!w.parts().Text_Un[0]->isReadOnly());
  }

  // The compiler's first error heads the field, at the answer's own line.
  void aCompileErrorNamesTheAnswersLine() {
    Workbench b;
    Velmo_n &w = b.w();
    QSignalSpy shown(&w, &Velmo_n::checkShown);
    typeProgram(w, kHead + QStringLiteral("int main() {\n  int n\n  cin >> n;\n}"));
    pressF5();
    QVERIFY(shown.wait(kCheckMs));
    QVERIFY2(headline(w).startsWith(QStringLiteral("Не се компилира: ред 5, знак 3: error:")), qPrintable(headline(w)));
  }

  // The check belongs to its task: another task gives it up, and only the new task's
  // verdict ever shows.
  void anotherTaskGivesTheCheckUp() {
    Workbench b;
    Velmo_n &w = b.w();
    QSignalSpy shown(&w, &Velmo_n::checkShown);
    typeProgram(w, kEndless);
    pressF5();
    QVERIFY(w.checking());
    b.choose(3, {msgbox::Yes});
    QCOMPARE(w.shownTask(), 3);
    QVERIFY(!w.checking());
    QVERIFY(w.parts().Proverka->text().isEmpty());
    typeProgram(w, QStringLiteral("int main() { return }"));
    pressF5();
    QVERIFY(shown.wait(kCheckMs));
    QVERIFY2(headline(w).startsWith(QStringLiteral("Не се компилира")), qPrintable(headline(w)));
    // The given-up check's verdict never comes.
    QTRY_COMPARE_WITH_TIMEOUT(w.checksUnderway(), 0, kCheckMs);
    QCOMPARE(shown.count(), 1);
    QVERIFY(headline(w).startsWith(QStringLiteral("Не се компилира")));
  }

  // Time up locks the answer: the running check is given up and "Провери" is no more.
  void timeUpGivesTheCheckUp() {
    Workbench b;
    Velmo_n &w = b.w();
    QSignalSpy shown(&w, &Velmo_n::checkShown);
    typeProgram(w, kEndless);
    pressF5();
    b.ticks(202);
    QVERIFY(w.parts().Text_Un[0]->isReadOnly());
    QVERIFY(!w.checking());
    QCOMPARE(w.parts().Proverka->text(), QStringLiteral("Проверката е прекъсната: времето за задачата изтече."));
    QVERIFY(!w.parts().mnu_Proweri->isEnabled());
    pressF5();
    QVERIFY(!w.checking());
    QCOMPARE(shown.count(), 0);
  }

  // The lesson ends, or the window goes, while a program runs without end: nothing waits
  // for it and nothing of it is left.
  void theEndGivesTheCheckUp() {
    auto b = std::make_unique<Workbench>();
    typeProgram(b->w(), kEndless);
    pressF5();
    QVERIFY(b->w().checking());
    b->app().close();
    QVERIFY(!b->w().checking());
    b.reset();  // waits for the thread, which kills the program
  }

  // "Провери" is offered for a task with examples, unless the configuration takes it
  // away; the field stays where the lesson checks programs at all.
  void whereTheCheckIsOffered_data() {
    QTest::addColumn<bool>("switchedOff");
    QTest::addColumn<bool>("examplesOfTask1");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("fieldShown");
    QTest::newRow("examples") << false << true << true << true;
    QTest::newRow("switched off for a test") << true << true << false << false;
    QTest::newRow("task 1 without examples") << false << false << false << true;
  }
  void whereTheCheckIsOffered() {
    QFETCH(bool, switchedOff);
    QFETCH(bool, examplesOfTask1);
    QFETCH(bool, offered);
    QFETCH(bool, fieldShown);
    ConfigFile f = eightTasks();
    f.flag(2, switchedOff ? 1 : 0);
    ContentStore content = TestLesson::storedContent();
    if (!examplesOfTask1) content.Primeri(1) = TaskExamples{};
    Workbench b(f, std::move(content));
    Velmo_n &w = b.w();
    // Not offered at all on a system that runs no checked programs.
    const bool runs = programcheck::unavailable().isEmpty();
    offered = offered && runs;
    fieldShown = fieldShown && runs;
    switchedOff = switchedOff || !runs;
    QCOMPARE(w.parts().mnu_Proweri->isVisible(), offered);
    QCOMPARE(w.parts().Proverka->isVisibleTo(&w), fieldShown);
    typeProgram(w, sorting());
    pressF5();
    QCOMPARE(w.checking(), offered);
    w.cancelCheck();
    // Task 3 has its examples.
    b.choose(3, {msgbox::Yes});
    QCOMPARE(w.parts().mnu_Proweri->isVisible(), !switchedOff);
  }

  // Without a compiler the learner is told what to ask for.
  void noCompilerIsSaid() {
    Workbench b;
    Velmo_n &w = b.w();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArrayLiteral("/nonexistent"));
    QSignalSpy shown(&w, &Velmo_n::checkShown);
    typeProgram(w, sorting());
    pressF5();
    const bool came = shown.wait(kCheckMs);
    qputenv("PATH", path);
    QVERIFY(came);
    QVERIFY2(headline(w).contains(QStringLiteral("няма компилатор за C++")), qPrintable(headline(w)));
    QVERIFY(headline(w).contains(QStringLiteral("apt install g++")));
  }

  // "Фокус" on the check field shows the whole verdict, read-only.
  void focusShowsTheWholeVerdict() {
    Workbench b;
    Velmo_n &w = b.w();
    QSignalSpy shown(&w, &Velmo_n::checkShown);
    typeProgram(w, sorting(QStringLiteral("reverse(v.begin(), v.end());")));
    pressF5();
    QVERIFY(shown.wait(kCheckMs));
    QTest::mouseClick(w.parts().Proverka->viewport(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w.parts().Proverka);
    QCOMPARE(w.parts().Posledno_Pole, quint8(5));
    w.parts().mnu_Pylen_Ekran->trigger();
    Velmo_Zad &viewer = b.app().velmo_zad();
    QCOMPARE(viewer.field()->text(), w.parts().Proverka->text());
    QVERIFY(viewer.field()->isReadOnly());
  }
};

QTEST_MAIN(CheckActionTest)
#include "check_action_test.moc"
