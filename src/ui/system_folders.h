// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The folders the system keeps for the lesson, as each system names them.
namespace systemfolders {

// Where the administrator keeps the configuration that decides for every account on the
// computer: /etc/velmo on Debian (as the build sets it), %ProgramData%\Velmo on Windows,
// asked of the system, never of the environment a learner can change.
QString machineConfiguration();

// The folder in which each user's own lesson folder lies: the home folder on Debian, the
// user's Documents on Windows.
QString usersOwn();

}  // namespace systemfolders
