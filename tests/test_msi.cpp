// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows Installer packages the kit writes from its template, read
// back with msitools (msiinfo, msiextract): the texts, codes, components
// and bank file of each test, and the same bytes for the same inputs.
#include "msi_writer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using velk::maker::MsiTest;
using velk::maker::writeMsi;

namespace {

const QString Template = QStringLiteral(VELK_MSI_TEMPLATE);
const QString Program = QStringLiteral(VELK_TEST_DIR "/msi/program");

QByteArray run(const QString &program, const QStringList &args)
{
    QProcess p;
    // msiinfo shows the summary's dates in local time.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning().noquote() << program << args.join(QLatin1Char(' ')) << p.readAllStandardError();
        return QByteArray();
    }
    return p.readAllStandardOutput();
}

// A table's rows (without the three header lines), each split at tabs.
QList<QStringList> table(const QString &msi, const QString &name)
{
    QList<QStringList> rows;
    const QStringList lines = QString::fromUtf8(run(QStringLiteral("msiinfo"), {QStringLiteral("export"), msi, name}))
                                  .remove(QLatin1Char('\r'))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(3))
        rows << line.split(QLatin1Char('\t'));
    return rows;
}

// The row whose first column is `key`; empty when there is none.
QStringList row(const QString &msi, const QString &name, const QString &key)
{
    for (const QStringList &r : table(msi, name)) {
        if (r.value(0) == key)
            return r;
    }
    return {};
}

QString propertyOf(const QString &msi, const QString &name)
{
    return row(msi, QStringLiteral("Property"), name).value(1);
}

QSet<QString> componentCodes(const QString &msi)
{
    QSet<QString> codes;
    for (const QStringList &r : table(msi, QStringLiteral("Component")))
        codes.insert(r.value(1));
    return codes;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray bankBytes(const QString &id, int variant)
{
    // Bytes of every value, so that nothing is lost on the way.
    QByteArray bytes = "velk-bank " + id.toUtf8() + ' ' + QByteArray::number(variant) + '\n';
    for (int i = 0; i < 3000; ++i)
        bytes += char((i * 7 + variant) % 256);
    return bytes;
}

}  // namespace

class TestMsi : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString path(const QString &name) const { return dir_.filePath(name); }
    // Writes a package, checking that it was written with no warning.
    void make(const MsiTest &test, const QString &name)
    {
        QString fault;
        QStringList warnings;
        QVERIFY2(writeMsi(Template, test, path(name), &fault, &warnings), qPrintable(fault));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }
    MsiTest geometry_{QStringLiteral("geometry"), QStringLiteral("velk-geometry"),
                      QStringLiteral("Ромб и квадрат – 7. клас"), QStringLiteral("1.0.0"),
                      bankBytes(QStringLiteral("geometry"), 1)};
    MsiTest language_{QStringLiteral("bulgarian-language"), QStringLiteral("velk-bulgarian-language"),
                      QStringLiteral("Language test"), QStringLiteral("1.0.0"),
                      bankBytes(QStringLiteral("bulgarian-language"), 2)};
    MsiTest newer_;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY2(QFile::exists(Template), qPrintable(Template));
        newer_ = geometry_;
        newer_.version = QStringLiteral("1.0.1");
        newer_.bankFile = bankBytes(QStringLiteral("geometry"), 3);
        make(geometry_, QStringLiteral("geometry.msi"));
        make(language_, QStringLiteral("language.msi"));
        make(newer_, QStringLiteral("geometry-1.0.1.msi"));
        make(geometry_, QStringLiteral("geometry-again.msi"));
        // The leftovers of a write would be here.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({"geometry-1.0.1.msi", "geometry-again.msi", "geometry.msi", "language.msi"}));
    }

    // Each text of a test where Windows shows it, Cyrillic intact.
    void texts_data()
    {
        QTest::addColumn<QString>("msi");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        const QString title = geometry_.title;
        QTest::newRow("product name") << "geometry.msi" << "Property" << "ProductName" << 1 << title;
        QTest::newRow("publisher") << "geometry.msi" << "Property" << "Manufacturer" << 1 << "ВЕЛК";
        QTest::newRow("version") << "geometry.msi" << "Property" << "ProductVersion" << 1 << "1.0.0";
        QTest::newRow("newer version") << "geometry-1.0.1.msi" << "Property" << "ProductVersion" << 1 << "1.0.1";
        QTest::newRow("language") << "geometry.msi" << "Property" << "ProductLanguage" << 1 << "1026";
        QTest::newRow("shortcut name") << "geometry.msi" << "Shortcut" << "MenuShortcut" << 2
                                       << "GEOMETRY|" + title;
        QTest::newRow("shortcut description") << "geometry.msi" << "Shortcut" << "MenuShortcut" << 6 << title;
        QTest::newRow("shortcut target") << "geometry.msi" << "Shortcut" << "MenuShortcut" << 4 << "[#Program]";
        QTest::newRow("feature title") << "geometry.msi" << "Feature" << "Test" << 2 << title;
        QTest::newRow("downgrade message") << "geometry.msi" << "LaunchCondition" << "NOT WIX_DOWNGRADE_DETECTED"
                                           << 1 << "На този компютър вече има по-нова версия на теста.";
        QTest::newRow("install folder") << "geometry.msi" << "Directory" << "INSTALLDIR" << 2 << "geometry";
        QTest::newRow("long install folder") << "language.msi" << "Directory" << "INSTALLDIR" << 2
                                             << "BULGAR~1|bulgarian-language";
        QTest::newRow("program") << "geometry.msi" << "File" << "Program" << 2
                                 << "VELK-G~1.EXE|velk-geometry.exe";
        QTest::newRow("other program") << "language.msi" << "File" << "Program" << 2
                                       << "VELK-B~1.EXE|velk-bulgarian-language.exe";
        QTest::newRow("other title") << "language.msi" << "Property" << "ProductName" << 1 << "Language test";
    }
    void texts()
    {
        QFETCH(QString, msi);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(int, column);
        QFETCH(QString, text);
        const QStringList r = row(path(msi), table, key);
        QVERIFY2(!r.isEmpty(), qPrintable(QStringLiteral("no row %1 in %2").arg(key, table)));
        QCOMPARE(r.value(column), text);
    }

    // The upgrade code is the test's alone and is the one the first
    // packages of the geometry test carry, so that newer packages replace
    // those; each version is a product of its own.
    void codes()
    {
        const QString geometry = path(QStringLiteral("geometry.msi"));
        const QString newer = path(QStringLiteral("geometry-1.0.1.msi"));
        const QString language = path(QStringLiteral("language.msi"));
        const QString upgrade = QStringLiteral("{983DDA4D-0568-5657-8704-9D8BBC0E21BC}");
        QCOMPARE(propertyOf(geometry, QStringLiteral("UpgradeCode")), upgrade);
        QCOMPARE(propertyOf(newer, QStringLiteral("UpgradeCode")), upgrade);
        QCOMPARE(propertyOf(geometry, QStringLiteral("ProductCode")),
                 QStringLiteral("{99F71CC3-0428-5630-8AB7-AC944A37A119}"));
        QVERIFY(propertyOf(language, QStringLiteral("UpgradeCode")) != upgrade);
        QVERIFY(propertyOf(language, QStringLiteral("UpgradeCode")).startsWith(QLatin1Char('{')));
        QVERIFY(propertyOf(newer, QStringLiteral("ProductCode")) != propertyOf(geometry, QStringLiteral("ProductCode")));
        QVERIFY(propertyOf(language, QStringLiteral("ProductCode")) != propertyOf(geometry, QStringLiteral("ProductCode")));

        // Older versions are replaced, newer ones stop the install.
        QList<QStringList> upgrades = table(newer, QStringLiteral("Upgrade"));
        std::sort(upgrades.begin(), upgrades.end(),
                  [](const QStringList &a, const QStringList &b) { return a.value(4) < b.value(4); });
        QCOMPARE(upgrades, QList<QStringList>({{upgrade, "", "1.0.1", "", "1", "", "WIX_UPGRADE_DETECTED"},
                                               {upgrade, "1.0.1", "", "", "2", "", "WIX_DOWNGRADE_DETECTED"}}));

        // The package code tells packages apart, as the summary's revision.
        const auto packageCode = [](const QString &msi) {
            for (const QString &line : QString::fromUtf8(run(QStringLiteral("msiinfo"), {"suminfo", msi})).split('\n')) {
                if (line.startsWith(QLatin1String("Revision number (UUID): ")))
                    return line.section(QLatin1String(": "), 1);
            }
            return QString();
        };
        const QString codeOfGeometry = packageCode(geometry);
        QVERIFY(codeOfGeometry.startsWith(QLatin1Char('{')));
        QCOMPARE(packageCode(path(QStringLiteral("geometry-again.msi"))), codeOfGeometry);
        QVERIFY(packageCode(newer) != codeOfGeometry);
        QVERIFY(packageCode(language) != codeOfGeometry);
        QVERIFY(packageCode(language) != packageCode(newer));
    }

    // Two tests share no component, or installing one beside the other and
    // removing it would take the other's files along; the versions of one
    // test keep theirs.
    void components()
    {
        const QSet<QString> geometry = componentCodes(path(QStringLiteral("geometry.msi")));
        const QSet<QString> language = componentCodes(path(QStringLiteral("language.msi")));
        const QSet<QString> templ = componentCodes(Template);
        QCOMPARE(geometry.size(), table(Template, QStringLiteral("Component")).size() + 1);
        QCOMPARE(language.size(), geometry.size());
        QCOMPARE(QSet<QString>(geometry).intersect(language), QSet<QString>());
        QCOMPARE(QSet<QString>(geometry).intersect(templ), QSet<QString>());
        QCOMPARE(componentCodes(path(QStringLiteral("geometry-1.0.1.msi"))), geometry);
        // The program's, as the first packages had it.
        QCOMPARE(row(path(QStringLiteral("geometry.msi")), QStringLiteral("Component"), QStringLiteral("Program")).value(1),
                 QStringLiteral("{2C29410F-701F-5765-9672-C294FFDE6111}"));
        // Every component is installed with the test.
        for (const QString &msi : {QStringLiteral("geometry.msi"), QStringLiteral("language.msi")}) {
            QSet<QString> featured;
            for (const QStringList &r : table(path(msi), QStringLiteral("FeatureComponents")))
                featured.insert(r.value(1));
            QSet<QString> all;
            for (const QStringList &r : table(path(msi), QStringLiteral("Component")))
                all.insert(r.value(0));
            QCOMPARE(featured, all);
        }
    }

    // The bank file is installed beside the program, from a cabinet of its
    // own after the program's.
    void bankFile_data()
    {
        QTest::addColumn<QString>("msi");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("bank");
        QTest::newRow("geometry") << "geometry.msi" << geometry_.id << geometry_.bankFile;
        QTest::newRow("language") << "language.msi" << language_.id << language_.bankFile;
        QTest::newRow("newer geometry") << "geometry-1.0.1.msi" << newer_.id << newer_.bankFile;
    }
    void bankFile()
    {
        QFETCH(QString, msi);
        QFETCH(QString, id);
        QFETCH(QByteArray, bank);
        const QString package = path(msi);
        const QStringList file = row(package, QStringLiteral("File"), QStringLiteral("Bank"));
        QVERIFY2(!file.isEmpty(), "no bank file");
        QCOMPARE(file.value(1), QStringLiteral("Bank"));
        QVERIFY2(file.value(2).endsWith("|velk-" + id + ".bank"), qPrintable(file.value(2)));
        QCOMPARE(file.value(3), QString::number(bank.size()));
        QCOMPARE(row(package, QStringLiteral("Component"), QStringLiteral("Bank")).value(2), QStringLiteral("INSTALLDIR"));
        const QList<QStringList> media = table(package, QStringLiteral("Media"));
        QCOMPARE(media.size(), 2);
        QCOMPARE(media[1].value(0), QStringLiteral("2"));
        QCOMPARE(media[1].value(3), QStringLiteral("#bank.cab"));
        QCOMPARE(file.value(7).toInt(), media[0].value(1).toInt() + 1);
        QCOMPARE(media[1].value(1), file.value(7));
        QVERIFY(QString::fromUtf8(run(QStringLiteral("msiinfo"), {"streams", package})).split('\n').contains("bank.cab"));

        // What Windows Installer would put on disk.
        QTemporaryDir out;
        run(QStringLiteral("msiextract"), {QStringLiteral("-C"), out.path(), package});
        const QDir installed(out.filePath("VELK/" + id));
        QCOMPARE(fileBytes(installed.filePath("velk-" + id + ".bank")), bank);
        QCOMPARE(fileBytes(installed.filePath("velk-" + id + ".exe")), fileBytes(Program + "/velk.exe"));
        QVERIFY(!installed.exists(QStringLiteral("velk.exe")));
        QCOMPARE(fileBytes(installed.filePath("platforms/qwindows.dll")),
                 fileBytes(Program + "/platforms/qwindows.dll"));
    }

    // The same inputs give the same bytes: nothing from the clock, the
    // summary in ASCII.
    void reproducible()
    {
        const QByteArray first = fileBytes(path(QStringLiteral("geometry.msi")));
        QVERIFY(!first.isEmpty());
        QCOMPARE(QCryptographicHash::hash(fileBytes(path(QStringLiteral("geometry-again.msi"))), QCryptographicHash::Sha256).toHex(),
                 QCryptographicHash::hash(first, QCryptographicHash::Sha256).toHex());
        const QByteArray summary = run(QStringLiteral("msiinfo"), {"suminfo", path(QStringLiteral("geometry.msi"))});
        for (char c : summary)
            QVERIFY2(uchar(c) < 128, summary.constData());
        QVERIFY2(summary.contains("Template: x64;1026"), summary.constData());
        QVERIFY2(summary.contains("Created: Sat Jan  1 00:00:00 2000\n"), summary.constData());
        QVERIFY2(summary.contains("Last saved: Sat Jan  1 00:00:00 2000\n"), summary.constData());
    }

    // A character Windows-1251 lacks becomes '?', and is reported.
    void lossyTitle()
    {
        MsiTest test = language_;
        test.title = QStringLiteral("Сбор ∑ и знак €");
        QString fault;
        QStringList warnings;
        QVERIFY2(writeMsi(Template, test, path(QStringLiteral("lossy.msi")), &fault, &warnings), qPrintable(fault));
        QCOMPARE(propertyOf(path(QStringLiteral("lossy.msi")), QStringLiteral("ProductName")),
                 QStringLiteral("Сбор ? и знак €"));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QStringLiteral("∑")), qPrintable(warnings.first()));
        QFile::remove(path(QStringLiteral("lossy.msi")));
    }

    // A package that cannot be written leaves nothing behind, not even an
    // older package of the same name.
    void faults_data()
    {
        QTest::addColumn<QString>("templ");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("fault");
        const QString good = Template;
        QTest::newRow("no template") << path("none.msi") << "" << "" << "cannot read the template";
        QTest::newRow("template no MSI") << Program + "/README.txt" << "" << "" << "installer database";
        QTest::newRow("bad version") << good << "version" << "1.0" << "no package version";
        QTest::newRow("version too high") << good << "version" << "256.0.0" << "no package version";
        QTest::newRow("bad id") << good << "id" << "Geometry" << "no test id";
        QTest::newRow("bad program") << good << "program" << "velk/geometry" << "no program name";
        QTest::newRow("no title") << good << "title" << " " << "no title";
    }
    void faults()
    {
        QFETCH(QString, templ);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, fault);
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("velk-geometry-x64.msi"));
        QFile::copy(path(QStringLiteral("geometry.msi")), target);
        MsiTest test = geometry_;
        if (field == QLatin1String("version"))
            test.version = value;
        else if (field == QLatin1String("id"))
            test.id = value;
        else if (field == QLatin1String("program"))
            test.program = value;
        else if (field == QLatin1String("title"))
            test.title = value;
        QString said;
        QVERIFY(!writeMsi(templ, test, target, &said));
        QVERIFY2(said.contains(fault), qPrintable(said));
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestMsi)
#include "test_msi.moc"
