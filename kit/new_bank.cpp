// SPDX-License-Identifier: GPL-3.0-or-later
#include "new_bank.h"

#include "bankfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

namespace velk::kit {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(NewBank)
};

// The id line when the folder's name is no id (a name in Cyrillic, blanks…).
constexpr char FallbackId[] = "moyat-test";

const char BankTemplate[] = R"(# Банка с въпроси за ВЕЛК. Пишете в нея с всеки текстов редактор и я
# запазвайте в UTF-8; ВЕЛК за учителя показва всяко запазване веднага.
#
# Всеки ред е „ключова дума: стойност“. След двоеточието един интервал
# отпада, а останалото се пази точно както е написано: отговорът на
# ученика се сравнява знак по знак.
# Редовете, които започват с #, са бележки за вас (като тази): програмата
# ги пропуска, както и празните редове.

# „id:“ е краткото име на теста: с него се казват пакетите и програмата
# (velk-<име>). Малки латински букви и цифри, единично „-“ между тях,
# започва с буква, до 20 знака.
id: @ID@
# „version:“ е версията на теста (три числа с точки). Увеличете я, когато
# промените вече раздаден тест: така пакетът у учениците се обновява.
version: 1.0.0

# Следват шест реда „setting:“, точно в този ред. В ред 2, 3, 5 и 6 важи
# само последният знак: 1 е „да“, 0 е „не“.
# Ред 1 е заглавен и не се мени.
setting: Настройки - последната цифра
# Ред 2, „фраза“: въпросът има празно място ___ и ученикът вижда фразата
# с избрания отговор в него. Тук е изключено.
setting: Фраза от 2 части - 0
# Ред 3, проверка за налучкване: 1 слага копие на първия въпрос в края на
# теста и при оценяването казва дали двата отговора са еднакви.
setting: Проверка за налучкване - 1
# Ред 4 е заглавието на теста: то стои в прозореца и в менюто, цялото.
setting: Пробен тест
# Ред 5: 1 показва обясненията (редовете „explain:“) след оценяването.
setting: Обяснения след оценяване - 1
# Ред 6: 1 оставя бутоните „Напред“ и „Назад“ за преглед след оценяването.
setting: Преглед след оценяване - 1

# Всеки въпрос започва със „stem:“, текста на въпроса.
stem: Колко е 7 · 8?
# „right:“ е верният отговор, „option:“ са грешните. Един въпрос има от 2
# до 5 отговора; програмата ги разбърква при всяко пускане.
right: 56
option: 54
option: 64
option: 48
# „explain:“ е един ред от решението (до около 60 знака), показан след
# оценяването; последният ред казва резултата.
explain: 7 · 8 = 56

stem: ABCD е квадрат. Колко градуса е ъгълът между диагоналите му?
right: 90°
option: 45°
option: 60°
option: 180°
explain: Диагоналите на квадрата са перпендикулярни.
explain: Ъгълът между тях е 90°.
# „figure:“ е картинка до файла на банката: PNG или JPEG, до 225 × 137
# точки, показана в естествения си размер. До нея може да стои и същата
# рисунка в двоен размер с „@2x“ в името (kvadrat@2x.png) за екрани с
# мащаб 200 %.
figure: kvadrat.png

# Въпрос с три отговора. Тестът има от 3 до 29 въпроса заедно с копието
# за проверката за налучкване.
stem: Коя дума е написана правилно?
right: изведнъж
option: изведнаж
option: из веднъж
explain: Пише се слято и с „ъ“: изведнъж.
)";

// A square with its diagonals and the letters of its corners, in grey
// levels, `scale` times the size named in the bank.
QImage squareFigure(int scale)
{
    const int w = 200, h = 130;
    QImage image(w * scale, h * scale, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const QPointF a(60, 112), b(140, 112), c(140, 32), d(60, 32);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawPolygon(QPolygonF({a, b, c, d}));
    p.setPen(QPen(Qt::darkGray, 1.0, Qt::DashLine));
    p.drawLine(a, c);
    p.drawLine(b, d);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(36, 104, 20, 20), Qt::AlignCenter, QStringLiteral("A"));
    p.drawText(QRectF(144, 104, 20, 20), Qt::AlignCenter, QStringLiteral("B"));
    p.drawText(QRectF(144, 8, 20, 20), Qt::AlignCenter, QStringLiteral("C"));
    p.drawText(QRectF(36, 8, 20, 20), Qt::AlignCenter, QStringLiteral("D"));
    return image;
}

bool saveImage(const QImage &image, const QString &path)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

}  // namespace

QByteArray newBankText(const QString &folderName)
{
    const QString id = isValidBankId(folderName) ? folderName : QString::fromLatin1(FallbackId);
    return QByteArray(BankTemplate).replace("@ID@", id.toUtf8());
}

QString writeNewBank(const QString &folder, QString *fault)
{
    const QDir dir(folder);
    const QString bank = dir.filePath(QString::fromLatin1(NewBankFile));
    if (!dir.exists()) {
        *fault = Text::tr("The folder “%1” does not exist.").arg(QDir::toNativeSeparators(folder));
        return {};
    }
    if (QFileInfo::exists(bank)) {
        *fault = Text::tr("The folder “%1” already holds a bank (%2). Choose an empty folder or open "
                          "that bank with “Open bank…”.")
                     .arg(QDir::toNativeSeparators(folder), QString::fromLatin1(NewBankFile));
        return {};
    }
    const QString figure = dir.filePath(QString::fromLatin1(NewBankFigure));
    QString doubleSize = figure;
    doubleSize.insert(doubleSize.size() - 4, QStringLiteral("@2x"));
    QSaveFile text(bank);
    // With a byte-order mark: Notepad before Windows 10 reads UTF-8 without
    // one as the ANSI code page, shows the letters garbled and saves them so.
    const QByteArray bytes = Utf8ByteOrderMark + newBankText(QFileInfo(dir.absolutePath()).fileName());
    // The figures first, so the bank never names a figure that is not there.
    if (!saveImage(squareFigure(1), figure) || !saveImage(squareFigure(2), doubleSize)
        || !text.open(QIODevice::WriteOnly) || text.write(bytes) != bytes.size() || !text.commit()) {
        *fault = Text::tr("The bank cannot be written in “%1”.").arg(QDir::toNativeSeparators(folder));
        return {};
    }
    return bank;
}

}  // namespace velk::kit
