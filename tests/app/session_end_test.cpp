// SPDX-License-Identifier: GPL-3.0-or-later
// The session's end as each system tells it to the lesson: a logout or a shutdown reaches
// the lesson's "ending" call once, on the event loop, and a logout the user called off
// reaches nothing. Debian tells it with signals, Windows with messages to the program.
#include "app/session_end.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace {

// One word of the system's: a signal's name on Debian; on Windows "asked" (may the session
// end?), "ends" (it does) or "called off" (it does not, after all). What the lesson
// answered to a question is in `answer`.
void tell(const QString &word, qintptr *answer) {
#ifdef Q_OS_WIN
  MSG message{};
  message.message = word == QLatin1String("asked") ? WM_QUERYENDSESSION : WM_ENDSESSION;
  message.wParam = word == QLatin1String("ends") ? TRUE : FALSE;
  QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &message, answer);
#else
  Q_UNUSED(answer);
  ::kill(::getpid(), word == QLatin1String("SIGHUP") ? SIGHUP : SIGTERM);
#endif
}

}  // namespace

class SessionEndTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void theSessionsEndReachesTheLessonOnce_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("endings");
#ifdef Q_OS_WIN
    QTest::newRow("a logout") << QStringList{"asked", "ends"} << 1;
    QTest::newRow("a logout, told twice") << QStringList{"asked", "ends", "ends"} << 1;
    QTest::newRow("a logout called off") << QStringList{"asked", "called off"} << 0;
#else
    QTest::newRow("a logout") << QStringList{"SIGTERM"} << 1;
    QTest::newRow("a closed terminal") << QStringList{"SIGHUP"} << 1;
#endif
  }
  void theSessionsEndReachesTheLessonOnce() {
    QFETCH(QStringList, words);
    QFETCH(int, endings);
    int ended = 0;
    int lastChances = 0;
    {
      SessionEnd end([&] { ++ended; }, [&] { ++lastChances; });
      for (const QString &word : words) {
        qintptr answer = -1;
        tell(word, &answer);
#ifdef Q_OS_WIN
        // Asked, the lesson lets the session end: it writes what it must when it ends.
        if (word == QLatin1String("asked")) {
          QCOMPARE(answer, qintptr(TRUE));
          QCOMPARE(ended, 0);  // not yet: the user may still call it off
        }
#endif
      }
      if (endings > 0) QTRY_COMPARE(ended, endings);
      // Nothing more comes later on the event loop.
      QCoreApplication::processEvents();
      QCOMPARE(ended, endings);
    }
    QCOMPARE(lastChances, 0);  // the lesson's own end, not the process's exit, wrote
  }
};

QTEST_GUILESS_MAIN(SessionEndTest)
#include "session_end_test.moc"
