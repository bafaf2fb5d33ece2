// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/user_account.h"

#include <QByteArray>

#include <pwd.h>
#include <unistd.h>

namespace useraccount {

QString name(uint id) {
  passwd entry{};
  passwd *found = nullptr;
  QByteArray buffer(16 * 1024, '\0');
  if (getpwuid_r(uid_t(id), &entry, buffer.data(), size_t(buffer.size()), &found) == 0 && found != nullptr)
    return QString::fromLocal8Bit(found->pw_name);
  return QString::number(id);
}

QString current() { return name(uint(::geteuid())); }

QString ownerIfNotCurrent(const QFileInfo &info) {
  return info.ownerId() == uint(::geteuid()) ? QString() : name(info.ownerId());
}

}  // namespace useraccount
