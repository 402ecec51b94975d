// SPDX-License-Identifier: GPL-3.0-or-later
// A worked solution longer than the review box: the scroll bar shows that
// there is more, and the last line, which holds the result, can be reached
// by scrolling, by keyboard and through a screen reader.

#include "test_window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

using velk_test::WindowFixture;

namespace {

constexpr int SolutionLines = 13;

QByteArray longSolutionBank()
{
    QByteArray bank = velk_test::SmallBank;
    QByteArray lines;
    for (int i = 1; i < SolutionLines; ++i)
        lines += "explain: Стъпка " + QByteArray::number(i) + " от решението.\n";
    lines += "explain: Отговорът е 7.\n";
    bank.replace("explain: 7 се дели само на 1 и на себе си.\n", lines);
    return bank;
}

// Position 0 shows the bank's third question: answer it and grade.
QPlainTextEdit *reviewBox(WindowFixture &f)
{
    if (!f.showAndActivate())
        return nullptr;
    QTest::mouseClick(f.widget("Option1", f.keyButton()), Qt::LeftButton);
    QTest::mouseClick(f.widget("Command2", 0), Qt::LeftButton);
    return f.widget<QPlainTextEdit>("Text1", 0);
}

// The last line of the box lies inside its viewport.
bool lastLineShown(QPlainTextEdit *box)
{
    QTextBlock last = box->document()->lastBlock();
    while (last.isValid() && last.text().isEmpty())
        last = last.previous();
    const QRect r = box->cursorRect(QTextCursor(last));
    return r.top() >= 0 && r.bottom() < box->viewport()->height();
}

}  // namespace

class TestReviewBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { velk_test::useProgramStyle(); }

    void scrollBarShowsThereIsMore()
    {
        WindowFixture f(longSolutionBank());
        QVERIFY2(f.faults.isEmpty(), qPrintable(f.faults.join('\n')));
        QPlainTextEdit *box = reviewBox(f);
        QVERIFY(box);
        QVERIFY(box->toPlainText().endsWith(QStringLiteral("Отговорът е 7.\n")));
        QScrollBar *bar = box->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->isEnabled());
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);   // the solution is read from its first line
        QVERIFY(!lastLineShown(box));
        bar->setValue(bar->maximum());
        QVERIFY(lastLineShown(box));
    }

    void keyboardReachesLastLine_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("presses");
        QTest::newRow("arrow down") << int(Qt::Key_Down) << int(Qt::NoModifier) << SolutionLines;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << 3;
        QTest::newRow("ctrl end") << int(Qt::Key_End) << int(Qt::ControlModifier) << 1;
    }
    void keyboardReachesLastLine()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, presses);
        WindowFixture f(longSolutionBank());
        QPlainTextEdit *box = reviewBox(f);
        QVERIFY(box);
        // The help and review box is the first stop of the Tab chain.
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box->hasFocus());
        QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(lastLineShown(box));
    }

    // A screen reader reads the box line by line through its text
    // interface and moves the caret there; the box follows the caret.
    void screenReaderReachesLastLine()
    {
        WindowFixture f(longSolutionBank());
        QPlainTextEdit *box = reviewBox(f);
        QVERIFY(box);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        QVERIFY(iface);
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        const QString all = text->text(0, text->characterCount());
        QCOMPARE(all.count(QLatin1Char('\n')), SolutionLines);
        const int lastLine = all.lastIndexOf(QStringLiteral("Отговорът е 7."));
        QVERIFY(lastLine > 0);
        int start = -1, end = -1;
        QCOMPARE(text->textAtOffset(lastLine + 2, QAccessible::LineBoundary, &start, &end).trimmed(),
                 QStringLiteral("Отговорът е 7."));
        text->setCursorPosition(lastLine);
        QCOMPARE(text->cursorPosition(), lastLine);
        QTRY_VERIFY(lastLineShown(box));
    }
};

QTEST_MAIN(TestReviewBox)
#include "test_review_box.moc"
