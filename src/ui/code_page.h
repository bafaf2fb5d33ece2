// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The single-byte code page of the lesson's files (Windows-1251, Cyrillic).
namespace codepage {

// The bytes of `text` in the code page, or nothing when a character does not fit.
std::optional<QByteArray> encode(const QString &text);

// The characters of single-byte text in the code page.
QString decode(const QByteArray &bytes);

}  // namespace codepage
