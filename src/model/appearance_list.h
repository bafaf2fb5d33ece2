// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content/item_list.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// The shared appearance values of the lesson windows: the text fields' font name and
// size and four colour roles, each kept packed and as its red, green and blue bytes.
// For role r the packed colour is entry 4r + 3, the bytes entries 4r + 4 … 4r + 6.
namespace appearance {

enum Entry : int {
  Note = 0,
  FontName = 1,
  FontSize = 2,
  FormColour = 3,        // role 0: window backgrounds, plain labels, picture boxes
  TextBackground = 7,    // role 1: text fields and the plan list
  TextColour = 11,       // role 2: text in text fields and the plan list
  ButtonColour = 15,     // role 3: the labels that serve as buttons
};

constexpr int kRoles = 4;
constexpr int packedEntry(int role) { return 4 * role + 3; }
// Component k (0 red, 1 green, 2 blue) of role r.
constexpr int componentEntry(int role, int k) { return 4 * role + 4 + k; }

// The list as every run starts it.
ItemList initialList();

// A colour entry as a colour value. The list holds what the program wrote, but a value
// that does not fit is still read safely: text without a number reads 0 (black), and a
// number beyond 32 bits is clamped to the 32-bit range.
qint32 colourValue(const QString &text);
inline qint32 colourEntry(const ItemList &list, int entry) { return colourValue(list.value(entry)); }

// The three bytes of a colour value: bits 0-7, 8-15 and 16-23; bits 24-31 are ignored,
// so a system colour reference splits as its bits do (-2147483640 into 8, 0, 0).
struct Rgb {
  int red = 0, green = 0, blue = 0;
};
Rgb split(qint32 value);
// A component entry as a slider value, 0 … 255.
int componentValue(const QString &text);

// The mixer's colour code: "Цвят в 10/16-тичен код = 65280 /HFF00".
QString colourCode(qint32 value);

// The smallest and largest font size applied, in points: smaller is unreadable, larger
// does not fit a field.
constexpr double kMinFontSize = 6;
constexpr double kMaxFontSize = 72;
// A font size entry: a number written with the user's decimal separator (or a point),
// clamped to the legible range; nothing when the text is not a number.
std::optional<double> fontSize(const QString &text);

// What the list asks of the windows when it is applied.
struct Look {
  QString fontName;                 // empty: the fonts keep their family
  std::optional<double> fontSize;   // none: the fonts keep their size
  qint32 form = 0, textBackground = 0, textColour = 0, button = 0;
};
Look look(const ItemList &list);

}  // namespace appearance
