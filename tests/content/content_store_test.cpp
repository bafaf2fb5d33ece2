// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/content_store.h"

#include <QDirIterator>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList numbers(int from, int to, int step = 1) {
  QStringList out;
  for (int v = from; v <= to; v += step) out << QString::number(v);
  return out;
}

// A copy of the shipped data files that a test may spoil.
struct ContentCopy {
  QTemporaryDir dir;
  ContentCopy() {
    QDirIterator it(QStringLiteral(":/content"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString from = it.next();
      const QString to = dir.path() + from.mid(QStringLiteral(":/content").size());
      QDir().mkpath(QFileInfo(to).path());
      QFile::copy(from, to);
      QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
  }
  void write(const QString &relative, const QByteArray &bytes) {
    QFile f(dir.path() + QLatin1Char('/') + relative);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
};

}  // namespace

class ContentStoreTest : public QObject {
  Q_OBJECT
 private:
  ContentStore store;

 private Q_SLOTS:
  void initTestCase() { QCOMPARE(store.load(), QString()); }

  void planIsStoredExactly() {
    QCOMPARE(store.Plan_Velmo(0).items(),
             QStringList({"Релация на наредба", "001 1. Видове релации на наредба",
                          "002 2. Основни алгоритми за сортиране", "003 2а) чрез пряка размяна ",
                          "004 2б) чрез пряка селекция ", "005 2в) чрез пряко вмъкване ",
                          "006 3. Пирамидално сортиране"}));
  }

  void timingListsAreStoredExactly() {
    QCOMPARE(store.Wremena(0).items(), QStringList({" В", "5"}) + numbers(86, 123));
    QCOMPARE(store.Wremena(1).items(), QStringList({" В", "20", "3000", "3100", "3200"}) + numbers(3400, 10200, 200));
    QCOMPARE(store.Wremena(1).count(), 40);
    QCOMPARE(store.Wremena(2).items(), QStringList({" Време за разглеждане на точка от урока"}) + numbers(10, 54, 2));
    QCOMPARE(store.Wremena(3).items(), QStringList({"      Описание ниво сложност на задачи"}));
    QCOMPARE(store.Wremena(4).items(), QStringList({"0 564", "1", "2", "2", "3", "2", "2", "2", "2"}));
    QCOMPARE(store.Wremena(5).items(), QStringList({"    Описание тип решение  на задачи"}));
    QCOMPARE(store.Wremena(6).items(),
             QStringList({"0-р", "пряка селекция", "пряко вмъкване", "пряко вмъкване",
                          "метод на Хоор  - двоично сортиране", "сортиране чрез пряка селекция",
                          "сортиране чрез пряка селекция", "сортиране чрез пряко вмъкване",
                          "сортиране чрез пряко вмъкване"}));
  }

  void onlyTheTwoOverviewListsAreSorted() {
    for (int e = 0; e <= 6; ++e) QCOMPARE(store.Wremena(e).isSorted(), e == 3 || e == 5);
    ItemList overview = store.Wremena(3);
    overview.clear();
    overview.append("Сложност 2 за задача 2");
    overview.append("Сложност 1 за задача 1");
    overview.append("Сложност 2 за задача 10");
    QCOMPARE(overview.items(), QStringList({"Сложност 1 за задача 1", "Сложност 2 за задача 10", "Сложност 2 за задача 2"}));
  }

  void glossaryTermsAreStoredExactly() {
    const ItemList &terms = store.glos_All(0);
    QCOMPARE(terms.count(), 24);
    QCOMPARE(terms.item(0), QString("В слни"));
    const QStringList expected = {
        "бързо сортиране на Хоор", "сортиране чрез сливане MergeSort", "метод на зайците и костенурките",
        "метод на прекия избор", "побитово сортиране", "метод на пряката размяна", "метод на прякото вмъкване",
        "циклични процеси", "", "метод на Шел", "сортиране чрез клатене", "сортиране чрез трансформация",
        "сортиране чрез множество", "сортиране чрез броене", "размяна стойности чрез трета променлива", "break",
        "continue", "goto", "цикъл for", "цикъл while", "цикъл do-while", "размяна стойности чрез събиране",
        "размяна стойности чрез умножение"};
    for (int k = 1; k <= 23; ++k) {
      if (k == 9) QVERIFY2(!terms.item(9).trimmed().isEmpty(), "term 9 names a ruler");
      else QCOMPARE(terms.item(k), expected[k - 1]);
    }
  }

  void taskCatalogueIsStoredExactly() {
    QStringList expected = {"15", "01 ", "02 ", "03", "04", "05 "};
    for (int k = 6; k <= 35; ++k) expected << QString::asprintf("%02d", k);
    QCOMPARE(store.Uslowie_L(0).items(), expected);
  }

  void taskLineRangesAreStoredExactly() {
    QCOMPARE(store.Redowe_L(0).items(), QStringList({"В"}) + QStringList(39, "0"));
    QCOMPARE(store.Redowe_L(1).items(), QStringList({"В"}) + QStringList(39, "2"));
    QCOMPARE(store.Redowe_L(2).items(),
             QStringList({"В ", "15", "16", "19", "16", "17", "18", "15", "15"}) + QStringList(31, "11"));
  }

  void pictureMapsAreStoredExactly_data() {
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QList<int>>("pairs");  // k, p, k, p, …
    QTest::newRow("terms") << 0 << " речник"
                           << QList<int>{2, 8, 4, 12, 6, 3, 7, 6, 8, 7, 9, 9, 10, 10, 15, 13, 19, 14, 20, 15, 21, 16, 22, 17, 23, 18};
    // Task 2 (insertion) shows the insertion picture 19, not the exchange flowchart 3, and
    // point 3 (heapsort) shows the heap, picture 20.
    QTest::newRow("conditions") << 1 << "задача" << QList<int>{2, 19, 3, 19, 4, 5, 17, 11, 20, 9, 22, 5, 23, 5};
    QTest::newRow("solutions") << 2 << "TAMBO" << QList<int>{2, 19, 3, 19, 4, 5, 22, 5, 23, 5};
    QTest::newRow("plan") << 3 << "0" << QList<int>{2, 1, 3, 3, 4, 12, 5, 6, 6, 20};
  }
  void pictureMapsAreStoredExactly() {
    QFETCH(int, element);
    QFETCH(QString, heading);
    QFETCH(QList<int>, pairs);
    QStringList expected(36, "0");
    expected[0] = heading;
    for (int i = 0; i < pairs.size(); i += 2) expected[pairs[i]] = QString::number(pairs[i + 1]);
    QCOMPARE(store.Spi_GR(element).items(), expected);
  }

  void lessonIdentity() { QCOMPARE(store.lessonIdentity(), QString("TAMBO")); }

  void elementCounts() {
    QCOMPARE(store.Podtochki.first(), 0);
    QCOMPARE(store.Podtochki.last(), 23);
    QCOMPARE(store.Dopyln_M.last(), 9);
    QCOMPARE(store.Glos.last(), 25);
    QCOMPARE(store.Uslowie_L.last(), 35);
    QCOMPARE(store.Grafika_G.last(), 20);
    QCOMPARE(store.Grafika_W.first(), 1);
    QCOMPARE(store.Grafika_W.last(), 3);
    QCOMPARE(store.Reklama_Par.first(), 1);
    QCOMPARE(store.Reklama_Par.last(), 3);
  }

  void fixedTextsAreExact() {
    QCOMPARE(store.Podtochki(8), QString("    \r\n"));
    QCOMPARE(store.Podtochki(9), QString("    \r\n"));
    QCOMPARE(store.Podtochki(10), QString());
    for (int k = 11; k <= 23; ++k) QCOMPARE(store.Podtochki(k), QString("Text1"));
    QCOMPARE(store.Glos(0), QString("Text1\r\n"));
    QCOMPARE(store.Glos(24), QString("Text1"));
    QCOMPARE(store.Glos(25), QString("Text1"));
    QCOMPARE(store.Dopyln_M(0), QString());
    QVERIFY(store.Grafika_W(1).isEmpty());
    QVERIFY(store.Grafika_W(3).isEmpty());
  }

  // The program's own texts are not checked at start-up: each is checked here.
  void theProgramsOwnTextsAreUtf8() {
    int files = 0;
    QDirIterator it(QStringLiteral(":/content/texts"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      QVERIFY(f.open(QIODevice::ReadOnly));
      QVERIFY2(LessonText::isUtf8(f.readAll()), qPrintable(f.fileName()));
      ++files;
    }
    QVERIFY(files > 40);
  }

  void everyTextHasWindowsLineBreaks() {
    auto check = [](const Collection<LessonText> &texts) {
      for (int e = texts.first(); e <= texts.last(); ++e) {
        const QString t = texts(e);
        QVERIFY2(t.count(QLatin1Char('\n')) == t.count(QStringLiteral("\r\n")), qPrintable(QString::number(e)));
        // The viewing times are worked out from the length without making the text.
        QCOMPARE(texts(e).size(), t.size());
      }
    };
    check(store.Podtochki);
    check(store.Dopyln_M);
    check(store.Glos);
    check(store.Reklama_Par);
  }

  void taskLineCounts() {
    const int lines[] = {63, 68, 69, 77, 67, 68, 67, 67};
    for (int t = 1; t <= 8; ++t) QCOMPARE(store.Uslowie_L(t).count(), lines[t - 1]);
    for (int t = 9; t <= 35; ++t) QCOMPARE(store.Uslowie_L(t).count(), 0);
    QCOMPARE(store.Uslowie_L(2).item(1), QString());  // the scrambled hint is empty
  }

  void textFilesGetCrLfWhateverTheyUse() {
    ContentCopy copy;
    copy.write("texts/Dopyln_M/04.txt", "ред 1\nред 2\r\nред 3\n");
    ContentStore s;
    QCOMPARE(s.load(copy.dir.path()), QString());
    QCOMPARE(s.Dopyln_M(4), QString("ред 1\r\nред 2\r\nред 3\r\n"));
  }

  // A text is checked as UTF-8 when it is read and decoded only when it is shown: the
  // check agrees with the toolkit's decoder, and the length known beforehand is the
  // length of the text shown.
  void aTextIsCheckedReadAndMeasuredAsShown_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("Latin") << QByteArray("for i := 1 to n do");
    QTest::newRow("Cyrillic") << QByteArray("Сортиране чрез пряка селекция");
    QTest::newRow("bare LF, CR LF, lone CR") << QByteArray("а\nб\r\nв\rг\n\n");
    QTest::newRow("LF first, CR last") << QByteArray("\nа\r");
    QTest::newRow("past U+FFFF") << QByteArray("n \xf0\x9f\x93\x98 \xe2\x89\xa4 m");
    QTest::newRow("cut short at the end") << QByteArray("ред \xd1");
    QTest::newRow("cut short inside") << QByteArray("\xe2\x89 ред");
    QTest::newRow("overlong") << QByteArray("\xc0\x80");
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80");
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80");
    QTest::newRow("Windows-1251") << QByteArray("\xc7\xe0\xe4\xe0\xf7\xe0");
    QTest::newRow("stray follow byte") << QByteArray("a\x80" "b");
  }
  void aTextIsCheckedReadAndMeasuredAsShown() {
    QFETCH(QByteArray, bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    QCOMPARE(LessonText::isUtf8(bytes), !decoder.hasError());
    if (decoder.hasError()) return;
    decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const LessonText text = LessonText::fromUtf8(bytes);
    QCOMPARE(text.text(), decoded);
    QCOMPARE(text.size(), decoded.size());
    QCOMPARE(text.isEmpty(), decoded.isEmpty());
  }

  // Pictures are decoded when shown; the size a file's header gives (read at start for a
  // lesson folder, at first need for the program's own pictures) is the size the decoded
  // picture has.
  void everyPictureDecodesToTheSizeItAnnounced() {
    QList<Picture> all;
    for (int p = store.Grafika_G.first(); p <= store.Grafika_G.last(); ++p) all << store.Grafika_G(p);
    for (int p = store.Grafika_W.first(); p <= store.Grafika_W.last(); ++p) all << store.Grafika_W(p);
    int pictures = 0;
    for (int p = 0; p < all.size(); ++p) {
      const Picture &picture = all[p];
      if (picture.isEmpty()) continue;
      ++pictures;
      const QImage image = picture.image();
      QVERIFY2(!image.isNull(), qPrintable(QString::number(p)));
      QVERIFY(!QSize(picture.width(), picture.height()).isEmpty());
      QCOMPARE(image.size(), QSize(picture.width(), picture.height()));
    }
    QCOMPARE(pictures, 21);  // the lesson's twenty and the sponsor's
  }

  // A lesson folder's picture is read when it is shown; its size comes from its header,
  // also when a large block comes before the frame header.
  void aFolderPictureIsReadWhenShown_data() {
    QTest::addColumn<int>("blockBytes");
    QTest::newRow("as drawn") << 0;
    QTest::newRow("a 20 KB block before the frame header") << 20 * 1024;
  }
  void aFolderPictureIsReadWhenShown() {
    QFETCH(int, blockBytes);
    ContentCopy copy;
    QFile original(QStringLiteral(":/content/pictures/g01.jpg"));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QByteArray jpeg = original.readAll();
    if (blockBytes > 0) {
      QByteArray block("\xff\xe1");
      block += char((blockBytes - 2) >> 8);
      block += char((blockBytes - 2) & 0xff);
      block += QByteArray(blockBytes - 4, 'x');
      jpeg.insert(2, block);
    }
    copy.write("pictures/g01.jpg", jpeg);
    ContentStore s;
    QCOMPARE(s.load(copy.dir.path()), QString());
    const QImage shown = QImage::fromData(jpeg);
    const Picture &picture = s.Grafika_G(1);
    QCOMPARE(QSize(picture.width(), picture.height()), shown.size());
    QCOMPARE(picture.image(), shown);
    // Read anew at each showing: a picture mended since shows as it is now.
    copy.write("pictures/g01.jpg", "not a picture any more");
    QVERIFY(picture.image().isNull());
  }

  void brokenDataFilesAreNamed_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");  // a null array removes the file
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing text") << "texts/Glos/07.txt" << QByteArray() << "texts/Glos/07.txt" << "липсва";
    QTest::newRow("missing list file") << "lists/Redowe_L.json" << QByteArray() << "lists/Redowe_L.json" << "няма такъв файл";
    QTest::newRow("malformed JSON") << "lists/Wremena.json" << QByteArray("{\"elements\": {\"0\": [") << "lists/Wremena.json"
                                    << "неправилен JSON";
    QTest::newRow("missing element") << "lists/Redowe_L.json" << QByteArray(R"({"elements": {"0": [], "1": []}})")
                                     << "lists/Redowe_L.json" << "липсва елемент 2";
    QTest::newRow("element not a number") << "lists/Plan_Velmo.json" << QByteArray(R"({"elements": {"0": ["a"], "x": []}})")
                                          << "lists/Plan_Velmo.json" << "елементът „x“ не е цяло число от 0 нагоре";
    QTest::newRow("element written with a zero") << "lists/Redowe_L.json"
                                                 << QByteArray(R"({"elements": {"0": [], "01": [], "2": []}})")
                                                 << "lists/Redowe_L.json" << "елементът „01“ не е цяло число";
    QTest::newRow("item not text") << "lists/glos_All.json" << QByteArray(R"({"elements": {"0": ["a", 5]}})")
                                   << "lists/glos_All.json" << "не е текст";
    QTest::newRow("missing task lines") << "tasks/task_03.txt" << QByteArray() << "tasks/task_03.txt" << "няма такъв файл";
    QTest::newRow("not UTF-8") << "texts/Podtochki/02.txt" << QByteArray("\xc7\xe0\xe4\xe0\xf7\xe0") << "texts/Podtochki/02.txt"
                               << "не е текст в UTF-8";
    QTest::newRow("plan without points") << "lists/Plan_Velmo.json" << QByteArray(R"({"elements": {"0": ["Тема"]}})")
                                         << "lists/Plan_Velmo.json" << "поне една точка";
    QByteArray points = R"({"elements": {"0": ["Тема")";
    for (int k = 1; k <= 41; ++k) points += QByteArray(", \"") + QByteArray::number(k).rightJustified(3, '0') + " точка\"";
    QTest::newRow("41 points, more than a configuration times") << "lists/Plan_Velmo.json" << QByteArray(points + "]}}")
                                                                << "lists/Plan_Velmo.json" << "планът има 41 точки, повече от 40";
    QByteArray tasks = R"({"elements": {"0": ["15")";
    for (int k = 1; k <= 41; ++k) tasks += QByteArray(", \"") + QByteArray::number(k).rightJustified(2, '0') + "\"";
    QTest::newRow("41 tasks, more than a configuration holds") << "lists/Uslowie_L.json" << QByteArray(tasks + "]}}")
                                                               << "lists/Uslowie_L.json" << "има 41 задачи, повече от 40";
    QTest::newRow("opening picture not a number")
        << "lists/Spi_GR.json" << QByteArray(R"({"elements": {"0": ["x"], "1": ["x"], "2": ["TAMBO"], "3": ["няма"]}})")
        << "lists/Spi_GR.json" << "началната картинка";
    QTest::newRow("picture not readable") << "pictures.json" << QByteArray(R"({"Grafika_G": {"0": null, "1": "lists/Spi_GR.json"}})")
                                          << "lists/Spi_GR.json" << "не е картина";
    QTest::newRow("picture header cut short") << "pictures/g10.gif" << QByteArray("GIF89a\x01") << "pictures/g10.gif"
                                              << "не е картина";
    QTest::newRow("picture, no header at all") << "pictures/g01.jpg" << QByteArray("\xff\xd8\xff") << "pictures/g01.jpg"
                                               << "не е картина";
    QTest::newRow("picture below the first") << "pictures.json" << QByteArray(R"({"Grafika_W": {"0": "x.jpg"}})")
                                             << "pictures.json" << "елементът „0“ на Grafika_W не е цяло число от 1 нагоре";
  }
  void brokenDataFilesAreNamed() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, named);
    QFETCH(QString, reason);
    ContentCopy copy;
    if (content.isNull()) QVERIFY(QFile::remove(copy.dir.path() + QLatin1Char('/') + file));
    else copy.write(file, content);
    ContentStore s;
    const QString error = s.load(copy.dir.path());
    QVERIFY2(error.contains(copy.dir.path() + QLatin1Char('/') + named), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
  }
};

QTEST_GUILESS_MAIN(ContentStoreTest)
#include "content_store_test.moc"
