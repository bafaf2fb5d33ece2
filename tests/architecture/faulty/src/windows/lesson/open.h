// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QMainWindow>

class QLabel;

class Open : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kRows = 3;
  explicit Open(QWidget *parent = nullptr,
                int rows = kRows);
  struct Parts {
    QLabel *&label;
  };
  Parts parts() { return {label}; }
  QLabel *label = nullptr;
  int count{};

 Q_SIGNALS:
  void changed(int rows);

 private:
  int hidden = 0;
};
