// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/message_box.h"

// The real box on screen: a modal Qt message box over the active window, with the
// buttons, icon and default button the style packs, the learner's language on its
// buttons; closed by its frame, it answers what its escape button means.
class QtMessageBox : public MessageBox {
 public:
  msgbox::Button show(const QString &title, const QString &text, int style,
                      int helpContext) override;
  msgbox::Button showWithDetails(const QString &title, const QString &text, const QString &details, int style) override;
};
