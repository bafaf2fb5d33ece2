// SPDX-License-Identifier: GPL-3.0-or-later
// The stored form of task texts: descrambling, and the scrambler for lesson authors.
#include "content/content_store.h"
#include "support/test_lesson.h"
#include "ui/code_page.h"
#include "model/scramble.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Text from codes of the lesson's code page.
QString fromCodes(std::initializer_list<int> codes) {
  QByteArray bytes;
  for (int c : codes) bytes.append(char(c));
  return codepage::decode(bytes);
}

}  // namespace

class ScrambleTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void theStoredForm_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("only the filler") << "x" << "";
    // x A B C: reversed C B A x, the filler goes, and C B A go through the XOR step
    // with the keys 129, 130, 131, on their codes in the code page.
    QTest::newRow("four characters") << "xABC"
                                     << fromCodes({'C' ^ 129, 'B' ^ 130, 'A' ^ 131});
    QTest::newRow("a key for every eighth character")
        << "#abcdefghi"
        << fromCodes({'i' ^ 129, 'h' ^ 130, 'g' ^ 131, 'f' ^ 132, 'e' ^ 133, 'd' ^ 134, 'c' ^ 135, 'b' ^ 128, 'a' ^ 129});
  }
  void theStoredForm() {
    QFETCH(QString, stored);
    QFETCH(QString, text);
    QCOMPARE(scramble::descramble(stored), text);
    if (!stored.isEmpty()) QCOMPARE(scramble::descramble(*scramble::scramble(text)), text);
  }

  void everyStoredTaskLineGoesRoundTrip() {
    const ContentStore content = TestLesson::storedContent();
    int lines = 0;
    for (int k = 1; k <= content.Uslowie_L.last(); ++k) {
      for (const QString &line : content.Uslowie_L(k).items()) {
        const std::optional<QString> stored = scramble::scramble(line);
        if (!stored) continue;  // a line whose stored form would break in two
        QVERIFY(*stored != line || line.isEmpty());
        QCOMPARE(scramble::descramble(*stored), line);
        ++lines;
      }
    }
    QVERIFY(lines > 100);
  }

  void randomTextsGoRoundTrip() {
    QRandomGenerator random(42);
    int done = 0;
    for (int round = 0; round < 2000; ++round) {
      QString text;
      const int length = int(random.bounded(60));
      for (int i = 0; i < length; ++i) {
        const int pick = int(random.bounded(3));
        if (pick == 0) text += QChar(0x20 + int(random.bounded(95)));          // Latin
        else if (pick == 1) text += QChar(0x410 + int(random.bounded(64)));    // Cyrillic
        else text += QString("„“–…№Ёё").at(int(random.bounded(7)));
      }
      const std::optional<QString> stored = scramble::scramble(text);
      QVERIFY(stored);
      QVERIFY(!stored->contains('\r') && !stored->contains('\n'));
      QCOMPARE(scramble::descramble(*stored), text);
      ++done;
    }
    QCOMPARE(done, 2000);
  }

  void textsTheCodePageCannotHoldAreRefused() {
    QCOMPARE(scramble::scramble("a ≤ b"), std::nullopt);
    // Descrambling passes them through.
    QCOMPARE(scramble::descramble("#≤").size(), 1);
  }
};

QTEST_MAIN(ScrambleTest)
#include "scramble_test.moc"
