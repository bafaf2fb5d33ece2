// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/viewers/velmo_zad.h"

#include "model/answer_limit.h"
#include "model/appearance_list.h"
#include "model/session.h"
#include "widgets/colour.h"
#include "widgets/controls.h"
#include "widgets/form_area.h"
#include "widgets/twips.h"

#include <QListWidget>

Velmo_Zad::Velmo_Zad(Session &session) : session_(session) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Изберете желана стойност за размер на шрифта"));
  form = new FormArea(11715, 6915, this);
  setCentralWidget(form);

  List_font = controls::listBox(form, QStringLiteral("Размер на шрифта"), QStringLiteral(" Изберете желан размер на шрифта"));
  controls::place(List_font, 120, 120, 1815, 330);
  colour::setBackground(List_font, colour::rgb(0, 192, 0));
  List_font->setFont(QFont(QStringLiteral("Arial"), 12));
  for (int size = 10; size <= 40; size += 2) List_font->addItem(QString::number(size));
  connect(List_font, &ListBox::chosen, this, &Velmo_Zad::List_font_Click);

  Obsho_Pole = controls::textBox(form, QStringLiteral("Текст"), QStringLiteral("Настройте размерите на цялата форма чрез мишката"));
  controls::place(Obsho_Pole, 120, 600, 11500, 6315);
  colour::setBackground(Obsho_Pole, colour::rgb(0, 128, 0));
  connect(Obsho_Pole, &QPlainTextEdit::textChanged, this, [this] {
    if (editing()) Q_EMIT edited(Obsho_Pole->text());
  });
  resize(form->sizeHint());

  // Start-up: the size after the selected one (none is selected yet: the first), the
  // colours of the appearance list.
  QFont font = Obsho_Pole->font();
  font.setPointSize(List_font->item(controls::selectedRow(List_font) + 1)->text().toInt());
  Obsho_Pole->setFont(font);
  const ItemList &look = session_.look;
  colour::setBackground(Obsho_Pole, appearance::colourEntry(look, appearance::TextBackground));
  colour::setForeground(Obsho_Pole, appearance::colourEntry(look, appearance::TextColour));
  colour::setBackground(form, appearance::colourEntry(look, appearance::FormColour));
  Orazmeri_Pole();
}

Velmo_Zad::~Velmo_Zad() = default;

void Velmo_Zad::Orazmeri_Pole() {
  const double r = double(roundHalfEven(controls::twipsGeometry(List_font).height() * 4));
  const QRectF field = controls::twipsGeometry(Obsho_Pole);
  const double outerWidth = twips::fromPixels(frameGeometry().width());
  const double outerHeight = twips::fromPixels(frameGeometry().height());
  const double height = outerHeight > r ? std::floor(outerHeight - r) : field.height();
  controls::place(Obsho_Pole, field.x(), field.y(), std::floor(0.95 * outerWidth), height);
}

void Velmo_Zad::List_font_Click() {
  const int i = controls::selectedRow(List_font);
  if (i < 0) return;  // nothing chosen: nothing to apply
  const QString size = List_font->item(i)->text();
  QFont font = Obsho_Pole->font();
  font.setPointSize(size.toInt());
  Obsho_Pole->setFont(font);
  session_.setFontSize(size, i);
}

void Velmo_Zad::showText(const QString &text, bool editable) {
  Obsho_Pole->setReadOnly(true);
  // What is edited here is an answer: the answer field's limit holds here too.
  Obsho_Pole->setMaxLength(editable ? answer_limit::kCharacters : 0, answer_limit::reached());
  Obsho_Pole->setText(text);
  controls::selectRow(List_font, session_.fontSizeRow());
  if (!editable) return;
  Obsho_Pole->setReadOnly(false);
  Obsho_Pole->moveCursor(QTextCursor::End);
  // The learner opened it to go on typing: the keys go to the text, not to the sizes.
  Obsho_Pole->setFocus();
}

void Velmo_Zad::applyLook(const appearance::Look &look) {
  colour::setBackground(form, look.form);
  colour::setBackground(Obsho_Pole, look.textBackground);
  colour::setForeground(Obsho_Pole, look.textColour);
}

bool Velmo_Zad::editing() const { return !Obsho_Pole->isReadOnly(); }

void Velmo_Zad::follow(const QString &text) { Obsho_Pole->follow(text); }

void Velmo_Zad::stopEditing() { Obsho_Pole->setReadOnly(true); }

void Velmo_Zad::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  Orazmeri_Pole();
}
