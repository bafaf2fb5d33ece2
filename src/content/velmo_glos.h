#pragma once

#include <QWidget>

class LessonApp;
class QListWidget;

// The task-type viewer: every offered task by complexity and by kind of solution.
class Velmo_Glos : public QWidget {
  Q_OBJECT
 public:
  explicit Velmo_Glos(LessonApp &app);
  ~Velmo_Glos() override;

  QListWidget *Wremena3 = nullptr;  // tasks by complexity
  QListWidget *Wremena5 = nullptr;  // tasks by kind of solution

 private:
  LessonApp &app_;
};
