// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/system_folders.h"

namespace systemfolders {

QString machineConfiguration() { return QStringLiteral(VELMO_MACHINE_CONFIGURATION_DIR); }

QString usersOwn() { return qEnvironmentVariable("HOME"); }

}  // namespace systemfolders
