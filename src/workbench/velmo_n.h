#pragma once

#include "content/item_list.h"
#include "ui/controls.h"
#include "ui/tick_timer.h"

#include <QMainWindow>
#include <array>

class FormArea;
class LessonApp;
class QAction;
class QMenu;

// The workbench: glossary terms with their definitions, the tasks with their
// conditions, hints and the author's solutions, the learner's answers and the task
// clock. Created hidden during the lesson's start-up; lives until the program ends.
class Velmo_n : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kAnswerSlots = 98;

  explicit Velmo_n(LessonApp &app);
  ~Velmo_n() override;

  // The creation step.
  void Form_Load();
  // Text field i (0 … 4) received the focus: it is highlighted, the others take the
  // text-field background of the appearance list.
  void Text_Un_GotFocus(int i);
  // The configuration flag n from the workbench's copy of the flags.
  int Procheti_Nastrojka(int n) const;
  // "Връщане към урока".
  void mnu_IzhodN_Click();

  // --- controls ---
  FormArea *form = nullptr;
  std::array<ListBox *, 2> List_Un{};      // terms, tasks
  std::array<TextBox *, 5> Text_Un{};      // answer, definition, condition, solution, hint
  PictureBox *Picture_Un0 = nullptr;
  QLabel *Chasownik_Label0 = nullptr;
  TickTimer *Timer_n = nullptr;

  // --- menus ---
  QAction *mnu_IzhodN = nullptr;
  QAction *mnu_Tip_Wid = nullptr;
  QAction *mnu_Pylen_Ekran = nullptr;
  QAction *mnu_All_zadachi = nullptr;
  QMenu *zap_resheshenie = nullptr;
  std::array<QAction *, 4> mnu_ZapReshen{};  // 1 … 3

  // --- hidden lists ---
  ItemList List_Un2;  // the appearance list
  ItemList List_Un3;  // the answers, entry k for task k
  ItemList List_Un4;  // the copy of the configuration flags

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

  LessonApp &app_;
};
