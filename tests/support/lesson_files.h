// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/code_page.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// What a lesson left in its folder (the current directory), as the teacher collects it.
namespace lesson_files {

// The bytes of a file in the lesson folder; "<no file>" when there is none.
inline QByteArray fileBytes(const QString &name) {
  QFile f(QDir::current().filePath(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

// A text in the lesson's code page, as the files hold it.
inline QByteArray cp1251(const QString &text) { return *codepage::encode(text); }

}  // namespace lesson_files
