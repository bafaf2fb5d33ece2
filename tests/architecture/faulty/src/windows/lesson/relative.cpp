// SPDX-License-Identifier: GPL-3.0-or-later
// Sideways to another window by a relative path.
#include "../workbench/bench.h"
