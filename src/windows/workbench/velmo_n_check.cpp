// SPDX-License-Identifier: GPL-3.0-or-later
// "Провери": the learner's program checked on its task's examples, on a thread of its own.
#include "windows/workbench/velmo_n.h"

#include "content/content_store.h"
#include "model/config_flags.h"

#include <QAction>
#include <QMetaObject>

Velmo_n::~Velmo_n() {
  // A given-up check ends within milliseconds: its compiler or program is killed.
  for (const std::unique_ptr<CheckRun> &run : checks_) run->cancelled = true;
  for (const std::unique_ptr<CheckRun> &run : checks_) {
    if (run->thread.joinable()) run->thread.join();
  }
}

void Velmo_n::offerCheck() {
  const int k = Tekusha_Zadacha;
  const ContentStore &content = content_;
  const bool on = Procheti_Nastrojka(flag::NoProgramCheck) == 0 && programcheck::unavailable().isEmpty();
  bool lessonHasExamples = false;
  for (int i = content.Primeri.first(); on && i <= content.Primeri.last(); ++i) lessonHasExamples |= !content.Primeri(i).isEmpty();
  const bool taskHasExamples = on && k >= 1 && content.Primeri.contains(k) && !content.Primeri(k).isEmpty();
  mnu_Proweri->setVisible(taskHasExamples);
  // A task whose time is up takes no answers, even before its clock's tick locks the entry.
  mnu_Proweri->setEnabled(taskHasExamples && !Text_Un[0]->isReadOnly() && content.Wremena(1).number(k) > 0);
  // The field stays in its place from task to task where the lesson checks programs at all.
  Proverka->setVisible(lessonHasExamples);
}

void Velmo_n::mnu_Proweri_Click() {
  const int k = Tekusha_Zadacha;
  offerCheck();
  if (!mnu_Proweri->isVisible() || !mnu_Proweri->isEnabled()) return;
  cancelCheck();
  auto run = std::make_unique<CheckRun>();
  run->id = ++lastCheck_;
  currentCheck_ = run->id;
  Proverka->setText(QStringLiteral("Проверява се…"));

  CheckRun *r = run.get();
  const QString answer = Text_Un[0]->text();
  const TaskExamples examples = content_.Primeri(k);
  const programcheck::Settings settings = checkSettings_;
  checks_.push_back(std::move(run));
  // The thread keeps copies only: the answer as it stood, the examples, the settings.
  r->thread = std::thread([this, r, answer, examples, settings] {
    const programcheck::Result result = programcheck::check(answer, examples, &r->cancelled, settings);
    const QString verdict = programcheck::report(result, settings.run);
    QMetaObject::invokeMethod(this, [this, id = r->id, verdict] { checkEnded(id, verdict); }, Qt::QueuedConnection);
  });
}

void Velmo_n::cancelCheck() {
  for (const std::unique_ptr<CheckRun> &run : checks_) run->cancelled = true;
  if (currentCheck_ != 0) Proverka->setText({});
  currentCheck_ = 0;
}

void Velmo_n::checkEnded(quint64 id, const QString &verdict) {
  for (auto it = checks_.begin(); it != checks_.end(); ++it) {
    if ((*it)->id != id) continue;
    (*it)->thread.join();  // it has said its last word
    checks_.erase(it);
    break;
  }
  if (id != currentCheck_) return;
  currentCheck_ = 0;
  Proverka->setText(verdict);
  Q_EMIT checkShown();
}
