// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The learner's language for Qt's own texts (message-box buttons, the context menus of
// text fields): Qt's Bulgarian catalogue, installed once for the application. Returns
// false when the catalogue is not on the machine; Qt's English texts then stay.
bool loadLearnersLanguage();
