// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/colour.h"
#include "widgets/controls.h"
#include "ui/language.h"
#include "widgets/menus.h"
#include "support/input.h"
#include "ui/message_box.h"
#include "widgets/message_box_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QListWidget>
#include <QMenu>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QToolTip>

class ControlsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Disabled text stays readable on whatever the teacher mixes (3:1, the guidelines'
  // figure for large text) and still looks unlike enabled text.
  void disabledTextStaysReadable_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::newRow("projector: black on white") << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("the design: list text on green") << QColor(201, 206, 206) << QColor(0, 128, 0);
    QTest::newRow("the design: black on green") << QColor(Qt::black) << QColor(0, 128, 0);
    QTest::newRow("text as the background") << QColor(90, 90, 200) << QColor(90, 90, 200);
    QTest::newRow("yellow on white") << QColor(Qt::yellow) << QColor(Qt::white);
    QTest::newRow("mid grey background") << QColor(Qt::black) << QColor(118, 118, 118);
  }
  void disabledTextStaysReadable() {
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    const QColor disabled = colour::disabledText(text, background);
    QVERIFY2(colour::contrast(disabled, background) >= 3.0,
             qPrintable(QString("%1 on %2: %3").arg(disabled.name(), background.name()).arg(colour::contrast(disabled, background))));
    if (colour::contrast(text, background) >= 4.5) QVERIFY(colour::contrast(disabled, background) < colour::contrast(text, background));

    // A list the settings coloured, disabled for a point's viewing time.
    ListBox list;
    colour::setBackground(&list, colour::rgb(background.red(), background.green(), background.blue()));
    colour::setForeground(&list, colour::rgb(text.red(), text.green(), text.blue()));
    list.setEnabled(false);
    const QPalette p = list.palette();
    QVERIFY(colour::contrast(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Disabled, QPalette::Base)) >= 3.0);
  }

  void textBoxKeepsCrLf_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("read");
    QTest::newRow("crlf") << "\r\nред 1\r\nред 2" << "\r\nред 1\r\nред 2";
    QTest::newRow("trailing break") << "текст\r\n" << "текст\r\n";
    QTest::newRow("lone line feed") << "a\nb" << "a\r\nb";
    QTest::newRow("blanks kept") << "  a  \r\n " << "  a  \r\n ";
  }
  void textBoxKeepsCrLf() {
    QFETCH(QString, set);
    QFETCH(QString, read);
    TextBox box;
    box.setText(set);
    QCOMPARE(box.text(), read);
  }

  // A field with a limit takes the learner's text up to it, however it comes, and says
  // so when something is left out; what the program sets is never cut.
  void aFullFieldTakesNoMore_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selectFrom");  // -1: the cursor at the end, nothing selected
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("told");
    // The limit is 10 characters.
    QTest::newRow("a letter fits") << "123456789" << -1 << "type" << "я" << "123456789я" << false;
    QTest::newRow("a letter past the limit") << "1234567890" << -1 << "type" << "яб" << "1234567890" << true;
    QTest::newRow("typing stops at the limit") << "12345678" << -1 << "type" << "abcd" << "12345678ab" << true;
    QTest::newRow("Enter past the limit") << "1234567890" << -1 << "enter" << "" << "1234567890" << true;
    QTest::newRow("Enter fits, CR LF in the text") << "123456789" << -1 << "enter" << "" << "123456789\r\n" << false;
    QTest::newRow("Shift+Enter past the limit") << "1234567890" << -1 << "shift-enter" << "" << "1234567890" << true;
    QTest::newRow("a letter replaces the selection") << "1234567890" << 9 << "type" << "я" << "123456789я" << false;
    QTest::newRow("Backspace in a full field") << "1234567890" << -1 << "backspace" << "" << "123456789" << false;
    QTest::newRow("a paste is cut at the limit") << "12345" << -1 << "paste" << "абвгдежзий" << "12345абвгд" << true;
    QTest::newRow("a pasted line break counts one") << "12345678" << -1 << "paste" << "а\r\nб\r\nв" << "12345678а\r\n" << true;
    QTest::newRow("a paste that fits") << "12345" << -1 << "paste" << "абвгд" << "12345абвгд" << false;
    QTest::newRow("a paste over the whole text") << "1234567890" << 0 << "paste" << "абвгдежзийклм" << "абвгдежзий" << true;
    QTest::newRow("no half of a smiley") << "123456789" << -1 << "paste" << "😀" << "123456789" << true;
    QTest::newRow("an input method's word is cut") << "1234567" << -1 << "input method" << "здравей" << "1234567здр" << true;
    QTest::newRow("a restored text longer than the limit is kept")
        << "1234567890abc" << -1 << "type" << "x" << "1234567890abc" << true;
    QTest::newRow("erasing a restored text too long") << "1234567890abc" << -1 << "backspace" << "" << "1234567890ab" << false;
  }
  void aFullFieldTakesNoMore() {
    QFETCH(QString, start);
    QFETCH(int, selectFrom);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(bool, told);
    TextBox box;
    box.setMaxLength(10, "Полето е пълно.");
    box.setText(start);
    box.show();
    box.activateWindow();
    box.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QTextCursor cursor = box.textCursor();
    cursor.movePosition(QTextCursor::End);
    if (selectFrom >= 0) cursor.setPosition(selectFrom, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    QSignalSpy full(&box, &TextBox::limitReached);

    if (how == "type") {
      input::type(&box, input);
    } else if (how == "enter") {
      QTest::keyClick(&box, Qt::Key_Return);
    } else if (how == "shift-enter") {
      QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    } else if (how == "backspace") {
      QTest::keyClick(&box, Qt::Key_Backspace);
    } else if (how == "paste") {
      QApplication::clipboard()->setText(input);
      QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    } else if (how == "input method") {
      QInputMethodEvent commit;
      commit.setCommitString(input);
      QApplication::sendEvent(&box, &commit);
    }
    QCOMPARE(box.text(), expected);
    QCOMPARE(full.isEmpty(), !told);
    if (told) QCOMPARE(QToolTip::text(), "Полето е пълно.");
    QToolTip::hideText();
  }

  void aFieldWithoutALimitTakesEverything() {
    TextBox box;
    box.show();
    box.setFocus();
    QApplication::clipboard()->setText(QString(200 * 1024, QChar(0x44F)));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.length(), 200 * 1024);
    box.setMaxLength(0, "x");
    QTest::keyClick(&box, Qt::Key_A);
    QCOMPARE(box.length(), 200 * 1024 + 1);
  }

  void choiceRunsWhenTheSelectionChanges() {
    QListWidget list;
    list.addItems({"a", "b", "c"});
    QList<int> chosen;
    connect(&list, &QListWidget::itemSelectionChanged, this, [&] {
      if (controls::selectedRow(&list) >= 0) chosen << controls::selectedRow(&list);
    });
    controls::selectRow(&list, 1);
    controls::selectRow(&list, 1);  // the same again: no choice
    controls::selectRow(&list, 2);
    controls::selectRow(&list, -1);  // cleared: no choice
    QCOMPARE(chosen, QList<int>({1, 2}));
    QCOMPARE(controls::selectedRow(&list), -1);
  }

  void sortedInsertion() {
    QListWidget list;
    for (const char *t : {"цикъл for", "break", "метод на Шел", "Бързо", "goto", "бързо"}) controls::insertSorted(&list, t);
    QCOMPARE(controls::entries(&list), QStringList({"break", "goto", "Бързо", "бързо", "метод на Шел", "цикъл for"}));
  }

  void aDisabledMenuDisablesItsItems() {
    QMenu menu;
    QAction *a = menu.addAction("a");
    QAction *b = menu.addAction("b");
    menus::setItemEnabled(b, false);
    menus::setMenuEnabled(&menu, false);
    QVERIFY(!a->isEnabled());
    QVERIFY(!b->isEnabled());
    menus::setItemEnabled(a, true);  // still inside a disabled menu
    QVERIFY(!a->isEnabled());
    menus::setMenuEnabled(&menu, true);
    QVERIFY(a->isEnabled());
    QVERIFY(!b->isEnabled());  // keeps its own state
  }

  void coloursReadBackAsSet() {
    QLabel label;
    QCOMPARE(colour::background(&label), colour::kButtonFace);
    colour::setBackground(&label, colour::rgb(0, 255, 0));
    QCOMPARE(colour::background(&label), 65280);
    TextBox box;
    QCOMPARE(colour::foreground(&box), -2147483640);
    colour::setForeground(&box, -2147483640);
    QCOMPARE(colour::foreground(&box), -2147483640);
    QCOMPARE(box.palette().color(QPalette::Text), colour::toQColor(colour::kWindowText));
    QCOMPARE(colour::toQColor(colour::rgb(201, 206, 206)), QColor(201, 206, 206));
    QCOMPARE(colour::toQColor(8), QColor(8, 0, 0));
  }

  void messageBoxStyles_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<msgbox::Button>>("buttons");
    QTest::addColumn<msgbox::Button>("defaultButton");
    QTest::newRow("272: OK, stop, second default") << 272 << QList<msgbox::Button>{msgbox::Ok} << msgbox::Ok;
    QTest::newRow("260: Yes/No, No default") << 260 << QList<msgbox::Button>{msgbox::Yes, msgbox::No} << msgbox::No;
    QTest::newRow("4: Yes/No, Yes default") << 4 << QList<msgbox::Button>{msgbox::Yes, msgbox::No} << msgbox::Yes;
    QTest::newRow("0: OK") << 0 << QList<msgbox::Button>{msgbox::Ok} << msgbox::Ok;
  }
  void messageBoxStyles() {
    QFETCH(int, style);
    QFETCH(QList<msgbox::Button>, buttons);
    QFETCH(msgbox::Button, defaultButton);
    QCOMPARE(msgbox::buttonsOf(style), buttons);
    QCOMPARE(msgbox::defaultButtonOf(style), defaultButton);
  }

  void theRealBoxSpeaksBulgarian() {
    QVERIFY(loadLearnersLanguage());
    QStringList buttons;
    QString text;
    QTimer::singleShot(0, this, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      QVERIFY(box);
      text = box->text();
      for (QAbstractButton *b : box->buttons()) buttons << b->text().remove('&');
      QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);  // the learner answers No
    });
    const msgbox::Button pressed =
        QtMessageBox().show("Електронен урок", "Желаете ли изход от урока?", msgbox::YesNo | msgbox::DefaultButton2, 2000);
    QCOMPARE(pressed, msgbox::No);
    QCOMPARE(text, QString("Желаете ли изход от урока?"));
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Да", "Не"}));
  }

  void scriptedBoxRecordsAndAnswers() {
    ScriptedMessageBox box;
    box.answer(msgbox::Yes);
    QCOMPARE(box.show("Електронен урок", "Желаете ли изход от урока?", 260, 2000), msgbox::Yes);
    QCOMPARE(box.show("Електронен урок", "", 260, 2000), msgbox::No);  // script used up: default
    QCOMPARE(box.shown().size(), 2);
    QCOMPARE(box.shown().first().text, QString("Желаете ли изход от урока?"));
    QCOMPARE(box.shown().first().helpContext, 2000);
  }
};

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
