// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <cmath>

// The lesson's geometry is kept in twips (1/1440 inch) and converted at the widget
// boundary: 15 twips to a logical pixel; Qt's high-DPI scaling does the rest.
namespace twips {

constexpr int kPerPixel = 15;

inline int toPixels(double t) { return int(std::lround(t / kPerPixel)); }
inline double fromPixels(int px) { return double(px) * kPerPixel; }
inline QRect toPixels(double left, double top, double width, double height) {
  return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

}  // namespace twips
