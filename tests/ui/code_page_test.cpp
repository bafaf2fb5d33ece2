// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's code page, carried by the program, against the system's converter for it.
#include "ui/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

class CodePageTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Every byte reads as the system's converter reads it, and every character of the
  // Basic Multilingual Plane is written as it writes it, or refused where it refuses.
  void everyByteAndCharacterAsTheSystemConverts() {
    QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) QSKIP("this Qt has no converter to compare with");
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b) all[b] = char(b);
    QCOMPARE(codepage::decode(all), decoder.decode(all));
    int written = 0;
    for (int u = 0; u < 0x10000; ++u) {
      if (u >= 0xD800 && u < 0xE000) continue;
      const QString c{QChar(char16_t(u))};
      QStringEncoder encoder("windows-1251", QStringConverter::Flag::Stateless);
      const QByteArray expected = encoder.encode(c);
      const std::optional<QByteArray> got = codepage::encode(c);
      if (encoder.hasError()) {
        QVERIFY2(!got, qPrintable(QString::number(u, 16)));
      } else {
        QVERIFY2(got && *got == expected, qPrintable(QString::number(u, 16)));
        ++written;
      }
    }
    QCOMPARE(written, 256);
  }

  void textsRoundTripOrAreRefusedWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::newRow("Bulgarian with quotes and a dash") << QString("„Сортиране“ — 5 № Ёё") << true;
    QTest::newRow("line breaks and tabs") << QString("ред 1\r\nред 2\tкрай") << true;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("ѝ is not in the code page") << QString("и ѝ") << false;
    QTest::newRow("a character outside the plane") << QString("край 😀") << false;
    QTest::newRow("a lone surrogate") << QString(QChar(char16_t(0xD800))) << false;
  }
  void textsRoundTripOrAreRefusedWhole() {
    QFETCH(QString, text);
    QFETCH(bool, fits);
    const std::optional<QByteArray> bytes = codepage::encode(text);
    QCOMPARE(bool(bytes), fits);
    if (fits) {
      QCOMPARE(bytes->size(), text.size());
      QCOMPARE(codepage::decode(*bytes), text);
    }
  }
};

QTEST_MAIN(CodePageTest)
#include "code_page_test.moc"
