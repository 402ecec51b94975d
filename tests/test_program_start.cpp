// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself on a real X server (Xvfb), started as a pupil starts
// it: with its test's bank file it opens the test window; without it, or
// with a damaged or another test's, it shows one message in a window, and
// ends with a non-zero status once the pupil closes it. Never a crash, and
// never a partial test. xdotool finds the windows and presses the key.
// With VELK_SCREENSHOT_DIR set, every message is also saved there as PNG.

#include "bankpack.h"
#include "run_program.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace velk;

namespace {

const QString Program = QStringLiteral(VELK_PROGRAM_FILE);

QString xdotool(const QStringList &args)
{
    const testing::ProgramRun p = testing::runProgram(QStringLiteral("xdotool"), args, {30000});
    return p.timedOut ? QString() : QString::fromUtf8(p.out).trimmed();
}

bool copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

}  // namespace

class TestProgramStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (run through xvfb-run with QT_QPA_PLATFORM=xcb)");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QFAIL("xdotool is missing (scripts/test.sh installs it)");
    }

    void start_data()
    {
        QTest::addColumn<QString>("name");      // the program's file name
        QTest::addColumn<QString>("bank");      // what lies beside it
        QTest::addColumn<int>("status");
        QTest::newRow("its own bank") << S("velk") << S("own") << int(BankFileStatus::Ok);
        QTest::newRow("no bank") << S("velk") << S("none") << int(BankFileStatus::Missing);
        QTest::newRow("damaged bank") << S("velk") << S("damaged") << int(BankFileStatus::Damaged);
        QTest::newRow("another test's bank") << S("velk-other") << S("foreign") << int(BankFileStatus::Foreign);
    }
    void start()
    {
        QFETCH(QString, name);
        QFETCH(QString, bank);
        QFETCH(int, status);
        QTemporaryDir dir;
        const QString program = dir.filePath(name);
        const QString bankFile = dir.filePath(bankFileName(name));
        const QString built = QFileInfo(Program).absolutePath() + S("/velk.bank");
        QVERIFY(copyFile(Program, program));
        if (bank == S("own") || bank == S("foreign")) {
            QVERIFY(copyFile(built, bankFile));
        } else if (bank == S("damaged")) {
            QFile source(built);
            QVERIFY(source.open(QIODevice::ReadOnly));
            QByteArray bytes = source.readAll();
            bytes.chop(100);
            QFile out(bankFile);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        const BankFileRead expected = readBankBeside(program);
        QCOMPARE(int(expected.status), status);

        QProcess run;
        run.start(program, {});
        QVERIFY(run.waitForStarted());
        // Found by the process, not by its name: xdotool matches names in
        // the locale's encoding, and a machine may have no UTF-8 locale.
        const QString window = xdotool({S("search"), S("--sync"), S("--onlyvisible"), S("--pid"),
                                        QString::number(run.processId())}).section('\n', 0, 0);
        QVERIFY2(!window.isEmpty(), run.readAllStandardError().constData());
        const QString caption = xdotool({S("getwindowname"), window});
        if (status == int(BankFileStatus::Ok)) {
            // The test window, named after the test.
            const QString title = expected.loaded.bank.settingRow(3).trimmed();
            QVERIFY2(caption.startsWith(title), qPrintable(caption));
            QCOMPARE(run.state(), QProcess::Running);
            run.kill();
            run.waitForFinished();
            return;
        }
        QCOMPARE(caption, S("ВЕЛК"));
        if (const QByteArray shots = qgetenv("VELK_SCREENSHOT_DIR"); !shots.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QString::fromLocal8Bit(shots) + S("/bank-%1.png").arg(bank));
        QCOMPARE(run.state(), QProcess::Running);   // waits for the pupil
        xdotool({S("windowfocus"), S("--sync"), window, S("key"), S("Return")});
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 2);
        const QString said = QString::fromUtf8(run.readAllStandardError());
        QVERIFY2(said.contains(bankFileMessage(expected)), qPrintable(said));
    }

private:
    static QString S(const char *s) { return QString::fromUtf8(s); }
};

QTEST_MAIN(TestProgramStart)
#include "test_program_start.moc"
