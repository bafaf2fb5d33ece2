// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/class_answers.h"
#include "pdf_pages.h"

#include <QByteArray>
#include <QString>

// The class's answers on paper: a PDF with a page (or more) for each learner, every
// answer with where it comes from and what the teacher should know of it, long lines
// wrapped, a very long answer cut with a note saying so.
namespace class_print {

// An answer prints at most this many lines and characters; the rest is in the
// spreadsheet and the window.
constexpr int kMaxLines = 300;
constexpr int kMaxCharacters = 20000;

using pdf_pages::Printed;

// The PDF, laid out learner by learner.
Printed print(const QList<class_answers::Learner> &learners);

// Prints the class into `path` through the safe write of the text-file layer: whole or
// not at all, never over a read-only file, into a read-only folder or through a symbolic
// link. False, with `error` set for the teacher, when it was not written.
bool write(const QString &path, const QList<class_answers::Learner> &learners, QString *error);

}  // namespace class_print
