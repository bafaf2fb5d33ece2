// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the lesson content from its data files.
//
//   lists/<Collection>.json   {"elements": {"0": ["item", ...], "1": {"lines": "tasks/t.txt"}}}
//                             an element may take its items from a text file, one item
//                             per line
//   texts/<Collection>/NN.txt one text element per file, UTF-8, exactly as shown; the
//                             file of element 7 is 07.txt, of element 123 is 123.txt
//   pictures.json             {"Grafika_G": {"0": null, "1": "pictures/g01.jpg"}, ...}
//                             null stands for an element without a picture
//
// A collection's first element is the program's (ContentStore names it); its last is
// the highest element its data files give, and every element from the first to the last
// must be given. After reading, the elements that the windows reach through the plan,
// the glossary, the task catalogue and the picture maps are checked to be there.
#include "content/content_store.h"

#include "content/leading_number.h"
#include "ui/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

class Loader {
 public:
  explicit Loader(const QString &root) : root_(root) {}

  const QStringList &faults() const { return faults_; }
  bool failed() const { return !faults_.isEmpty(); }
  int faultCount() const { return int(faults_.size()); }

  void lists(const QString &name, Collection<ItemList> &c, std::initializer_list<int> sorted = {});
  void texts(const QString &name, Collection<LessonText> &c);
  void pictures(const QString &name, Collection<Picture> &c, const QJsonObject &manifest);
  void examples(Collection<TaskExamples> &c);
  QJsonObject json(const QString &relative);
  // Every fault is kept, in the order found, each naming its file.
  void fail(const QString &relative, const QString &why) {
    const QString fault = QStringLiteral("%1: %2").arg(root_ + QLatin1Char('/') + relative, why);
    if (!faults_.contains(fault)) faults_.append(fault);
  }

 private:
  // Reads the file, or its first `limit` bytes when a limit is given. `listed` is what a
  // folder listing already says of the file, when there is one.
  bool read(const QString &relative, QByteArray *bytes, qint64 limit = -1, const QFileInfo *listed = nullptr);
  // As read, but without a copy when the file is part of the program; `inPlace` then
  // says so.
  bool readInPlace(const QString &relative, QByteArray *bytes, bool *inPlace = nullptr, qint64 limit = -1);
  bool readText(const QString &relative, QString *text);
  bool readLessonText(const QString &relative, LessonText *text, const QFileInfo *listed = nullptr);

  QString root_;
  QStringList faults_;
};

bool Loader::readInPlace(const QString &relative, QByteArray *bytes, bool *inPlace, qint64 limit) {
  // An uncompressed file of the compiled-in content lies in the program for the whole
  // run: it is used where it lies.
  if (root_.startsWith(QLatin1Char(':'))) {
    const QResource resource(root_ + QLatin1Char('/') + relative);
    if (resource.isValid() && resource.data() != nullptr &&
        resource.compressionAlgorithm() == QResource::NoCompression) {
      *bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
      if (inPlace != nullptr) *inPlace = true;
      return true;
    }
  }
  return read(relative, bytes, limit);
}

bool Loader::read(const QString &relative, QByteArray *bytes, qint64 limit, const QFileInfo *listed) {
  const QString path = root_ + QLatin1Char('/') + relative;
  // A pipe or a device where a file should be would keep the read waiting for ever.
  const QFileInfo info = listed != nullptr ? *listed : QFileInfo(path);
  if (!info.isFile() && info.exists()) {
    fail(relative, QStringLiteral("не може да се прочете: не е обикновен файл, а папка, канал или устройство"));
    return false;
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    fail(relative, QStringLiteral("не може да се прочете: %1").arg(textfile::unreadableReason(path, f.errorString())));
    return false;
  }
  // A read of at most `limit` bytes takes a buffer of that size first: a file known to
  // be smaller is read at its own size.
  const qint64 size = f.size();
  *bytes = limit < 0 ? f.readAll() : f.read(size > 0 ? std::min(limit, size) : limit);
  return true;
}

bool Loader::readText(const QString &relative, QString *text) {
  QByteArray bytes;
  if (!readInPlace(relative, &bytes)) return false;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  *text = utf8.decode(bytes);
  if (utf8.hasError()) {
    fail(relative, QStringLiteral("не е текст в UTF-8"));
    return false;
  }
  // Texts keep CR LF line breaks whatever the data file uses.
  text->replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text->replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return true;
}

bool Loader::readLessonText(const QString &relative, LessonText *text, const QFileInfo *listed) {
  QByteArray bytes;
  bool inPlace = false;
  if (listed != nullptr ? !read(relative, &bytes, -1, listed) : !readInPlace(relative, &bytes, &inPlace)) return false;
  // The program's own texts were checked when it was built (the content tests read each
  // one); a lesson folder's are checked here, before any is shown.
  if (!inPlace && !LessonText::isUtf8(bytes)) {
    fail(relative, QStringLiteral("не е текст в UTF-8"));
    return false;
  }
  *text = LessonText::fromUtf8(bytes);
  return true;
}

QJsonObject Loader::json(const QString &relative) {
  QByteArray bytes;
  if (!readInPlace(relative, &bytes)) return {};
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
  if (err.error != QJsonParseError::NoError) {
    fail(relative, QStringLiteral("неправилен JSON при байт %1: %2").arg(err.offset).arg(err.errorString()));
    return {};
  }
  if (!doc.isObject()) {
    fail(relative, QStringLiteral("очаква се JSON обект"));
    return {};
  }
  return doc.object();
}

// The element a key of a data file names: a whole number written plainly ("7", not
// "07" or "+7").
std::optional<int> elementOf(const QString &key) {
  bool ok = false;
  const int e = key.toInt(&ok);
  if (!ok || QString::number(e) != key) return std::nullopt;
  return e;
}

// Makes the collection run from its first element to the highest of `given`, all of
// which are at least the first. Returns the first element in between that is not
// given, leaving the collection as it was.
template <typename T>
std::optional<int> setSpan(Collection<T> &c, QList<int> given) {
  std::sort(given.begin(), given.end());
  const int last = given.isEmpty() ? c.first() - 1 : given.last();
  for (int e = c.first(); e <= last; ++e) {
    if (!std::binary_search(given.begin(), given.end(), e)) return e;
  }
  c.setLast(last);
  return std::nullopt;
}

QString listFile(const QString &name) { return QStringLiteral("lists/%1.json").arg(name); }
QString textFile(const QString &name, int e) {
  return QStringLiteral("texts/%1/%2.txt").arg(name).arg(e, 2, 10, QLatin1Char('0'));
}

void Loader::lists(const QString &name, Collection<ItemList> &c, std::initializer_list<int> sorted) {
  const int before = faultCount();
  const QString file = listFile(name);
  const QJsonObject root = json(file);
  if (faultCount() > before) return;
  const QJsonObject elements = root.value(QStringLiteral("elements")).toObject();
  QList<int> given;
  for (auto it = elements.begin(); it != elements.end(); ++it) {
    const std::optional<int> e = elementOf(it.key());
    if (!e || *e < c.first()) {
      fail(file, QStringLiteral("елементът „%1“ не е цяло число от %2 нагоре").arg(it.key()).arg(c.first()));
      return;
    }
    given.append(*e);
  }
  if (const std::optional<int> gap = setSpan(c, given)) {
    fail(file, QStringLiteral("липсва елемент %1: елементите вървят без пропуск от %2 до най-големия даден, %3")
                   .arg(*gap)
                   .arg(c.first())
                   .arg(*std::max_element(given.begin(), given.end())));
    return;
  }
  for (int e = c.first(); e <= c.last(); ++e) {
    const QJsonValue v = elements.value(QString::number(e));
    QStringList items;
    if (v.isArray()) {
      for (const QJsonValue item : v.toArray()) {
        if (!item.isString()) {
          fail(file, QStringLiteral("елемент %1 има ред, който не е текст").arg(e));
          return;
        }
        items.append(item.toString());
      }
    } else if (v.isObject() && v.toObject().value(QStringLiteral("lines")).isString()) {
      const QString linesFile = v.toObject().value(QStringLiteral("lines")).toString();
      QString text;
      if (!readText(linesFile, &text)) return;
      if (!text.isEmpty()) {
        items = text.split(QStringLiteral("\r\n"));
        if (text.endsWith(QStringLiteral("\r\n"))) items.removeLast();
      }
    } else {
      fail(file, QStringLiteral("елемент %1 не е нито списък от текстове, нито {\"lines\": файл}").arg(e));
      return;
    }
    c(e) = ItemList(items, std::find(sorted.begin(), sorted.end(), e) != sorted.end());
  }
}

void Loader::texts(const QString &name, Collection<LessonText> &c) {
  const QString folder = QStringLiteral("texts/") + name;
  const QDir dir(root_ + QLatin1Char('/') + folder);
  if (!dir.exists()) {
    fail(folder, QStringLiteral("липсва папката"));
    return;
  }
  QList<int> given;
  // A lesson folder's listing says which entries are files, which the reading then takes
  // from it; the program's own texts are taken where they lie.
  const bool fromFolder = !root_.startsWith(QLatin1Char(':'));
  QHash<int, QFileInfo> listed;
  for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::System, QDir::Name)) {
    const QString entry = info.fileName();
    bool ok = false;
    const int e = entry.endsWith(QStringLiteral(".txt")) ? entry.chopped(4).toInt(&ok) : 0;
    if (!ok || e < c.first() || textFile(name, e) != folder + QLatin1Char('/') + entry) {
      fail(folder + QLatin1Char('/') + entry,
           QStringLiteral("не е файл на текст: текстовете носят номера на елемента си, от %1 нататък")
               .arg(QFileInfo(textFile(name, c.first())).fileName()));
      return;
    }
    given.append(e);
    if (fromFolder) listed.insert(e, info);
  }
  if (const std::optional<int> gap = setSpan(c, given)) {
    fail(textFile(name, *gap),
         QStringLiteral("липсва: текстовете на %1 вървят без пропуск от %2 до най-големия даден, %3")
             .arg(name, QFileInfo(textFile(name, c.first())).fileName(),
                  QFileInfo(textFile(name, *std::max_element(given.begin(), given.end()))).fileName()));
    return;
  }
  for (int e = c.first(); e <= c.last(); ++e)
    readLessonText(textFile(name, e), &c(e), fromFolder ? &listed[e] : nullptr);
}

// The examples of the tasks: an optional folder, examples/NN/ for task NN, each with
// K.in and K.out for K = 1, 2, … and an optional compare file (content/task_examples.h).
void Loader::examples(Collection<TaskExamples> &c) {
  const QDir dir(root_ + QStringLiteral("/examples"));
  if (!dir.exists()) return;
  QList<int> tasks;
  QHash<int, QString> folders;
  for (const QFileInfo &info : dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString entry = info.fileName();
    bool ok = false;
    const int k = entry.size() == 2 ? entry.toInt(&ok) : 0;
    if (!ok || k < 1 || !info.isDir()) {
      fail(QStringLiteral("examples/") + entry,
           QStringLiteral("не е папка с примери: примерите на задача 1 са в папка 01, на задача 12 – в 12"));
      continue;
    }
    tasks.append(k);
    folders.insert(k, QStringLiteral("examples/") + entry);
  }
  if (tasks.isEmpty()) return;
  c.setLast(*std::max_element(tasks.begin(), tasks.end()));
  for (int k : tasks) {
    const QString folder = folders.value(k);
    const QDir taskDir(root_ + QLatin1Char('/') + folder);
    TaskExamples &examples = c(k);
    QList<int> inputs;
    QList<int> outputs;
    QHash<QString, QFileInfo> listed;
    bool broken = false;
    for (const QFileInfo &info : taskDir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
      const QString entry = info.fileName();
      if (entry == QStringLiteral("compare")) continue;
      listed.insert(entry, info);
      const QString suffix = info.suffix();
      bool ok = false;
      const int n = info.completeBaseName().toInt(&ok);
      if (!ok || n < 1 || (suffix != QStringLiteral("in") && suffix != QStringLiteral("out")) ||
          QString::number(n) != info.completeBaseName()) {
        fail(folder + QLatin1Char('/') + entry,
             QStringLiteral("не е файл на пример: примерите са 1.in и 1.out, 2.in и 2.out и т.н., и файлът compare"));
        broken = true;
        continue;
      }
      (suffix == QStringLiteral("in") ? inputs : outputs).append(n);
    }
    std::sort(inputs.begin(), inputs.end());
    std::sort(outputs.begin(), outputs.end());
    for (int n = 1; n <= qMax(inputs.size(), outputs.size()); ++n) {
      if (!inputs.contains(n)) fail(folder + QStringLiteral("/%1.in").arg(n), QStringLiteral("липсва: примерите вървят без пропуск от 1"));
      if (!outputs.contains(n)) fail(folder + QStringLiteral("/%1.out").arg(n), QStringLiteral("липсва: всеки пример има вход (.in) и изход (.out)"));
      if (!inputs.contains(n) || !outputs.contains(n)) broken = true;
    }
    const QString compare = folder + QStringLiteral("/compare");
    if (QFileInfo::exists(root_ + QLatin1Char('/') + compare)) {
      QByteArray line;
      if (read(compare, &line, 4096) && !examples.readCompare(line)) {
        fail(compare, QStringLiteral("не казва как се сравнява: очаква се „tokens“ или „ties“ и номер на дума"));
      }
    }
    if (broken) continue;
    const bool fromFolder = !root_.startsWith(QLatin1Char(':'));
    for (int n = 1; n <= inputs.size(); ++n) {
      TaskExample example;
      const QString in = folder + QStringLiteral("/%1.in").arg(n);
      const QString out = folder + QStringLiteral("/%1.out").arg(n);
      if (!fromFolder) {
        // The program's own examples, where they lie.
        if (readInPlace(in, &example.input) && readInPlace(out, &example.output)) examples.examples.append(example);
        continue;
      }
      // A lesson folder's examples are read when a program is checked on them; here their
      // listing tells whether they are files a check can read.
      bool usable = true;
      for (const QString &file : {in, out}) {
        const QFileInfo &info = listed[QFileInfo(file).fileName()];
        if (!info.isFile()) {
          fail(file, QStringLiteral("не може да се прочете: не е обикновен файл, а папка, канал или устройство"));
          usable = false;
        } else if (info.size() > TaskExample::kMostBytes) {
          fail(file, QStringLiteral("е по-голям от 1 MB: това не е пример"));
          usable = false;
        }
      }
      if (!usable) continue;
      example.inputFile = root_ + QLatin1Char('/') + in;
      example.outputFile = root_ + QLatin1Char('/') + out;
      examples.examples.append(example);
    }
  }
}

void Loader::pictures(const QString &name, Collection<Picture> &c, const QJsonObject &manifest) {
  const QString list = QStringLiteral("pictures.json");
  const QJsonObject files = manifest.value(name).toObject();
  QList<int> given;
  for (auto it = files.begin(); it != files.end(); ++it) {
    const std::optional<int> e = elementOf(it.key());
    if (!e || *e < c.first()) {
      fail(list,
           QStringLiteral("елементът „%2“ на %1 не е цяло число от %3 нагоре").arg(name, it.key()).arg(c.first()));
      return;
    }
    if (!it.value().isString() && !it.value().isNull()) {
      fail(list, QStringLiteral("елементът „%2“ на %1 не е нито файл с картина, нито null").arg(name, it.key()));
      return;
    }
    given.append(*e);
  }
  if (const std::optional<int> gap = setSpan(c, given)) {
    fail(list,
         QStringLiteral("липсва елемент „%2“ на %1: елементите вървят без пропуск от %3 до най-големия даден, %4 "
                        "(null е елемент без картина)")
             .arg(name)
             .arg(*gap)
             .arg(c.first())
             .arg(*std::max_element(given.begin(), given.end())));
    return;
  }
  for (int e = c.first(); e <= c.last(); ++e) {
    const QJsonValue v = files.value(QString::number(e));
    if (v.isNull()) continue;
    const QString file = v.toString();
    // The program's own pictures were checked when it was built (the content tests decode
    // each one); they are not even touched now. Of a lesson folder's pictures only the
    // header is read now; every picture is read and decoded when it is shown.
    if (root_.startsWith(QLatin1Char(':'))) {
      QByteArray bytes;
      bool inPlace = false;
      if (!readInPlace(file, &bytes, &inPlace)) continue;
      if (inPlace) {
        c(e) = Picture::fromProgramFile(bytes);
        continue;
      }
    }
    // The frame header lies near the start, unless a large preview comes before it.
    constexpr qint64 kHead = 16 * 1024;
    const QString path = root_ + QLatin1Char('/') + file;
    QByteArray head;
    if (!read(file, &head, kHead)) continue;
    std::optional<Picture> picture = Picture::fromHeader(head, path);
    if (!picture && head.size() == kHead && read(file, &head)) picture = Picture::fromHeader(head, path);
    if (!picture) {
      fail(file, QStringLiteral("не е картина, която програмата може да прочете"));
      continue;
    }
    c(e) = *picture;
  }
}

// The checks that the windows find what they reach for, in the order the lesson needs
// them. Each fails the loader, naming the file to mend.
class References {
 public:
  References(const ContentStore &s, Loader &in) : s_(s), in_(in) {}
  void check();

 private:
  // The elements the windows address by their number.
  template <typename T>
  void need(const Collection<T> &c, const QString &file, int last, const QString &what);
  void plan();
  void glossary();
  void tasks();
  void pictureMaps();
  // Fails unless `picture`, named by item `item` of picture map `map`, is a picture
  // of Grafika_G.
  void picture(qint64 picture, int map, int item, const QString &what);

  const ContentStore &s_;
  Loader &in_;
};

template <typename T>
void References::need(const Collection<T> &c, const QString &file, int last, const QString &what) {
  if (c.last() >= last) return;
  in_.fail(file, QStringLiteral("липсва елемент %1: програмата чете елементи %2 … %3 (%4)")
                     .arg(c.last() + 1)
                     .arg(c.first())
                     .arg(last)
                     .arg(what));
}

void References::check() {
  need(s_.Plan_Velmo, listFile(QStringLiteral("Plan_Velmo")), 0, QStringLiteral("планът"));
  need(s_.Wremena, listFile(QStringLiteral("Wremena")), 6,
       QStringLiteral("времената за упътване и за задачите, времената за разглеждане, нивата и видовете решение"));
  need(s_.glos_All, listFile(QStringLiteral("glos_All")), 0, QStringLiteral("термините на речника"));
  need(s_.Uslowie_L, listFile(QStringLiteral("Uslowie_L")), 0, QStringLiteral("каталогът на задачите"));
  need(s_.Redowe_L, listFile(QStringLiteral("Redowe_L")), 2,
       QStringLiteral("откъде започват условията и решенията"));
  need(s_.Spi_GR, listFile(QStringLiteral("Spi_GR")), 3, QStringLiteral("картинките на термините, задачите и точките"));
  if (s_.Grafika_W.last() < 3) {
    in_.fail(QStringLiteral("pictures.json"),
             QStringLiteral("липсва елемент „%1“ на Grafika_W: програмата показва елементи 1 … 3 (без картина, "
                            "спонсорът, информацията за урока; null, където няма)")
                 .arg(s_.Grafika_W.last() + 1));
  }
  if (in_.failed()) return;

  // What the lesson window relies on from the first moment.
  const QString planFile = listFile(QStringLiteral("Plan_Velmo"));
  const ItemList &planList = s_.Plan_Velmo(0);
  // Without a point, the plan's checks below have nothing to go by.
  if (planList.count() < 2)
    return in_.fail(planFile, QStringLiteral("планът трябва да има тема и поне една точка"));
  const int pointLimit = qMin(ContentStore::kMaxPoints, ContentStore::kMaxConfigured);
  if (planList.count() > pointLimit + 1)
    in_.fail(planFile, QStringLiteral("планът има %1 точки, повече от %2, за които конфигурационният файл "
                                             "дава времена за разглеждане")
                                  .arg(planList.count() - 1)
                                  .arg(pointLimit));
  if (s_.Uslowie_L(0).count() > ContentStore::kMaxConfigured + 1)
    in_.fail(listFile(QStringLiteral("Uslowie_L")),
                    QStringLiteral("каталогът на задачите (елемент 0) има %1 задачи, повече от %2, за които "
                                   "конфигурационният файл дава нива и времена")
                        .arg(s_.Uslowie_L(0).count() - 1)
                        .arg(ContentStore::kMaxConfigured));
  bool numeric = false;
  s_.Spi_GR(3).value(0).trimmed().toDouble(&numeric);
  if (!numeric)
    in_.fail(listFile(QStringLiteral("Spi_GR")),
                    QStringLiteral("ред 0 на елемент 3 (началната картинка) не е число"));
  if (s_.lessonIdentity().isEmpty())
    in_.fail(listFile(QStringLiteral("Spi_GR")),
                    QStringLiteral("ред 0 на елемент 2 (името на урока) е празен"));

  plan();
  glossary();
  tasks();
  pictureMaps();
}

void References::plan() {
  const ItemList &planList = s_.Plan_Velmo(0);
  for (int k = 1; k < planList.count(); ++k) {
    if (!s_.Podtochki.contains(k)) {
      in_.fail(textFile(QStringLiteral("Podtochki"), k),
               QStringLiteral("липсва: текстът на точка %1 от плана, „%2“").arg(k).arg(planList.item(k).trimmed()));
    } else if (s_.Wremena(2).count() <= k) {
      in_.fail(listFile(QStringLiteral("Wremena")),
               QStringLiteral("елемент 2 няма ред %1: времето за разглеждане на точка %1 от плана, „%2“")
                   .arg(k)
                   .arg(planList.item(k).trimmed()));
    }
  }
}

void References::glossary() {
  const ItemList &terms = s_.glos_All(0);
  for (int i = 1; i < terms.count(); ++i) {
    if (!s_.Glos.contains(i)) {
      in_.fail(textFile(QStringLiteral("Glos"), i),
               QStringLiteral("липсва: текстът на термин %1 от речника, „%2“").arg(i).arg(terms.item(i).trimmed()));
    }
  }
}

void References::tasks() {
  const QString catalogue = listFile(QStringLiteral("Uslowie_L"));
  const QString lineRanges = listFile(QStringLiteral("Redowe_L"));
  const QString times = listFile(QStringLiteral("Wremena"));
  const int count = s_.Uslowie_L(0).count() - 1;
  for (int k = 1; k <= count; ++k) {
    if (!s_.Uslowie_L.contains(k)) {
      in_.fail(catalogue,
               QStringLiteral("липсва елемент %1: редовете на задача %1 от каталога (елемент 0)").arg(k));
    } else if (s_.Redowe_L(1).count() <= k) {
      in_.fail(lineRanges, QStringLiteral("елемент 1 няма ред %1: първият ред от условието на задача %1").arg(k));
    } else if (s_.Redowe_L(2).count() <= k) {
      in_.fail(lineRanges, QStringLiteral("елемент 2 няма ред %1: първият ред от решението на задача %1").arg(k));
    } else if (s_.Wremena(0).count() <= k) {
      in_.fail(times, QStringLiteral("елемент 0 няма ред %1: времето за упътване на задача %1").arg(k));
    } else if (s_.Wremena(1).count() <= k) {
      in_.fail(times, QStringLiteral("елемент 1 няма ред %1: времето на задача %1").arg(k));
    }
  }
  for (int k = qMax(s_.Primeri.first(), count + 1); k <= s_.Primeri.last(); ++k) {
    if (s_.Primeri(k).isEmpty()) continue;
    in_.fail(QStringLiteral("examples/%1").arg(k, 2, 10, QLatin1Char('0')),
             QStringLiteral("примери за задача %1, а урокът има задачи само до %2").arg(k).arg(count));
  }
}

// A picture map's item as the workbench reads it: below 1 is no picture, the rest is
// rounded.
qint64 workbenchPicture(const QString &item) {
  const double x = leadingNumber(item);
  return std::floor(x) < 1 ? 0 : roundHalfEven(x);
}

// A plan point's picture as the lesson window reads it: the whole part, 0 for none.
qint64 lessonPicture(double x) { return x >= 1 ? qint64(std::min<double>(x, std::numeric_limits<int>::max())) : 0; }

void References::pictureMaps() {
  picture(lessonPicture(s_.Spi_GR(3).value(0).trimmed().toDouble()), 3, 0, QStringLiteral("началната картинка"));
  for (int k = 1; k < s_.Plan_Velmo(0).count(); ++k)
    picture(lessonPicture(leadingNumber(s_.Spi_GR(3).value(k))), 3, k,
            QStringLiteral("картинката на точка %1 от плана").arg(k));
  const ItemList &terms = s_.glos_All(0);
  for (int i = 1; i < terms.count(); ++i)
    picture(workbenchPicture(s_.Spi_GR(0).value(i)), 0, i, QStringLiteral("картинката на термин %1 от речника").arg(i));
  const int tasks = s_.Uslowie_L(0).count() - 1;
  for (int k = 1; k <= tasks; ++k) {
    picture(workbenchPicture(s_.Spi_GR(1).value(k)), 1, k, QStringLiteral("картинката към условието на задача %1").arg(k));
    picture(workbenchPicture(s_.Spi_GR(2).value(k)), 2, k, QStringLiteral("картинката към решението на задача %1").arg(k));
  }
}

void References::picture(qint64 picture, int map, int item, const QString &what) {
  if (picture < 1) return;
  if (picture <= s_.Grafika_G.last() && !s_.Grafika_G(int(picture)).isEmpty()) return;
  in_.fail(listFile(QStringLiteral("Spi_GR")),
           QStringLiteral("ред %1 на елемент %2 (%3) сочи картинка %4, която pictures.json не дава в Grafika_G")
               .arg(item)
               .arg(map)
               .arg(what)
               .arg(picture));
}

}  // namespace

QString ContentStore::load(const QString &root) {
  const QStringList faults = loadFaults(root);
  return faults.isEmpty() ? QString() : faults.first();
}

QStringList ContentStore::loadFaults(const QString &root) {
  Loader in(root);
  in.lists(QStringLiteral("Plan_Velmo"), Plan_Velmo);
  in.texts(QStringLiteral("Podtochki"), Podtochki);
  in.texts(QStringLiteral("Dopyln_M"), Dopyln_M);
  in.lists(QStringLiteral("Wremena"), Wremena, {3, 5});
  in.lists(QStringLiteral("glos_All"), glos_All);
  in.texts(QStringLiteral("Glos"), Glos);
  in.lists(QStringLiteral("Uslowie_L"), Uslowie_L);
  in.lists(QStringLiteral("Redowe_L"), Redowe_L);
  in.lists(QStringLiteral("Spi_GR"), Spi_GR);
  in.texts(QStringLiteral("Reklama_Par"), Reklama_Par);
  const int before = in.faultCount();
  const QJsonObject manifest = in.json(QStringLiteral("pictures.json"));
  if (in.faultCount() == before) {
    in.pictures(QStringLiteral("Grafika_G"), Grafika_G, manifest);
    in.pictures(QStringLiteral("Grafika_W"), Grafika_W, manifest);
  }
  in.examples(Primeri);
  // What the windows reach for is looked for only in files that read well: a file that
  // did not would make every reference into it a fault of its own.
  if (!in.failed()) References(*this, in).check();
  return in.faults();
}
