#include "ui/text_file.h"

#include "ui/code_page.h"

#include <QFileInfo>
#include <QSaveFile>

namespace textfile {

Result write(const QString &path, const QString &text) {
  QByteArray bytes;
  if (std::optional<QByteArray> single = codepage::encode(text)) {
    bytes = *single;
  } else {
    bytes = QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
  }

  const QString shownName = QFileInfo(path).fileName();
  auto failure = [&](const QString &reason) {
    return Result{false, QStringLiteral("Файлът „%1“ не е записан: %2").arg(shownName, reason)};
  };

  // Unbuffered, so that a short write (a full or size-limited medium) shows in the
  // write's own result: a buffered QSaveFile can report a truncated file as committed.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return failure(file.errorString());
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return failure(QStringLiteral("записът остана непълен (носителят може да е пълен)"));
  }
  if (!file.commit()) return failure(file.errorString());
  return Result{true, {}};
}

}  // namespace textfile
