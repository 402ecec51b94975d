// SPDX-License-Identifier: GPL-3.0-or-later
// The test maker: the four files of the geometry test, made twice from a
// kit whose Windows program is a stand-in of a few small files, and looked
// into with the tools a school or Debian would use (dpkg-deb, lintian,
// unzip, msiextract, pdfinfo), plus the bank scan on what pupils get.

#include "bank_scan.h"
#include "lintian_check.h"
#include "maker.h"
#include "translator.h"

#include <QtTest>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

using namespace velk::maker;

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;    // stdout
    QByteArray err;    // stderr
};

Run run(const QString &program, const QStringList &args, const QString &workDir = {},
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        r.err = "timed out: " + program.toUtf8();
        return r;
    }
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below `dir`, relative to it, sorted.
QStringList filesBelow(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(dir.size() + 1);
    files.sort();
    return files;
}

// The value of `key` in a desktop entry.
QString desktopLine(const QString &entry, const char *key)
{
    for (const QString &line : entry.split('\n'))
        if (line.startsWith(QLatin1String(key) + '='))
            return line.mid(int(qstrlen(key)) + 1);
    return {};
}

const QString Geometry = QStringLiteral(VELK_SOURCE_DIR "/content/geometry/bank.txt");
const QString Deb = QStringLiteral("velk-geometry_1.0.0_amd64.deb");
const QString Zip = QStringLiteral("velk-geometry-windows-x86_64.zip");
const QString Msi = QStringLiteral("velk-geometry-x64.msi");
const QString Sheet = QStringLiteral("само-за-учителя/velk-geometry-отговори.pdf");
const Outputs All = Output::Deb | Output::Zip | Output::Msi | Output::Sheet;

}  // namespace

class TestMaker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void madeFiles_data();
    void madeFiles();
    void debFields_data();
    void debFields();
    void debFiles();
    void debInstalledSize();
    void debLintian();
    void zipFiles();
    void zipReadme();
    void msiFiles();
    void sheetPages();
    void bankTextHidden_data();
    void bankTextHidden();
    void sameBytes_data();
    void sameBytes();
    void idVersionAndTitle();
    void faultyBankMakesNothing();
    void brokenKitLeavesNothing_data();
    void brokenKitLeavesNothing();
    void command_data();
    void command();
    void commandInBulgarian();
    void kitFound();

private:
    QString first(const QString &name) const { return first_.filePath(name); }
    QTemporaryDir first_;
    QTemporaryDir second_;
    QTemporaryDir unpacked_;
    MakeResult made_;
    QStringList steps_;
};

void TestMaker::initTestCase()
{
    // The steps and faults as the kit's window shows them to the teacher.
    QVERIFY(velk::installTranslation(*QCoreApplication::instance(), QLocale(QLocale::Bulgarian, QLocale::Bulgaria)));
    for (const char *tool : {"dpkg-deb", "lintian", "unzip", "pdfinfo", "msiextract"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed (scripts/test.sh installs it)").arg(tool)));
    QVERIFY(first_.isValid() && second_.isValid() && unpacked_.isValid());
    const Kit kit{QStringLiteral(VELK_FIXTURE_KIT)};
    made_ = makeTest(Geometry, first_.path(), All, kit, [this](int done, int total, const QString &what) {
        steps_ << QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(what);
    });
    QVERIFY2(made_.ok(), qPrintable(made_.faults.join('\n')));
    const MakeResult again = makeTest(Geometry, second_.path(), All, kit);
    QCOMPARE(again.faults, made_.faults);

    const Run deb = run(QStringLiteral("dpkg-deb"), {"-x", first(Deb), unpacked_.filePath("deb")});
    QVERIFY2(deb.exitCode == 0, deb.err.constData());
    const Run zip = run(QStringLiteral("unzip"), {"-q", first(Zip), "-d", unpacked_.filePath("zip")});
    QVERIFY2(zip.exitCode == 0, zip.err.constData());
    const Run msi = run(QStringLiteral("msiextract"), {"-C", unpacked_.filePath("msi"), first(Msi)});
    QVERIFY2(msi.exitCode == 0, msi.err.constData());
}

void TestMaker::madeFiles_data()
{
    QTest::addColumn<Output>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("deb") << Output::Deb << Deb;
    QTest::newRow("zip") << Output::Zip << Zip;
    QTest::newRow("msi") << Output::Msi << Msi;
    QTest::newRow("sheet") << Output::Sheet << Sheet;
}

// Each file under its name, listed with its size, and nothing else in the
// folder: no temporary file is left behind.
void TestMaker::madeFiles()
{
    QFETCH(Output, kind);
    QFETCH(QString, name);
    const auto it = std::find_if(made_.files.cbegin(), made_.files.cend(),
                                 [kind](const MadeFile &f) { return f.kind == kind; });
    QVERIFY(it != made_.files.cend());
    QCOMPARE(it->path, first(name));
    QVERIFY(it->size > 0);
    QCOMPARE(it->size, QFileInfo(first(name)).size());
    QStringList expected{Deb, Zip, Msi, Sheet};
    expected.sort();
    QCOMPARE(filesBelow(first_.path()), expected);
    // Readable by the teacher's other accounts, as any file they save.
    QVERIFY(QFileInfo(first(name)).permissions().testFlag(QFile::ReadOther));
    QCOMPARE(steps_.first(), QStringLiteral("0/5 проверка на банката"));
    QCOMPARE(steps_.size(), 6);
}

void TestMaker::debFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("Package") << "Package" << "velk-geometry";
    QTest::newRow("Version") << "Version" << "1.0.0";
    QTest::newRow("Architecture") << "Architecture" << "amd64";
    QTest::newRow("Section") << "Section" << "education";
    QTest::newRow("Priority") << "Priority" << "optional";
    QTest::newRow("Maintainer") << "Maintainer" << "VELK maintainers <velk@example.org>";
    QTest::newRow("Homepage") << "Homepage" << "https://velk.example.org";
    QTest::newRow("Depends") << "Depends"
                             << QString::fromUtf8(readAll(QStringLiteral(VELK_FIXTURE_KIT "/linux/depends"))).trimmed();
}

void TestMaker::debFields()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    const Run r = run(QStringLiteral("dpkg-deb"), {"--field", first(Deb), field});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QString::fromUtf8(r.out).trimmed(), value);
    if (field == QLatin1String("Depends")) {
        // The libraries the program links, and what it loads at run time.
        const QStringList names = value.split(QStringLiteral(", "));
        for (const char *needed : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6",
                                      "fonts-liberation2"}) {
            const bool named = std::any_of(names.cbegin(), names.cend(), [&](const QString &d) {
                return d.section(QLatin1Char(' '), 0, 0) == QLatin1String(needed);
            });
            QVERIFY2(named, qPrintable(needed));
        }
    }
}

// What lands: the program, its bank file in its own folder, and the files
// a desktop program brings, all named for the test; only the program runs.
void TestMaker::debFiles()
{
    const Run r = run(QStringLiteral("dpkg-deb"), {"--contents", first(Deb)});
    QCOMPARE(r.exitCode, 0);
    QStringList files;
    for (const QString &line : QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts)) {
        const QString mode = line.section(' ', 0, 0);
        const QString owner = line.simplified().section(' ', 1, 1);
        QCOMPARE(owner, QStringLiteral("root/root"));
        QVERIFY2(line.contains(QStringLiteral(" 2026-12-11 12:00 ./")), qPrintable(line));
        if (mode.startsWith('d'))
            continue;
        const QString path = line.section(QStringLiteral(" ./"), 1);
        QCOMPARE(mode, path == QLatin1String("usr/bin/velk-geometry") ? QStringLiteral("-rwxr-xr-x")
                                                                     : QStringLiteral("-rw-r--r--"));
        files << path;
    }
    const QStringList expected = {
        "usr/bin/velk-geometry",
        "usr/share/applications/org.example.velk.geometry.desktop",
        "usr/share/doc/velk-geometry/changelog.gz",
        "usr/share/doc/velk-geometry/copyright",
        "usr/share/icons/hicolor/16x16/apps/velk-geometry.png",
        "usr/share/icons/hicolor/32x32/apps/velk-geometry.png",
        "usr/share/icons/hicolor/scalable/apps/velk-geometry.svg",
        "usr/share/man/man1/velk-geometry.1.gz",
        "usr/share/metainfo/org.example.velk.geometry.metainfo.xml",
        "usr/share/velk-geometry/velk-geometry.bank",
    };
    QCOMPARE(files, expected);
    // The program is the kit's, byte for byte.
    QCOMPARE(readAll(unpacked_.filePath("deb/usr/bin/velk-geometry")),
             readAll(QStringLiteral(VELK_FIXTURE_KIT "/linux/velk")));
    // The md5sums list every file with its sum.
    const Run ctrl = run(QStringLiteral("sh"), {"-c", "dpkg-deb --ctrl-tarfile \"$0\" | tar -xOf - ./md5sums", first(Deb)});
    QCOMPARE(ctrl.exitCode, 0);
    QStringList sums;
    for (const QString &f : expected)
        sums << QString::fromLatin1(QCryptographicHash::hash(readAll(unpacked_.filePath("deb/" + f)),
                                                             QCryptographicHash::Md5).toHex())
                    + "  " + f;
    QCOMPARE(QString::fromUtf8(ctrl.out).split('\n', Qt::SkipEmptyParts), sums);
}

// Installed-Size as dpkg counts: each file in whole KiB, each folder one.
void TestMaker::debInstalledSize()
{
    const Run r = run(QStringLiteral("dpkg-deb"), {"--contents", first(Deb)});
    QCOMPARE(r.exitCode, 0);
    qint64 kib = 0;
    for (const QString &line : QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts)) {
        if (line.endsWith(QStringLiteral(" ./")))
            continue;
        kib += line.startsWith('d') ? 1 : (line.simplified().section(' ', 2, 2).toLongLong() + 1023) / 1024;
    }
    const Run field = run(QStringLiteral("dpkg-deb"), {"--field", first(Deb), "Installed-Size"});
    QCOMPARE(QString::fromUtf8(field.out).trimmed().toLongLong(), kib);
}

void TestMaker::debLintian()
{
    const QString complaints = lintianComplaints(first(Deb));
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints));
}

// One folder: the program under the test's name, its bank beside it, the
// rest of the kit's Windows program as it is, and the README.
void TestMaker::zipFiles()
{
    const Run r = run(QStringLiteral("unzip"), {"-Z1", first(Zip)});
    QCOMPARE(r.exitCode, 0);
    const QStringList expected = {
        "velk-geometry/",
        "velk-geometry/LICENSE",
        "velk-geometry/Qt6Core.dll",
        "velk-geometry/README.txt",
        "velk-geometry/imageformats/",
        "velk-geometry/imageformats/qjpeg.dll",
        "velk-geometry/libstdc++-6.dll",
        "velk-geometry/platforms/",
        "velk-geometry/platforms/qwindows.dll",
        "velk-geometry/third-party-licenses/",
        "velk-geometry/third-party-licenses/qt/",
        "velk-geometry/third-party-licenses/qt/LGPL-3.0-only.txt",
        "velk-geometry/velk-geometry.bank",
        "velk-geometry/velk-geometry.exe",
    };
    QCOMPARE(QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts), expected);
    const QString program = QStringLiteral(VELK_FIXTURE_KIT "/windows/program/");
    QCOMPARE(readAll(unpacked_.filePath("zip/velk-geometry/velk-geometry.exe")), readAll(program + "velk.exe"));
    QCOMPARE(readAll(unpacked_.filePath("zip/velk-geometry/platforms/qwindows.dll")),
             readAll(program + "platforms/qwindows.dll"));
    QCOMPARE(readAll(unpacked_.filePath("zip/velk-geometry/velk-geometry.bank")),
             readAll(unpacked_.filePath("deb/usr/share/velk-geometry/velk-geometry.bank")));
    // Every entry carries the kit's time.
    QProcessEnvironment utc = QProcessEnvironment::systemEnvironment();
    utc.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    const Run times = run(QStringLiteral("zipinfo"), {"-T", first(Zip)}, {}, utc);
    int stamped = 0;
    for (const QString &line : QString::fromUtf8(times.out).split('\n'))
        if (line.contains(QStringLiteral(" velk-geometry/"))) {
            QVERIFY2(line.contains(QStringLiteral(" 20261211.120000 ")), qPrintable(line));
            ++stamped;
        }
    QCOMPARE(stamped, expected.size());
}

// Notepad shows it right: a byte order mark, Windows line ends, the
// program's name filled in, our notes left out.
void TestMaker::zipReadme()
{
    const QByteArray text = readAll(unpacked_.filePath("zip/velk-geometry/README.txt"));
    QVERIFY(text.startsWith("\xef\xbb\xbf"));
    QVERIFY(text.endsWith("\r\n"));
    QCOMPARE(text.count("\n"), text.count("\r\n"));
    QVERIFY(text.contains("velk-geometry.exe"));
    QVERIFY(text.contains("velk-geometry.bank"));
    QVERIFY(!text.contains('@'));
    QVERIFY(!text.contains("\n#") && !text.mid(3).startsWith('#'));
    QVERIFY(QString::fromUtf8(text).contains(QStringLiteral("Как се пуска")));
}

// The installer holds the same program and bank as the zip.
void TestMaker::msiFiles()
{
    const QStringList files = filesBelow(unpacked_.filePath("msi"));
    const auto find = [&](const QString &name) {
        const auto it = std::find_if(files.cbegin(), files.cend(),
                                     [&](const QString &f) { return f.endsWith('/' + name); });
        return it == files.cend() ? QString() : unpacked_.filePath("msi/" + *it);
    };
    QVERIFY2(!find("velk-geometry.bank").isEmpty(), qPrintable(files.join('\n')));
    QCOMPARE(readAll(find("velk-geometry.bank")), readAll(unpacked_.filePath("zip/velk-geometry/velk-geometry.bank")));
    QCOMPARE(readAll(find("velk-geometry.exe")), readAll(unpacked_.filePath("zip/velk-geometry/velk-geometry.exe")));
}

// The proof sheet, in the teacher's own folder: every question on A4 pages.
void TestMaker::sheetPages()
{
    const Run r = run(QStringLiteral("pdfinfo"), {first(Sheet)});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    const QString info = QString::fromUtf8(r.out);
    QVERIFY2(info.contains(QStringLiteral("ВЕЛК по Геометрия - ромб, квадрат – лист за учителя")), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("A4")), qPrintable(info));
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(info);
    QVERIFY(pages.hasMatch());
    QVERIFY2(pages.captured(1).toInt() >= 3, qPrintable(info));
    const Run text = run(QStringLiteral("pdftotext"), {first(Sheet), "-"});
    QVERIFY(QString::fromUtf8(text.out).contains(QStringLiteral("лист за учителя")));
}

void TestMaker::bankTextHidden_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("folder");
    QTest::newRow("deb") << "deb/usr/bin/velk-geometry" << "deb";
    QTest::newRow("zip") << "zip/velk-geometry/velk-geometry.exe" << "zip";
    QTest::newRow("msi") << QString() << "msi";
}

// No file a pupil gets shows the bank's questions, answers or solutions
// (velk_bankscan); compressed files are looked into unpacked.
void TestMaker::bankTextHidden()
{
    QFETCH(QString, program);
    QFETCH(QString, folder);
    QStringList files{unpacked_.filePath(folder)};
    const QStringList below = filesBelow(unpacked_.filePath(folder));
    QVERIFY(!below.isEmpty());
    if (program.isEmpty()) {
        const auto exe = std::find_if(below.cbegin(), below.cend(),
                                      [](const QString &f) { return f.endsWith(QStringLiteral(".exe")); });
        QVERIFY(exe != below.cend());
        program = folder + '/' + *exe;
    }
    for (const QString &f : below) {
        if (!f.endsWith(QStringLiteral(".gz")))
            continue;
        const Run gz = run(QStringLiteral("gzip"), {"-dc", unpacked_.filePath(folder + '/' + f)});
        QCOMPARE(gz.exitCode, 0);
        QFile out(unpacked_.filePath(folder + "-gunzipped-" + QFileInfo(f).completeBaseName()));
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(gz.out) == gz.out.size());
        files << out.fileName();
    }
    const Run scan = run(QStringLiteral(VELK_BANKSCAN), bankScanArgs(Geometry, unpacked_.filePath(program), files));
    QVERIFY2(scan.exitCode == 0, scan.out.constData());
    QVERIFY2(scan.out.contains(" 0 found"), scan.out.constData());
}

void TestMaker::sameBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("deb") << Deb;
    QTest::newRow("zip") << Zip;
    QTest::newRow("msi") << Msi;
    QTest::newRow("sheet") << Sheet;
}

// The same bank and kit give the same bytes, in another folder and later.
void TestMaker::sameBytes()
{
    QFETCH(QString, name);
    const QByteArray a = readAll(first(name));
    QVERIFY(!a.isEmpty());
    QVERIFY2(a == readAll(second_.filePath(name)), qPrintable(name));
}

// A test's own id, version and title reach every name, field and text,
// each quoted as its file wants it; Debian's checker still finds nothing.
void TestMaker::idVersionAndTitle()
{
    QTemporaryDir dir, out;
    QVERIFY(dir.isValid() && out.isValid());
    QByteArray bank = readAll(QStringLiteral(VELK_TEST_DIR "/banks/good.txt"));
    QVERIFY(bank.contains("setting: Малък тест\n"));
    bank.replace("setting: Малък тест\n", "setting: Тест 7а - <дроби> & \\ проценти\n");
    bank.prepend("id: math-7a\nversion: 2.3.4\n");
    QFile f(dir.filePath("bank.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bank) == bank.size());
    f.close();
    const MakeResult r = makeTest(f.fileName(), out.path(), All, Kit{QStringLiteral(VELK_FIXTURE_KIT)});
    QVERIFY2(r.ok(), qPrintable(r.faults.join('\n')));
    const QStringList expected = {"velk-math-7a-windows-x86_64.zip", "velk-math-7a-x64.msi",
                                  "velk-math-7a_2.3.4_amd64.deb", "само-за-учителя/velk-math-7a-отговори.pdf"};
    QCOMPARE(filesBelow(out.path()), expected);
    const QString deb = out.filePath("velk-math-7a_2.3.4_amd64.deb");
    const Run version = run(QStringLiteral("dpkg-deb"), {"--field", deb, "Version"});
    QCOMPARE(version.out.trimmed(), QByteArray("2.3.4"));
    const Run description = run(QStringLiteral("dpkg-deb"), {"--field", deb, "Description"});
    QVERIFY2(description.out.contains("\n \"Тест 7а - <дроби> & \\ проценти\":\n 3 questions, as the program velk-math-7a."),
             description.out.constData());
    const Run x = run(QStringLiteral("dpkg-deb"), {"-x", deb, dir.filePath("root")});
    QCOMPARE(x.exitCode, 0);
    const QString share = dir.filePath("root/usr/share/");
    const QString entry = QString::fromUtf8(readAll(share + "applications/org.example.velk.math_7a.desktop"));
    QCOMPARE(desktopLine(entry, "Name"), QStringLiteral("Тест 7а - <дроби> & \\\\ проценти"));
    QCOMPARE(desktopLine(entry, "Exec"), QStringLiteral("velk-math-7a"));
    const QByteArray xml = readAll(share + "metainfo/org.example.velk.math_7a.metainfo.xml");
    QVERIFY(xml.contains("<name>Тест 7а - &lt;дроби&gt; &amp; \\ проценти</name>"));
    QVERIFY(xml.contains("<release version=\"2.3.4\" date=\"2026-12-11\"/>"));
    const Run changelog = run(QStringLiteral("gzip"), {"-dc", share + "doc/velk-math-7a/changelog.gz"});
    QVERIFY2(changelog.out.startsWith("velk-math-7a (2.3.4) unstable;"), changelog.out.constData());
    const Run man = run(QStringLiteral("gzip"), {"-dc", share + "man/man1/velk-math-7a.1.gz"});
    QVERIFY2(man.out.contains("Тест 7а \\- <дроби> & \\e проценти"), man.out.constData());
    QVERIFY(man.out.contains(".TH velk-math-7a 1 \"2026-12-11\" \"2.3.4\""));
    const QString complaints = lintianComplaints(deb);
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints));
}

// A bank with faults makes nothing at all, and says where each fault is as
// the checker does.
void TestMaker::faultyBankMakesNothing()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    const MakeResult r = makeTest(QStringLiteral(VELK_TEST_DIR "/banks/malformed.txt"), out.path(), All,
                                  Kit{QStringLiteral(VELK_FIXTURE_KIT)});
    QVERIFY(r.files.isEmpty());
    QCOMPARE(r.faults.size(), 2);
    QVERIFY2(r.faults.at(0).contains(QStringLiteral("banks/malformed.txt:10: неправилен ред")), qPrintable(r.faults.at(0)));
    QVERIFY2(r.faults.at(1).contains(QStringLiteral("banks/malformed.txt:14: неправилен ред")), qPrintable(r.faults.at(1)));
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestMaker::brokenKitLeavesNothing_data()
{
    QTest::addColumn<Output>("kind");
    QTest::addColumn<QString>("file");      // of the kit: removed, or made garbage
    QTest::addColumn<bool>("garbage");
    QTest::addColumn<QString>("fault");     // what the fault line names
    QTest::newRow("deb, no control template") << Output::Deb << "templates/control.in" << false << "control.in";
    QTest::newRow("deb, no program") << Output::Deb << "linux/velk" << false << "linux/velk";
    QTest::newRow("zip, no README template") << Output::Zip << "templates/README-windows.txt" << false
                                            << "README-windows.txt";
    QTest::newRow("msi, damaged template") << Output::Msi << "windows/template.msi" << true << "";
}

// A file that fails is not left behind, neither under its name nor as a
// temporary file; the others are still made.
void TestMaker::brokenKitLeavesNothing()
{
    QFETCH(Output, kind);
    QFETCH(QString, file);
    QFETCH(bool, garbage);
    QFETCH(QString, fault);
    QTemporaryDir kit, out;
    QVERIFY(kit.isValid() && out.isValid());
    const Run copy = run(QStringLiteral("cp"), {"-r", QStringLiteral(VELK_FIXTURE_KIT "/."), kit.path()});
    QCOMPARE(copy.exitCode, 0);
    QVERIFY(QFile::remove(kit.filePath(file)));
    if (garbage) {
        QFile f(kit.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(QByteArray(4096, 'x')) == 4096);
    }
    const MakeResult r = makeTest(Geometry, out.path(), kind | Output::Sheet, Kit{kit.path()});
    QCOMPARE(r.faults.size(), 1);
    QVERIFY2(r.faults.at(0).contains(fault), qPrintable(r.faults.at(0)));
    QCOMPARE(r.files.size(), 1);
    QCOMPARE(filesBelow(out.path()), QStringList{Sheet});
}

void TestMaker::command_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("kit");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QStringList>("faults");   // what each line on stderr holds
    const QString fixture = QStringLiteral(VELK_FIXTURE_KIT);
    const QString empty = QStringLiteral("kit without Windows");
    QTest::newRow("deb") << QStringList{"--deb"} << fixture << 0 << QStringList{Deb} << QStringList{};
    QTest::newRow("sheet and zip") << QStringList{"--sheet", "--zip"} << fixture << 0 << QStringList{Zip, Sheet}
                                   << QStringList{};
    QTest::newRow("zip, no Windows program")
        << QStringList{"--zip", "--deb"} << empty << 1 << QStringList{Deb}
        << QStringList{"no Windows zip: the kit has no Windows program"};
    QTest::newRow("all, no Windows program")
        << QStringList{} << empty << 1 << QStringList{Deb, Sheet}
        << QStringList{"no Windows zip: the kit has no Windows program",
                       "no Windows installer: the kit has no Windows program"};
    QTest::newRow("faulty bank") << QStringList{"--deb", QStringLiteral(VELK_TEST_DIR "/banks/malformed.txt")}
                                 << fixture << 1 << QStringList{}
                                 << QStringList{"banks/malformed.txt:10: malformed line",
                                                "banks/malformed.txt:14: malformed line"};
    QTest::newRow("no kit") << QStringList{"--deb"} << "/nonexistent/kit" << 1 << QStringList{}
                            << QStringList{"there is no kit at /nonexistent/kit"};
    QTest::newRow("unknown option") << QStringList{"--exe"} << fixture << 2 << QStringList{}
                                    << QStringList{"usage: velk-teacher make BANK"};
}

// velk-teacher make: the files written, each with its size, in the current
// folder; one line per fault, and exit 0 only when all asked for is there.
void TestMaker::command()
{
    QFETCH(QStringList, args);
    QFETCH(QString, kit);
    QFETCH(int, exitCode);
    QFETCH(QStringList, made);
    QFETCH(QStringList, faults);
    QTemporaryDir out, bare;
    QVERIFY(out.isValid() && bare.isValid());
    if (!QFileInfo(kit).isAbsolute()) {
        // The build's kit without its Windows part.
        const Run copy = run(QStringLiteral("cp"), {"-r", QStringLiteral(VELK_FIXTURE_KIT "/."), bare.path()});
        QCOMPARE(copy.exitCode, 0);
        QVERIFY(QDir(bare.filePath("windows")).removeRecursively());
        kit = bare.path();
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELK_KIT_DIR"), kit);
    // The command's English lines, whatever the locale the test runs in.
    for (const char *name : {"LANGUAGE", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    if (!args.contains(QStringLiteral("--exe")) && !std::any_of(args.cbegin(), args.cend(), [](const QString &a) {
            return a.endsWith(QStringLiteral(".txt"));
        }))
        args << Geometry;
    const Run r = run(QStringLiteral(VELK_TEACHER), QStringList{"make"} + args, out.path(), env);
    QVERIFY2(r.exitCode == exitCode, r.err.constData());
    QStringList written;
    for (const QString &line : QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(.+)  (\\d+) bytes$")).match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line));
        const QString path = m.captured(1);
        QVERIFY2(path.startsWith(out.path() + '/'), qPrintable(path));
        QCOMPARE(QFileInfo(path).size(), m.captured(2).toLongLong());
        written << path.mid(out.path().size() + 1);
    }
    QCOMPARE(written, made);
    QStringList sorted = made;
    sorted.sort();
    QCOMPARE(filesBelow(out.path()), sorted);
    QStringList errLines;
    for (const QString &line : QString::fromUtf8(r.err).split('\n', Qt::SkipEmptyParts))
        if (!line.startsWith(QStringLiteral("QStandardPaths:")))
            errLines << line;
    QCOMPARE(errLines.size(), faults.size());
    for (int i = 0; i < faults.size(); ++i)
        QVERIFY2(errLines.at(i).contains(faults.at(i)), qPrintable(errLines.at(i)));
}

// Under a Bulgarian locale the command's lines are Bulgarian: the sizes
// and the faults alike.
void TestMaker::commandInBulgarian()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("bg_BG.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("bg_BG.UTF-8"));
    env.insert(QStringLiteral("VELK_KIT_DIR"), QStringLiteral(VELK_FIXTURE_KIT));
    const Run made = run(QStringLiteral(VELK_TEACHER), {"make", "--deb", Geometry}, out.path(), env);
    QVERIFY2(made.exitCode == 0, made.err.constData());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(.+)  (\\d+) байта\n$")).match(QString::fromUtf8(made.out));
    QVERIFY2(m.hasMatch(), made.out.constData());
    QCOMPARE(m.captured(1), out.filePath(Deb));
    QCOMPARE(QFileInfo(m.captured(1)).size(), m.captured(2).toLongLong());

    env.insert(QStringLiteral("VELK_KIT_DIR"), QStringLiteral("/nonexistent/kit"));
    const Run noKit = run(QStringLiteral(VELK_TEACHER), {"make", "--deb", Geometry}, out.path(), env);
    QCOMPARE(noKit.exitCode, 1);
    QVERIFY2(QString::fromUtf8(noKit.err).contains(QStringLiteral("няма комплект в /nonexistent/kit")), noKit.err.constData());
}

// The kit named by VELK_KIT_DIR, else the build tree's.
void TestMaker::kitFound()
{
    const QByteArray old = qgetenv("VELK_KIT_DIR");
    qputenv("VELK_KIT_DIR", "/somewhere/kit/");
    QCOMPARE(Kit::find().dir, QStringLiteral("/somewhere/kit"));
    qunsetenv("VELK_KIT_DIR");
    QCOMPARE(Kit::find().dir, QStringLiteral(VELK_BUILD_KIT));
    if (!old.isEmpty())
        qputenv("VELK_KIT_DIR", old);
}

QTEST_MAIN(TestMaker)
#include "test_maker.moc"
