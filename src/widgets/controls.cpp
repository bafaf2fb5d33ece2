// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/controls.h"

#include <QKeyEvent>

#include "ui/list_order.h"
#include "widgets/twips.h"

#include <QListWidget>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>
#include <QPixmap>
#include <QTextCursor>
#include <QTextDocument>

TextBox::TextBox(QWidget *parent) : QPlainTextEdit(parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setTabChangesFocus(true);
}

namespace {

// A field's text with one character for each line break, as the cursor counts them.
// (The plain-text reading would turn no-break spaces into plain ones.)
QString shownText(const QTextDocument *document) {
  QString raw = document->toRawText();
  raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return raw;
}

QString shownForm(const QString &text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

}  // namespace

void TextBox::setText(const QString &text) { setPlainText(shownForm(text)); }

QString TextBox::text() const {
  return shownText(document()).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TextBox::follow(const QString &text) {
  const QString now = shownText(document());
  const QString wanted = shownForm(text);
  if (now == wanted) return;
  qsizetype head = 0;
  const qsizetype shorter = qMin(now.size(), wanted.size());
  while (head < shorter && now[head] == wanted[head]) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head && now[now.size() - 1 - tail] == wanted[wanted.size() - 1 - tail]) ++tail;
  QTextCursor change(document());
  change.setPosition(int(head));
  change.setPosition(int(now.size() - tail), QTextCursor::KeepAnchor);
  change.insertText(wanted.mid(head, wanted.size() - head - tail));
}

void TextBox::setMaxLength(qsizetype characters, const QString &notice) {
  maxLength_ = qMax(qsizetype(0), characters);
  notice_ = notice;
}

qsizetype TextBox::length() const { return document()->characterCount() - 1; }

qsizetype TextBox::room() const {
  const QTextCursor cursor = textCursor();
  const qsizetype selected = cursor.selectionEnd() - cursor.selectionStart();
  return qMax(qsizetype(0), maxLength_ - (length() - selected));
}

std::optional<QString> TextBox::cutToFit(const QString &text) {
  if (maxLength_ == 0 || isReadOnly()) return std::nullopt;
  const QString shown = shownForm(text);
  const qsizetype fits = room();
  if (shown.size() <= fits) return std::nullopt;
  qsizetype cut = fits;
  // Half a character outside the basic plane is none.
  if (cut > 0 && shown.at(cut - 1).isHighSurrogate()) --cut;
  tellFull();
  return shown.left(cut);
}

void TextBox::tellFull() {
  if (!notice_.isEmpty()) QToolTip::showText(mapToGlobal(cursorRect().bottomLeft()), notice_, this, QRect(), 6000);
  Q_EMIT limitReached();
}

void TextBox::keyPressEvent(QKeyEvent *event) {
  if (maxLength_ > 0 && !isReadOnly()) {
    qsizetype inserted = 0;
    const QString text = event->text();
    if (event == QKeySequence::InsertParagraphSeparator || event == QKeySequence::InsertLineSeparator) {
      inserted = 1;
    } else if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0).isSurrogate()) &&
               (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != Qt::ControlModifier) {
      inserted = text.size();
    }
    if (inserted > room()) {
      event->accept();
      tellFull();
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TextBox::insertFromMimeData(const QMimeData *source) {
  const std::optional<QString> cut = source && source->hasText() ? cutToFit(source->text()) : std::nullopt;
  if (!cut) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  textCursor().insertText(*cut);
  ensureCursorVisible();
}

void TextBox::inputMethodEvent(QInputMethodEvent *event) {
  const std::optional<QString> cut = cutToFit(event->commitString());
  if (!cut) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent shortened(event->preeditString(), event->attributes());
  shortened.setCommitString(*cut, event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&shortened);
  event->accept();
}

void TextBox::focusInEvent(QFocusEvent *event) {
  QPlainTextEdit::focusInEvent(event);
  Q_EMIT focused();
}

PictureBox::PictureBox(QWidget *parent) : QLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::TabFocus);
}

void PictureBox::setPicture(const Picture &picture) {
  picture_ = picture;
  if (picture.isEmpty()) clear();
  else setPixmap(QPixmap::fromImage(picture.image()));
}

void PictureBox::mousePressEvent(QMouseEvent *event) {
  QLabel::mousePressEvent(event);
  event->accept();  // the click is the picture's, not the window's behind it
  Q_EMIT clicked(event->button());
}

void PictureBox::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      Q_EMIT clicked(Qt::LeftButton);
      return;
    default:
      QLabel::keyPressEvent(event);
  }
}

ShapeBar::ShapeBar(QWidget *parent) : QFrame(parent) {
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(true);
}

namespace controls {

namespace {
constexpr const char *kTwipsProperty = "velmoTwips";
}

void place(QWidget *w, double left, double top, double width, double height) {
  w->setProperty(kTwipsProperty, QRectF(left, top, width, height));
  w->setGeometry(twips::toPixels(left, top, width, height));
}

QRectF twipsGeometry(const QWidget *w) {
  const QVariant v = w->property(kTwipsProperty);
  if (v.isValid()) return v.toRectF();
  const QRect g = w->geometry();
  return QRectF(twips::fromPixels(g.x()), twips::fromPixels(g.y()), twips::fromPixels(g.width()),
                twips::fromPixels(g.height()));
}

void setTwipsWidth(QWidget *w, double width) {
  const QRectF g = twipsGeometry(w);
  place(w, g.x(), g.y(), width, g.height());
}

void setTwipsHeight(QWidget *w, double height) {
  const QRectF g = twipsGeometry(w);
  place(w, g.x(), g.y(), g.width(), height);
}

void describe(QWidget *w, const QString &name, const QString &tooltip) {
  w->setAccessibleName(name);
  if (!tooltip.isEmpty()) {
    w->setToolTip(tooltip);
    w->setAccessibleDescription(tooltip.trimmed());
  }
}

QLabel *label(QWidget *parent, const QString &text, const QString &tooltip) {
  auto *l = new QLabel(text, parent);
  if (!tooltip.isEmpty()) {
    l->setToolTip(tooltip);
    l->setAccessibleDescription(tooltip.trimmed());
  }
  return l;
}

TextBox *textBox(QWidget *parent, const QString &name, const QString &tooltip) {
  auto *t = new TextBox(parent);
  describe(t, name, tooltip);
  return t;
}

ListBox *listBox(QWidget *parent, const QString &name, const QString &tooltip) {
  auto *l = new ListBox(parent);
  describe(l, name, tooltip);
  return l;
}

int selectedRow(const QListWidget *list) {
  const QModelIndexList rows = list->selectionModel()->selectedIndexes();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void selectRow(QListWidget *list, int row) {
  if (row < 0 || row >= list->count()) {
    list->clearSelection();
    return;
  }
  list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void insertSorted(QListWidget *list, const QString &text) {
  int pos = list->count();
  for (int i = 0; i < list->count(); ++i) {
    if (sortsBefore(text, list->item(i)->text())) {
      pos = i;
      break;
    }
  }
  list->insertItem(pos, text);
}

QStringList entries(const QListWidget *list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out.append(list->item(i)->text());
  return out;
}

std::array<float, 4> shareOf(const QWidget *w, double scaleWidth, double scaleHeight) {
  const auto sw = float(scaleWidth);
  const auto sh = float(scaleHeight);
  const QRectF g = twipsGeometry(w);
  return {sw / float(g.x()), sh / float(g.y()), sw / float(g.width()), sh / float(g.height())};
}

void placeByShare(QWidget *w, const std::array<float, 4> &p, double scaleWidth, double scaleHeight) {
  const auto sw = float(scaleWidth);
  const auto sh = float(scaleHeight);
  place(w, sw / p[0], sh / p[1], sw / p[2], sh / p[3]);
}

void setFont(QWidget *w, const QString &family, std::optional<double> pointSize) {
  QFont font = w->font();
  if (!family.isEmpty()) font.setFamily(family);
  if (pointSize) font.setPointSizeF(*pointSize);
  w->setFont(font);
}

}  // namespace controls
