#pragma once

#include <QString>

// Numbers shown to the learner use the user's decimal separator and no digit grouping
// ("0,96" under a Bulgarian locale, "0.96" under English).
QString learnerNumber(double value);
