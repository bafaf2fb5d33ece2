// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "widgets/box.h"
#include <QWidget>
#include <QString>
