// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as the lesson's configuration file, through the loader
// and the application of its flags to the windows.
#include "app/lesson_app.h"
#include "windows/lesson/velmo.h"

#include <QApplication>
#include <cstdint>
#include <cstdlib>

namespace {

const ContentStore &storedContent() {
  static const ContentStore content = [] {
    ContentStore c;
    const QString error = c.load();
    if (!error.isEmpty()) qFatal("the stored content does not load: %s", qPrintable(error));
    return c;
  }();
  return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static int argc = 1;
  static char name[] = "config_fuzz";
  static char *argv[] = {name, nullptr};
  static QApplication *application = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  Q_UNUSED(application);

  LessonApp lesson(Platform{std::make_unique<ScriptedMessageBox>(), [](const QString &) { return 2; }, [] {}}, storedContent());
  Velmo &v = lesson.velmo();
  v.loadConfiguration(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
  v.Prilozhi_Nastrojki();
  return 0;
}
