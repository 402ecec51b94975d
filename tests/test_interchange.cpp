// SPDX-License-Identifier: GPL-3.0-or-later
// Import of Aiken, GIFT and Moodle XML files and export of banks to GIFT
// and Moodle XML: each kind of question that comes across becomes the bank
// lines written here, each that does not is named in the exact line, and a
// shipped bank exported and imported again is the same bank.

#include "bankfile.h"
#include "figurecheck.h"
#include "gift.h"
#include "interchange.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace velk;
using namespace velk::interchange;

#define S(x) QStringLiteral(x)

namespace {

QByteArray utf8(const char *text) { return QByteArray(text); }

// The settings rows an import writes, after its comment line.
QString header(const QString &file, const QString &format, int phrase, int guess, const QString &title)
{
    return S("# %1 (%2), velk-teacher import\n"
             "setting: Настройки - последната цифра\n"
             "setting: ЧЕО - фраза от 2 части - %3\n"
             "setting: Проверка за Тото - %4\n"
             "setting: %5\n"
             "setting: Дава описание - 1\n"
             "setting: Дава обяснения - 1\n")
        .arg(file, format, QString::number(phrase), QString::number(guess), title);
}

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(0, height - 1, width - 1, 0);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One Moodle XML question of single choice with `files` embedded in its text.
QByteArray xmlQuestion(const QByteArray &name, const QByteArray &textHtml, const QByteArray &files,
                       const QByteArray &answers)
{
    return "<question type=\"multichoice\"><name><text>" + name + "</text></name>"
           "<questiontext format=\"html\"><text><![CDATA[" + textHtml + "]]></text>" + files + "</questiontext>"
           "<single>true</single>" + answers + "</question>\n";
}

// Text in Windows-1251, the Cyrillic block and ASCII by the code page's
// layout: Qt without ICU (the Windows build) has no encoder for it.
QByteArray windows1251(const QByteArray &utf8)
{
    QByteArray out;
    for (const QChar c : QString::fromUtf8(utf8)) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            out += char(u);
        else if (u >= 0x0410 && u <= 0x044F)   // А..я
            out += char(0xC0 + (u - 0x0410));
        else
            out += '?';   // not in the texts here
    }
    return out;
}

QByteArray xmlFile(const QByteArray &name, const QByteArray &bytes)
{
    return "<file name=\"" + name + "\" path=\"/\" encoding=\"base64\">" + bytes.toBase64() + "</file>";
}

const QByteArray ThreeAnswers = "<answer fraction=\"100\"><text>да</text></answer>"
                                "<answer fraction=\"0\"><text>не</text></answer>"
                                "<answer fraction=\"0\"><text>може би</text></answer>";

QByteArray quiz(const QByteArray &questions)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n" + questions + "</quiz>\n";
}

const QString QuestionsGift =
    S("\n# 1: Вазов\n"
      "stem: Кой е написал „Под игото“?\n"
      "right: Иван Вазов\n"
      "option: Елин Пелин\n"
      "option: Йордан Йовков\n"
      "explain: Романът е писан в Одеса,\n"
      "explain: през 1889 г.\n"
      "explain: „Иван Вазов“: Да.\n"
      "explain: „Елин Пелин“: Не, той пише разкази.\n");

// The bank's figures and their sizes, "q01.png 205x137".
QStringList figuresIn(const QString &dir)
{
    QStringList out;
    for (const QFileInfo &info : QDir(dir).entryInfoList({S("*.png"), S("*.jpg")}, QDir::Files, QDir::Name)) {
        const QImage image(info.filePath());
        out << S("%1 %2x%3").arg(info.fileName()).arg(image.width()).arg(image.height());
    }
    return out;
}

// A bank the import wrote: UTF-8 behind a byte-order mark, which every
// Notepad reads as UTF-8. Without the mark: a null string.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    return bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : QString();
}

}  // namespace

class TestInterchange : public QObject {
    Q_OBJECT
private slots:
    // A text with a place for an argument that gets none, or the reverse.
    void init() { QTest::failOnWarning(QRegularExpression(S("^QString::arg"))); }

    // Each case: a small file, what the import prints, and the bank it
    // writes (empty: none), with its figures.
    void importFiles_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QStringList>("figures");

        QTest::newRow("gift: single choice, general and per-option feedback")
            << S("lit.gift")
            << utf8("// comment\n$CATEGORY: $course$/top/Литература\n\n"
                    "::Вазов::Кой е написал „Под игото“?{\n"
                    "  =Иван Вазов#Да.\n  ~Елин Пелин#Не, той пише разкази.\n  ~Йордан Йовков\n"
                    "  ####Романът е писан в Одеса,\\nпрез 1889 г.\n}\n")
            << QStringList{S("lit.gift: GIFT, text in UTF-8"), S("BANK: the bank is written"),
                           S("bank.txt: 1 question; a test needs 3 to 29 with the copy for the guess check: add more before making the test"),
                           S("1 imported, 0 not imported")}
            << header(S("lit.gift"), S("GIFT"), 0, 1, S("Литература")) + QuestionsGift
            << QStringList();

        QTest::newRow("gift: true/false, both words, feedback wrong then right")
            << S("tf.gift")
            << utf8("::Т1::Земята е кръгла.{T}\n\n::Т2::Слънцето е планета.{FALSE#Не е звезда?#Да, звезда е.}\n")
            << QStringList{S("tf.gift: GIFT, text in UTF-8"), S("BANK: the bank is written"),
                           S("2 imported, 0 not imported")}
            << header(S("tf.gift"), S("GIFT"), 0, 1, S("tf"))
                   + S("\n# 1: Т1\nstem: Земята е кръгла.\nright: Вярно\noption: Невярно\n"
                       "\n# 2: Т2\nstem: Слънцето е планета.\noption: Вярно\nright: Невярно\n"
                       "explain: „Вярно“: Не е звезда?\nexplain: „Невярно“: Да, звезда е.\n")
            << QStringList();

        QTest::newRow("gift: missing words only, phrase mode on")
            << S("mw.gift")
            << utf8("Grant is {~buried =entombed ~living} in Grant's tomb.\n\n"
                    "::Член::Днес {=учителят ~учителя} влезе.\n\n"
                    "::Предлог::Ще се видим {~в =във} вторник.\n")
            << QStringList{S("mw.gift: GIFT, text in UTF-8"), S("BANK: the bank is written"),
                           S("3 imported, 0 not imported")}
            << header(S("mw.gift"), S("GIFT"), 1, 1, S("mw"))
                   + S("\n# 1: Grant is\nstem: Grant is ___ in Grant's tomb.\noption: buried\nright: entombed\noption: living\n"
                       "\n# 2: Член\nstem: Днес ___ влезе.\nright: учителят\noption: учителя\n"
                       "\n# 3: Предлог\nstem: Ще се видим ___ вторник.\noption: в\nright: във\n")
            << QStringList();

        QTest::newRow("gift: escapes of ~ = # { } : and \\n")
            << S("esc.gift")
            << utf8("::a\\:b::Кое е \\{x\\}?{=1\\=1 ~2\\~3 ~4\\#5 ~a\\\\b ####ред\\nвтори ред\\: край}\n")
            << QStringList{S("esc.gift: GIFT, text in UTF-8"), S("BANK: the bank is written"),
                           S("bank.txt: 1 question; a test needs 3 to 29 with the copy for the guess check: add more before making the test"),
                           S("1 imported, 0 not imported")}
            << header(S("esc.gift"), S("GIFT"), 0, 1, S("esc"))
                   + S("\n# 1: a:b\nstem: Кое е {x}?\nright: 1=1\noption: 2~3\noption: 4#5\noption: a\\b\n"
                       "explain: ред\nexplain: втори ред: край\n")
            << QStringList();

        QTest::newRow("gift: Moodle's own format is HTML, [plain] is not")
            << S("fmt.gift")
            << utf8("::H::Колко е <b>3 < 5</b>&nbsp;и 2 &gt; 1?{=да ~не ####Ред<br>ред\nтрети}\n\n"
                    "::P::[plain]<b> е етикет & 3 < 5?{=да ~не}\n\n"
                    "::M::[html]<p>Кое?</p>\n<p>Това.</p>{=<i>а</i> ~б}\n")
            << QStringList{S("fmt.gift: GIFT, text in UTF-8"), S("BANK: the bank is written"),
                           S("3 imported, 0 not imported")}
            << header(S("fmt.gift"), S("GIFT"), 0, 1, S("fmt"))
                   + S("\n# 1: H\nstem: Колко е 3 < 5 и 2 > 1?\nright: да\noption: не\n"
                       "explain: Ред\nexplain: ред\nexplain: трети\n"
                       "\n# 2: P\nstem: <b> е етикет & 3 < 5?\nright: да\noption: не\n"
                       "\n# 3: M\nstem: Кое? Това.\nright: а\noption: б\n")
            << QStringList();

        QTest::newRow("gift: every kind that cannot come across")
            << S("kinds.gift")
            << utf8("::МО::Кои са прости?{~%50%2 ~%50%3 ~%-100%4}\n\n"
                    "::Две верни::Кое?{=а =б ~в}\n\n"
                    "::КО::Кой е погребан в гробницата на Грант?{=никой =никого}\n\n"
                    "::Число::Кога е роден Вазов?{#1850:0}\n\n"
                    "::Съответствие::Свържете.{=България -> София =Гърция -> Атина}\n\n"
                    "::Есе::Напишете есе.{}\n\n"
                    "::Описание::Следват въпроси за Вазов.\n\n"
                    "::Шест::Изберете.{=1 ~2 ~3 ~4 ~5 ~6}\n\n"
                    "::Без верен::Изберете.{~1 ~2}\n\n"
                    "::Един::Изберете.{=1}\n\n"
                    "::Еднакви::Изберете.{=1 ~1}\n\n"
                    "::Добър::Две и две?{=4 ~5}\n")
            << QStringList{S("kinds.gift: GIFT, text in UTF-8"),
                           S("kinds.gift:1: question \"МО\": a question with several right answers; not imported"),
                           S("kinds.gift:3: question \"Две верни\": a question with several right answers; not imported"),
                           S("kinds.gift:5: question \"КО\": a short-answer question; not imported"),
                           S("kinds.gift:7: question \"Число\": a numerical question; not imported"),
                           S("kinds.gift:9: question \"Съответствие\": a matching question; not imported"),
                           S("kinds.gift:11: question \"Есе\": an essay question; not imported"),
                           S("kinds.gift:13: question \"Описание\": a text without answers (a description), not a question; not imported"),
                           S("kinds.gift:15: question \"Шест\": 6 options; a question of ours has 2 to 5; not imported"),
                           S("kinds.gift:17: question \"Без верен\": no option is marked right; not imported"),
                           S("kinds.gift:19: question \"Един\": a short-answer question; not imported"),
                           S("kinds.gift:21: question \"Еднакви\": two options read \"1\"; not imported"),
                           S("BANK: the bank is written"),
                           S("bank.txt: 1 question; a test needs 3 to 29 with the copy for the guess check: add more before making the test"),
                           S("1 imported, 11 not imported")}
            << header(S("kinds.gift"), S("GIFT"), 0, 1, S("kinds"))
                   + S("\n# 1: Добър\nstem: Две и две?\nright: 4\noption: 5\n")
            << QStringList();

        const QByteArray aiken = "Колко е 2 + 3?\r\nA. 4\r\nB. 5\r\nANSWER: B\r\n\r\n"
                                 "Столицата е:\r\nA) Пловдив\r\nB) София\r\nC) Варна\r\nANSWER: B\r\n";
        const QString aikenBank = S("\n# 1: Колко е 2 + 3?\nstem: Колко е 2 + 3?\noption: 4\nright: 5\n"
                                    "\n# 2: Столицата е:\nstem: Столицата е:\noption: Пловдив\nright: София\noption: Варна\n");
        const QStringList aikenTail = {S("BANK: the bank is written"),
                                                   S("2 imported, 0 not imported")};
        QTest::newRow("aiken: CRLF with a byte-order mark")
            << S("a.txt") << QByteArray("\xEF\xBB\xBF") + aiken
            << QStringList{S("a.txt: Aiken, text in UTF-8 with a byte-order mark")} + aikenTail
            << header(S("a.txt"), S("Aiken"), 0, 1, S("a")) + aikenBank << QStringList();
        QTest::newRow("aiken: Windows-1251")
            << S("a.txt") << windows1251(aiken)
            << QStringList{S("a.txt: Aiken, text in Windows-1251 (Cyrillic)")} + aikenTail
            << header(S("a.txt"), S("Aiken"), 0, 1, S("a")) + aikenBank << QStringList();

        QTest::newRow("aiken: no answer, a letter of no option, six options")
            << S("bad.txt")
            << utf8("Без отговор?\nA. да\nB. не\n\nГрешна буква?\nA. да\nB. не\nANSWER: C\n\n"
                    "Шест?\nA. 1\nB. 2\nC. 3\nD. 4\nE. 5\nF. 6\nANSWER: A\n\n"
                    "Добър?\nA. да\nB. не\nANSWER: A\n")
            << QStringList{S("bad.txt: Aiken, text in UTF-8"),
                           S("bad.txt:1: question \"Без отговор?\": no line \"ANSWER:\" names the right option; not imported"),
                           S("bad.txt:5: question \"Грешна буква?\": the answer \"C\" is the letter of no option; not imported"),
                           S("bad.txt:10: question \"Шест?\": 6 options; a question of ours has 2 to 5; not imported"),
                           S("BANK: the bank is written"),
                           S("bank.txt: 1 question; a test needs 3 to 29 with the copy for the guess check: add more before making the test"),
                           S("1 imported, 3 not imported")}
            << header(S("bad.txt"), S("Aiken"), 0, 1, S("bad"))
                   + S("\n# 1: Добър?\nstem: Добър?\nright: да\noption: не\n")
            << QStringList();

        QTest::newRow("xml: an embedded PNG larger than the figure box")
            << S("fig.xml")
            << quiz(xmlQuestion("Фигура", "<p>Какво е <b>това</b>?</p><p><img src=\"@@PLUGINFILE@@/big%20one.png\"></p>",
                                xmlFile("big one.png", png(450, 300)), ThreeAnswers))
            << QStringList{S("fig.xml: Moodle XML, text in UTF-8"),
                           S("fig.xml:3: question \"Фигура\": image \"big one.png\" of 450 × 300 scaled to 205 × 137, "
                             "and to 410 × 274 for screens of double density"),
                           S("BANK: the bank is written"),
                           S("bank.txt: 1 question; a test needs 3 to 29 with the copy for the guess check: add more before making the test"),
                           S("1 imported, 0 not imported")}
            << header(S("fig.xml"), S("Moodle XML"), 0, 1, S("fig"))
                   + S("\n# 1: Фигура\nstem: Какво е това?\nright: да\noption: не\noption: може би\nfigure: q01.png\n")
            << QStringList{S("q01.png 205x137"), S("q01@2x.png 410x274")};

        QTest::newRow("xml: the older image tags, a figure that fits as it is")
            << S("old.xml")
            << quiz("<question type=\"multichoice\"><name><text>Стар</text></name>"
                    "<questiontext format=\"html\"><text>Какво има?</text></questiontext>"
                    "<image>pics/small.png</image><image_base64>" + png(100, 60).toBase64() + "</image_base64>"
                    "<single>true</single>" + ThreeAnswers + "</question>\n")
            << QStringList{S("old.xml: Moodle XML, text in UTF-8"), S("BANK: the bank is written"),
                           S("bank.txt: 1 question; a test needs 3 to 29 with the copy for the guess check: add more before making the test"),
                           S("1 imported, 0 not imported")}
            << header(S("old.xml"), S("Moodle XML"), 0, 1, S("old"))
                   + S("\n# 1: Стар\nstem: Какво има?\nright: да\noption: не\noption: може би\nfigure: q01.png\n")
            << QStringList{S("q01.png 100x60")};

        QTest::newRow("xml: a sound file, an SVG drawing, a second image")
            << S("media.xml")
            << quiz(xmlQuestion("Звук", "<p>Чуйте <a href=\"@@PLUGINFILE@@/a.mp3\">записа</a>.</p>",
                                xmlFile("a.mp3", QByteArray("ID3\x03\x00\x00\x00\x00\x00\x00", 10) + QByteArray(200, '\x55')),
                                ThreeAnswers)
                    + xmlQuestion("Чертеж", "<p>Чертеж:<img src=\"@@PLUGINFILE@@/d.svg\"><img src=\"@@PLUGINFILE@@/b.png\"></p>",
                                  xmlFile("d.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>")
                                      + xmlFile("b.png", png(10, 10)),
                                  ThreeAnswers))
            << QStringList{S("media.xml: Moodle XML, text in UTF-8"),
                           S("media.xml:3: question \"Звук\": image \"a.mp3\" cannot be read as an image (PNG, JPEG, GIF or BMP); the question has no figure"),
                           S("media.xml:4: question \"Чертеж\": image \"d.svg\" is a drawing (SVG), not a picture of pixels; the question has no figure"),
                           S("media.xml:4: question \"Чертеж\": image \"b.png\": a question shows one figure; left out"),
                           S("BANK: the bank is written"),
                           S("2 imported, 0 not imported")}
            << header(S("media.xml"), S("Moodle XML"), 0, 1, S("media"))
                   + S("\n# 1: Звук\nstem: Чуйте записа.\nright: да\noption: не\noption: може би\n"
                       "\n# 2: Чертеж\nstem: Чертеж:\nright: да\noption: не\noption: може би\n")
            << QStringList();

        QTest::newRow("xml: true/false, feedback as lines, and the kinds that cannot come across")
            << S("kinds.xml")
            << quiz("<question type=\"category\"><category><text>$course$/top/Тест//2</text></category></question>\n"
                    "<question type=\"truefalse\"><name><text>ВН</text></name>"
                    "<questiontext format=\"html\"><text>&lt;p&gt;2 &amp;gt; 1&lt;/p&gt;</text></questiontext>"
                    "<generalfeedback format=\"html\"><text>&lt;p&gt;Първи&lt;br&gt;втори&lt;/p&gt;&lt;p&gt;трети&lt;/p&gt;</text></generalfeedback>"
                    "<answer fraction=\"100\"><text>true</text><feedback><text>Точно.</text></feedback></answer>"
                    "<answer fraction=\"0\"><text>false</text></answer></question>\n"
                    "<question type=\"truefalse\"><name><text>ВН без верен</text></name>"
                    "<questiontext><text>?</text></questiontext>"
                    "<answer fraction=\"0\"><text>true</text></answer><answer fraction=\"0\"><text>false</text></answer></question>\n"
                    "<question type=\"multichoice\"><name><text>Много</text></name><questiontext><text>?</text></questiontext>"
                    "<single>false</single>" + ThreeAnswers + "</question>\n"
                    "<question type=\"multichoice\"><name><text>Без верен</text></name><questiontext><text>?</text></questiontext>"
                    "<single>true</single><answer fraction=\"50\"><text>а</text></answer><answer fraction=\"0\"><text>б</text></answer></question>\n"
                    "<question type=\"shortanswer\"><name><text>К</text></name></question>\n"
                    "<question type=\"numerical\"><name><text>Ч</text></name></question>\n"
                    "<question type=\"matching\"><name><text>С</text></name></question>\n"
                    "<question type=\"essay\"><name><text>Е</text></name></question>\n"
                    "<question type=\"cloze\"><name><text>З</text></name></question>\n"
                    "<question type=\"description\"><name><text>О</text></name></question>\n"
                    "<question type=\"ddwtos\"><name><text>П</text></name></question>\n")
            << QStringList{S("kinds.xml: Moodle XML, text in UTF-8"),
                           S("kinds.xml:5: question \"ВН без верен\": no single right answer; not imported"),
                           S("kinds.xml:6: question \"Много\": a question with several right answers; not imported"),
                           S("kinds.xml:7: question \"Без верен\": no single right answer; not imported"),
                           S("kinds.xml:8: question \"К\": a short-answer question; not imported"),
                           S("kinds.xml:9: question \"Ч\": a numerical question; not imported"),
                           S("kinds.xml:10: question \"С\": a matching question; not imported"),
                           S("kinds.xml:11: question \"Е\": an essay question; not imported"),
                           S("kinds.xml:12: question \"З\": an embedded-answers (cloze) question; not imported"),
                           S("kinds.xml:13: question \"О\": a text without answers (a description), not a question; not imported"),
                           S("kinds.xml:14: question \"П\": a question of type \"ddwtos\"; not imported"),
                           S("BANK: the bank is written"),
                           S("bank.txt: 1 question; a test needs 3 to 29 with the copy for the guess check: add more before making the test"),
                           S("1 imported, 10 not imported")}
            << header(S("kinds.xml"), S("Moodle XML"), 0, 1, S("Тест/2"))
                   + S("\n# 1: ВН\nstem: 2 > 1\nright: Вярно\noption: Невярно\n"
                       "explain: Първи\nexplain: втори\nexplain: трети\nexplain: „Вярно“: Точно.\n")
            << QStringList();

        QTest::newRow("xml: Windows-1251, as its declaration says")
            << S("w.xml")
            << windows1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<quiz>\n"
                           + xmlQuestion("Кирилица", "<p>Коя буква е гласна?</p>", "",
                                         "<answer fraction=\"0\"><text>б</text></answer>"
                                         "<answer fraction=\"100\"><text>а</text></answer>")
                           + "</quiz>\n")
            << QStringList{S("w.xml: Moodle XML, text in Windows-1251 (Cyrillic)"), S("BANK: the bank is written"),
                           S("bank.txt: 1 question; a test needs 3 to 29 with the copy for the guess check: add more before making the test"),
                           S("1 imported, 0 not imported")}
            << header(S("w.xml"), S("Moodle XML"), 0, 1, S("w"))
                   + S("\n# 1: Кирилица\nstem: Коя буква е гласна?\noption: б\nright: а\n")
            << QStringList();

        QTest::newRow("empty file")
            << S("empty.gift") << QByteArray()
            << QStringList{S("empty.gift: GIFT, text in UTF-8"),
                           S("empty.gift: no question in it can be a question of ours; no bank was written"),
                           S("0 imported, 0 not imported")}
            << QString() << QStringList();

        QTest::newRow("xml broken after a question")
            << S("cut.xml")
            << QByteArray("<?xml version=\"1.0\"?>\n<quiz>\n" + xmlQuestion("Цял", "<p>?</p>", "", ThreeAnswers)
                          + "<question type=\"multichoice\"><name><text>Срязан")
            << QStringList{S("cut.xml: Moodle XML, text in UTF-8"),
                           S("cut.xml: line 4: the XML is broken: Premature end of document."),
                           S("BANK: the bank is written"),
                           S("bank.txt: 1 question; a test needs 3 to 29 with the copy for the guess check: add more before making the test"),
                           S("1 imported, 0 not imported")}
            << header(S("cut.xml"), S("Moodle XML"), 0, 1, S("cut"))
                   + S("\n# 1: Цял\nstem: ?\nright: да\noption: не\noption: може би\n")
            << QStringList();
    }

    void importFiles()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(QString, bank);
        QFETCH(QStringList, figures);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString input = dir.filePath(fileName);
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const QString bankPath = dir.filePath(S("out/bank.txt"));
        const ImportResult result = importFile(input, bankPath);

        QStringList printed = result.lines;
        printed.replaceInStrings(QDir::toNativeSeparators(QFileInfo(bankPath).absoluteFilePath()), S("BANK"));
        QCOMPARE(printed, lines);
        QCOMPARE(result.ok(), !bank.isEmpty());
        QCOMPARE(readText(bankPath), bank);
        QCOMPARE(figuresIn(dir.filePath(S("out"))), figures);
        if (bank.isEmpty())
            return;
        // A bank of three or more questions, with the copy the guess check
        // adds, is one the checker accepts; a smaller one fails on its
        // count alone.
        const LoadResult loaded = loadBankFile(bankPath, decodeFigure);
        if (result.imported + 1 >= 3)
            QVERIFY2(loaded.ok(), qPrintable(loaded.faults.join('\n')));
        else
            QCOMPARE(loaded.faults.size(), 1);
    }

    // A shipped bank exported and imported again: the same questions,
    // options, key, explanation lines and settings that matter, and in
    // Moodle XML the same figure files, byte for byte.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("bank");
        QTest::addColumn<int>("format");
        for (const char *bank : {"geometry", "language"}) {
            QTest::addRow("%s, GIFT", bank) << S(VELK_SOURCE_DIR "/content/%1/bank.txt").arg(bank)
                                            << int(FileFormat::Gift);
            QTest::addRow("%s, Moodle XML", bank) << S(VELK_SOURCE_DIR "/content/%1/bank.txt").arg(bank)
                                                  << int(FileFormat::MoodleXml);
        }
    }

    void roundTrip()
    {
        QFETCH(QString, bank);
        QFETCH(int, format);
        const bool xml = FileFormat(format) == FileFormat::MoodleXml;
        const ExportResult exported = exportBank(bank, FileFormat(format));
        QVERIFY2(exported.ok(), qPrintable(exported.faults.join('\n')));

        QTemporaryDir dir;
        const QString file = dir.filePath(xml ? S("bank.xml") : S("bank.gift"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(exported.text);
        out.close();
        const ImportResult imported = importFile(file, dir.filePath(S("back/bank.txt")));
        QVERIFY2(imported.ok(), qPrintable(imported.lines.join('\n')));
        QCOMPARE(imported.notImported, 0);

        const LoadResult a = loadBankFile(bank, decodeFigure);
        const LoadResult b = loadBankFile(imported.bankPath, decodeFigure);
        QVERIFY2(b.ok(), qPrintable(b.faults.join('\n')));
        const int n = int(a.bank.List1(0).size());
        QCOMPARE(b.bank.List1(0), a.bank.List1(0));
        for (int k = 1; k <= n; ++k) {
            QCOMPARE(b.bank.List1(k), a.bank.List1(k));
            QCOMPARE(b.bank.Obqsnenie(k), a.bank.Obqsnenie(k));
        }
        QCOMPARE(b.bank.SettingDigit(PhraseMode), a.bank.SettingDigit(PhraseMode));
        QCOMPARE(b.bank.settingRow(TestTitle), a.bank.settingRow(TestTitle));
        if (!xml) {
            QCOMPARE(b.figureFiles, QStringList());
            return;
        }
        QCOMPARE(b.figureFiles, a.figureFiles);
        const QString from = QFileInfo(bank).absolutePath();
        for (const QString &figure : a.figureFiles) {
            QFile original(from + '/' + figure), copy(dir.filePath(S("back/") + figure));
            QVERIFY(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
            QVERIFY2(original.readAll() == copy.readAll(), qPrintable(figure));
        }
    }

    // What the kit's open dialog imports first, and what it opens as a
    // bank of ours (a .txt may be either).
    void foreignFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        QTest::newRow("a bank of ours") << S("bank.txt") << utf8("setting: a\n\nstem: Колко е {1}?\nright: 1\n")
                                        << int(FileFormat::Unknown);
        QTest::newRow("a bank with faults") << S("bank.txt") << utf8("Колко е 2+2\nright: 4\n") << int(FileFormat::Unknown);
        QTest::newRow("Aiken in .txt") << S("a.txt") << utf8("Q?\r\nA. 1\r\nB. 2\r\nANSWER: A\r\n") << int(FileFormat::Aiken);
        QTest::newRow("GIFT in .txt") << S("g.txt") << utf8("Колко?{=1 ~2}\n") << int(FileFormat::Gift);
        QTest::newRow(".gift") << S("g.gift") << utf8("stem: {=1 ~2}\n") << int(FileFormat::Gift);
        QTest::newRow(".xml") << S("q.xml") << utf8("<quiz/>") << int(FileFormat::MoodleXml);
        QTest::newRow("XML in .txt") << S("q.txt") << utf8("<?xml version=\"1.0\"?><quiz/>") << int(FileFormat::MoodleXml);
    }
    void foreignFormat()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QCOMPARE(int(interchange::foreignFormat(file.fileName())), format);
    }

    // A bank whose folder name is no test id gets an id line made from it,
    // so that the test can be made; one whose folder is an id needs none.
    void idFromFolderName_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("idLine");
        QTest::newRow("an id already") << S("lit-7a") << QString();
        QTest::newRow("Bulgarian words") << S("Литература 7а клас") << S("id: literatura-7a-klas\n");
        QTest::newRow("щ, ж, ю, я and a cut at 20") << S("Щастливо жужащи ютии ях") << S("id: shtastlivo-zhuzhasht\n");
        QTest::newRow("digits first") << S("2024 Тест") << S("id: test\n");
        QTest::newRow("nothing of it") << S("Ω ψ") << QString();
    }
    void idFromFolderName()
    {
        QFETCH(QString, folder);
        QFETCH(QString, idLine);
        QTemporaryDir dir;
        const QString bankPath = dir.filePath(folder + S("/bank.txt"));
        const ImportResult result = importFile(S(VELK_TEST_DIR "/interchange/literature.gift"), bankPath);
        QVERIFY(result.ok());
        const QString text = readText(bankPath);
        const QString secondLine = text.section('\n', 1, 1) + '\n';
        QCOMPARE(secondLine.startsWith(S("id: ")) ? secondLine : QString(), idLine);
        const LoadResult loaded = loadBankFile(bankPath, decodeFigure);
        QVERIFY2(loaded.ok(), qPrintable(loaded.faults.join('\n')));
        QString fault;
        QCOMPARE(bankIdOf(loaded, bankPath, &fault).isEmpty(), idLine.isEmpty() && folder != S("lit-7a"));
    }

    // GIFT's writer puts "\" before each character the format reads.
    void giftEscapes()
    {
        QCOMPARE(giftEscape(S("a~b=c#d{e}f:g\\h\ni")), S("a\\~b\\=c\\#d\\{e\\}f\\:g\\\\h\\ni"));
    }

    // The commands: an importable file exits 0 and prints its lines to
    // standard output, a file with nothing importable exits 1 with them on
    // standard error and writes no bank; export writes the file named.
    void commands()
    {
        QTemporaryDir dir;
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        const QString good = S(VELK_TEST_DIR "/interchange/literature.gift");
        QCOMPARE(runImportCommand({good, S("--out"), dir.filePath(S("lit/bank.txt"))}, out, err), 0);
        out.flush();
        QVERIFY2(outText.endsWith(S("4 imported, 0 not imported\n")), qPrintable(outText));
        QVERIFY(errText.isEmpty());

        QFile empty(dir.filePath(S("empty.txt")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        outText.clear();
        QCOMPARE(runImportCommand({empty.fileName(), S("--out"), dir.filePath(S("e/bank.txt"))}, out, err), 1);
        err.flush();
        QVERIFY(!QFileInfo::exists(dir.filePath(S("e/bank.txt"))));
        QVERIFY2(errText.endsWith(S("0 imported, 0 not imported\n")), qPrintable(errText));
        QVERIFY(outText.isEmpty());

        errText.clear();
        QCOMPARE(runImportCommand({}, out, err), 2);
        QCOMPARE(runExportCommand({dir.filePath(S("lit/bank.txt")), S("--gift"), S("--moodle-xml")}, out, err), 2);
        QCOMPARE(runExportCommand({dir.filePath(S("lit/bank.txt")), S("--moodle-xml"), S("--out"),
                                   dir.filePath(S("x/lit.xml"))}, out, err),
                 0);
        QVERIFY(QFileInfo(dir.filePath(S("x/lit.xml"))).size() > 0);
    }
};

QTEST_GUILESS_MAIN(TestInterchange)
#include "test_interchange.moc"
