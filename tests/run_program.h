// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running another program from a test: with a time-out, its output and its
// exit code, and a time-out said in words instead of a test that hangs.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace velk::testing {

// This machine's environment, but in the plain C.UTF-8 locale: the
// teacher's tools speak the locale's language, and a test that expects
// their English must not depend on the shell it runs in. A test that wants
// another language sets LANG and LC_ALL itself.
inline QProcessEnvironment plainEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return env;
}

struct ProgramOptions {
    int timeoutMs = 120000;
    bool mergeOutput = false;  // stderr into `out`, in the order written
    QProcessEnvironment env = plainEnvironment();
};

struct ProgramRun {
    bool started = false;
    bool timedOut = false;      // killed at the time-out
    bool stillRunning = false;  // watchProgram(): running when the watch ended
    int exitCode = -1;          // -1 unless it ended by itself
    QByteArray out;
    QByteArray err;
    bool ok() const { return exitCode == 0; }
    // What went wrong, for a failure message: how it ended and its output.
    QByteArray story(int tail = 4000) const
    {
        QByteArray how = !started ? QByteArray("did not start")
            : timedOut            ? QByteArray("timed out")
                                  : "exit code " + QByteArray::number(exitCode);
        return how + '\n' + out.right(tail) + err.right(tail);
    }
};

namespace detail {
inline void startProgram(QProcess &p, const QString &program, const QStringList &args,
                         const ProgramOptions &options, ProgramRun &run)
{
    if (options.mergeOutput)
        p.setProcessChannelMode(QProcess::MergedChannels);
    p.setProcessEnvironment(options.env);
    p.start(program, args);
    run.started = p.waitForStarted(30000);
}

inline void endProgram(QProcess &p, ProgramRun &run)
{
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(10000);
    } else if (run.started && p.exitStatus() == QProcess::NormalExit) {
        run.exitCode = p.exitCode();
    }
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
}
}  // namespace detail

// Runs `program` to its end, or kills it after the time-out.
inline ProgramRun runProgram(const QString &program, const QStringList &args,
                             const ProgramOptions &options = {})
{
    ProgramRun run;
    QProcess p;
    detail::startProgram(p, program, args, options, run);
    if (run.started && !p.waitForFinished(options.timeoutMs))
        run.timedOut = true;
    detail::endProgram(p, run);
    return run;
}

// Starts a program that should keep running (a window waiting for its
// pupil), watches it for `watchMs` and ends it if it is still running.
inline ProgramRun watchProgram(const QString &program, const QStringList &args, int watchMs,
                               const ProgramOptions &options = {})
{
    ProgramRun run;
    QProcess p;
    detail::startProgram(p, program, args, options, run);
    if (run.started)
        run.stillRunning = !p.waitForFinished(watchMs);
    detail::endProgram(p, run);
    return run;
}

}  // namespace velk::testing
