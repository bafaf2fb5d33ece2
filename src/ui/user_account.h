// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The accounts of the computer, as the system's user list names them.
namespace useraccount {

// The login name of account `id`; the number itself for an account the list does not know.
QString name(uint id);

// The login name of the account the program runs as (its effective user).
QString current();

}  // namespace useraccount
