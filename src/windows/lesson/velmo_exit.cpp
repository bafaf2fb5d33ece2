// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving the lesson: the confirmation, the answers report, the end of the program.
#include "windows/lesson/velmo.h"
#include "windows/lesson_place.h"

#include "model/answers_report.h"
#include "model/catalogue.h"
#include "model/config_flags.h"
#include "ui/text_file.h"
#include "model/session.h"
#include "ui/message_box.h"

#include <QDir>
#include <QCloseEvent>

void Velmo::Izhod_Click() {
  if (Greska_Otgowor1(2) != QStringLiteral("Yes")) return;
  const QString failure = Zapishi_Otgowori();
  const bool reported = failure.isEmpty() && Procheti_Nastrojka(flag::AnswersReport) != 0 && savingAllowed_;
  if (!failure.isEmpty()) {
    // The report holds the learner's answers: leaving without it is the learner's choice.
    const QStringList lines = {QStringLiteral("Отчетът с отговорите не е записан."), failure,
                               QStringLiteral("Желаете ли все пак изход от урока?")};
    if (showCatalogueMessage(messageBox_, lines, msgbox::YesNo | msgbox::Exclamation | msgbox::DefaultButton2) !=
        QStringLiteral("Yes"))
      return;
  }
  Q_EMIT lessonEnded(reported ? content_.Uslowie_L(0).count() - 1 : 0);
}

QString Velmo::Zapishi_Otgowori() {
  if (Procheti_Nastrojka(flag::AnswersReport) == 0) return {};
  // The folder as it was at start-up decides: a folder that is gone by now, or whose
  // medium was taken away, reads as no drive at all, and the report must not be skipped
  // without a word for that.
  if (!savingAllowed_) return {};
  const QString name = answers_report::name(Procheti_Nastrojka(flag::Scrambled) == 1);
  const int tasks = content_.Uslowie_L(0).count() - 1;
  const textfile::Result result =
      textfile::write(place_.folder.filePath(name), answers_report::compose(session_.answers, tasks));
  return result.ok ? QString() : result.error;
}

void Velmo::closeEvent(QCloseEvent *event) {
  // Closing the window is leaving the lesson: the same question, the same report.
  event->ignore();
  Izhod_Click();
}
