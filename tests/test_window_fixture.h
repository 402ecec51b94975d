// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base of every window test: the program's look (its style; the window
// sets its own font), the window shown and active, and a step to a question
// with a figure. And a small bank on disk (three questions with 4, 3 and 5 options, a figure on
// the first, drawn at two sizes), an engine with scripted draws, and the real window over it.
// Every draw is 0: the step is 2, so positions 0, 1, 2 show the bank's
// third, second and first question, options in stored order.

#include "bankfile.h"
#include "bankpack.h"
#include "figurecheck.h"
#include "memoryfigures.h"
#include "engine.h"
#include "random.h"
#include "velk_prazno.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace velk_test {

// The small bank's parts: its six settings (explanations and review on) and
// its questions with four, three and five options.
inline const QByteArray SmallBankSettings = R"(
setting: Настройки - последната цифра
setting: ЧЕО - 0
setting: Проверка за Тото - 0
setting: Пробен тест
setting: Дава обяснения - 1
setting: Преглед - 1
)";
inline const QByteArray FourOptions = R"(
stem: Колко е 2 + 2?
option: 3
right: 4
option: 5
option: 6
explain: 2 + 2 = 4.
figure: figure.png
)";
inline const QByteArray ThreeOptions = R"(
stem: Колко е 3 × 3?
option: 6
right: 9
option: 12
explain: 3 × 3 = 9.
)";
inline const QByteArray FiveOptions = R"(
stem: Кое от числата е просто?
option: 4
option: 6
option: 8
option: 9
right: 7
explain: 7 се дели само на 1 и на себе си.
)";

inline const QByteArray SmallBank = SmallBankSettings + FourOptions + ThreeOptions + FiveOptions;

// The colours the engine paints, as the screen shows them.
inline const QColor GreenColour(0x00, 0xFF, 0x00);
inline const QColor RedColour(0xFF, 0x00, 0x00);
inline const QColor LightBlueColour(0xC0, 0xC0, 0xFF);

// The figure: a magenta block with a black frame, easy to find in a grab.
inline const QColor FigureColour(0xFF, 0x00, 0xFF);

// Its double-size image: the frame, and inside it magenta and white
// pixels in turn, which no enlarged 1× image can show.
inline QImage doubleSizeFigure()
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 4; y < 196; ++y)
        for (int x = 4; x < 296; ++x)
            image.setPixelColor(x, y, (x + y) % 2 ? QColor(Qt::white) : FigureColour);
    return image;
}

// The style the program sets before its window is built; once per test
// program, as the program does it once.
inline void useProgramStyle()
{
    static bool done = false;
    if (!done) {
        velk::prepareApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        done = true;
    }
}

// Shows the window and makes it the active one, as a pupil's click would.
inline bool showAndActivate(QWidget *window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Steps Forward until the window shows a figure; false when no position
// before the last one has one.
inline bool stepToFigure(velk::VELK_Prazno &window, const velk::WindowModel &model)
{
    while (model.figure.isEmpty() && model.Command1[0].visible) {
        const QString before = model.Text2[0].text + model.Shape1[0].accessibleDescription;
        QTest::mouseClick(window.widgetFor("Command1", 0), Qt::LeftButton);
        if (model.Text2[0].text + model.Shape1[0].accessibleDescription == before)
            break;   // the last position
    }
    return !model.figure.isEmpty();
}

// Where the window's bank comes from: the bank source file, as the teacher's
// preview reads it, or the test's bank file made of it, as the program reads
// it (figures held in memory).
enum class Through { SourceFile, BankFile };

struct WindowFixture {
    QTemporaryDir dir;
    velk::ScriptedRandom random{{0.0f}};
    std::unique_ptr<velk::Engine> engine;
    std::unique_ptr<velk::VELK_Prazno> window;
    QStringList faults;

    explicit WindowFixture(const QByteArray &bankText = SmallBank, Through through = Through::SourceFile)
    {
        QImage figure(150, 100, QImage::Format_RGB32);
        figure.fill(Qt::black);
        QPainter(&figure).fillRect(2, 2, 146, 96, FigureColour);
        figure.save(dir.filePath(QStringLiteral("figure.png")));
        doubleSizeFigure().save(dir.filePath(QStringLiteral("figure@2x.png")));
        figure.save(dir.filePath(QStringLiteral("plain.png")));   // no double size
        figure.save(dir.filePath(QStringLiteral("mislabelled.jpg")), "PNG");
        QFile bank(dir.filePath(QStringLiteral("bank.txt")));
        if (bank.open(QIODevice::WriteOnly))
            bank.write(bankText);
        bank.close();

        useProgramStyle();
        velk::LoadResult loaded = velk::loadBankFile(bank.fileName(), velk::decodeFigure);
        faults = loaded.faults;
        if (through == Through::BankFile && loaded.ok()) {
            QString fault;
            velk::BankFileRead read = velk::readBankBytes(velk::packBank(loaded, dir.path(), QStringLiteral("velk"), &fault),
                                                          QStringLiteral("velk"));
            if (!read.ok())
                faults << fault + read.detail;
            velk::setMemoryFigures(read.figures);
            loaded = std::move(read.loaded);
        }
        engine = std::make_unique<velk::Engine>(std::move(loaded.bank), random);
        engine->Form_Load();   // as the program does: loaded before the window is built
        window = std::make_unique<velk::VELK_Prazno>(*engine);
    }

    template <typename T = QWidget>
    T *widget(const char *name, int index = -1) const
    {
        return qobject_cast<T *>(window->widgetFor(name, index));
    }

    bool showAndActivate() { return velk_test::showAndActivate(window.get()); }
    bool stepToFigure() { return velk_test::stepToFigure(*window, engine->model()); }

    const velk::TestState &state() const { return engine->state(); }
    const velk::WindowModel &model() const { return engine->model(); }
    int pos() const { return state().CurrentPos; }
    int keyButton() const { return state().KeyPositions.value(pos()).toInt(); }
    int visibleOptions() const
    {
        int n = 0;
        for (const velk::Control &c : model().Option1)
            n += c.visible ? 1 : 0;
        return n;
    }
};

}  // namespace velk_test
