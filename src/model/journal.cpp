// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/journal.h"

#include "content/item_list.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace journal {

namespace {

using namespace std::string_view_literals;

// Turns a Record into the journal's text and back, and works out when that text is due to be
// written. format() and the reader share the label constants and answerEnd(), so changing one of
// them also makes journals already on disk unreadable. parse() gives the bytes to a Reader, which
// walks them once from front to back and stops at the first fault. Around this, record() gathers a
// Record from the answer list and the times in Changes, restore() puts one back, and Pacer only
// calculates moments and writes nothing itself.
constexpr std::string_view kMagic = "Velmo journal "sv;
constexpr std::string_view kLesson = "lesson: "sv;
constexpr std::string_view kFolder = "folder: "sv;
constexpr std::string_view kUser = "user: "sv;
constexpr std::string_view kWritten = "written: "sv;
constexpr std::string_view kShownTask = "shown task: "sv;
constexpr std::string_view kAnswer = "answer "sv;
constexpr std::string_view kChanged = ", changed "sv;
constexpr std::string_view kLengthBefore = ", "sv;
constexpr std::string_view kLengthAfter = " bytes:"sv;
constexpr std::string_view kAnswerEndBefore = "(end of answer "sv;
constexpr std::string_view kAnswerEndAfter = ")"sv;
constexpr std::string_view kEnd = "end of journal"sv;
// yyyy-MM-ddTHH:mm:ss
constexpr qsizetype kTimeLength = 19;

QByteArray bytesOf(std::string_view text) { return QByteArray(text.data(), qsizetype(text.size())); }

QByteArray padded(int value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }

QByteArray timeText(const QDateTime &time) {
  Q_ASSERT(time.isValid());
  const QDateTime local = time.toLocalTime();
  const QDate d = local.date();
  const QTime t = local.time();
  return padded(d.year(), 4) + '-' + padded(d.month(), 2) + '-' + padded(d.day(), 2) + 'T' + padded(t.hour(), 2) + ':' +
         padded(t.minute(), 2) + ':' + padded(t.second(), 2);
}

// Drops the milliseconds, which the file does not hold, so that they cannot make a Record differ
// from the one read back.
QDateTime toSecond(const QDateTime &time) { return QDateTime::fromSecsSinceEpoch(time.toSecsSinceEpoch()); }

// The leading LF belongs to this mark and is not counted in the answer's length. format() writes
// exactly this text and readAnswer() compares with it; for task 2 it is an LF, "(end of answer 2)"
// and another LF.
QByteArray answerEnd(int task) {
  return '\n' + bytesOf(kAnswerEndBefore) + QByteArray::number(task) + bytesOf(kAnswerEndAfter) + '\n';
}

// The cast matters where char is signed: the bytes of a Cyrillic letter are above 0x7f and would
// otherwise be negative, thus below 0x20.
bool isControl(char c) { return uchar(c) < 0x20 || uchar(c) == 0x7f; }

// A name for one line of the journal: a backslash doubled, a control character as \xHH.
QByteArray escaped(const QString &text) {
  QByteArray out;
  for (char c : text.toUtf8()) {
    if (c == '\\') {
      out.append("\\\\");
    } else if (isControl(c)) {
      out.append("\\x").append(QByteArray::number(uchar(c), 16).rightJustified(2, '0'));
    } else {
      out.append(c);
    }
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The bytes escaped() wrote; none for an escape it never writes.
std::optional<QByteArray> unescaped(std::string_view text) {
  QByteArray out;
  // Each branch leaves i on the last byte it used and the loop's own step moves past it, so a
  // doubled backslash adds 1 and \x09 adds 3.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out.append(text[i]);
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      out.append('\\');
      i += 1;
    } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 && hexDigit(text[i + 3]) >= 0) {
      const char c = char(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
      // An escape for a printable character is refused, so a name has one spelling only: \x09 is
      // read as a tab, but \x41 is an error.
      if (!isControl(c)) return std::nullopt;
      out.append(c);
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// `bytes` as text when they are valid UTF-8 that comes back byte for byte: no
// replacement characters, no overlong forms, a leading byte-order mark kept as a character.
std::optional<QString> decoded(std::string_view bytes) {
  const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
  QStringDecoder decoder(QStringConverter::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  QString text = decoder.decode(view);
  if (decoder.hasError()) return std::nullopt;
  const QByteArray back = text.toUtf8();
  if (back.size() != view.size() || std::memcmp(back.constData(), bytes.data(), bytes.size()) != 0) return std::nullopt;
  return text;
}

// Stands for a number too long to hold. Each caller compares the result with an upper bound, so it
// is refused there like any other number that is too large.
constexpr qint64 kHuge = std::numeric_limits<qint64>::max();

// A number in decimal digits without a sign or leading zeros; kHuge for one too long
// to hold.
std::optional<qint64> readNumber(std::string_view digits) {
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
  qint64 value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    // The bound leaves room for any last digit: kHuge / 10 - 1 is 922337203685477579, and ten
    // times that plus 9 is still 8 below the largest qint64. Once at kHuge the value stays there,
    // while the loop goes on checking that the remaining characters are digits.
    value = value > kHuge / 10 - 1 ? kHuge : value * 10 + (c - '0');
  }
  return value;
}

// A time as timeText() writes it, read as local time.
std::optional<QDateTime> readTime(std::string_view text) {
  if (qsizetype(text.size()) != kTimeLength) return std::nullopt;
  int fields[6] = {};
  int field = 0;
  for (qsizetype i = 0; i < kTimeLength; ++i) {
    const char c = text[size_t(i)];
    // In "2026-12-13T10:15:02" the separators at 4, 7, 10, 13 and 16 close the fields 2026, 12,
    // 13, 10 and 15, and 2 is left as the sixth.
    const char separator = i == 4 || i == 7 ? '-' : i == 10 ? 'T' : i == 13 || i == 16 ? ':' : '\0';
    if (separator != '\0') {
      if (c != separator) return std::nullopt;
      ++field;
    } else if (c < '0' || c > '9') {
      return std::nullopt;
    } else {
      fields[field] = fields[field] * 10 + (c - '0');
    }
  }
  const QDate date(fields[0], fields[1], fields[2]);
  const QTime clock(fields[3], fields[4], fields[5]);
  if (!date.isValid() || !clock.isValid()) return std::nullopt;
  const QDateTime result(date, clock);
  // A moment the clocks skip when summer time begins is no time the program wrote.
  if (!result.isValid() || result.date() != date || result.time() != clock) return std::nullopt;
  return result;
}

// Reads the journal's bytes from the front; every step either moves on or sets the fault.
class Reader {
 public:
  // Keeps only a view, so the byte array must outlive the Reader; parse() sees to that by using
  // the Reader within one expression.
  explicit Reader(const QByteArray &bytes) : bytes_(bytes.constData(), size_t(bytes.size())) {}

  Read read(const QString &expectedIdentity) {
    Read result;
    result.fault = readInto(result.record, expectedIdentity);
    // A fault can come after several answers were already stored, and this keeps a half-read
    // journal from the caller.
    if (!result.ok()) result.record = Record();
    return result;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
  // Set by fail() and meaningful only right after line() or field() returned nothing.
  Fault fault_ = Fault::None;

  std::string_view rest() const { return bytes_.substr(pos_); }

  // The next line without its LF. A line is UTF-8 without control characters; the
  // last one of a file cut short has no LF.
  std::optional<std::string_view> line() {
    const std::string_view left = rest();
    const size_t end = left.find('\n');
    const std::string_view text = left.substr(0, end);
    // The order of these checks picks the fault. Control bytes come first, so a binary file that
    // has them but no LF is NotText and not CutShort. The UTF-8 check comes last, so a final line
    // cut in the middle of a letter is CutShort. A carriage return is a control byte too, so a
    // journal saved with CRLF line ends is refused.
    if (std::any_of(text.begin(), text.end(), isControl)) return fail(Fault::NotText);
    if (end == std::string_view::npos) return fail(Fault::CutShort);
    if (!decoded(text)) return fail(Fault::NotText);
    pos_ += end + 1;
    return text;
  }

  // The rest of the next line after `label`.
  std::optional<std::string_view> field(std::string_view label) {
    const std::optional<std::string_view> text = line();
    if (!text) return std::nullopt;
    if (text->substr(0, label.size()) != label) return fail(Fault::NotText);
    return text->substr(label.size());
  }

  std::nullopt_t fail(Fault fault) {
    fault_ = fault;
    return std::nullopt;
  }

  Fault readInto(Record &record, const QString &expectedIdentity) {
    // A file that does not even begin with the format's name is some other file.
    const std::string_view start = bytes_.substr(0, kMagic.size());
    // A file that stops inside the magic text was cut short: "Velmo jo" and an empty file give
    // CutShort, while "Hello" gives NotText.
    if (start != kMagic) return kMagic.substr(0, start.size()) == start ? Fault::CutShort : Fault::NotText;
    const std::optional<std::string_view> versionText = field(kMagic);
    if (!versionText) return fault_;
    const std::optional<qint64> version = readNumber(*versionText);
    if (!version || *version < kOldestVersion || *version > kVersion) return Fault::UnknownVersion;

    const std::optional<std::string_view> identity = field(kLesson);
    if (!identity) return fault_;
    // line() has already decoded these bytes successfully, so there is a value to take.
    record.identity = *decoded(*identity);
    if (record.identity != expectedIdentity) return Fault::OtherLesson;

    if (*version >= 2) {
      for (const auto &[label, into] : {std::pair{kFolder, &record.folder}, std::pair{kUser, &record.user}}) {
        const std::optional<std::string_view> text = field(label);
        if (!text) return fault_;
        const std::optional<QByteArray> bytes = unescaped(*text);
        if (!bytes) return Fault::NotText;
        const std::optional<QString> name = decoded(std::string_view(bytes->constData(), size_t(bytes->size())));
        if (!name) return Fault::NotText;
        *into = *name;
      }
    }

    const std::optional<std::string_view> written = field(kWritten);
    if (!written) return fault_;
    const std::optional<QDateTime> writtenTime = readTime(*written);
    if (!writtenTime) return Fault::BadTime;
    record.written = *writtenTime;

    const std::optional<std::string_view> shown = field(kShownTask);
    if (!shown) return fault_;
    const std::optional<qint64> shownTask = readNumber(*shown);
    if (!shownTask) return Fault::NotText;
    if (*shownTask > kLastTask) return Fault::BadTask;
    record.shownTask = int(*shownTask);

    std::array<bool, kLastTask + 1> seen{};
    for (;;) {
      const std::optional<std::string_view> text = line();
      if (!text) return fault_;
      if (*text == kEnd) return pos_ == bytes_.size() ? Fault::None : Fault::Damaged;
      const Fault fault = readAnswer(*text, seen, record);
      if (fault != Fault::None) return fault;
    }
  }

  // One answer, from its line on: "answer N, changed TIME, LENGTH bytes:", the text,
  // and "(end of answer N)".
  Fault readAnswer(std::string_view header, std::array<bool, kLastTask + 1> &seen, Record &record) {
    // For "answer 2, changed 2026-12-13T10:14:58, 17 bytes:" the header shrinks step by step.
    // Without "answer " the task 2 stands before ", changed " at position 1; with both ends taken
    // off, "2026-12-13T10:14:58, 17" remains, and its last ", " at 19 parts the time from the
    // length.
    if (header.substr(0, kAnswer.size()) != kAnswer) return Fault::NotText;
    header.remove_prefix(kAnswer.size());
    const size_t changedAt = header.find(kChanged);
    if (changedAt == std::string_view::npos) return Fault::NotText;
    const std::optional<qint64> task = readNumber(header.substr(0, changedAt));
    header.remove_prefix(changedAt + kChanged.size());
    if (header.size() < kLengthAfter.size() || header.substr(header.size() - kLengthAfter.size()) != kLengthAfter)
      return Fault::NotText;
    header.remove_suffix(kLengthAfter.size());
    const size_t lengthAt = header.rfind(kLengthBefore);
    if (lengthAt == std::string_view::npos) return Fault::NotText;
    const std::optional<qint64> length = readNumber(header.substr(lengthAt + kLengthBefore.size()));
    if (!task || !length) return Fault::NotText;

    if (*task < 1 || *task > kLastTask) return Fault::BadTask;
    if (seen[size_t(*task)]) return Fault::RepeatedTask;
    seen[size_t(*task)] = true;
    const std::optional<QDateTime> changed = readTime(header.substr(0, lengthAt));
    if (!changed) return Fault::BadTime;

    // Compared in 64 bits before the cast, so a huge length is caught here and substr() below
    // really yields that many bytes.
    if (*length > qint64(rest().size())) return Fault::CutShort;
    const std::optional<QString> text = decoded(rest().substr(0, size_t(*length)));
    if (!text) return Fault::NotText;
    pos_ += size_t(*length);

    const QByteArray end = answerEnd(int(*task));
    const std::string_view expected(end.constData(), size_t(end.size()));
    const std::string_view found = rest().substr(0, expected.size());
    // A length that is off by one shows here: with 16 written for a 17-byte answer, the last byte
    // stands where the LF is expected, which is Damaged. If the file ends while everything so far
    // agrees, the fault is CutShort.
    if (found != expected) return expected.substr(0, found.size()) == found ? Fault::CutShort : Fault::Damaged;
    pos_ += expected.size();

    record.entries.append(Entry{int(*task), *text, *changed});
    return Fault::None;
  }
};

}  // namespace

bool operator==(const Entry &a, const Entry &b) {
  return a.task == b.task && a.text == b.text && a.changed == b.changed;
}

bool operator==(const Record &a, const Record &b) {
  return a.identity == b.identity && a.folder == b.folder && a.user == b.user && a.written == b.written && a.shownTask == b.shownTask && a.entries == b.entries;
}

QByteArray format(const Record &record) {
  QByteArray out;
  // The text is written in the current version even when the record was read from a version 1
  // journal.
  out.append(bytesOf(kMagic)).append(QByteArray::number(kVersion)).append('\n');
  // Unlike the two names below, the identity is not escaped: a control character in it would make
  // a journal that line() refuses.
  out.append(bytesOf(kLesson)).append(record.identity.toUtf8()).append('\n');
  out.append(bytesOf(kFolder)).append(escaped(record.folder)).append('\n');
  out.append(bytesOf(kUser)).append(escaped(record.user)).append('\n');
  out.append(bytesOf(kWritten)).append(timeText(record.written)).append('\n');
  out.append(bytesOf(kShownTask)).append(QByteArray::number(record.shownTask)).append('\n');
  for (const Entry &entry : record.entries) {
    // The length counts UTF-8 bytes and not QString characters: "да" has two characters but is
    // written as 4 bytes.
    const QByteArray text = entry.text.toUtf8();
    out.append(bytesOf(kAnswer)).append(QByteArray::number(entry.task));
    out.append(bytesOf(kChanged)).append(timeText(entry.changed));
    out.append(bytesOf(kLengthBefore)).append(QByteArray::number(text.size())).append(bytesOf(kLengthAfter));
    out.append('\n').append(text).append(answerEnd(entry.task));
  }
  out.append(bytesOf(kEnd)).append('\n');
  return out;
}

QString reason(Fault fault) {
  switch (fault) {
    case Fault::None: return {};
    case Fault::CutShort: return QStringLiteral("записът е прекъснат");
    case Fault::TooLarge: return QStringLiteral("файлът е твърде голям");
    case Fault::OtherLesson: return QStringLiteral("записът е от друг урок");
    case Fault::UnknownVersion: return QStringLiteral("непозната версия на записа");
    case Fault::NotText: return QStringLiteral("файлът не е текст");
    case Fault::Damaged: return QStringLiteral("записът е повреден");
    case Fault::BadTask: return QStringLiteral("записът съдържа несъществуваща задача");
    case Fault::RepeatedTask: return QStringLiteral("записът съдържа една задача два пъти");
    case Fault::BadTime: return QStringLiteral("записът съдържа невъзможна дата или час");
  }
  return {};
}

Read parse(const QByteArray &bytes, const QString &expectedIdentity) {
  if (bytes.size() > kMaxBytes) {
    Read tooLarge;
    tooLarge.fault = Fault::TooLarge;
    return tooLarge;
  }
  return Reader(bytes).read(expectedIdentity);
}

void Changes::touch(int task, const QDateTime &when) {
  if (task >= 1 && task <= kLastTask) times_[size_t(task)] = when;
}

QDateTime Changes::at(int task) const { return task >= 1 && task <= kLastTask ? times_[size_t(task)] : QDateTime(); }

void Changes::take(const Record &record) {
  // Times already known for tasks without an entry in the record stay as they are.
  for (const Entry &entry : record.entries) touch(entry.task, entry.changed);
}

Record record(const QString &identity, const QStringList &answers, int shownTask, const Changes &changes,
              const QDateTime &written) {
  Record result;
  result.identity = identity;
  // The folder and the user are not known here and stay empty until the caller sets them.
  result.written = toSecond(written);
  result.shownTask = shownTask >= 0 && shownTask <= kLastTask ? shownTask : 0;
  const QString untouched = QStringLiteral(" ");
  for (int task = 1; task <= kLastTask && task < answers.size(); ++task) {
    const QString &text = answers.at(task);
    if (text == untouched) continue;
    const QDateTime changed = changes.at(task);
    // An empty field the learner never typed in (the workbench's field before a task is
    // first loaded into it) is no erasure.
    if (text.isEmpty() && !changed.isValid()) continue;
    result.entries.append(Entry{task, text, changed.isValid() ? toSecond(changed) : result.written});
  }
  return result;
}

Record record(const QString &identity, const ItemList &answers, int shownTask, const Changes &changes,
              const QDateTime &written) {
  return record(identity, answers.items(), shownTask, changes, written);
}

void restore(const Record &record, ItemList &answers) {
  // Covers both the tasks the list has now and those the journal adds: with items 0 to 2 and one
  // entry for task 5, `highest` becomes 5, tasks 1 to 5 are made blank and task 5 then gets its
  // text.
  int highest = answers.count() - 1;
  for (const Entry &entry : record.entries) highest = std::max(highest, entry.task);
  highest = std::min(highest, kLastTask);
  const QString untouched = QStringLiteral(" ");
  // The blanks go in before the answers; in the other order they would overwrite them.
  for (int task = 1; task <= highest; ++task) answers.setItemGrowing(task, untouched);
  for (const Entry &entry : record.entries) {
    if (entry.task >= 1 && entry.task <= kLastTask) answers.setItemGrowing(entry.task, entry.text);
  }
}

QString fileName(const QString &identity) { return identity + QStringLiteral(".jrn"); }

void Pacer::changed(qint64 now) {
  // Only the first change after a write sets firstUnwritten_. If later ones moved it too, steady
  // typing would put off the kMaxDelay deadline without end.
  if (!pending_) {
    pending_ = true;
    firstUnwritten_ = now;
  }
  lastChange_ = now;
}

std::optional<qint64> Pacer::nextDue() const {
  if (!pending_) return std::nullopt;
  // Typing from 0 to 1400 without a pause gives min(2400, 2000) = 2000.
  qint64 at = std::min(lastChange_ + kPause, firstUnwritten_ + kMaxDelay);
  // After a write at 5000, a single change at 5100 would be due at 6100, but the interval moves it
  // to 7000.
  if (lastWrite_) at = std::max(at, *lastWrite_ + kMinInterval);
  return at;
}

bool Pacer::due(qint64 now) const {
  const std::optional<qint64> at = nextDue();
  return at && now >= *at;
}

void Pacer::written(qint64 now) {
  // Call this only when the written bytes hold the latest change: an edit made after the record
  // was taken would no longer be waiting for a write.
  pending_ = false;
  lastWrite_ = now;
}

// The pending change and its moment are kept, so with a first change at 0 and a failed write at
// 2000 the next attempt is due at 4000.
void Pacer::writeFailed(qint64 now) { lastWrite_ = now; }

}  // namespace journal
