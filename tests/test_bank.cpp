// SPDX-License-Identifier: GPL-3.0-or-later
// The bank reader and checker: the shipped bank loads as a test run needs
// it, and each fault of a bad bank is named with its file and place.

#include "bankfile.h"
#include "bankpack.h"
#include "bankscramble.h"
#include "figurecheck.h"
#include "run_program.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace velk;

#define S(x) QStringLiteral(x)

namespace {
QString fixture(const QString &name) { return QStringLiteral(VELK_TEST_DIR "/banks/") + name; }

// Copies a fixture bank into `dir` so a test can put files beside it.
QString copyFixture(const QTemporaryDir &dir, const QString &name)
{
    const QString target = dir.filePath(name);
    QFile::copy(fixture(name), target);
    return target;
}

// Why a missing file cannot be opened, in this machine's words: the text
// follows the locale, so it is taken from the library, not written here.
QString missingFileReason()
{
    QFile file(fixture(S("no_such_bank.txt")));
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}

// The tool names files by their absolute path, which on Windows starts with
// a drive letter.
// As the checker names it: with the system's separators.
QString absoluteFixture(const QString &name)
{
    return QDir::toNativeSeparators(QFileInfo(fixture(name)).absoluteFilePath());
}

// The tool's output with its line ends as "\n": on Windows it writes "\r\n".
QString toolText(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
// good.txt with `lines` in front of its settings, or, when they start a
// question, in front of its first question.
LoadResult withHeader(const QString &lines)
{
    QFile file(fixture(QStringLiteral("good.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return LoadResult();
    QString text = QString::fromUtf8(file.readAll());
    const int firstStem = int(text.indexOf(QStringLiteral("stem:")));
    const QString settings = text.left(firstStem);
    text = text.mid(firstStem);
    text = lines.startsWith(QStringLiteral("stem:")) ? settings + lines + text : lines + settings + text;
    return loadBank(QStringLiteral("t.txt"), text.toUtf8(), QString(), QString(), decodeFigure);
}

}  // namespace

class TestBank : public QObject {
    Q_OBJECT
private slots:
    void shippedBankLoads()
    {
        const LoadResult r = loadBankFile(QStringLiteral(VELK_SOURCE_DIR "/content/geometry/bank.txt"), decodeFigure);
        QVERIFY2(r.ok(), qPrintable(r.faults.join('\n')));
        const Bank &b = r.bank;
        QCOMPARE(b.List1(0).size(), 20);
        const QStringList key = {"45°", "150°", "25", "10", "150", "20", "60°", "ромб", "1 : 2", "2.5",
                                 "правоъгълник", "1:4", "24.5", "1:3", "56", "65°", "116°", "5", "50", "15"};
        QCOMPARE(b.List1(0), key);
        QCOMPARE(b.List1(21), QStringList{"List1(21) - въпрос от теста"});
        QCOMPARE(b.List1(39), QStringList{"List1(39) - въпрос от теста"});
        QCOMPARE(b.Obqsnenie(21), QStringList{"Обяснение 21"});
        QCOMPARE(b.Obqsnenie(0).size(), 1);
        QVERIFY(b.Picture1(0).isEmpty());
        QCOMPARE(b.List2.size(), 6);
        QCOMPARE(b.settingRow(TestTitle), QStringLiteral("ВЕЛК по Геометрия - ромб, квадрат"));
        QCOMPARE(b.Poredica(4).size(), 24);
        QCOMPARE(b.Poredica(4).at(16), S("3412"));
        QCOMPARE(b.Poredica(5).size(), 120);
        QCOMPARE(b.Poredica(5).last(), S("54321"));
        QCOMPARE(b.Poredica(2), QStringList({"12", "21"}));
        QVERIFY(b.Poredica(1).isEmpty());   // outside the tables: empty, no crash
        QVERIFY(b.List1(40).isEmpty());
        QVERIFY(b.Picture1(30).isEmpty());
    }

    // A small sound bank fills the members as a run reads them.
    void smallBankFillsMembers()
    {
        const LoadResult r = loadBankFile(fixture(S("good.txt")), decodeFigure);
        QVERIFY2(r.ok(), qPrintable(r.faults.join('\n')));
        QCOMPARE(r.bank.List1(0), QStringList({"б", "а", "б"}));
        QCOMPARE(r.bank.List1(1), QStringList({"Въпрос едно", "а", "б", "в"}));
        QCOMPARE(r.bank.List1(4), QStringList{S("List1(4) - въпрос от теста")});
        QCOMPARE(r.bank.SettingDigit(ShowExplanation), 1);
        QVERIFY(r.figureFiles.isEmpty());
    }

    // Windows line ends and a byte-order mark change nothing.
    void lineEndsAndByteOrderMark()
    {
        QFile file(fixture(S("good.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        const LoadResult plain = loadBank(S("good.txt"), text, QString(), QString(), decodeFigure);
        text.replace("\n", "\r\n");
        text.prepend("\xEF\xBB\xBF");
        const LoadResult dos = loadBank(S("good.txt"), text, QString(), QString(), decodeFigure);
        QVERIFY2(dos.ok(), qPrintable(dos.faults.join('\n')));
        QVERIFY2(dos.bank == plain.bank, qPrintable(firstDifference(dos.bank, plain.bank)));
    }

    // Each bad bank names its fault: file, line or question, and what.
    void faults_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("faults");
        const QString keywords = S("id, version, setting, note, stem, option, right, key, explain or figure");
        QTest::newRow("malformed")
            << S("malformed.txt")
            << QStringList{S("malformed.txt:10: malformed line: unknown keyword 'opton' (expected %1)").arg(keywords),
                           S("malformed.txt:14: malformed line: it does not start with a keyword and ':' (%1)").arg(keywords)};
        QTest::newRow("too few questions")
            << S("too_few.txt") << QStringList{S("too_few.txt: 2 questions; a test needs 3 to 29")};
        QTest::newRow("too many with the copy")
            << S("too_many_with_copy.txt")
            << QStringList{S("too_many_with_copy.txt: 29 questions, 30 with the copy of the first one "
                             "for the guess check; a test needs 3 to 29")};
        QTest::newRow("one option")
            << S("one_option.txt")
            << QStringList{S("one_option.txt:10: question 2: 1 option; a question needs 2 to 5 options")};
        QTest::newRow("six options")
            << S("six_options.txt")
            << QStringList{S("six_options.txt:13: question 3: 6 options; a question needs 2 to 5 options")};
        QTest::newRow("key matches none")
            << S("key_no_match.txt")
            << QStringList{S("key_no_match.txt:7: question 1: the key \"1 : 2\" matches no option")};
        QTest::newRow("key matches two")
            << S("key_two_match.txt")
            << QStringList{S("key_two_match.txt:10: question 2: the key \"а\" matches 2 options; it must match one"),
                           S("key_two_match.txt:15: question 3: the key \"б\" matches 2 options; it must match one")};
        QTest::newRow("two right lines")
            << S("two_right.txt")
            << QStringList{S("two_right.txt:13: question 2: 2 options are marked 'right:'; exactly one may be")};
        QTest::newRow("key and right")
            << S("key_and_right.txt")
            << QStringList{S("key_and_right.txt:11: question 1: a second 'key:'; a question has one key"),
                           S("key_and_right.txt:7: question 1: both 'key:' and a 'right:' option; give one of them"),
                           S("key_and_right.txt:15: question 3: no right answer; mark one option 'right:'")};
        QTest::newRow("missing figure")
            << S("missing_figure.txt")
            << QStringList{S("missing_figure.txt:14: question 2: 'figure:' without a file name"),
                           S("missing_figure.txt:10: question 1: figure \"nothing.png\" is missing beside the bank file"),
                           S("missing_figure.txt:18: question 3: figure \"../good.txt\": give a plain file name beside the bank file")};
        QTest::newRow("figure does not decode")
            << S("broken_figure.txt")
            << QStringList{S("broken_figure.txt:16: question 3: figure \"broken.jpg\" cannot be read as an image")};
        QTest::newRow("five settings")
            << S("five_settings.txt") << QStringList{S("five_settings.txt: 5 settings rows; a bank needs exactly 6")};
        QTest::newRow("seven settings")
            << S("seven_settings.txt") << QStringList{S("seven_settings.txt: 7 settings rows; a bank needs exactly 6")};
        QTest::newRow("phrase mode, stem without gap")
            << S("phrase_no_gap.txt")
            << QStringList{S("phrase_no_gap.txt:10: question 2: phrase mode is on, but the stem has no gap \"_\"")};
        QTest::newRow("not UTF-8")
            << S("not_utf8.txt") << QStringList{S("not_utf8.txt:8: the line is not UTF-8 text")};
        // good.txt as other editors save it: one fault says what to do.
        const QString resave = S("save it again as UTF-8 (in Notepad: \"Save As\", encoding \"UTF-8\")");
        QTest::newRow("Windows-1251")
            << S("windows1251.txt")
            << QStringList{S("windows1251.txt: the file is Windows-1251 (\"ANSI\") text, not UTF-8: ") + resave};
        QTest::newRow("UTF-16")
            << S("utf16.txt")
            << QStringList{S("utf16.txt: the file is UTF-16 (\"Unicode\") text, not UTF-8: ") + resave};
        QTest::newRow("no such file")
            << S("no_such_bank.txt") << QStringList{S("no_such_bank.txt: cannot be opened: ") + missingFileReason()};
        QTest::newRow("sound") << S("good.txt") << QStringList{};
    }

    void faults()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, faults);
        if (file == S("broken_figure.txt"))
            QTest::ignoreMessage(QtWarningMsg, "JPEG datastream contains no image");
        const LoadResult r = loadBankFile(fixture(file), decodeFigure);
        QCOMPARE(r.faults, faults);
        // A faulty bank fills nothing.
        if (!faults.isEmpty())
            QVERIFY(r.bank.List1(0).isEmpty());
    }

    // 29 questions fit without the copy, 28 with it.
    void questionCountLimits_data()
    {
        QTest::addColumn<QString>("guessRow");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("ok");
        QTest::newRow("29, copy") << S("Проверка за Тото - 1") << 29 << false;
        QTest::newRow("28, copy") << S("Проверка за Тото - 1") << 28 << true;
        QTest::newRow("29, no copy") << S("Проверка за Тото - 0") << 29 << true;
        QTest::newRow("29, digit 2 copies nothing") << S("Проверка за Тото - 2") << 29 << true;
    }

    void questionCountLimits()
    {
        QFETCH(QString, guessRow);
        QFETCH(int, questions);
        QFETCH(bool, ok);
        QFile file(fixture(S("too_many_with_copy.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        text.replace(S("Проверка за Тото - 1"), guessRow);
        if (questions < 29)   // cut the file before question `questions + 1`
            text.truncate(int(text.indexOf(S("stem: Въпрос %1\n").arg(questions + 1))));
        const LoadResult r = loadBank(S("many.txt"), text.toUtf8(), QString(), QString(), decodeFigure);
        QCOMPARE(r.ok(), ok);
        if (ok)
            QCOMPARE(int(r.bank.List1(0).size()), questions);
    }

    // The figure box holds 225 by 137 pixels; one more either way is a fault.
    // A double-size image beside the figure must be exactly twice its size;
    // it is embedded with it.
    void figureSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("twice");   // invalid: no double-size image
        QTest::addColumn<QStringList>("faults");
        const QString tooLarge = S("sized_figure.txt:10: question 1: figure \"figure.png\" is %1 pixels; "
                                   "the figure box holds at most 225×137");
        const QString askew = S("sized_figure.txt:10: question 1: figure \"figure.png\" has a double-size image "
                                "\"figure@2x.png\" of %1 pixels; it must be exactly %2");
        QTest::newRow("fits") << QSize(225, 137) << QByteArray("PNG") << QSize() << QStringList{};
        QTest::newRow("fits, JPEG") << QSize(220, 93) << QByteArray("JPEG") << QSize() << QStringList{};
        QTest::newRow("too wide") << QSize(226, 137) << QByteArray("PNG") << QSize() << QStringList{tooLarge.arg(S("226×137"))};
        QTest::newRow("too high") << QSize(225, 138) << QByteArray("PNG") << QSize() << QStringList{tooLarge.arg(S("225×138"))};
        QTest::newRow("with twice the size") << QSize(225, 137) << QByteArray("PNG") << QSize(450, 274) << QStringList{};
        QTest::newRow("twice, one pixel short")
            << QSize(100, 50) << QByteArray("PNG") << QSize(199, 100) << QStringList{askew.arg(S("199×100"), S("200×100"))};
        QTest::newRow("twice, one pixel high")
            << QSize(100, 50) << QByteArray("PNG") << QSize(200, 101) << QStringList{askew.arg(S("200×101"), S("200×100"))};
        QTest::newRow("same size, not twice")
            << QSize(100, 50) << QByteArray("PNG") << QSize(100, 50) << QStringList{askew.arg(S("100×50"), S("200×100"))};
        QTest::newRow("double-size image broken")
            << QSize(100, 50) << QByteArray("PNG") << QSize(0, 0)
            << QStringList{S("sized_figure.txt:10: question 1: figure \"figure.png\" has a double-size image "
                             "\"figure@2x.png\" that cannot be read as an image")};
    }

    void figureSize()
    {
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        QFETCH(QSize, twice);
        QFETCH(QStringList, faults);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString bank = copyFixture(dir, S("sized_figure.txt"));
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QVERIFY(image.save(dir.filePath(S("figure.png")), format.constData()));
        if (twice.isValid()) {
            QFile file(dir.filePath(S("figure@2x.png")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (twice.isEmpty()) {
                file.write("not a picture\n");
            } else {
                QImage big(twice, QImage::Format_RGB32);
                big.fill(Qt::white);
                QVERIFY(big.save(&file, "PNG"));
            }
        }
        const LoadResult r = loadBankFile(bank, decodeFigure);
        QCOMPARE(r.faults, faults);
        if (faults.isEmpty()) {
            const QStringList embedded = twice.isValid() ? QStringList{S("figure.png"), S("figure@2x.png")}
                                                         : QStringList{S("figure.png")};
            QCOMPARE(r.figureFiles, embedded);
            QCOMPARE(r.bank.Picture1(1), dir.filePath(S("figure.png")));
            QVERIFY(r.bank.Picture1(2).isEmpty());
        }
    }

    // Names of the double-size images.
    void doubleSizeName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("twice");
        QTest::newRow("jpeg") << "q01.jpg" << "q01@2x.jpg";
        QTest::newRow("two dots") << "a.b.png" << "a.b@2x.png";
        QTest::newRow("no extension") << "fig" << "fig@2x";
        QTest::newRow("resource path") << ":/velk/q01.jpg" << ":/velk/q01@2x.jpg";
        QTest::newRow("dot in a folder") << "/a.b/fig" << "/a.b/fig@2x";
    }
    void doubleSizeName()
    {
        QFETCH(QString, file);
        QFETCH(QString, twice);
        QCOMPARE(velk::doubleSizeName(file), twice);
    }

    // The optional 'id:' line names the test's package; anything that is no
    // safe package name, a second line or one among the questions is a fault.
    void idLine_data()
    {
        QTest::addColumn<QString>("lines");     // put in front of good.txt's first question
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("fault");
        const QString rule = bankIdRule();
        QTest::newRow("none") << QString() << QString() << QString();
        QTest::newRow("letters") << S("id: geometry\n") << S("geometry") << QString();
        QTest::newRow("digits and hyphen") << S("id: math-7a\n") << S("math-7a") << QString();
        QTest::newRow("one letter") << S("id: g\n") << S("g") << QString();
        QTest::newRow("20 characters") << S("id: abcdefghij0123456789\n") << S("abcdefghij0123456789") << QString();
        QTest::newRow("21 characters") << S("id: abcdefghij01234567890\n") << QString()
                                       << S("t.txt:1: the id \"abcdefghij01234567890\" is not %1").arg(rule);
        QTest::newRow("capital") << S("id: Geometry\n") << QString()
                                 << S("t.txt:1: the id \"Geometry\" is not %1").arg(rule);
        QTest::newRow("Cyrillic") << S("id: геометрия\n") << QString()
                                  << S("t.txt:1: the id \"геометрия\" is not %1").arg(rule);
        QTest::newRow("leading digit") << S("id: 7a\n") << QString() << S("t.txt:1: the id \"7a\" is not %1").arg(rule);
        QTest::newRow("double hyphen") << S("id: a--b\n") << QString() << S("t.txt:1: the id \"a--b\" is not %1").arg(rule);
        QTest::newRow("trailing hyphen") << S("id: ab-\n") << QString() << S("t.txt:1: the id \"ab-\" is not %1").arg(rule);
        QTest::newRow("blank inside") << S("id: a b\n") << QString() << S("t.txt:1: the id \"a b\" is not %1").arg(rule);
        QTest::newRow("dot and plus") << S("id: a.b+c\n") << QString() << S("t.txt:1: the id \"a.b+c\" is not %1").arg(rule);
        QTest::newRow("empty") << S("id:\n") << QString() << S("t.txt:1: the id \"\" is not %1").arg(rule);
        QTest::newRow("two lines") << S("id: one\nid: two\n") << S("one")
                                   << S("t.txt:2: a second 'id:'; a bank has one id (the first is on line 1)");
        QTest::newRow("among the questions") << S("stem: Въпрос нула\noption: а\nright: б\nid: late\n") << QString()
                                             << S("t.txt:10: 'id:' must stand before the first question");
    }

    void idLine()
    {
        QFETCH(QString, lines);
        QFETCH(QString, id);
        QFETCH(QString, fault);
        const LoadResult r = withHeader(lines);
        QCOMPARE(r.faults, fault.isEmpty() ? QStringList{} : QStringList{fault});
        QCOMPARE(r.id, id);
    }

    // The test's version, which its packages carry: a form that both
    // Debian and Windows Installer compare the same way.
    void versionLine_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("fault");
        const QString rule = bankVersionRule();
        QTest::newRow("none") << QString() << S("1.0.0") << QString();
        QTest::newRow("mended") << S("version: 1.0.1\n") << S("1.0.1") << QString();
        QTest::newRow("largest") << S("version: 255.255.65535\n") << S("255.255.65535") << QString();
        QTest::newRow("with id") << S("id: geo\nversion: 2.3.4\n") << S("2.3.4") << QString();
        for (const char *bad : {"1.0", "1", "1.0.0.0", "256.0.0", "0.256.0", "0.0.65536", "01.0.0", "1.0.0-1",
                                "v1.0.0", "1.0.0 ", "", "1..0"})
            QTest::addRow("bad \"%s\"", bad) << S("version: %1\n").arg(QString::fromUtf8(bad)) << S("1.0.0")
                               << S("t.txt:1: the version \"%1\" is not %2").arg(QString::fromUtf8(bad), rule);
        QTest::newRow("two lines") << S("version: 1.0.0\nversion: 1.0.1\n") << S("1.0.0")
                                   << S("t.txt:2: a second 'version:'; a bank has one version (the first is on line 1)");
        QTest::newRow("among the questions") << S("stem: Въпрос нула\noption: а\nright: б\nversion: 1.2.3\n") << S("1.0.0")
                                             << S("t.txt:10: 'version:' must stand before the first question");
    }
    void versionLine()
    {
        QFETCH(QString, lines);
        QFETCH(QString, version);
        QFETCH(QString, fault);
        const LoadResult r = withHeader(lines);
        QCOMPARE(r.faults, fault.isEmpty() ? QStringList{} : QStringList{fault});
        QCOMPARE(r.version, version);
    }

    // Without an 'id:' line the bank's folder names the test, if it can.
    void idFromFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("idLine");
        QTest::addColumn<QString>("id");
        QTest::newRow("folder") << S("history") << QString() << S("history");
        QTest::newRow("line wins") << S("history") << S("id: hist-5\n") << S("hist-5");
        QTest::newRow("folder is no id") << S("История 5") << QString() << QString();
        QTest::newRow("line rescues the folder") << S("История 5") << S("id: hist-5\n") << S("hist-5");
    }

    void idFromFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, idLine);
        QFETCH(QString, id);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(folder));
        const QString bank = dir.filePath(folder + S("/bank.txt"));
        QFile in(fixture(S("good.txt")));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QFile out(bank);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(idLine.toUtf8() + in.readAll());
        out.close();
        const LoadResult r = loadBankFile(bank, decodeFigure);
        QVERIFY2(r.ok(), qPrintable(r.faults.join('\n')));
        QString fault;
        QCOMPARE(bankIdOf(r, bank, &fault), id);
        QCOMPARE(fault.isEmpty(), !id.isEmpty());
        if (!fault.isEmpty())
            QVERIFY2(fault.contains(S("add a line 'id: NAME'")), qPrintable(fault));

        // The packaging scripts read the same id from the tool.
        const testing::ProgramRun tool = testing::runProgram(S(VELK_BANKCHECK), {S("--id"), bank}, {30000});
        QVERIFY2(tool.started && !tool.timedOut, tool.story().constData());
        QCOMPARE(tool.exitCode, id.isEmpty() ? 1 : 0);
        QCOMPARE(toolText(tool.out), id.isEmpty() ? QString() : id + S("\n"));
        QCOMPARE(toolText(tool.err).trimmed(), fault);
    }

    // A fault line starts with the bank's folder as the system writes it:
    // backslashes on Windows, Cyrillic and blanks kept.
    void faultLineNamesTheFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(S("Тест 5 клас"));
        QVERIFY(QDir().mkpath(folder));
        QFile out(folder + S("/bank.txt"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("stem: Колко е 2 + 3?\noption: 5\n");
        out.close();
        const LoadResult r = loadBankFile(out.fileName(), decodeFigure);
        QVERIFY(!r.ok());
        const QStringList lines = checkerFaultLines(r, out.fileName());
        QCOMPARE(lines.size(), r.faults.size());
        const QString start = QDir::toNativeSeparators(folder) + QDir::separator() + S("bank.txt:");
        for (const QString &line : lines)
            QVERIFY2(line.startsWith(start), qPrintable(line + S(" does not start with ") + start));
    }

    // The build step: a faulty bank stops it with the fault lines on stderr
    // and writes no resource list; a sound one writes the list.
    // The program carries the bank without its comments and notes; read
    // back, that text is the same bank, whichever way the file wrote it.
    void embeddedText()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage(20, 10, QImage::Format_RGB32).save(dir.filePath(S("f.png")));
        const QByteArray text =
            "# a comment: Тайно\n"
            "setting: Настройки\nsetting: ЧЕО - 0\nsetting: Тото - 1\nsetting:  Заглавие с интервал \n"
            "setting: Описание - 1\nsetting: Обяснения - 1\n"
            "note: бележка за автора\n"
            "id: small-test\n"
            "stem: Първи въпрос\noption: а\nright:  две интервала\noption: #не е коментар\n"
            "explain: Ред едно\nexplain:\nfigure: f.png\n"
            "# 2\n"
            "stem: Втори въпрос\noption: 1 : 2\noption: 1:2\nkey: 1:2\n"
            "stem: Трети\r\nright: да\r\noption: не\r\nexplain: Обяснение 3\r\n";
        const LoadResult source = loadBank(S("bank.txt"), text, dir.path(), dir.path() + S("/"), {});
        QVERIFY2(source.ok(), qPrintable(source.faults.join('\n')));
        const QByteArray embedded = embeddedBankText(source);
        for (const char *gone : {"comment", "Тайно", "note:", "бележка"})
            QVERIFY2(!embedded.contains(gone), gone);
        for (const QByteArray &line : embedded.split('\n'))
            QVERIFY2(!line.startsWith('#'), line.constData());
        const LoadResult back = loadBank(S("bank.txt"), embedded, dir.path(), dir.path() + S("/"), {});
        QVERIFY2(back.ok(), qPrintable(back.faults.join('\n')));
        QCOMPARE(back.id, source.id);
        QVERIFY(back.bank.Text1.isEmpty());
        QCOMPARE(back.figureFiles, source.figureFiles);
        Bank withoutNote = source.bank;   // the note stays behind
        withoutNote.Text1.clear();
        QVERIFY2(back.bank == withoutNote, qPrintable(firstDifference(back.bank, withoutNote)));
    }

    // Scrambled bytes come back exactly, are the same on every build, show
    // no line of the text, and a changed byte is noticed.
    void scramble()
    {
        QFile file(fixture(S("good.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bank = file.readAll();
        for (const QByteArray &text : {QByteArray(""), QByteArray("x"), QByteArray("1234567"),
                                       QByteArray("12345678"), QByteArray("123456789"), bank}) {
            const QByteArray scrambled = scrambleBank(text);
            QCOMPARE(scrambled.size(), text.size() + 16);
            QCOMPARE(scrambleBank(text), scrambled);
            QCOMPARE(unscrambleBank(scrambled), std::optional<QByteArray>(text));
            for (qsizetype i = 0; i < scrambled.size(); i += 3) {
                QByteArray changed = scrambled;
                changed[i] = char(changed[i] ^ 0x20);
                QVERIFY(!unscrambleBank(changed));
            }
        }
        const QByteArray scrambled = scrambleBank(bank);
        for (const QByteArray &line : bank.split('\n'))
            for (const QByteArray &word : line.split(' '))
                if (word.size() >= 3)
                    QVERIFY2(!scrambled.contains(word), word.constData());
        QVERIFY(!unscrambleBank(scrambled.left(15)));
        // The bytes are pinned: a bank file made on one machine reads on
        // every other, whatever its byte order.
        QCOMPARE(scrambleBank(QByteArray("setting: ВЕЛК\nstem: 2 + 2 = ?\nright: 4\noption: 5\n")).toHex(),
                 QByteArray("5ce66f9c14892ed02a3623b3c1eb33a33e57dd94be7d461d02f9d5bb878fe636402228132a10655c"
                            "711a081b3a892ac3c9b738fe79578a9173397554a2a6cb5ec600936b8c"));
        // Another text, other bytes from the first on (the salt).
        QVERIFY(scrambleBank(bank + ' ').left(16) != scrambled.left(16));
    }

    void bankcheckTool_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("stderrLines");
        QTest::addColumn<QString>("locale");
        QTest::newRow("two right lines")
            << S("two_right.txt") << 1
            << QStringList{absoluteFixture(S("two_right.txt"))
                               + S(":13: question 2: 2 options are marked 'right:'; exactly one may be"),
                           S("The question bank has 1 fault; nothing was written.")}
            << S("C.UTF-8");
        // The teacher reads Bulgarian: the locale picks the translation
        // the tool carries, whether or not the machine has that locale.
        QTest::newRow("two right lines, Bulgarian")
            << S("two_right.txt") << 1
            << QStringList{absoluteFixture(S("two_right.txt"))
                               + S(":13: въпрос 2: 2 отговора са отбелязани с 'right:'; може да е само един"),
                           S("Банката с въпроси има 1 грешка; нищо не е записано.")}
            << S("bg_BG.UTF-8");
        QTest::newRow("missing file")
            << S("no_such_bank.txt") << 1
            << QStringList{absoluteFixture(S("no_such_bank.txt")) + S(": cannot be opened: ") + missingFileReason(),
                           S("The question bank has 1 fault; nothing was written.")}
            << S("C.UTF-8");
        QTest::newRow("sound") << S("good.txt") << 0 << QStringList{} << S("C.UTF-8");
    }

    void bankcheckTool()
    {
        QFETCH(QString, file);
        QFETCH(int, exitCode);
        QFETCH(QStringList, stderrLines);
        QFETCH(QString, locale);
#ifdef Q_OS_WIN
        if (locale != S("C.UTF-8"))
            QSKIP("Windows takes the language from the user's settings, not from the environment");
#endif
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString packed = dir.filePath(S("velk-small.bank"));
        testing::ProgramOptions options{30000};
        for (const char *name : {"LANGUAGE", "LC_MESSAGES"})
            options.env.remove(QString::fromLatin1(name));
        options.env.insert(S("LC_ALL"), locale);
        options.env.insert(S("LANG"), locale);
        const testing::ProgramRun tool = testing::runProgram(S(VELK_BANKCHECK), {fixture(file), packed}, options);
        QVERIFY2(tool.started && !tool.timedOut, tool.story().constData());
        QCOMPARE(tool.exitCode, exitCode);   // -1 for a crash
        const QString err = toolText(tool.err);
        QCOMPARE(err.split(QLatin1Char('\n'), Qt::SkipEmptyParts), stderrLines);
        QCOMPARE(QFileInfo::exists(packed), exitCode == 0);
        if (exitCode == 0) {
            // The bank file of the program named like it: the bank without
            // its notes, which the program reads back as the same bank.
            QFile written(packed);
            QVERIFY(written.open(QIODevice::ReadOnly));
            const LoadResult source = loadBankFile(fixture(file), decodeFigure);
            const BankFileRead read = readBankBytes(written.readAll(), S("velk-small"));
            QVERIFY2(read.ok(), qPrintable(read.detail));
            QCOMPARE(embeddedBankText(read.loaded), embeddedBankText(source));
            QVERIFY(read.loaded.bank.Text1.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestBank)
#include "test_bank.moc"
