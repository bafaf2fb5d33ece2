// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Numbers shown to the learner use the user's decimal separator, no digit grouping and
// always Latin digits ("0,96" under a Bulgarian locale, "0.96" under English, and
// "0٫96", not "٠٫٩٦", under Egyptian Arabic): the lesson also stores such numbers in its
// lists and reads them back, and a digit the reader does not know would read as 0.
QString learnerNumber(double value);
