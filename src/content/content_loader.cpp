// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the lesson content from its data files.
//
//   lists/<Collection>.json   {"elements": {"0": ["item", ...], "1": {"lines": "tasks/t.txt"}}}
//                             every element of the collection must be given; an element
//                             may take its items from a text file, one item per line
//   texts/<Collection>/NN.txt one text element per file, UTF-8, exactly as shown
//   pictures.json             {"Grafika_G": {"1": "pictures/g01.jpg"}, "Grafika_W": {}}
//                             elements not named there have no picture
#include "content/content_store.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>
#include <QStringDecoder>

#include <algorithm>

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

 private:
  bool read(const QString &relative, QByteArray *bytes);
  // As read, but without a copy when the file is part of the program.
  bool readInPlace(const QString &relative, QByteArray *bytes);
  bool readText(const QString &relative, QString *text);
  void fail(const QString &relative, const QString &why) {
    if (error_.isEmpty()) error_ = QStringLiteral("%1: %2").arg(root_ + QLatin1Char('/') + relative, why);
  }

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

void Loader::lists(const QString &name, Collection<ItemList> &c, std::initializer_list<int> sorted) {
  if (failed()) return;
  const QString file = QStringLiteral("lists/%1.json").arg(name);
  const QJsonObject root = json(file);
  if (failed()) return;
  const QJsonObject elements = root.value(QStringLiteral("elements")).toObject();
  for (auto it = elements.begin(); it != elements.end(); ++it) {
    bool ok = false;
    const int e = it.key().toInt(&ok);
    if (!ok || !c.contains(e)) {
      fail(file, QStringLiteral("element \"%1\" is not one of %2 … %3").arg(it.key()).arg(c.first()).arg(c.last()));
      return;
    }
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
      fail(file, QStringLiteral("element %1 is missing or is neither a list of texts nor {\"lines\": file}").arg(e));
      return;
    }
    c(e) = ItemList(items, std::find(sorted.begin(), sorted.end(), e) != sorted.end());
  }
}

void Loader::texts(const QString &name, Collection<QString> &c) {
  for (int e = c.first(); e <= c.last() && !failed(); ++e) {
    readText(QStringLiteral("texts/%1/%2.txt").arg(name).arg(e, 2, 10, QLatin1Char('0')), &c(e));
  }
}

void Loader::pictures(const QString &name, Collection<Picture> &c, const QJsonObject &manifest) {
  if (failed()) return;
  const QJsonObject files = manifest.value(name).toObject();
  for (auto it = files.begin(); it != files.end(); ++it) {
    bool ok = false;
    const int e = it.key().toInt(&ok);
    if (!ok || !c.contains(e) || !it.value().isString()) {
      fail(QStringLiteral("pictures.json"), QStringLiteral("%1 element \"%2\" is not a picture of the collection").arg(name, it.key()));
      return;
    }
    const QString file = it.value().toString();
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
  if (in.failed()) return in.error();

  // What the windows rely on from the first moment.
  const QString plan = root + QStringLiteral("/lists/Plan_Velmo.json");
  if (Plan_Velmo(0).count() < 2) return plan + QStringLiteral(": the plan needs the topic and at least one point");
  if (Plan_Velmo(0).count() > kMaxPoints + 1)
    return plan + QStringLiteral(": the plan holds more than %1 points").arg(kMaxPoints);
  bool numeric = false;
  Spi_GR(3).value(0).trimmed().toDouble(&numeric);
  if (!numeric) return root + QStringLiteral("/lists/Spi_GR.json: item 0 of element 3 (the opening picture) is not a number");
  if (lessonIdentity().isEmpty()) return root + QStringLiteral("/lists/Spi_GR.json: item 0 of element 2 (the lesson identity) is empty");
  return {};
}
