// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/leading_number.h"

#include <QTest>

class LeadingNumberTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void parses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << "20" << 20.0;
    QTest::newRow("leading blank") << " 5" << 5.0;
    QTest::newRow("blank inside") << "1 2" << 12.0;
    QTest::newRow("tab and line feed inside") << "\t1\n0" << 10.0;
    QTest::newRow("cyrillic letter") << "В" << 0.0;
    QTest::newRow("heading with blank") << " В" << 0.0;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("negative with blank") << "- 13" << -13.0;
    QTest::newRow("explicit plus") << "+7" << 7.0;
    QTest::newRow("fraction") << "2.5" << 2.5;
    QTest::newRow("fraction without whole part") << ".5" << 0.5;
    QTest::newRow("comma ends the number") << "12,5" << 12.0;
    QTest::newRow("trailing text") << "15 (none)" << 15.0;
    QTest::newRow("two points") << "1.2.3" << 1.2;
    QTest::newRow("point without digits") << "5." << 5.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("carriage return is not skipped") << "\r5" << 0.0;
    QTest::newRow("task label") << "01 " << 1.0;
    QTest::newRow("non-ASCII digits are not digits") << "٣" << 0.0;
  }
  void parses() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(leadingNumber(text), expected);
  }

  void roundsHalfToEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("0.5") << 0.5 << qint64(0);
    QTest::newRow("1.5") << 1.5 << qint64(2);
    QTest::newRow("2.5") << 2.5 << qint64(2);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("2.51") << 2.51 << qint64(3);
    QTest::newRow("12.49") << 12.49 << qint64(12);
    QTest::newRow("not a number") << qQNaN() << qint64(0);
  }
  void roundsHalfToEven() {
    QFETCH(double, value);
    QFETCH(qint64, expected);
    QCOMPARE(roundHalfEven(value), expected);
  }

  void clampsTo16Bits() {
    QCOMPARE(toInt16(40000), qint16(32767));
    QCOMPARE(toInt16(-40000), qint16(-32768));
    QCOMPARE(toInt16(-13), qint16(-13));
  }
};

QTEST_GUILESS_MAIN(LeadingNumberTest)
#include "leading_number_test.moc"
