// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile.h"
#include "ui/message_box.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class ContentStore;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;

// What the setup window needs from the machine; tests hand in doubles.
struct SetupPlatform {
  std::unique_ptr<MessageBox> messageBox;
  // A file to open (save false) or to write (save true), starting from `suggested`;
  // empty when the teacher cancels.
  std::function<QString(const QString &caption, const QString &suggested, const QString &filter, bool save)> chooseFile;

  // The real message box and the real file dialogs.
  static SetupPlatform system();
};

// The teacher's setup window: everything a lesson configuration file holds, in words a
// teacher understands, checked field by field, and saved safely. It reads and writes the
// configuration file and the same INI profiles as the command line.
class SetupWindow : public QMainWindow {
  Q_OBJECT
 public:
  // `content` is the lesson the configuration is for: its points and tasks.
  SetupWindow(SetupPlatform platform, const ContentStore &content);
  ~SetupWindow() override;

  // A new configuration, from the classroom profile.
  void newConfiguration();
  // Opens a configuration file; false when it was not opened (the teacher was told why,
  // or declined).
  bool openFile(const QString &path);
  // Writes the configuration to `path` by an atomic replace; false when it was not
  // written (the teacher was told why; an earlier file stays as it was).
  bool saveTo(const QString &path);
  bool openProfile(const QString &path);
  // The menu entry's way in: the window works in the lesson folder inside `home`, as the
  // lesson started from the menu does, and opens the configuration that lesson reads.
  // When `machineWide` is there, that is the one: the configuration for every account on
  // the computer, opened read-only for a user who cannot replace it (the window says
  // that only an administrator changes it, and how). Otherwise it is the folder's own;
  // when that folder cannot be used, the teacher is told why in the window, which stays
  // on a new configuration.
  void openUserFolder(const QString &home, const QString &defaultConfiguration, const QString &lessonIdentity,
                      const QString &machineWide = {});
  bool saveProfile(const QString &path);
  // The lesson on paper: writes the learner's or the teacher's printout as a PDF to
  // `path`; false when it was not written (the teacher was told why).
  bool printLesson(const QString &path, bool forTeacher);

  // The configuration the fields describe; nothing while a field is not valid.
  std::optional<nastrojka::Profile> profile() const;
  // The file the window edits; empty for a new one.
  QString filePath() const { return path_; }
  // What the window last said about opening or saving.
  QString status() const;
  // Whether the file the window shows is one this user cannot replace: saving goes to
  // another file.
  bool readOnly() const { return !path_.isEmpty() && path_ == readOnlyPath_; }

  // The command, for the README and the window alike, that puts a configuration file for
  // every account on the computer: as root, or with sudo where there is sudo.
  static QString installCommand(const QString &file, const QString &machineWide, bool withSudo);

  // The reason shown next to a field; empty when the field is valid.
  QString reasonFor(const QLineEdit *field) const;

  // A task's row on the tasks tab.
  struct TaskRow {
    QLineEdit *level = nullptr, *hint = nullptr, *time = nullptr;
    QLabel *hintAfter = nullptr;  // the times after the level's factor
    QLabel *effective = nullptr;
  };

  // The window's controls, lists and values, for a test to look at and work with.
  struct Parts {
    QLabel *&machineNotice;
    QTabWidget *&tabs;
    QLineEdit *&identity;
    QLineEdit *&version;
    QLineEdit *&date;
    std::array<QCheckBox *, nastrojka::kSlots + 1> &flags;
    QLineEdit *&offered;
    QLineEdit *&listed;
    QList<TaskRow> &taskRows;
    QList<QLineEdit *> &pointFactors;
    QList<QLabel *> &pointTimes;
    QLabel *&totalTime;
    QAction *&actNew;
    QAction *&actOpen;
    QAction *&actSave;
    QAction *&actSaveAs;
    QAction *&actOpenProfile;
    QAction *&actSaveProfile;
    QAction *&actQuit;
    QAction *&actClassAnswers;
  };
  Parts parts() {
    return {machineNotice, tabs, identity, version, date, flags, offered, listed, taskRows, pointFactors,
            pointTimes, totalTime, actNew, actOpen, actSave, actSaveAs, actOpenProfile, actSaveProfile,
            actQuit, actClassAnswers};
  }

 private:
  // --- controls ---
  // Above the tabs, shown while the configuration for every account decides.
  QLabel *machineNotice = nullptr;
  QTabWidget *tabs = nullptr;
  QLineEdit *identity = nullptr;
  QLineEdit *version = nullptr;
  QLineEdit *date = nullptr;
  QLabel *journalNote = nullptr;  // what the typing journal is and where it lies
  std::array<QCheckBox *, nastrojka::kSlots + 1> flags{};  // null for the flags not used
  QLineEdit *offered = nullptr;
  QLineEdit *listed = nullptr;
  QList<TaskRow> taskRows;            // row i is task i + 1
  QList<QLineEdit *> pointFactors;    // entry i is point i + 1
  QList<QLabel *> pointTimes;
  QLabel *totalTime = nullptr;

  // --- actions ---
  QAction *actNew = nullptr, *actOpen = nullptr, *actSave = nullptr, *actSaveAs = nullptr;
  QAction *actOpenProfile = nullptr, *actSaveProfile = nullptr, *actQuit = nullptr;
  QAction *actClassAnswers = nullptr;  // "Отговорите на класа…"
  QAction *actPrintLesson = nullptr;   // "Печат на урока…": the learner's handout
  QAction *actPrintGuide = nullptr;    // "Печат на урока за учителя…"

 protected:
  void closeEvent(QCloseEvent *event) override;

 private:
  struct Field {
    QLineEdit *edit = nullptr;
    QLabel *why = nullptr;
    std::function<bool(const QString &text, QString *why)> check;
  };

  void buildLessonTab();
  void buildFlagsTab();
  void buildTasksTab();
  void buildPointsTab();
  void buildMenus();
  // A checked field in a grid row: the edit, and its reason label beside it.
  QLineEdit *numberField(const QString &name, nastrojka::Range range);
  void registerField(QWidget *page, QLineEdit *edit, std::function<bool(const QString &, QString *)> check);
  // A field was edited by the teacher: its reason, the derived times, the save actions.
  void fieldEdited();
  void refreshReason(QLabel *why, const nastrojka::Doubts &doubts);
  // The values as the fields give them, each invalid one as 0.
  nastrojka::Profile currentValues() const;
  // The doubt shown beside a valid field, empty when there is none.
  QString doubtFor(const QLineEdit *edit, const nastrojka::Doubts &doubts) const;
  void refreshDoubts();
  // A save cannot happen: the teacher is told which field is wrong and why, and the
  // field gets the focus. Always false.
  bool refuseInvalid();
  void flagClicked(int n, bool checked);
  void updateDerived();
  void updateActions();
  void markChanged();
  void fill(const nastrojka::Profile &p);
  void setPath(const QString &path);
  void say(const QString &text);
  // The notice about the configuration for every account; `copy` is a file saved to be
  // put in its place.
  void showMachineNotice(const QString &copy);
  // Something could not be done: the teacher is told in a box and in the status line.
  void refuse(const QString &why);
  // The title of the window's message boxes.
  static QString boxTitle();

  bool save();
  bool saveAs();
  void chooseAndOpen();
  void chooseAndOpenProfile();
  void chooseAndSaveProfile();
  void chooseAndPrintLesson(bool forTeacher);
  // Unsaved changes: asks whether to save them; false when the teacher stays.
  bool maybeSave();

  SetupPlatform platform_;
  const ContentStore &content_;
  nastrojka::LessonFacts facts_;
  nastrojka::Profile base_;   // what the fields do not show is kept from here
  QList<Field> fields_;
  QString path_;
  // The configuration for every account, when this user cannot replace it; and the
  // folder that "Запиши като…" then starts in.
  QString readOnlyPath_;
  QString saveFolder_;
  QString machineWide_;
  QLabel *status_ = nullptr;
  bool changed_ = false;
};
