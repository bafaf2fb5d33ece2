// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson folder that the menu entry starts the lesson in (~/Velmo), and the files
// the package installs for it.
#include "startup/lesson_folder.h"
#include "startup/machine_settings.h"
#include "model/config_flags.h"
#include "model/config_record.h"
#include "windows/lesson/velmo.h"
#include "support/test_lesson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <linux/capability.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Deliberately not a valid configuration: tests with this text only compare bytes. A test that
// starts a lesson brings a real file, because the lesson would report this one as damaged.
const QByteArray kDefault = "the configuration the package installs";

// A failure comes back as text rather than as an empty array, so a failed QCOMPARE shows the
// reason, and a missing file cannot pass for an empty one.
QByteArray contentsOf(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "(cannot be read: " + f.errorString().toUtf8() + ")";
  return f.readAll();
}

// Creates or truncates the file. It aborts with qFatal because QVERIFY in a helper returns only
// from the helper, and the test would go on without its file. The flush matters: QFile buffers
// writes, so a full disk may show up only there.
void put(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
    qFatal("cannot write %s: %s", qPrintable(path), qPrintable(f.errorString()));
}

// Mode 0550: the entries can be listed and opened, but none can be created, renamed or removed.
constexpr QFileDevice::Permissions kReadOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                     QFileDevice::ReadGroup | QFileDevice::ExeGroup;
// "nobody" on Debian.
constexpr uid_t kOtherUser = 65534;

// An id without a passwd entry gives its digits, for example "65534". getpwuid() may reuse its
// result, so the name is copied into a QString before the next call; the test below asks for two
// names in one statement.
QString nameOf(uid_t id) {
  const passwd *entry = ::getpwuid(id);
  return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(id);
}

// Mode 0750. cleanup() uses it to make folders removable, and one test starts from it with read
// and execute for others added.
constexpr QFileDevice::Permissions kOpenFolder = kReadOnlyFolder | QFileDevice::WriteOwner;

// While it lives, this thread reads and writes files as their modes say, also as root:
// root's right to pass over them is set aside, and given back at the end.
class RespectingModes {
 public:
  // The capability sets are read first, then written back without the two rights. If either call
  // fails, changed_ stays false and the destructor leaves everything alone. Without root the two
  // bits are normally clear already, and nothing changes.
  RespectingModes() {
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    // Version 3 of the interface spreads each 64-bit set over two 32-bit words, so the kernel
    // fills two structs. Both rights have numbers below 32 and therefore lie in the first.
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    // Only the effective set shrinks. The permitted set keeps both rights, which is what allows
    // the destructor to raise them again.
    reduced[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
    changed_ = ::syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~RespectingModes() {
    if (changed_) ::syscall(SYS_capset, &header_, saved_);
  }
  // A copy would restore the rights when it died, while the original was still meant to hold them
  // back.
  RespectingModes(const RespectingModes &) = delete;
  RespectingModes &operator=(const RespectingModes &) = delete;

 private:
  // Process id 0 means the calling thread. Capabilities belong to a thread, so construct and
  // destroy the object on the one that does the file access.
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool changed_ = false;
};

}  // namespace

class LessonFolderTest : public QObject {
  Q_OBJECT

  QString startedIn_;
  // Owns the whole tree; resetting it deletes everything the test made.
  std::unique_ptr<QTemporaryDir> scratch_;
  QString home_;
  QString installed_;  // the default configuration, as the package installs it

  // Only builds the path. The folder does not exist until a test or the code under test makes it.
  QString folder() const { return home_ + "/Velmo"; }
  // Stands for /etc/velmo.
  QString machineFolder() const { return scratch_->filePath("etc/velmo"); }

 private Q_SLOTS:
  // Qt Test runs this before every test and again for every data row, so no row sees files left by
  // another.
  void init() {
    // The current folder belongs to the whole process and the code under test changes it, so it is
    // remembered here for cleanup().
    startedIn_ = QDir::currentPath();
    scratch_ = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch_->isValid());
    home_ = scratch_->filePath("home");
    QVERIFY(QDir().mkdir(home_));
    QVERIFY(QDir().mkpath(scratch_->filePath("usr/share/velmo")));
    installed_ = scratch_->filePath("usr/share/velmo/TAMBO.UFG");
    put(installed_, kDefault);
    QVERIFY(QDir().mkpath(machineFolder()));
  }
  void cleanup() {
    // Leave the temporary tree before it is deleted; otherwise the next init() would start from a
    // folder that no longer exists.
    QDir::setCurrent(startedIn_);
    // Folders a test made read-only must be removable again.
    for (const QString &dir : {home_, folder()}) {
      // The home folder comes first, since the lesson folder is reached through it. The isDir()
      // test skips the rows where a plain file or a dangling link stands in the folder's place, or
      // where nothing does.
      if (QFileInfo(dir).isDir()) QFile::setPermissions(dir, kOpenFolder);
    }
    scratch_.reset();
  }

  void firstUseMakesTheFolderWithTheDefaultConfiguration() {
    QVERIFY(!QFileInfo::exists(folder()));
    // QString() stands for "no error"; QCOMPARE treats a null and an empty string as equal.
    QCOMPARE(lessonfolder::enter(home_, installed_), QString());
    QVERIFY(QFileInfo(folder()).isDir());
    // The system reports the current folder with links resolved, so the expected path is made
    // canonical too. A temporary directory reached through a link would otherwise fail the
    // comparison.
    QCOMPARE(QDir::currentPath(), QFileInfo(folder()).canonicalFilePath());
    QCOMPARE(contentsOf(folder() + "/TAMBO.UFG"), kDefault);
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"TAMBO.UFG"});
    // The copy belongs to the user, who may replace it with the setup window.
    QVERIFY(QFileInfo(folder() + "/TAMBO.UFG").permissions() & QFileDevice::WriteOwner);
  }

  void theFolderIsTheLearnersAlone_data() {
    QTest::addColumn<bool>("existed");
    QTest::newRow("made on first use") << false;
    QTest::newRow("left open by an earlier version") << true;
  }
  // The second row starts from mode 0755 with an answer inside. Entering must tighten the folder
  // to 0700 and keep the answer, so the permissions are set on an existing folder as well as on a
  // new one.
  void theFolderIsTheLearnersAlone() {
    QFETCH(bool, existed);
    if (existed) {
      QVERIFY(QDir().mkdir(folder()));
      QVERIFY(QFile::setPermissions(folder(), kOpenFolder | QFileDevice::ReadOther | QFileDevice::ExeOther));
      put(folder() + "/TAMBO_03.TXT", "an answer");
    }
    QCOMPARE(lessonfolder::enter(home_, installed_), QString());
    const QFileDevice::Permissions p = QFileInfo(folder()).permissions();
    // Another account on the computer can neither list nor open the learner's answers.
    QCOMPARE(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                  QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());
    // testFlags() needs all three bits at once; a plain & would be satisfied by any one of them.
    QVERIFY(p.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    if (existed) QCOMPARE(contentsOf(folder() + "/TAMBO_03.TXT"), QByteArray("an answer"));
  }

  // Every file already present must survive byte for byte, the configuration included, although it
  // differs from the installed default.
  void theFolderIsReusedWithWhatTheLearnersLeft() {
    QVERIFY(QDir().mkdir(folder()));
    put(folder() + "/TAMBO.UFG", "the teacher's own configuration");
    put(folder() + "/TAMBO_03.TXT", "an answer");
    put(folder() + "/otgovori@urok.invalid", "the report");
    QCOMPARE(lessonfolder::enter(home_, installed_), QString());
    QCOMPARE(QDir::currentPath(), QFileInfo(folder()).canonicalFilePath());
    QCOMPARE(contentsOf(folder() + "/TAMBO.UFG"), QByteArray("the teacher's own configuration"));
    QCOMPARE(contentsOf(folder() + "/TAMBO_03.TXT"), QByteArray("an answer"));
    QCOMPARE(contentsOf(folder() + "/otgovori@urok.invalid"), QByteArray("the report"));
    // A second start is the same.
    QDir::setCurrent(startedIn_);
    QCOMPARE(lessonfolder::enter(home_, installed_), QString());
    // Three files were put and three remain after two starts, so no start added a copy or set one
    // aside.
    QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 3);
  }

  void theDefaultIsCopiedOnlyWhenTheConfigurationIsMissing_data() {
    // A null array and an empty one mean different things here: null puts no file at all, while ""
    // puts a file of zero bytes.
    QTest::addColumn<QByteArray>("before");  // null: no file
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("missing") << QByteArray() << kDefault;
    QTest::newRow("the teacher's") << QByteArray("the teacher's own") << QByteArray("the teacher's own");
    // Left for the lesson to report as it reports any damaged file.
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
  }
  void theDefaultIsCopiedOnlyWhenTheConfigurationIsMissing() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QVERIFY(QDir().mkdir(folder()));
    // isNull(), not isEmpty(): the "empty" row has to create its zero-byte file, which must then
    // stay empty and not be taken for a missing one.
    if (!before.isNull()) put(folder() + "/TAMBO.UFG", before);
    QCOMPARE(lessonfolder::enter(home_, installed_), QString());
    QCOMPARE(contentsOf(folder() + "/TAMBO.UFG"), after);
  }

  // Run from the build tree, there is no installed default: the lesson then says the
  // configuration is missing, as it does in any folder without one.
  void withoutAnInstalledDefaultTheFolderStaysEmpty_data() {
    QTest::addColumn<bool>("noPath");
    QTest::newRow("not installed") << false;
    QTest::newRow("no path") << true;
  }
  // Both rows delete the installed file. One still passes its path and the other passes an empty
  // path; either way entering succeeds and simply copies nothing.
  void withoutAnInstalledDefaultTheFolderStaysEmpty() {
    QFETCH(bool, noPath);
    QVERIFY(QFile::remove(installed_));
    QCOMPARE(lessonfolder::enter(home_, noPath ? QString() : installed_), QString());
    QCOMPARE(QDir::currentPath(), QFileInfo(folder()).canonicalFilePath());
    QVERIFY(QDir(folder()).isEmpty());
  }

  void aFolderThatCannotBeUsedStopsTheLesson_data() {
    QTest::addColumn<QString>("situation");
    // Only the beginning of the expected text, so a reason that follows it may vary. %home, %other
    // and %me are filled in by the test.
    QTest::addColumn<QString>("message");
    QTest::newRow("no home") << "no home" << "Не е известна домашната папка на потребителя";
    QTest::newRow("home missing") << "home missing" << "Домашната папка „%home“ не съществува.";
    QTest::newRow("home is a file") << "home is a file" << "Домашната папка „%home“ не съществува.";
    QTest::newRow("home read-only") << "home read-only"
                                    << "Папката на урока „%home/Velmo“ не може да бъде създадена: "
                                       "домашната папка е само за четене.";
    QTest::newRow("a file in its place") << "a file in its place" << "„%home/Velmo“ не е папка";
    QTest::newRow("a dangling link") << "a dangling link" << "„%home/Velmo“ не е папка";
    QTest::newRow("home of another user") << "home of another user"
                                          << "Папката на урока „%home/Velmo“ не може да бъде създадена. "
                                             "Домашната папка „%home“ е на потребителя „%other“, а урокът е пуснат от „%me“.";
    QTest::newRow("lesson folder of another user") << "lesson folder of another user"
                                                   << "Папката на урока „%home/Velmo“ е на потребителя „%other“, "
                                                      "а урокът е пуснат от „%me“.";
    QTest::newRow("read-only, no configuration") << "read-only folder"
                                                 << "Папката на урока е „%home/Velmo“.\r\n"
                                                    "Файлът „TAMBO.UFG“ не е записан";
  }
  // Each situation is built first, then the tree is listed, enter() is called, and the listing is
  // compared. A refusal must return a message, leave the current folder alone and make nothing.
  void aFolderThatCannotBeUsedStopsTheLesson() {
    QFETCH(QString, situation);
    QFETCH(QString, message);
    // Three rows use another home, or none. The checks at the end still look under home_, which
    // must stay without a lesson folder in those rows too.
    QString home = home_;
    if (situation == "no home") home.clear();
    if (situation == "home missing") {
      home = scratch_->filePath("nobody");
    }
    if (situation == "home is a file") {
      home = scratch_->filePath("home.txt");
      put(home, "x");
    }
    if (situation == "home read-only") QVERIFY(QFile::setPermissions(home_, kReadOnlyFolder));
    if (situation == "a file in its place") put(folder(), "x");
    // exists() follows links and says false for this one, yet the name is taken and no folder can
    // be made there. It therefore has to be told apart from a folder that is merely missing.
    if (situation == "a dangling link") QVERIFY(QFile::link(scratch_->filePath("gone"), folder()));
    if (situation == "read-only folder") {
      QVERIFY(QDir().mkdir(folder()));
      QVERIFY(QFile::setPermissions(folder(), kReadOnlyFolder));
    }
    if (situation.endsWith("of another user")) {
      // Giving a folder away takes root; then even root keeps out of it.
      if (::geteuid() != 0) QSKIP("only root can give a folder to another user");
      // "lesson folder of another user" gives away a newly made ~/Velmo; "home of another user"
      // gives away the home folder itself, and ~/Velmo is not made.
      const bool lessonFolder = situation.startsWith("lesson");
      if (lessonFolder) QVERIFY(QDir().mkdir(folder()));
      QCOMPARE(::chown(QFile::encodeName(lessonFolder ? folder() : home_).constData(), kOtherUser, kOtherUser), 0);
      message.replace("%other", nameOf(kOtherUser)).replace("%me", nameOf(::geteuid()));
    }
    // Taken after the situation is set up, so home.txt counts as already there. QDir::System is
    // needed for dangling links to be listed.
    const QStringList before = QDir(scratch_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    const QString error = lessonfolder::enter(home, installed_);
    // %home is replaced with the home passed to enter(), which is not always home_.
    QVERIFY2(error.startsWith(message.replace("%home", home)), qPrintable(error));
    QCOMPARE(QDir::currentPath(), startedIn_);
    // Nothing was made anywhere else: no home folder, no lesson folder.
    QCOMPARE(QDir(scratch_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
    // In these two rows the folder existed beforehand and must still be empty. In the others the
    // test asks for "not a folder" rather than "nothing there", since a file or a link may hold
    // the name.
    if (situation == "read-only folder" || situation == "lesson folder of another user") {
      QVERIFY(QDir(folder()).isEmpty());
    } else {
      QVERIFY(!QFileInfo(folder()).isDir());
    }
  }

  // The administrator's file decides for every account: the lesson reads it, nothing is
  // copied, and a learner's own configuration in the folder is set aside, never read.
  void theMachineWideConfigurationDecides_data() {
    QTest::addColumn<QByteArray>("own");    // the learner's copy in the folder; null: none
    QTest::addColumn<QByteArray>("older");  // a copy set aside before; null: none
    QTest::newRow("no copy of the learner's") << QByteArray() << QByteArray();
    QTest::newRow("the learner's copy") << QByteArray("the learner's copy") << QByteArray();
    QTest::newRow("over an older copy") << QByteArray("the learner's copy") << QByteArray("an older copy");
  }
  // The learner's file moves to TAMBO.UFG.unused and replaces an older one of that name. With both
  // present, "the learner's copy" is what remains and "an older copy" is gone.
  void theMachineWideConfigurationDecides() {
    QFETCH(QByteArray, own);
    QFETCH(QByteArray, older);
    const QString machine = machineFolder() + "/TAMBO.UFG";
    put(machine, "the administrator's");
    QVERIFY(QDir().mkdir(folder()));
    if (!own.isNull()) put(folder() + "/TAMBO.UFG", own);
    if (!older.isNull()) put(folder() + "/TAMBO.UFG.unused", older);

    QCOMPARE(lessonfolder::enter(home_, installed_, machine), QString());
    QCOMPARE(lessonfolder::configurationToRead(machine, "TAMBO"), machine);
    QVERIFY(!QFileInfo::exists(folder() + "/TAMBO.UFG"));
    const QStringList left = QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    if (own.isNull()) {
      QCOMPARE(left, older.isNull() ? QStringList() : QStringList{"TAMBO.UFG.unused"});
    } else {
      // Exactly one name: a set-aside copy gets no second, numbered file beside it.
      QCOMPARE(left, QStringList{"TAMBO.UFG.unused"});
      QCOMPARE(contentsOf(folder() + "/TAMBO.UFG.unused"), own);
    }
    QCOMPARE(contentsOf(machine), QByteArray("the administrator's"));
  }

  void withoutTheMachineWideFileTheFolderDecides() {
    const QString machine = machineFolder() + "/TAMBO.UFG";
    QCOMPARE(lessonfolder::enter(home_, installed_, machine), QString());
    // A bare name, resolved against the current folder. It means the learner's file only because
    // enter() has already moved there, so keep that order.
    QCOMPARE(lessonfolder::configurationToRead(machine, "TAMBO"), QString("TAMBO.UFG"));
    QCOMPARE(contentsOf(folder() + "/TAMBO.UFG"), kDefault);
    // An empty machine-wide path gives the same answer as a path to a missing file.
    QCOMPARE(lessonfolder::configurationToRead(QString(), "TAMBO"), QString("TAMBO.UFG"));
  }

  // A learner who puts an everything-allowed file in the lesson folder gets what the
  // administrator's file allows; a damaged administrator's file is reported, and the
  // learner's copy does not take its place.
  void aLearnersCopyCannotWeakenTheMachineWideFile_data() {
    QTest::addColumn<bool>("damaged");
    QTest::newRow("the material locked") << false;
    QTest::newRow("damaged") << true;
  }
  // The strict file differs from the default in a single value, and the learner's copy is the
  // unchanged default. If the lesson read the learner's copy, List_Ur0 would be enabled, or in the
  // damaged row no message would appear.
  void aLearnersCopyCannotWeakenTheMachineWideFile() {
    QFETCH(bool, damaged);
    QByteArray strict = contentsOf(QStringLiteral(DEFAULT_CONFIGURATION));
    // Also catches a default that could not be read, because contentsOf() would then have returned
    // its error text.
    QCOMPARE(strict.size(), config::kFileSize);
    // Records are counted from 1, as are the flags within one. Record 1 therefore goes back at
    // offset 0, and a flag's value sits at its number minus 1.
    config::Record flags = config::recordOf(strict, 1);
    flags.values[flag::Material - 1] = 0;
    strict.replace(0, config::kRecordSize, config::bytesOf(flags));
    const QString machine = machineFolder() + "/TAMBO.UFG";
    // One byte short of the full 600, the smallest possible truncation.
    put(machine, damaged ? strict.left(599) : strict);
    QVERIFY(QDir().mkdir(folder()));
    put(folder() + "/TAMBO.UFG", contentsOf(QStringLiteral(DEFAULT_CONFIGURATION)));

    QCOMPARE(lessonfolder::enter(home_, installed_, machine), QString());
    TestLesson lesson;
    lesson.app().readConfigurationFrom(lessonfolder::configurationToRead(machine, "TAMBO"));
    lesson.start();
    if (damaged) {
      QCOMPARE(lesson.box().shown().size(), 1);
    } else {
      QVERIFY(lesson.box().shown().isEmpty());
      QVERIFY(!lesson.app().velmo().parts().List_Ur0->isEnabled());
    }
    QVERIFY(!QFileInfo::exists(folder() + "/TAMBO.UFG"));
  }

  // A machine-wide file the lesson cannot use is named with its reason and who mends it,
  // and the administrator's log gets it with the command that mends it; the learner's
  // copy never takes its place.
  void aFaultyMachineWideFileIsNamedAndLogged_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("mend");
    QTest::newRow("cut short") << "599 bytes" << "файлът е повреден: има 599 байта вместо 600" << "sudo nastrojka edit ";
    QTest::newRow("too long") << "700 bytes" << "файлът е повреден: има повече от 600 байта" << "sudo install -m 644 ";
    QTest::newRow("another lesson's") << "other lesson" << "това е настройка на друг урок („DROBI“), а не на „TAMBO“"
                                      << "sudo install -m 644 /usr/share/velmo/TAMBO.UFG ";
    QTest::newRow("readable by its owner only") << "mode 600" << "няма права за четене" << "sudo chmod 644 ";
    QTest::newRow("a folder") << "folder" << "това е папка, а не файл" << "sudo install -m 644 ";
    QTest::newRow("a FIFO") << "fifo" << "не е обикновен файл (FIFO, устройство или гнездо)" << "sudo install -m 644 ";
    QTest::newRow("a link to nothing") << "dangling link" << "символна връзка към файл, който го няма" << "sudo install -m 644 ";
  }
  // The fault is put in place of the machine-wide file, with a good learner's copy beside it. The
  // path must still be chosen for reading, and the lesson must then show one message, write one
  // log entry and stay locked.
  void aFaultyMachineWideFileIsNamedAndLogged() {
    QFETCH(QString, fault);
    QFETCH(QString, why);
    QFETCH(QString, mend);
    const QByteArray good = contentsOf(QStringLiteral(DEFAULT_CONFIGURATION));
    QCOMPARE(good.size(), config::kFileSize);
    const QString machine = machineFolder() + "/TAMBO.UFG";
    const QByteArray path = QFile::encodeName(machine);
    if (fault == "599 bytes") put(machine, good.left(599));
    if (fault == "700 bytes") put(machine, good + QByteArray(100, 'x'));
    if (fault == "mode 600") {
      put(machine, good);
      // The account running the test owns this file and could still read it at mode 600. The mode
      // is therefore taken down to nothing just before the lesson starts.
      QVERIFY(QFile::setPermissions(machine, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    if (fault == "other lesson") {
      QByteArray other = good;
      config::Record identity = config::recordOf(good, 4);
      config::setCodedText(identity, "DROBI");
      // The identity is record 4, so it begins after three whole records. The size stays the same,
      // and only the lesson's name is wrong.
      other.replace(3 * config::kRecordSize, config::kRecordSize, config::bytesOf(identity));
      put(machine, other);
    }
    if (fault == "folder") QVERIFY(QDir().mkdir(machine));
    // Opening a FIFO for reading normally waits for a writer, and none comes here. Code that
    // opened the path without looking at its kind first would hang the test.
    if (fault == "fifo") QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    // Although exists() is false for this link, the path must not count as "no machine-wide file";
    // otherwise the learner's copy would decide.
    if (fault == "dangling link") QVERIFY(QFile::link(machineFolder() + "/gone.UFG", machine));
    QVERIFY(QDir().mkdir(folder()));
    put(folder() + "/TAMBO.UFG", good);

    QCOMPARE(lessonfolder::enter(home_, installed_, machine), QString());
    const QString read = lessonfolder::configurationToRead(machine, "TAMBO");
    QCOMPARE(read, machine);
    TestLesson lesson;
    // The second argument marks the file as the machine-wide one, as start.machineWide does
    // further down.
    lesson.app().readConfigurationFrom(read, true);
    // A learner may not read a file only its owner may: here the owner may not either,
    // and root reads it without its right to pass over files' modes.
    if (fault == "mode 600") QVERIFY(QFile::setPermissions(machine, QFileDevice::Permissions()));
    {
      // The scope covers start(), where the file has to be read for the permission fault to show.
      // The rights return before the checks.
      const RespectingModes learnerLike;
      lesson.start();
    }
    QCOMPARE(lesson.box().shown().size(), 1);
    const QString shown = lesson.box().shown()[0].text;
    QVERIFY2(shown.contains("„" + machine + "“, не може да се използва: " + why + "."), qPrintable(shown));
    QVERIFY2(shown.contains("Само администраторът на компютъра може да я поправи"), qPrintable(shown));
    QVERIFY2(shown.contains("За администратора: ") && shown.contains(mend), qPrintable(shown));
    QVERIFY(!lesson.app().velmo().parts().List_Ur0->isEnabled());
    QCOMPARE(lesson.logged().size(), 1);
    QVERIFY2(lesson.logged()[0].contains(machine + " не може да се използва: " + why + ". Поправка: "), qPrintable(lesson.logged()[0]));
    QVERIFY(lesson.logged()[0].contains(mend));
    QVERIFY(!QFileInfo::exists(folder() + "/TAMBO.UFG"));
  }

  // The administrator's settings: every start in the user's folder, or only the menu's.
  void theAdministratorMayBindEveryStart_data() {
    // The names in brackets are markers that the test turns into a folder or a file without
    // permissions; other text is written as it stands.
    QTest::addColumn<QByteArray>("file");  // null: no file; "(folder)": a folder there; "(unreadable)"
    QTest::addColumn<bool>("always");
    QTest::addColumn<QStringList>("problems");  // the start of each
    QTest::newRow("no file") << QByteArray() << false << QStringList{};
    QTest::newRow("always") << QByteArray("# for the classroom\n\n  user-folder = always  \r\n") << true << QStringList{};
    QTest::newRow("when asked") << QByteArray("user-folder=when-asked\n") << false << QStringList{};
    QTest::newRow("the last line decides") << QByteArray("user-folder = always\nuser-folder = when-asked\n") << false
                                           << QStringList{};
    // A value that is not understood binds every start, so a typing slip cannot loosen the
    // machine. Unreadable and oversized files, and a folder of that name, behave the same way.
    QTest::newRow("misspelt: binds") << QByteArray("user-folder = allways\n") << true
                                     << QStringList{"ред 1: user-folder е „allways“, а може да е always или when-asked"};
    // Lines are counted from 1. The first two are each reported and skipped, and the third still
    // takes effect.
    QTest::newRow("unknown lines") << QByteArray("colour = red\nuser folder always\nuser-folder = always\n") << true
                                   << QStringList{"ред 1: непозната настройка „colour“", "ред 2: „user folder always“ не е от вида"};
    QTest::newRow("unreadable: binds") << QByteArray("(unreadable)") << true << QStringList{"не може да се прочете"};
    QTest::newRow("a folder: binds") << QByteArray("(folder)") << true << QStringList{"не може да се прочете (не е обикновен файл)"};
    // All of it is one comment line, which would set nothing if it were read. The binding
    // therefore comes from the size alone: 100000 is over the limit of 65536.
    QTest::newRow("huge: binds") << QByteArray(100000, '#') << true << QStringList{"е по-голям от 65536 байта"};
  }
  void theAdministratorMayBindEveryStart() {
    QFETCH(QByteArray, file);
    QFETCH(bool, always);
    QFETCH(QStringList, problems);
    const QString path = machinesettings::fileIn(machineFolder());
    QCOMPARE(path, machineFolder() + "/velmo.conf");
    if (file == "(folder)") {
      QVERIFY(QDir().mkdir(path));
    } else if (file == "(unreadable)") {
      // The text itself says when-asked, so the expected "always" can come only from the failed
      // read.
      put(path, "user-folder = when-asked\n");
      QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    } else if (!file.isNull()) {
      put(path, file);
    }
    machinesettings::Settings read;
    {
      // Root would otherwise read a file of mode 0. The result is declared outside the block so
      // that it outlives this object.
      const RespectingModes asALearner;
      read = machinesettings::read(path);
    }
    QCOMPARE(read.userFolderAlways, always);
    // Compared first because the loop indexes both lists; a mismatch ends the test here.
    QCOMPARE(read.problems.size(), problems.size());
    for (int i = 0; i < problems.size(); ++i) {
      QVERIFY2(read.problems[i].startsWith(path), qPrintable(read.problems[i]));
      QVERIFY2(read.problems[i].contains(problems[i]), qPrintable(read.problems[i]));
    }
  }

  // A learner who starts the lesson from a terminal in a folder of their own, beside an
  // everything-allowed file of their own, works in ~/Velmo under the administrator's file
  // when the administrator binds every start; otherwise, as on a stick, in that folder.
  void aBindingMachineKeepsEveryStartInTheUserFolder_data() {
    QTest::addColumn<QByteArray>("settings");  // null: none
    QTest::addColumn<bool>("machineFile");
    QTest::addColumn<bool>("asked");  // --user-folder
    QTest::addColumn<QString>("worksIn");  // "own" or "Velmo"
    QTest::addColumn<bool>("material");    // the material open
    QTest::newRow("no settings: the stick's way") << QByteArray() << true << false << "own" << true;
    QTest::newRow("when asked, not asked") << QByteArray("user-folder = when-asked\n") << true << false << "own" << true;
    QTest::newRow("bound") << QByteArray("user-folder = always\n") << true << false << "Velmo" << false;
    QTest::newRow("bound and asked") << QByteArray("user-folder = always\n") << true << true << "Velmo" << false;
    QTest::newRow("asked") << QByteArray() << true << true << "Velmo" << false;
    QTest::newRow("bound, no machine file") << QByteArray("user-folder = always\n") << false << false << "Velmo" << true;
  }
  // The learner's own folder holds an open file, while the machine-wide one locks the material.
  // For "bound", the start moves to ~/Velmo, reads the strict file and List_Ur0 is disabled. For
  // "bound, no machine file", ~/Velmo gets the open installed default and the list is enabled.
  void aBindingMachineKeepsEveryStartInTheUserFolder() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, machineFile);
    QFETCH(bool, asked);
    QFETCH(QString, worksIn);
    QFETCH(bool, material);
    const QByteArray open = contentsOf(QStringLiteral(DEFAULT_CONFIGURATION));
    QByteArray strict = open;
    config::Record flags = config::recordOf(strict, 1);
    flags.values[flag::Material - 1] = 0;
    strict.replace(0, config::kRecordSize, config::bytesOf(flags));
    if (!settings.isNull()) put(machineFolder() + "/velmo.conf", settings);
    if (machineFile) put(machineFolder() + "/TAMBO.UFG", strict);
    // The installed default, which a new ~/Velmo starts with, opens everything.
    QVERIFY(QDir().mkpath(scratch_->filePath("usr/bin")));
    // begin() is given usr/bin and derives usr/share/velmo/TAMBO.UFG from it, which is installed_.
    // The placeholder text from init() must be replaced because this lesson really reads the file.
    put(installed_, open);
    const QString own = home_ + "/mine";
    QVERIFY(QDir().mkdir(own));
    put(own + "/TAMBO.UFG", open);
    QVERIFY(QDir::setCurrent(own));

    QStringList problems;
    const lessonfolder::Start start =
        lessonfolder::begin(asked, machineFolder(), home_, scratch_->filePath("usr/bin"), "TAMBO", &problems);
    QCOMPARE(start.error, QString());
    QVERIFY(problems.isEmpty());
    QCOMPARE(QDir::currentPath(), QFileInfo(worksIn == "own" ? own : folder()).canonicalFilePath());
    TestLesson lesson;
    // An empty configuration means that nothing overrides the lesson's own choice, the file in the
    // current folder.
    if (!start.configuration.isEmpty()) lesson.app().readConfigurationFrom(start.configuration, start.machineWide);
    QCOMPARE(start.machineWide, worksIn == "Velmo" && machineFile);
    QCOMPARE(start.userFolder, worksIn == "Velmo");
    lesson.start();
    QVERIFY(lesson.box().shown().isEmpty());
    QCOMPARE(lesson.app().velmo().parts().List_Ur0->isEnabled(), material);
    // The learner's file outside ~/Velmo is neither changed nor set aside, even when the start is
    // bound.
    QCOMPARE(contentsOf(own + "/TAMBO.UFG"), open);
  }

  // Run from a terminal or a stick, the lesson reads the folder's own file as always.
  void outsideTheUserFolderTheFolderDecides() {
    QVERIFY(QDir().mkdir(folder()));
    QVERIFY(QDir::setCurrent(folder()));
    TestLesson lesson;
    QCOMPARE(lesson.app().configurationFile(), QDir(folder()).filePath("TAMBO.UFG"));
  }

  void theInstalledDefaultLiesBesideTheProgram_data() {
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("configuration");
    QTest::newRow("/usr") << "/usr/bin" << "/usr/share/velmo/TAMBO.UFG";
    QTest::newRow("/usr/local") << "/usr/local/bin" << "/usr/local/share/velmo/TAMBO.UFG";
    QTest::newRow("/opt") << "/opt/velmo/bin" << "/opt/velmo/share/velmo/TAMBO.UFG";
  }
  // Only the path is worked out, so none of these folders need exist. The final bin gives way to
  // share/velmo: /opt/velmo/bin leads to /opt/velmo/share/velmo.
  void theInstalledDefaultLiesBesideTheProgram() {
    QFETCH(QString, programFolder);
    QFETCH(QString, configuration);
    QCOMPARE(lessonfolder::installedConfiguration(programFolder, "TAMBO"), configuration);
  }

  // The menu file spells the option out as text, so renaming it in the code alone would break the
  // menu entry. MultilineOption lets ^ and $ match at each line, and the whole command is
  // compared, so extra arguments fail as well.
  void theMenuEntryStartsTheLessonInItsFolder() {
    QFile entry(QStringLiteral(DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch exec =
        QRegularExpression("^Exec=(.*)$", QRegularExpression::MultilineOption).match(QString::fromUtf8(entry.readAll()));
    QVERIFY(exec.hasMatch());
    QCOMPARE(exec.captured(1), "velmo " + lessonfolder::option());
  }

  // The file built for the package opens the whole lesson in a new folder.
  void theBuiltDefaultOpensTheLesson() {
    // The cast gives both sides the same type, which QCOMPARE requires.
    QCOMPARE(QFileInfo(QStringLiteral(DEFAULT_CONFIGURATION)).size(), qint64(config::kFileSize));
    // The built file plays the installed default and is copied into a new ~/Velmo. The lesson then
    // finds the copy through the current folder, so enter() has to come before start().
    QCOMPARE(lessonfolder::enter(home_, QStringLiteral(DEFAULT_CONFIGURATION)), QString());
    TestLesson lesson;
    lesson.start();
    QVERIFY(lesson.box().shown().isEmpty());
    QVERIFY(lesson.app().velmo().parts().List_Ur0->isEnabled());
  }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// here for the test to link.
QTEST_MAIN(LessonFolderTest)
#include "lesson_folder_test.moc"
