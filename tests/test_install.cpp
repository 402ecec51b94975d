// SPDX-License-Identifier: GPL-3.0-or-later
// What `cmake --install` puts on a school's machine: the program, a menu
// entry that starts it with its icon, the icons at the sizes the menu asks
// for, and the AppStream data software centres read. Installed once into a
// temporary prefix; each check looks at what really landed there.

#include "installed_files.h"
#include "run_program.h"

#include <QtTest>

#include <QImageReader>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace velk;

namespace {

const QString AppId = QStringLiteral("org.example.velk");

}  // namespace

class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void programIsInstalled();
    void menuEntry();
    void icons_data();
    void icons();
    void metainfo();
    void documents_data();
    void documents();
    void validators_data();
    void validators();
    void installedProgramStarts();

private:
    QTemporaryDir prefix_;
    QString desktopFile() const { return prefix_.filePath("share/applications/" + AppId + ".desktop"); }
    QString metainfoFile() const { return prefix_.filePath("share/metainfo/" + AppId + ".metainfo.xml"); }
};

void TestInstall::initTestCase()
{
    QVERIFY(prefix_.isValid());
    testing::ProgramOptions merged;
    merged.mergeOutput = true;
    const testing::ProgramRun install = testing::runProgram(
        QStringLiteral(VELK_CMAKE_COMMAND), {"--install", QStringLiteral(VELK_BUILD_DIR), "--prefix", prefix_.path()},
        merged);
    QVERIFY2(install.ok(), install.story().constData());
}

void TestInstall::programIsInstalled()
{
    const QFileInfo bin(prefix_.filePath("bin/velk"));
    QVERIFY2(bin.isFile(), qPrintable(bin.filePath()));
    QVERIFY(bin.isExecutable());
    // Only the program: the build tools and tests stay in the build tree.
    QCOMPARE(QDir(prefix_.filePath("bin")).entryList(QDir::Files), QStringList{"velk"});
}

void TestInstall::menuEntry()
{
    const QString entry = readText(desktopFile());
    QVERIFY2(!entry.isEmpty(), qPrintable(desktopFile()));
    QVERIFY(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
    QCOMPARE(desktopValue(entry, "Type"), QStringLiteral("Application"));
    QCOMPARE(desktopValue(entry, "Name"), QStringLiteral("ВЕЛК - тест"));
    QCOMPARE(desktopValue(entry, "Name[bg]"), QStringLiteral("ВЕЛК - тест"));
    QVERIFY(desktopValue(entry, "Categories").split(';').contains(QStringLiteral("Education")));
    QCOMPARE(desktopValue(entry, "Terminal"), QStringLiteral("false"));
    // The menu starts the installed program and shows the installed icon.
    const QString exec = desktopValue(entry, "Exec").section(' ', 0, 0);
    QVERIFY2(QFileInfo::exists(prefix_.filePath("bin/" + exec)), qPrintable(exec));
    const QString icon = desktopValue(entry, "Icon");
    QVERIFY(!icon.isEmpty());
    QVERIFY2(QFileInfo::exists(prefix_.filePath("share/icons/hicolor/32x32/apps/" + icon + ".png")),
             qPrintable(icon));
}

void TestInstall::icons_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    QTest::newRow("16") << "share/icons/hicolor/16x16/apps/velk.png" << 16;
    QTest::newRow("32") << "share/icons/hicolor/32x32/apps/velk.png" << 32;
    QTest::newRow("scalable") << "share/icons/hicolor/scalable/apps/velk.svg" << 0;
}

void TestInstall::icons()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    const QString file = prefix_.filePath(path);
    QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    if (size == 0) {
        QVERIFY(readText(file).contains(QStringLiteral("<svg")));
        return;
    }
    // An icon theme directory promises its size: a wrong one is scaled or skipped.
    QImageReader reader(file);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(size, size));
}

void TestInstall::metainfo()
{
    const QString xml = readText(metainfoFile());
    QVERIFY2(!xml.isEmpty(), qPrintable(metainfoFile()));
    QVERIFY(xml.contains(QStringLiteral("<id>%1</id>").arg(AppId)));
    // The launchable names the installed menu entry.
    const QRegularExpression launchable(QStringLiteral("<launchable type=\"desktop-id\">([^<]+)</launchable>"));
    const QString desktopId = launchable.match(xml).captured(1);
    QCOMPARE(desktopId, QFileInfo(desktopFile()).fileName());
    QVERIFY(xml.contains(QStringLiteral("<binary>velk</binary>")));
    QVERIFY(xml.contains(QStringLiteral("<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>")));
}

// What Debian asks of every package: a machine-readable copyright file, a
// changelog and a manual page, the last two compressed without a time stamp.
void TestInstall::documents_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("holds");
    QTest::newRow("copyright") << "share/doc/velk/copyright"
                               << QByteArray("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n");
    QTest::newRow("changelog") << "share/doc/velk/changelog.gz" << QByteArray("velk (1.0.0) unstable;");
    QTest::newRow("manual page") << "share/man/man1/velk.1.gz" << QByteArray(".TH velk 1 ");
}

void TestInstall::documents()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, holds);
    QFile file(prefix_.filePath(path));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QByteArray data = file.readAll();
    if (path.endsWith(QLatin1String(".gz"))) {
        QVERIFY(data.startsWith("\x1f\x8b"));
        QCOMPARE(data.mid(4, 4), QByteArray(4, '\0'));   // no modification time
        const testing::ProgramRun gunzip =
            testing::runProgram(QStringLiteral("gzip"), {"-dc", file.fileName()}, {10000});
        QVERIFY2(gunzip.ok(), gunzip.story().constData());
        data = gunzip.out;
    }
    QVERIFY2(data.contains(holds), data.left(200).constData());
}

void TestInstall::validators_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file");
    QTest::newRow("desktop-file-validate") << "desktop-file-validate" << QStringList{} << "desktop";
    QTest::newRow("appstreamcli") << "appstreamcli" << QStringList{"validate", "--no-net"} << "metainfo";
}

void TestInstall::validators()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty())
        QSKIP(qPrintable(tool + " is not installed (scripts/deps.sh installs it for the test run)"));
    testing::ProgramOptions options;
    options.timeoutMs = 60000;
    options.mergeOutput = true;
    const testing::ProgramRun p =
        testing::runProgram(exe, args << (file == "desktop" ? desktopFile() : metainfoFile()), options);
    const QByteArray out = p.out;
    QVERIFY2(p.ok(), p.story().constData());
    // desktop-file-validate exits 0 on warnings; they still mean a sloppy entry.
    QVERIFY2(!out.contains("error") && !out.contains("warning"), out.constData());
}

void TestInstall::installedProgramStarts()
{
    // The installed program finds its bank and opens its window: it is
    // still running after a moment and has said nothing on stderr. A bank
    // it refuses also keeps it running (its message box waits for the
    // pupil), but the fault lines go to stderr.
    QTemporaryDir runtime;   // a desktop session has one; without it Qt warns
    QVERIFY(runtime.isValid());
    testing::ProgramOptions options;
    options.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    options.env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    const testing::ProgramRun p = testing::watchProgram(prefix_.filePath("bin/velk"), {}, 2000, options);
    QVERIFY(p.started);
    const QString err = QString::fromLocal8Bit(p.err);
    QVERIFY2(p.stillRunning, qPrintable(QStringLiteral("velk ended at once with code %1: %2").arg(p.exitCode).arg(err)));
    QVERIFY2(err.isEmpty(), qPrintable(QStringLiteral("velk wrote to stderr:\n") + err));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
