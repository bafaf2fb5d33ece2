// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <memory>

// The desktop session ending under the lesson: a logout or a shutdown (SIGTERM, SIGHUP on
// Debian; the end-of-session messages on Windows) and a display that goes away. The
// signals are turned into a call on the event loop, where the lesson can write what it
// must and end; on Windows the call comes while the system waits for the answer, before
// it ends the process. A display that goes away ends the program from inside the toolkit,
// so for it `lastChance` runs as the process exits.
class SessionEnd : public QObject {
 public:
  // `ending` runs on the event loop for SIGTERM or SIGHUP; `lastChance` runs once if the
  // process exits without the lesson having ended (the toolkit giving up on a lost
  // display). Both stop with this object.
  SessionEnd(std::function<void()> ending, std::function<void()> lastChance);
  ~SessionEnd() override;
  SessionEnd(const SessionEnd &) = delete;
  SessionEnd &operator=(const SessionEnd &) = delete;

 private:
  std::function<void()> ending_;
  std::unique_ptr<QObject> watch_;  // what the system's word of the end comes through
};
