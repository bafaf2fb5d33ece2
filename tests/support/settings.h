// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/appearance_list.h"
#include "windows/appearance/cwiat.h"
#include "windows/lesson/velmo.h"
#include "support/config_file.h"
#include "windows/workbench/velmo_n.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

// A started lesson with every menu open, and its settings window as the learner uses it.
struct Settings : ConfiguredLesson {
  Settings() : ConfiguredLesson(ConfigFile::everyFlagOn().bytes()) { box().forget(); }

  Velmo &v() { return app().velmo(); }
  ItemList &list() { return app().velmo_n().parts().List_Un2; }
  // "Цвят/шрифт" in the lesson window; the settings window it opens or keeps open.
  Cwiat &open() {
    v().parts().mnu_Cwqt->trigger();
    return app().cwiat();
  }
  Cwiat &c() { return app().cwiat(); }
  // The lesson window's topic field, whose font the settings window starts from.
  void setTopicFamily(const QString &family) {
    QFont font = v().parts().Text_U[0]->font();
    font.setFamily(family);
    v().parts().Text_U[0]->setFont(font);
  }
  void setTopicSize(double points) {
    QFont font = v().parts().Text_U[0]->font();
    font.setPointSizeF(points);
    v().parts().Text_U[0]->setFont(font);
  }
  // A click on the option button of role r.
  void chooseRole(int r) { QTest::mouseClick(c().parts().Option1[std::size_t(r)], Qt::LeftButton); }
  // A key pressed on slider k (Home to 0, End to 255, the arrows one step).
  void slide(int k, Qt::Key key) { QTest::keyClick(c().parts().Slider1[std::size_t(k)], key); }
  // The windows the learner closed are gone.
  static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};
