// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/limited_run.h"

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace limitedrun {

namespace {

constexpr const char *kAccount = "nobody";
constexpr qint64 kErrorsKept = 64 * 1024;
// How often a waiting run looks at the clock and at the caller's stop.
constexpr int kLookEveryMs = 10;

struct Account {
  uid_t uid = 0;
  gid_t gid = 0;
};

// The account to run as, when this program runs as root.
bool accountToRunAs(Account *account) {
  passwd entry{};
  passwd *found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwnam_r(kAccount, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return false;
  if (found->pw_uid == 0) return false;
  account->uid = found->pw_uid;
  account->gid = found->pw_gid;
  return true;
}

QString noAccount() {
  return QStringLiteral("програмата работи като root, а на компютъра няма непривилегирована сметка „%1“, "
                        "с чиито права да се изпълни проверяваната програма")
      .arg(QString::fromLatin1(kAccount));
}

double monotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Everything mounted becomes read-only but `folder`, in the mount namespace the child made
// for itself: the program may write its own folder and nothing else, whatever its account
// could write outside. Only system calls and fixed buffers: it runs between fork and exec.
// A mount the system does not let it change stays as it is.
void readOnlyExcept(const char *folder) {
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
  if (mount(folder, folder, nullptr, MS_BIND | MS_REC, nullptr) != 0) return;
  const int fd = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  static char table[1 << 18];
  size_t used = 0;
  for (ssize_t got = 0; used < sizeof table - 1 && (got = read(fd, table + used, sizeof table - 1 - used)) > 0;) used += size_t(got);
  close(fd);
  table[used] = 0;
  static char point[4096];
  for (char *line = table; *line != 0;) {
    char *end = line;
    while (*end != 0 && *end != '\n') ++end;
    // The fifth field is the mount point, with blanks and the like written as \ooo.
    char *field = line;
    for (int f = 0; f < 4 && field < end; ++f) {
      while (field < end && *field != ' ') ++field;
      if (field < end) ++field;
    }
    size_t n = 0;
    for (char *c = field; c < end && *c != ' ' && n < sizeof point - 1; ++c) {
      if (*c == '\\' && c + 3 < end) {
        point[n++] = char(((c[1] - '0') << 6) | ((c[2] - '0') << 3) | (c[3] - '0'));
        c += 3;
      } else {
        point[n++] = *c;
      }
    }
    point[n] = 0;
    line = *end != 0 ? end + 1 : end;
    if (n == 0 || strcmp(point, folder) == 0) continue;
    struct statfs info {};
    if (statfs(point, &info) != 0) continue;
    // The flags a mount was given must be kept, or the system refuses the change.
    unsigned long flags = MS_REMOUNT | MS_BIND | MS_RDONLY;
    if (info.f_flags & ST_NOSUID) flags |= MS_NOSUID;
    if (info.f_flags & ST_NODEV) flags |= MS_NODEV;
    if (info.f_flags & ST_NOEXEC) flags |= MS_NOEXEC;
    if (info.f_flags & ST_NOATIME) flags |= MS_NOATIME;
    if (info.f_flags & ST_NODIRATIME) flags |= MS_NODIRATIME;
    if (info.f_flags & ST_RELATIME) flags |= MS_RELATIME;
    mount(nullptr, point, nullptr, flags, nullptr);
  }
}

void setLimit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit limit{soft, hard};
  setrlimit(resource, &limit);
}

// What the child does between fork and exec: only calls that are safe there.
[[noreturn]] void becomeTheProgram(const Request &request, const char *folder, char *const argv[], char *const envp[],
                                   int in, int out, int err, int report, bool asRoot, const Account &account) {
  setpgid(0, 0);
  // Ends with the lesson, should the lesson end first.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  // No network: a namespace of its own, with no interface but a loopback that is down.
  // Where the system allows none, the program runs without one.
  // Nothing to write but its own folder: a mount namespace of its own, everything in it
  // read-only but the folder.
  if (asRoot) {
    unshare(CLONE_NEWNET);
    if (unshare(CLONE_NEWNS) == 0) readOnlyExcept(folder);
  } else if (unshare(CLONE_NEWUSER | CLONE_NEWNET | CLONE_NEWNS) == 0) {
    readOnlyExcept(folder);
  } else {
    unshare(CLONE_NEWNET);
  }
  const Limits &limits = request.limits;
  setLimit(RLIMIT_CPU, rlim_t(limits.cpuSeconds), rlim_t(limits.cpuSeconds + 1));
  setLimit(RLIMIT_AS, rlim_t(limits.memoryBytes), rlim_t(limits.memoryBytes));
  setLimit(RLIMIT_FSIZE, rlim_t(limits.fileBytes), rlim_t(limits.fileBytes));
  setLimit(RLIMIT_CORE, 0, 0);
  setLimit(RLIMIT_NOFILE, 64, 64);
  if (asRoot) {
    // Root's rights end here; a failure ends the run before the program starts.
    if (setgroups(0, nullptr) != 0 || setgid(account.gid) != 0 || setuid(account.uid) != 0 || getuid() == 0) {
      const char why[] = "setuid";
      [[maybe_unused]] const ssize_t w = write(report, why, sizeof why - 1);
      _exit(127);
    }
  }
  // Counted per account: with none left, fork() fails for the program and everything it starts.
  if (!limits.processes) setLimit(RLIMIT_NPROC, 0, 0);
  // Nothing it starts gains rights a set-user-ID file would give.
  prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
  if (chdir(folder) != 0) {
    const char why[] = "chdir";
    [[maybe_unused]] const ssize_t w = write(report, why, sizeof why - 1);
    _exit(127);
  }
  for (int fd = 3; fd < 1024; ++fd) {
    if (fd != report) close(fd);
  }
  execve(argv[0], argv, envp);
  const char why[] = "exec";
  const char memory[] = "memory";
  [[maybe_unused]] const ssize_t w =
      errno == ENOMEM ? write(report, memory, sizeof memory - 1) : write(report, why, sizeof why - 1);
  _exit(127);
}

QByteArray readAll(QFile &file, qint64 most) {
  file.seek(0);
  return file.read(most);
}

}  // namespace

QString runAccount() { return geteuid() == 0 ? QString::fromLatin1(kAccount) : QString(); }

bool prepareFolder(const QString &folder, QString *why) {
  if (geteuid() != 0) return true;
  Account account;
  if (!accountToRunAs(&account)) {
    *why = noAccount();
    return false;
  }
  const QByteArray path = QFile::encodeName(folder);
  if (chown(path.constData(), account.uid, account.gid) != 0 || chmod(path.constData(), 0700) != 0) {
    *why = QStringLiteral("папката за проверката не може да се даде на сметката „%1“: %2")
               .arg(QString::fromLatin1(kAccount), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  // The account must reach the folder through the folders above it; their rights are
  // not this program's to change.
  QDir up(folder);
  while (up.cdUp()) {
    struct stat info {};
    const QByteArray upPath = QFile::encodeName(up.path());
    if (stat(upPath.constData(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) {
      *why = QStringLiteral("сметката „%1“ не стига до временната папка %2 (задайте друга с TMPDIR, например /tmp)")
                 .arg(QString::fromLatin1(kAccount), up.path());
      return false;
    }
    if (up.isRoot()) break;
  }
  return true;
}

bool sealFolder(const QString &folder, QString *why) {
  if (geteuid() != 0) return true;
  QStringList paths{folder};
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) paths << it.next();
  for (const QString &p : paths) {
    const QByteArray path = QFile::encodeName(p);
    struct stat info {};
    if (lstat(path.constData(), &info) != 0 || !(S_ISDIR(info.st_mode) || S_ISREG(info.st_mode)) ||
        lchown(path.constData(), 0, 0) != 0 || chmod(path.constData(), S_ISDIR(info.st_mode) ? 0755 : 0644) != 0) {
      *why = QStringLiteral("„%1“ не може да се затвори за писане").arg(p);
      return false;
    }
  }
  return true;
}

QString unavailable() { return {}; }

QString findOnPath(const QString &name) {
  const QString path = qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin"));
  for (const QString &dir : path.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    const QFileInfo candidate(QDir(dir).filePath(name));
    if (candidate.isFile() && candidate.isExecutable()) return candidate.absoluteFilePath();
  }
  return {};
}

Result run(const Request &request) {
  Result result;
  const bool asRoot = geteuid() == 0;
  Account account;
  if (asRoot && !accountToRunAs(&account)) {
    result.why = noAccount();
    return result;
  }

  // The input, the output and the error output are files this program opens: the
  // program run gets them as its standard streams and never sees their names.
  QTemporaryFile input(QDir::temp().filePath(QStringLiteral("velmo-in-XXXXXX")));
  QTemporaryFile output(QDir::temp().filePath(QStringLiteral("velmo-out-XXXXXX")));
  QTemporaryFile errors(QDir::temp().filePath(QStringLiteral("velmo-err-XXXXXX")));
  if (!input.open() || !output.open() || !errors.open() || input.write(request.input) != request.input.size() ||
      !input.flush() || !input.seek(0)) {
    result.why = QStringLiteral("временните файлове за проверката не могат да се създадат в %1").arg(QDir::tempPath());
    return result;
  }
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    result.why = QStringLiteral("не може да се създаде канал: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return result;
  }

  // Everything the child needs, made before fork().
  std::vector<QByteArray> argBytes{QFile::encodeName(request.program)};
  for (const QString &a : request.arguments) argBytes.push_back(a.toUtf8());
  std::vector<QByteArray> envBytes;
  for (const QString &e : request.environment) envBytes.push_back(e.toUtf8());
  std::vector<char *> argv;
  for (QByteArray &a : argBytes) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char *> envp;
  for (QByteArray &e : envBytes) envp.push_back(e.data());
  envp.push_back(nullptr);
  const QByteArray folder = QFile::encodeName(request.folder);
  // The input file's offset is shared with the child: rewound above.
  const int in = input.handle();
  const int out = output.handle();
  const int err = errors.handle();

  const double started = monotonicMs();
  const pid_t pid = fork();
  if (pid < 0) {
    close(report[0]);
    close(report[1]);
    result.why = QStringLiteral("не може да се стартира процес: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return result;
  }
  if (pid == 0) {
    close(report[0]);
    becomeTheProgram(request, folder.constData(), argv.data(), envp.data(), in, out, err, report[1], asRoot, account);
  }
  close(report[1]);
  setpgid(pid, pid);  // also here, so that the group exists before any kill below

  // The run's end wakes the wait at once where the system gives a descriptor for the
  // process; elsewhere the wait looks every 2 ms. Either way it looks at the clock and
  // at the caller's stop in between.
#ifdef SYS_pidfd_open
  const int ended = int(syscall(SYS_pidfd_open, pid, 0));
#else
  const int ended = -1;
#endif
  int status = 0;
  rusage usage{};
  bool done = false;
  while (!done) {
    const pid_t waited = wait4(pid, &status, WNOHANG, &usage);
    if (waited == pid) {
      done = true;
      break;
    }
    if (waited < 0 && errno != EINTR) break;
    const bool cancelled = request.cancelled != nullptr && request.cancelled->load();
    const bool late = monotonicMs() - started > request.limits.wallMilliseconds;
    if (cancelled || late) {
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      done = true;
      result.ending = cancelled ? Result::Cancelled : Result::WallTime;
      break;
    }
    if (ended >= 0) {
      pollfd end{ended, POLLIN, 0};
      poll(&end, 1, kLookEveryMs);
    } else {
      const timespec pause{0, 2 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    }
  }
  if (ended >= 0) close(ended);
  // No process of the group outlives the run.
  kill(-pid, SIGKILL);

  char why[32] = {};
  const ssize_t got = read(report[0], why, sizeof why - 1);
  close(report[0]);
  if (got > 0 && QByteArray(why, int(got)) == "memory") {
    result.ending = Result::TooBigToStart;
    return result;
  }
  if (got > 0) {
    result.ending = Result::NotStarted;
    const QByteArray step(why, int(got));
    result.why = step == "setuid"  ? QStringLiteral("правата на root не могат да се оставят")
                 : step == "chdir" ? QStringLiteral("папката за проверката не може да се отвори")
                                   : QStringLiteral("програмата %1 не може да се стартира").arg(request.program);
    return result;
  }

  result.peakKib = usage.ru_maxrss;
  result.output = readAll(output, request.limits.fileBytes);
  result.errors = readAll(errors, kErrorsKept);
  if (result.ending == Result::Cancelled || result.ending == Result::WallTime) return result;
  const double cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                            double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  if (WIFEXITED(status)) {
    result.ending = Result::Exited;
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
    result.ending = Result::Signalled;
    if (result.signal == SIGXCPU || (result.signal == SIGKILL && cpuSeconds >= request.limits.cpuSeconds)) {
      result.ending = Result::CpuTime;
    } else if (result.signal == SIGXFSZ) {
      result.ending = Result::FileSize;
    }
  }
  // A program that ignores SIGXFSZ goes on with its writes failing.
  if (result.ending == Result::Exited && output.size() >= request.limits.fileBytes) result.ending = Result::FileSize;
  return result;
}

}  // namespace limitedrun
