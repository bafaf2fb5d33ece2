// SPDX-License-Identifier: GPL-3.0-or-later
// The font chooser of the settings window: the font list, the sizes and the sample.
#include "support/fonts.h"
#include "support/input.h"
#include "support/settings.h"
#include "ui/list_order.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QLocale>

namespace {

QString selectedText(const QListWidget *list) {
  const int row = controls::selectedRow(list);
  return row < 0 ? QString() : list->item(row)->text();
}

}  // namespace

class FontChooserTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  void theLessonsDesignFontIsThere() {
    // The lesson's fields are designed in Times New Roman: a metric-compatible family
    // stands in for it, so the fields keep their proportions.
    SKIP_WITHOUT_FONT("Times New Roman");
    const QString family = QFontInfo(QFont("Times New Roman")).family();
    QVERIFY2(QStringList({"Times New Roman", "Liberation Serif", "Tinos"}).contains(family), qPrintable(family));
  }

  void theFontListHoldsTheInstalledFontsInOrder() {
    Settings s;
    Cwiat &c = s.open();
    const QStringList names = controls::entries(c.parts().List_font[0]);
    QVERIFY(names.contains("DejaVu Sans"));
    SKIP_WITHOUT_FONT("Times New Roman");
    QVERIFY(names.contains("Times New Roman"));
    QCOMPARE(names.count("Times New Roman"), 1);
    for (int i = 0; i + 1 < names.size(); ++i) QVERIFY2(sortsBefore(names[i], names[i + 1]), qPrintable(names[i]));
    QCOMPARE(controls::entries(c.parts().List_font[1]), QStringList({"8", "9", "10", "11", "12", "13", "14"}));
  }

  // The topic field's font is captured; the list selects it only when an installed font
  // carries exactly that name. "Запис" applies the sample's font.
  void theStoredFontIsPreselectedByItsExactName_data() {
    QTest::addColumn<QString>("topicFont");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("applied");
    QTest::newRow("the design font") << "Times New Roman" << "Times New Roman" << "Times New Roman";
    QTest::newRow("an installed font") << "DejaVu Sans" << "DejaVu Sans" << "DejaVu Sans";
    QTest::newRow("other letter case") << "times new roman" << "" << "Times New Roman";
    QTest::newRow("not installed") << "Comic Velmo" << "" << "Times New Roman";
  }
  void theStoredFontIsPreselectedByItsExactName() {
    QFETCH(QString, topicFont);
    QFETCH(QString, selected);
    QFETCH(QString, applied);
    if (applied == QLatin1String("Times New Roman")) SKIP_WITHOUT_FONT("Times New Roman");
    Settings s;
    s.setTopicFamily(topicFont);
    Cwiat &c = s.open();
    QCOMPARE(selectedText(c.parts().List_font[0]), selected);
    QCOMPARE(c.parts().Text_Cv0->font().family(), applied);
    QCOMPARE(s.list().value(appearance::FontName), selected.isEmpty() ? topicFont : selected);
    c.parts().mnu_zapis->trigger();
    QCOMPARE(s.list().value(appearance::FontName), applied);
    QCOMPARE(s.v().parts().Text_U[1]->font().family(), applied);
    QCOMPARE(s.app().velmo_n().parts().Text_Un[2]->font().family(), applied);
  }

  void choosingAFontSetsTheSampleAndTheEntry() {
    Settings s;
    Cwiat &c = s.open();
    const int row = int(controls::entries(c.parts().List_font[0]).indexOf("DejaVu Sans"));
    input::clickRow(c.parts().List_font[0], row);
    QCOMPARE(c.parts().Text_Cv0->font().family(), "DejaVu Sans");
    QCOMPARE(s.list().value(appearance::FontName), "DejaVu Sans");
    QTest::keyClick(c.parts().List_font[0], Qt::Key_Home);
    QCOMPARE(s.list().value(appearance::FontName), c.parts().List_font[0]->item(0)->text());
    QCOMPARE(c.parts().Text_Cv0->font().family(), c.parts().List_font[0]->item(0)->text());
  }

  // A size in the list is selected; any other stays unselected but reaches the sample and,
  // by "Запис", the fields.
  void theStoredSizeIsShownWhetherListedOrNot_data() {
    QTest::addColumn<double>("topicSize");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("entry");
    QTest::newRow("12, listed") << 12.0 << "12" << "12";
    QTest::newRow("16, not listed") << 16.0 << "" << "16";
    QTest::newRow("9.75, fractional") << 9.75 << "" << "9,75";
  }
  void theStoredSizeIsShownWhetherListedOrNot() {
    QFETCH(double, topicSize);
    QFETCH(QString, selected);
    QFETCH(QString, entry);
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    Settings s;
    s.setTopicSize(topicSize);
    Cwiat &c = s.open();
    QCOMPARE(selectedText(c.parts().List_font[1]), selected);
    QCOMPARE(c.parts().Text_Cv0->font().pointSizeF(), topicSize);
    QCOMPARE(s.list().value(appearance::FontSize), entry);
    c.parts().mnu_zapis->trigger();
    QCOMPARE(s.v().parts().Text_U[1]->font().pointSizeF(), topicSize);
    QCOMPARE(s.app().velmo_n().parts().Text_Un[0]->font().pointSizeF(), topicSize);
  }

  void aSizeChoiceLeavesAWholeNumber() {
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    Settings s;
    s.setTopicSize(9.75);
    Cwiat &c = s.open();
    QCOMPARE(s.list().value(appearance::FontSize), "9,75");
    input::clickRow(c.parts().List_font[1], 5);
    QCOMPARE(s.list().value(appearance::FontSize), "13");
    QCOMPARE(c.parts().Text_Cv0->font().pointSizeF(), 13.0);
    QTest::keyClick(c.parts().List_font[1], Qt::Key_Down);
    QCOMPARE(s.list().value(appearance::FontSize), "14");
  }
};

QTEST_MAIN(FontChooserTest)
#include "font_chooser_test.moc"
