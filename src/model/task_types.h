// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The lines of the task-type overview: each says something of one task and ends with the
// task's number.
namespace task_types {

// The overview's line for task `task`: `what`, then " за задача " and the number.
QString line(const QString &what, int task);
// The task a line of the overview names, from 1; 0 for a line that names none.
int taskOf(const QString &line);

}  // namespace task_types
