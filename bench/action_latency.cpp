// SPDX-License-Identifier: GPL-3.0-or-later
// How long the learner's main actions take through the real event loop: choosing a point,
// opening the workbench, switching task with the question answered, typing 100
// characters (each keystroke measured), saving, applying an appearance and returning to
// the lesson. Each action
// runs many times, each time with the events it causes processed; prints p50 and p99 per
// action in milliseconds. Target: p99 under 16 ms (one frame). `--rounds N` sets the
// number of rounds (the test run uses a few, only to check that it still runs).
#include "app/lesson_app.h"
#include "app/typing_journal.h"
#include "model/config_record.h"
#include "windows/lesson/velmo.h"
#include "ui/drive_type.h"
#include "windows/workbench/velmo_n.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// A configuration with every feature on (flag 31, scrambled texts, off), eight tasks.
QByteArray everythingOn() {
  std::array<config::Record, config::kRecordCount> records{};
  for (int n = 1; n <= 40; ++n) records[0].values[std::size_t(n - 1)] = n == 31 ? 0 : 1;
  records[0].number = 8;
  records[1].number = 8;
  for (int i = 0; i < 8; ++i) {
    records[1].values[std::size_t(i)] = 1;
    records[2].values[std::size_t(i)] = 300;
    records[3].values[std::size_t(i)] = 900;
  }
  config::setCodedText(records[3], QStringLiteral("TAMBO"));
  QByteArray out;
  for (const config::Record &r : records) out += config::bytesOf(r);
  return out;
}

// Answers every question Yes, but never the one that ends the lesson.
class YesBox : public MessageBox {
 public:
  msgbox::Button show(const QString &, const QString &text, int, int) override {
    return text.contains(QStringLiteral("изход")) ? msgbox::No : msgbox::Yes;
  }
};

}  // namespace

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  const qsizetype given = arguments.indexOf(QStringLiteral("--rounds"));
  const int rounds = given > 0 && given + 1 < arguments.size() ? qMax(1, arguments[given + 1].toInt()) : 200;

  QTemporaryDir folder;
  QFile config(QDir(folder.path()).filePath(QStringLiteral("TAMBO.UFG")));
  if (!folder.isValid() || !config.open(QIODevice::WriteOnly) || config.write(everythingOn()) != config::kFileSize) return 1;
  config.close();
  QDir::setCurrent(folder.path());

  ContentStore content;
  if (!content.load().isEmpty()) return 1;
  LessonApp lesson(Platform{std::make_unique<YesBox>(), [](const QString &) { return int(drive::Fixed); }, [] {}},
                   std::move(content));
  lesson.start();
  Velmo &v = lesson.velmo();
  QApplication::processEvents();

  QMap<QString, QList<double>> times;
  const QStringList order = {QStringLiteral("choose a point"), QStringLiteral("open the workbench"),
                             QStringLiteral("switch task (Yes)"), QStringLiteral("type a character"),
                             QStringLiteral("save the answer"), QStringLiteral("apply an appearance"),
                             QStringLiteral("return to the lesson")};
  auto measure = [&](const QString &name, const std::function<void()> &action) {
    QElapsedTimer clock;
    clock.start();
    action();
    QApplication::processEvents();
    times[name] << double(clock.nsecsElapsed()) / 1e6;
  };

  for (int round = 0; round < rounds; ++round) {
    measure(order[0], [&] { controls::selectRow(v.parts().List_Ur0, round % 2); });
    measure(order[1], [&] { v.parts().mnu_Wyprosi->trigger(); });
    Velmo_n &w = lesson.velmo_n();
    measure(order[2], [&] { controls::selectRow(w.parts().List_Un[1], (round % 3) + 1); });
    for (int i = 0; i < 100; ++i) {
      measure(order[3], [&] {
        const QString letter(QChar(u'а' + i % 30));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, letter);
        QApplication::sendEvent(w.parts().Text_Un[0], &press);
        QApplication::sendEvent(w.parts().Text_Un[0], &release);
      });
    }
    measure(order[4], [&] { w.parts().mnu_ZapReshen[2]->trigger(); });
    measure(order[5], [&] { lesson.applyAppearance(); });
    measure(order[6], [&] { w.parts().mnu_IzhodN->trigger(); });
  }

  bool fast = true;
  std::printf("%d rounds through the event loop (offscreen):\n", rounds);
  for (const QString &name : order) {
    QList<double> t = times[name];
    std::sort(t.begin(), t.end());
    const double p50 = t[qsizetype(double(t.size() - 1) * 0.50)];
    const double p99 = t[qsizetype(double(t.size() - 1) * 0.99)];
    fast = fast && p99 < 16.0;
    std::printf("  %-22s p50 %7.2f ms   p99 %7.2f ms\n", qPrintable(name), p50, p99);
  }
  std::printf("p99 under 16 ms for every action: %s\n", fast ? "yes" : "no");
  std::printf("typing journal written %d times\n", lesson.journal().writes());
  QDir::setCurrent(QDir::tempPath());
  return 0;
}
