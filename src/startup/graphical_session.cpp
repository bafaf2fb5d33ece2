// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/graphical_session.h"
#include "ui/terminal.h"

#include <QGuiApplication>
#include <QIcon>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

QString guardedMessage;
QtMessageHandler previousHandler = nullptr;

void handle(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  if (type == QtFatalMsg) {
    // The toolkit found no way to show a window: the one fatal error while the guard holds.
    terminal::write(stderr, guardedMessage + QLatin1Char('\n'));
    std::_Exit(1);
  }
  if (previousHandler != nullptr) {
    previousHandler(type, context, text);
  } else {
    terminal::write(stderr, qFormatLogMessage(type, context, text) + QLatin1Char('\n'));
  }
}

}  // namespace

GraphicalSessionGuard::GraphicalSessionGuard(const QString &what) {
  guardedMessage = message(what);
  previousHandler = qInstallMessageHandler(handle);
}

GraphicalSessionGuard::~GraphicalSessionGuard() { qInstallMessageHandler(previousHandler); }

QString GraphicalSessionGuard::message(const QString &what) {
  return what + QStringLiteral(
                    " се нуждае от графична среда и не може да я отвори: няма връзка с дисплей. "
                    "Стартирайте го от менюто или от терминал в графичната среда на компютъра.");
}

void identifyWindows(const QString &desktopFileName) {
  QGuiApplication::setDesktopFileName(desktopFileName);
}

void showProgramIcon() {
  // The program's own icon, the one the package installs in the icon theme: looking it up
  // in the theme first searched the theme's folders at every start, for the same picture.
  QIcon builtIn;
  for (const char *size : {"32x32", "64x64", "128x128"})
    builtIn.addFile(QStringLiteral(":/icon/%1/org.velmo.Velmo.png").arg(QLatin1String(size)));
  QGuiApplication::setWindowIcon(builtIn);
}
