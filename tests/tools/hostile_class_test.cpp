// SPDX-License-Identifier: GPL-3.0-or-later
// The class's answers collected over folders the learners control, as a teacher runs
// `nastrojka collect` (often as root): one fixture class of homes that fights back with
// symbolic links to a secret and to a classmate's answer, FIFOs, a folder where a file
// should be, a folder link, a name in another code page and a folder only its learner
// may read; an archive bomb; outputs aimed at links, read-only places and the inputs;
// and the class on paper.
#include "class_print.h"
#include "model/class_answers.h"
#include "support/class_fixture.h"
#include "support/process.h"
#include "support/test_lesson.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace class_answers;
using classfixture::cp1251;
using classfixture::put;

namespace {

const QByteArray kSecret = "root:SECRET-HASH-LINE:19000:0:99999:7:::\n";

QByteArray contentsOf(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void symlinkAt(const QString &target, const QString &at) {
  QDir().mkpath(QFileInfo(at).absolutePath());
  if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()) != 0) qFatal("symlink %s", qPrintable(at));
}

void fifo(const QString &at) {
  if (::mkfifo(QFile::encodeName(at).constData(), 0644) != 0) qFatal("mkfifo %s", qPrintable(at));
}

// A program run to its end with its peak memory: the exit code (-1 when killed or past
// the limit), standard error, and the largest resident size in kilobytes.
struct Measured {
  int exitCode = -1;
  QString err;
  long peakKb = 0;
};

Measured measure(const QString &program, const QStringList &arguments, const QString &errFile) {
  QList<QByteArray> args{QFile::encodeName(program)};
  for (const QString &a : arguments) args << QFile::encodeName(a);
  std::vector<char *> argv;
  for (QByteArray &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, QFile::encodeName(errFile).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Measured m;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return m;
  posix_spawn_file_actions_destroy(&actions);
  // A collection that waits for ever is the fault this guards against: it is ended.
  QElapsedTimer clock;
  clock.start();
  int status = 0;
  struct rusage usage {};
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (clock.elapsed() > 120000) {
      ::kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      return m;
    }
    QTest::qWait(20);
  }
  m.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  m.err = QString::fromUtf8(contentsOf(errFile));
  m.peakKb = usage.ru_maxrss;
  return m;
}

// A .tar.gz of one learner's lesson folder and `junk` files of 1 MiB of zeros that are
// not the lesson's, streamed through gzip: 1 MiB of zeros packs to about a kilobyte.
void writeBomb(const QString &path, int junk) {
  QProcess gzip;
  gzip.setStandardOutputFile(path);
  gzip.start(QStringLiteral("gzip"), {QStringLiteral("-1")});
  QVERIFY(gzip.waitForStarted());
  // A ustar header: each field written in place, octal numbers ending in NUL.
  auto header = [&](const QByteArray &name, qint64 size) {
    QByteArray h(512, '\0');
    auto field = [&h](int at, const QByteArray &value) { std::memcpy(h.data() + at, value.constData(), size_t(value.size())); };
    auto octal = [](qint64 n, int width) { return QByteArray::number(n, 8).rightJustified(width - 1, '0'); };
    field(0, name);
    field(100, octal(0644, 8));
    field(108, octal(0, 8));
    field(116, octal(0, 8));
    field(124, octal(size, 12));
    field(136, octal(1765000000, 12));
    field(148, "        ");
    field(156, "0");
    field(257, "ustar");
    field(263, "00");
    unsigned sum = 0;
    for (char c : h) sum += static_cast<unsigned char>(c);
    field(148, octal(sum, 7));
    gzip.write(h);
  };
  auto data = [&](const QByteArray &bytes) {
    gzip.write(bytes);
    gzip.write(QByteArray((512 - bytes.size() % 512) % 512, '\0'));
  };
  const QByteArray answer = cp1251(QStringLiteral("отговорът в архива"));
  header("home/ivan/Velmo/TAMBO_01.TXT", answer.size());
  data(answer);
  const QByteArray mib(1024 * 1024, '\0');
  for (int i = 0; i < junk; ++i) {
    header(QStringLiteral("home/ivan/Velmo/junk/zero_%1.bin").arg(i, 4, 10, QLatin1Char('0')).toLatin1(), mib.size());
    data(mib);
    gzip.waitForBytesWritten(-1);
  }
  gzip.write(QByteArray(1024, '\0'));
  gzip.closeWriteChannel();
  QVERIFY(gzip.waitForFinished(120000));
}

QString pdfText(const QByteArray &pdf, const QString &folder) {
  const QString file = folder + QStringLiteral("/print.pdf");
  put(file, pdf);
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class HostileClassTest : public QObject {
  Q_OBJECT

  QTemporaryDir scratch_;
  QString home_;
  QString secret_;
  Lesson lesson_;
  Finished asRoot_;
  QByteArray csv_;

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(scratch_.isValid());
    // Others may pass through, as through /home.
    QVERIFY(QFile::setPermissions(scratch_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                       QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                       QFileDevice::ExeOther));
    lesson_ = Lesson::of(TestLesson::storedContent());
    home_ = scratch_.filePath("home");
    secret_ = scratch_.filePath("shadow");
    put(secret_, kSecret);
    QFile::setPermissions(secret_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    put(home_ + "/maria/Velmo/TAMBO_01.TXT", cp1251("отговорът на Мария"));
    // A folder copied for the teacher belongs to someone whose home it is not: it is
    // named after the folder it lies in, not after its owner.
    if (::geteuid() == 0) QCOMPARE(::chown(QFile::encodeName(home_ + "/maria/Velmo").constData(), 65534, 65534), 0);
    const QString ivan = home_ + "/ivan/Velmo/";
    symlinkAt(secret_, ivan + "TAMBO_01.TXT");
    symlinkAt("../../maria/Velmo/TAMBO_01.TXT", ivan + "TAMBO_02.TXT");
    fifo(ivan + ".p");
    symlinkAt(".p", ivan + "TAMBO_03.TXT");
    fifo(ivan + "TAMBO_04.TXT");
    QVERIFY(QDir().mkpath(ivan + "TAMBO_05.TXT"));
    symlinkAt(secret_, ivan + "otgovori@urok.invalid");
    put(ivan + "TAMBO_06.TXT", cp1251("моят отговор"));
    symlinkAt("../maria/Velmo", home_ + "/petar/Velmo");
    symlinkAt("maria", home_ + "/niki");
    // A stick copied under another system: the folder's name in the Windows code page.
    const QByteArray windowsName = QFile::encodeName(home_) + "/" + cp1251("иван");
    QVERIFY(::mkdir(windowsName.constData(), 0755) == 0 && ::mkdir(QByteArray(windowsName + "/Velmo").constData(), 0755) == 0);
    const int fd = ::open(QByteArray(windowsName + "/Velmo/TAMBO_07.TXT").constData(), O_WRONLY | O_CREAT, 0644);
    const QByteArray stick = cp1251("от флашката");
    QVERIFY(fd >= 0 && ::write(fd, stick.constData(), size_t(stick.size())) == stick.size());
    ::close(fd);
    put(home_ + "/locked/Velmo/TAMBO_01.TXT", cp1251("само за ученика"));
    QVERIFY(QFile::setPermissions(home_ + "/locked/Velmo", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    const QString out = scratch_.filePath("class.csv");
    asRoot_ = runProgram(QStringLiteral(NASTROJKA_PATH), {"collect", "--csv", out, home_});
    csv_ = contentsOf(out);
  }

  void cleanupTestCase() {
    // The folder named in the Windows code page is not one Qt can name back.
    const QByteArray stick = QFile::encodeName(home_) + "/" + cp1251("иван");
    ::unlink(QByteArray(stick + "/Velmo/TAMBO_07.TXT").constData());
    ::rmdir(QByteArray(stick + "/Velmo").constData());
    ::rmdir(stick.constData());
  }

  void theClassIsCollectedAndEnds() {
    // It ended (no FIFO held it), wrote the class and named what it skipped.
    QVERIFY2(asRoot_.exitCode == 0 || asRoot_.exitCode == 3, qPrintable(asRoot_.err));
    QVERIFY(csv_.startsWith("\xEF\xBB\xBF"));
    const QString table = QString::fromUtf8(csv_);
    QVERIFY(table.contains("\"моят отговор\""));
    QVERIFY(table.contains("\"от флашката\""));
  }

  void nothingIsReadThroughALinkOrAFifo_data() {
    QTest::addColumn<QString>("where");   // inside the homes
    QTest::addColumn<QString>("reason");  // as standard error says it
    const QString linked = "това е символна връзка, а връзки не се следват";
    QTest::newRow("a link to a secret") << "ivan/Velmo/TAMBO_01.TXT" << linked;
    QTest::newRow("a link to a classmate's answer") << "ivan/Velmo/TAMBO_02.TXT" << linked;
    QTest::newRow("a link to a FIFO") << "ivan/Velmo/TAMBO_03.TXT" << linked;
    QTest::newRow("a FIFO") << "ivan/Velmo/TAMBO_04.TXT" << "не е обикновен файл";
    QTest::newRow("a folder") << "ivan/Velmo/TAMBO_05.TXT" << "това е папка, а не файл";
    QTest::newRow("a report linked to a secret") << "ivan/Velmo/otgovori@urok.invalid" << linked;
    QTest::newRow("a lesson folder that is a link") << "petar/Velmo" << linked;
    QTest::newRow("a learner's folder that is a link") << "niki" << linked;
  }
  void nothingIsReadThroughALinkOrAFifo() {
    QFETCH(QString, where);
    QFETCH(QString, reason);
    const QString said = QStringLiteral("„%1/%2“: %3").arg(home_, where, reason);
    QVERIFY2(asRoot_.err.contains(said), qPrintable(said + "\n---\n" + asRoot_.err));
  }

  void noSecretAndNoClassmateIsCredited() {
    const QString table = QString::fromUtf8(csv_);
    QVERIFY(!table.contains("SECRET-HASH-LINE"));
    // Maria's answer stands once, under her name.
    QCOMPARE(table.count("отговорът на Мария"), 1);
    for (const QString &row : table.split("\r\n"))
      if (row.contains("отговорът на Мария")) QVERIFY2(row.startsWith("\"maria\";"), qPrintable(row));
    QVERIFY(!table.contains("\"petar\";"));
    QVERIFY(!table.contains("\"niki\";"));
  }

  // A folder named in another code page is a learner all the same, named readably.
  void aNameInTheWindowsCodePageIsKept() {
    QVERIFY2(QString::fromUtf8(csv_).contains("\"иван\";"), csv_.constData());
  }

  // As a normal user over folders only their learners may read: each is named, with
  // what to do, and the exit status says the class is not whole.
  void aFolderThatCannotBeReadIsNamed() {
    if (::geteuid() != 0) QSKIP("needs root, to run the collection as another user");
    QProcess p;
    p.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "--", QStringLiteral(NASTROJKA_PATH), "collect", home_});
    QVERIFY(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), 3);
    QVERIFY2(err.contains(QStringLiteral("„%1/locked/Velmo“: няма права за четене").arg(home_)), qPrintable(err));
    QVERIFY(err.contains("съберете отговорите като администратор"));
    QVERIFY(!QString::fromUtf8(p.readAllStandardOutput()).contains("само за ученика"));
  }

  // 1 MiB files of zeros in an archive are skipped unread: the class comes through in
  // bounded memory.
  void anArchiveBombGivesTheClassInBoundedMemory() {
    const QString bomb = scratch_.filePath("bomb.tar.gz");
    writeBomb(bomb, 300);
    const Measured m = measure(QStringLiteral(NASTROJKA_PATH), {"collect", "--csv", scratch_.filePath("bomb.csv"), bomb},
                               scratch_.filePath("bomb.err"));
    QVERIFY2(m.exitCode == 0, qPrintable(m.err));
    QVERIFY(QString::fromUtf8(contentsOf(scratch_.filePath("bomb.csv"))).contains("отговорът в архива"));
    qInfo("300 MiB of zeros in the archive: peak memory %ld kB", m.peakKb);
#ifndef VELMO_SANITIZED
    QVERIFY2(m.peakKb < 100 * 1024, qPrintable(QString::number(m.peakKb)));
#endif
  }

  // Nothing the collection writes goes through a link, over a read-only file, into a
  // read-only folder, or over what it read.
  void outputsAreWrittenSafely_data() {
    QTest::addColumn<QStringList>("arguments");  // "@" stands for the scratch folder
    QTest::addColumn<QString>("victim");         // a file that must stay as it was
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    QTest::newRow("CSV at a link") << QStringList{"collect", "--csv", "@/out/link.csv", "@/class"} << "@/victim" << 1
                                   << "символна връзка";
    QTest::newRow("PDF at a link") << QStringList{"collect", "--pdf", "@/out/link.pdf", "@/class"} << "@/victim" << 1
                                   << "символна връзка";
    QTest::newRow("a link where a temporary file used to go")
        << QStringList{"collect", "--pdf", "@/out/class.pdf", "@/class"} << "@/victim" << 0 << "Записан е";
    QTest::newRow("a read-only PDF") << QStringList{"collect", "--pdf", "@/out/old.pdf", "@/class"} << "@/out/old.pdf" << 1
                                     << "файлът е само за четене";
    QTest::newRow("a read-only folder") << QStringList{"collect", "--pdf", "@/sealed/class.pdf", "@/class"} << "@/sealed/keep"
                                        << 1 << "е само за четене";
    QTest::newRow("over the archive read") << QStringList{"collect", "--csv", "@/class.tar", "@/class.tar"} << "@/class.tar" << 1
                                           << "е една от прочетените";
    QTest::newRow("inside a folder read") << QStringList{"collect", "--csv", "@/class/ivan-8b/TAMBO_01.TXT", "@/class"}
                                          << "@/class/ivan-8b/TAMBO_01.TXT" << 1 << "е вътре в прочетената папка";
  }
  void outputsAreWrittenSafely() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, victim);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString at = dir.path();
    classfixture::writeClass(at + "/class", lesson_);
    QCOMPARE(QProcess::execute("tar", {"-cf", at + "/class.tar", "-C", at, "class"}), 0);
    put(at + "/victim", "the victim's own bytes");
    symlinkAt(at + "/victim", at + "/out/link.csv");
    symlinkAt(at + "/victim", at + "/out/link.pdf");
    symlinkAt(at + "/victim", at + "/out/class.pdf.part");
    put(at + "/out/old.pdf", "an earlier PDF");
    QFile::setPermissions(at + "/out/old.pdf", QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    put(at + "/sealed/keep", "kept");
    QFile::setPermissions(at + "/sealed", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    for (QString &a : arguments) a.replace("@", at);
    victim.replace("@", at);
    const QByteArray before = contentsOf(victim);

    const Finished run = runProgram(QStringLiteral(NASTROJKA_PATH), arguments);
    QFile::setPermissions(at + "/sealed", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    QCOMPARE(contentsOf(victim), before);
    QVERIFY(!QFileInfo::exists(at + "/sealed/class.pdf"));
  }
};

// The class on paper: every line whole, a huge answer cut with a note, a large class
// whole, the author's solution marked, and no success for an empty document.
class ClassOnPaperTest : public QObject {
  Q_OBJECT
  QTemporaryDir scratch_;

  static Learner learner(const QString &name, const QMap<int, QString> &answers) {
    Learner l;
    l.name = name;
    l.folder = "/home/" + name + "/Velmo";
    for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
      Answer a;
      a.source = Source::Report;
      a.text = it.value();
      a.file = "otgovori@urok.invalid";
      l.answers.insert(it.key(), a);
    }
    return l;
  }

 private Q_SLOTS:
  void initTestCase() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext is not installed (Debian package poppler-utils)");
  }

  void aLongLineIsWrappedNotCut() {
    const QString line = QString("x").repeated(150) + " " + QString("дълъг").repeated(60) + "КРАЙНАРЕДА";
    const class_print::Printed p = class_print::print({learner("ivan", {{1, line}})});
    QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
    const QString text = pdfText(p.pdf, scratch_.path());
    QVERIFY(text.contains("КРАЙНАРЕДА"));
    // Every character of the line is on the page (and one more "д", in "Задача 1").
    QCOMPARE(QString(text).remove(QRegularExpression("[^д]")).size(), line.count("д") + 1);
  }

  void aHugeAnswerIsCutAndSaysSo() {
    const QString empty = QString("\r\n").repeated(500000);
    const class_print::Printed p = class_print::print({learner("ivan", {{1, empty}}), learner("maria", {{2, "след него"}})});
    QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
    QVERIFY2(p.pages >= 2 && p.pages <= 12, qPrintable(QString::number(p.pages)));
    const QString text = pdfText(p.pdf, scratch_.path());
    QVERIFY(text.contains("Отговорът е по-дълъг"));
    QVERIFY(text.contains("след него"));
  }

  void theAuthorsSolutionIsMarked() {
    Learner l = learner("ivan", {{2, "for i := 1 to n"}});
    l.answers[2].source = Source::Saved;
    l.answers[2].layout = Layout::AuthorsSolution;
    l.answers[2].file = "TAMBO_02.TXT";
    const class_print::Printed p = class_print::print({l});
    QVERIFY(pdfText(p.pdf, scratch_.path()).contains("записано е решението на автора, не отговор на ученика"));
  }

  void aLargeClassPrintsWhole() {
#ifdef VELMO_SANITIZED
    const int count = 600;
#else
    const int count = 3000;
#endif
    QList<Learner> many;
    for (int i = 0; i < count; ++i) many << learner(QString("learner-%1").arg(i, 4, 10, QChar('0')), {{1, "отговор"}, {3, "друг"}});
    const class_print::Printed p = class_print::print(many);
    QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
    QCOMPARE(p.pages, count);
    const QString text = pdfText(p.pdf, scratch_.path());
    QVERIFY(text.contains(QString("learner-%1").arg(count - 1, 4, 10, QChar('0'))));
  }

  void anEmptyClassIsNoSuccess() {
    const class_print::Printed p = class_print::print({});
    QVERIFY(p.pdf.isEmpty());
    QVERIFY(!p.error.isEmpty());
    QString error;
    QVERIFY(!class_print::write(scratch_.filePath("empty.pdf"), {}, &error));
    QVERIFY(error.contains("няма нито един ученик"));
    QVERIFY(!QFileInfo::exists(scratch_.filePath("empty.pdf")));
  }
};

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  int status = 0;
  {
    HostileClassTest hostile;
    status |= QTest::qExec(&hostile, argc, argv);
  }
  {
    ClassOnPaperTest paper;
    status |= QTest::qExec(&paper, argc, argv);
  }
  return status;
}

#include "hostile_class_test.moc"
