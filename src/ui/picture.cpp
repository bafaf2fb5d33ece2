// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture.h"

#include <QFile>

namespace {

int byteAt(const QByteArray &b, qsizetype i) { return int(uchar(b.at(i))); }

// The size a JPEG file's frame header gives, or an empty size when the file does not
// open with one that the JPEG library decodes (baseline, extended sequential,
// progressive; Huffman or arithmetic coded).
QSize jpegSize(const QByteArray &b) {
  if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8) return {};
  qsizetype i = 2;
  while (i + 4 <= b.size()) {
    if (byteAt(b, i) != 0xFF) return {};
    const int marker = byteAt(b, i + 1);
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a segment
      i += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return {};  // the image ends or its data begins before a frame header
    const int length = (byteAt(b, i + 2) << 8) | byteAt(b, i + 3);
    if (length < 2) return {};
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      const bool decodable = marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
      if (!decodable || length < 8 || i + 9 > b.size()) return {};
      // FF Cn, length, precision, height, width.
      return QSize((byteAt(b, i + 7) << 8) | byteAt(b, i + 8), (byteAt(b, i + 5) << 8) | byteAt(b, i + 6));
    }
    i += 2 + length;
  }
  return {};
}

// The size of a GIF file's logical screen, which is the size of the decoded picture.
QSize gifSize(const QByteArray &b) {
  if (b.size() < 13 || !(b.startsWith("GIF87a") || b.startsWith("GIF89a"))) return {};
  return QSize(byteAt(b, 6) | (byteAt(b, 7) << 8), byteAt(b, 8) | (byteAt(b, 9) << 8));
}

QSize headerSize(const QByteArray &bytes) {
  const QSize size = jpegSize(bytes);
  return size.isEmpty() ? gifSize(bytes) : size;
}

}  // namespace

Picture::Picture(QImage image) : image_(std::move(image)), size_(image_.size()) {}

std::optional<Picture> Picture::fromHeader(const QByteArray &head, const QString &path) {
  const QSize size = headerSize(head);
  if (size.isEmpty()) return std::nullopt;
  Picture p;
  p.path_ = path;
  p.size_ = size;
  return p;
}

Picture Picture::fromProgramFile(const QByteArray &bytes) {
  Picture p;
  p.file_ = bytes;
  p.sizeRead_ = false;
  return p;
}

QSize Picture::size() const {
  if (!sizeRead_) {
    size_ = headerSize(file_);
    sizeRead_ = true;
  }
  return size_;
}

QImage Picture::image() const {
  if (!path_.isEmpty()) {
    QFile f(path_);
    return f.open(QIODevice::ReadOnly) ? QImage::fromData(f.readAll()) : QImage();
  }
  return file_.isNull() ? image_ : QImage::fromData(file_);
}

bool Picture::operator==(const Picture &other) const {
  if (file_.isNull() && other.file_.isNull() && path_.isEmpty() && other.path_.isEmpty()) return image_ == other.image_;
  if (!path_.isEmpty() && path_ == other.path_) return true;  // the same file
  if (!file_.isNull() && file_ == other.file_) return true;
  return image() == other.image();
}
