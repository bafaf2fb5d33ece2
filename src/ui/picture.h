// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

// One picture of the lesson (JPEG or GIF), or none.
//
// A picture read from the lesson's data files keeps the file's bytes (or, from a lesson
// folder, the file's path) and is decoded each time it is shown: start-up decodes no
// picture, and only the pictures on screen hold their pixels. Its size comes from the file's header, read when it is loaded, or,
// for a picture that is part of the program, when it is first asked for. A picture made
// from an image holds that image.
struct Picture {
  Picture() = default;
  Picture(QImage image);  // implicit: a picture is given as Picture{image}
  // The picture in the JPEG or GIF file at `path`, whose first bytes are `head`, or
  // nothing when they do not start with a JPEG or GIF header that gives the picture's
  // size. The file is read again, whole, each time the pixels are asked for.
  static std::optional<Picture> fromHeader(const QByteArray &head, const QString &path);
  // A picture that is part of the program (checked when the program is built): the bytes
  // are kept and not read until the picture's size or pixels are asked for.
  static Picture fromProgramFile(const QByteArray &bytes);

  bool isEmpty() const { return file_.isNull() && path_.isEmpty() && size_.isEmpty(); }
  int width() const { return size().width(); }
  int height() const { return size().height(); }
  // The pixels, decoded now for a picture from a file.
  QImage image() const;
  bool operator==(const Picture &other) const;

 private:
  QSize size() const;

  QImage image_;
  QByteArray file_;
  QString path_;
  mutable QSize size_{0, 0};
  mutable bool sizeRead_ = true;
};
