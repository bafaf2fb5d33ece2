// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Up to the application, named in angle brackets.
#include <app/app.h>
