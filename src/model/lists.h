// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entries of the lesson window's hidden service lists that the windows use.

// List_Ur(1): what the lesson remembers for the workbench and the "Фокус" viewer.
namespace memory {
enum Entry : int {
  Term = 1,        // the position of the term chosen last in the term list
  Task = 2,        // the recorded task: the task list position of the task worked on
  FontSize = 4,    // the viewer's font size, as text
  FontSizeRow = 5, // that size's position in the viewer's size list
};
}  // namespace memory

// List_Ur(3): the texts the configuration file gives.
namespace settings {
enum Entry : int {
  Identity = 1,  // the lesson identity the file names
  Version = 3,   // the lesson version times 100
  Date = 10,     // the date shown in the title
};
}  // namespace settings
