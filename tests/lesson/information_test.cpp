// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson information and authors menus, the popup on the window's free area and the
// full size of the point's picture.
#include "windows/viewers/velmo_gra.h"
#include "model/config_flags.h"
#include "windows/lesson/velmo.h"
#include "support/config_file.h"
#include "support/test_lesson.h"
#include "widgets/form_area.h"

#include <QMenu>
#include <QRegularExpression>
#include <QTest>

namespace {

Picture solid(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkYellow);
  return Picture{image};
}

}  // namespace

class InformationTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void informationItemsShowTheirTexts() {
    TestLesson lesson;
    lesson.start();
    Velmo &v = lesson.app().velmo();
    for (int i = 1; i <= 9; ++i) {
      v.Sydyrv_pla_Click(i);
      QCOMPARE(v.parts().Text_U[1]->text(), lesson.app().content().Dopyln_M(i));
    }
    // As delivered, the information picture is empty: the picture box stays as it was.
    QCOMPARE(v.parts().Nomer_Kartina, 0);
    QVERIFY(v.parts().Picture_Ur0->picture().isEmpty());
  }

  // An information item without a text is disabled, whatever the configuration allows;
  // the others stay usable.
  void anItemWithoutATextIsDisabled_data() {
    QTest::addColumn<int>("empty");
    for (int i : {1, 4, 9}) QTest::addRow("item %d", i) << i;
  }
  void anItemWithoutATextIsDisabled() {
    QFETCH(int, empty);
    ContentStore content = TestLesson::storedContent();
    content.Dopyln_M(empty) = QString();
    ConfiguredLesson lesson(ConfigFile::everyFlagOn().bytes(), std::move(content));
    Velmo &v = lesson.app().velmo();
    for (int i = 1; i <= 9; ++i) QCOMPARE(v.parts().Sydyrv_pla[std::size_t(i)]->isEnabled(), i != empty);
  }

  // Each of flags 19 … 23 is needed by exactly the information items its caption (in the
  // setup window, in the profiles and in the README) names: switched off alone, it locks
  // those and no other.
  void theInformationFlagsLockWhatTheirCaptionsName_data() {
    QTest::addColumn<int>("n");
    for (int n = 19; n <= 23; ++n) QTest::addRow("flag %d", n) << n;
  }
  void theInformationFlagsLockWhatTheirCaptionsName() {
    QFETCH(int, n);
    ConfigFile f = ConfigFile::everyFlagOn();
    f.flag(n, 0);
    ConfiguredLesson lesson(f.bytes());
    Velmo &v = lesson.app().velmo();
    QStringList locked, named;
    const QString caption = flag::meaning(n);
    for (int i = 3; i <= 9; ++i) {
      const QString title = v.parts().Sydyrv_pla[std::size_t(i)]->text();
      if (!v.parts().Sydyrv_pla[std::size_t(i)]->isEnabled()) locked << title;
      if (caption.contains("„" + title + "“")) named << title;
    }
    QVERIFY(!named.isEmpty());
    QCOMPARE(locked, named);

    // Each part of the caption names one item and the flag it needs besides: with the
    // other information flags off, this flag and that one unlock the item, this one alone
    // does not when it needs a second.
    for (const QString &part : caption.split(';')) {
      const qsizetype open = part.indexOf("„");
      if (open < 0) continue;
      const QString title = part.mid(open + 1, part.indexOf("“", open) - open - 1);
      const QRegularExpressionMatch with = QRegularExpression("заедно с флаг (\\d+)").match(part);
      const int partner = with.hasMatch() ? with.captured(1).toInt() : 0;
      for (bool partnerOn : {true, false}) {
        ConfigFile g = ConfigFile::everyFlagOn();
        for (int m = 19; m <= 23; ++m) g.flag(m, m == n || (partnerOn && m == partner) ? 1 : 0);
        ConfiguredLesson only(g.bytes());
        QAction *item = nullptr;
        for (QAction *a : only.app().velmo().parts().Sydyrv_pla) if (a != nullptr && a->text() == title) item = a;
        QVERIFY2(item != nullptr, qPrintable(title));
        QVERIFY2(item->isEnabled() == (partnerOn || partner == 0), qPrintable(QString("%1, flag %2 %3").arg(title).arg(partner).arg(partnerOn)));
      }
    }
  }

  void anInformationPictureIsShownWhenThereIsOne() {
    ContentStore content = TestLesson::storedContent();
    content.Grafika_W(3) = solid({50, 40});
    TestLesson lesson(std::move(content));
    lesson.start();
    Velmo &v = lesson.app().velmo();
    v.Sydyrv_pla_Click(4);
    QCOMPARE(v.parts().Nomer_Kartina, 3);
    QCOMPARE(v.parts().Iztochnik_Kartina, quint8(2));
    QCOMPARE(v.parts().Picture_Ur0->picture().width(), 50);
  }

  void authorsItems() {
    TestLesson lesson;
    lesson.start();
    Velmo &v = lesson.app().velmo();
    const ContentStore &c = lesson.app().content();
    v.parts().awtori[1]->trigger();
    QCOMPARE(v.parts().Text_U[1]->text(), c.Reklama_Par(1));
    QCOMPARE(v.parts().Nomer_Kartina, 2);
    QCOMPARE(v.parts().Iztochnik_Kartina, quint8(2));
    QCOMPARE(v.parts().Picture_Ur0->picture(), c.Grafika_W(2));
    v.parts().awtori[2]->trigger();
    QCOMPARE(v.parts().Text_U[1]->text(), c.Reklama_Par(2));
    QCOMPARE(v.parts().Picture_Ur0->picture(), c.Grafika_W(2));  // unchanged
    v.parts().awtori[3]->trigger();
    QCOMPARE(v.parts().Text_U[1]->text(), c.Reklama_Par(3));
  }

  void thePictureOpensFullSizeOnlyWhenItDoesNotFit_data() {
    QTest::addColumn<QSize>("size");  // the box is 103 × 144 at design size
    QTest::addColumn<bool>("opens");
    QTest::newRow("smaller both ways") << QSize(80, 100) << false;
    QTest::newRow("exactly as high as the box") << QSize(80, 144) << true;
    QTest::newRow("wider") << QSize(300, 100) << true;
  }
  void thePictureOpensFullSizeOnlyWhenItDoesNotFit() {
    QFETCH(QSize, size);
    QFETCH(bool, opens);
    ContentStore content = TestLesson::storedContent();
    content.Grafika_W(2) = solid(size);
    TestLesson lesson(std::move(content));
    lesson.start();
    Velmo &v = lesson.app().velmo();
    QCOMPARE(v.parts().Picture_Ur0->size(), QSize(103, 144));
    v.parts().awtori[1]->trigger();
    QTest::mouseClick(v.parts().Picture_Ur0, Qt::RightButton);  // its tooltip invites the right button
    QCOMPARE(lesson.app().hasVelmo_Gra(), opens);
    QVERIFY(!v.parts().mnu_Sydyrv_plan->isVisible());  // a click on the picture is not one on the window
    if (!opens) return;
    Velmo_Gra &viewer = lesson.app().velmo_gra();
    QVERIFY(viewer.isVisible());
    QCOMPARE(viewer.size(), QSize(size.width() + 7, size.height() + 7));  // 100 twips more each way
  }

  void aRightClickOnTheFreeAreaPopsUpTheInformationMenu_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("pops");
    QTest::newRow("right") << int(Qt::RightButton) << true;
    QTest::newRow("left") << int(Qt::LeftButton) << false;
  }
  void aRightClickOnTheFreeAreaPopsUpTheInformationMenu() {
    QFETCH(int, button);
    QFETCH(bool, pops);
    TestLesson lesson;
    lesson.start();
    Velmo &v = lesson.app().velmo();
    const QPoint free(v.parts().form->width() / 2, v.parts().form->height() - 8);  // below the plan strip
    QCOMPARE(v.parts().form->childAt(free), nullptr);
    QTest::mouseClick(v.parts().form, Qt::MouseButton(button), Qt::NoModifier, free);
    QCOMPARE(v.parts().mnu_Sydyrv_plan->isVisible(), pops);
    v.parts().mnu_Sydyrv_plan->hide();
  }
};

QTEST_MAIN(InformationTest)
#include "information_test.moc"
