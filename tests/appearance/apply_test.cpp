// SPDX-License-Identifier: GPL-3.0-or-later
// "Запис" and "Отказ" of the settings window: what reaches the lesson's windows.
#include "windows/viewers/velmo_zad.h"
#include "support/input.h"
#include "support/settings.h"
#include "widgets/colour.h"
#include "widgets/form_area.h"

#include <QLineEdit>
#include <QLocale>

namespace {

constexpr qint32 kWhite = 16777215;
constexpr qint32 kBlack = 0;
constexpr qint32 kDesignRed = 128;
constexpr qint32 kDesignGreen = 32768;

// Mixes role 0 blue, role 1 white and role 2 black, and role 3 yellow; chooses size 14.
void mixProjectorColours(Settings &s) {
  s.slide(0, Qt::Key_Home);
  s.slide(2, Qt::Key_End);  // role 0: 0, 0, 255
  s.chooseRole(1);
  for (int k = 0; k < 3; ++k) s.slide(k, Qt::Key_End);
  s.chooseRole(2);
  s.slide(0, Qt::Key_Home);
  s.chooseRole(3);
  s.slide(0, Qt::Key_End);
  s.slide(1, Qt::Key_End);  // role 3: 255, 255, 0
  input::clickRow(s.c().parts().List_font[1], 6);
}

// The fields that take the text colours, with the font unless said otherwise.
struct Field {
  QWidget *w;
  bool takesFont;
};
QList<Field> textFields(Settings &s) {
  Velmo &v = s.v();
  Velmo_n &n = s.app().velmo_n();
  QList<Field> out{{v.parts().Text_U[0], true}, {v.parts().Text_U[1], true}, {v.parts().List_Ur0, true}, {s.app().velmo_zad().field(), false}};
  for (TextBox *t : n.parts().Text_Un) out.append({t, true});
  return out;
}

}  // namespace

class ApplyTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  void zapisAppliesEveryRoleToItsControls() {
    Settings s;
    s.open();
    QVERIFY(!s.app().hasVelmo_Zad());
    Velmo &v = s.v();
    Velmo_n &n = s.app().velmo_n();
    QVERIFY(!n.isVisible());
    const QFont planFont = v.parts().Label_U[0]->font();
    const QFont topicLabelFont = v.parts().Label_U[3]->font();
    const QFont focusFont = v.parts().Text_U[2]->font();
    mixProjectorColours(s);
    s.c().parts().mnu_zapis->trigger();
    Settings::settle();
    QVERIFY(!s.app().hasCwiat());

    // The viewer was created for it, hidden; the workbench stayed hidden.
    QVERIFY(s.app().hasVelmo_Zad());
    QVERIFY(!s.app().velmo_zad().isVisible());
    QVERIFY(!n.isVisible());
    Velmo_Zad &z = s.app().velmo_zad();
    const qint32 blue = colour::rgb(0, 0, 255);
    for (QWidget *w : std::initializer_list<QWidget *>{v.parts().form, n.parts().form, z.area(), v.parts().Label_U[1], v.parts().Label_U[2], v.parts().Picture_Ur0, n.parts().Picture_Un0})
      QCOMPARE(colour::background(w), blue);
    // The labels over the strips stay see-through.
    QVERIFY(!v.parts().Label_U[1]->autoFillBackground());
    QVERIFY(!v.parts().Label_U[2]->autoFillBackground());
    for (QLabel *l : {v.parts().Label_U[0], v.parts().Label_U[3]}) {
      QCOMPARE(colour::background(l), colour::rgb(255, 255, 0));
      QCOMPARE(l->palette().color(QPalette::Window), QColor(255, 255, 0));
    }
    for (const Field &f : textFields(s)) {
      QCOMPARE(colour::background(f.w), kWhite);
      QCOMPARE(colour::foreground(f.w), kBlack);
      QCOMPARE(f.w->palette().color(QPalette::Base), QColor(Qt::white));
      QCOMPARE(f.w->palette().color(QPalette::Text), QColor(Qt::black));
      // The viewer's field keeps the first size of the viewer's own list.
      QCOMPARE(f.w->font().pointSizeF(), f.takesFont ? 14.0 : 10.0);
      if (f.takesFont) QCOMPARE(f.w->font().family(), "Times New Roman");
    }
    // Nothing else changed: the labels "План" and "Тема" keep their font, the hidden
    // field, the workbench's lists and clock, the viewer's size list keep their colours.
    QCOMPARE(v.parts().Label_U[0]->font(), planFont);
    QCOMPARE(v.parts().Label_U[3]->font(), topicLabelFont);
    QCOMPARE(v.parts().Text_U[2]->font(), focusFont);
    QCOMPARE(colour::background(v.parts().Text_U[2]), colour::kWindowBackground);
    for (ListBox *l : n.parts().List_Un) QCOMPARE(colour::background(l), kDesignGreen);
    QCOMPARE(colour::background(n.parts().Chasownik_Label0), colour::rgb(0, 255, 0));
    QCOMPARE(colour::background(z.fontSizes()), colour::rgb(0, 192, 0));
    for (int i = 0; i < 4; ++i) QCOMPARE(colour::background(v.parts().Shape_Lenta[std::size_t(i)]) != blue, true);

    // The workbench shows it when it is opened.
    v.parts().mnu_Wyprosi->trigger();
    QVERIFY(n.isVisible());
    QCOMPARE(n.parts().Text_Un[2]->font().pointSizeF(), 14.0);
    QCOMPARE(colour::background(n.parts().form), blue);
  }

  void aNewStartShowsTheDesignAppearance() {
    {
      Settings s;
      s.open();
      mixProjectorColours(s);
      s.c().parts().mnu_zapis->trigger();
    }
    Settings s;
    QCOMPARE(s.list().items(), appearance::initialList().items());
    QCOMPARE(colour::background(s.v().parts().form), kDesignRed);
    QCOMPARE(colour::background(s.v().parts().Text_U[1]), kDesignGreen);
    QCOMPARE(s.v().parts().Text_U[1]->font().pointSizeF(), 12.0);
  }

  // "Отказ" and the window frame close without applying; the mix stays in the list, and
  // the windows that read the list themselves pick it up.
  void leavingWithoutZapisKeepsTheWindows_data() {
    QTest::addColumn<bool>("frame");
    QTest::newRow("Отказ") << false;
    QTest::newRow("window frame") << true;
  }
  void leavingWithoutZapisKeepsTheWindows() {
    QFETCH(bool, frame);
    Settings s;
    s.open();
    mixProjectorColours(s);
    const QStringList mixed = s.list().items();
    if (frame) {
      s.c().close();
    } else {
      s.c().parts().mnu_Otkaz->trigger();
    }
    Settings::settle();
    QVERIFY(!s.app().hasCwiat());
    QCOMPARE(s.list().items(), mixed);
    Velmo &v = s.v();
    QCOMPARE(colour::background(v.parts().form), kDesignRed);
    QCOMPARE(colour::background(v.parts().Text_U[0]), kDesignGreen);
    QCOMPARE(colour::background(v.parts().Label_U[3]), colour::rgb(192, 0, 0));
    QCOMPARE(v.parts().Text_U[1]->font().pointSizeF(), 12.0);
    QVERIFY(!s.app().hasVelmo_Zad());

    // The viewer reads the list when it loads; the workbench when a field gains focus.
    v.parts().mnu_Fokus->trigger();
    QCOMPARE(colour::background(s.app().velmo_zad().field()), kWhite);
    QCOMPARE(colour::background(s.app().velmo_zad().area()), colour::rgb(0, 0, 255));
    Velmo_n &n = s.app().velmo_n();
    n.Text_Un_GotFocus(0);
    QCOMPARE(colour::background(n.parts().Text_Un[3]), kWhite);
    QCOMPARE(n.parts().Text_Un[3]->font().pointSizeF(), 12.0);
  }

  // Entries the program never writes are applied without harm.
  void oddEntriesApplySafely_data() {
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<double>("appliedSize");
    QTest::addColumn<qint32>("appliedColour");
    QTest::newRow("size 0") << "0" << "255" << 6.0 << 255;
    QTest::newRow("size 1000") << "1000" << "255" << 72.0 << 255;
    QTest::newRow("size abc") << "abc" << "255" << 12.0 << 255;
    QTest::newRow("size -3") << "-3" << "255" << 6.0 << 255;
    QTest::newRow("fractional, user's separator") << "10,5" << "255" << 10.5 << 255;
    QTest::newRow("fractional, point") << "10.5" << "255" << 10.5 << 255;
    QTest::newRow("colour bits above 23") << "12" << "50331903" << 12.0 << 50331903;
    QTest::newRow("colour beyond 32 bits") << "12" << "99999999999" << 12.0 << 2147483647;
    QTest::newRow("colour, unknown system colour") << "12" << "-5" << 12.0 << -5;
    QTest::newRow("colour abc") << "12" << "abc" << 12.0 << 0;
  }
  void oddEntriesApplySafely() {
    QFETCH(QString, size);
    QFETCH(QString, colour);
    QFETCH(double, appliedSize);
    QFETCH(qint32, appliedColour);
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    Settings s;
    s.list().setItem(appearance::FontSize, size);
    for (int r = 0; r < 4; ++r) s.list().setItem(appearance::packedEntry(r), colour);
    s.app().applyAppearance();
    Velmo &v = s.v();
    QCOMPARE(v.parts().Text_U[1]->font().pointSizeF(), appliedSize);
    QCOMPARE(colour::background(v.parts().Text_U[1]), appliedColour);
    QCOMPARE(colour::foreground(v.parts().Text_U[1]), appliedColour);
    QCOMPARE(colour::background(v.parts().form), appliedColour);
    QVERIFY(v.parts().Text_U[1]->palette().color(QPalette::Base).isValid());
    // A text colour that refers to an unknown system colour shows as text, not as a
    // background.
    if (appliedColour == -5)
      QCOMPARE(v.parts().Text_U[1]->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Active, QPalette::Text));
    // The settings window opens on them too.
    s.list().setItem(appearance::FontSize, size);
    Cwiat &c = s.open();
    QVERIFY(c.isVisible());
  }
};

QTEST_MAIN(ApplyTest)
#include "apply_test.moc"
