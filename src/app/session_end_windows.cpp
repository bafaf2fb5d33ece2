// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows the session's end comes as messages to the program's windows: the system asks
// whether it may end the session, then says that it ends, and ends the process soon after
// the answer. What the lesson must write is written while the system waits.
#include "app/session_end.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <cstdlib>
#include <utility>

#include <windows.h>

namespace {

std::function<void()> &lastChanceHook() {
  static std::function<void()> hook;
  return hook;
}

void runLastChance() {
  if (auto hook = std::exchange(lastChanceHook(), {})) hook();
}

// Watches the application's messages while it lives.
class EndOfSession final : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit EndOfSession(std::function<void()> ending) : ending_(std::move(ending)) {
    if (QCoreApplication *application = QCoreApplication::instance()) application->installNativeEventFilter(this);
  }
  ~EndOfSession() override {
    if (QCoreApplication *application = QCoreApplication::instance()) application->removeNativeEventFilter(this);
  }
  bool nativeEventFilter(const QByteArray &type, void *message, qintptr *result) override {
    if (type != "windows_generic_MSG") return false;
    const MSG *msg = static_cast<const MSG *>(message);
    if (msg->message == WM_QUERYENDSESSION) {
      *result = TRUE;  // the lesson lets the session end; it writes when told it does
      return true;
    }
    if (msg->message == WM_ENDSESSION && msg->wParam == TRUE && !done_) {
      done_ = true;
      lastChanceHook() = {};
      if (ending_) ending_();
      *result = 0;
      return true;
    }
    return false;
  }

 private:
  std::function<void()> ending_;
  bool done_ = false;
};

}  // namespace

SessionEnd::SessionEnd(std::function<void()> ending, std::function<void()> lastChance) : ending_(std::move(ending)) {
  static const bool registered = [] {
    std::atexit(runLastChance);
    return true;
  }();
  Q_UNUSED(registered);
  lastChanceHook() = std::move(lastChance);
  watch_ = std::make_unique<EndOfSession>([this] {
    if (ending_) ending_();
  });
}

SessionEnd::~SessionEnd() {
  watch_.reset();
  lastChanceHook() = {};
}
