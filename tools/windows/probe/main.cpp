// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a Qt Widgets window with Bulgarian text, says so on standard output, tells which
// text codecs, fonts and image formats Qt offers, and quits after three seconds (or the
// milliseconds given with --quit-after MS), so that a run under Wine can be timed and
// photographed. --fonts lists the font families Qt sees.
#include <QApplication>
#include <QFontDatabase>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QStringEncoder>
#include <QStyle>
#include <QTimer>

#include <cstdio>

namespace {

void say(const QString &line) {
  std::fputs(line.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

const char *yesNo(bool b) { return b ? "yes" : "no"; }

}  // namespace

int main(int argc, char **argv) {
  say(QStringLiteral("probe: constructing QApplication"));
  QApplication app(argc, argv);
  say(QStringLiteral("probe: started"));
  say(QStringLiteral("probe: platform %1, style %2")
          .arg(QGuiApplication::platformName(), app.style()->name()));

  // Qt 6.4 has no list of its codecs; ask for the ones the lesson's files may use.
  for (const char *name : {"UTF-8", "UTF-16", "UTF-16LE", "UTF-32", "ISO-8859-1", "Latin1",
                           "Locale", "windows-1251", "CP1251", "KOI8-R", "IBM866"}) {
    QStringEncoder encoder(name);
    say(QStringLiteral("probe: codec %1: %2")
            .arg(QLatin1String(name), QLatin1String(yesNo(encoder.isValid()))));
  }
  // On Windows "Locale" is the system's ANSI code page: Windows-1251 on a Bulgarian one.
  QStringEncoder locale(QStringConverter::System);
  const QByteArray zhe = locale.encode(QStringLiteral("Жж"));
  say(QStringLiteral("probe: \"Жж\" in the locale's code page: %1")
          .arg(QString::fromLatin1(zhe.toHex(' '))));
  say(QStringLiteral("probe: default font %1; %2 font families, %3 with Cyrillic")
          .arg(QApplication::font().family())
          .arg(QFontDatabase::families().size())
          .arg(QFontDatabase::families(QFontDatabase::Cyrillic).size()));
  if (app.arguments().contains(QStringLiteral("--fonts"))) {
    for (const QString &family : QFontDatabase::families())
      say(QStringLiteral("probe: font family %1%2").arg(
          family, QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic)
                      ? QStringLiteral(" (Cyrillic)")
                      : QString()));
  }
  QStringList formats;
  for (const QByteArray &f : QImageReader::supportedImageFormats())
    formats << QString::fromLatin1(f);
  say(QStringLiteral("probe: image formats: %1").arg(formats.join(QLatin1Char(' '))));

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Велмо — проба под Windows"));
  auto *label = new QLabel(QStringLiteral("Задача 1 — сортиране"));
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSize(20);
  label->setFont(font);
  window.setCentralWidget(label);
  window.resize(480, 240);
  window.show();
  say(QStringLiteral("probe: window shown, the label in %1").arg(label->fontInfo().family()));

  int quitAfter = 3000;
  const QStringList args = app.arguments();
  const qsizetype at = args.indexOf(QStringLiteral("--quit-after"));
  if (at >= 0 && at + 1 < args.size()) quitAfter = args.at(at + 1).toInt();
  QTimer::singleShot(quitAfter, &app, [] {
    say(QStringLiteral("probe: quitting"));
    QCoreApplication::quit();
  });
  const int rc = app.exec();
  say(QStringLiteral("probe: done"));
  return rc;
}
