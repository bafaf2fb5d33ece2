// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/colour.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace colour {

namespace {

constexpr const char *kBackgroundProperty = "velmoBackground";
constexpr const char *kForegroundProperty = "velmoForeground";
constexpr const char *kTransparentProperty = "velmoTransparent";

QPalette::ColorRole systemRole(int index, QPalette::ColorRole unknown, QPalette::ColorGroup *group) {
  *group = QPalette::Active;
  switch (index) {
    case 0: return QPalette::Mid;              // scroll bar
    case 1: return QPalette::Dark;             // desktop
    case 2: return QPalette::Highlight;        // active caption
    case 3: return QPalette::Mid;              // inactive caption
    case 4: return QPalette::Window;           // menu
    case 5: return QPalette::Base;             // window background
    case 6: return QPalette::Shadow;           // window frame
    case 7: return QPalette::WindowText;       // menu text
    case 8: return QPalette::Text;             // window text
    case 9: return QPalette::HighlightedText;  // caption text
    case 10:
    case 11: return QPalette::Window;          // borders
    case 12: return QPalette::Dark;            // application workspace
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;          // button face
    case 16: return QPalette::Dark;            // button shadow
    case 17: *group = QPalette::Disabled; return QPalette::Text;  // grey text
    case 18: return QPalette::ButtonText;
    case 19: return QPalette::Text;            // inactive caption text
    case 20: return QPalette::Light;           // button highlight
    case 21: return QPalette::Shadow;          // 3D dark shadow
    case 22: return QPalette::Midlight;        // 3D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return unknown;
  }
}

bool isTextControl(const QWidget *w) {
  return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QLineEdit *>(w);
}

// Disabled text in a control: readable against its own background, and unlike the
// enabled text. The style's grey would be unreadable on a projector's white.
void keepDisabledTextReadable(QWidget *w, QPalette &p) {
  const QColor back = p.color(QPalette::Active, isTextControl(w) ? QPalette::Base : QPalette::Window);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, disabledText(p.color(QPalette::Active, role), back));
}

}  // namespace

double luminance(const QColor &c) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b) {
  const double la = luminance(a), lb = luminance(b);
  return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor disabledText(const QColor &text, const QColor &background) {
  // Start from the text itself when it stands out well; otherwise from black or white,
  // whichever stands out more (one of them always reaches 4.5:1).
  QColor start = text;
  if (contrast(text, background) < 4.5)
    start = contrast(Qt::black, background) >= contrast(Qt::white, background) ? QColor(Qt::black) : QColor(Qt::white);
  // Then towards the background, at most half-way, as far as 3:1 still holds.
  for (int step = 10; step >= 0; --step) {
    const double t = step * 0.05;
    const QColor c = QColor::fromRgbF(float(start.redF() + (background.redF() - start.redF()) * t),
                                      float(start.greenF() + (background.greenF() - start.greenF()) * t),
                                      float(start.blueF() + (background.blueF() - start.blueF()) * t));
    if (contrast(c, background) >= 3.0) return c;
  }
  return start;
}

QColor toQColor(qint32 value, QPalette::ColorRole unknownSystem) {
  if (isSystem(value)) {
    // Only the low byte names the system colour; any other bits make it unknown.
    const auto bits = quint32(value);
    const int index = (bits & 0x7FFFFF00u) == 0 ? int(bits & 0xFF) : -1;
    QPalette::ColorGroup group;
    const QPalette::ColorRole role = systemRole(index, unknownSystem, &group);
    return QApplication::palette().color(group, role);
  }
  const quint32 v = quint32(value);
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void setBackground(QWidget *w, qint32 value) {
  w->setProperty(kBackgroundProperty, value);
  if (w->property(kTransparentProperty).toBool()) return;
  if (w->property("velmoPaintsOwnBackground").toBool()) {
    w->update();
    return;
  }
  const QColor c = toQColor(value);
  QPalette p = w->palette();
  // A text field or list shows its background in Base; leaf controls (labels, picture
  // boxes, strips, option buttons, one-line fields) in Window, Base and Button alike.
  QList<QPalette::ColorRole> roles{QPalette::Base};
  if (!isTextControl(w)) roles << QPalette::Window << QPalette::Button;
  for (QPalette::ColorRole role : roles) {
    p.setColor(QPalette::Active, role, c);
    p.setColor(QPalette::Inactive, role, c);
    p.setColor(QPalette::Disabled, role, c);
  }
  keepDisabledTextReadable(w, p);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

void setForeground(QWidget *w, qint32 value) {
  w->setProperty(kForegroundProperty, value);
  const QColor c = toQColor(value, QPalette::Text);
  QPalette p = w->palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Active, role, c);
    p.setColor(QPalette::Inactive, role, c);
  }
  keepDisabledTextReadable(w, p);
  w->setPalette(p);
}

qint32 background(const QWidget *w) {
  const QVariant v = w->property(kBackgroundProperty);
  if (v.isValid()) return v.toInt();
  return isTextControl(w) ? kWindowBackground : kButtonFace;
}

qint32 foreground(const QWidget *w) {
  const QVariant v = w->property(kForegroundProperty);
  if (v.isValid()) return v.toInt();
  return isTextControl(w) ? kWindowText : kButtonText;
}

void setTransparent(QWidget *w) {
  w->setProperty(kTransparentProperty, true);
  w->setAutoFillBackground(false);
}

}  // namespace colour
