// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileInfo>
#include <QString>

// The accounts of the computer, as the system's user list names them.
namespace useraccount {

// The login name of account `id`; the number itself for an account the list does not know.
QString name(uint id);

// The login name of the account the program runs as (its effective user).
QString current();

// The login name of the owner of `info` when that is not the account the program runs as;
// empty when it is. On Windows, where a user's folders are kept theirs by their rights
// and not by an owner number, always empty.
QString ownerIfNotCurrent(const QFileInfo &info);

}  // namespace useraccount
