// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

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
  QByteArray input;
  QByteArray output;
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
