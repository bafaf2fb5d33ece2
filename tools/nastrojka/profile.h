// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class ContentStore;

// The lesson setup tool's readable profile of a configuration file: an INI-style text
// with the sections [lesson], [flags], [tasks] and [points]. Writing a profile gives
// the 600-byte configuration file; a file the tool wrote prints back as a profile that
// writes the same bytes again.
namespace nastrojka {

constexpr int kSlots = 40;  // flags, tasks and points the file has room for

struct Task {
  qint16 level = 0;  // complexity (the lesson uses the last digit)
  qint16 hint = 0;   // seconds until the hint is released
  qint16 time = 0;   // seconds for the task
};

struct Profile {
  QString identity;
  qint32 version = 0;  // times 100: 96 is version 0.96
  qint32 date = 0;     // written into the title as it is, e.g. 20091028
  std::array<int, kSlots + 1> flags{};  // 1 … 40, each 0 or 1
  qint32 offered = 0;
  qint32 listed = 0;
  std::array<Task, kSlots + 1> tasks{};       // 1 … 40
  std::array<qint16, kSlots + 1> factors{};   // 1 … 40: hundredths of a second per character
};

struct Parsed {
  std::optional<Profile> profile;  // nothing when there are errors
  QStringList errors;
  QStringList warnings;
};

// The values a profile accepts, the same in the INI text and in the setup window.
struct Range {
  qint64 low;
  qint64 high;
};
constexpr Range kLongRange{-2147483648LL, 2147483647LL};  // version, date, offered, listed
constexpr Range kShortRange{-32768, 32767};               // a task's level and times, a point's factor
constexpr Range kFlagRange{0, 1};

// A whole number in a range, read from text; nothing when the text is not one. `why`
// receives the reason in the teacher's words.
std::optional<qint64> wholeNumber(const QString &text, Range range, QString *why);
// Whether an identity fits the file: up to 15 characters of the Windows-1251 code page.
bool identityFits(const QString &identity);
// The identity rule in the teacher's words.
QString identityRule();

// The seconds a task's clock gives for a stored time, after the level's factor
// (level 2 × 10, level 3 and above × 1000; the lesson reads the level's last digit).
qint64 effectiveSeconds(qint16 level, qint16 seconds);
// When a task's hint comes, in seconds from the start of its clock. The clock counts the
// stored time against the stretched one, so with a factor f the hint comes at
// f × hint + (f − 1) × time; after the end of the time (effectiveSeconds) when
// f × hint is more than the time.
qint64 hintSeconds(qint16 level, qint16 hint, qint16 seconds);
// The level's factor as the lesson applies it.
int levelFactor(qint16 level);
// A length of time as a teacher reads it: "8 ч 20 мин", "4 мин 12 с", "27 с".
QString duration(qint64 seconds);
Parsed parse(const QString &text);
QString format(const Profile &profile);

// What a configuration file is checked against: the lesson it is for.
struct LessonFacts {
  QString identity;            // the name the lesson reads its file by (TAMBO)
  int tasksWithCondition = 0;  // tasks 1 … this have a condition in the lesson's content
};

// The facts of the lesson whose content is `content`.
LessonFacts lessonFacts(const ContentStore &content);

// Values the lesson accepts but does not use as a teacher would expect, in the teacher's
// words; empty where there is nothing to say. They are written all the same.
struct Doubts {
  QString identity;
  QString date;
  QString offered;
  QString listed;
  std::array<QString, kSlots + 1> tasks;  // 1 … 40, for the offered tasks
  // Every doubt, one line each, for the command line.
  QStringList all() const;
};
Doubts doubtsOf(const Profile &profile, const LessonFacts &lesson);

// Why the lesson will not open a configuration for `fileIdentity` saved as `fileName`;
// empty when it will (the identity is the lesson's and the file is <identity>.UFG).
QString wontOpen(const LessonFacts &lesson, const QString &fileIdentity, const QString &fileName);

// The configuration file of a profile (whose identity fits, as parse() checks).
QByteArray fileOf(const Profile &profile);
// The profile of a configuration file of the right size. `notes` receives what the file
// holds that a profile does not carry (so that writing the profile would change it).
Profile profileOf(const QByteArray &file, QStringList *notes);

}  // namespace nastrojka
