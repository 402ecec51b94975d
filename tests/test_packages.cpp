// SPDX-License-Identifier: GPL-3.0-or-later
// The per-test packages a school installs side by side: the test maker
// (velk-teacher make --deb) makes one from the geometry bank and one from
// the language bank with the build's kit, and each check looks into the
// real .deb files.

#include "bank_scan.h"
#include "bankpack.h"
#include "installed_files.h"
#include "lintian_check.h"

#include <QtTest>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct Package {
    QString id;
    QString bank;
    QString deb;       // path of the built package
    QString root;      // its files, unpacked
    QString title;     // settings row 3 of its bank
};

struct Run {
    int exitCode = -1;
    QByteArray out;    // stdout and stderr together
};

Run run(const QString &program, const QStringList &args, int timeoutMs = 120000,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.out = "timed out: " + program.toUtf8();
        return r;
    }
    r.out = p.readAll();
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

// The files (not folders) a package holds, as installed paths.
QStringList packageFiles(const QString &deb)
{
    QStringList files;
    const Run r = run(QStringLiteral("dpkg-deb"), {"--contents", deb});
    for (const QString &line : QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith('d'))
            files << line.section(QStringLiteral(" ./"), 1).prepend('/');
    }
    return files;
}

}  // namespace

class TestPackages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void noFileInBoth();
    void namesCarryTheId_data();
    void namesCarryTheId();
    void menuEntry_data();
    void menuEntry();
    void validators_data();
    void validators();
    void lintian_data();
    void lintian();
    void programStarts_data();
    void programStarts();
    void bankUnreadable_data();
    void bankUnreadable();
    void scanFinds_data();
    void scanFinds();

private:
    void packageRows();
    QTemporaryDir made_;
    QTemporaryDir unpacked_;
    QList<Package> packages_;
    const Package *find(const QString &id) const
    {
        for (const Package &p : packages_)
            if (p.id == id)
                return &p;
        return nullptr;
    }
};

void TestPackages::initTestCase()
{
    for (const char *tool : {"dpkg-deb", "lintian", "desktop-file-validate", "appstreamcli"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed (scripts/test.sh installs it)").arg(tool)));
    QVERIFY(unpacked_.isValid() && made_.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELK_KIT_DIR"), QStringLiteral(VELK_BUILD_KIT));
    for (const QString &id : {QStringLiteral("geometry"), QStringLiteral("language")}) {
        Package p;
        p.id = id;
        p.bank = QStringLiteral(VELK_SOURCE_DIR "/content/%1/bank.txt").arg(id);
        const Run built = run(QStringLiteral(VELK_TEACHER), {"make", p.bank, "--deb", "--out", made_.path()},
                              120000, env);
        QVERIFY2(built.exitCode == 0, built.out.right(4000).constData());
        // It prints the package's path and size.
        p.deb = QString::fromUtf8(built.out).trimmed().section('\n', -1).section(QStringLiteral("  "), 0, 0);
        QCOMPARE(QFileInfo(p.deb).fileName(), QStringLiteral("velk-%1_1.0.0_amd64.deb").arg(id));
        QVERIFY2(QFileInfo(p.deb).isAbsolute() && QFileInfo::exists(p.deb), qPrintable(p.deb));
        p.root = unpacked_.filePath(id);
        const Run x = run(QStringLiteral("dpkg-deb"), {"-x", p.deb, p.root});
        QVERIFY2(x.exitCode == 0, x.out.constData());
        const Run title = run(QStringLiteral(VELK_BANKCHECK), {"--title", p.bank});
        QCOMPARE(title.exitCode, 0);
        p.title = QString::fromUtf8(title.out).chopped(1);
        packages_ << p;
    }
}

// apt refuses a second package that brings a file the first one owns.
void TestPackages::noFileInBoth()
{
    const QStringList a = packageFiles(packages_[0].deb);
    const QStringList b = packageFiles(packages_[1].deb);
    QVERIFY(a.contains(QStringLiteral("/usr/bin/velk-geometry")));
    QVERIFY(b.contains(QStringLiteral("/usr/bin/velk-language")));
    QCOMPARE(a.size(), b.size());
    QStringList both;
    for (const QString &f : a)
        if (b.contains(f))
            both << f;
    QVERIFY2(both.isEmpty(), qPrintable(both.join('\n')));
}

void TestPackages::packageRows()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("geometry") << QStringLiteral("geometry");
    QTest::newRow("language") << QStringLiteral("language");
}

void TestPackages::namesCarryTheId_data() { packageRows(); }

// Every file the package adds outside its own folders is named for its test.
void TestPackages::namesCarryTheId()
{
    QFETCH(QString, id);
    const Package &p = *find(id);
    const QString package = QStringLiteral("velk-") + id;
    const QString appId = QStringLiteral("org.example.velk.") + id;
    const QStringList expected = {
        "/usr/bin/" + package,
        "/usr/share/" + package + "/" + package + ".bank",
        "/usr/share/applications/" + appId + ".desktop",
        "/usr/share/metainfo/" + appId + ".metainfo.xml",
        "/usr/share/icons/hicolor/16x16/apps/" + package + ".png",
        "/usr/share/icons/hicolor/32x32/apps/" + package + ".png",
        "/usr/share/icons/hicolor/scalable/apps/" + package + ".svg",
        "/usr/share/man/man1/" + package + ".1.gz",
        "/usr/share/doc/" + package + "/copyright",
        "/usr/share/doc/" + package + "/changelog.gz",
    };
    QStringList files = packageFiles(p.deb);
    files.sort();
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(files, sorted);
    const Run field = run(QStringLiteral("dpkg-deb"), {"--field", p.deb, "Package"});
    QCOMPARE(QString::fromUtf8(field.out).trimmed(), package);

    // The metainfo names the menu entry and program of this package.
    const QString xml = readText(p.root + "/usr/share/metainfo/" + appId + ".metainfo.xml");
    QVERIFY(xml.contains("<id>" + appId + "</id>"));
    QVERIFY(xml.contains("<launchable type=\"desktop-id\">" + appId + ".desktop</launchable>"));
    QVERIFY(xml.contains("<binary>" + package + "</binary>"));
    QVERIFY(xml.contains("<name>" + p.title.toHtmlEscaped() + "</name>"));
    QVERIFY(xml.contains(QStringLiteral("<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>")));
    QVERIFY(xml.contains(QStringLiteral("<metadata_license>CC0-1.0</metadata_license>")));
}

void TestPackages::menuEntry_data() { packageRows(); }

// The menu shows the test's title and starts this test's program with its icon.
void TestPackages::menuEntry()
{
    QFETCH(QString, id);
    const Package &p = *find(id);
    const QString entry = readText(p.root + "/usr/share/applications/org.example.velk." + id + ".desktop");
    QVERIFY(!entry.isEmpty());
    QVERIFY(!p.title.isEmpty());
    QCOMPARE(desktopValue(entry, "Name"), p.title);
    QCOMPARE(desktopValue(entry, "Exec"), "velk-" + id);
    QCOMPARE(desktopValue(entry, "Icon"), "velk-" + id);
    QVERIFY(QFileInfo(p.root + "/usr/bin/" + desktopValue(entry, "Exec")).isExecutable());
    QVERIFY(!desktopValue(entry, "Comment").isEmpty());
}

void TestPackages::validators_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file");
    for (const QString id : {"geometry", "language"}) {
        const QString appId = "org.example.velk." + id;
        QTest::addRow("desktop %s", qPrintable(id))
            << "desktop-file-validate" << QStringList{} << id + "/usr/share/applications/" + appId + ".desktop";
        QTest::addRow("metainfo %s", qPrintable(id))
            << "appstreamcli" << QStringList{"validate", "--no-net", "--pedantic"}
            << id + "/usr/share/metainfo/" + appId + ".metainfo.xml";
    }
}

void TestPackages::validators()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    const QString path = unpacked_.filePath(file);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    const Run r = run(tool, args << path);
    QVERIFY2(r.exitCode == 0, r.out.constData());
    // Both exit 0 on warnings and hints; they still mean a sloppy file.
    QVERIFY2(!r.out.contains("error") && !r.out.contains("warning") && !r.out.contains("\nI:")
                 && !r.out.contains("\nP:"),
             r.out.constData());
}

void TestPackages::lintian_data() { packageRows(); }

// Debian's checker: no error and no warning, and nothing silenced.
void TestPackages::lintian()
{
    QFETCH(QString, id);
    const Package &p = *find(id);
    const QString complaints = lintianComplaints(p.deb);
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints));
}

void TestPackages::programStarts_data() { packageRows(); }

// The packaged program finds its bank where it looks for it, and opens its
// window: still running after a moment, rather than gone with a message.
void TestPackages::programStarts()
{
    QFETCH(QString, id);
    const Package &p = *find(id);
    const velk::BankFileRead bank = velk::readBankBeside(p.root + "/usr/bin/velk-" + id);
    QVERIFY2(bank.ok(), qPrintable(velk::bankFileMessage(bank) + ' ' + bank.path));
    QCOMPARE(bank.loaded.bank.settingRow(velk::TestTitle).trimmed(), p.title);
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(p.root + "/usr/bin/velk-" + id, {});
    QVERIFY(program.waitForStarted(10000));
    const bool ended = program.waitForFinished(2000);
    if (!ended) {
        program.kill();
        program.waitForFinished(10000);
    }
    QVERIFY2(!ended, program.readAll().constData());
}

void TestPackages::bankUnreadable_data() { packageRows(); }

// No installed file shows the bank's questions, answers, solutions, notes or
// comments, nor the program its keywords, in any of the usual encodings
// (velk_bankscan); compressed files are looked into unpacked.
void TestPackages::bankUnreadable()
{
    QFETCH(QString, id);
    const Package &p = *find(id);
    QTemporaryDir unzipped;
    QVERIFY(unzipped.isValid());
    QStringList files{p.root};
    for (const QString &file : packageFiles(p.deb)) {
        if (!file.endsWith(QStringLiteral(".gz")))
            continue;
        const Run gz = run(QStringLiteral("gzip"), {"-dc", p.root + file});
        QCOMPARE(gz.exitCode, 0);
        QFile out(unzipped.filePath(QFileInfo(file).completeBaseName()));
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(gz.out) == gz.out.size());
        files << out.fileName();
    }
    const Run scan = run(QStringLiteral(VELK_BANKSCAN), bankScanArgs(p.bank, p.root + "/usr/bin/velk-" + id, files));
    QVERIFY2(scan.exitCode == 0, scan.out.constData());
    QVERIFY2(scan.out.contains(" 0 found"), scan.out.constData());
}

void TestPackages::scanFinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoding");   // an iconv name
    QTest::addColumn<bool>("inProgram");        // planted in the program, not another file
    QTest::addColumn<bool>("found");
    const QList<QByteArray> encodings = {"UTF-8", "UTF-16LE", "UTF-16BE", "CP1251", "KOI8-R"};
    for (const QByteArray &e : encodings) {
        QTest::addRow("stem %s", e.constData()) << QStringLiteral("Колко е лицето?") << e << false << true;
        QTest::addRow("option %s", e.constData()) << QStringLiteral("правоъгълник") << e << false << true;
        QTest::addRow("explain %s", e.constData()) << QStringLiteral("S = a · a") << e << false << true;
        QTest::addRow("note %s", e.constData()) << QStringLiteral("za awtora") << e << false << true;
        QTest::addRow("comment %s", e.constData()) << QStringLiteral("Таен коментар") << e << false << true;
        QTest::addRow("keyword %s", e.constData()) << QStringLiteral("right:") << e << true << true;
    }
    QTest::newRow("keyword, other file") << QStringLiteral("right:") << QByteArray("UTF-8") << false << false;
    QTest::newRow("title") << QStringLiteral("Тест по геометрия") << QByteArray("UTF-8") << true << false;
    QTest::newRow("word of the title") << QStringLiteral("геометрия") << QByteArray("CP1251") << true << false;
    QTest::newRow("short option") << QStringLiteral("със") << QByteArray("UTF-8") << true << false;
    QTest::newRow("option without letter") << QStringLiteral("1 : 3") << QByteArray("UTF-8") << true << false;
}

// The scan above finds each kind of text in each encoding, and leaves the
// title and short options alone.
void TestPackages::scanFinds()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, encoding);
    QFETCH(bool, inProgram);
    QFETCH(bool, found);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    };
    write(QStringLiteral("bank.txt"),
          "# Таен коментар\n"
          "setting: Настройки\nsetting: ЧЕО - 0\nsetting: Тото - 0\nsetting: Тест по геометрия\n"
          "setting: Описание - 1\nsetting: Обяснения - 0\nnote: za awtora\n"
          "stem: Колко е лицето?\nright: правоъгълник\noption: със\noption: 1 : 3\nexplain: S = a · a\n"
          "stem: Втори\nright: 1\noption: 2\nstem: Трети\nright: 1\noption: 2\n");
    const Run encoded = run(QStringLiteral("sh"), {"-c", "printf %s \"$0\" | iconv -f UTF-8 -t " + encoding, text});
    QCOMPARE(encoded.exitCode, 0);
    const QByteArray filler(300, '\x90');
    write(QStringLiteral("program"), filler + (inProgram ? encoded.out : QByteArray()) + filler);
    write(QStringLiteral("other"), filler + (inProgram ? QByteArray() : encoded.out) + filler);
    const Run scan = run(QStringLiteral(VELK_BANKSCAN), {dir.filePath("bank.txt"), dir.filePath("program"),
                                                         dir.filePath("other")});
    QVERIFY2(scan.exitCode == (found ? 1 : 0), scan.out.constData());
    QCOMPARE(scan.out.contains(text.toUtf8()), found);
}

QTEST_GUILESS_MAIN(TestPackages)
#include "test_packages.moc"
