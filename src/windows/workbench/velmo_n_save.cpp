// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the current task's work to a file in the lesson folder.
#include "windows/workbench/velmo_n.h"

#include <QDir>

#include "content/content_store.h"
#include "ui/message_box.h"
#include "model/catalogue.h"
#include "widgets/menus.h"
#include "ui/text_file.h"
#include "model/answer_file.h"

#include <QDir>
#include <QAction>
#include <QMenu>

// Writes the current task's condition, answer and solution fields to one file in the lesson
// folder. The file name is settled first. For the author's solution the task is then closed, which
// fills the solution field, and only afterwards are the fields read and written. Saving can also
// be barred altogether, with the reason attached to the menu entries.
void Velmo_n::mnu_ZapReshen_Click(int i) {
  Opredeli_Ime();
  if (!List_Un[1]->isEnabled()) List_Un[1]->setEnabled(true);
  if (i == answer_file::AuthorsSolution) {
    const int k = Tekusha_Zadacha;
    if (k >= 1) content_.Wremena(1).setItemGrowing(k, QStringLiteral("0"));
    // Has to come before showFinished(): Pokavi_Reshenie() returns at once while the entry still
    // takes answers, and the solution field would then be saved as it stood.
    Text_Un[0]->setReadOnly(true);
    releaseAnswerViewer();
    showFinished();
    Q_EMIT answersSettled();
  }
  Zapishi_Fajl(qint16(i));
}

void Velmo_n::forbidSaving() {
  const QString why = QStringLiteral(
      "Записът е забранен: отговорите не се записват, когато урокът е пуснат от RAM диск, CD или мрежова папка.\n"
      "Пуснете урока от флашка или от диска на компютъра.");
  menus::setMenuEnabled(zap_resheshenie, false);
  for (QAction *item : {zap_resheshenie->menuAction(), mnu_ZapReshen[1], mnu_ZapReshen[2], mnu_ZapReshen[3]})
    menus::explain(item, why);
}

void Velmo_n::Opredeli_Ime() { Ime_Fajl = answer_file::name(content_.lessonIdentity(), Tekusha_Zadacha); }

void Velmo_n::Zapishi_Fajl(qint16 m) {
  const QString text = answer_file::contents(m, Text_Un[2]->text(), Text_Un[0]->text(), Text_Un[3]->text());
  // The new file replaces the old one only once it is whole; a failure is told.
  const textfile::Result result = textfile::write(folder_.filePath(Ime_Fajl), text);
  if (!result.ok) {
    messageBox_.show(catalogue::title(), result.error, msgbox::OkOnly | msgbox::Exclamation, catalogue::kHelpContext);
  }
}
