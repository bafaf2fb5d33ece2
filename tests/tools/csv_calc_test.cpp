// SPDX-License-Identifier: GPL-3.0-or-later
// The class's spreadsheet as LibreOffice Calc opens it: a class whose answers and names
// fight a spreadsheet (separators, quotes, line breaks, tabs, formulas) written with
// class_answers::csv, opened the worst way a teacher could tick Calc's import dialog
// (comma, semicolon and tab all separators, formulas evaluated) and saved as a flat
// OpenDocument file, whose cells are read back: every row keeps its ten columns, every
// answer its text, and no cell is a formula or a formula's value.
#include "model/class_answers.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <optional>

using class_answers::Answer;
using class_answers::Learner;

namespace {

const QStringList kHeader{QStringLiteral("Ученик"), QStringLiteral("Папка"), QStringLiteral("Задача"),
                          QStringLiteral("Откъде"), QStringLiteral("Вид"), QStringLiteral("Знаци"),
                          QStringLiteral("Файл"), QStringLiteral("Време"), QStringLiteral("Бележка"),
                          QStringLiteral("Отговор"), QStringLiteral("Компютър или архив")};
enum Column { Name = 0, Folder = 1, Task = 2, Source = 3, Characters = 5, File = 6, Note = 8, Text = 9, Origin = 10 };

// Calc's CSV import: separators comma, semicolon and tab; text delimiter "; UTF-8 (76);
// from row 1; no column formats; the interface's language; "Quoted field as text" and
// "Detect special numbers" off, as the dialog opens; tokens 9 to 11 unused on import;
// token 12 (all sheets) has no meaning here; token 13, "Evaluate formulas", on.
const QString kImport = QStringLiteral("CSV:44/59/9,34,76,1,,0,false,false,false,false,false,-1,true");

const QString kHostile = QStringLiteral("=cmd");
const QString kHostileFolder = QStringLiteral("@домашни/8б; \"А\", група 2");
const QString kMaria = QStringLiteral("Мария Иванова, 8 „б“");
const QString kAna = QStringLiteral("Ана");

// The answers of the learner named "=cmd", by task, and the cell Calc shows for each: what
// could break a row or become a formula. A line break, CR LF or a lone CR, shows as one
// new line; the apostrophe the CSV puts before what starts like a formula is imported as
// part of the text (unlike the one typed into a cell, which Calc hides).
struct Hostile {
  QString text;
  QString shown;
};
const QList<Hostile> kHostileAnswers{
    {QStringLiteral("a, b, c"), QStringLiteral("a, b, c")},
    {QStringLiteral("x; y; z"), QStringLiteral("x; y; z")},
    {QStringLiteral("колона 1\tколона 2"), QStringLiteral("колона 1\tколона 2")},
    {QStringLiteral("казах \"да\", после \"\"не\"\""), QStringLiteral("казах \"да\", после \"\"не\"\"")},
    {QStringLiteral("първи ред\r\nвтори ред\r\n\r\nчетвърти ред"), QStringLiteral("първи ред\nвтори ред\n\nчетвърти ред")},
    {QStringLiteral("a ≤ b, α < β; Жълт"), QStringLiteral("a ≤ b, α < β; Жълт")},
    {QStringLiteral("=1+1"), QStringLiteral("'=1+1")},
    {QStringLiteral("+1"), QStringLiteral("'+1")},
    {QStringLiteral("-1"), QStringLiteral("'-1")},
    {QStringLiteral("@SUM(1)"), QStringLiteral("'@SUM(1)")},
    {QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("'=HYPERLINK(\"http://x\")")},
    {QStringLiteral("\tразместено"), QStringLiteral("'\tразместено")},
    {QStringLiteral("\rред"), QStringLiteral("'\nред")},
    {QStringLiteral("\"=1+1\";=2+2\r\n=3+3,\"=4+4\""), QStringLiteral("\"=1+1\";=2+2\n=3+3,\"=4+4\"")},
    {QStringLiteral(" =1+1"), QStringLiteral(" =1+1")},
    {QStringLiteral("\n=1+1"), QStringLiteral("\n=1+1")},
    {QStringLiteral("\""), QStringLiteral("\"")},
};

Answer saved(const QString &text, const QString &file) {
  Answer a;
  a.source = class_answers::Source::Saved;
  a.text = text;
  a.file = file;
  a.time = QDateTime(QDate(2024, 5, 6), QTime(10, 30));
  return a;
}

// One cell as Calc saved it.
struct Cell {
  QString text;  // the paragraphs joined with "\n", spaces and tabs restored
  QString type;  // office:value-type: "string", "float", …; empty for an empty cell
  bool formula = false;
};

// The first sheet of a flat OpenDocument spreadsheet, row by row, without the empty
// cells and rows that end it.
QList<QList<Cell>> readSheet(const QByteArray &xml, QString *error) {
  static const QString tableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
  static const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
  static const QString officeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
  QList<QList<Cell>> rows;
  QXmlStreamReader r(xml);
  int depthInTable = 0;
  bool done = false;
  int rowRepeat = 1, cellRepeat = 1, paragraphs = 0;
  bool inParagraph = false;  // what lies between paragraphs is the file's indentation
  QList<Cell> row;
  std::optional<Cell> cell;
  while (!r.atEnd() && !done) {
    r.readNext();
    if (r.isStartElement()) {
      const QStringView ns = r.namespaceUri(), name = r.name();
      if (ns == tableNs && name == u"table") ++depthInTable;
      if (depthInTable != 1) continue;
      const QXmlStreamAttributes at = r.attributes();
      if (ns == tableNs && name == u"table-row") {
        row.clear();
        rowRepeat = qBound(1, at.value(tableNs, QStringLiteral("number-rows-repeated")).toInt(), 1000);
      } else if (ns == tableNs && (name == u"table-cell" || name == u"covered-table-cell")) {
        cell = Cell{};
        cell->type = at.value(officeNs, QStringLiteral("value-type")).toString();
        cell->formula = at.hasAttribute(tableNs, QStringLiteral("formula"));
        cellRepeat = qBound(1, at.value(tableNs, QStringLiteral("number-columns-repeated")).toInt(), 1000);
        paragraphs = 0;
      } else if (cell && ns == textNs && name == u"p") {
        if (paragraphs++ > 0) cell->text += QLatin1Char('\n');
        inParagraph = true;
      } else if (cell && ns == textNs && name == u"s") {
        cell->text += QString(qMax(1, at.value(textNs, QStringLiteral("c")).toInt()), QLatin1Char(' '));
      } else if (cell && ns == textNs && name == u"tab") {
        cell->text += QLatin1Char('\t');
      } else if (cell && ns == textNs && name == u"line-break") {
        cell->text += QLatin1Char('\n');
      }
    } else if (r.isCharacters() && cell && inParagraph) {
      cell->text += r.text();
    } else if (r.isEndElement()) {
      const QStringView ns = r.namespaceUri(), name = r.name();
      if (ns == tableNs && name == u"table") {
        done = depthInTable == 1;
        --depthInTable;
      }
      if (depthInTable != 1) continue;
      if (ns == textNs && name == u"p") inParagraph = false;
      if (ns == tableNs && (name == u"table-cell" || name == u"covered-table-cell") && cell) {
        for (int i = 0; i < cellRepeat; ++i) row.append(*cell);
        cell.reset();
      } else if (ns == tableNs && name == u"table-row") {
        while (!row.isEmpty() && row.last().text.isEmpty() && !row.last().formula) row.removeLast();
        for (int i = 0; i < rowRepeat; ++i) rows.append(row);
      }
    }
  }
  if (r.hasError()) *error = r.errorString();
  while (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
  return rows;
}

}  // namespace

class CsvCalcTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase();
  void headerAndWidth();
  void rowPerAnswerAndLearner();
  void cellShown_data();
  void cellShown();
  void noFormulaAnywhere();
  void learnerWithoutAnswers();

 private:
  // Where the answer of learners_[learner] to `task` is, in the order of the CSV's rows.
  int rowOf(int learner, int task) const;

  QTemporaryDir dir_;
  QList<Learner> learners_;
  QList<QList<Cell>> sheet_;
};

void CsvCalcTest::initTestCase() {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty())
    QSKIP("LibreOffice Calc is not installed (Debian package libreoffice-calc-nogui); tools/setup.sh installs it");
  QVERIFY(dir_.isValid());

  Learner hostile;
  hostile.name = kHostile;
  hostile.folder = kHostileFolder;
  // An archive named like a formula.
  hostile.origin = QStringLiteral("=1+1;,\"x\".tar.gz");
  for (int task = 1; task <= kHostileAnswers.size(); ++task)
    hostile.answers.insert(task, saved(kHostileAnswers[task - 1].text, kHostileFolder + QStringLiteral("/TAMBO_%1.TXT").arg(task, 2, 10, QLatin1Char('0'))));
  Learner maria;
  maria.name = kMaria;
  maria.folder = QStringLiteral("/home/мария/Velmo");
  maria.origin = QStringLiteral("pc07");
  maria.answers.insert(2, saved(QStringLiteral("Рефлексивна; \"антисиметрична\""), maria.folder + QStringLiteral("/TAMBO_02.TXT")));
  Answer authors = saved(QStringLiteral("x ≤ y"), maria.folder + QStringLiteral("/TAMBO_03.TXT"));
  authors.layout = class_answers::Layout::AuthorsSolution;
  maria.answers.insert(3, authors);
  Learner ana;
  ana.name = kAna;
  ana.folder = QStringLiteral("/home/ана/Velmo");
  learners_ = {hostile, maria, ana};

  const QString csvPath = dir_.filePath(QStringLiteral("klas.csv"));
  {
    QFile f(csvPath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    const QByteArray bytes = class_answers::csv(learners_);
    QCOMPARE(f.write(bytes), bytes.size());
  }
  // Its own profile, so that neither the user's settings nor a running Calc take part.
  QProcess calc;
  calc.setProcessChannelMode(QProcess::MergedChannels);
  calc.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                       QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(dir_.filePath(QStringLiteral("profile"))).toString(),
                       QStringLiteral("--infilter=") + kImport, QStringLiteral("--convert-to"), QStringLiteral("fods"),
                       QStringLiteral("--outdir"), dir_.path(), csvPath});
  QVERIFY2(calc.waitForFinished(240000), "LibreOffice did not finish converting the spreadsheet");
  const QByteArray said = calc.readAll();
  QVERIFY2(calc.exitStatus() == QProcess::NormalExit && calc.exitCode() == 0, said.constData());
  QFile converted(dir_.filePath(QStringLiteral("klas.fods")));
  QVERIFY2(converted.open(QIODevice::ReadOnly), said.constData());
  QString error;
  sheet_ = readSheet(converted.readAll(), &error);
  QVERIFY2(error.isEmpty(), qPrintable(error));
  QVERIFY(!sheet_.isEmpty());
}

int CsvCalcTest::rowOf(int learner, int task) const {
  int row = 1;  // after the header
  for (int l = 0; l < learner; ++l) row += qMax(1, int(learners_[l].answers.size()));
  return row + int(learners_[learner].answers.keys().indexOf(task));
}

void CsvCalcTest::headerAndWidth() {
  QStringList header;
  for (const Cell &c : sheet_.first()) header << c.text;
  QCOMPARE(header, kHeader);
  // A separator or a line break that escaped its quotes shows as a row that is wider,
  // or one whose answer is cut short.
  for (int r = 0; r < sheet_.size(); ++r) {
    const bool answered = sheet_[r].value(Source).text != QStringLiteral("няма отговори");
    QVERIFY2(answered ? sheet_[r].size() == kHeader.size() : sheet_[r].size() <= kHeader.size(),
             qPrintable(QStringLiteral("row %1 has %2 columns").arg(r + 1).arg(sheet_[r].size())));
  }
}

void CsvCalcTest::rowPerAnswerAndLearner() {
  // The header, an answer a row, and the learner without answers.
  qsizetype answers = 0;
  for (const Learner &l : learners_) answers += l.answers.size();
  QCOMPARE(sheet_.size(), 1 + answers + 1);
  for (int task = 1; task <= kHostileAnswers.size(); ++task) {
    const QList<Cell> &row = sheet_[rowOf(0, task)];
    QCOMPARE(row.value(Name).text, QStringLiteral("'=cmd"));
    QCOMPARE(row.value(Task).text, QString::number(task));
  }
}

void CsvCalcTest::cellShown_data() {
  QTest::addColumn<int>("learner");  // in learners_
  QTest::addColumn<int>("task");
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("expected");  // as Calc shows it: the apostrophe we add stays

  for (int task = 1; task <= kHostileAnswers.size(); ++task) {
    QString name = kHostileAnswers[task - 1].text;
    name.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    QTest::addRow("answer %d: %s", task, qPrintable(name)) << 0 << task << int(Text) << kHostileAnswers[task - 1].shown;
  }
  QTest::newRow("name like a formula") << 0 << 1 << int(Name) << QStringLiteral("'=cmd");
  QTest::newRow("folder starting with @") << 0 << 1 << int(Folder) << QLatin1Char('\'') + kHostileFolder;
  QTest::newRow("file starting with @") << 0 << 12 << int(File) << QLatin1Char('\'') + kHostileFolder + QStringLiteral("/TAMBO_12.TXT");
  QTest::newRow("origin like a formula") << 0 << 1 << int(Origin) << QStringLiteral("'=1+1;,\"x\".tar.gz");
  QTest::newRow("name with comma and quotes") << 1 << 2 << int(Name) << kMaria;
  QTest::newRow("answer with semicolon and quotes") << 1 << 2 << int(Text) << QStringLiteral("Рефлексивна; \"антисиметрична\"");
  QTest::newRow("author's solution") << 1 << 3 << int(Text) << QStringLiteral("x ≤ y");
  QTest::newRow("note") << 1 << 3 << int(Note) << QStringLiteral("записано е решението на автора, не отговор на ученика");
}

void CsvCalcTest::cellShown() {
  QFETCH(int, learner);
  QFETCH(int, task);
  QFETCH(int, column);
  QFETCH(QString, expected);
  const int r = rowOf(learner, task);
  QVERIFY2(r < sheet_.size(), "the sheet has fewer rows than the CSV");
  QCOMPARE(sheet_[r].value(Task).text, QString::number(task));
  const Cell cell = sheet_[r].value(column);
  QCOMPARE(cell.text, expected);
  QVERIFY(!cell.formula);
  QCOMPARE(cell.type, QStringLiteral("string"));
}

void CsvCalcTest::noFormulaAnywhere() {
  for (int r = 0; r < sheet_.size(); ++r) {
    for (int c = 0; c < sheet_[r].size(); ++c) {
      const Cell &cell = sheet_[r][c];
      const QString where = QStringLiteral("row %1, column %2: %3").arg(r + 1).arg(c + 1).arg(cell.text);
      QVERIFY2(!cell.formula, qPrintable(where));
      // Only the task and the count of characters may be numbers.
      if (c != Task && c != Characters && !cell.text.isEmpty()) QVERIFY2(cell.type == QStringLiteral("string"), qPrintable(where));
    }
  }
}

void CsvCalcTest::learnerWithoutAnswers() {
  int found = -1;
  for (int r = 1; r < sheet_.size(); ++r)
    if (sheet_[r].value(Name).text == kAna) found = r;
  QVERIFY2(found > 0, "no row for the learner without answers");
  const QList<Cell> &row = sheet_[found];
  QCOMPARE(row.value(Folder).text, QStringLiteral("/home/ана/Velmo"));
  QCOMPARE(row.value(Source).text, QStringLiteral("няма отговори"));
  QCOMPARE(row.value(Characters).text, QStringLiteral("0"));
  QCOMPARE(row.value(Text).text, QString());
}

QTEST_GUILESS_MAIN(CsvCalcTest)
#include "csv_calc_test.moc"
