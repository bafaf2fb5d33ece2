// SPDX-License-Identifier: GPL-3.0-or-later
// Windows names its accounts by security identifiers, not numbers: an account number is
// shown as it is, and the account the program runs as by its logon name.
#include "ui/user_account.h"

#include <windows.h>

namespace useraccount {

QString name(uint id) { return QString::number(id); }

QString current() {
  wchar_t buffer[257] = {};
  DWORD size = DWORD(std::size(buffer));
  return GetUserNameW(buffer, &size) ? QString::fromWCharArray(buffer) : QString();
}

QString ownerIfNotCurrent(const QFileInfo &) { return {}; }

}  // namespace useraccount
