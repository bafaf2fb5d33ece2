// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content/content_store.h"
#include "content/item_list.h"
#include "model/config_apply.h"
#include "model/config_record.h"
#include "widgets/controls.h"
#include "widgets/tick_timer.h"

#include <QMainWindow>
#include <array>

class FormArea;
class MessageBox;
struct LessonPlace;
struct Picture;
struct Session;
namespace appearance {
struct Look;
}
class QAction;
class QMenu;
class QMouseEvent;

// The lesson window: topic, plan, the chosen point's text and picture, the progress
// strips, and the menus that lead to the workbench, the settings and the lesson
// information. It exists from program start to program end. It reads the lesson's
// configuration; what it asks of another window it says by a signal.
class Velmo : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kMaxPoints = ContentStore::kMaxPoints;
  static const QString kDesignCaption;

  Velmo(ContentStore &content, Session &session, MessageBox &messageBox, const LessonPlace &place);
  ~Velmo() override;

  // Start-up: builds the session before the window is first shown.
  void Form_Load();
  // How many tasks the configuration lists from the start; -1 when no configuration
  // was applied.
  int listedTasks() const { return listedTasks_; }

  // The configuration file, read once at start-up.
  int ReportFileStatus(const QString &filespec) const;
  void Zaredi_Nastrojki();
  // The steps of Zaredi_Nastrojki after the file was found: `file` is all it holds.
  void loadConfiguration(const QByteArray &file);
  // The machine-wide configuration cannot be used: the learner is told why and that only
  // the administrator can mend it, and the administrator's log gets it with `mend`.
  void machineConfigurationFault(const QString &why, const QString &mend);
  void Obraboti_Zapis(int k);
  QString Razkodiraj_Nadpis() const;
  void Prilozhi_Nastrojki();
  // The configuration flag n (1 … 40): 0 or 1, 0 while no configuration was read.
  int Procheti_Nastrojka(int n) const;

  // The lesson window's messages: shows message `Ot_kyde`, answers "Yes" or "No".
  QString Greska_Otgowor1(quint8 Ot_kyde);
  // The drive type of the current directory.
  int Tip_Ustrojstwo() const;
  // Whether the lesson folder allowed saving at start-up (a removable or fixed drive): the
  // answers are saved and the report written there, or the learner is told why not.
  bool savingAllowed() const { return savingAllowed_; }

  // Plan navigation.
  void Postroi_Plan();
  void List_Ur_Click();

  // The viewing timer and the progress strips.
  void Timer1_Timer();
  void Stypka_Sekunda();
  void Nastroi_Lenta_Tochka(int slot);
  void Skrij_Lenta_Tochka();
  void Napredni_Plan();
  void Nastroi_Lenti();

  // Proportional layout of the lesson window's controls; the workbench's keep their
  // share of this window's area too.
  void Zapomni_Proporcii();
  void Form_Resize();
  // The scale size of the window: its inner area in twips.
  double scaleWidth() const;
  double scaleHeight() const;

  // Leaving: "Изход" asks, writes the answers report when the lesson wants one, and ends
  // the program. The report returns what went wrong, empty when nothing did.
  void Izhod_Click();
  QString Zapishi_Otgowori();

  // The lesson information and authors menus, the popup and the picture's full size.
  void Sydyrv_pla_Click(int Index);
  void awtori_Click(int Index);
  void Picture_Ur_Click();

  // The menu bar: focus view, appearance settings, workbench.
  void mnu_Fokus_Click();
  void mnu_Cwqt_Click();
  // The lesson window's colours and topic font into the appearance list; the settings
  // window opens, or stays open as it is.
  void Wzemi_cwetowe();
  void mnu_Wyprosi_Click();
  // The appearance list applied: backgrounds, label-buttons, the text fields and the plan.
  void applyLook(const appearance::Look &look);
  // The workbench, opened maximised, was restored: the hidden lesson window is restored
  // too, and lays the controls out again at its restored size.
  void followRestoredWorkbench();
  // The lesson's timer runs (the lesson window is the one shown) or stands.
  void runTimer(bool on);

  // The window's caption as start-up composes it.
  QString composeTitle() const;

 Q_SIGNALS:
  // "Задачи/Речник": the lesson gives way to the workbench.
  void workbenchRequested();
  // The settings window is wanted.
  void appearanceSettingsRequested();
  // A text at full size, in the large viewer (read-only here).
  void fullSizeRequested(const QString &text, bool editable);
  // A picture at full size, in a window that much wider and taller (twips).
  void pictureRequested(const Picture &picture, double extraWidth, double extraHeight);
  // The window's inner area took a new scale size (twips): the workbench's controls,
  // laid out by it, follow.
  void areaResized(double scaleWidth, double scaleHeight);
  // The learner left the lesson. `reportedTasks` is how many tasks the answers report
  // just written covers, 0 when none was written (switched off, not allowed, failed).
  void lessonEnded(int reportedTasks);

 public:
  // The strips' working geometry, in twips.
  struct StripGeometry {
    float Gorna_Izminato = 0, Wisochina_Ostawa = 0, Wisochina_Izminato = 0, Stypka_Wisochina = 0;
    float Lqwo_Ostawa = 0, Shirina_Ostawa = 0, Shirina_Minato = 0, Minati_Stypki = 0, Stypka_Shirina = 0;
  };

  // The window's controls, lists and values, for a test to look at and work with.
  struct Parts {
    FormArea *&form;
    std::array<TextBox *, 3> &Text_U;
    ListBox *&List_Ur0;
    PictureBox *&Picture_Ur0;
    std::array<QLabel *, 4> &Label_U;
    std::array<ShapeBar *, 4> &Shape_Lenta;
    TickTimer *&Timer1;
    QAction *&Izhod;
    QAction *&mnu_Fokus;
    QAction *&mnu_Cwqt;
    QAction *&mnu_Wyprosi;
    QMenu *&mnu_Sydyrv_plan;
    std::array<QAction *, 10> &Sydyrv_pla;
    std::array<QAction *, 4> &awtori;
    ItemList &List_Ur1;
    ItemList &List_Ur2;
    ItemList &List_Ur3;
    qint16 &Broj_Tochki;
    std::array<qint16, kMaxPoints + 1> &Wreme_Tochki;
    std::array<quint8, kMaxPoints + 1> &Minati_Tochki;
    int &Nomer_Kartina;
    quint8 &Iztochnik_Kartina;
    qint32 &Broj_Impulsi;
    qint16 &Srok_Tochka;
    quint8 &Nachalo_Lenta;
    StripGeometry &Razmeri_Lenta;
    std::array<quint8, 15> &Broj_Kontroli;
    std::array<std::array<float, 4>, 71> &Proporcii;
  };
  Parts parts() {
    return {form, Text_U, List_Ur0, Picture_Ur0, Label_U, Shape_Lenta, Timer1, Izhod, mnu_Fokus, mnu_Cwqt,
            mnu_Wyprosi, mnu_Sydyrv_plan, Sydyrv_pla, awtori, List_Ur1, List_Ur2, List_Ur3, Broj_Tochki,
            Wreme_Tochki, Minati_Tochki, Nomer_Kartina, Iztochnik_Kartina, Broj_Impulsi, Srok_Tochka,
            Nachalo_Lenta, Razmeri_Lenta, Broj_Kontroli, Proporcii};
  }

 private:
  // --- controls ---
  FormArea *form = nullptr;
  std::array<TextBox *, 3> Text_U{};       // topic, point content, hidden transfer field
  ListBox *List_Ur0 = nullptr;             // the visible plan
  PictureBox *Picture_Ur0 = nullptr;
  std::array<QLabel *, 4> Label_U{};
  std::array<ShapeBar *, 4> Shape_Lenta{};
  TickTimer *Timer1 = nullptr;

  // --- menus ---
  QAction *Izhod = nullptr;
  QAction *mnu_Fokus = nullptr;
  QAction *mnu_Cwqt = nullptr;
  QAction *mnu_Wyprosi = nullptr;
  QMenu *mnu_Sydyrv_plan = nullptr;
  std::array<QAction *, 10> Sydyrv_pla{};  // 1 … 9
  QMenu *awtor0 = nullptr;
  std::array<QAction *, 4> awtori{};       // 1 … 3

  // --- hidden service lists ---
  ItemList &List_Ur1;  // the workbench memory (the session's)
  ItemList List_Ur2;   // the plan sorting list
  ItemList List_Ur3;   // the configuration strings

  // --- session values ---
  qint16 Broj_Tochki = 0;
  std::array<qint16, kMaxPoints + 1> Wreme_Tochki{};
  std::array<quint8, kMaxPoints + 1> Minati_Tochki{};
  int Nomer_Kartina = 0;
  quint8 Iztochnik_Kartina = 0;
  qint32 Broj_Impulsi = 0;
  config::Record Zapis_Nastrojki;
  qint16 Srok_Tochka = 0;
  quint8 Nachalo_Lenta = 0;

  // The strips' working geometry, in twips.
  StripGeometry Razmeri_Lenta;

  // The proportions: for each recorded control, scale width / left, scale height / top,
  // scale width / width, scale height / height.
  std::array<quint8, 15> Broj_Kontroli{};
  std::array<std::array<float, 4>, 71> Proporcii{};

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  // The recorded controls in the order of their proportion slots.
  QList<QWidget *> recordedControls() const;
  // The point strip moved on by a number of seconds, and the seconds of the running point
  // spent so far drawn anew at the window's current height after a resize.
  void advancePointStrip(float seconds);
  void keepPointStripProgress();
  // The plan strip at the window's current width: its start (no point done yet), the
  // move by a number of done points, and the points done so far drawn anew after a resize.
  void measurePlanStrip();
  void advancePlanStrip(float steps);
  void keepPlanStripProgress();
  // A mouse button went down on the window's free area: the right one pops up the
  // lesson information menu.
  bool Form_MouseDown(QMouseEvent *event);
  void buildControls();
  void buildMenus();
  void showPicture(int number);
  // The picture Nomer_Kartina of the point shown, or the empty picture for none.
  void showPointPicture();
  // The lists a configuration file fills.
  config::Targets configTargets();

  ContentStore &content_;
  Session &session_;
  MessageBox &messageBox_;
  const LessonPlace &place_;
  int listedTasks_ = -1;
  bool savingAllowed_ = false;
  bool recorded_ = false;
  bool planMeasured_ = false;  // the plan strip has been measured once (the start-up did it)
};
