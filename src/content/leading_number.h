// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// Numbers stored as text in the lesson are read the forgiving way: blanks, tabs and
// line feeds are ignored wherever they stand, then the longest leading decimal number
// (optional sign, digits, optional "." and fraction) is taken; text without one reads 0.
// " 5" reads 5, "1 2" reads 12, "В" reads 0, "2,5" reads 2 (a comma ends the number).
double leadingNumber(const QString &text);

// Real to whole number: to the nearest integer, halves to the even neighbour.
qint64 roundHalfEven(double value);

// A whole number held in a 16-bit value: clamped to -32768 … 32767.
qint16 toInt16(qint64 value);
