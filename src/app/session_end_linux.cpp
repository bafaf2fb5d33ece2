// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session_end.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

// One pair for the process: the handler writes the signal's number, the event loop reads it.
int signalPair[2] = {-1, -1};

void onSignal(int signal) {
  const int saved = errno;
  const char byte = char(signal);
  const ssize_t written = ::write(signalPair[0], &byte, 1);
  (void)written;
  errno = saved;
}

// What runs as the process exits, while a lesson is open.
std::function<void()> &lastChanceHook() {
  static std::function<void()> hook;
  return hook;
}

void runLastChance() {
  if (auto hook = std::exchange(lastChanceHook(), {})) hook();
}

}  // namespace

SessionEnd::SessionEnd(std::function<void()> ending, std::function<void()> lastChance) : ending_(std::move(ending)) {
  if (signalPair[0] < 0) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPair) != 0) return;
    for (int fd : signalPair) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::atexit(runLastChance);
  }
  lastChanceHook() = std::move(lastChance);
  auto notifier = std::make_unique<QSocketNotifier>(signalPair[1], QSocketNotifier::Read);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, this, [this] {
    char byte = 0;
    while (::read(signalPair[1], &byte, 1) == 1) {
    }
    lastChanceHook() = {};
    if (ending_) ending_();
  });
  watch_ = std::move(notifier);
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

SessionEnd::~SessionEnd() {
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGHUP, SIG_DFL);
  lastChanceHook() = {};
}
