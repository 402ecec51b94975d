// SPDX-License-Identifier: GPL-3.0-or-later
// The test's bank file, which the one prebuilt program reads from beside
// itself: the pupil meets the very test the bank source file describes, and
// a file that is missing, damaged or another test's gives a clear message
// and no test at all.

#include "bankpack.h"
#include "engine_run.h"
#include "memoryfigures.h"
#include "preparetest.h"
#include "random.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace velk;

namespace {


const QString Geometry = S(VELK_SOURCE_DIR "/content/geometry/bank.txt");
const QString Language = S(VELK_SOURCE_DIR "/content/language/bank.txt");

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A figure as the window gets it: from memory or from the file.
QByteArray figureBytes(const QString &path)
{
    const QByteArray held = memoryFigure(path);
    return held.isNull() ? bytesOf(path) : held;
}

}  // namespace

class TestBankFile : public QObject {
    Q_OBJECT
private slots:
    // The bank file of a sound bank reads back as the same bank, figures and
    // all, and shows none of its text.
    void sameBank_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("geometry") << Geometry;
        QTest::newRow("language") << Language;
    }
    void sameBank()
    {
        QFETCH(QString, source);
        const PreparedTest test = prepareTest(source);
        QVERIFY2(test.ok(), qPrintable(test.faults.join('\n')));
        const BankFileRead read = readBankBytes(test.bankFile, test.program);
        QVERIFY2(read.ok(), qPrintable(read.detail));
        const LoadResult &file = test.loaded;
        QCOMPARE(read.loaded.bank.List2, file.bank.List2);
        QCOMPARE(read.loaded.id, file.id);
        QVERIFY(read.loaded.bank.Text1.isEmpty());
        QVERIFY(!file.bank.Text1.isEmpty() || !bytesOf(source).contains("note:"));
        for (int k = 0; k <= Bank::QuestionLists; ++k)
            QCOMPARE(read.loaded.bank.List1(k), file.bank.List1(k));
        setMemoryFigures(read.figures);
        for (int k = 0; k <= Bank::Slots; ++k) {
            QCOMPARE(read.loaded.bank.Obqsnenie(k), file.bank.Obqsnenie(k));
            const QString shown = read.loaded.bank.Picture1(k), original = file.bank.Picture1(k);
            QCOMPARE(shown.isEmpty(), original.isEmpty());
            if (original.isEmpty())
                continue;
            QVERIFY2(shown.startsWith(memoryFigurePrefix()), qPrintable(shown));
            for (const QString &name : {original, doubleSizeName(original)}) {
                const QString held = name == original ? shown : doubleSizeName(shown);
                QCOMPARE(memoryFigure(held).isNull(), !QFileInfo::exists(name));
                QVERIFY2(memoryFigure(held).isNull() || memoryFigure(held) == bytesOf(name), qPrintable(held));
            }
        }
        for (const QString &stem : {file.bank.List1(1).at(0), file.bank.List1(2).at(0)})
            QVERIFY(!test.bankFile.contains(stem.toUtf8().left(12)));
        QVERIFY(!test.bankFile.contains("stem:"));
    }

    // For the same bank and the same draws, the run of the bank file looks
    // and sounds the same at every step as the run of the source file.
    void sameWindowEveryStep_data() { sameBank_data(); }
    void sameWindowEveryStep()
    {
        QFETCH(QString, source);
        const PreparedTest test = prepareTest(source);
        QVERIFY2(test.ok(), qPrintable(test.faults.join('\n')));
        const BankFileRead read = readBankBytes(test.bankFile, test.program);
        QVERIFY2(read.ok(), qPrintable(read.detail));
        setMemoryFigures(read.figures);
        QList<float> draws;
        for (int i = 0; i < 64; ++i)
            draws << float((i * 41) % 100) / 100.0f;
        // The two runs name a figure by different paths: compared by its bytes.
        testing::TwinRun twin(test.loaded.bank, read.loaded.bank, draws);
        twin.figure = [](const QString &path) { return QString::number(qHash(figureBytes(path))); };
        const QStringList &events = twin.events;
        auto step = [&](const QString &name, auto &&event) { return twin.step(name, event); };
        QVERIFY(step(S("Form_Load"), [](Engine &e) { e.Form_Load(); }));
        const int n = twin.a.state().QuestionCount;
        for (int p = 0; p < n; ++p) {
            const int option = (p * 3) % 4;
            QVERIFY2(step(S("option %1").arg(option), [&](Engine &e) { e.clickOption(option); }),
                     qPrintable(events.join(' ')));
            QVERIFY2(step(S("forward"), [](Engine &e) { e.clickCommand1(0); }), qPrintable(events.join(' ')));
        }
        QVERIFY(step(S("back"), [](Engine &e) { e.clickCommand1(1); }));
        QVERIFY(step(S("grading"), [](Engine &e) { e.clickCommand2(0); }));
        for (int p = 0; p < n + 1; ++p)
            QVERIFY2(step(S("review forward"), [](Engine &e) { e.clickCommand2(1); }), qPrintable(events.join(' ')));
        QVERIFY(step(S("review back"), [](Engine &e) { e.clickCommand2(2); }));
        QVERIFY(!twin.a.model().figure.isEmpty() || source == Language);
    }

    // Found beside the program (Windows, a build) or where Debian keeps a
    // package's data.
    void foundBesideOrInShare_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("bankFile");
        QTest::newRow("beside") << S("bin/velk-geometry") << S("bin/velk-geometry.bank");
        QTest::newRow("beside, .exe") << S("bin/velk-geometry.exe") << S("bin/velk-geometry.bank");
        QTest::newRow("share") << S("usr/bin/velk-geometry") << S("usr/share/velk-geometry/velk-geometry.bank");
    }
    void foundBesideOrInShare()
    {
        QFETCH(QString, program);
        QFETCH(QString, bankFile);
        QTemporaryDir dir;
        const PreparedTest test = prepareTest(Geometry);
        QVERIFY2(test.ok(), qPrintable(test.faults.join('\n')));
        QVERIFY(writeFile(dir.filePath(bankFile), test.bankFile));
        const BankFileRead read = readBankBeside(dir.filePath(program));
        QVERIFY2(read.ok(), qPrintable(bankFileMessage(read)));
        QCOMPARE(read.path, dir.filePath(bankFile));
        QCOMPARE(read.loaded.bank.List1(0), test.loaded.bank.List1(0));
    }

    // Whatever is wrong with the file, the pupil gets one clear message
    // that names it, and no test.
    void badBankFile_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString again = S("\n\nИнсталирайте теста отново.");
        const QString damaged = S("Тестът не може да започне: файлът с въпросите му е повреден\n%1") + again;
        QTest::newRow("missing") << S("missing") << int(BankFileStatus::Missing)
                                 << S("Тестът не може да започне: липсва файлът с въпросите му\n%1") + again;
        QTest::newRow("empty") << S("empty") << int(BankFileStatus::Damaged) << damaged;
        QTest::newRow("truncated") << S("truncated") << int(BankFileStatus::Damaged) << damaged;
        QTest::newRow("cut to the mark") << S("mark only") << int(BankFileStatus::Damaged) << damaged;
        QTest::newRow("one byte changed") << S("one byte") << int(BankFileStatus::Damaged) << damaged;
        QTest::newRow("last byte changed") << S("last byte") << int(BankFileStatus::Damaged) << damaged;
        QTest::newRow("another format") << S("format") << int(BankFileStatus::Damaged) << damaged;
        QTest::newRow("random bytes") << S("random") << int(BankFileStatus::Damaged) << damaged;
        QTest::newRow("a bank source file") << S("source") << int(BankFileStatus::Damaged) << damaged;
        QTest::newRow("another test's") << S("foreign") << int(BankFileStatus::Foreign)
                                        << S("Тестът не може да започне: файлът с въпросите\n%1\nе на друг тест (velk-language)") + again;
        QTest::newRow("not a file") << S("folder") << int(BankFileStatus::Unreadable)
                                    << S("Тестът не може да започне: файлът с въпросите му не може да се прочете\n%1\n(%2)") + again;
    }
    void badBankFile()
    {
        QFETCH(QString, damage);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString program = dir.filePath(S("velk-geometry"));
        const QString path = dir.filePath(S("velk-geometry.bank"));
        const PreparedTest geometry = prepareTest(Geometry);
        QVERIFY2(geometry.ok(), qPrintable(geometry.faults.join('\n')));
        QByteArray bytes = geometry.bankFile;
        if (damage == S("empty"))
            bytes.clear();
        else if (damage == S("truncated"))
            bytes.chop(bytes.size() / 2);
        else if (damage == S("mark only"))
            bytes.truncate(9);
        else if (damage == S("one byte"))
            bytes[bytes.size() / 3] = char(bytes.at(bytes.size() / 3) ^ 0x01);
        else if (damage == S("last byte"))
            bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 0x80);
        else if (damage == S("format"))
            bytes[8] = 2;
        else if (damage == S("random")) {
            QRandomGenerator random(7);
            for (char &c : bytes)
                c = char(random.bounded(256));
        } else if (damage == S("source"))
            bytes = bytesOf(Geometry);
        else if (damage == S("foreign"))
            bytes = prepareTest(Language).bankFile;
        if (damage == S("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (damage != S("missing"))
            QVERIFY(writeFile(path, bytes));

        const BankFileRead read = readBankBeside(program);
        QCOMPARE(int(read.status), status);
        QCOMPARE(read.path, path);
        QVERIFY(read.loaded.bank.List1(0).isEmpty());
        QVERIFY(read.figures.isEmpty());
        QString expected = message.arg(QDir::toNativeSeparators(path));
        if (status == int(BankFileStatus::Unreadable))
            expected = expected.arg(read.detail);
        QCOMPARE(bankFileMessage(read), expected);
    }
};

QTEST_GUILESS_MAIN(TestBankFile)
#include "test_bank_file.moc"
