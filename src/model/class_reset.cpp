// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/class_reset.h"

#include "model/class_folder_files.h"
#include "ui/archives.h"
#include "ui/untrusted_folder.h"

#include <QHash>
#include <QRegularExpression>
#include <QSysInfo>

namespace class_reset {

using namespace class_answers;

namespace {

// The lesson keeps its lock file there while it runs.
const QByteArray kLockFile = "velmo.lock";

// One file to archive and then remove.
struct Taken {
  untrusted::Entry entry;
  untrusted::FileRead read;
  QString member;
};

// The open folder is kept with its files, so the lock and the removals at the end go through the
// same Folder object that listed and read them.
struct FolderToEmpty {
  untrusted::Folder folder;
  QList<Taken> files;
};

}  // namespace

// Works in stages: collect, read, write the archive, read it back, and only then remove. Each
// return that sets an error comes before the first removal; a single file or folder that must stay
// goes into kept instead and the rest carries on.
Outcome reset(const QStringList &paths, const QString &archive, const Lesson &lesson) {
  Outcome outcome;
  if (!archive.endsWith(QStringLiteral(".tar.gz")) && !archive.endsWith(QStringLiteral(".tgz"))) {
    outcome.error = QStringLiteral("архивът трябва да е .tar.gz (или .tgz), за да се събира после като другите: нищо не е изтрито");
    return outcome;
  }
  if (const QString clash = outputClash(archive, paths); !clash.isEmpty()) {
    outcome.error = clash + QStringLiteral(": нищо не е архивирано, нищо не е изтрито");
    return outcome;
  }
  // The folders as the class's answers find them; each read anew below, its files with it.
  const Class found = collect(paths, lesson);
  outcome.kept << found.unreadable;
  const QString configuration = lesson.identity + QStringLiteral(".UFG");
  QList<FolderToEmpty> folders;
  QList<archives::Member> members;
  for (const Learner &learner : found.learners) {
    // The collector sets origin to the host name for folders on disk and to the archive's file
    // name for archives. The second test covers an archive named like the host: for
    // "/x/class.tar.gz: ivan/Velmo" it looks at "/x/class.tar.gz".
    if (learner.origin != QSysInfo::machineHostName() || archives::looksLikeArchive(learner.folder.section(QStringLiteral(": "), 0, 0))) {
      outcome.kept.append({learner.folder, QStringLiteral("в архив е: от архив нищо не се изтрива")});
      continue;
    }
    const untrusted::Folder folder = untrusted::Folder::open(learner.folder);
    if (!folder.isOpen()) {
      outcome.kept.append({learner.folder, folder.error()});
      continue;
    }
    FolderToEmpty emptied{folder, {}};
    // "/home/ivan/Velmo" becomes "home/ivan/Velmo/". Keeping the whole path separates learners
    // whose folders are all called Velmo, and lets the collector name the learner "ivan" from the
    // parent folder when it reads this archive.
    const QString prefix = QString(learner.folder).remove(QRegularExpression(QStringLiteral("^/+"))) + QLatin1Char('/');
    for (const untrusted::Entry &e : folder.entries()) {
      // The configuration is the teacher's, so it stays in place and is not listed in kept.
      if (!isLessonFileName(e.name, lesson) || e.name == configuration) continue;
      const QString shown = learner.folder + QLatin1Char('/') + e.name;
      if (e.kind != untrusted::Kind::File) {
        outcome.kept.append({shown, QStringLiteral("не е обикновен файл: оставен е")});
        continue;
      }
      const untrusted::FileRead read = folder.read(e, maxBytesOf(e.name, lesson));
      if (!read.bytes) {
        outcome.kept.append({shown, read.tooLarge ? QStringLiteral("файлът е по-голям, отколкото урокът пише: оставен е")
                                                  : QStringLiteral("файлът не може да се прочете: %1").arg(read.error)});
        continue;
      }
      archives::Member m;
      m.path = prefix + e.name;
      m.bytes = read.bytes;
      m.size = read.bytes->size();
      m.time = read.time;
      m.owner = folder.ownerName();
      members.append(m);
      // Only files whose bytes are in the archive list get here, so the removal loop cannot reach
      // one that was skipped above.
      emptied.files.append({e, read, m.path});
    }
    if (emptied.files.isEmpty()) continue;
    ++outcome.learners;
    folders.append(emptied);
  }
  if (members.isEmpty()) {
    outcome.error = QStringLiteral("в папките няма файлове с отговори: нищо не е архивирано, нищо не е изтрито");
    return outcome;
  }

  outcome.error = archives::write(archive, members);
  if (!outcome.error.isEmpty()) return outcome;
  // Read back and compared before anything goes.
  QHash<QString, QByteArray> written;
  // Each member's own size is returned as its limit, so all are read whole, whatever their names.
  const archives::Contents back = archives::read(archive, [](const QString &, qint64 size) { return size; });
  for (const archives::Member &m : back.members) written.insert(m.path, m.bytes.value_or(QByteArray()));
  for (const archives::Member &m : std::as_const(members)) {
    // One difference stops the whole reset, for all learners. The list is not empty here, so a
    // read error in the archive is always noticed, even if every member matches.
    if (!back.error.isEmpty() || !written.contains(m.path) || written.value(m.path) != *m.bytes) {
      outcome.error = QStringLiteral("архивът „%1“ не съвпада с папките (%2): нищо не е изтрито")
                          .arg(archive, back.error.isEmpty() ? m.path : back.error);
      return outcome;
    }
  }
  outcome.archived = int(members.size());

  for (const FolderToEmpty &f : std::as_const(folders)) {
    // A lesson open in the folder keeps its files; while this lock is held, none starts.
    const untrusted::Folder::SharedLock lock = f.folder.shareLock(kLockFile);
    // These files count in archived but not in removed: with 5 archived and 2 of them in an open
    // folder, at most 3 are removed.
    if (!lock.held) {
      for (const Taken &t : f.files)
        outcome.kept.append({f.folder.path() + QLatin1Char('/') + t.entry.name,
                             QStringLiteral("урокът е отворен в тази папка: файлът е архивиран, но е оставен")});
      continue;
    }
    for (const Taken &t : f.files) {
      // An empty answer means the file is gone; otherwise it is the reason, and the next file is
      // still tried.
      const QString why = f.folder.remove(t.entry, t.read);
      if (why.isEmpty())
        ++outcome.removed;
      else
        outcome.kept.append({f.folder.path() + QLatin1Char('/') + t.entry.name, why});
    }
  }
  return outcome;
}

}  // namespace class_reset
