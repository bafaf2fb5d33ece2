// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

// One picture of the lesson (JPEG or GIF), or none.
//
// A picture read from the lesson's data files keeps the file's bytes and is decoded
// each time it is shown: start-up decodes no picture, and only the pictures on screen
// hold their pixels. Its size comes from the file's header, read when it is loaded. A
// picture made from an image holds that image.
struct Picture {
  Picture() = default;
  Picture(QImage image);  // implicit: a picture is given as Picture{image}
  // The picture in the bytes of a JPEG or GIF file, or nothing when they do not start
  // with a JPEG or GIF header that gives the picture's size. The bytes are kept, not
  // copied.
  static std::optional<Picture> fromFile(const QByteArray &bytes);

  bool isEmpty() const { return size_.isEmpty(); }
  int width() const { return size_.width(); }
  int height() const { return size_.height(); }
  // The pixels, decoded now for a picture from a file.
  QImage image() const;
  bool operator==(const Picture &other) const;

 private:
  QImage image_;
  QByteArray file_;
  QSize size_{0, 0};
};
