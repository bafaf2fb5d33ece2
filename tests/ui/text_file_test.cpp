// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/failing_write.h"
#include "support/read_only.h"
#include "ui/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

// A symbolic link at `link` to the file `target`: on Windows a real one (a shortcut file
// is what Qt makes there), which a user may make where developer mode allows it.
bool makeLink(const QString &target, const QString &link) {
#ifdef Q_OS_WIN
  const std::wstring from = QDir::toNativeSeparators(link).toStdWString();
  const std::wstring to = QDir::toNativeSeparators(target).toStdWString();
  return CreateSymbolicLinkW(from.c_str(), to.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0 &&
         QFileInfo(link).isSymLink();
#else
  return QFile::link(target, link);
#endif
}

QByteArray contentsOf(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

class TextFileTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void writesTheCodePageOrFallsBackToUtf8_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("cyrillic in the code page") << "Задача" << QByteArray("\xc7\xe0\xe4\xe0\xf7\xe0");
    QTest::newRow("line breaks kept") << "a\r\nб\r\n" << QByteArray("a\r\n\xe1\r\n");
    QTest::newRow("a single blank") << " " << QByteArray(" ");
    QTest::newRow("empty") << "" << QByteArray("");
    QTest::newRow("a character outside the code page")
        << "a ≤ б" << QByteArray("\xEF\xBB\xBF") + QString("a ≤ б").toUtf8();
  }
  void writesTheCodePageOrFallsBackToUtf8() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("TAMBO_03.TXT");
    const textfile::Result r = textfile::write(path, text);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(contentsOf(path), bytes);
  }

  void replacesAnEarlierFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("TAMBO_05.TXT");
    QVERIFY(textfile::write(path, "дълъг първи отговор").ok);
    QVERIFY(textfile::write(path, "abc").ok);
    QCOMPARE(contentsOf(path), QByteArray("abc"));
  }

  void aFailedWriteKeepsTheOldFileAndSaysWhy() {
    QTemporaryDir dir;
    const QString path = dir.filePath("TAMBO_07.TXT");
    QVERIFY(textfile::write(path, "старият отговор").ok);
    const QByteArray old = contentsOf(path);

    // On Debian the system ends a process that writes past its file-size limit unless the
    // process asks otherwise: the writing must survive it.
    textfile::Result r;
    {
      const FailingWrite fault(path);
      QVERIFY(fault.ok());
      r = textfile::write(path, QString(FailingWrite::kAtLeast, QChar(u'я')));
    }

    QVERIFY(!r.ok);
    QCOMPARE(r.error, QString("Файлът „TAMBO_07.TXT“ не е записан: ") + FailingWrite::reason());
    QCOMPARE(contentsOf(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"TAMBO_07.TXT"}));  // no leftovers
  }

  void readOnlyFilesAndFoldersAreLeftAlone_data() {
    QTest::addColumn<bool>("folder");
    QTest::newRow("a read-only file") << false;
    QTest::newRow("a read-only folder") << true;
  }
  void readOnlyFilesAndFoldersAreLeftAlone() {
    QFETCH(bool, folder);
    if (folder) SKIP_WITHOUT_READ_ONLY_FOLDERS();
    QTemporaryDir dir;
    const QString path = dir.filePath("TAMBO_03.TXT");
    QVERIFY(textfile::write(path, "първо").ok);
    const QByteArray old = contentsOf(path);
    const QString locked = folder ? dir.path() : path;
    const QFileDevice::Permissions before = QFile::permissions(locked);
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ExeOwner |
                                              QFileDevice::ExeUser));
    const textfile::Result r = textfile::write(path, "второ");
    QFile::setPermissions(locked, before);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains("TAMBO_03.TXT") && r.error.contains("само за четене"), qPrintable(r.error));
    QCOMPARE(contentsOf(path), old);
  }

  // The teacher's outputs: never through a link or over what is not a file, whole or
  // not at all on a full medium, an earlier file's permissions kept.
  void anOutputNeverGoesThroughALink() {
    QTemporaryDir dir;
    const QString victim = dir.filePath("victim");
    QFile v(victim);
    QVERIFY(v.open(QIODevice::WriteOnly) && v.write("kept") == 4);
    v.close();
    const bool linked = makeLink(victim, dir.filePath("class.csv"));
#ifndef Q_OS_WIN  // Wine says it made a link and makes none
    QVERIFY(linked);
#endif
    textfile::Result r;
    if (linked) {
      r = textfile::writeOutput(dir.filePath("class.csv"), "table");
      QVERIFY(!r.ok);
      QVERIFY2(r.error.contains("символна връзка"), qPrintable(r.error));
      QCOMPARE(contentsOf(victim), QByteArray("kept"));
    }
    QVERIFY(QDir().mkdir(dir.filePath("class.pdf")));
    QVERIFY(!textfile::writeOutput(dir.filePath("class.pdf"), "pdf").ok);

    const QString path = dir.filePath("class2.csv");
    QVERIFY(textfile::writeOutput(path, "first").ok);
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    {
      const FailingWrite fault(path);
      QVERIFY(fault.ok());
      r = textfile::writeOutput(path, QByteArray(FailingWrite::kAtLeast, 'x'));
    }
    QVERIFY(!r.ok);
    QCOMPARE(contentsOf(path), QByteArray("first"));
    QVERIFY(textfile::writeOutput(path, "second").ok);
    QCOMPARE(contentsOf(path), QByteArray("second"));
#ifndef Q_OS_WIN  // Windows keeps no such modes
    const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(path) & mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
#endif
    // No temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), linked ? 3 : 2);
  }

  // What the system marks a file with stays when the file is written anew: on Debian its
  // mode, on Windows its hidden attribute; for an answer and for a teacher's output.
  void anEarlierFilesMarksAreKept_data() {
    QTest::addColumn<bool>("output");
    QTest::newRow("an answer") << false;
    QTest::newRow("an output") << true;
  }
  void anEarlierFilesMarksAreKept() {
    QFETCH(bool, output);
    QTemporaryDir dir;
    const QString path = dir.filePath("TAMBO_04.TXT");
    QVERIFY(textfile::write(path, "първо").ok);
#ifdef Q_OS_WIN
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    QVERIFY(SetFileAttributesW(native.c_str(), FILE_ATTRIBUTE_HIDDEN));
#else
    const QFileDevice::Permissions marks = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(path, marks));
#endif
    const textfile::Result r = output ? textfile::writeOutput(path, "второ") : textfile::write(path, "второ");
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(contentsOf(path), output ? QByteArray("второ") : QByteArray("\xe2\xf2\xee\xf0\xee"));
#ifdef Q_OS_WIN
    QVERIFY(GetFileAttributesW(native.c_str()) & FILE_ATTRIBUTE_HIDDEN);
#else
    QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), marks);
#endif
  }

  void aFolderThatIsGoneIsNamed() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("урок");
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(textfile::write(folder + "/TAMBO_02.TXT", "първо").ok);
    QVERIFY(QDir(folder).removeRecursively());  // the stick was pulled out, the folder deleted
    const textfile::Result r = textfile::write(folder + "/TAMBO_02.TXT", "второ");
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QString("Файлът „TAMBO_02.TXT“ не е записан: папката „урок“ вече не съществува"));
  }

  void reasonsInTheLearnersLanguage_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no permission") << EACCES << "няма права за запис";
    QTest::newRow("not permitted") << EPERM << "няма права за запис";
    QTest::newRow("read-only medium") << EROFS << "носителят е само за четене";
    QTest::newRow("full medium") << ENOSPC << "носителят е пълен";
#ifdef EDQUOT
    QTest::newRow("over the quota") << EDQUOT << "носителят е пълен";
#endif
    QTest::newRow("file too large") << EFBIG << "файлът е твърде голям";
    QTest::newRow("folder gone") << ENOENT << "папката вече не съществува";
    QTest::newRow("input/output error") << EIO << "грешка при четене или запис на носителя";
    QTest::newRow("anything else: the system's text") << EMFILE << "system text";
  }
  void reasonsInTheLearnersLanguage() {
    QFETCH(int, error);
    QFETCH(QString, reason);
    QCOMPARE(textfile::reason(error, "system text"), reason);
  }

  // The same reasons from the numbers Windows gives (GetLastError's).
  void windowsReasonsInTheLearnersLanguage_data() {
    QTest::addColumn<uint>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("access denied") << 5U << "няма права за запис";
    QTest::newRow("another program holds it") << 32U << "файлът е отворен от друга програма";
    QTest::newRow("a locked range") << 33U << "файлът е отворен от друга програма";
    QTest::newRow("write-protected stick") << 19U << "носителят е защитен от запис";
    QTest::newRow("disk full") << 112U << "носителят е пълен";
    QTest::newRow("handle disk full") << 39U << "носителят е пълен";
    QTest::newRow("path not found") << 3U << "папката вече не съществува";
    QTest::newRow("stick pulled out") << 21U << "носителят не е готов (извадена флашка?)";
    QTest::newRow("anything else: the system's text") << 4U << "system text";
  }
  void windowsReasonsInTheLearnersLanguage() {
    QFETCH(uint, error);
    QFETCH(QString, reason);
    QCOMPARE(textfile::windowsReason(error, "system text"), reason);
  }

  void aPathThatCannotBeAFileIsReported() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("TAMBO_01.TXT"));
    const textfile::Result r = textfile::write(dir.filePath("TAMBO_01.TXT"), "abc");
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains("TAMBO_01.TXT"), qPrintable(r.error));
  }
};

QTEST_GUILESS_MAIN(TextFileTest)
#include "text_file_test.moc"
