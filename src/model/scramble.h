// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// The scrambled form of stored task texts. A stored text is a filler character followed
// by the scrambled characters in reverse order; character j (from 1) of the text is
// scrambled by XOR with the key ((j mod kModulus) + kOffset) on its code in the
// lesson's code page. The keys set the high bit, so plain Latin text turns into the
// code page's upper half and back.
namespace scramble {

constexpr int kModulus = 8;    // the rolling counter's modulus
constexpr int kOffset = 128;   // added to the counter to make the key

// The text a stored text stands for. Reverses it, drops the filler and undoes the XOR;
// a character outside the code page passes unchanged (the counter still moves on).
QString descramble(const QString &stored);

// The stored form of `text`, for lesson authors: nothing when a character is outside
// the code page, or when the scrambled form would hold a line break (a stored text is
// one line of a file).
std::optional<QString> scramble(const QString &text);

}  // namespace scramble
