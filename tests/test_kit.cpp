// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's kit window over banks in temporary folders: opening a bank
// shows it in the pupil's window, the last banks are kept from one start
// to the next, a made test's bank file is refused, "Нова банка" writes a
// bank the checker accepts, and "Направи тест…" lists what it made or the
// faults that stopped it. The dialogs are answered by the test itself.

#include "test_window_fixture.h"

#include "bankpack.h"
#include "kit_window.h"
#include "made_report.h"
#include "new_bank.h"
#include "preview.h"
#include "translator.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>

using velk::kit::KitServices;
using velk::kit::KitWindow;
namespace maker = velk::maker;

namespace {

// The dialogs' answers, and what the kit asked and told.
struct Desk {
    QStringList banksToChoose;     // one per "Отвори банка…"
    QStringList foldersToChoose;   // one per folder dialog
    QStringList importTargets;     // one per "save the bank it becomes"
    QStringList suggestedTargets;  // what that dialog offered
    QStringList folderTitles;
    QStringList told;              // texts of the messages
    QStringList opened;            // paths handed to the desktop
    bool canOpen = true;           // whether the desktop has a program for them
    int makes = 0;
    // What the maker does; by default it makes nothing.
    std::function<maker::MakeResult(const QString &, const QString &, const maker::Progress &)> make;

    KitServices services()
    {
        KitServices s;
        s.chooseBank = [this](QWidget *) { return banksToChoose.isEmpty() ? QString() : banksToChoose.takeFirst(); };
        s.chooseFolder = [this](QWidget *, const QString &title) {
            folderTitles << title;
            return foldersToChoose.isEmpty() ? QString() : foldersToChoose.takeFirst();
        };
        s.chooseImportedBank = [this](QWidget *, const QString &suggested) {
            suggestedTargets << suggested;
            return importTargets.isEmpty() ? QString() : importTargets.takeFirst();
        };
        s.tell = [this](QWidget *, const QString &, const QString &text) { told << text; };
        s.openPath = [this](const QString &path) {
            opened << path;
            return canOpen;
        };
        s.makeTest = [this](const QString &bank, const QString &out, const maker::Progress &progress) {
            ++makes;
            return make ? make(bank, out, progress) : maker::MakeResult();
        };
        return s;
    }
};

QPlainTextEdit *stemBox(KitWindow &kit)
{
    return qobject_cast<QPlainTextEdit *>(kit.preview()->window().widgetFor("Text2", 0));
}

// The bank in its own order, so the window shows its first question.
bool showFirstQuestion(KitWindow &kit)
{
    auto *order = kit.preview()->panel().findChild<QRadioButton *>(QStringLiteral("inOrder"));
    if (!order)
        return false;
    order->click();
    return kit.preview()->engine().state().Order.value(0) == QLatin1String("0");
}

QStringList recentPaths(KitWindow &kit)
{
    QStringList paths;
    for (QAction *a : kit.recentMenu()->actions())
        if (a->data().isValid())
            paths << a->data().toString();
    return paths;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A folder holding the fixture's small bank (first stem "Колко е 2 + 2?").
struct BankFolder {
    velk_test::WindowFixture images;
    QString bank() const { return images.dir.filePath(QStringLiteral("bank.txt")); }
    QString file(const QString &name) const { return images.dir.filePath(name); }
};

}  // namespace

class TestKit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The last banks go to a settings file of the test's own.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("velk-test"));
        QCoreApplication::setApplicationName(QStringLiteral("test_kit"));
        velk_test::useProgramStyle();
        // The kit as the teacher reads it, as velk-teacher shows it under bg_*.
        QVERIFY(velk::installTranslation(*QCoreApplication::instance(), QLocale(QLocale::Bulgarian, QLocale::Bulgaria)));
    }
    void init() { QSettings().clear(); }

    void emptyUntilABankIsOpened()
    {
        Desk desk;
        BankFolder folder;
        KitWindow kit(desk.services());
        QVERIFY(velk_test::showAndActivate(&kit));
        QVERIFY(!kit.preview());
        QVERIFY(!kit.makeTestAction()->isEnabled());
        desk.banksToChoose << folder.bank();
        kit.openBankAction()->trigger();
        QVERIFY(kit.preview());
        QVERIFY(showFirstQuestion(kit));
        QTRY_COMPARE(stemBox(kit)->toPlainText(), QStringLiteral("Колко е 2 + 2?"));
        // The pupil's window is shown inside the kit's, at its own fixed size.
        QVERIFY(kit.preview()->window().isVisible());
        QCOMPARE(kit.preview()->window().window(), &kit);
        QCOMPARE(kit.preview()->window().size(), kit.preview()->window().minimumSize());
        QVERIFY(kit.makeTestAction()->isEnabled());
        QVERIFY(kit.windowTitle().contains(QStringLiteral("bank.txt")));
        QVERIFY(desk.told.isEmpty());
        // The pupil's "Изход" starts anew; the kit stays.
        QTest::mouseClick(kit.preview()->window().widgetFor("Option1", 1), Qt::LeftButton);
        QCOMPARE(kit.preview()->engine().state().AnsweredCount, 1);
        kit.preview()->window().exitAction()->trigger();
        QVERIFY(kit.preview()->window().isVisible());
        QCOMPARE(kit.preview()->engine().state().AnsweredCount, 0);
        QVERIFY(!kit.preview()->engine().model().exitRequested);
    }

    // "Отвори банка…" takes a file of Aiken, GIFT or Moodle XML: it offers
    // to save the bank the file becomes, reports the import's lines, and
    // shows that bank. A file with nothing to import leaves the preview as
    // it was, with the report saying why.
    void importsOtherToolsFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("firstStem");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("GIFT") << QStringLiteral("въпроси.gift")
                              << QByteArray("::a::Колко е 1 + 1?{=2 ~3}\n\n::b::Колко е 2 + 2?{=4 ~5 ~6}\n\n"
                                            "::c::Есе.{}\n")
                              << QStringLiteral("Колко е 1 + 1?") << QStringLiteral("2 внесени, 1 невнесен");
        QTest::newRow("Aiken") << QStringLiteral("aiken.txt")
                               << QByteArray("Колко е 3 + 3?\nA. 5\nB. 6\nANSWER: B\n\nИ 4 + 4?\nA. 8\nB. 9\nANSWER: A\n")
                               << QStringLiteral("Колко е 3 + 3?") << QStringLiteral("2 внесени, 0 невнесени");
        QTest::newRow("Moodle XML")
            << QStringLiteral("moodle.xml")
            << QByteArray("<?xml version=\"1.0\"?><quiz><question type=\"truefalse\"><name><text>В</text></name>"
                          "<questiontext format=\"html\"><text>Небето е синьо.</text></questiontext>"
                          "<answer fraction=\"100\"><text>true</text></answer><answer fraction=\"0\"><text>false</text></answer>"
                          "</question><question type=\"truefalse\"><name><text>Н</text></name>"
                          "<questiontext format=\"html\"><text>Тревата е синя.</text></questiontext>"
                          "<answer fraction=\"0\"><text>true</text></answer><answer fraction=\"100\"><text>false</text></answer>"
                          "</question></quiz>\n")
            << QStringLiteral("Небето е синьо.") << QStringLiteral("2 внесени, 0 невнесени");
        QTest::newRow("nothing to import") << QStringLiteral("essay.gift") << QByteArray("::e::Пишете.{}\n")
                                           << QString() << QStringLiteral("0 внесени, 1 невнесен");
    }
    void importsOtherToolsFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, firstStem);
        QFETCH(QString, lastLine);
        Desk desk;
        BankFolder folder;
        QTemporaryDir dir;
        const QString source = dir.filePath(name);
        QVERIFY(writeFile(source, bytes));
        KitWindow kit(desk.services());
        QVERIFY(velk_test::showAndActivate(&kit));
        QVERIFY(kit.openBank(folder.bank()));
        const QString target = dir.filePath(QStringLiteral("внесена/bank.txt"));
        desk.banksToChoose << source;
        desk.importTargets << target;
        kit.openBankAction()->trigger();
        QCOMPARE(desk.suggestedTargets, QStringList{QFileInfo(source).absolutePath() + QLatin1Char('/')
                                                    + QFileInfo(source).completeBaseName() + QStringLiteral("/bank.txt")});
        QTRY_VERIFY(kit.reportDialog()->isVisible());
        QVERIFY2(kit.reportText().endsWith(lastLine), qPrintable(kit.reportText()));
        if (firstStem.isEmpty()) {
            QCOMPARE(kit.bankPath(), QFileInfo(folder.bank()).absoluteFilePath());
            QVERIFY(!QFileInfo::exists(target));
            return;
        }
        QCOMPARE(kit.bankPath(), QFileInfo(target).absoluteFilePath());
        QVERIFY(showFirstQuestion(kit));
        QTRY_COMPARE(stemBox(kit)->toPlainText(), firstStem);
        QVERIFY(recentPaths(kit).contains(QFileInfo(target).absoluteFilePath()));
    }

    // The newest first, a bank opened again moves up, and a new start of
    // the kit (a new window over the same settings) lists them the same.
    void recentBanksRemembered()
    {
        Desk desk;
        BankFolder a, b;
        {
            KitWindow kit(desk.services());
            QVERIFY(kit.openBank(a.bank()));
            QVERIFY(kit.openBank(b.bank()));
            QCOMPARE(recentPaths(kit), QStringList({b.bank(), a.bank()}));
            QVERIFY(kit.openBank(a.bank()));
            QCOMPARE(recentPaths(kit), QStringList({a.bank(), b.bank()}));
        }
        KitWindow again(desk.services());
        QCOMPARE(recentPaths(again), QStringList({a.bank(), b.bank()}));
        QVERIFY(again.recentMenu()->isEnabled());
        // Chosen from the menu, it opens.
        again.recentMenu()->actions().at(1)->trigger();
        QVERIFY(again.preview());
        QCOMPARE(again.bankPath(), b.bank());
        // One that is gone is said so and leaves the list.
        QVERIFY(QFile::remove(a.bank()));
        again.recentMenu()->actions().at(1)->trigger();
        QCOMPARE(desk.told.size(), 1);
        QVERIFY(desk.told.first().contains(a.bank()));
        QCOMPARE(recentPaths(again), QStringList({b.bank()}));
    }

    void recentBanksKeepAFew()
    {
        Desk desk;
        QTemporaryDir dir;
        KitWindow kit(desk.services());
        QStringList opened;
        for (int i = 0; i < RecentBanksKeptPlusTwo; ++i) {
            const QString bank = dir.filePath(QStringLiteral("b%1.txt").arg(i));
            QVERIFY(writeFile(bank, velk_test::SmallBankSettings + velk_test::ThreeOptions
                                        + velk_test::ThreeOptions + velk_test::ThreeOptions));
            QVERIFY(kit.openBank(bank));
            opened.prepend(bank);
        }
        QCOMPARE(recentPaths(kit), opened.mid(0, velk::kit::RecentBanks::Kept));
    }

    // A made test's bank (or any file that is no text) is refused with a
    // line that names it, and the preview keeps the bank it showed.
    void refusesFilesThatAreNoBankSource_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        QTest::newRow("made test's bank") << "velk-geometry.bank" << QByteArray("VELK\x01scrambled", 14)
                                          << "готов тест";
        QTest::newRow("made test's bank, text inside") << "velk-x.BANK" << velk_test::SmallBank << "готов тест";
        {
            // A real one, renamed as a bank source file.
            velk_test::WindowFixture images;
            const QString bank = images.dir.filePath(QStringLiteral("bank.txt"));
            QString fault;
            const QByteArray packed = velk::packBank(velk::loadBankFile(bank, velk::decodeFigure), images.dir.path(),
                                                     QStringLiteral("velk-x"), &fault);
            QVERIFY2(!packed.isEmpty(), qPrintable(fault));
            QTest::newRow("made test's bank, renamed") << "bank.txt" << packed << "готов тест";
        }
        QTest::newRow("binary without the suffix") << "bank.dat" << QByteArray("VELK\0\0\x02", 7)
                                                   << "не е текстов файл";
        QTest::newRow("missing") << "" << QByteArray() << "не съществува";
    }
    void refusesFilesThatAreNoBankSource()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        Desk desk;
        BankFolder good;
        QTemporaryDir dir;
        const QString path = dir.filePath(name.isEmpty() ? QStringLiteral("nothing.txt") : name);
        if (!name.isEmpty())
            QVERIFY(writeFile(path, bytes));
        KitWindow kit(desk.services());
        QVERIFY(kit.openBank(good.bank()));
        desk.banksToChoose << path;
        kit.openBankAction()->trigger();
        QCOMPARE(desk.told.size(), 1);
        QVERIFY2(desk.told.first().contains(says), qPrintable(desk.told.first()));
        QCOMPARE(kit.bankPath(), good.bank());
        QVERIFY(!recentPaths(kit).contains(path));
    }

    // "Нова банка" writes a bank the checker accepts, with its figure, shows
    // it and hands it to the teacher's editor; a folder with a bank is left alone.
    void newBankIsSoundAndShown()
    {
        Desk desk;
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("math-7a"));
        QVERIFY(QDir().mkpath(folder));
        KitWindow kit(desk.services());
        QVERIFY(velk_test::showAndActivate(&kit));
        desk.foldersToChoose << folder;
        kit.newBankAction()->trigger();
        const QString bank = QDir(folder).filePath(QStringLiteral("bank.txt"));
        const velk::LoadResult loaded = velk::loadBankFile(bank, velk::decodeFigure);
        QVERIFY2(loaded.ok(), qPrintable(loaded.faults.join(QLatin1Char('\n'))));
        QCOMPARE(loaded.lines.size(), 3);
        QFile written(bank);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY2(written.read(3) == "\xEF\xBB\xBF", "no byte-order mark: an old Notepad garbles the letters");
        QCOMPARE(loaded.id, QStringLiteral("math-7a"));
        QVERIFY(loaded.figureFiles.contains(QStringLiteral("kvadrat.png")));
        QVERIFY(loaded.figureFiles.contains(QStringLiteral("kvadrat@2x.png")));
        QCOMPARE(kit.bankPath(), bank);
        QCOMPARE(desk.opened, QStringList{bank});
        QVERIFY(desk.told.isEmpty());
        QVERIFY(showFirstQuestion(kit));
        QTRY_COMPARE(stemBox(kit)->toPlainText(), loaded.bank.List1(1).value(0));
        QCOMPARE(kit.preview()->panel().statusText(), QStringLiteral("Банката е изправна."));
        // The teacher's own work in it is kept.
        const QByteArray before = velk::kit::newBankText(QStringLiteral("math-7a")) + "# моя бележка\n";
        QVERIFY(writeFile(bank, before));
        desk.foldersToChoose << folder;
        kit.newBankAction()->trigger();
        QCOMPARE(desk.told.size(), 1);
        QVERIFY(desk.told.first().contains(QStringLiteral("вече има банка")));
        QFile again(bank);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), before);

        // A desktop with no program for .txt files: the teacher is told
        // where the bank is.
        desk.told.clear();
        desk.canOpen = false;
        const QString other = dir.filePath(QStringLiteral("Тест 7 клас"));
        QVERIFY(QDir().mkpath(other));
        desk.foldersToChoose << other;
        kit.newBankAction()->trigger();
        QCOMPARE(kit.bankPath(), QDir(other).filePath(QStringLiteral("bank.txt")));
        QCOMPARE(desk.told.size(), 1);
        QVERIFY2(desk.told.first().contains(QDir::toNativeSeparators(kit.bankPath())), qPrintable(desk.told.first()));
        QVERIFY2(desk.told.first().contains(QStringLiteral("Notepad")), qPrintable(desk.told.first()));
    }

    // A folder whose name is no test id still gets a bank that passes.
    void newBankInAFolderWithACyrillicName()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Тест 7 клас"));
        QVERIFY(QDir().mkpath(folder));
        QString fault;
        const QString bank = velk::kit::writeNewBank(folder, &fault);
        QVERIFY2(!bank.isEmpty(), qPrintable(fault));
        const velk::LoadResult loaded = velk::loadBankFile(bank, velk::decodeFigure);
        QVERIFY2(loaded.ok(), qPrintable(loaded.faults.join(QLatin1Char('\n'))));
        QString idFault;
        QVERIFY2(!velk::bankIdOf(loaded, bank, &idFault).isEmpty(), qPrintable(idFault));
    }

    // "Направи тест…" asks for a folder, shows the maker's steps in the bar
    // and lists the files with their sizes, the answers' warning with them.
    void makeTestListsTheFiles()
    {
        Desk desk;
        BankFolder folder;
        QTemporaryDir out;
        KitWindow kit(desk.services());
        QVERIFY(velk_test::showAndActivate(&kit));
        QVERIFY(kit.openBank(folder.bank()));
        auto *bar = kit.findChild<QProgressBar *>(QStringLiteral("makeProgress"));
        QVERIFY(bar);
        QList<int> seen;
        desk.make = [&](const QString &bank, const QString &dir, const maker::Progress &progress) {
            maker::MakeResult r;
            if (bank != folder.bank() || dir != out.path())
                return r;
            const QList<std::pair<maker::Output, QString>> files = {
                {maker::Output::Deb, QStringLiteral("velk-x_1.0.0_amd64.deb")},
                {maker::Output::Zip, QStringLiteral("velk-x-windows-x86_64.zip")},
                {maker::Output::Msi, QStringLiteral("velk-x-x64.msi")},
                {maker::Output::Sheet, QStringLiteral("само-за-учителя/velk-x-отговори.pdf")}};
            for (int i = 0; i < files.size(); ++i) {
                progress(i, files.size(), files.at(i).second);
                seen << (bar->isVisible() ? bar->value() : -1);
                r.files.append({files.at(i).first, QDir(dir).filePath(files.at(i).second), 1536 * (i + 1) * 1024});
            }
            return r;
        };
        desk.foldersToChoose << out.path();
        QSignalSpy made(&kit, &KitWindow::testMade);
        QTest::keyClick(&kit, Qt::Key_T, Qt::ControlModifier);   // its key
        QCOMPARE(made.size(), 1);
        QCOMPARE(made.first().first().toBool(), true);
        QCOMPARE(desk.makes, 1);
        QCOMPARE(seen, QList<int>({0, 1, 2, 3}));
        QVERIFY(!bar->isVisible());
        QTRY_VERIFY(kit.reportDialog()->isVisible());
        QVERIFY(!kit.reportDialog()->isModal());
        const QString report = kit.reportText();
        QVERIFY2(report.contains(QStringLiteral("velk-x_1.0.0_amd64.deb – 1,5 МБ")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("velk-x-windows-x86_64.zip – 3,0 МБ")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("velk-x-x64.msi – 4,5 МБ")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("само-за-учителя/velk-x-отговори.pdf – 6,0 МБ")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("съдържа верните отговори")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Не го давайте на учениците")), qPrintable(report));
        // "Отвори папката" hands the folder to the desktop, or says it could not.
        auto *openFolder = kit.reportDialog()->findChild<QPushButton *>(QStringLiteral("openFolder"));
        QVERIFY(openFolder && openFolder->isVisible());
        desk.canOpen = false;
        openFolder->click();
        QCOMPARE(desk.opened, QStringList{out.path()});
        QCOMPARE(desk.told.size(), 1);
        QVERIFY2(desk.told.first().contains(QDir::toNativeSeparators(out.path())), qPrintable(desk.told.first()));
    }

    // The real maker over the fixture kit (a stand-in Windows program): the
    // four files are there, and the report names each with its size on disk.
    void makeTestWithTheKit()
    {
        Desk desk;
        BankFolder folder;
        QVERIFY(writeFile(folder.bank(), "id: kit-fixture\n" + velk_test::SmallBank));
        QTemporaryDir out;
        KitWindow kit(desk.services());
        QVERIFY(velk_test::showAndActivate(&kit));
        QVERIFY(kit.openBank(folder.bank()));
        auto *bar = kit.findChild<QProgressBar *>(QStringLiteral("makeProgress"));
        QList<int> steps;
        desk.make = [&](const QString &bank, const QString &dir, const maker::Progress &progress) {
            using maker::Output;
            return maker::makeTest(bank, dir, Output::Deb | Output::Zip | Output::Msi | Output::Sheet,
                                   maker::Kit{QStringLiteral(VELK_FIXTURE_KIT)},
                                   [&](int done, int total, const QString &what) {
                                       progress(done, total, what);
                                       steps << (bar->isVisible() && bar->maximum() == total ? bar->value() : -1);
                                   });
        };
        desk.foldersToChoose << out.path();
        QSignalSpy made(&kit, &KitWindow::testMade);
        kit.makeTestAction()->trigger();
        QCOMPARE(made.size(), 1);
        const QString report = kit.reportText();
        QVERIFY2(made.first().first().toBool(), qPrintable(report));
        QVERIFY(!steps.isEmpty());
        QVERIFY(!steps.contains(-1));
        QVERIFY(std::is_sorted(steps.begin(), steps.end()));
        const QStringList names = {QStringLiteral("velk-kit-fixture_1.0.0_amd64.deb"),
                                   QStringLiteral("velk-kit-fixture-windows-x86_64.zip"),
                                   QStringLiteral("velk-kit-fixture-x64.msi"),
                                   QStringLiteral("само-за-учителя/velk-kit-fixture-отговори.pdf")};
        for (const QString &name : names) {
            const QFileInfo file(QDir(out.path()).filePath(name));
            QVERIFY2(file.isFile() && file.size() > 0, qPrintable(name));
            const QString line = QStringLiteral("• %1 – %2").arg(name, velk::kit::sizeText(file.size()));
            QVERIFY2(report.contains(line), qPrintable(line + QStringLiteral("\n") + report));
        }
        QVERIFY2(report.contains(QStringLiteral("Не го давайте на учениците")), qPrintable(report));
        QTRY_VERIFY(kit.reportDialog()->isVisible());
    }

    // A kit without Windows makes the .deb and the sheet; the report lists
    // them and says which files were not made.
    void makeTestWithALinuxOnlyKit()
    {
        QTemporaryDir kitCopy;
        QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(VELK_FIXTURE_KIT "/linux"),
                                                          QStringLiteral(VELK_FIXTURE_KIT "/templates"), kitCopy.path()})
                == 0);
        Desk desk;
        BankFolder folder;
        QVERIFY(writeFile(folder.bank(), "id: kit-fixture\n" + velk_test::SmallBank));
        QTemporaryDir out;
        KitWindow kit(desk.services());
        QVERIFY(kit.openBank(folder.bank()));
        desk.make = [&](const QString &bank, const QString &dir, const maker::Progress &progress) {
            using maker::Output;
            return maker::makeTest(bank, dir, Output::Deb | Output::Zip | Output::Msi | Output::Sheet,
                                   maker::Kit{kitCopy.path()}, progress);
        };
        desk.foldersToChoose << out.path();
        QSignalSpy made(&kit, &KitWindow::testMade);
        kit.makeTestAction()->trigger();
        QCOMPARE(made.size(), 1);
        QCOMPARE(made.first().first().toBool(), false);
        const QString report = kit.reportText();
        QVERIFY2(report.startsWith(QStringLiteral("В папката „%1“ са направени само тези файлове:").arg(out.path())),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("• velk-kit-fixture_1.0.0_amd64.deb – ")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("• само-за-учителя/velk-kit-fixture-отговори.pdf – ")), qPrintable(report));
        QVERIFY2(!report.contains(QStringLiteral("• velk-kit-fixture-windows-x86_64.zip")), qPrintable(report));
        const QString notMade = report.section(QStringLiteral("Не са направени:"), 1);
        QVERIFY2(notMade.contains(QStringLiteral("zip")) && notMade.contains(QStringLiteral("MSI"), Qt::CaseInsensitive),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Не го давайте на учениците")), qPrintable(report));
        QVERIFY(!QFileInfo::exists(QDir(out.path()).filePath(QStringLiteral("velk-kit-fixture-x64.msi"))));
    }

    // A faulty bank: the checker's lines, and the maker is never asked.
    void faultyBankMakesNothing()
    {
        Desk desk;
        BankFolder folder;
        QTemporaryDir out;
        KitWindow kit(desk.services());
        QVERIFY(kit.openBank(folder.bank()));
        // Saved with a fault after it was opened.
        QVERIFY(writeFile(folder.bank(), velk_test::SmallBankSettings + "stem: Само един отговор?\nright: да\n"
                                             + velk_test::ThreeOptions + velk_test::FiveOptions));
        desk.foldersToChoose << out.path();
        QSignalSpy made(&kit, &KitWindow::testMade);
        kit.makeTestAction()->trigger();
        QCOMPARE(made.size(), 1);
        QCOMPARE(made.first().first().toBool(), false);
        QCOMPARE(desk.makes, 0);
        const QString report = kit.reportText();
        QVERIFY2(report.contains(QStringLiteral("Банката има 1 грешка")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("не е записан нито един файл")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("bank.txt:8: въпрос 1: 1 отговор")), qPrintable(report));
        QCOMPARE(QDir(out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // The maker's own faults are shown the same way.
    void makerFaultsAreShown()
    {
        Desk desk;
        BankFolder folder;
        QTemporaryDir out;
        KitWindow kit(desk.services());
        QVERIFY(kit.openBank(folder.bank()));
        desk.make = [](const QString &, const QString &, const maker::Progress &) {
            maker::MakeResult r;
            r.faults << QStringLiteral("the kit has no readable windows/template.msi");
            return r;
        };
        desk.foldersToChoose << out.path();
        kit.makeTestAction()->trigger();
        QCOMPARE(desk.makes, 1);
        QVERIFY(kit.reportText().contains(QStringLiteral("windows/template.msi")));
        QVERIFY(kit.reportText().contains(QStringLiteral("не е записан нито един файл")));
    }

    // From the command line too: the program says why and ends.
    void commandLineRefusesAMadeBank()
    {
        QTemporaryDir dir;
        const QString made = dir.filePath(QStringLiteral("velk-geometry.bank"));
        QVERIFY(writeFile(made, QByteArray("VELKBANK\x01", 9)));
        // Under a Bulgarian locale the program speaks Bulgarian.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LANGUAGE", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("bg_BG.UTF-8"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("bg_BG.UTF-8"));
        QProcess teacher;
        teacher.setProcessEnvironment(env);
        teacher.start(QStringLiteral(VELK_TEACHER), {made});
        QVERIFY(teacher.waitForFinished(30000));
        QCOMPARE(teacher.exitCode(), 2);
        const QString said = QString::fromUtf8(teacher.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("готов тест")), qPrintable(said));
    }

    void sizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << qint64(1) << "1 байт";
        QTest::newRow("bytes") << qint64(840) << "840 байта";
        QTest::newRow("kilobytes") << qint64(12698) << "12,4 КБ";
        QTest::newRow("megabytes") << qint64(12478054) << "11,9 МБ";
    }
    void sizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(velk::kit::sizeText(bytes), text);
    }

private:
    static constexpr int RecentBanksKeptPlusTwo = velk::kit::RecentBanks::Kept + 2;
};

QTEST_MAIN(TestKit)
#include "test_kit.moc"
