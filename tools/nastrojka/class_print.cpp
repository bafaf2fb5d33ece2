// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_print.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

using namespace class_answers;

namespace class_print {

namespace {

QFont fixedFont(int points, bool bold = false) {
  QFont font(QStringLiteral("Courier New"), points);
  font.setStyleHint(QFont::TypeWriter);
  font.setBold(bold);
  return font;
}

// What one answer prints: at most kMaxLines lines and kMaxCharacters characters, and
// a note when that is not all of it.
std::pair<QString, QString> printable(const QString &text) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r"));
  QString plain = QString(text).replace(breaks, QStringLiteral("\n"));
  const qsizetype lines = plain.count(QLatin1Char('\n')) + 1;
  qsizetype cut = qMin(plain.size(), qsizetype(kMaxCharacters));
  qsizetype line = 0;
  for (qsizetype i = 0; i < cut; ++i) {
    if (plain[i] == QLatin1Char('\n') && ++line == kMaxLines) {
      cut = i;
      break;
    }
  }
  if (cut == plain.size()) return {plain, QString()};
  const QString note = QStringLiteral("… Отговорът е по-дълъг (%1 знака, %2 реда): отпечатано е началото му. Целият е в "
                                      "таблицата CSV и в прозореца „Отговорите на класа“.")
                           .arg(text.size())
                           .arg(lines);
  return {plain.left(cut), note};
}

// One learner's pages as a document of the page's width.
void compose(QTextDocument &doc, const Learner &learner) {
  QTextCursor cursor(&doc);
  QTextCharFormat title;
  title.setFont(fixedFont(14, true));
  QTextCharFormat heading;
  heading.setFont(fixedFont(11, true));
  QTextCharFormat body;
  body.setFont(fixedFont(10));
  QTextCharFormat note;
  note.setFont(fixedFont(9));
  note.setFontItalic(true);
  QTextCharFormat warning = heading;
  warning.setForeground(QColor(0x9c, 0, 0));

  QTextBlockFormat spaced;
  spaced.setTopMargin(12);
  cursor.setBlockFormat(QTextBlockFormat());
  cursor.insertText(learner.name, title);
  cursor.insertBlock(QTextBlockFormat(), note);
  // The computer it was read on, unless the folder names its archive.
  cursor.insertText(learner.origin.isEmpty() || learner.folder.contains(learner.origin)
                        ? learner.folder
                        : learner.folder + QStringLiteral(" (компютър %1)").arg(learner.origin),
                    note);
  if (learner.answers.isEmpty()) {
    cursor.insertBlock(spaced, body);
    cursor.insertText(QStringLiteral("Няма отговори."), body);
  }
  for (auto it = learner.answers.cbegin(); it != learner.answers.cend(); ++it) {
    const Answer &a = it.value();
    cursor.insertBlock(spaced, heading);
    QString head = QStringLiteral("Задача %1 — %2").arg(it.key()).arg(a.sourceName());
    if (!a.file.isEmpty()) head += QStringLiteral(" %1").arg(a.file);
    if (a.time.isValid()) head += QStringLiteral(", %1").arg(a.time.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    if (!a.check.isEmpty()) head += QStringLiteral(" — проверка: %1").arg(a.check);
    cursor.insertText(head, heading);
    for (const QString &n : a.notes()) {
      // The author's solution stands out: it must not pass for the learner's work.
      const bool serious = a.source == Source::Saved && a.layout == Layout::AuthorsSolution && n == a.notes().constFirst();
      cursor.insertBlock(QTextBlockFormat(), serious ? warning : note);
      cursor.insertText(QStringLiteral("! ") + n, serious ? warning : note);
    }
    const auto [text, cut] = printable(a.text);
    QTextBlockFormat answerBlock;
    answerBlock.setLeftMargin(18);
    answerBlock.setTopMargin(4);
    cursor.insertBlock(answerBlock, body);
    cursor.insertText(text, body);
    if (!cut.isEmpty()) {
      cursor.insertBlock(QTextBlockFormat(), note);
      cursor.insertText(cut, note);
    }
  }
  if (!learner.unreadable.isEmpty()) {
    cursor.insertBlock(spaced, heading);
    cursor.insertText(QStringLiteral("Не са прочетени"), heading);
    for (const Unreadable &u : learner.unreadable) {
      cursor.insertBlock(QTextBlockFormat(), note);
      cursor.insertText(QStringLiteral("%1: %2").arg(u.file, u.reason), note);
    }
  }
}

}  // namespace

Printed print(const QList<Learner> &learners) {
  if (learners.isEmpty()) {
    Printed none;
    none.error = QStringLiteral("няма нито един ученик за печат");
    return none;
  }
  Printed printed = pdf_pages::print(
      QStringLiteral("Отговорите на класа"), int(learners.size()),
      [&](int i, QTextDocument &doc) { compose(doc, learners[i]); },
      [&](int i, int page, int pages) {
        return QStringLiteral("%1 — стр. %2 от %3 · ученик %4 от %5")
            .arg(learners[i].name)
            .arg(page)
            .arg(pages)
            .arg(i + 1)
            .arg(learners.size());
      },
      fixedFont(10));
  if (printed.pdf.isEmpty() && printed.error.startsWith(QStringLiteral("PDF излезе непълен")))
    printed.error = QStringLiteral("PDF излезе непълен (%1 страници за %2)").arg(printed.pages).arg(learnersCount(learners.size()));
  return printed;
}

bool write(const QString &path, const QList<Learner> &learners, QString *error) {
  return pdf_pages::write(path, print(learners), error);
}

}  // namespace class_print
