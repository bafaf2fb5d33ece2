// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf_pages.h"

#include "ui/text_file.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace pdf_pages {

Printed print(const QString &title, int parts, const Compose &compose, const Footer &footer, const QFont &font) {
  Printed printed;
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("nastrojka"));
    QPainter painter;
    if (!painter.begin(&writer)) {
      printed.error = QStringLiteral("PDF не може да бъде съставен (няма шрифтове или графична система)");
      return printed;
    }
    const qreal width = writer.width();
    QFont footerFont = font;
    footerFont.setPointSize(8);
    const qreal footerHeight = QFontMetricsF(footerFont, &writer).height() * 2;
    const qreal bodyHeight = writer.height() - footerHeight;
    bool first = true;
    for (int part = 0; part < parts; ++part) {
      QTextDocument doc;
      doc.documentLayout()->setPaintDevice(&writer);
      doc.setDocumentMargin(0);
      QTextOption wrap;
      wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      doc.setDefaultTextOption(wrap);
      doc.setDefaultFont(font);
      doc.setPageSize(QSizeF(width, bodyHeight));
      compose(part, doc);
      const int pages = doc.pageCount();
      for (int p = 0; p < pages; ++p) {
        if (!first && !writer.newPage()) {
          printed.error = QStringLiteral("страница %1 не може да бъде добавена").arg(printed.pages + 1);
          return printed;
        }
        first = false;
        painter.save();
        painter.translate(0, -p * bodyHeight);
        doc.drawContents(&painter, QRectF(0, p * bodyHeight, width, bodyHeight));
        painter.restore();
        painter.setFont(footerFont);
        painter.drawText(QRectF(0, bodyHeight, width, footerHeight), Qt::AlignRight | Qt::AlignBottom,
                         footer(part, p + 1, pages));
        ++printed.pages;
      }
    }
    if (!painter.end()) {
      printed.error = QStringLiteral("PDF не е завършен");
      return printed;
    }
  }
  if (printed.pages < parts || !bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF")) {
    printed.error = QStringLiteral("PDF излезе непълен (%1 страници)").arg(printed.pages);
    return printed;
  }
  printed.pdf = std::move(bytes);
  return printed;
}

bool write(const QString &path, const Printed &printed, QString *error) {
  if (printed.pdf.isEmpty()) {
    *error = QStringLiteral("Файлът „%1“ не е записан: %2.").arg(QDir::toNativeSeparators(path), printed.error);
    return false;
  }
  const textfile::Result written = textfile::writeOutput(path, printed.pdf);
  if (!written.ok) {
    *error = written.error + QLatin1Char('.');
    return false;
  }
  return true;
}

}  // namespace pdf_pages
