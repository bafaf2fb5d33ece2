// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as the lesson's configuration file, through the checks
// and the record-by-record application to the lesson's lists, without any window.
#include "content/content_store.h"
#include "model/config_apply.h"
#include "model/config_flags.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static int argc = 1;
  static char name[] = "config_records_fuzz";
  static char *argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);  // image plugins for the stored pictures
  static const ContentStore stored = [] {
    ContentStore c;
    const QString error = c.load();
    if (!error.isEmpty()) qFatal("the stored content does not load: %s", qPrintable(error));
    return c;
  }();

  ContentStore content = stored;
  Flags flags;
  ItemList settings(QStringList(15));
  const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
  if (config::apply(file, {flags, settings, content}) != config::Outcome::Usable) return 0;

  // What the lesson relies on afterwards.
  for (int n = 0; n <= flag::kCount + 1; ++n) {
    if (flags.value(n) > 1 || ((n < 1 || n > flag::kCount) && flags.on(n))) abort();
  }
  if (content.Uslowie_L(0).count() < 1) abort();
  for (int k = 1; k < content.Plan_Velmo(0).count() && k <= config::kValueCount; ++k) {
    if (content.Wremena(2).number(k) < 1) abort();
  }
  return 0;
}
