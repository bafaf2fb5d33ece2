// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the lesson window and the session values it prepares.
#include "windows/lesson/velmo.h"
#include "windows/lesson_place.h"

#include "content/leading_number.h"
#include "model/config_flags.h"
#include "model/lists.h"
#include "ui/drive_type.h"
#include "widgets/menus.h"
#include "ui/numbers.h"
#include "model/session.h"

#include <QDir>



void Velmo::Form_Load() {
  ContentStore &content = content_;

  Broj_Impulsi = 0;
  Broj_Tochki = toInt16(content.Plan_Velmo(0).count() - 1);

  Zapomni_Proporcii();
  Zaredi_Nastrojki();

  // Saving is allowed only from a removable or fixed drive, where nobody else's files
  // mix with the learner's; the user's own lesson folder is the user's alone also on a
  // network home.
  const int type = Tip_Ustrojstwo();
  savingAllowed_ = drive::savingAllowed(type) || (place_.ownFolder && type == drive::Network);

  Prilozhi_Nastrojki();

  // Per-point viewing times, in seconds, from Wremena(2).
  Wreme_Tochki[0] = 0;
  const int points = qMin<int>(Broj_Tochki, kMaxPoints);
  for (int i = 1; i <= points; ++i) {
    Minati_Tochki[i] = 0;
    Wreme_Tochki[i] = toInt16(roundHalfEven(content.Wremena(2).number(i)));
  }
  Minati_Tochki[0] = quint8(qMax(0, points));

  if (Procheti_Nastrojka(flag::WorkbenchAfterEachPoint) == 0) mnu_Wyprosi->setEnabled(false);

  setWindowTitle(composeTitle());

  Nastroi_Lenti();

  Iztochnik_Kartina = 0;
  Postroi_Plan();

  session_.setRecordedTask(0);
}

int Velmo::Procheti_Nastrojka(int n) const { return session_.flags.value(n); }

int Velmo::Tip_Ustrojstwo() const { return place_.driveType(place_.folder.path()); }

QString Velmo::composeTitle() const {
  // The version is stored in hundredths: 250 becomes 2.5.
  const double version = leadingNumber(List_Ur3.value(settings::Version)) / 100.0;
  return kDesignCaption + QStringLiteral(" ") + content_.Plan_Velmo(0).value(0) +
         QStringLiteral("  Версия ") + learnerNumber(version) + QStringLiteral(" от ") + List_Ur3.value(settings::Date);
}
