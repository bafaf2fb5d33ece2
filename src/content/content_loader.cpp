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

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

  QString error() const { return error_; }
  bool failed() const { return !error_.isEmpty(); }

  void lists(const QString &name, Collection<ItemList> &c, std::initializer_list<int> sorted = {});
  void texts(const QString &name, Collection<QString> &c);
  void pictures(const QString &name, Collection<Picture> &c, const QJsonObject &manifest);
  QJsonObject json(const QString &relative);
  void fail(const QString &relative, const QString &why) {
    if (error_.isEmpty()) error_ = QStringLiteral("%1: %2").arg(root_ + QLatin1Char('/') + relative, why);
  }

 private:
  bool read(const QString &relative, QByteArray *bytes);
  // As read, but without a copy when the file is part of the program.
  bool readInPlace(const QString &relative, QByteArray *bytes);
  bool readText(const QString &relative, QString *text);

  QString root_;
  QString error_;
};

bool Loader::readInPlace(const QString &relative, QByteArray *bytes) {
  // An uncompressed file of the compiled-in content lies in the program for the whole
  // run: it is used where it lies.
  if (root_.startsWith(QLatin1Char(':'))) {
    const QResource resource(root_ + QLatin1Char('/') + relative);
    if (resource.isValid() && resource.data() != nullptr &&
        resource.compressionAlgorithm() == QResource::NoCompression) {
      *bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
      return true;
    }
  }
  return read(relative, bytes);
}

bool Loader::read(const QString &relative, QByteArray *bytes) {
  QFile f(root_ + QLatin1Char('/') + relative);
  if (!f.open(QIODevice::ReadOnly)) {
    fail(relative, QStringLiteral("missing or unreadable (%1)").arg(f.errorString()));
    return false;
  }
  *bytes = f.readAll();
  return true;
}

bool Loader::readText(const QString &relative, QString *text) {
  QByteArray bytes;
  if (!read(relative, &bytes)) return false;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  *text = utf8.decode(bytes);
  if (utf8.hasError()) {
    fail(relative, QStringLiteral("not valid UTF-8 text"));
    return false;
  }
  // Texts keep CR LF line breaks whatever the data file uses.
  text->replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text->replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return true;
}

QJsonObject Loader::json(const QString &relative) {
  QByteArray bytes;
  if (!read(relative, &bytes)) return {};
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
  if (err.error != QJsonParseError::NoError) {
    fail(relative, QStringLiteral("malformed JSON at offset %1: %2").arg(err.offset).arg(err.errorString()));
    return {};
  }
  if (!doc.isObject()) {
    fail(relative, QStringLiteral("expected a JSON object"));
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
  if (failed()) return;
  const QString file = listFile(name);
  const QJsonObject root = json(file);
  if (failed()) return;
  const QJsonObject elements = root.value(QStringLiteral("elements")).toObject();
  QList<int> given;
  for (auto it = elements.begin(); it != elements.end(); ++it) {
    const std::optional<int> e = elementOf(it.key());
    if (!e || *e < c.first()) {
      fail(file, QStringLiteral("element \"%1\" is not a whole number from %2 up").arg(it.key()).arg(c.first()));
      return;
    }
    given.append(*e);
  }
  if (const std::optional<int> gap = setSpan(c, given)) {
    fail(file, QStringLiteral("element %1 is missing: the elements run from %2 to the highest given, %3, without a gap")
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
          fail(file, QStringLiteral("element %1 has an item that is not text").arg(e));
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
      fail(file, QStringLiteral("element %1 is neither a list of texts nor {\"lines\": file}").arg(e));
      return;
    }
    c(e) = ItemList(items, std::find(sorted.begin(), sorted.end(), e) != sorted.end());
  }
}

void Loader::texts(const QString &name, Collection<QString> &c) {
  if (failed()) return;
  const QString folder = QStringLiteral("texts/") + name;
  const QDir dir(root_ + QLatin1Char('/') + folder);
  if (!dir.exists()) {
    fail(folder, QStringLiteral("missing folder"));
    return;
  }
  QList<int> given;
  for (const QString &entry : dir.entryList(QDir::Files, QDir::Name)) {
    bool ok = false;
    const int e = entry.endsWith(QStringLiteral(".txt")) ? entry.chopped(4).toInt(&ok) : 0;
    if (!ok || e < c.first() || textFile(name, e) != folder + QLatin1Char('/') + entry) {
      fail(folder + QLatin1Char('/') + entry,
           QStringLiteral("not the file of a text: the texts are named by their element, from %1")
               .arg(QFileInfo(textFile(name, c.first())).fileName()));
      return;
    }
    given.append(e);
  }
  if (const std::optional<int> gap = setSpan(c, given)) {
    fail(textFile(name, *gap),
         QStringLiteral("missing: the texts of %1 run from %2 to the highest given, %3, without a gap")
             .arg(name, QFileInfo(textFile(name, c.first())).fileName(),
                  QFileInfo(textFile(name, *std::max_element(given.begin(), given.end()))).fileName()));
    return;
  }
  for (int e = c.first(); e <= c.last() && !failed(); ++e) readText(textFile(name, e), &c(e));
}

void Loader::pictures(const QString &name, Collection<Picture> &c, const QJsonObject &manifest) {
  if (failed()) return;
  const QString list = QStringLiteral("pictures.json");
  const QJsonObject files = manifest.value(name).toObject();
  QList<int> given;
  for (auto it = files.begin(); it != files.end(); ++it) {
    const std::optional<int> e = elementOf(it.key());
    if (!e || *e < c.first()) {
      fail(list,
           QStringLiteral("%1 element \"%2\" is not a whole number from %3 up").arg(name, it.key()).arg(c.first()));
      return;
    }
    if (!it.value().isString() && !it.value().isNull()) {
      fail(list, QStringLiteral("%1 element \"%2\" is neither a picture file nor null").arg(name, it.key()));
      return;
    }
    given.append(*e);
  }
  if (const std::optional<int> gap = setSpan(c, given)) {
    fail(list,
         QStringLiteral("%1 element \"%2\" is missing: the elements run from %3 to the highest given, %4, without a "
                        "gap (null stands for an element without a picture)")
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
    QByteArray bytes;
    if (!readInPlace(file, &bytes)) return;
    // Only the header is read now; the picture is decoded when it is shown.
    const std::optional<Picture> picture = Picture::fromFile(bytes);
    if (!picture) {
      fail(file, QStringLiteral("not a readable picture"));
      return;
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
  if (in_.failed() || c.last() >= last) return;
  in_.fail(file, QStringLiteral("element %1 is missing: the program reads elements %2 … %3 (%4)")
                     .arg(c.last() + 1)
                     .arg(c.first())
                     .arg(last)
                     .arg(what));
}

void References::check() {
  need(s_.Plan_Velmo, listFile(QStringLiteral("Plan_Velmo")), 0, QStringLiteral("the plan"));
  need(s_.Wremena, listFile(QStringLiteral("Wremena")), 6,
       QStringLiteral("hint and task times, viewing times, task levels and kinds of solution"));
  need(s_.glos_All, listFile(QStringLiteral("glos_All")), 0, QStringLiteral("the glossary's terms"));
  need(s_.Uslowie_L, listFile(QStringLiteral("Uslowie_L")), 0, QStringLiteral("the task catalogue"));
  need(s_.Redowe_L, listFile(QStringLiteral("Redowe_L")), 2,
       QStringLiteral("where the conditions and solutions start"));
  need(s_.Spi_GR, listFile(QStringLiteral("Spi_GR")), 3, QStringLiteral("the picture maps"));
  if (!in_.failed() && s_.Grafika_W.last() < 3) {
    in_.fail(QStringLiteral("pictures.json"),
             QStringLiteral("Grafika_W element \"%1\" is missing: the program shows elements 1 … 3 (no picture, the "
                            "sponsor, the lesson information; null where there is none)")
                 .arg(s_.Grafika_W.last() + 1));
  }
  if (in_.failed()) return;

  // What the lesson window relies on from the first moment.
  const QString planFile = listFile(QStringLiteral("Plan_Velmo"));
  const ItemList &planList = s_.Plan_Velmo(0);
  if (planList.count() < 2)
    return in_.fail(planFile, QStringLiteral("the plan needs the topic and at least one point"));
  const int pointLimit = qMin(ContentStore::kMaxPoints, ContentStore::kMaxConfigured);
  if (planList.count() > pointLimit + 1)
    return in_.fail(planFile, QStringLiteral("the plan holds %1 points, more than the %2 a configuration file gives "
                                             "viewing times for")
                                  .arg(planList.count() - 1)
                                  .arg(pointLimit));
  if (s_.Uslowie_L(0).count() > ContentStore::kMaxConfigured + 1)
    return in_.fail(listFile(QStringLiteral("Uslowie_L")),
                    QStringLiteral("the task catalogue (element 0) holds %1 tasks, more than the %2 a configuration "
                                   "file gives levels and times for")
                        .arg(s_.Uslowie_L(0).count() - 1)
                        .arg(ContentStore::kMaxConfigured));
  bool numeric = false;
  s_.Spi_GR(3).value(0).trimmed().toDouble(&numeric);
  if (!numeric)
    return in_.fail(listFile(QStringLiteral("Spi_GR")),
                    QStringLiteral("item 0 of element 3 (the opening picture) is not a number"));
  if (s_.lessonIdentity().isEmpty())
    return in_.fail(listFile(QStringLiteral("Spi_GR")),
                    QStringLiteral("item 0 of element 2 (the lesson identity) is empty"));

  plan();
  glossary();
  tasks();
  pictureMaps();
}

void References::plan() {
  const ItemList &planList = s_.Plan_Velmo(0);
  for (int k = 1; k < planList.count() && !in_.failed(); ++k) {
    if (!s_.Podtochki.contains(k)) {
      in_.fail(textFile(QStringLiteral("Podtochki"), k),
               QStringLiteral("missing: the text of plan point %1, \"%2\"").arg(k).arg(planList.item(k).trimmed()));
    } else if (s_.Wremena(2).count() <= k) {
      in_.fail(listFile(QStringLiteral("Wremena")),
               QStringLiteral("element 2 has no item %1: the viewing time of plan point %1, \"%2\"")
                   .arg(k)
                   .arg(planList.item(k).trimmed()));
    }
  }
}

void References::glossary() {
  const ItemList &terms = s_.glos_All(0);
  for (int i = 1; i < terms.count() && !in_.failed(); ++i) {
    if (!s_.Glos.contains(i)) {
      in_.fail(textFile(QStringLiteral("Glos"), i),
               QStringLiteral("missing: the text of glossary term %1, \"%2\"").arg(i).arg(terms.item(i).trimmed()));
    }
  }
}

void References::tasks() {
  const QString catalogue = listFile(QStringLiteral("Uslowie_L"));
  const QString lineRanges = listFile(QStringLiteral("Redowe_L"));
  const QString times = listFile(QStringLiteral("Wremena"));
  const int count = s_.Uslowie_L(0).count() - 1;
  for (int k = 1; k <= count && !in_.failed(); ++k) {
    if (!s_.Uslowie_L.contains(k)) {
      in_.fail(catalogue,
               QStringLiteral("element %1 is missing: the lines of task %1 of the catalogue (element 0)").arg(k));
    } else if (s_.Redowe_L(1).count() <= k) {
      in_.fail(lineRanges, QStringLiteral("element 1 has no item %1: the first condition line of task %1").arg(k));
    } else if (s_.Redowe_L(2).count() <= k) {
      in_.fail(lineRanges, QStringLiteral("element 2 has no item %1: the first solution line of task %1").arg(k));
    } else if (s_.Wremena(0).count() <= k) {
      in_.fail(times, QStringLiteral("element 0 has no item %1: the hint time of task %1").arg(k));
    } else if (s_.Wremena(1).count() <= k) {
      in_.fail(times, QStringLiteral("element 1 has no item %1: the time of task %1").arg(k));
    }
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
  picture(lessonPicture(s_.Spi_GR(3).value(0).trimmed().toDouble()), 3, 0, QStringLiteral("the opening picture"));
  for (int k = 1; k < s_.Plan_Velmo(0).count(); ++k)
    picture(lessonPicture(leadingNumber(s_.Spi_GR(3).value(k))), 3, k,
            QStringLiteral("the picture of plan point %1").arg(k));
  const ItemList &terms = s_.glos_All(0);
  for (int i = 1; i < terms.count(); ++i)
    picture(workbenchPicture(s_.Spi_GR(0).value(i)), 0, i, QStringLiteral("the picture of glossary term %1").arg(i));
  const int tasks = s_.Uslowie_L(0).count() - 1;
  for (int k = 1; k <= tasks; ++k) {
    picture(workbenchPicture(s_.Spi_GR(1).value(k)), 1, k, QStringLiteral("the picture of task %1's condition").arg(k));
    picture(workbenchPicture(s_.Spi_GR(2).value(k)), 2, k, QStringLiteral("the picture of task %1's solution").arg(k));
  }
}

void References::picture(qint64 picture, int map, int item, const QString &what) {
  if (in_.failed() || picture < 1) return;
  if (picture <= s_.Grafika_G.last() && !s_.Grafika_G(int(picture)).isEmpty()) return;
  in_.fail(listFile(QStringLiteral("Spi_GR")),
           QStringLiteral("item %1 of element %2 (%3) names picture %4, which pictures.json does not give in Grafika_G")
               .arg(item)
               .arg(map)
               .arg(what)
               .arg(picture));
}

}  // namespace

QString ContentStore::load(const QString &root) {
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
  if (!in.failed()) {
    const QJsonObject manifest = in.json(QStringLiteral("pictures.json"));
    in.pictures(QStringLiteral("Grafika_G"), Grafika_G, manifest);
    in.pictures(QStringLiteral("Grafika_W"), Grafika_W, manifest);
  }
  if (!in.failed()) References(*this, in).check();
  return in.error();
}
