// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A program run to its end, as a terminal shows it: the exit code (-1 when it crashed or
// did not end within a minute) and what it wrote.
struct Finished {
  int exitCode = -1;
  QString out;
  QString err;
};

inline Finished runProgram(const QString &program, const QStringList &arguments,
                           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(environment);
  p.start(program, arguments);
  const bool ended = p.waitForFinished(60000);
  Finished f{ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
             QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
#ifdef Q_OS_WIN
  // A terminal shows CR LF as LF does on Debian.
  f.out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  f.err.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
  if (f.exitCode == -1)  // said where the failure is read: did not start, crashed, hung
    f.err += QStringLiteral("\n[%1: %2]").arg(program, p.errorString());
  return f;
}
