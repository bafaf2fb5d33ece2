// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <array>

class FormArea;
class ItemList;
class QAction;
class QLabel;
class QLineEdit;
class ListBox;
struct Session;
class QRadioButton;
class QSlider;

// The settings window: a colour mixer for four colour roles and a font chooser for the
// lesson's text fields. It works on the appearance list of the workbench; nothing reaches
// the other windows before "Запис". Built anew at every opening, discarded on closing.
class Cwiat : public QMainWindow {
  Q_OBJECT
 public:
  explicit Cwiat(Session &session);
  ~Cwiat() override;

  // Opening: the font chooser, the swatches, the sliders of role 0.
  void Form_Load();

  // The colour mixer.
  // Splits a colour value into Cherwen, Zelen and Sin.
  void cwetowe_RGB(const qint32 &colour);
  // Swatches and sample from the appearance list; the component entries of every role
  // derived anew from the packed ones.
  void Opredeli_cwqt();
  // Value labels, the preview of the role being edited, picColor and the colour code,
  // from the sliders and the mixed colour.
  void Otdelni_Update();
  // The learner chose role r.
  void Option1_Click(int r);
  // The learner moved slider k.
  void Slider1_Scroll(int k);

  // The font chooser.
  // Fills the font list and selects the stored font.
  void Zaredi_shriftowe();
  // A font (i = 0) or a size (i = 1) was chosen.
  void List_font_Click(int i);

  // "Запис": the appearance list is announced as saved (saved()), for the lesson's
  // windows to apply; the window closes.
  void mnu_zapis_Click();
  // "Отказ": the window closes; nothing is applied.
  void mnu_Otkaz_Click();

  // The window's controls and its mixer's state, for a test to look at and work with.
  struct Parts {
    FormArea *form;
    QLabel *picColor;
    const std::array<QLabel *, 9> &Label_Cv;
    const std::array<QSlider *, 3> &Slider1;
    const std::array<QLabel *, 3> &Label_ST;
    const std::array<QRadioButton *, 4> &Option1;
    const std::array<ListBox *, 2> &List_font;
    QLineEdit *Text_Cv0;
    QAction *mnu_zapis;
    QAction *mnu_Otkaz;
    quint8 Nomer_cwqt;
    qint32 Tekusht_cwqt;
    quint8 Cherwen, Zelen, Sin;
  };
  Parts parts() const {
    return {form,      picColor,  Label_Cv,  Slider1,    Label_ST,     Option1, List_font, Text_Cv0,
            mnu_zapis, mnu_Otkaz, Nomer_cwqt, Tekusht_cwqt, Cherwen, Zelen, Sin};
  }

 Q_SIGNALS:
  // The appearance list was saved: the lesson's windows show it.
  void saved();

 private:
  // --- controls ---
  FormArea *form = nullptr;
  QLabel *picColor = nullptr;
  std::array<QLabel *, 9> Label_Cv{};
  std::array<QSlider *, 3> Slider1{};
  std::array<QLabel *, 3> Label_ST{};
  std::array<QRadioButton *, 4> Option1{};
  std::array<ListBox *, 2> List_font{};     // font names, sizes
  QLineEdit *Text_Cv0 = nullptr;

  // --- menus ---
  QAction *mnu_zapis = nullptr;
  QAction *mnu_Otkaz = nullptr;

  // --- mixer state ---
  quint8 Nomer_cwqt = 0;      // the role being edited
  qint32 Tekusht_cwqt = 0;    // the colour mixed from the sliders
  quint8 Cherwen = 0, Zelen = 0, Sin = 0;

  ItemList &list();
  // Moves the sliders from code: no scroll handler runs.
  void setSliders(int red, int green, int blue);
  // The colour of the sliders, red + 256 × green + 65536 × blue.
  qint32 sliderColour() const;
  // The sample's font size, as the number in a size entry; an entry that is not a
  // number leaves it.
  void setSampleSize(const QString &size);

  Session &session_;
};
