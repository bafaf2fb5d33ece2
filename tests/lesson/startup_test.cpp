// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/viewers/velmo_glos.h"
#include "windows/lesson/velmo.h"
#include "support/test_lesson.h"
#include "windows/workbench/velmo_n.h"

#include <QListWidget>
#include <QMenu>
#include <QApplication>
#include <QHelpEvent>
#include <QMenuBar>
#include <QTest>
#include <QToolTip>

class StartupTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  void titleUsesTheLearnersDecimalSeparator_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("title");
    const QString head = "Програмиран урок - урочно съдържание. Релация на наредба  Версия ";
    QTest::newRow("bulgarian") << QLocale(QLocale::Bulgarian, QLocale::Bulgaria) << "96" << head + "0,96 от 2009/10/28";
    QTest::newRow("english") << QLocale(QLocale::English, QLocale::UnitedStates) << "96" << head + "0.96 от 2009/10/28";
    QTest::newRow("whole version") << QLocale(QLocale::Bulgarian, QLocale::Bulgaria) << "200" << head + "2 от 2009/10/28";
    QTest::newRow("no grouping") << QLocale(QLocale::Bulgarian, QLocale::Bulgaria) << "123456" << head + "1234,56 от 2009/10/28";
    // Latin digits whatever the locale's own digits are.
    QTest::newRow("egyptian arabic") << QLocale("ar_EG") << "96" << head + "0" + QLocale("ar_EG").decimalPoint() + "96 от 2009/10/28";
    QTest::newRow("persian") << QLocale("fa_IR") << "96" << head + "0" + QLocale("fa_IR").decimalPoint() + "96 от 2009/10/28";
  }
  void titleUsesTheLearnersDecimalSeparator() {
    QFETCH(QLocale, locale);
    QFETCH(QString, version);
    QFETCH(QString, title);
    QLocale::setDefault(locale);
    TestLesson lesson;
    lesson.app().velmo().parts().List_Ur3.setItem(3, version);
    lesson.start();
    QCOMPARE(lesson.app().velmo().windowTitle(), title);
  }

  void sessionAfterStartUp() {
    TestLesson lesson;
    lesson.start();
    Velmo &v = lesson.app().velmo();
    QVERIFY(v.isVisible());
    QCOMPARE(v.parts().Broj_Tochki, qint16(6));
    QCOMPARE(v.parts().Broj_Impulsi, 0);
    QCOMPARE(v.parts().Wreme_Tochki[0], qint16(0));
    for (int i = 1; i <= 6; ++i) {
      QCOMPARE(v.parts().Wreme_Tochki[i], qint16(8 + 2 * i));
      QCOMPARE(v.parts().Minati_Tochki[i], quint8(0));
    }
    QCOMPARE(v.parts().Minati_Tochki[0], quint8(6));
    QCOMPARE(v.parts().List_Ur1.items(), QStringList({"01 кой термин е избрал,02 Коя задача е избрал, 03 време на задачата",
                                              "0", "0", "0", "12", "0"}));
    QCOMPARE(v.parts().List_Ur3.count(), 15);
    QVERIFY(v.parts().Timer1->isEnabled());
    // Without a configuration every flag reads 0, and the material is locked.
    QCOMPARE(lesson.box().shown().size(), 1);
    QVERIFY(lesson.box().shown().first().text.startsWith("1\r\n"));
    QCOMPARE(v.parts().Text_U[1]->text(), QString("Достъпът до учебния материал е забранен!"));
    for (int n = 1; n <= 40; ++n) QCOMPARE(v.Procheti_Nastrojka(n), 0);
    QVERIFY(!v.parts().mnu_Wyprosi->isEnabled());
  }

  // The lesson window paints first; the workbench and the task-type viewer are built,
  // hidden, right after its first paint.
  void theWorkbenchAndTheTaskTypesAreBuiltHiddenAfterTheFirstPaint() {
    TestLesson lesson;
    lesson.start();
    LessonApp &app = lesson.app();
    QVERIFY(!app.hasVelmo_n());
    QVERIFY(!app.hasVelmo_Glos());
    QVERIFY(QTest::qWaitForWindowExposed(&app.velmo()));
    app.velmo().repaint();
    QCoreApplication::sendPostedEvents();
    QVERIFY(app.hasVelmo_n());
    QVERIFY(!app.velmo_n().isVisible());
    QCOMPARE(app.velmo_n().parts().Tekusha_Zadacha, qint16(1));
    QVERIFY(!app.velmo_n().parts().Text_Un[0]->isReadOnly());
    QCOMPARE(app.velmo_n().parts().Text_Un[0]->text(), QString());
    QCOMPARE(app.velmo_n().parts().Posledno_Pole, quint8(2));
    QVERIFY(app.hasVelmo_Glos());  // the configuration switches its lists
    QVERIFY(!app.velmo_glos().isVisible());
    QVERIFY(!app.hasCwiat());
    QVERIFY(!app.hasVelmo_Zad());
    QCOMPARE(QGuiApplication::windowIcon().availableSizes().size(), 3);
    // A second paint builds nothing again.
    Velmo_n *built = &app.velmo_n();
    app.velmo().repaint();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(&app.velmo_n(), built);
  }

  // A workbench built after the learner resized the lesson window is laid out as one
  // that was there all along.
  void aWorkbenchBuiltLateFollowsTheLessonWindowsSize() {
    auto answerField = [](bool workbenchFirst) {
      TestLesson lesson;
      lesson.start();
      LessonApp &app = lesson.app();
      if (workbenchFirst) app.velmo_n();
      app.velmo().resize(1100, 760);
      return app.velmo_n().parts().Text_Un[0]->geometry();
    };
    const QRect early = answerField(true);
    QCOMPARE(answerField(false), early);
    TestLesson unchanged;
    unchanged.start();
    QVERIFY(unchanged.app().velmo_n().parts().Text_Un[0]->geometry() != early);
  }

  // A shared folder on a network drive is never written; the user's own lesson folder
  // (~/Velmo, started from the menu), which only that user reaches, is also on a network
  // home.
  void savingNeedsARemovableOrFixedDrive_data() {
    QTest::addColumn<int>("driveType");
    QTest::addColumn<bool>("ownFolder");
    QTest::addColumn<bool>("saving");
    QTest::newRow("unknown") << int(drive::Unknown) << false << false;
    QTest::newRow("removable") << int(drive::Removable) << false << true;
    QTest::newRow("fixed") << int(drive::Fixed) << false << true;
    QTest::newRow("network") << int(drive::Network) << false << false;
    QTest::newRow("cd-rom") << int(drive::CdRom) << false << false;
    QTest::newRow("ram disk") << int(drive::RamDisk) << false << false;
    QTest::newRow("the user's own folder, fixed") << int(drive::Fixed) << true << true;
    QTest::newRow("the user's own folder, a network home") << int(drive::Network) << true << true;
    QTest::newRow("the user's own folder, a RAM disk") << int(drive::RamDisk) << true << false;
    QTest::newRow("the user's own folder, unknown") << int(drive::Unknown) << true << false;
  }
  void savingNeedsARemovableOrFixedDrive() {
    QFETCH(int, driveType);
    QFETCH(bool, ownFolder);
    QFETCH(bool, saving);
    TestLesson lesson(TestLesson::storedContent(), driveType);
    if (ownFolder) lesson.app().workInUsersOwnFolder();
    lesson.start();
    QCOMPARE(lesson.app().velmo().Tip_Ustrojstwo(), driveType);
    Velmo_n &w = lesson.app().velmo_n();
    QCOMPARE(w.parts().zap_resheshenie->isEnabled(), saving);
    // The items of a disabled menu cannot be reached by a shortcut either.
    QCOMPARE(w.parts().mnu_ZapReshen[3]->isEnabled(), saving);
    // Where the learner looks for it, the menu says why and what to do instead.
    const QString why = saving ? QString() : QString(
        "Записът е забранен: отговорите не се записват, когато урокът е пуснат от RAM диск, CD или мрежова папка.\n"
        "Пуснете урока от флашка или от диска на компютъра.");
    for (QAction *item : {w.parts().zap_resheshenie->menuAction(), w.parts().mnu_ZapReshen[1], w.parts().mnu_ZapReshen[2], w.parts().mnu_ZapReshen[3]}) {
      QCOMPARE(item->statusTip(), why);
      if (!saving) QCOMPARE(item->toolTip(), why);
    }
    // Hovering the disabled menu on the menu bar shows the tip.
    w.show();
    QApplication::setActiveWindow(&w);
    QMenuBar *bar = w.menuBar();
    const QPoint over = bar->actionGeometry(w.parts().zap_resheshenie->menuAction()).center();
    QHelpEvent hover(QEvent::ToolTip, over, bar->mapToGlobal(over));
    QApplication::sendEvent(bar, &hover);
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), why);
    QToolTip::hideText();
  }

  void viewingTimesAreRoundedHalfToEven_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<qint16>("seconds");
    QTest::newRow("whole") << "17" << qint16(17);
    QTest::newRow("half down to even") << "12.5" << qint16(12);
    QTest::newRow("half up to even") << "13.5" << qint16(14);
    QTest::newRow("comma ends the number") << "15,7" << qint16(15);
    QTest::newRow("no number") << "няма" << qint16(0);
  }
  void viewingTimesAreRoundedHalfToEven() {
    QFETCH(QString, stored);
    QFETCH(qint16, seconds);
    ContentStore content = TestLesson::storedContent();
    content.Wremena(2).setItem(3, stored);
    TestLesson lesson(std::move(content));
    lesson.start();
    QCOMPARE(lesson.app().velmo().parts().Wreme_Tochki[3], seconds);
  }

  void aPlanWithOnlyTheTopicHasNoPoints() {
    ContentStore content = TestLesson::storedContent();
    content.Plan_Velmo(0).setItems({"Релация на наредба"});
    TestLesson lesson(std::move(content));
    lesson.start();
    Velmo &v = lesson.app().velmo();
    QCOMPARE(v.parts().Broj_Tochki, qint16(0));
    QCOMPARE(v.parts().Minati_Tochki[0], quint8(0));
    QCOMPARE(v.parts().Wreme_Tochki[1], qint16(0));
    QCOMPARE(v.parts().List_Ur0->count(), 0);
  }

  void flagsOpenTheWayAtStartUp() {
    TestLesson lesson;
    Velmo &v = lesson.app().velmo();
    lesson.app().session().flags.set(14, true);
    lesson.app().session().flags.set(16, true);
    lesson.start();
    QVERIFY(lesson.app().velmo_n().parts().mnu_All_zadachi->isEnabled());
    QVERIFY(v.parts().mnu_Wyprosi->isEnabled());
  }

  void bothWindowsReadTheSameFlags_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("value");
    QTest::newRow("the flag set") << 7 << 7 << 1;
    QTest::newRow("another flag") << 7 << 8 << 0;
    QTest::newRow("the first") << 1 << 1 << 1;
    QTest::newRow("the last") << 40 << 40 << 1;
    QTest::newRow("none before the first") << 0 << 0 << 0;
    QTest::newRow("none after the last") << 41 << 41 << 0;
    QTest::newRow("none below zero") << -1 << -1 << 0;
  }
  void bothWindowsReadTheSameFlags() {
    QFETCH(int, set);
    QFETCH(int, read);
    QFETCH(int, value);
    TestLesson lesson;
    lesson.app().session().flags.set(set, true);
    QCOMPARE(lesson.app().velmo().Procheti_Nastrojka(read), value);
    QCOMPARE(lesson.app().velmo_n().Procheti_Nastrojka(read), value);
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
