// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A widget header the check names nowhere, and one through its module's folder.
#include <QSpinBox>
#include <QtWidgets/QLabel>
#include <QString>
