// SPDX-License-Identifier: GPL-3.0-or-later
// A tool may use what starts a program, never the application itself.
#include "startup/start.h"
#include "app/app.h"
#include "tool.h"
