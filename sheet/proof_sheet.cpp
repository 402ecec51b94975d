// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof_sheet.h"

#include "bankfile.h"
#include "phrase.h"
#include "question.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace velk {

namespace {

constexpr int Resolution = 300;          // device pixels per inch of the PDF
constexpr qreal ScreenDpi = 96.0;        // a figure's pixel is one screen pixel
// The right column of a question: its figure, beside the options.
constexpr qreal FigureColumn = 65;       // mm
constexpr qreal FigureMaxHeight = 50;    // mm
constexpr qreal FigureGap = 5;           // mm between the text and the figure
constexpr qreal ClearAboveFooter = 10;   // mm between a question's last line and the footer
// Narrower than DejaVu Sans, so that solution lines beside a figure rarely
// wrap; scripts/deps.sh installs it (fonts-liberation2).
const QString FontFamily = QStringLiteral("Liberation Sans");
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

// One piece of a block: a wrapped paragraph.
struct Piece {
    QString text;
    QFont font;
    qreal indent = 0;         // from the left edge of the text area
    qreal hanging = 0;        // width of a label column at `indent`
    QString label;            // drawn in the label column ("3.", "б)")
    qreal spaceBefore = 0;
    QColor colour = Qt::black;
};

// A block kept on one page: a head over the full width (title, stem),
// then the body, with the figure beside it in the right column. Body pieces
// that start beside the figure wrap short of it; those below it run over
// the full width.
struct Block {
    QList<Piece> head;
    QList<Piece> body;
    QImage figure;
    QSizeF figureSize;        // on paper
    qreal figureSpace = 0;    // between the head and the figure
};

// Where each piece of a block goes, relative to the block's top.
struct Placed {
    QRectF rect;              // the text's box, right of the label column
    qreal labelX = 0;
};

// Lays out blocks on A4 pages: a block that does not fit below the last
// goes whole to the next page; only one taller than a page is split.
class SheetWriter {
public:
    SheetWriter(QPdfWriter &writer, const QString &footer)
        : writer_(writer), painter_(&writer), footer_(footer)
    {
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        // Figures are line drawings: JPEG would blur their lines and labels.
        painter_.setRenderHint(QPainter::LosslessImageRendering);
        const QRect r = writer.pageLayout().paintRectPixels(Resolution);
        width_ = r.width();
        rule_ = r.height() - mm(6);
        bottom_ = rule_ - mm(ClearAboveFooter);
        startPage();
    }
    bool ok() const { return painter_.isActive(); }

    void block(const Block &b)
    {
        QList<Placed> head, body;
        QRectF figure;
        const qreal total = layout(b, &head, &body, &figure);
        if (y_ > 0 && y_ + total > bottom_)
            nextPage();
        // Only a block taller than a page goes on over the next one, from
        // the first of its lines that would end below the free space.
        qreal shift = -y_;   // block position minus page position
        if (!b.figure.isNull())
            painter_.drawImage(figure.translated(0, -shift), b.figure);
        draw(b.head, head, &shift);
        draw(b.body, body, &shift);
        y_ = total - shift;
    }

    void finish()
    {
        endPage();
        painter_.end();
    }

private:
    qreal textHeight(const Piece &p, qreal width) const
    {
        const QFontMetricsF fm(p.font, &writer_);
        return fm.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, p.text).height();
    }

    // Places one piece at `y` in a line of the given right edge.
    Placed place(const Piece &p, qreal y, qreal right) const
    {
        const qreal x = p.indent + p.hanging;
        const qreal w = right - x;
        return {QRectF(x, y, w, textHeight(p, w)), p.indent};
    }

    qreal layout(const Block &b, QList<Placed> *head, QList<Placed> *body, QRectF *figure) const
    {
        qreal y = 0;
        for (const Piece &p : b.head) {
            y += p.spaceBefore;
            head->append(place(p, y, width_));
            y = head->last().rect.bottom();
        }
        qreal figureBottom = y;
        qreal narrow = width_;
        if (!b.figure.isNull()) {
            *figure = QRectF(QPointF(width_ - b.figureSize.width(), y + b.figureSpace), b.figureSize);
            figureBottom = figure->bottom();
            narrow = figure->left() - mm(FigureGap);
        }
        for (const Piece &p : b.body) {
            y += p.spaceBefore;
            body->append(place(p, y, y < figureBottom ? narrow : width_));
            y = body->last().rect.bottom();
        }
        return qMax(y, figureBottom);
    }

    void draw(const QList<Piece> &pieces, const QList<Placed> &placed, qreal *shift)
    {
        for (int i = 0; i < pieces.size(); ++i) {
            const Piece &p = pieces.at(i);
            if (placed.at(i).rect.bottom() - *shift > bottom_) {
                nextPage();
                *shift = placed.at(i).rect.top();
            }
            const QRectF r = placed.at(i).rect.translated(0, -*shift);
            painter_.setFont(p.font);
            painter_.setPen(p.colour);
            if (!p.label.isEmpty())
                painter_.drawText(QRectF(placed.at(i).labelX, r.top(), p.hanging, r.height()),
                                  Qt::AlignLeft | Qt::AlignTop, p.label);
            painter_.drawText(r, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, p.text);
        }
    }

    void nextPage()
    {
        endPage();
        writer_.newPage();
        startPage();
    }
    void startPage()
    {
        y_ = 0;
        ++page_;
    }
    void endPage()
    {
        painter_.setFont(font(8));
        painter_.setPen(QColor(0x55, 0x55, 0x55));
        const QRectF line(0, rule_ + mm(1), width_, mm(5));
        painter_.drawLine(QPointF(0, rule_), QPointF(width_, rule_));
        painter_.drawText(line, Qt::AlignLeft | Qt::AlignTop, footer_);
        painter_.drawText(line, Qt::AlignRight | Qt::AlignTop, QStringLiteral("стр. %1").arg(page_));
    }

    QPdfWriter &writer_;
    QPainter painter_;
    QString footer_;
    qreal width_ = 0, rule_ = 0, bottom_ = 0, y_ = 0;
    int page_ = 0;
};

// The figure at its size on paper: as large as the figure column allows, up
// to twice its size on screen, drawn from its double-size twin
// "name@2x.ext" when there is one, which is sharp at that size.
QImage figureImage(const QString &path, QSizeF *size)
{
    const QImage normal(path);
    if (normal.isNull())
        return normal;
    const QSizeF screen = QSizeF(normal.size()) * (Resolution / ScreenDpi);
    const QSizeF twice = screen * 2;
    const QSizeF column(mm(FigureColumn), mm(FigureMaxHeight));
    const bool fits = twice.width() <= column.width() && twice.height() <= column.height();
    *size = fits ? twice : twice.scaled(column, Qt::KeepAspectRatio);
    const QImage sharp(doubleSizeName(path));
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
    for (const Question &question : questions(bank)) {
        SheetQuestion sq;
        sq.stem = question.stem;
        sq.options = question.options;
        sq.key = question.keyOption();
        // A question without solution lines keeps the placeholder the
        // program shows; the sheet shows nothing instead.
        if (question.hasExplanation())
            sq.explain = question.solution;
        sq.figure = question.figure;
        c.questions << sq;
    }
    return c;
}

QStringList settingsInWords(const SheetContent &c)
{
    const int n = int(c.questions.size());
    QStringList lines;
    lines << (c.guessCheck
                  ? QStringLiteral("Позиции в теста: %1 – %2 въпроса и копие на първия въпрос в края.")
                        .arg(c.positions()).arg(n)
                  : QStringLiteral("Позиции в теста: %1 – %1 въпроса.").arg(n));
    lines << onOff(c.guessCheck,
                   QStringLiteral("Проверка за налучкване: включена – първият въпрос се задава още веднъж "
                                  "и при оценяването се сравняват двата отговора."),
                   QStringLiteral("Проверка за налучкване: изключена."));
    lines << onOff(c.phraseMode,
                   QStringLiteral("Фраза: включена – избраният отговор се вписва на празното място "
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
                                     QMarginsF(18, 12, 18, 8), QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("%1 – лист за учителя").arg(c.title));
    writer.setCreator(QStringLiteral("ВЕЛК"));
    SheetWriter sheet(writer, QStringLiteral("velk-%1 · лист за учителя: съдържа верните отговори").arg(c.id));
    if (!sheet.ok()) {
        if (error)
            *error = QStringLiteral("%1: cannot be written").arg(pdfPath);
        return false;
    }

    Block head;
    Piece title;
    title.text = c.title;
    title.font = font(16, true);
    head.head << title;
    Piece sub;
    sub.text = QStringLiteral("Лист за учителя: въпросите в реда на банката, верните отговори и решенията. "
                              "Не се дава на учениците.");
    sub.font = font(9.5, false, true);
    sub.spaceBefore = mm(1.5);
    head.head << sub;
    for (const QString &line : settingsInWords(c)) {
        Piece p;
        p.text = line;
        p.font = font(9.5);
        p.label = QStringLiteral("•");
        p.hanging = mm(5);
        p.spaceBefore = mm(1);
        head.head << p;
    }
    sheet.block(head);

    const qreal numberColumn = mm(9);
    const qreal labelColumn = mm(7);
    for (int q = 0; q < c.questions.size(); ++q) {
        const SheetQuestion &sq = c.questions.at(q);
        Block block;
        Piece stem;
        stem.label = QStringLiteral("%1.").arg(q + 1);
        stem.hanging = numberColumn;
        stem.text = sq.stem;
        stem.font = font(10.5, true);
        stem.spaceBefore = mm(q == 0 ? 7 : 5);
        block.head << stem;
        for (int i = 0; i < sq.options.size(); ++i) {
            Piece option;
            option.indent = numberColumn;
            option.hanging = labelColumn;
            option.label = OptionLetters.value(i);
            const bool right = i == sq.key;
            option.text = right ? sq.options.at(i) + QStringLiteral("   ") + RightMark : sq.options.at(i);
            option.font = font(10, right);
            option.colour = right ? QColor(0x00, 0x66, 0x00) : QColor(Qt::black);
            option.spaceBefore = mm(i == 0 ? 1.5 : 0.5);
            block.body << option;
        }
        if (c.phraseMode && sq.key >= 0) {
            Piece head;
            head.indent = numberColumn;
            head.text = QStringLiteral("Фразата с верния отговор:");
            head.font = font(9.5, true, true);
            head.spaceBefore = mm(2);
            block.body << head;
            Piece phrase;
            phrase.indent = numberColumn + mm(4);
            phrase.text = phraseWithAnswer(sq.stem, sq.options.at(sq.key));
            phrase.font = font(10);
            phrase.spaceBefore = mm(0.6);
            block.body << phrase;
        }
        if (!sq.figure.isEmpty()) {
            block.figure = figureImage(sq.figure, &block.figureSize);
            block.figureSpace = mm(2);
        }
        if (!sq.explain.isEmpty()) {
            Piece head;
            head.indent = numberColumn;
            head.text = QStringLiteral("Решение:");
            head.font = font(8.5, true, true);
            head.spaceBefore = mm(2);
            block.body << head;
            for (const QString &line : sq.explain) {
                Piece p;
                p.indent = numberColumn + mm(4);
                p.text = line;
                p.font = font(8.5, false, true);
                p.spaceBefore = mm(0.2);
                block.body << p;
            }
        }
        sheet.block(block);
    }
    sheet.finish();
    return true;
}

}  // namespace velk
