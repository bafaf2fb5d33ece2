// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_print.h"

#include "content/content_store.h"
#include "model/class_answers.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>
#include <functional>

namespace lesson_print {

namespace {

// The lesson-information items the teacher's printout carries, as the lesson's menu names
// them (elements of the extra material).
struct Information {
  int element;
  const char16_t *caption;
};
constexpr Information kInformation[] = {
    {4, u"Продължителност на урока"}, {5, u"Цел на урока"},      {6, u"Междупредметни връзки"},
    {7, u"Вътрешно предметни връзки"}, {8, u"Необходими пособия"},
};
constexpr int kCourse = 9;  // "Ход на урока", with the keys to the exercises
constexpr int kExtra = 1;   // "Допълнителен материал"

QFont textFont(double points, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Serif"), 10);
  font.setStyleHint(QFont::Serif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QFont codeFont() {
  QFont font(QStringLiteral("DejaVu Sans Mono"), 9);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

// Writes into one document: headings, paragraphs (program lines, which begin with blanks
// or are braces, in a fixed font) and pictures at the size they have on a screen.
class Writer {
 public:
  explicit Writer(QTextDocument &doc) : doc_(doc), cursor_(&doc) {
    title_.setFont(textFont(16, true));
    heading_.setFont(textFont(13, true));
    body_.setFont(textFont(10.5));
    code_.setFont(codeFont());
    note_.setFont(textFont(9));
    note_.setFontItalic(true);
  }

  void title(const QString &text) { block(text, title_, 0); }
  void heading(const QString &text) { block(text, heading_, first_ ? 0 : 14); }
  void note(const QString &text) { block(text, note_, 2); }

  // A text of the lesson, line by line as the lesson shows it.
  void text(const QString &text) {
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
      const bool program = line.startsWith(QLatin1Char(' ')) || line == QStringLiteral("{") ||
                           line == QStringLiteral("}") || line.startsWith(QStringLiteral("#include"));
      block(line, program ? code_ : body_, 2);
    }
  }

  void picture(const Picture &picture, const QString &name) {
    if (picture.isEmpty()) return;
    const QImage image = picture.image();
    if (image.isNull()) return;
    const QUrl url(QStringLiteral("picture:") + name);
    doc_.addResource(QTextDocument::ImageResource, url, image);
    // At the size a screen shows it, narrowed to the page. Image sizes are in a screen's
    // pixels: the layout itself scales them to the printer's resolution.
    const double width = qMin(doc_.pageSize().width() * 96.0 / pdf_pages::kResolution, double(image.width()));
    QTextImageFormat format;
    format.setName(url.toString());
    format.setWidth(width);
    format.setHeight(width * image.height() / image.width());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setTopMargin(8);
    centred.setBottomMargin(8);
    // A picture is never cut by the end of a page: one that does not fit on what is left
    // of the page starts the next.
    const double page = doc_.pageSize().height();
    const double below = doc_.documentLayout()->blockBoundingRect(doc_.lastBlock()).bottom();
    const double tall = format.height() * pdf_pages::kResolution / 96.0 + 16 * pdf_pages::kResolution / 72.0;
    const double left = page - std::fmod(below, page);
    if (!first_ && tall > left && tall <= page) centred.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (!first_) cursor_.insertBlock(centred);
    first_ = false;
    cursor_.insertImage(format);
  }

 private:
  void block(const QString &text, const QTextCharFormat &format, qreal top) {
    QTextBlockFormat b;
    b.setTopMargin(top);
    if (first_) cursor_.setBlockFormat(b);
    else cursor_.insertBlock(b, format);
    first_ = false;
    cursor_.insertText(text, format);
  }

  QTextDocument &doc_;
  QTextCursor cursor_;
  bool first_ = true;
  QTextCharFormat title_, heading_, body_, code_, note_;
};

// A point of the plan the lesson shows: entries shorter than 7 characters are left out.
QList<int> shownPoints(const ContentStore &content) {
  QList<int> points;
  const ItemList &plan = content.Plan_Velmo(0);
  for (int k = 1; k < plan.count(); ++k)
    if (plan.item(k).size() >= 7 && content.Podtochki.contains(k)) points << k;
  return points;
}

int pictureOf(const ContentStore &content, int map, int entry) {
  return content.Spi_GR.contains(map) ? int(content.Spi_GR(map).number(entry)) : 0;
}

const Picture *pictureNumbered(const ContentStore &content, int p) {
  return p > 0 && content.Grafika_G.contains(p) ? &content.Grafika_G(p) : nullptr;
}

}  // namespace

QString titleOf(For who) {
  return who == For::Teacher ? QStringLiteral("Урокът за учителя") : QStringLiteral("Урокът за ученика");
}

pdf_pages::Printed print(const ContentStore &content, For who) {
  const bool teacher = who == For::Teacher;
  const class_answers::Lesson lesson = class_answers::Lesson::of(content);
  const QList<int> points = shownPoints(content);
  const QString topic = content.Plan_Velmo(0).value(0);
  QList<int> tasks;
  for (int k = 1; k <= lesson.tasks; ++k)
    if (!lesson.conditions.value(k).trimmed().isEmpty()) tasks << k;

  // The parts in order: the title with the plan, each point, each task, the extra
  // material, and for the teacher the course of the lesson.
  struct Part {
    QString name;
    std::function<void(Writer &)> write;
  };
  QList<Part> parts;
  parts << Part{topic, [&](Writer &w) {
                  w.title(topic);
                  w.note(titleOf(who));
                  w.heading(QStringLiteral("План на урока"));
                  for (int k : points) w.text(content.Plan_Velmo(0).item(k).mid(4).trimmed());
                  if (!teacher) return;
                  for (const Information &i : kInformation) {
                    if (!content.Dopyln_M.contains(i.element)) continue;
                    w.heading(QString::fromUtf16(i.caption));
                    w.text(content.Dopyln_M(i.element));
                  }
                }};
  for (int k : points) {
    parts << Part{content.Plan_Velmo(0).item(k).mid(4).trimmed(), [&content, k](Writer &w) {
                    const QString text = content.Podtochki(k);
                    w.heading(text.section(QStringLiteral("\r\n"), 0, 0).trimmed());
                    w.text(text.section(QStringLiteral("\r\n"), 1));
                    if (const Picture *p = pictureNumbered(content, pictureOf(content, 3, k)))
                      w.picture(*p, QStringLiteral("point%1").arg(k));
                  }};
  }
  for (int k : tasks) {
    parts << Part{QStringLiteral("Задача %1").arg(k), [&, k](Writer &w) {
                    w.heading(QStringLiteral("Задача %1").arg(k));
                    w.text(lesson.conditions.value(k).mid(2));
                    if (const Picture *p = pictureNumbered(content, pictureOf(content, 1, k)))
                      w.picture(*p, QStringLiteral("task%1").arg(k));
                    if (!teacher) return;
                    w.heading(QStringLiteral("Упътване"));
                    w.text(content.Uslowie_L(k).value(0));
                    const QString solution = lesson.solutions.value(k).mid(2);
                    if (solution.trimmed().isEmpty()) return;
                    w.heading(QStringLiteral("Решение на автора"));
                    w.text(solution);
                  }};
  }
  if (content.Dopyln_M.contains(kExtra))
    parts << Part{QStringLiteral("Допълнителен материал"), [&](Writer &w) {
                    const QString text = content.Dopyln_M(kExtra);
                    w.heading(QStringLiteral("Допълнителен материал"));
                    w.text(text.section(QStringLiteral("\r\n"), 1));
                  }};
  if (teacher && content.Dopyln_M.contains(kCourse))
    parts << Part{QStringLiteral("Ход на урока"), [&](Writer &w) {
                    const QString text = content.Dopyln_M(kCourse);
                    w.heading(text.section(QStringLiteral("\r\n"), 0, 0));
                    w.text(text.section(QStringLiteral("\r\n"), 1));
                  }};

  return pdf_pages::print(
      topic + QStringLiteral(" — ") + titleOf(who), int(parts.size()),
      [&](int part, QTextDocument &doc) {
        Writer w(doc);
        parts[part].write(w);
      },
      [&](int part, int page, int pages) {
        const QString where = pages > 1 ? QStringLiteral("%1, стр. %2 от %3").arg(parts[part].name).arg(page).arg(pages)
                                        : parts[part].name;
        return QStringLiteral("%1 — %2 · част %3 от %4").arg(topic, where).arg(part + 1).arg(parts.size());
      },
      textFont(10.5));
}

bool write(const QString &path, const ContentStore &content, For who, QString *error) {
  return pdf_pages::write(path, print(content, who), error);
}

}  // namespace lesson_print
