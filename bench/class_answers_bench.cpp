// SPDX-License-Identifier: GPL-3.0-or-later
// How long the teacher waits for the class's answers, and how much memory it takes:
//  - "Отговорите на класа": a class of N learners, each with 8 saved answers of a few
//    lines and the report at exit, read from their folders, tabled and shown in the
//    window (offscreen), for 30 and 300 learners, or for the counts given with
//    --learners N (which measures only this);
//  - "nastrojka collect" for 300 and 3,000 such learners: the time to read the class
//    and make the spreadsheet (CSV), and to read it and lay out the PDF, with the PDF's
//    pages and the peak memory of each;
//  - a .tar.gz of one lesson folder and 1,500 files of 1 MiB of zeros that are not the
//    lesson's: the peak memory of reading it and whether the learner was found.
// Each collection runs in a fresh process of this program (--csv FOLDER, --pdf FOLDER,
// --bomb ARCHIVE), so that its peak (VmHWM) is its own; --write-bomb FILE writes the
// archive alone.
#include "class_print.h"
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
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

void put(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
}

// A learner's answer to a task, three lines.
QString answerText(int task, int learner) {
  return QStringLiteral("Отговор на задача %1 от ученик %2.\r\nВтори ред с a <= b.\r\nТрети ред.").arg(task).arg(learner);
}

// N learners' folders: 8 answers of a few lines each, and the report at exit.
void writeClass(const QString &folder, int learners) {
  for (int l = 0; l < learners; ++l) {
    const QString dir = QStringLiteral("%1/learner-%2").arg(folder).arg(l, 4, 10, QLatin1Char('0'));
    QDir().mkpath(dir);
    ItemList answers(QStringList(99, QStringLiteral(" ")));
    for (int task = 1; task <= 8; ++task) {
      const QString text = answerText(task, l);
      answers.setItemGrowing(task, text);
      put(dir + QLatin1Char('/') + answer_file::name(QStringLiteral("TAMBO"), task),
          *codepage::encode(answer_file::contents(answer_file::AnswerOnly, {}, text, {})));
    }
    put(dir + QStringLiteral("/otgovori@urok.invalid"), *codepage::encode(answers_report::compose(answers, 35)));
  }
}

// The highest resident memory of this process so far, in KiB (VmHWM).
long peakKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// ---- The child: one collection, measured. ----------------------------------------------

// Reads `input` as "nastrojka collect" does and makes the CSV or the PDF (or only reads,
// for the bomb); prints one line the parent reads: the time, the result, the peak.
int collectOnce(const QString &mode, const QString &input) {
  ContentStore content;
  if (!content.load().isEmpty()) return 1;
  const long before = peakKiB();
  QElapsedTimer clock;
  clock.start();
  const class_answers::Class found = class_answers::collect({input}, class_answers::Lesson::of(content));
  qsizetype bytes = 0;
  int pages = 0;
  if (mode == QStringLiteral("--csv")) {
    bytes = class_answers::csv(found.learners).size();
  } else if (mode == QStringLiteral("--pdf")) {
    const class_print::Printed printed = class_print::print(found.learners);
    if (printed.pdf.isEmpty()) {
      std::fprintf(stderr, "no PDF: %s\n", qPrintable(printed.error));
      return 1;
    }
    bytes = printed.pdf.size();
    pages = printed.pages;
  }
  const double ms = double(clock.nsecsElapsed()) / 1e6;
  qsizetype answers = 0;
  for (const class_answers::Learner &l : found.learners) answers += l.answers.size();
  std::printf("measured ms=%.0f learners=%lld answers=%lld bytes=%lld pages=%d before=%ld peak=%ld unreadable=%lld\n", ms,
              qlonglong(found.learners.size()), qlonglong(answers), qlonglong(bytes), pages, before, peakKiB(),
              qlonglong(found.unreadable.size()));
  return 0;
}

// ---- The parent: the figures. ----------------------------------------------------------

struct Measured {
  double ms = 0;
  qlonglong learners = 0, answers = 0, bytes = 0, unreadable = 0;
  int pages = 0;
  long before = 0, peak = 0;
};

// Runs this program again as `--csv|--pdf|--bomb input` and reads its line.
std::optional<Measured> measure(const QString &mode, const QString &input) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {mode, input});
  if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return std::nullopt;
  static const QRegularExpression line(QStringLiteral(
      "measured ms=(\\d+) learners=(\\d+) answers=(\\d+) bytes=(\\d+) pages=(\\d+) before=(-?\\d+) peak=(-?\\d+) unreadable=(\\d+)"));
  const QRegularExpressionMatch m = line.match(QString::fromUtf8(child.readAllStandardOutput()));
  if (!m.hasMatch()) return std::nullopt;
  return Measured{m.captured(1).toDouble(), m.captured(2).toLongLong(), m.captured(3).toLongLong(), m.captured(4).toLongLong(),
                  m.captured(8).toLongLong(), m.captured(5).toInt(), m.captured(6).toLong(), m.captured(7).toLong()};
}

double mib(long kib) { return double(kib) / 1024.0; }

// A ustar header for a regular file.
QByteArray tarHeader(const QByteArray &name, qint64 size) {
  QByteArray h(512, '\0');
  std::memcpy(h.data(), name.constData(), std::size_t(qMin<qsizetype>(name.size(), 99)));
  auto octal = [&h](int offset, int width, qint64 value) {
    const QByteArray digits = QByteArray::number(value, 8).rightJustified(width - 1, '0');
    std::memcpy(h.data() + offset, digits.constData(), std::size_t(width - 1));
  };
  octal(100, 8, 0644);
  octal(108, 8, 1000);
  octal(116, 8, 1000);
  octal(124, 12, size);
  octal(136, 12, 1714989000);
  h[156] = '0';
  std::memcpy(h.data() + 257, "ustar\0" "00", 8);
  std::memset(h.data() + 148, ' ', 8);
  unsigned sum = 0;
  for (char c : h) sum += static_cast<unsigned char>(c);
  octal(148, 7, sum);
  return h;
}

// A .tar.gz of one learner's lesson folder (8 answers and the report) and `junk` files
// of 1 MiB of zeros that are not the lesson's, written through "gzip -1" as it is made:
// neither the archive's contents nor the zeros are ever on the disk.
bool writeBomb(const QString &path, int junk) {
  QProcess gzip;
  gzip.setStandardOutputFile(path);
  gzip.start(QStringLiteral("gzip"), {QStringLiteral("-1"), QStringLiteral("-c")});
  if (!gzip.waitForStarted()) return false;
  auto send = [&gzip](const QByteArray &bytes) {
    gzip.write(bytes);
    // Only a few MiB wait in this process at a time.
    while (gzip.bytesToWrite() > 4 * 1024 * 1024)
      if (!gzip.waitForBytesWritten(-1)) return false;
    return true;
  };
  auto member = [&send](const QByteArray &name, const QByteArray &bytes) {
    const qsizetype padding = (512 - bytes.size() % 512) % 512;
    return send(tarHeader(name, bytes.size())) && send(bytes) && send(QByteArray(padding, '\0'));
  };
  ItemList answers(QStringList(99, QStringLiteral(" ")));
  for (int task = 1; task <= 8; ++task) {
    answers.setItemGrowing(task, answerText(task, 1));
    if (!member("ivan-8b/" + answer_file::name(QStringLiteral("TAMBO"), task).toUtf8(),
                *codepage::encode(answer_file::contents(answer_file::AnswerOnly, {}, answerText(task, 1), {}))))
      return false;
  }
  if (!member("ivan-8b/otgovori@urok.invalid", *codepage::encode(answers_report::compose(answers, 35)))) return false;
  const QByteArray zeros(1024 * 1024, '\0');
  for (int i = 1; i <= junk; ++i)
    if (!member(QStringLiteral("junk/zero_%1.bin").arg(i, 4, 10, QLatin1Char('0')).toUtf8(), zeros)) return false;
  if (!send(QByteArray(1024, '\0'))) return false;
  gzip.closeWriteChannel();
  return gzip.waitForFinished(-1) && gzip.exitStatus() == QProcess::NormalExit && gzip.exitCode() == 0;
}

// The collections for 300 and 3,000 learners, and the bomb.
int measureCollections() {
  for (int n : {300, 3000}) {
    QTemporaryDir folder;
    writeClass(folder.path(), n);
    const std::optional<Measured> csv = measure(QStringLiteral("--csv"), folder.path());
    const std::optional<Measured> pdf = measure(QStringLiteral("--pdf"), folder.path());
    if (!csv || !pdf) {
      std::printf("%d learners: the collection failed\n", n);
      return 1;
    }
    std::printf("%d learners → CSV: %.1f s, %.1f MB, %lld answers, peak %.0f MB (%.0f MB before reading)\n", n, csv->ms / 1000,
                double(csv->bytes) / 1e6, csv->answers, mib(csv->peak), mib(csv->before));
    std::printf("%d learners → PDF: %.1f s, %d pages, peak %.0f MB (%.0f MB before reading)%s\n", n, pdf->ms / 1000, pdf->pages,
                mib(pdf->peak), mib(pdf->before), n == 3000 ? " (target < 10 s, < 200 MB)" : "");
    std::fflush(stdout);
  }
  QTemporaryDir folder;
  const int junk = 1500;
  const QString archive = folder.filePath(QStringLiteral("klas.tar.gz"));
  QElapsedTimer clock;
  clock.start();
  if (!writeBomb(archive, junk)) {
    std::printf("bomb: the archive could not be made (gzip?)\n");
    return 1;
  }
  const double madeS = double(clock.elapsed()) / 1000;
  const std::optional<Measured> bomb = measure(QStringLiteral("--bomb"), archive);
  if (!bomb) {
    std::printf("bomb: the collection failed\n");
    return 1;
  }
  const bool found = bomb->answers == 8 && bomb->unreadable == 0;
  std::printf("bomb (.tar.gz of %.1f MB: 1 lesson folder + %d × 1 MiB of zeros, made in %.1f s): read in %.1f s, "
              "%lld learner(s), %s, peak %.0f MB (%.0f MB before reading) (target < 100 MB)\n",
              double(QFileInfo(archive).size()) / 1e6, junk, madeS, bomb->ms / 1000, bomb->learners,
              found ? "the learner found with 8 answers" : "THE LEARNER'S 8 ANSWERS NOT FOUND OR THE ARCHIVE NOT READ WHOLE",
              mib(bomb->peak), mib(bomb->before));
  return found ? 0 : 1;
}

}  // namespace

int main(int argc, char *argv[]) {
  const QByteArray mode = argc == 3 ? QByteArray(argv[1]) : QByteArray();
  if (mode == "--write-bomb") {
    // The bomb alone, to read it by hand ("nastrojka collect FILE").
    QCoreApplication application(argc, argv);
    return writeBomb(QString::fromLocal8Bit(argv[2]), 1500) ? 0 : 1;
  }
  if (mode == "--csv" || mode == "--bomb") {
    // As "nastrojka collect" without a PDF: no graphical session.
    QCoreApplication application(argc, argv);
    return collectOnce(QString::fromLatin1(mode), QString::fromLocal8Bit(argv[2]));
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (mode == "--pdf") return collectOnce(QString::fromLatin1(mode), QString::fromLocal8Bit(argv[2]));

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
    std::printf("%3d learners × 8 tasks: read, tabled and shown in %.0f ms (%d rows)\n", n, ms, window.parts().grid->rowCount());
    std::fflush(stdout);
  }
  if (given > 0) return 0;
  return measureCollections();
}
