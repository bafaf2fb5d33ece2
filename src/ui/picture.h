#pragma once

#include <QImage>

// One picture of the lesson (JPEG or GIF), or none.
struct Picture {
  QImage image;

  bool isEmpty() const { return image.isNull(); }
  int width() const { return image.width(); }
  int height() const { return image.height(); }
  bool operator==(const Picture &other) const { return image == other.image; }
};
