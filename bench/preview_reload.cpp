// SPDX-License-Identifier: GPL-3.0-or-later
// Save-to-window benchmark of the teacher's preview (bench/preview_reload.sh;
// prints figures, not a test). A copy of a bank (the geometry bank by
// default) in a temporary folder is opened in the preview; each round
// changes the stem of the shown question, saves the file (in place, or by
// writing a new file and renaming it, in turn) and waits until the stem box
// has painted the new text. Prints the median, smallest and largest time
// from the save to that paint, and the time of the reload alone.
// Usage: velk_preview_bench [runs] [bank-file]

#include "preview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Notes when the widget it watches paints.
class PaintSeen : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.size() % 2 ? v.at(v.size() / 2) : (v.at(v.size() / 2 - 1) + v.at(v.size() / 2)) / 2;
}

QString figures(const QList<double> &v)
{
    return QStringLiteral("median %1 ms (%2 to %3 ms, %4 saves)")
        .arg(median(v), 0, 'f', 1)
        .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 1)
        .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 1)
        .arg(v.size());
}

bool save(const QString &path, const QByteArray &text, bool rename)
{
    const QString target = rename ? path + QStringLiteral(".new") : path;
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        return false;
    f.close();
    return !rename || std::rename(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    velk::prepareApplication(app);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 21;
    const QString source = args.size() > 2 ? args.at(2)
                                            : QStringLiteral(VELK_SOURCE_DIR "/content/geometry/bank.txt");

    QTemporaryDir dir;
    const QDir from = QFileInfo(source).absoluteDir();
    for (const QString &name : from.entryList(QDir::Files))
        QFile::copy(from.filePath(name), dir.filePath(name));
    const QString bank = dir.filePath(QFileInfo(source).fileName());
    QFile read(bank);
    if (!read.open(QIODevice::ReadOnly)) {
        out << bank << ": cannot be read\n";
        return 1;
    }
    const QByteArray original = read.readAll();
    read.close();

    velk::preview::Preview preview(bank);
    preview.show();
    auto *box = qobject_cast<QPlainTextEdit *>(preview.window().widgetFor("Text2", 0));
    const int question = 4;   // a question with a figure, in the middle of the bank
    preview.chooseQuestion(question);
    PaintSeen seen;
    box->viewport()->installEventFilter(&seen);
    QElapsedTimer wait;
    wait.start();
    while (!preview.window().isVisible() || wait.elapsed() < 500)
        app.processEvents(QEventLoop::AllEvents, 50);

    const QString stem = preview.engine().bank().List1(question + 1).value(0);
    QList<double> inPlace, renamed, reloadOnly;
    for (int i = 0; i < 2 * runs; ++i) {
        const QString fresh = stem + QStringLiteral(" (%1)").arg(i);
        QByteArray text = original;
        text.replace(stem.toUtf8(), fresh.toUtf8());
        const bool rename = i % 2;
        seen.painted = false;
        QElapsedTimer t;
        t.start();
        if (!save(bank, text, rename)) {
            out << "cannot save " << bank << '\n';
            return 1;
        }
        while (!(box->toPlainText() == fresh && seen.painted)) {
            app.processEvents(QEventLoop::WaitForMoreEvents, 5);
            if (t.elapsed() > 5000) {
                out << "the window did not show the new stem within 5 s\n";
                return 1;
            }
        }
        (rename ? renamed : inPlace) << t.nsecsElapsed() / 1e6;
        // Lets the last change notices go by before the next save.
        wait.restart();
        while (wait.elapsed() < 100)
            app.processEvents(QEventLoop::AllEvents, 10);
    }
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        preview.reload();
        reloadOnly << t.nsecsElapsed() / 1e6;
    }
    out << "Save to window, " << QFileInfo(source).absoluteFilePath() << " (settle tick "
        << velk::preview::BankWatcher::SettleMs << " ms):\n";
    out << "  written in place:       " << figures(inPlace) << '\n';
    out << "  written anew, renamed:  " << figures(renamed) << '\n';
    out << "  reading, checking, new run and fit check alone: " << figures(reloadOnly) << '\n';
    return 0;
}
