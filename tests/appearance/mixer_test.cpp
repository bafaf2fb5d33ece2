// SPDX-License-Identifier: GPL-3.0-or-later
// The colour mixer of the settings window: capture, roles, sliders and the preview.
#include "support/settings.h"
#include "widgets/colour.h"
#include "widgets/form_area.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {

// Every entry of the list but the note.
QStringList entries(const ItemList &list) { return list.items().mid(1); }

// The packed entry of role r equals its three component entries.
bool consistent(const ItemList &list, int r) {
  const auto component = [&](int k) { return list.value(appearance::componentEntry(r, k)).toInt(); };
  return list.value(appearance::packedEntry(r)).toLongLong() ==
         component(0) + 256LL * component(1) + 65536LL * component(2);
}

}  // namespace

class MixerTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  void openingCapturesTheLessonWindow() {
    Settings s;
    Cwiat &c = s.open();
    QVERIFY(c.isVisible());
    QVERIFY(!c.isModal());
    // The topic field's default text colour is a system colour reference: kept as its
    // negative value, split by its bits into 8, 0, 0.
    QCOMPARE(entries(s.list()), QStringList({"Times New Roman", "12", "128", "128", "0", "0", "32768", "0", "128", "0",
                                             "-2147483640", "8", "0", "0", "192", "192", "0", "0"}));
    const QColor windowText = QApplication::palette().color(QPalette::Active, QPalette::Text);
    QCOMPARE(c.parts().Option1[2]->palette().color(QPalette::Window), windowText);
    QCOMPARE(c.parts().Text_Cv0->palette().color(QPalette::Text), windowText);
    QCOMPARE(colour::background(c.parts().Option1[0]), colour::rgb(128, 0, 0));
    QCOMPARE(colour::background(c.parts().Option1[1]), colour::rgb(0, 128, 0));
    QCOMPARE(colour::background(c.parts().Option1[3]), colour::rgb(192, 0, 0));
    QCOMPARE(colour::background(c.parts().picColor), colour::rgb(128, 0, 0));
    QCOMPARE(colour::background(c.parts().Text_Cv0), colour::rgb(0, 128, 0));
    // Role 0 is being edited; nothing is mixed yet.
    QVERIFY(c.parts().Option1[0]->isChecked());
    QCOMPARE(c.parts().Nomer_cwqt, 0);
    QCOMPARE((QList<int>{c.parts().Slider1[0]->value(), c.parts().Slider1[1]->value(), c.parts().Slider1[2]->value()}), (QList<int>{128, 0, 0}));
    QCOMPARE((QStringList{c.parts().Label_ST[0]->text(), c.parts().Label_ST[1]->text(), c.parts().Label_ST[2]->text()}), (QStringList{"R", "G", "B"}));
    QCOMPARE(c.parts().Label_Cv[3]->text(), "Цвят");
    QCOMPARE(colour::background(c.parts().form), colour::rgb(128, 128, 128));
  }

  void theFirstSliderMoveReplacesASystemColour() {
    Settings s;
    s.open();
    s.chooseRole(2);
    QCOMPARE((QList<int>{s.c().parts().Slider1[0]->value(), s.c().parts().Slider1[1]->value(), s.c().parts().Slider1[2]->value()}), (QList<int>{8, 0, 0}));
    QCOMPARE(s.list().value(appearance::TextColour), "-2147483640");  // a role choice writes nothing
    s.slide(1, Qt::Key_Right);
    QCOMPARE(s.list().value(appearance::TextColour), "264");
    QCOMPARE(s.c().parts().Label_Cv[3]->text(), "Цвят в 10/16-тичен код = 264 /H108");
    QCOMPARE(colour::foreground(s.c().parts().Text_Cv0), 264);
  }

  void aFractionalTopicSizeIsCapturedInTheUsersNumbers_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("entry");
    QTest::newRow("bg_BG") << "bg_BG" << "9,75";
    QTest::newRow("en_US") << "en_US" << "9.75";
    QTest::newRow("ar_EG") << "ar_EG" << "9٫75";
  }
  void aFractionalTopicSizeIsCapturedInTheUsersNumbers() {
    QFETCH(QString, locale);
    QFETCH(QString, entry);
    QLocale::setDefault(QLocale(locale));
    Settings s;
    s.setTopicSize(9.75);
    Cwiat &c = s.open();
    QCOMPARE(s.list().value(appearance::FontSize), entry);
    QCOMPARE(c.parts().Text_Cv0->font().pointSizeF(), 9.75);
    QCOMPARE(controls::selectedRow(c.parts().List_font[1]), -1);
  }

  // The learner chooses role r and presses a key on slider k: the entries, the colour
  // code and the preview of that role follow; nothing else changes.
  void aSliderMoveMixesTheRoleBeingEdited_data() {
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<qint32>("mixed");
    QTest::addColumn<QString>("code");
    QTest::newRow("role 1, green to 255") << 1 << 1 << int(Qt::Key_End) << 255 << 65280
                                         << "Цвят в 10/16-тичен код = 65280 /HFF00";
    QTest::newRow("role 0, red to 0: black") << 0 << 0 << int(Qt::Key_Home) << 0 << 0 << "Цвят в 10/16-тичен код = 0 /H0";
    QTest::newRow("role 2, blue to 255") << 2 << 2 << int(Qt::Key_End) << 255 << 16711688
                                        << "Цвят в 10/16-тичен код = 16711688 /HFF0008";
    QTest::newRow("role 3, red one step down") << 3 << 0 << int(Qt::Key_Left) << 191 << 191
                                              << "Цвят в 10/16-тичен код = 191 /HBF";
  }
  void aSliderMoveMixesTheRoleBeingEdited() {
    QFETCH(int, role);
    QFETCH(int, slider);
    QFETCH(int, key);
    QFETCH(int, value);
    QFETCH(qint32, mixed);
    QFETCH(QString, code);
    Settings s;
    Cwiat &c = s.open();
    const qint32 sampleBackground = colour::background(c.parts().Text_Cv0);
    const qint32 sampleText = colour::foreground(c.parts().Text_Cv0);
    const QStringList before = s.list().items();
    if (role != 0) s.chooseRole(role);
    QCOMPARE(c.parts().Nomer_cwqt, role);
    s.slide(slider, Qt::Key(key));

    QCOMPARE(c.parts().Slider1[std::size_t(slider)]->value(), value);
    QCOMPARE(s.list().value(appearance::componentEntry(role, slider)), QString::number(value));
    QCOMPARE(s.list().value(appearance::packedEntry(role)), QString::number(mixed));
    QVERIFY(consistent(s.list(), role));
    // Only the role being edited changed in the list.
    for (int i = 0; i < s.list().count(); ++i) {
      if (i < appearance::packedEntry(role) || i > appearance::packedEntry(role) + 3)
        QCOMPARE(s.list().value(i), before.value(i));
    }
    QCOMPARE(c.parts().Label_Cv[3]->text(), code);
    QCOMPARE(c.parts().Label_ST[std::size_t(slider)]->text(), QString::number(value));
    QCOMPARE(colour::background(c.parts().picColor), mixed);
    QCOMPARE(colour::background(c.parts().Option1[std::size_t(role)]), mixed);
    // The preview: role 0 the settings window itself, role 1 and 2 the sample, role 3
    // only its swatch.
    QCOMPARE(colour::background(c.parts().form), role == 0 ? mixed : colour::rgb(128, 128, 128));
    QCOMPARE(colour::background(c.parts().Text_Cv0), role == 1 ? mixed : sampleBackground);
    QCOMPARE(colour::foreground(c.parts().Text_Cv0), role == 2 ? mixed : sampleText);
    // Nothing reaches the lesson window before "Запис".
    QCOMPARE(colour::background(s.v().parts().form), colour::rgb(128, 0, 0));
    QCOMPARE(colour::background(s.v().parts().Text_U[0]), colour::rgb(0, 128, 0));
  }

  void choosingARoleLoadsItsSliders() {
    Settings s;
    Cwiat &c = s.open();
    s.chooseRole(1);
    s.slide(1, Qt::Key_End);  // role 1 becomes 0, 255, 0
    s.chooseRole(3);
    QCOMPARE((QList<int>{c.parts().Slider1[0]->value(), c.parts().Slider1[1]->value(), c.parts().Slider1[2]->value()}), (QList<int>{192, 0, 0}));
    QCOMPARE(c.parts().Tekusht_cwqt, 192);
    QCOMPARE(c.parts().Label_Cv[3]->text(), "Цвят в 10/16-тичен код = 192 /HC0");
    s.chooseRole(1);  // back: the mix of role 1 is still there
    QCOMPARE((QList<int>{c.parts().Slider1[0]->value(), c.parts().Slider1[1]->value(), c.parts().Slider1[2]->value()}), (QList<int>{0, 255, 0}));
    QCOMPARE(colour::background(c.parts().Text_Cv0), 65280);
    // The keyboard moves between the roles too.
    QApplication::setActiveWindow(&c);
    c.parts().Option1[1]->setFocus();
    QTest::keyClick(c.parts().Option1[1], Qt::Key_Down);
    QCOMPARE(c.parts().Nomer_cwqt, 2);
    QVERIFY(c.parts().Option1[2]->isChecked());
  }

  void theMenuItemAgainRecapturesWithoutReloading() {
    Settings s;
    Cwiat &c = s.open();
    s.chooseRole(1);
    s.slide(1, Qt::Key_End);  // role 1: 0, 255, 0
    s.chooseRole(0);
    s.slide(2, Qt::Key_End);  // role 0: 128, 0, 255
    s.slide(2, Qt::Key_Home);  // and back to 128, 0, 0 … still a mix of its own
    s.slide(0, Qt::Key_End);   // role 0: 255, 0, 0

    QCOMPARE(&s.open(), &c);  // the same window, not built anew
    // The packed entries are the lesson window's again; the components keep the mix.
    QCOMPARE(s.list().value(appearance::FormColour), "128");
    QCOMPARE(s.list().value(appearance::TextBackground), "32768");
    QCOMPARE(s.list().value(appearance::componentEntry(1, 1)), "255");
    QCOMPARE((QList<int>{c.parts().Slider1[0]->value(), c.parts().Slider1[1]->value(), c.parts().Slider1[2]->value()}), (QList<int>{255, 0, 0}));
    QCOMPARE(colour::background(c.parts().Option1[1]), 65280);
    QCOMPARE(c.parts().Nomer_cwqt, 0);

    // Role 0 is mixed again; role 1 is not: "Запис" gives the lesson window's role 1 back.
    s.slide(1, Qt::Key_Right);  // role 0: 255, 1, 0
    c.parts().mnu_zapis->trigger();
    QCOMPARE(colour::background(s.v().parts().form), colour::rgb(255, 1, 0));
    QCOMPARE(colour::background(s.v().parts().Text_U[1]), 32768);
  }

  void reopeningStartsFromTheLessonWindow_data() {
    QTest::addColumn<bool>("apply");
    QTest::addColumn<qint32>("swatch");
    QTest::newRow("after Запис") << true << 65280;
    QTest::newRow("after Отказ") << false << 32768;
  }
  void reopeningStartsFromTheLessonWindow() {
    QFETCH(bool, apply);
    QFETCH(qint32, swatch);
    Settings s;
    s.open();
    s.chooseRole(1);
    s.slide(1, Qt::Key_End);
    (apply ? s.c().parts().mnu_zapis : s.c().parts().mnu_Otkaz)->trigger();
    Settings::settle();
    QVERIFY(!s.app().hasCwiat());
    Cwiat &again = s.open();
    QCOMPARE(colour::background(again.parts().Option1[1]), swatch);
    QCOMPARE(colour::background(again.parts().Text_Cv0), swatch);
    QCOMPARE(s.list().value(appearance::TextBackground), QString::number(swatch));
    QCOMPARE(s.list().value(appearance::componentEntry(1, 1)), QString::number(swatch == 65280 ? 255 : 128));
  }

  // Values the program never writes still split into bytes and show without harm.
  void oddEntriesSplitIntoBytes_data() {
    QTest::addColumn<QString>("packed");
    QTest::addColumn<QList<int>>("bytes");
    QTest::newRow("bits above 23") << "50331903" << QList<int>{255, 0, 0};  // 0x030000FF
    QTest::newRow("beyond 32 bits") << "99999999999" << QList<int>{255, 255, 255};
    QTest::newRow("negative, unknown system colour") << "-5" << QList<int>{251, 255, 255};
    QTest::newRow("system colour 8") << "-2147483640" << QList<int>{8, 0, 0};
    QTest::newRow("no number") << "abc" << QList<int>{0, 0, 0};
    QTest::newRow("empty") << "" << QList<int>{0, 0, 0};
  }
  void oddEntriesSplitIntoBytes() {
    QFETCH(QString, packed);
    QFETCH(QList<int>, bytes);
    Settings s;
    Cwiat &c = s.open();
    s.list().setItem(appearance::ButtonColour, packed);
    c.Opredeli_cwqt();
    QCOMPARE((QList<int>{c.parts().Cherwen, c.parts().Zelen, c.parts().Sin}), bytes);  // role 3 was split last
    for (int k = 0; k < 3; ++k) QCOMPARE(s.list().value(appearance::componentEntry(3, k)), QString::number(bytes[k]));
    s.chooseRole(3);
    QCOMPARE((QList<int>{c.parts().Slider1[0]->value(), c.parts().Slider1[1]->value(), c.parts().Slider1[2]->value()}), bytes);
    QVERIFY(colour::toQColor(colour::background(c.parts().Option1[3])).isValid());
  }
};

QTEST_MAIN(MixerTest)
#include "mixer_test.moc"
