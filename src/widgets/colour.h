// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

class QWidget;

// Colour values as the lesson keeps them: a 32-bit signed integer packing
// red + 256 * green + 65536 * blue. A value with bit 31 set refers to a system colour
// whose index is in the low byte (the default text colour of a text field, -2147483640,
// is system colour 8, the window text).
namespace colour {

constexpr qint32 systemColour(int index) { return qint32(0x80000000u | quint32(index & 0xFF)); }
constexpr qint32 rgb(int red, int green, int blue) {
  return qint32(quint32(red & 0xFF) | (quint32(green & 0xFF) << 8) | (quint32(blue & 0xFF) << 16));
}
constexpr bool isSystem(qint32 value) { return value < 0; }

// The system colours the lesson's controls use by default.
constexpr qint32 kWindowBackground = systemColour(5);
constexpr qint32 kWindowText = systemColour(8);
constexpr qint32 kButtonFace = systemColour(15);
constexpr qint32 kButtonText = systemColour(18);

// The colour a value stands for; system colours come from the application palette. A
// reference to a system colour the lesson does not know stands for `unknownSystem`.
QColor toQColor(qint32 value, QPalette::ColorRole unknownSystem = QPalette::Window);

// Contrast as the accessibility guidelines count it: relative luminance, and the ratio
// of two colours' luminances from 1:1 to 21:1.
double luminance(const QColor &c);
double contrast(const QColor &a, const QColor &b);
// The colour of disabled text over `background` when enabled text is `text`: at least 3:1
// against the background, whatever the two are, and fainter than the text where the text
// allows it, so that it still looks disabled.
QColor disabledText(const QColor &text, const QColor &background);

// The lesson windows' design colours.
constexpr qint32 kDesignRed = rgb(128, 0, 0);          // window backgrounds, picture boxes
constexpr qint32 kDesignGreen = rgb(0, 128, 0);        // text fields and lists
constexpr qint32 kDesignListText = rgb(201, 206, 206);

// A control remembers the value it was given, so reading the colour back gives
// what was set, system colour references included.
// A transparent control (setTransparent) remembers its background but stays see-through.
void setBackground(QWidget *w, qint32 value);
void setForeground(QWidget *w, qint32 value);
qint32 background(const QWidget *w);
qint32 foreground(const QWidget *w);

// A control that shows what lies under it whatever background it is given: the labels
// that lie over the progress strips.
void setTransparent(QWidget *w);

}  // namespace colour
