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

// Where the installed lesson keeps the default configuration named `name`: the package's
// /usr/share/velmo on Debian, share\velmo beside the program's bin folder on Windows.
QString installedDefault(const QString &name);

// The commands the administrator runs to mend the machine-wide configuration `file`, as
// this system words them: make it readable by every account, put the installed default
// (`installed`) back in its place, open it in the setup window with the rights to save it.
QString commandToMakeReadable(const QString &file);
QString commandToRestoreDefault(const QString &installed, const QString &file);
QString commandToEdit(const QString &file);

// The places above as the programs' help names them for a person at this system's
// terminal: the user's own lesson folder, the folder of the machine-wide configuration,
// the folders other lessons are found in.
QString usersLessonFolderInWords();
QString machineConfigurationInWords();
QString dataFoldersInWords();

}  // namespace systemfolders
