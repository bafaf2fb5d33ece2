// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

// Runs a program that nobody vouches for (a learner's program, or the compiler on a
// learner's source) with limits, and ends it whole.
//
// The program runs in a process group of its own, in the given folder, with its input
// from a file, with no network (a network namespace of its own where the system allows
// one), without the right to start other processes (unless the request allows them),
// and with limits on CPU time, memory, the size of any file it writes (its output
// included) and the wall-clock time. When this program runs as root, the program runs
// as the unprivileged account `runAccount()` names instead; where there is none, it is
// not run. Whatever happens, no process of the group outlives the run.
namespace limitedrun {

struct Limits {
  int cpuSeconds = 2;
  int wallMilliseconds = 6000;
  qint64 memoryBytes = qint64(256) << 20;
  qint64 fileBytes = qint64(1) << 20;  // the output, and any file it writes
  bool processes = false;              // may start other processes (the compiler does)
};

struct Request {
  QString program;  // a path
  QStringList arguments;
  QString folder;  // the working folder, which the program may write in
  QByteArray input;
  QStringList environment;  // NAME=value, the whole environment
  Limits limits;
  const std::atomic_bool *cancelled = nullptr;  // polled; set it to end the run at once
};

struct Result {
  enum Ending {
    Exited,      // ended by itself; see exitCode
    Signalled,   // ended by a signal; see signal
    CpuTime,     // used up its CPU time
    WallTime,    // ran too long by the clock (waiting, sleeping)
    FileSize,    // wrote more than the file limit
    Cancelled,   // cancelled by the caller
    TooBigToStart,  // needs more memory than the limit before it even starts
    NotStarted,  // see why
  };
  Ending ending = NotStarted;
  int exitCode = -1;
  int signal = 0;
  qint64 peakKib = 0;  // the peak resident memory
  QByteArray output;   // at most Limits::fileBytes
  QByteArray errors;   // the start of what it wrote to its error output
  QString why;         // for NotStarted, in the user's words
};

Result run(const Request &request);

// The account programs run under while this program runs as root ("nobody"), or an
// empty text when it does not run as root.
QString runAccount();

// Makes `folder` the working folder of the account the programs run under: owned by it
// when this program runs as root (so that they may write there), otherwise as it is.
// False, with why, when that cannot be done, or when that account cannot reach the folder
// through the folders above it.
bool prepareFolder(const QString &folder, QString *why);

// Gives `folder` and what it holds back to this program when it runs as root, readable
// but not writable by the account the programs run under: made by a run, it is then used
// by others that must not change it. Otherwise nothing.
bool sealFolder(const QString &folder, QString *why);

// Why this system runs no checked programs at all, or an empty text where it does.
QString unavailable();

// The program of that name on the PATH, or an empty text.
QString findOnPath(const QString &name);

}  // namespace limitedrun
