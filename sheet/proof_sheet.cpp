// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof_sheet.h"

#include "bankfile.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace velk {

namespace {

constexpr int Resolution = 300;          // device pixels per inch of the PDF
constexpr qreal ScreenDpi = 96.0;        // a figure's pixel is one screen pixel
const QString FontFamily = QStringLiteral("DejaVu Sans");
const QString RightMark = QStringLiteral("✔ верен отговор");
const QStringList OptionLetters = {QStringLiteral("а)"), QStringLiteral("б)"), QStringLiteral("в)"),
                                   QStringLiteral("г)"), QStringLiteral("д)")};

qreal mm(qreal v) { return v * Resolution / 25.4; }

QFont font(qreal points, bool bold = false, bool italic = false)
{
    QFont f(FontFamily);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// One piece of a block: a wrapped paragraph or a figure.
struct Piece {
    QString text;
    QFont font;
    qreal indent = 0;         // from the left edge of the text area
    qreal hanging = 0;        // width of a label column at `indent`
    QString label;            // drawn in the label column ("3.", "б)")
    QImage image;             // a figure instead of text
    QSizeF imageSize;
    qreal spaceBefore = 0;
    QColor colour = Qt::black;
    qreal height = 0;         // measured
};

// Lays out blocks on A4 pages and never splits a block unless it is taller
// than a page.
class SheetWriter {
public:
    SheetWriter(QPdfWriter &writer, const QString &footer)
        : writer_(writer), painter_(&writer), footer_(footer)
    {
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect r = writer.pageLayout().paintRectPixels(Resolution);
        width_ = r.width();
        bottom_ = r.height() - mm(10);   // room for the footer
        startPage();
    }
    bool ok() const { return painter_.isActive(); }

    void block(QList<Piece> pieces)
    {
        qreal total = 0;
        for (Piece &p : pieces) {
            if (p.image.isNull()) {
                const QFontMetricsF fm(p.font, &writer_);
                const qreal w = width_ - p.indent - p.hanging;
                p.height = fm.boundingRect(QRectF(0, 0, w, 1e6), Qt::TextWordWrap, p.text).height();
            } else {
                p.height = p.imageSize.height();
            }
            total += p.spaceBefore + p.height;
        }
        if (y_ > 0 && y_ + total > bottom_) {
            endPage();
            writer_.newPage();
            startPage();
        }
        for (const Piece &p : pieces) {
            y_ += p.spaceBefore;
            if (!p.image.isNull()) {
                painter_.drawImage(QRectF(QPointF(p.indent + p.hanging, y_), p.imageSize), p.image);
            } else {
                painter_.setFont(p.font);
                painter_.setPen(p.colour);
                if (!p.label.isEmpty())
                    painter_.drawText(QRectF(p.indent, y_, p.hanging, p.height), Qt::AlignLeft | Qt::AlignTop,
                                      p.label);
                painter_.drawText(QRectF(p.indent + p.hanging, y_, width_ - p.indent - p.hanging, p.height),
                                  Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, p.text);
            }
            y_ += p.height;
        }
    }

    void finish()
    {
        endPage();
        painter_.end();
    }

private:
    void startPage()
    {
        y_ = 0;
        ++page_;
    }
    void endPage()
    {
        painter_.setFont(font(8));
        painter_.setPen(QColor(0x55, 0x55, 0x55));
        const QRectF line(0, bottom_ + mm(4), width_, mm(6));
        painter_.drawLine(QPointF(0, bottom_ + mm(3)), QPointF(width_, bottom_ + mm(3)));
        painter_.drawText(line, Qt::AlignLeft | Qt::AlignTop, footer_);
        painter_.drawText(line, Qt::AlignRight | Qt::AlignTop, QStringLiteral("стр. %1").arg(page_));
    }

    QPdfWriter &writer_;
    QPainter painter_;
    QString footer_;
    qreal width_ = 0, bottom_ = 0, y_ = 0;
    int page_ = 0;
};

// The figure file, or its double-resolution twin "name@2x.ext" beside it,
// which prints sharper at the same size.
QImage figureImage(const QString &path, QSizeF *size)
{
    const QString twin = doubleSizeName(path);
    const QImage normal(path);
    if (normal.isNull())
        return normal;
    *size = QSizeF(normal.size()) * (Resolution / ScreenDpi);
    const QImage sharp(twin);
    return sharp.size() == normal.size() * 2 ? sharp : normal;
}

QString onOff(bool on, const QString &yes, const QString &no) { return on ? yes : no; }

}  // namespace

SheetContent sheetContent(const LoadResult &loaded, const QString &id)
{
    const Bank &bank = loaded.bank;
    SheetContent c;
    c.id = id;
    c.title = bank.settingRow(TestTitle);
    c.phraseMode = bank.SettingDigit(PhraseMode) == 1;
    c.guessCheck = bank.SettingDigit(GuessCheck) == 1;
    c.showExplanation = bank.SettingDigit(ShowExplanation) > 0;
    c.reviewBrowse = bank.SettingDigit(ReviewBrowse) == 1;
    const QStringList &keys = bank.List1(0);
    for (int q = 0; q < keys.size(); ++q) {
        const int k = q + 1;
        const QStringList &list = bank.List1(k);
        SheetQuestion sq;
        sq.stem = list.value(0);
        sq.options = list.mid(1);
        sq.key = int(sq.options.indexOf(keys.at(q)));
        // The reader fills a question without solution lines with the
        // placeholder the program shows; the sheet shows nothing instead.
        const QStringList explain = bank.Obqsnenie(k);
        if (explain != QStringList{QStringLiteral("Обяснение %1").arg(k)})
            sq.explain = explain;
        sq.figure = bank.Picture1(k);
        c.questions << sq;
    }
    return c;
}

QStringList settingsInWords(const SheetContent &c)
{
    const int n = int(c.questions.size());
    QStringList lines;
    lines << (c.guessCheck
                  ? QStringLiteral("Позиции в теста: %1 — %2 въпроса и копие на първия въпрос в края.")
                        .arg(c.positions()).arg(n)
                  : QStringLiteral("Позиции в теста: %1 — %1 въпроса.").arg(n));
    lines << onOff(c.guessCheck,
                   QStringLiteral("Проверка за налучкване: включена — първият въпрос се задава още веднъж "
                                  "и при оценяването се сравняват двата отговора."),
                   QStringLiteral("Проверка за налучкване: изключена."));
    lines << onOff(c.phraseMode,
                   QStringLiteral("Фраза: включена — избраният отговор се вписва на празното място "
                                  "и се показва цялата фраза."),
                   QStringLiteral("Фраза: изключена."));
    lines << onOff(c.showExplanation,
                   QStringLiteral("Обяснения след оценяването: показват се решенията на въпросите."),
                   QStringLiteral("Обяснения след оценяването: не се показват."));
    lines << onOff(c.reviewBrowse,
                   QStringLiteral("Преглед след оценяването: с бутоните „Напред“ и „Назад“ по всички въпроси."),
                   QStringLiteral("Преглед след оценяването: без бутони „Напред“ и „Назад“."));
    return lines;
}

bool writeProofSheet(const SheetContent &c, const QString &pdfPath, QString *error)
{
    QPdfWriter writer(pdfPath);
    writer.setResolution(Resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 15, 18, 12), QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("%1 — лист за учителя").arg(c.title));
    writer.setCreator(QStringLiteral("ВЕЛК"));
    SheetWriter sheet(writer, QStringLiteral("velk-%1 · лист за учителя: съдържа верните отговори").arg(c.id));
    if (!sheet.ok()) {
        if (error)
            *error = QStringLiteral("%1: cannot be written").arg(pdfPath);
        return false;
    }

    QList<Piece> head;
    Piece title;
    title.text = c.title;
    title.font = font(17, true);
    head << title;
    Piece sub;
    sub.text = QStringLiteral("Лист за учителя: въпросите в реда на банката, верните отговори и решенията. "
                              "Не се дава на учениците.");
    sub.font = font(10, false, true);
    sub.spaceBefore = mm(2);
    head << sub;
    for (const QString &line : settingsInWords(c)) {
        Piece p;
        p.text = line;
        p.font = font(10);
        p.label = QStringLiteral("•");
        p.hanging = mm(5);
        p.spaceBefore = mm(1.5);
        head << p;
    }
    head.first().spaceBefore = 0;
    head.last().spaceBefore = mm(1.5);
    sheet.block(head);

    const qreal numberColumn = mm(10);
    const qreal labelColumn = mm(8);
    for (int q = 0; q < c.questions.size(); ++q) {
        const SheetQuestion &sq = c.questions.at(q);
        QList<Piece> block;
        Piece stem;
        stem.label = QStringLiteral("%1.").arg(q + 1);
        stem.hanging = numberColumn;
        stem.text = sq.stem;
        stem.font = font(11, true);
        stem.spaceBefore = mm(7);
        block << stem;
        for (int i = 0; i < sq.options.size(); ++i) {
            Piece option;
            option.indent = numberColumn;
            option.hanging = labelColumn;
            option.label = OptionLetters.value(i);
            const bool right = i == sq.key;
            option.text = right ? sq.options.at(i) + QStringLiteral("   ") + RightMark : sq.options.at(i);
            option.font = font(10.5, right);
            option.colour = right ? QColor(0x00, 0x66, 0x00) : QColor(Qt::black);
            option.spaceBefore = mm(1);
            block << option;
        }
        if (!sq.figure.isEmpty()) {
            Piece figure;
            figure.image = figureImage(sq.figure, &figure.imageSize);
            figure.indent = numberColumn;
            figure.spaceBefore = mm(2.5);
            if (!figure.image.isNull())
                block << figure;
        }
        if (!sq.explain.isEmpty()) {
            Piece head;
            head.indent = numberColumn;
            head.text = QStringLiteral("Решение:");
            head.font = font(9.5, true, true);
            head.spaceBefore = mm(2.5);
            block << head;
            for (const QString &line : sq.explain) {
                Piece p;
                p.indent = numberColumn + mm(4);
                p.text = line;
                p.font = font(9.5, false, true);
                p.spaceBefore = mm(0.6);
                block << p;
            }
        }
        sheet.block(block);
    }
    sheet.finish();
    return true;
}

}  // namespace velk
