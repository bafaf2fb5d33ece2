#pragma once

#include <QMainWindow>
#include <array>

class FormArea;
class LessonApp;
class QAction;
class QLabel;
class QLineEdit;
class ListBox;
class QRadioButton;
class QSlider;

// The settings window: a colour mixer for four colour roles and a font chooser for the
// lesson's text fields.
class Cwiat : public QMainWindow {
  Q_OBJECT
 public:
  explicit Cwiat(LessonApp &app);
  ~Cwiat() override;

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

 private:
  LessonApp &app_;
};
