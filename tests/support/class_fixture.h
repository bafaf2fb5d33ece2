// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content/item_list.h"
#include "model/answer_file.h"
#include "model/answers_report.h"
#include "model/class_answers.h"
#include "model/config_record.h"
#include "ui/code_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

// A class of learners' lesson folders as the lesson leaves them, for reading them back.
namespace classfixture {

inline QByteArray cp1251(const QString &text) { return *codepage::encode(text); }
inline QByteArray utf8WithMark(const QString &text) { return QByteArray("\xEF\xBB\xBF") + text.toUtf8(); }

inline void put(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
}

// The answers report the lesson writes on exit for these answers.
inline QString report(const QMap<int, QString> &answers) {
  ItemList list(QStringList(99, QStringLiteral(" ")));
  for (auto it = answers.cbegin(); it != answers.cend(); ++it) list.setItemGrowing(it.key(), it.value());
  return answers_report::compose(list, 35);
}

// Five learners' folders in `folder`: saved answers in both code pages and all three
// layouts (ivan-8b, maria, whose folder has the configuration: 8 tasks offered), a
// report only (petar), no answers (nikol), and files that are not the lesson's beside
// one that is (hostile).
inline void writeClass(const QString &folder, const class_answers::Lesson &lesson) {
  using answer_file::contents;
  auto in = [&](const QString &learner, const QString &file) -> QString { return folder + QLatin1Char('/') + learner + QLatin1Char('/') + file; };
  put(in(QStringLiteral("ivan-8b"), QStringLiteral("TAMBO_01.TXT")),
      cp1251(contents(answer_file::AnswerOnly, {}, QStringLiteral("Рефлексивна; \"антисиметрична\""), {})));
  put(in(QStringLiteral("ivan-8b"), QStringLiteral("TAMBO_03.TXT")),
      utf8WithMark(contents(answer_file::ConditionAndAnswer, lesson.conditions[3], QStringLiteral("a ≤ b\r\nα < β"), {})));
  put(in(QStringLiteral("ivan-8b"), QStringLiteral("otgovori@urok.invalid")),
      cp1251(report({{1, QStringLiteral("Рефлексивна; \"антисиметрична\"")}, {8, QStringLiteral("само в отчета")}})));
  put(in(QStringLiteral("maria"), QStringLiteral("TAMBO_02.TXT")),
      utf8WithMark(contents(answer_file::AuthorsSolution, {}, {}, lesson.solutions[2])));
  put(in(QStringLiteral("maria"), QStringLiteral("TAMBO_04.TXT")), cp1251(contents(answer_file::AnswerOnly, {}, QStringLiteral("мехурчето"), {})));
  put(in(QStringLiteral("petar"), QStringLiteral("kodirani.otgovori@urok.invalid")),
      cp1251(report({{2, QStringLiteral("първи ред\r\nЗадача 1\r\nвтори ред")}, {5, QStringLiteral("последен отговор")}})));
  put(in(QStringLiteral("nikol"), QStringLiteral("TAMBO.UFG")), QByteArray(600, '\0'));
  // The configuration the lesson ran with: 8 tasks offered.
  config::Record records[config::kRecordCount]{};
  records[0].number = 8;
  config::setCodedText(records[3], lesson.identity);
  QByteArray configuration;
  for (const config::Record &r : records) configuration += config::bytesOf(r);
  put(in(QStringLiteral("maria"), lesson.identity + QStringLiteral(".UFG")), configuration);
  put(in(QStringLiteral("hostile"), QStringLiteral("TAMBO_05.TXT")), QByteArray("\x7f" "ELF\x00\x01", 6));
  put(in(QStringLiteral("hostile"), QStringLiteral("TAMBO_06.TXT")), QByteArray(class_answers::kMaxFileBytes + 1, 'a'));
  put(in(QStringLiteral("hostile"), QStringLiteral("DROBI_01.TXT")), cp1251(QStringLiteral("друг урок")));
  put(in(QStringLiteral("hostile"), QStringLiteral("TAMBO_99.TXT")), cp1251(QStringLiteral("няма такава задача")));
  put(in(QStringLiteral("hostile"), QStringLiteral("TAMBO_07.TXT")), cp1251(QStringLiteral("истински отговор")));
}

}  // namespace classfixture
