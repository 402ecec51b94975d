// SPDX-License-Identifier: GPL-3.0-or-later
// The second yardstick for the start-up benchmark: the test window's widgets
// (the same kinds and number, places, colours, font, style and texts of about
// the same length, as a test shows them at start) but no engine and no bank.
// What velk takes beyond this is the cost of our own code.
#include "program_style.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

namespace {

int px(float twips) { return qRound(twips / 15.0f); }

QRect rectOf(float l, float t, float w, float h)
{
    return QRect(px(l), px(t), px(l + w) - px(l), px(t + h) - px(t));
}

void paint(QWidget *w, const QColor &colour, std::initializer_list<QPalette::ColorRole> roles)
{
    QPalette p = w->palette();
    for (QPalette::ColorRole role : roles)
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(g, role, colour);
    w->setPalette(p);
}

class Oval : public QWidget {
public:
    Oval(QWidget *parent, const QColor &fill) : QWidget(parent), fill_(fill)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(fill_);
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QColor fill_;
};

QString words(int lines, int perLine)
{
    QString t;
    for (int i = 0; i < lines; ++i) {
        for (int j = 0; j < perLine; ++j)
            t += QStringLiteral("отговор ");
        t += QLatin1Char('\n');
    }
    return t;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setStyle(new velk::ProgramStyle);

    QMainWindow window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(QStringLiteral("ВЕЛК по Геометрия - тест с избор на един отговор"));
    window.menuBar()->addAction(QStringLiteral("Изход"));
    window.menuBar()->addAction(QStringLiteral("Автор"));
    auto *client = new QWidget;
    client->setAutoFillBackground(true);
    paint(client, QColor(0xC0, 0xC0, 0xFF), {QPalette::Window});
    client->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    window.setCentralWidget(client);
    const QColor window3D = QApplication::palette().color(QPalette::Window);

    const auto label = [&](QRect r, const QString &text, bool centred, bool visible) {
        auto *l = new QLabel(text, client);
        l->setAutoFillBackground(true);
        l->setWordWrap(true);
        l->setAlignment(centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        paint(l, QColor(0xFF, 0xC0, 0x80), {QPalette::Window});
        l->setGeometry(r);
        l->setVisible(visible);
    };
    const auto button = [&](QRect r, const QString &text, QColor face, bool visible) {
        auto *b = new QPushButton(text, client);
        b->setAutoDefault(false);
        paint(b, face, {QPalette::Button});
        b->setGeometry(r);
        b->setVisible(visible);
    };
    const auto textBox = [&](QRect r, const QString &text, bool narrow, bool visible) {
        auto *box = new QPlainTextEdit(client);
        box->setReadOnly(true);
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box->setTabChangesFocus(true);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box->setVerticalScrollBarPolicy(narrow ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (narrow)
            box->document()->setDocumentMargin(1);
        box->setFocusPolicy(Qt::StrongFocus);
        paint(box, window3D, {QPalette::Window});
        box->setPlainText(text);
        box->setGeometry(r);
        box->setVisible(visible);
        return box;
    };

    label(rectOf(3000, 0, 5655, 375), QStringLiteral("ВЕЛК по Геометрия - ромб, квадрат"), true, true);
    button(rectOf(240, 120, 1575, 285), QStringLiteral("Напред"), QColor(0xFF, 0x80, 0x00), true);
    button(rectOf(360, 120, 1575, 285), QStringLiteral("Напред"), QColor(0x80, 0x80, 0xFF), false);
    button(rectOf(9000, 120, 1575, 285), QStringLiteral("Назад"), QColor(0xC0, 0x40, 0x00), true);
    button(rectOf(9120, 120, 1575, 285), QStringLiteral("Назад"), QColor(0x80, 0x80, 0xFF), false);

    textBox(rectOf(120, 480, 10635, 765), words(1, 16), false, true)->setFocus();
    static const float boxLeft[] = {120, 2640, 5160, 7680, 10320};
    for (int j = 0; j < 5; ++j)
        textBox(rectOf(boxLeft[j], 1320, j == 4 ? 540 : 2500, 1005), QStringLiteral("45°"), j == 4, j < 4);

    auto *frame = new QFrame(client);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setAutoFillBackground(true);
    paint(frame, QColor(0x80, 0x80, 0xFF), {QPalette::Window});
    frame->setGeometry(rectOf(120, 2400, 10695, 495));
    auto *group = new QButtonGroup(&window);
    static const float optionLeft[] = {360, 2760, 5280, 7800, 9960};
    for (int b = 0; b < 5; ++b) {
        auto *o = new QRadioButton(QStringLiteral("Отговор ") + QChar('A' + b), frame);
        o->setAutoFillBackground(true);
        o->setFocusPolicy(Qt::StrongFocus);
        paint(o, QColor(0xC0, 0xC0, 0xFF), {QPalette::Window, QPalette::Button});
        group->addButton(o, b);
        o->setGeometry(rectOf(optionLeft[b], 120, b == 4 ? 600 : 1800, 285));
        o->setVisible(b < 4);
    }

    label(rectOf(240, 2880, 2055, 315), QStringLiteral("Въведен отговор: "), false, true);
    const auto picture = [&](QRect r, QColor back) {
        auto *box = new QLabel(client);
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        box->setLineWidth(2);
        box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        box->setAutoFillBackground(true);
        box->setFocusPolicy(Qt::StrongFocus);
        paint(box, back, {QPalette::Window});
        box->setGeometry(r);
    };
    picture(rectOf(2400, 2880, 6135, 200), Qt::red);
    textBox(rectOf(120, 3120, 10635, 525), words(1, 10), false, false);

    const auto bar = [&](float top, QColor filled, QColor rest) {
        auto *holder = new QWidget(client);
        holder->setFocusPolicy(Qt::NoFocus);
        const QRect r = rectOf(0, top, 0, 255);
        holder->setGeometry(0, r.y(), px(10905), r.height());
        (new Oval(holder, filled))->setGeometry(rectOf(240, 0, 495, 255));
        (new Oval(holder, rest))->setGeometry(rectOf(735, 0, 9360, 255));
    };
    bar(3700, Qt::green, Qt::cyan);
    bar(4000, QColor(0xFF, 0x80, 0x00), Qt::yellow);

    label(rectOf(1800, 4395, 3015, 285), QStringLiteral("Въведени отговори: 0"), false, true);
    label(rectOf(4920, 4395, 1815, 285), QStringLiteral("Тото: "), false, false);
    label(rectOf(7560, 4395, 3135, 285), QStringLiteral("Резултат: "), false, true);
    button(rectOf(120, 4400, 1575, 285), QStringLiteral("Оценяване"), QColor(0x80, 0x80, 0xFF), true);
    picture(rectOf(120, 4800, 3375, 2055), window3D);
    textBox(rectOf(3600, 4800, 7215, 2055), words(25, 8), false, true);

    const QSize size(px(10905), px(6945));
    client->setFixedSize(size);
    window.setFixedSize(size.width(), size.height() + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
