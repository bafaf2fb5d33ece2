// SPDX-License-Identifier: GPL-3.0-or-later
// How long the teacher waits for "Отговорите на класа": a class of N learners, each with
// 8 saved answers and the report, read from their folders, tabled and shown in the
// window (offscreen). Prints the time for 30 and for 300 learners, or for the counts
// given with --learners.
#include "class_window.h"
#include "content/content_store.h"
#include "content/item_list.h"
#include "model/answer_file.h"
#include "model/answers_report.h"
#include "ui/code_page.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void put(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
}

// N learners' folders: 8 answers of a few lines each, and the report at exit.
void writeClass(const QString &folder, int learners) {
  for (int l = 0; l < learners; ++l) {
    const QString dir = QStringLiteral("%1/learner-%2").arg(folder).arg(l, 3, 10, QLatin1Char('0'));
    QDir().mkpath(dir);
    ItemList answers(QStringList(99, QStringLiteral(" ")));
    for (int task = 1; task <= 8; ++task) {
      const QString text = QStringLiteral("Отговор на задача %1 от ученик %2.\r\nВтори ред с a <= b.\r\nТрети ред.").arg(task).arg(l);
      answers.setItemGrowing(task, text);
      put(dir + QLatin1Char('/') + answer_file::name(QStringLiteral("TAMBO"), task),
          *codepage::encode(answer_file::contents(answer_file::AnswerOnly, {}, text, {})));
    }
    put(dir + QStringLiteral("/otgovori@urok.invalid"), *codepage::encode(answers_report::compose(answers, 35)));
  }
}

}  // namespace

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QList<int> counts{30, 300};
  const qsizetype given = QApplication::arguments().indexOf(QStringLiteral("--learners"));
  if (given > 0 && given + 1 < QApplication::arguments().size()) counts = {qMax(1, QApplication::arguments()[given + 1].toInt())};
  ContentStore content;
  if (!content.load().isEmpty()) return 1;
  const class_answers::Lesson lesson = class_answers::Lesson::of(content);
  for (int n : counts) {
    QTemporaryDir folder;
    writeClass(folder.path(), n);
    QElapsedTimer clock;
    clock.start();
    ClassWindow window(ClassPlatform::system(), lesson);
    window.show();
    window.add({folder.path()});
    QApplication::processEvents();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    std::printf("%3d learners × 8 tasks: read, tabled and shown in %.0f ms (%d rows)\n", n, ms, window.grid->rowCount());
  }
  return 0;
}
