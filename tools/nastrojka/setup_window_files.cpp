// SPDX-License-Identifier: GPL-3.0-or-later
// The setup window's files: configuration files, profiles, and closing with changes.
#include "model/config_record.h"
#include "setup_window.h"

#include "lesson_print.h"

#include "startup/lesson_folder.h"
#include "ui/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStringDecoder>

namespace {

const QString kFileFilter = QStringLiteral("Конфигурационен файл на урок (*.UFG *.ufg);;Всички файлове (*)");
const QString kProfileFilter = QStringLiteral("Профил (*.ini);;Всички файлове (*)");

QString bullets(const QStringList &lines) {
  QString out;
  for (const QString &l : lines) out += QStringLiteral("\n• ") + l;
  return out;
}

}  // namespace

void SetupWindow::refuse(const QString &why) {
  platform_.messageBox->show(boxTitle(), why, msgbox::OkOnly | msgbox::Critical, 0);
  say(why);
}

QString SetupWindow::installCommand(const QString &file, const QString &machineWide, bool withSudo) {
  const QString install = QStringLiteral("install -D -m 644 %1 %2").arg(file, machineWide);
  return withSudo ? QStringLiteral("sudo ") + install : QStringLiteral("su - -c '%1'").arg(install);
}

void SetupWindow::showMachineNotice(const QString &copy) {
  const QString where = QDir::toNativeSeparators(machineWide_);
  QString text;
  if (readOnlyPath_.isEmpty()) {
    text = QStringLiteral("Това е настройката за всички потребители на компютъра: %1. Урокът, пуснат от менюто, "
                          "чете нея; всеки неин запис важи за всички.")
               .arg(where);
  } else {
    const QString file = copy.isEmpty() ? QStringLiteral("/път/до/") + QFileInfo(machineWide_).fileName() : copy;
    text = QStringLiteral("Урокът на този компютър следва настройката за всички потребители: %1. Само администратор "
                          "може да я промени, затова тук тя е само за четене. Запишете променено копие с "
                          "„Файл → Запиши като…“; администраторът го слага за всички с командата\n"
                          "    %2\nили, където има sudo,\n    %3")
               .arg(where, installCommand(file, machineWide_, false), installCommand(file, machineWide_, true));
  }
  machineNotice->setText(text);
  machineNotice->show();
}

void SetupWindow::openUserFolder(const QString &home, const QString &defaultConfiguration, const QString &lessonIdentity,
                                 const QString &machineWide) {
  const QString error = lessonfolder::enter(home, defaultConfiguration, machineWide);
  const QString toRead = lessonfolder::configurationToRead(machineWide, lessonIdentity);
  if (toRead == machineWide) {
    // The administrator's file decides; a user who cannot replace it saves copies to the
    // home folder (the lesson folder would set a copy aside).
    const QFileInfo file(machineWide);
    const QFileInfo folder(file.absolutePath());
    const bool replaceable = folder.isWritable() && !textfile::markedReadOnly(folder) &&
                             (!file.exists() || !textfile::markedReadOnly(file));
    machineWide_ = machineWide;
    readOnlyPath_ = replaceable ? QString() : machineWide;
    saveFolder_ = QFileInfo(home).isDir() ? home : QDir::homePath();
    showMachineNotice({});
    openFile(machineWide);
    if (!error.isEmpty()) say(status() + QLatin1Char(' ') + error);
    return;
  }
  if (!error.isEmpty()) {
    refuse(error + QStringLiteral("\nНастройката не се отваря от папката на урока. Запишете я с „Файл → Запиши като…“ там, "
                                  "откъдето урокът ще я чете."));
    return;
  }
  if (QFile::exists(toRead)) openFile(toRead);
}

void SetupWindow::setPath(const QString &path) {
  path_ = path;
  QString name = path.isEmpty() ? QStringLiteral("нова настройка") : QFileInfo(path).fileName();
  if (readOnly()) name += QStringLiteral(" (само за четене)");
  setWindowTitle(QStringLiteral("%1[*] — Настройка на урока").arg(name));
}

void SetupWindow::newConfiguration() {
  QFile template_(QStringLiteral(":/nastrojka/classroom.ini"));
  nastrojka::Profile p;
  if (template_.open(QIODevice::ReadOnly)) {
    const nastrojka::Parsed parsed = nastrojka::parse(QString::fromUtf8(template_.readAll()));
    if (parsed.profile) p = *parsed.profile;
  }
  fill(p);
  setPath({});
  say(QStringLiteral("Нова настройка: всичко е включено, времената са за истински урок. Запишете я с „Запиши“."));
}

bool SetupWindow::openFile(const QString &path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    const QString why = QStringLiteral("Файлът „%1“ не може да се прочете: %2")
                            .arg(QDir::toNativeSeparators(path), textfile::unreadableReason(path, in.errorString()));
    refuse(why);
    return false;
  }
  const QByteArray bytes = in.read(config::kFileSize + 1);
  if (bytes.size() != config::kFileSize) {
    const QString why = QStringLiteral("„%1“ не е конфигурационен файл на урок: има %2 байта вместо %3. Нищо не е отворено.")
                            .arg(QDir::toNativeSeparators(path)).arg(qMax(in.size(), qint64(bytes.size()))).arg(config::kFileSize);
    refuse(why);
    return false;
  }
  QStringList notes;
  const nastrojka::Profile p = nastrojka::profileOf(bytes, &notes);
  if (!notes.isEmpty()) {
    // A damaged file can hold hundreds of such things: the box names a few and keeps the
    // whole list behind its details button, so that its question stays on the screen.
    constexpr int kShown = 3;
    const QString more = notes.size() > kShown
                             ? QStringLiteral("\n… и още %1 (всички са в подробностите)").arg(notes.size() - kShown)
                             : QString();
    const msgbox::Button answer = platform_.messageBox->showWithDetails(
        boxTitle(),
        QStringLiteral("Файлът „%1“ съдържа данни, които прозорецът не може да покаже. Ако го запишете, те ще се загубят:%2%3\n\n"
                       "Да се отвори ли все пак?")
            .arg(QDir::toNativeSeparators(path), bullets(notes.mid(0, kShown)), more),
        notes.size() > kShown ? notes.join(QLatin1Char('\n')) : QString(), msgbox::YesNo | msgbox::Exclamation | msgbox::DefaultButton2);
    if (answer != msgbox::Yes) {
      say(QStringLiteral("„%1“ не е отворен.").arg(QDir::toNativeSeparators(path)));
      return false;
    }
  }
  fill(p);
  setPath(path);
  say((readOnly() ? QStringLiteral("Отворен е „%1“, само за четене.") : QStringLiteral("Отворен е „%1“."))
          .arg(QDir::toNativeSeparators(path)));
  return true;
}

bool SetupWindow::saveTo(const QString &path) {
  const std::optional<nastrojka::Profile> p = profile();
  if (!p) return refuseInvalid();
  // A configuration this lesson will not open is saved only when the teacher says so.
  const QString wontOpen = nastrojka::wontOpen(facts_, p->identity, QFileInfo(path).fileName());
  if (!wontOpen.isEmpty()) {
    const msgbox::Button answer = platform_.messageBox->show(
        boxTitle(), wontOpen + QStringLiteral("\n\nДа се запише ли все пак?"),
        msgbox::YesNo | msgbox::Exclamation | msgbox::DefaultButton2, 0);
    if (answer != msgbox::Yes) {
      say(QStringLiteral("Настройката не е записана."));
      return false;
    }
  }
  const QByteArray bytes = nastrojka::fileOf(*p);
  const textfile::Result written = textfile::writeBytes(path, bytes);
  if (!written.ok) {
    const QString why = written.error + QStringLiteral(". Ако там имаше по-ранен файл, той е непокътнат.");
    refuse(why);
    return false;
  }
  base_ = *p;
  changed_ = false;
  setWindowModified(false);
  setPath(path);
  say(QStringLiteral("Записан е „%1“ (%2 байта).").arg(QDir::toNativeSeparators(path)).arg(bytes.size()));
  if (!readOnlyPath_.isEmpty()) showMachineNotice(QFileInfo(path).absoluteFilePath());
  return true;
}

bool SetupWindow::openProfile(const QString &path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    const QString why = QStringLiteral("Профилът „%1“ не може да се прочете: %2")
                            .arg(QDir::toNativeSeparators(path), textfile::unreadableReason(path, in.errorString()));
    refuse(why);
    return false;
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(in.readAll());
  const nastrojka::Parsed parsed = utf8.hasError() ? nastrojka::Parsed{std::nullopt, {QStringLiteral("профилът не е текст в UTF-8")}, {}}
                                                   : nastrojka::parse(text);
  if (!parsed.profile) {
    const QString why = QStringLiteral("Профилът „%1“ не е зареден:%2").arg(QDir::toNativeSeparators(path), bullets(parsed.errors.mid(0, 10)));
    platform_.messageBox->show(boxTitle(), why, msgbox::OkOnly | msgbox::Critical, 0);
    say(QStringLiteral("Профилът „%1“ не е зареден.").arg(QDir::toNativeSeparators(path)));
    return false;
  }
  fill(*parsed.profile);
  // The configuration now differs from the file the window edits until it is saved.
  markChanged();
  say(QStringLiteral("Зареден е профилът „%1“. Запишете настройката с „Запиши“.%2")
          .arg(QDir::toNativeSeparators(path), parsed.warnings.isEmpty() ? QString() : QStringLiteral(" Внимание: ") + parsed.warnings.join(QStringLiteral("; "))));
  return true;
}

bool SetupWindow::saveProfile(const QString &path) {
  const std::optional<nastrojka::Profile> p = profile();
  if (!p) return refuseInvalid();
  const textfile::Result written = textfile::writeBytes(path, nastrojka::format(*p).toUtf8());
  if (!written.ok) {
    const QString why = written.error + QLatin1Char('.');
    refuse(why);
    return false;
  }
  say(QStringLiteral("Записан е профилът „%1“.").arg(QDir::toNativeSeparators(path)));
  return true;
}

bool SetupWindow::printLesson(const QString &path, bool forTeacher) {
  const lesson_print::For who = forTeacher ? lesson_print::For::Teacher : lesson_print::For::Learner;
  const pdf_pages::Printed printed = lesson_print::print(content_, who);
  QString why;
  if (!pdf_pages::write(path, printed, &why)) {
    refuse(why);
    return false;
  }
  say(QStringLiteral("Записан е „%1“: %2, %3 страници.")
          .arg(QDir::toNativeSeparators(path), lesson_print::titleOf(who))
          .arg(printed.pages));
  return true;
}

void SetupWindow::chooseAndPrintLesson(bool forTeacher) {
  const QString name = forTeacher ? QStringLiteral("урок-за-учителя.pdf") : QStringLiteral("урок-за-ученика.pdf");
  const QString path = platform_.chooseFile(forTeacher ? QStringLiteral("Печат на урока за учителя") : QStringLiteral("Печат на урока"),
                                            QDir(QDir::currentPath()).filePath(name), QStringLiteral("PDF (*.pdf)"), true);
  if (!path.isEmpty()) printLesson(path, forTeacher);
}

bool SetupWindow::save() {
  if (path_.isEmpty() || readOnly()) return saveAs();
  return saveTo(path_);
}

bool SetupWindow::saveAs() {
  const std::optional<nastrojka::Profile> p = profile();
  if (!p) return refuseInvalid();
  const QString folder = readOnly() ? saveFolder_ : path_.isEmpty() ? QDir::currentPath() : QFileInfo(path_).absolutePath();
  const QString suggested = QDir(folder).filePath(p->identity + QStringLiteral(".UFG"));
  const QString path = platform_.chooseFile(QStringLiteral("Запис на конфигурационния файл"), suggested, kFileFilter, true);
  if (path.isEmpty()) {
    say(QStringLiteral("Настройката не е записана."));
    return false;
  }
  return saveTo(path);
}

void SetupWindow::chooseAndOpen() {
  if (!maybeSave()) return;
  const QString path = platform_.chooseFile(QStringLiteral("Отваряне на конфигурационен файл"),
                                            path_.isEmpty() ? QDir::currentPath() : path_, kFileFilter, false);
  if (!path.isEmpty()) openFile(path);
}

void SetupWindow::chooseAndOpenProfile() {
  if (!maybeSave()) return;
  const QString path = platform_.chooseFile(QStringLiteral("Отваряне на профил"), QDir::currentPath(), kProfileFilter, false);
  if (!path.isEmpty()) openProfile(path);
}

void SetupWindow::chooseAndSaveProfile() {
  const std::optional<nastrojka::Profile> p = profile();
  if (!p) {
    refuseInvalid();
    return;
  }
  const QString path = platform_.chooseFile(QStringLiteral("Запис на профил"),
                                            QDir(QDir::currentPath()).filePath(p->identity + QStringLiteral(".ini")), kProfileFilter, true);
  if (!path.isEmpty()) saveProfile(path);
}

bool SetupWindow::maybeSave() {
  if (!changed_) return true;
  const msgbox::Button answer = platform_.messageBox->show(
      boxTitle(), QStringLiteral("Промените в настройката не са записани. Да се запишат ли?"),
      msgbox::YesNoCancel | msgbox::Question, 0);
  if (answer == msgbox::Yes) return save();
  return answer == msgbox::No;
}
