// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The examples a learner's program for one task is checked on: inputs, each with the
// output the task asks for, and how an output is compared with the expected one.
//
// In a lesson's data: examples/NN/K.in and examples/NN/K.out for task NN (two digits)
// and K = 1, 2, …, with no gap; and, where the comparison is not token by token, a file
// examples/NN/compare holding one line:
//   tokens    the outputs are equal as words separated by any blanks (the default)
//   ties T    line by line as words, but lines that the task lets come in any order,
//             consecutive expected lines with the same word T (from 1), may come in any
//             order among themselves
// A task without a folder has no examples, and its program is not checked.
struct TaskExample {
  // The program's own examples lie in memory; a lesson folder's are read from their files
  // when a program is checked on them, not at start.
  QByteArray input;
  QByteArray output;
  QString inputFile;
  QString outputFile;

  // The example's input and output, read from its files where it has them (at most
  // kMostBytes each). False, with the file that cannot be read, when one cannot.
  bool load(QByteArray *in, QByteArray *out, QString *unreadable) const;
  static constexpr qint64 kMostBytes = 1 << 20;
};

struct TaskExamples {
  enum class Compare { Tokens, Ties };
  Compare compare = Compare::Tokens;
  int tieWord = 0;  // for Ties: the word, from 1, whose equal values may come in any order
  QList<TaskExample> examples;

  bool isEmpty() const { return examples.isEmpty(); }
  // Reads the compare file's line; false when it says nothing this program knows.
  bool readCompare(const QByteArray &line);
};
