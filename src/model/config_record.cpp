// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/config_record.h"

#include "ui/code_page.h"

#include <QtEndian>

namespace config {

Record recordOf(const QByteArray &file, int k) {
  Record r;
  Q_ASSERT_X(file.size() == kFileSize && k >= 1 && k <= kRecordCount, "config::recordOf", "not a record of a whole file");
  if (file.size() != kFileSize || k < 1 || k > kRecordCount) return r;
  const auto *p = reinterpret_cast<const uchar *>(file.constData()) + (k - 1) * kRecordSize;
  for (int i = 0; i < kValueCount; ++i) r.values[i] = qFromLittleEndian<qint16>(p + kValuesOffset + 2 * i);
  r.number = qFromLittleEndian<qint32>(p + kNumberOffset);
  r.textLength = p[kTextLengthOffset];
  for (int i = 0; i < kMaxTextLength; ++i) r.text[i] = p[kTextOffset + i];
  return r;
}

QByteArray bytesOf(const Record &record) {
  QByteArray out(kRecordSize, '\0');
  auto *p = reinterpret_cast<uchar *>(out.data());
  for (int i = 0; i < kValueCount; ++i) qToLittleEndian<qint16>(record.values[i], p + kValuesOffset + 2 * i);
  qToLittleEndian<qint32>(record.number, p + kNumberOffset);
  p[kTextLengthOffset] = record.textLength;
  for (int i = 0; i < kMaxTextLength; ++i) p[kTextOffset + i] = record.text[i];
  return out;
}

QString decodedText(const Record &record) {
  const int n = qMin<int>(record.textLength, kMaxTextLength);
  QByteArray bytes(n, '\0');
  for (int i = 1; i <= n; ++i) bytes[i - 1] = char(record.text[i - 1] ^ keyOf(i));
  return codepage::decode(bytes);
}

bool setCodedText(Record &record, const QString &text) {
  const std::optional<QByteArray> bytes = codepage::encode(text);
  if (!bytes || bytes->size() > kMaxTextLength) return false;
  record.text.fill(0);
  record.textLength = quint8(bytes->size());
  for (int i = 1; i <= bytes->size(); ++i) record.text[i - 1] = quint8(bytes->at(i - 1)) ^ keyOf(i);
  return true;
}

}  // namespace config
