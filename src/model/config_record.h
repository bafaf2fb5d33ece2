// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content/content_store.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

// The lesson configuration file: the lesson identity followed by ".UFG", exactly 600
// bytes, six records of 100 bytes. Every record has the same layout (little-endian,
// two's complement):
//
//   offset  0  forty signed 16-bit values
//   offset 80  one signed 32-bit number
//   offset 84  the length n of a coded text, 0 … 15
//   offset 85  15 bytes; the first n are the coded characters
//
// This one piece of code reads and writes the format for the lesson and for the setup
// tool alike.
namespace config {

constexpr int kRecordSize = 100;
constexpr int kRecordCount = 6;
constexpr int kFileSize = kRecordSize * kRecordCount;
constexpr int kValueCount = 40;
static_assert(kValueCount == ContentStore::kMaxConfigured, "the lesson's content is refused past what a record holds");
constexpr int kMaxTextLength = 15;
// Where a record's parts start: the 40 values, the number, the text's length, the text.
constexpr int kValuesOffset = 0;
constexpr int kNumberOffset = kValuesOffset + 2 * kValueCount;  // 80
constexpr int kTextLengthOffset = kNumberOffset + 4;           // 84
constexpr int kTextOffset = kTextLengthOffset + 1;             // 85
static_assert(kTextOffset + kMaxTextLength == kRecordSize, "the parts fill the record");

// The text coding: character i (from 1) is stored XOR-ed with (i + kAddend) mod kModulus.
constexpr int kAddend = 77;
constexpr int kModulus = 251;
constexpr quint8 keyOf(int i) { return quint8((i + kAddend) % kModulus); }

struct Record {
  std::array<qint16, kValueCount> values{};  // Stojnosti
  qint32 number = 0;                         // Chislo
  quint8 textLength = 0;                     // as stored; may exceed 15 in a foreign file
  std::array<quint8, kMaxTextLength> text{}; // the coded bytes as stored
};

// Record k (1 … 6) of a file; the file must be kFileSize bytes.
Record recordOf(const QByteArray &file, int k);
// The 100 bytes of a record.
QByteArray bytesOf(const Record &record);

// The decoded text of a record: at most the 15 stored bytes, in the lesson's code page.
QString decodedText(const Record &record);
// Codes `text` into a record's text fields; nothing when it is longer than 15
// characters or has a character outside the code page.
bool setCodedText(Record &record, const QString &text);

}  // namespace config
