// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and reading the learners' lesson folders, on disk and in archives.
#include "model/class_answers.h"
#include "model/class_folder_files.h"
#include "ui/archives.h"
#include "ui/untrusted_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>

namespace class_answers {

namespace {

// The lesson's own folder name, as in every home.
const QString kLessonFolder = QStringLiteral("Velmo");

// Shared by the folder reader and the archive reader, so a link is given the same reason wherever
// it is found.
const QString kSymbolicLink = QStringLiteral("това е символна връзка, а връзки не се следват");
const QString kNotAFile = QStringLiteral("не е обикновен файл (FIFO, устройство или гнездо)");

QString tooLarge(qint64 size) {
  return QStringLiteral("файлът е твърде голям (%1 байта), урокът не пише такива").arg(size);
}

// The limit is divided down to MiB for the message: 96 * 1024 * 1024 bytes is shown as 96.
QString overBudget() {
  return QStringLiteral("не е прочетен: файловете на класа надминаха %1 MiB").arg(kMaxClassBytes / (1024 * 1024));
}

// Why a folder could not be opened, and, where it is a matter of rights, what to do.
QString folderReason(const untrusted::Folder &folder) {
  // Only these two errors mean missing rights, so only they get the advice to collect as
  // administrator; any other failure keeps the folder's own error text.
  if (folder.errorNumber() == EACCES || folder.errorNumber() == EPERM)
    return QStringLiteral("няма права за четене (папката е само на ученика): съберете отговорите като администратор, "
                          "например „sudo nastrojka collect …“");
  return folder.error();
}

// The learner a folder stands for: its own name; for the lesson's own folder name
// (Velmo in every home), its owner where the folder is that owner's home's, else the
// folder it lies in (a copy of a stick, a home read from an archive).
QString learnerName(const QString &folderName, const QString &parentName, const QString &owner = {}) {
  // For example, a folder "pupil7" gives "pupil7"; "Velmo" with an owner passed in gives the
  // owner; "Velmo" without one, lying in "stick3", gives "stick3". With no parent name either,
  // "Velmo" itself is left.
  if (folderName != kLessonFolder) return folderName;
  if (!owner.isEmpty()) return owner;
  return parentName.isEmpty() ? folderName : parentName;
}

// One matching name is enough, and the entry's kind is not looked at: a folder whose only lesson
// name is a link still counts as a learner's, so that the reason it was not read reaches the
// table.
bool holdsLessonFiles(const QList<untrusted::Entry> &entries, const Lesson &lesson) {
  return std::any_of(entries.cbegin(), entries.cend(), [&](const untrusted::Entry &e) { return isLessonFileName(e.name, lesson); });
}

// A learner's answers, the lesson's files but its configuration, which a teacher also
// keeps in a home and the setup window saves there.
bool isAnswerFileName(const QString &name, const Lesson &lesson) {
  return isLessonFileName(name, lesson) && name != lesson.identity + QStringLiteral(".UFG");
}

// What is said of a home's own files beside its lesson folder: they are not the
// learner's lesson folder, and are not read as one.
QString filesBesideTheLessonFolder(const QStringList &names) {
  return QStringLiteral("файловете на урока в самата домашна папка (%1) не са събрани: събира се папката %2 в нея")
      .arg(names.join(QStringLiteral(", ")), kLessonFolder);
}

// The home's own answer files, or none.
QStringList answerFilesIn(const QList<untrusted::Entry> &entries, const Lesson &lesson) {
  QStringList names;
  for (const untrusted::Entry &e : entries) {
    if (isAnswerFileName(e.name, lesson)) names << e.name;
  }
  return names;
}

// The path as the teacher may follow it up: absolute, without "." and "..".
QString cleanAbsolute(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

}  // namespace

Collector::Collector(Lesson lesson) : lesson_(std::move(lesson)) {}

// The budget and the folders already seen live in the collector, so they carry over from path to
// path and from one call to the next.
void Collector::add(const QStringList &paths) {
  for (const QString &path : paths) addPath(path);
}

// A fresh collector each time: the full budget, and nothing counted as already read.
Class collect(const QStringList &paths, const Lesson &lesson) {
  Collector collector(lesson);
  collector.add(paths);
  return collector.result();
}

void Collector::addPath(const QString &given) {
  QString path = given;
  const std::optional<untrusted::Kind> kind = untrusted::kindOf(path);
  if (!kind) {
    class_.unreadable.append({given, QStringLiteral("няма такава папка или архив")});
    return;
  }
  // A symbolic link the teacher names is followed only when it is the teacher's or the
  // administrator's own, never one a learner made.
  if (*kind == untrusted::Kind::Link) {
    if (!untrusted::isOwnLink(path)) {
      class_.unreadable.append({given, QStringLiteral("това е символна връзка на друг потребител, а такива не се следват")});
      return;
    }
    path = QFileInfo(path).canonicalFilePath();
    if (path.isEmpty()) {
      class_.unreadable.append({given, QStringLiteral("символната връзка не сочи към нищо")});
      return;
    }
  }
  if (QFileInfo(path).isFile()) {
    if (archives::looksLikeArchive(path)) addArchive(path);
    else class_.unreadable.append({given, QStringLiteral("не е папка, нито архив (.tar.gz, .tgz, .tar, .zip)")});
    return;
  }
  // Shown and compared as an absolute path, as the teacher can follow it up.
  const QString absolute = cleanAbsolute(path);
  const untrusted::Folder top = untrusted::Folder::open(absolute);
  if (!top.isOpen()) {
    class_.unreadable.append({given, folderReason(top)});
    return;
  }
  if (seen_.contains(top.key())) {
    class_.warnings.append({given, QStringLiteral("вече е прочетена (като „%1“): прочетена е веднъж").arg(seen_.value(top.key()))});
    return;
  }
  seen_.insert(top.key(), given);
  inputs_.append(given);

  const QString parentPath = QFileInfo(absolute).path();
  // A learner's folder, read once however it is reached.
  auto readLearner = [&](const untrusted::Folder &folder, const QList<untrusted::Entry> &entries, const QString &parent,
                         const QString &parentName) -> std::optional<Learner> {
    if (folder.key() != top.key()) {
      if (seen_.contains(folder.key())) {
        class_.warnings.append(
            {folder.path(), QStringLiteral("вече е прочетена (като „%1“): ученикът е един").arg(seen_.value(folder.key()))});
        return std::nullopt;
      }
      seen_.insert(folder.key(), folder.path());
    }
    const QString home = folder.ownerHome();
    const bool ownHome = !home.isEmpty() && QDir::cleanPath(home) == parent;
    QList<FolderFile> files;
    for (const untrusted::Entry &e : entries) {
      if (!isLessonFileName(e.name, lesson_)) continue;
      FolderFile file{e.name, e.size, e.time, std::nullopt, QString()};
      if (e.kind == untrusted::Kind::Link) file.notRead = kSymbolicLink;
      else if (e.kind == untrusted::Kind::Folder) file.notRead = QStringLiteral("това е папка, а не файл");
      else if (e.kind != untrusted::Kind::File) file.notRead = kNotAFile;
      else if (e.size > maxBytesOf(e.name, lesson_))
        file.notRead = tooLarge(e.size);
      else if (e.size > budget_) file.notRead = overBudget();
      if (file.notRead.isEmpty()) {
        const untrusted::FileRead read = folder.read(e, maxBytesOf(e.name, lesson_));
        if (read.tooLarge)
          file.notRead = tooLarge(read.size);
        else if (!read.bytes)
          file.notRead = QStringLiteral("файлът не може да се прочете: %1").arg(read.error);
        file.bytes = read.bytes;
        file.time = read.time;
        if (read.bytes) budget_ -= read.bytes->size();
      }
      files.append(file);
    }
    Learner learner = learnerOf(folder.path(), learnerName(folder.name(), parentName, ownHome ? folder.ownerName() : QString()),
                                files, lesson_);
    learner.origin = QSysInfo::machineHostName();
    return learner;
  };

  // A home: the folder that holds the lesson's own folder. That folder is the learner's,
  // whatever else the home holds (a configuration the teacher saved there, answers of a
  // lesson started from a terminal, which are named).
  auto readHome = [&](const untrusted::Folder &home, const QList<untrusted::Entry> &inside, const QString &parent,
                      const QString &homeName) -> std::optional<Learner> {
    const auto own = std::find_if(inside.cbegin(), inside.cend(), [](const untrusted::Entry &e) { return e.name == kLessonFolder; });
    if (const QStringList loose = answerFilesIn(inside, lesson_); !loose.isEmpty())
      class_.warnings.append({home.path(), filesBesideTheLessonFolder(loose)});
    if (own->kind == untrusted::Kind::Link) {
      class_.unreadable.append({home.path() + QLatin1Char('/') + own->name, kSymbolicLink});
      return std::nullopt;
    }
    const untrusted::Folder lessonFolder = home.child(*own);
    if (!lessonFolder.isOpen()) {
      class_.unreadable.append({lessonFolder.path(), folderReason(lessonFolder)});
      return std::nullopt;
    }
    const QList<untrusted::Entry> files = lessonFolder.entries();
    if (!holdsLessonFiles(files, lesson_)) return std::nullopt;
    return readLearner(lessonFolder, files, parent, homeName);
  };
  auto isHome = [](const QList<untrusted::Entry> &inside) {
    return std::any_of(inside.cbegin(), inside.cend(), [](const untrusted::Entry &e) {
      return e.name == kLessonFolder && (e.kind == untrusted::Kind::Folder || e.kind == untrusted::Kind::Link);
    });
  };

  const QList<untrusted::Entry> entries = top.entries();
  if (isHome(entries)) {
    if (std::optional<Learner> l = readHome(top, entries, absolute, top.name())) class_.learners.append(*l);
    else if (!std::any_of(class_.unreadable.cbegin(), class_.unreadable.cend(),
                          [&](const Unreadable &u) { return u.file.startsWith(top.path() + QLatin1Char('/')); }))
      class_.unreadable.append({given, QStringLiteral("в папката %1 няма файлове на урока").arg(kLessonFolder)});
    return;
  }
  if (holdsLessonFiles(entries, lesson_)) {
    if (std::optional<Learner> l = readLearner(top, entries, parentPath, QFileInfo(parentPath).fileName())) class_.learners.append(*l);
    return;
  }
  // A folder of lesson folders, or of homes that each hold the lesson's own folder.
  QList<Learner> found;
  for (const untrusted::Entry &child : entries) {
    if (child.kind == untrusted::Kind::Link) {
      class_.unreadable.append({top.path() + QLatin1Char('/') + child.name, kSymbolicLink});
      continue;
    }
    if (child.kind != untrusted::Kind::Folder) continue;
    const untrusted::Folder folder = top.child(child);
    if (!folder.isOpen()) {
      class_.unreadable.append({folder.path(), folderReason(folder)});
      continue;
    }
    const QList<untrusted::Entry> inside = folder.entries();
    std::optional<Learner> l;
    if (isHome(inside)) l = readHome(folder, inside, absolute + QLatin1Char('/') + child.name, child.name);
    else if (holdsLessonFiles(inside, lesson_)) l = readLearner(folder, inside, absolute, top.name());
    if (l) found.append(*l);
  }
  if (found.isEmpty() && !std::any_of(class_.unreadable.cbegin(), class_.unreadable.cend(),
                                      [&](const Unreadable &u) { return u.file.startsWith(top.path() + QLatin1Char('/')); }))
    class_.unreadable.append({given, QStringLiteral("в папката няма файлове на урока")});
  class_.learners.append(found);
}

void Collector::addArchive(const QString &path) {
  QSet<QString> overBudgetPaths;
  const archives::Contents contents = archives::read(path, [&](const QString &member, qint64 size) -> qint64 {
    const QString name = member.mid(member.lastIndexOf(QLatin1Char('/')) + 1);
    if (!isLessonFileName(name, lesson_)) return -1;
    const qint64 limit = maxBytesOf(name, lesson_);
    if (size > limit) return limit;
    if (size > budget_) {
      overBudgetPaths.insert(member);
      return 0;
    }
    budget_ -= size;
    return limit;
  });
  if (!contents.key.isEmpty()) {
    if (seen_.contains(contents.key)) {
      class_.warnings.append({path, QStringLiteral("вече е прочетен (като „%1“): прочетен е веднъж").arg(seen_.value(contents.key))});
      return;
    }
    seen_.insert(contents.key, path);
    inputs_.append(path);
  }
  // The members by folder; a member given twice is read as an extraction would take it,
  // the last one, and said.
  QMap<QString, QMap<QString, FolderFile>> folders;
  QMap<QString, QString> owners;
  for (const archives::Member &m : contents.members) {
    const qsizetype slash = m.path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : m.path.left(slash);
    FolderFile file{m.path.mid(slash + 1), m.size, m.time, m.bytes, QString()};
    if (m.kind == archives::Kind::Link) file.notRead = kSymbolicLink;
    else if (m.kind == archives::Kind::Other) file.notRead = kNotAFile;
    else if (overBudgetPaths.contains(m.path)) file.notRead = overBudget();
    else if (m.tooLarge) file.notRead = tooLarge(m.size);
    else if (!m.hardLinkTo.isEmpty() && !m.bytes)
      file.notRead = QStringLiteral("твърда връзка към „%1“, който не е прочетен").arg(m.hardLinkTo);
    else if (!m.bytes) file.notRead = QStringLiteral("файлът не е прочетен докрай");
    if (folders[folder].contains(file.name))
      class_.warnings.append({path + QStringLiteral(": ") + m.path, QStringLiteral("е в архива повече от веднъж: взет е последният")});
    folders[folder].insert(file.name, file);
    if (!m.owner.isEmpty()) owners[folder] = m.owner;
  }
  const QString archiveName = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
  qsizetype read = 0;
  for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
    // A home's own files beside its lesson folder are not a learner's.
    const QString lessonFolder = it.key().isEmpty() ? kLessonFolder : it.key() + QLatin1Char('/') + kLessonFolder;
    if (folders.contains(lessonFolder)) {
      QStringList loose;
      for (const FolderFile &f : it.value()) {
        if (isAnswerFileName(f.name, lesson_)) loose << f.name;
      }
      if (!loose.isEmpty()) class_.warnings.append({path + QStringLiteral(": ") + it.key(), filesBesideTheLessonFolder(loose)});
      continue;
    }
    const QStringList parts = it.key().split(QLatin1Char('/'));
    const QString name = it.key().isEmpty() ? archiveName : parts.last();
    const QString parent = parts.size() > 1 ? parts.value(parts.size() - 2) : archiveName;
    class_.learners.append(learnerOf(path + QStringLiteral(": ") + it.key(), learnerName(name, parent), it.value().values(), lesson_));
    class_.learners.last().origin = QFileInfo(path).fileName();
    ++read;
  }
  if (!contents.error.isEmpty()) {
    class_.unreadable.append({path, contents.error + (read > 0 ? QStringLiteral(" (прочетено е, каквото има преди повредата)") : QString())});
  } else if (read == 0) {
    class_.unreadable.append({path, QStringLiteral("в архива няма файлове на урока")});
  }
}

QString outputClash(const QString &output, const QStringList &inputs) {
  const QFileInfo out(output);
  // The output file may not exist yet, so its folder is resolved instead and the file name added
  // back. When the folder does not exist either, no clash is reported.
  const QString folder = QFileInfo(out.absolutePath()).canonicalFilePath();
  if (folder.isEmpty()) return {};
  const QString target = folder + QLatin1Char('/') + out.fileName();
  for (const QString &input : inputs) {
    const QString in = QFileInfo(input).canonicalFilePath();
    if (in.isEmpty()) continue;
    if (target == in) return QStringLiteral("„%1“ е една от прочетените папки или архиви").arg(output);
    // The slash makes this a test for lying inside: /srv/class/out.csv clashes with the input
    // /srv/class, while /srv/class2/out.csv does not.
    if (target.startsWith(in + QLatin1Char('/')))
      return QStringLiteral("„%1“ е вътре в прочетената папка „%2“: запишете го другаде").arg(output, input);
  }
  return {};
}

}  // namespace class_answers
