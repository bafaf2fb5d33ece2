// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows program reads the learners' folders, not archives: on Windows a teacher
// copies the folders from the sticks or from each Documents\Velmo, and an archive made
// on Debian is unpacked there with the system's own "Extract all".
#include "ui/archives.h"

#include <QFileInfo>

namespace archives {

namespace {

QString notHere() {
  return QStringLiteral("под Windows урокът чете папки, а не архиви: разархивирайте архива („Извличане на всички“) "
                        "и изберете папката");
}

}  // namespace

Contents read(const QString &, const Keep &) {
  Contents contents;
  contents.error = notHere();
  return contents;
}

QString write(const QString &path, const QList<Member> &) {
  return QStringLiteral("архивът „%1“ не е записан: %2").arg(path, notHere());
}

}  // namespace archives
