// SPDX-License-Identifier: GPL-3.0-or-later
// "Отговорите на класа" over a fixture class, driven as a teacher would: the table,
// its filter and order, a chosen cell beside its condition and solution, a learner
// renamed with the keyboard, and the class written out.
#include "class_window.h"
#include "model/answer_file.h"
#include "model/program_check.h"
#include "support/fonts.h"
#include "support/class_fixture.h"
#include "support/test_lesson.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QSysInfo>
#include <QProcess>
#include <QTest>

using namespace class_answers;

namespace {

struct Window {
  QTemporaryDir scratch;
  Lesson lesson = Lesson::of(TestLesson::storedContent());
  QStringList chosen;
  ScriptedMessageBox *box = nullptr;
  std::unique_ptr<ClassWindow> w;

  Window() {
    classfixture::writeClass(scratch.filePath("class"), lesson);
    ClassPlatform p;
    auto b = std::make_unique<ScriptedMessageBox>();
    box = b.get();
    p.messageBox = std::move(b);
    p.choose = [this](const QString &, const QString &, bool, bool) { return chosen.isEmpty() ? QString() : chosen.takeFirst(); };
    w = std::make_unique<ClassWindow>(std::move(p), lesson);
    w->show();
    QApplication::setActiveWindow(w.get());
    chosen << scratch.filePath("class");
    w->parts().actAddFolder->trigger();
  }
  QStringList names() const {
    QStringList out;
    for (int r = 0; r < w->parts().grid->rowCount(); ++r) out << w->parts().grid->item(r, 0)->text();
    return out;
  }
  int columnOf(int task) const {
    for (int c = 0; c < w->parts().grid->columnCount(); ++c)
      if (w->parts().grid->horizontalHeaderItem(c)->text() == QStringLiteral("Задача %1").arg(task)) return c;
    return -1;
  }
  void clickHeader(int column) {
    QHeaderView *header = w->parts().grid->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  }
};

}  // namespace

class ClassWindowTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void theClassIsTabled() {
    Window s;
    QCOMPARE(s.names(), QStringList({"hostile", "ivan-8b", "maria", "nikol", "petar"}));
    QCOMPARE(s.w->parts().grid->columnCount(), 2 + 8);
    QVERIFY2(s.w->parts().grid->item(1, s.columnOf(1))->text().startsWith("✓ 29 зн. Рефлексивна"), qPrintable(s.w->parts().grid->item(1, s.columnOf(1))->text()));
    // Petar's answer 2 holds a line "Задача 1": the report's next start is in doubt.
    QVERIFY(s.w->parts().grid->item(4, s.columnOf(5))->text().startsWith("отчет? 16 зн."));
    QVERIFY(s.w->parts().grid->item(3, s.columnOf(1))->text().isEmpty());
    // What could not be read is listed with its reason.
    // What could not be read is listed with its reason, behind a button, collapsed.
    QVERIFY(s.w->parts().unreadableToggle->isVisible());
    QVERIFY(!s.w->parts().unreadable->isVisible());
    QTest::mouseClick(s.w->parts().unreadableToggle, Qt::LeftButton);
    QVERIFY(s.w->parts().unreadable->isVisible());
    QVERIFY(!s.w->parts().unreadable->findItems("TAMBO_05.TXT“: файлът не е текст", Qt::MatchContains).isEmpty());

    QTest::mouseClick(s.w->parts().onlyAnswered, Qt::LeftButton, {}, QPoint(8, s.w->parts().onlyAnswered->height() / 2));
    QCOMPARE(s.w->parts().grid->columnCount(), 2 + 7);
  }

  void aHeaderSortsAndASecondClickTurnsItRound() {
    Window s;
    s.clickHeader(s.columnOf(2));
    QCOMPARE(s.names().mid(0, 2), QStringList({"maria", "petar"}));
    s.clickHeader(s.columnOf(2));
    QCOMPARE(s.names().mid(3, 2), QStringList({"petar", "maria"}));
    s.clickHeader(0);
    QCOMPARE(s.names().first(), QString("hostile"));
  }

  void aChosenCellShowsTheWholeAnswerBesideTheTask() {
    Window s;
    s.w->parts().grid->setFocus();
    s.w->parts().grid->setCurrentCell(1, s.columnOf(3) - 1);
    QTest::keyClick(s.w->parts().grid, Qt::Key_Right);
    QCOMPARE(s.w->parts().answer->toPlainText(), QString("a ≤ b\nα < β"));
    QCOMPARE(s.w->parts().condition->toPlainText(), s.lesson.conditions[3].trimmed().replace("\r\n", "\n"));
    QCOMPARE(s.w->parts().solution->toPlainText(), s.lesson.solutions[3].trimmed().replace("\r\n", "\n"));
    QVERIFY(s.w->parts().cellTitle->text().startsWith("ivan-8b, задача 3: записан файл TAMBO_03.TXT"));
    // The lesson's fixed-width font.
    QCOMPARE(s.w->parts().answer->font().family(), QString("Courier New"));
    SKIP_WITHOUT_FONT("Courier New");
    QVERIFY(QFontInfo(s.w->parts().answer->font()).fixedPitch());
  }

  // Learners of the same name from another computer's archive: a column says where each
  // came from, and the tasks' cells are where their headers say.
  void aClassOfSeveralComputersShowsWhereEachCameFrom() {
#ifdef Q_OS_WIN
    QSKIP("The Windows program reads the learners' folders only, no archives.");
#endif
    Window s;
    QCOMPARE(s.columnOf(1), 2);  // one computer: no such column
    const QString root = s.scratch.filePath("pc02");
    classfixture::put(root + "/home/ivan-8b/Velmo/TAMBO_03.TXT",
                      classfixture::cp1251(answer_file::contents(answer_file::AnswerOnly, {}, "от pc02", {})));
    const QString archive = s.scratch.filePath("отговори-pc02-2026-12-14.tar.gz");
    QCOMPARE(QProcess::execute("tar", {"-czf", archive, "-C", root, "home"}), 0);
    s.w->add({archive});
    QCOMPARE(s.w->parts().grid->horizontalHeaderItem(1)->text(), QString("Компютър или архив"));
    QCOMPARE(s.w->parts().grid->horizontalHeaderItem(2)->text(), QString("Най-нов файл"));
    QCOMPARE(s.columnOf(1), 3);
    QStringList rows;
    for (int r = 0; r < s.w->parts().grid->rowCount(); ++r)
      if (s.w->parts().grid->item(r, 0)->text() == "ivan-8b") rows << s.w->parts().grid->item(r, 1)->text();
    QCOMPARE(rows, QStringList({QSysInfo::machineHostName(), "отговори-pc02-2026-12-14.tar.gz"}));
    // The keyboard reaches a task's answer in the shifted columns.
    const int other = s.names().lastIndexOf("ivan-8b");
    s.w->parts().grid->setFocus();
    s.w->parts().grid->setCurrentCell(other, s.columnOf(3) - 1);
    QTest::keyClick(s.w->parts().grid, Qt::Key_Right);
    QCOMPARE(s.w->parts().answer->toPlainText(), QString("от pc02"));
    // Its header sorts nothing.
    const QStringList before = s.names();
    s.clickHeader(1);
    QCOMPARE(s.names(), before);
  }

  void aLearnerIsRenamedFromTheKeyboard() {
    Window s;
    s.w->parts().grid->setFocus();
    s.w->parts().grid->setCurrentCell(1, 0);
    QTest::keyClick(s.w->parts().grid, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor != s.w->parts().grid);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Ivan Petrov 8b");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(s.names(), QStringList({"hostile", "Ivan Petrov 8b", "maria", "nikol", "petar"}));
    QVERIFY(s.w->parts().grid->item(1, s.columnOf(1))->text().startsWith("✓ 29 зн."));
  }

  // The author's solution saved is never taken for the learner's own answer.
  void theAuthorsSolutionIsMarked() {
    Window s;
    const int maria = int(s.names().indexOf("maria"));
    QVERIFY(s.w->parts().grid->item(maria, s.columnOf(2))->text().startsWith("автор "));
    s.w->parts().grid->setFocus();
    s.w->parts().grid->setCurrentCell(maria, s.columnOf(2));
    QVERIFY(s.w->parts().cellTitle->text().contains("записано е решението на автора, не отговор на ученика"));
  }

  // The same folder again adds no one and says so; the class is not written over what
  // was read.
  void aFolderAddedTwiceIsReadOnce() {
    Window s;
    s.chosen << s.scratch.filePath("class");
    s.w->parts().actAddFolder->trigger();
    QCOMPARE(s.w->parts().grid->rowCount(), 5);
    QCOMPARE(s.box->shown().size(), 1);
    QVERIFY(s.box->shown()[0].text.contains("вече е прочетена"));
    QVERIFY(s.w->statusBar()->currentMessage().contains("5 ученици"));

    const QString inside = s.scratch.filePath("class/ivan-8b/TAMBO_01.TXT");
    const QByteArray before = [&] {
      QFile f(inside);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    s.chosen << inside;
    s.w->parts().actCsv->trigger();
    QCOMPARE(s.box->shown().size(), 2);
    QVERIFY(s.box->shown()[1].text.contains("вътре в прочетената папка"));
    QFile after(inside);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
  }

  // Hundreds of files not read keep the table on the screen: the list stays short and
  // scrolls.
  void aLongListOfUnreadFilesKeepsTheTable() {
    Window s;
    for (int i = 0; i < 300; ++i)
      classfixture::put(s.scratch.filePath(QString("more/x%1/DROBI_01.TXT").arg(i)), "другият урок");
    s.chosen << s.scratch.filePath("more");
    s.w->parts().actAddFolder->trigger();
    s.w->resize(900, 600);
    QTest::mouseClick(s.w->parts().unreadableToggle, Qt::LeftButton);
    QVERIFY(s.w->parts().unreadable->isVisible());
    QVERIFY(s.w->parts().unreadable->count() > 300);
    QVERIFY(s.w->parts().unreadable->height() <= s.w->parts().unreadable->fontMetrics().lineSpacing() * 8);
    QVERIFY2(s.w->parts().grid->height() > 150, qPrintable(QString::number(s.w->parts().grid->height())));
    // Closed again from the keyboard.
    s.w->parts().unreadableToggle->setFocus();
    QTest::keyClick(s.w->parts().unreadableToggle, Qt::Key_Space);
    QVERIFY(!s.w->parts().unreadable->isVisible());
  }

  void theClassIsWrittenOut() {
    Window s;
    const QString csvPath = s.scratch.filePath("class.csv");
    s.chosen << csvPath;
    s.w->parts().actCsv->trigger();
    QFile csvFile(csvPath);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    QCOMPARE(csvFile.readAll(), csv(s.w->classTable()->learners()));

    const QString pdfPath = s.scratch.filePath("class.pdf");
    s.chosen << pdfPath;
    s.w->parts().actPdf->trigger();
    QFile pdf(pdfPath);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // Each learner starts a page of their own (a long answer goes on to the next one).
    const qsizetype pages = bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ");
    QVERIFY2(pages >= 5 && pages <= 8, qPrintable(QString::number(pages)));
    QVERIFY(s.box->shown().isEmpty());

    // A folder that cannot be written: told, nothing left behind.
    s.chosen << s.scratch.filePath("missing/class.pdf");
    s.w->parts().actPdf->trigger();
    QCOMPARE(s.box->shown().size(), 1);
    QVERIFY(!QFileInfo::exists(s.scratch.filePath("missing")));
  }

  // "Провери програмите": the progress, the cells, the stop, the spreadsheet, the error.
  void theClassesProgramsAreChecked() {
    if (!programcheck::unavailable().isEmpty()) QSKIP(qPrintable(programcheck::unavailable()));
    Window s;
    const QString program = QStringLiteral(
        "#include <bits/stdc++.h>\nusing namespace std;\n"
        "int main() { int n, m; cin >> n >> m; vector<int> v(n * m); for (int &x : v) cin >> x; sort(v.begin(), v.end());\n"
        "for (int i = 0; i < n; i++) { for (int j = 0; j < m; j++) cout << v[i * m + j] << ' '; cout << '\\n'; } }\n");
    classfixture::put(s.scratch.filePath("more/ana/TAMBO_01.TXT"),
                      classfixture::cp1251(answer_file::contents(answer_file::AnswerOnly, {}, program, {})));
    s.chosen << s.scratch.filePath("more");
    s.w->parts().actAddFolder->trigger();
    QSignalSpy ended(s.w.get(), &ClassWindow::checkEnded);
    QPushButton *button = s.w->parts().checkButton;
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(s.w->checking());
    QVERIFY(s.w->parts().progress->isVisible());
    QVERIFY(!s.w->parts().actAddFolder->isEnabled());
    QVERIFY(s.w->parts().progress->maximum() >= 5);
    QVERIFY(ended.wait(120000));
    QVERIFY(!s.w->checking());
    QVERIFY(!s.w->parts().progress->isVisible());
    QVERIFY(s.w->parts().actAddFolder->isEnabled());
    const int row = int(s.names().indexOf("ana"));
    QVERIFY(row >= 0);
    QCOMPARE(s.w->parts().grid->item(row, s.columnOf(1))->text().left(6), QStringLiteral("[6/6] "));
    const int ivan = int(s.names().indexOf("ivan-8b"));
    QVERIFY(s.w->parts().grid->item(ivan, s.columnOf(1))->text().startsWith(QStringLiteral("[не се компилира] ")));
    // Maria's author's solution is no program of hers.
    const int maria = int(s.names().indexOf("maria"));
    QVERIFY(!s.w->parts().grid->item(maria, s.columnOf(2))->text().startsWith(QLatin1Char('[')));
    s.w->parts().grid->setCurrentCell(row, s.columnOf(1));
    QVERIFY(s.w->parts().cellTitle->text().contains(QStringLiteral("Проверка с примерите: 6/6")));

    const QString csvPath = s.scratch.filePath("checked.csv");
    s.chosen << csvPath;
    s.w->parts().actCsv->trigger();
    QFile csvFile(csvPath);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(csvFile.readAll()).contains(QStringLiteral(";\"6/6\";\"%1\"\r\n").arg(QSysInfo::machineHostName())));
    QVERIFY(s.box->shown().isEmpty());

    // Stopped at once: it ends, and says so.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(ended.wait(120000));
    QVERIFY(s.w->statusBar()->currentMessage().contains(QStringLiteral("спряна")));

    // No compiler: told in a box, the table as it was.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArrayLiteral("/nonexistent"));
    QTest::mouseClick(button, Qt::LeftButton);
    const bool came = ended.wait(120000);
    qputenv("PATH", path);
    QVERIFY(came);
    QCOMPARE(s.box->shown().size(), 1);
    QVERIFY(s.box->shown().first().text.contains(QStringLiteral("apt install g++")));
  }
};

QTEST_MAIN(ClassWindowTest)
#include "class_window_test.moc"
