// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content/item_list.h"
#include "model/program_check.h"
#include "model/session.h"
#include "widgets/controls.h"
#include "widgets/tick_timer.h"

#include <QMainWindow>
#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class ContentStore;
class FormArea;
class MessageBox;
class QDir;
struct Picture;
namespace appearance {
struct Look;
}
class QAction;
class QMenu;

// The workbench: glossary terms with their definitions, the tasks with their
// conditions, hints and the author's solutions, the learner's answers and the task
// clock. Created hidden during the lesson's start-up; lives until the program ends.
// What it asks of another window, and what the learner did that the journal must
// hear of, it says by a signal.
class Velmo_n : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kAnswerSlots = Session::kAnswerSlots;

  // Answers are saved in `folder`.
  Velmo_n(ContentStore &content, Session &session, MessageBox &messageBox, const QDir &folder);
  // The shown task's answer field shows what the session keeps for it (restored answers).
  void showAnswerAgain();
  // The task whose condition is shown (0 for none) and its answer field's text as typed,
  // which the session takes only when the learner leaves the task.
  int shownTask() const { return Tekusha_Zadacha; }
  QString answerInField() const { return Text_Un[0]->text(); }
  // The task clock runs (the workbench is shown) or stands.
  void runTimer(bool on);
  // The first opening: task 1 is chosen when no task is.
  void chooseFirstTaskIfNone();
  // A note that stands in the title until it is taken back (empty): something the
  // learner should know that must not take the keyboard mid-word, such as answers that
  // cannot be kept in the journal.
  void showNote(const QString &note);
  ~Velmo_n() override;

  // The creation step.
  void Form_Load();
  // Text field i (0 … 4) received the focus: it is highlighted, the others take the
  // text-field background of the appearance list.
  void Text_Un_GotFocus(int i);
  // The configuration flag n (1 … 40): 0 or 1, 0 while no configuration was read.
  int Procheti_Nastrojka(int n) const;
  // Configuration: the task list holds the first `listed` tasks of the catalogue and
  // "Допълнително" names how many more there are.
  void listTasks(int listed);
  // Configuration: the flags lock the task list, the glossary, the saving items and
  // "Фокус"; the glossary lists every term and selects the one remembered.
  void applyFlags();
  // "Допълнително" is offered.
  void offerMoreTasks();
  // Task `task` (from 1) chosen from elsewhere, as a click on its line chooses it.
  void chooseTask(int task);
  // The workbench's controls keep their share of the lesson window's inner area, whose
  // size lays them out (scale sizes in twips): recorded once, kept on every resize.
  void recordLayout(double scaleWidth, double scaleHeight);
  void layOut(double scaleWidth, double scaleHeight);
  // The recorded shares: the five fields, the clock, the picture, the two lists.
  const QList<std::array<float, 4>> &proportions() const { return proportions_; }
  // The appearance list applied: the background, the picture box and the five fields.
  void applyLook(const appearance::Look &look);
  // The large viewer edited the answer it shows: the entry follows, while the viewer
  // still belongs to the task shown.
  void answerViewerEdited(const QString &text);
  // "Връщане към урока".
  void mnu_IzhodN_Click();
  // "Фокус": the field that had the focus last, in the large viewer; for the answer
  // entry of a running task an editable viewer that is one text with the entry: what is
  // typed in either shows in both.
  void mnu_Pylen_Ekran_Click();

  // The workbench's messages: shows message `Ot_kyde`, answers "Yes" or "No".
  QString Greska_Otgowor2(quint8 Ot_kyde);
  // A stored task text as it is shown: descrambled when the lesson's texts are scrambled.
  QString Fn_Decrypt(const QString &Tekst_za_dekodirane) const;

  // Choosing: a term (index 0) or a task (index 1) was chosen in List_Un(index).
  void List_Un_Click(int index);
  // The switch question: 1 after Yes; after No, the position it went back to.
  qint16 Smqna_Zadacha();
  // Loads the task at the selected position.
  void Zaredi_Zadacha();
  // Shows picture p of the picture map chosen by Wid_Kartina.
  void Pokavi_Kartina(qint16 p);
  // The picture box was clicked: a picture that does not fit opens at full size.
  void Picture_Un_Click();

  // Saving: item i of "Запис" (1 condition and answer, 2 the answer, 3 the author's
  // solution, which finishes the task); the file name of the selected task; the file.
  void mnu_ZapReshen_Click(int i);
  // The lesson runs from a folder where nothing is saved: "Запис" and its items are
  // disabled, and their tips say why and where to run the lesson from instead.
  void forbidSaving();
  void Opredeli_Ime();
  void Zapishi_Fajl(qint16 m);

  // "Допълнително": every task of the lesson into the task list.
  void mnu_All_zadachi_Click();
  // "Ниво/Вид на задачи": the task-type overview of the listed tasks.
  void mnu_Tip_Wid_Click();

  // "Провери" (F5): the answer entry's program, as it stands, compiled and run on the shown
  // task's examples in the background; the learner types on, the clock runs on, and the
  // verdict shows in the check field. Offered for a task with examples while it takes
  // answers, unless the configuration takes the check away; a second "Провери" gives up
  // the check still running.
  void mnu_Proweri_Click();
  // The running check, if any, is given up and its verdict never shows: another task, the
  // time up, the end of the lesson.
  void cancelCheck();
  // How programs are checked (a test gives its own compiler or limits).
  void setCheckSettings(const programcheck::Settings &settings) { checkSettings_ = settings; }
  // A check is running.
  bool checking() const { return currentCheck_ != 0; }
  // Checks whose threads have not ended yet, given-up ones included.
  int checksUnderway() const { return int(checks_.size()); }

  // The task clock.
  void Timer_n_Timer();
  // m = 1 starts the clock of the selected task, m = 2 computes its hint time.
  void Wreme_Zadacha(quint8 m);
  void Pokavi_Upytwane();
  void Pokavi_Reshenie();
  void Izteklo_Wreme();

Q_SIGNALS:
  // "Връщане към урока": the workbench gives way to the lesson.
  void lessonRequested();
  // Opened maximised, the workbench was restored: the lesson window, whose size lays
  // out the workbench's controls, is restored with it.
  void restoredFromMaximised();
  // A text in the large viewer; an editable one is the answer entry's text, and the
  // viewer edits it until fullSizeReleased().
  void fullSizeRequested(const QString &text, bool editable);
  // The answer entry changed while the viewer edits it.
  void answerEntryChanged(const QString &text);
  void fullSizeReleased();
  // A picture at full size, in a window that much wider and taller (twips).
  void pictureRequested(const Picture &picture, double extraWidth, double extraHeight);
  // The task-type overview is wanted.
  void taskTypesRequested();
  // The learner changed task `task`'s answer; an answer was settled (another task
  // chosen, the return to the lesson, the viewer letting go of it, its time up).
  void answerTyped(int task);
  void answersSettled();
  // A check's verdict shows in the check field.
  void checkShown();

 public:
  // The window's controls, lists and values, for a test to look at and work with.
  struct Parts {
    FormArea *&form;
    std::array<ListBox *, 2> &List_Un;
    std::array<TextBox *, 5> &Text_Un;
    PictureBox *&Picture_Un0;
    QLabel *&Chasownik_Label0;
    TickTimer *&Timer_n;
    QAction *&mnu_IzhodN;
    QAction *&mnu_Tip_Wid;
    QAction *&mnu_Pylen_Ekran;
    QAction *&mnu_All_zadachi;
    QMenu *&zap_resheshenie;
    std::array<QAction *, 4> &mnu_ZapReshen;
    ItemList &List_Un2;
    ItemList &List_Un3;
    qint16 &Tekusha_Zadacha;
    double &Ostawasho_Wreme;
    double &Wreme_Upytwane;
    qint16 &Wid_Kartina;
    quint8 &Nomer_Termin;
    quint8 &Posledno_Pole;
    QAction *&mnu_Proweri;
    TextBox *&Proverka;
  };
  Parts parts() {
    return {form, List_Un, Text_Un, Picture_Un0, Chasownik_Label0, Timer_n, mnu_IzhodN, mnu_Tip_Wid,
            mnu_Pylen_Ekran, mnu_All_zadachi, zap_resheshenie, mnu_ZapReshen, List_Un2, List_Un3,
            Tekusha_Zadacha, Ostawasho_Wreme, Wreme_Upytwane, Wid_Kartina, Nomer_Termin, Posledno_Pole,
            mnu_Proweri, Proverka};
  }

 private:
  // --- controls ---
  FormArea *form = nullptr;
  std::array<ListBox *, 2> List_Un{};      // terms, tasks
  std::array<TextBox *, 5> Text_Un{};      // answer, definition, condition, solution, hint
  PictureBox *Picture_Un0 = nullptr;
  QLabel *Chasownik_Label0 = nullptr;
  TickTimer *Timer_n = nullptr;
  TextBox *Proverka = nullptr;             // the check's verdict (field 5 for "Фокус")

  // --- menus ---
  QAction *mnu_IzhodN = nullptr;
  QAction *mnu_Tip_Wid = nullptr;
  QAction *mnu_Pylen_Ekran = nullptr;
  QAction *mnu_All_zadachi = nullptr;
  QMenu *zap_resheshenie = nullptr;
  std::array<QAction *, 4> mnu_ZapReshen{};  // 1 … 3
  QAction *mnu_Proweri = nullptr;

  // --- hidden lists ---
  ItemList &List_Un2;  // the appearance list (the session's)
  ItemList &List_Un3;  // the answers, entry k for task k (the session's)

  // --- values ---
  qint16 Tekusha_Zadacha = 0;
  double Ostawasho_Wreme = 0;
  double Wreme_Upytwane = 0;
  qint16 Wid_Kartina = 0;
  QString Nomer_Mashab;
  quint8 Nomer_Termin = 0;
  quint8 Posledno_Pole = 0;
  QString Ime_Fajl;

 protected:
  // Closing the workbench with its frame returns to the lesson.
  void closeEvent(QCloseEvent *event) override;
  // Restored from the maximised state, the workbench takes the lesson window along, whose
  // size lays out the workbench's controls.
  void changeEvent(QEvent *event) override;

 private:
  void buildControls();
  void buildMenus();
  // A finished task: the clock at 0 with its label empty, the hint and the solution shown.
  void showFinished();
  // The task at the selected position, from 1; 0 when nothing is selected.
  int selectedTask() const;
  // The lines of task k; no lines for a task the content does not describe.
  const ItemList &taskLines(int k) const;
  // The answer viewer and the answer entry are one text only while the task the viewer
  // was opened for is loaded, editable and shown: leaving the task, its time running out
  // and hiding the workbench make the viewer read-only, so nothing typed there is lost.
  void releaseAnswerViewer();
  void answerEntryEdited();
  // The answer field's text changed: the journal hears of the learner's typing.
  void answerTextChanged();

 protected:
  void hideEvent(QHideEvent *event) override;

 private:
  ContentStore &content_;
  Session &session_;
  MessageBox &messageBox_;
  const QDir &folder_;
  bool answerViewerOpen_ = false;  // the "Фокус" viewer edits the answer
  qint16 answerViewerTask_ = 0;    // the task it edits the answer of
  // The laid-out controls' shares of the lesson window's scale size, in the order of
  // laidOutControls() (see controls::shareOf).
  QList<std::array<float, 4>> proportions_;
  QList<QWidget *> laidOutControls() const;
  bool switchRefused_ = false;         // the last switch question was answered No

  // Field i (0 … 4 the five fields, 5 the check field).
  TextBox *field(int i) const { return i == 5 ? Proverka : Text_Un[std::size_t(i)]; }
  // The check, on a thread of its own. Given-up checks end on their own; their verdicts are
  // dropped, and the window waits for every thread before it goes.
  struct CheckRun {
    quint64 id = 0;
    std::atomic_bool cancelled{false};
    std::thread thread;
  };
  std::vector<std::unique_ptr<CheckRun>> checks_;
  quint64 lastCheck_ = 0;
  quint64 currentCheck_ = 0;  // the check whose verdict shows when it comes; 0 for none
  programcheck::Settings checkSettings_;
  // "Провери" offered (visible) for the shown task and usable while it takes answers.
  void offerCheck();
  void checkEnded(quint64 id, const QString &verdict);
};
