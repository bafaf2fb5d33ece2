// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

#include <functional>

class QTextDocument;

// The setup tool's printouts: documents laid out on A4 pages of a PDF, each part on
// pages of its own, with a line at the foot of every page.
namespace pdf_pages {

// The resolution the pages are laid out at, in dots per inch.
constexpr int kResolution = 300;

struct Printed {
  QByteArray pdf;  // empty when it could not be made
  int pages = 0;
  QString error;   // why, in Bulgarian
};

// Fills part `part` (from 0) into an empty document as wide as the page.
using Compose = std::function<void(int part, QTextDocument &doc)>;
// The line at the foot of page `page` of `pages` (from 1) of part `part`.
using Footer = std::function<QString(int part, int page, int pages)>;

// The PDF of `parts` parts, titled `title`. Each part is laid out alone, so that any
// number of parts prints, and a long part shifts no other part's pages.
Printed print(const QString &title, int parts, const Compose &compose, const Footer &footer, const QFont &font);

// Writes a printout through the safe write of the text-file layer: whole or not at all,
// never over a read-only file, into a read-only folder or through a symbolic link. False,
// with `error` set for the teacher, when it was not written.
bool write(const QString &path, const Printed &printed, QString *error);

}  // namespace pdf_pages
