// SPDX-License-Identifier: GPL-3.0-or-later
#include "bankfile.h"
#include "bankscramble.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace velk {

namespace {

// Fault lines are English here; the teacher's tools show them translated
// (translations/), the pupil's program never shows them.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(BankFile)
};

constexpr int MaxFileBytes = 1 << 20;
constexpr int MinQuestions = 3;
constexpr int MaxQuestions = Bank::Slots;   // counting the copy for the guess check
constexpr int MinOptions = 2;
constexpr int MaxOptions = 5;
constexpr int SettingsRows = 6;

// A keyword as fault lines quote it, 'right:'. Put together at run time,
// so that the program, which carries the reader, holds no bank keyword
// with its colon for a search of the file to find.
QString quoted(const char *keyword)
{
    return QStringLiteral("'%1:'").arg(QLatin1String(keyword));
}

struct Question {
    int line = 0;                 // line of its stem
    QString stem;
    QStringList options;
    QList<int> rightOptions;      // indexes of options written with 'right:'
    QList<int> rightLines;        // and the lines they stand on
    QString key;
    bool hasKey = false;
    QStringList explain;
    QList<int> optionLines;
    QList<int> explainLines;
    QString figure;
    int figureLine = 0;
};

// A bank is UTF-8. Files an editor saved in another encoding that Windows
// offers are named with what to do, in one fault for the whole file,
// instead of a fault for every line: reading them by a guess would put a
// wrong letter in a test as soon as the guess is wrong. Empty when the
// text is no such file.
QString encodingFault(const QByteArray &text)
{
    // Notepad's "Unicode" and "Unicode big endian" start with their mark.
    if (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF"))
        return Text::tr("the file is UTF-16 (\"Unicode\") text, not UTF-8: save it again as UTF-8 "
                        "(in Notepad: \"Save As\", encoding \"UTF-8\")");
    auto decode = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString whole = decode(text);
    if (!decode.hasError())
        return {};
    // Windows-1251 (Notepad's "ANSI" on a Bulgarian Windows) keeps the
    // letters А-я in 0xC0-0xFF; UTF-8 Cyrillic is half continuation bytes
    // 0x80-0xBF, so a UTF-8 file with a few broken bytes stays below this.
    qsizetype high = 0, letters = 0;
    for (const char c : text) {
        const auto b = uchar(c);
        high += b >= 0x80;
        letters += b >= 0xC0;
    }
    if (letters * 4 >= high * 3)
        return Text::tr("the file is Windows-1251 (\"ANSI\") text, not UTF-8: save it again as UTF-8 "
                        "(in Notepad: \"Save As\", encoding \"UTF-8\")");
    return {};
}

class Parser {
public:
    Parser(const QString &fileName, const QString &figureDir, const QString &figurePrefix,
           const FigureCheck &checkFigure, const FigureData *memory = nullptr)
        : file_(fileName), dir_(figureDir), prefix_(figurePrefix), checkFigure_(checkFigure),
          memory_(memory) {}

    LoadResult run(const QByteArray &text);

private:
    void fault(int line, const QString &what)
    {
        result_.faults << QStringLiteral("%1:%2: %3").arg(file_).arg(line).arg(what);
    }
    void fault(const QString &what)
    {
        result_.faults << QStringLiteral("%1: %2").arg(file_, what);
    }
    void faultQ(int qi, int line, const QString &what)
    {
        fault(line, Text::tr("question %1: %2").arg(qi + 1).arg(what));
    }
    void parseLine(int line, const QString &raw);
    void check();
    void checkQuestion(int qi, const Question &q, bool phraseMode);
    void checkFigure(int qi, const Question &q);
    void fill();
    bool figureThere(const QString &name) const
    {
        return memory_ ? memory_->contains(name) : QFileInfo(dir_ + QLatin1Char('/') + name).isFile();
    }
    bool headerOnce(int line, const QString &keyword, int *seenOn);

    QString file_, dir_, prefix_;
    FigureCheck checkFigure_;
    const FigureData *memory_;
    QStringList settings_;
    QStringList note_;
    int idLine_ = 0;
    int versionLine_ = 0;
    QList<Question> questions_;
    LoadResult result_;
};

LoadResult Parser::run(const QByteArray &text)
{
    if (text.size() > MaxFileBytes) {
        fault(Text::tr("the file is larger than %1 bytes").arg(MaxFileBytes));
        return std::move(result_);
    }
    const QString encoding = encodingFault(text);
    if (!encoding.isEmpty()) {
        fault(encoding);
        return std::move(result_);
    }
    auto decode = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray bytes = lines[i];
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        if (i == 0 && bytes.startsWith(Utf8ByteOrderMark))
            bytes.remove(0, 3);
        const QString line = decode(bytes);
        if (decode.hasError()) {
            fault(i + 1, Text::tr("the line is not UTF-8 text"));
            decode.resetState();
            continue;
        }
        parseLine(i + 1, line);
    }
    check();
    if (result_.ok())
        fill();
    return std::move(result_);
}

void Parser::parseLine(int line, const QString &raw)
{
    if (raw.trimmed().isEmpty() || raw.startsWith(QLatin1Char('#')))
        return;
    const int colon = raw.indexOf(QLatin1Char(':'));
    const QString keyword = colon > 0 ? raw.left(colon).trimmed() : QString();
    QString value = colon > 0 ? raw.mid(colon + 1) : QString();
    if (value.startsWith(QLatin1Char(' ')))
        value.remove(0, 1);
    if (value.contains(QChar(0)) || value.contains(QLatin1Char('\r'))) {
        fault(line, Text::tr("the line holds a control character"));
        return;
    }

    if (keyword == QLatin1String("version")) {
        if (!headerOnce(line, keyword, &versionLine_))
            return;
        if (!isValidBankVersion(value)) {
            fault(line, Text::tr("the version \"%1\" is not %2").arg(value, bankVersionRule()));
            return;
        }
        result_.version = value;
        return;
    }
    if (keyword == QLatin1String("id")) {
        if (!headerOnce(line, keyword, &idLine_))
            return;
        if (!isValidBankId(value)) {
            fault(line, Text::tr("the id \"%1\" is not %2").arg(value, bankIdRule()));
            return;
        }
        result_.id = value;
        return;
    }
    if (keyword == QLatin1String("setting") || keyword == QLatin1String("note")) {
        if (!questions_.isEmpty()) {
            fault(line, Text::tr("'%1:' must stand before the first question").arg(keyword));
            return;
        }
        (keyword == QLatin1String("setting") ? settings_ : note_) << value;
        return;
    }
    if (keyword == QLatin1String("stem")) {
        Question q;
        q.line = line;
        q.stem = value;
        questions_ << q;
        return;
    }
    static const QStringList questionKeywords = {
        QStringLiteral("option"), QStringLiteral("right"), QStringLiteral("key"),
        QStringLiteral("explain"), QStringLiteral("figure")};
    if (!questionKeywords.contains(keyword)) {
        const QString known = QStringLiteral("id, version, setting, note, stem, option, right, key, explain or figure");
        fault(line, keyword.isEmpty()
                        ? Text::tr("malformed line: it does not start with a keyword and ':' (%1)").arg(known)
                        : Text::tr("malformed line: unknown keyword '%1' (expected %2)").arg(keyword, known));
        return;
    }
    if (questions_.isEmpty()) {
        fault(line, Text::tr("'%1:' stands before the first %2").arg(keyword, quoted("stem")));
        return;
    }
    const int qi = questions_.size() - 1;
    Question &q = questions_.last();
    if (keyword == QLatin1String("option") || keyword == QLatin1String("right")) {
        if (keyword == QLatin1String("right")) {
            q.rightOptions << q.options.size();
            q.rightLines << line;
        }
        q.options << value;
        q.optionLines << line;
    } else if (keyword == QLatin1String("key")) {
        if (q.hasKey)
            faultQ(qi, line, Text::tr("a second %1; a question has one key").arg(quoted("key")));
        q.key = value;
        q.hasKey = true;
    } else if (keyword == QLatin1String("explain")) {
        q.explain << value;
        q.explainLines << line;
    } else {  // figure
        if (q.figureLine != 0)
            faultQ(qi, line, Text::tr("a second 'figure:'; a question has one figure at most"));
        q.figure = value.trimmed();
        q.figureLine = line;
        if (q.figure.isEmpty())
            faultQ(qi, line, Text::tr("'figure:' without a file name"));
    }
}

// 'id:' and 'version:' stand once, before the first question.
bool Parser::headerOnce(int line, const QString &keyword, int *seenOn)
{
    if (!questions_.isEmpty()) {
        fault(line, Text::tr("'%1:' must stand before the first question").arg(keyword));
        return false;
    }
    if (*seenOn != 0) {
        fault(line, Text::tr("a second '%1:'; a bank has one %1 (the first is on line %2)").arg(keyword).arg(*seenOn));
        return false;
    }
    *seenOn = line;
    return true;
}

void Parser::check()
{
    if (settings_.size() != SettingsRows)
        fault(Text::tr("%1 settings rows; a bank needs exactly %2")
                  .arg(settings_.size()).arg(SettingsRows));
    Bank settingsOnly;
    settingsOnly.List2 = settings_;
    const bool copy = settingsOnly.SettingDigit(GuessCheck) == 1;
    const bool phraseMode = settingsOnly.SettingDigit(PhraseMode) == 1;

    const int n = questions_.size() + (copy ? 1 : 0);
    if (n < MinQuestions || n > MaxQuestions) {
        fault(copy ? Text::tr("%1 questions, %2 with the copy of the first one for the "
                                    "guess check; a test needs %3 to %4")
                         .arg(questions_.size()).arg(n).arg(MinQuestions).arg(MaxQuestions)
                   : Text::tr("%1 questions; a test needs %2 to %3")
                         .arg(questions_.size()).arg(MinQuestions).arg(MaxQuestions));
    }
    for (int qi = 0; qi < questions_.size(); ++qi)
        checkQuestion(qi, questions_[qi], phraseMode);
}

void Parser::checkQuestion(int qi, const Question &q, bool phraseMode)
{
    const int m = q.options.size();
    if (m < MinOptions || m > MaxOptions)
        faultQ(qi, q.line, m == 1 ? Text::tr("1 option; a question needs %1 to %2 options")
                                        .arg(QString::number(MinOptions), QString::number(MaxOptions))
                                  : Text::tr("%1 options; a question needs %2 to %3 options")
                                        .arg(QString::number(m), QString::number(MinOptions),
                                             QString::number(MaxOptions)));

    if (q.hasKey && !q.rightOptions.isEmpty()) {
        faultQ(qi, q.line, Text::tr("both %1 and a %2 option; give one of them").arg(quoted("key"), quoted("right")));
    } else if (!q.hasKey && q.rightOptions.isEmpty()) {
        faultQ(qi, q.line, Text::tr("no right answer; mark one option %1").arg(quoted("right")));
    } else if (q.rightOptions.size() > 1) {
        faultQ(qi, q.rightLines.at(1), Text::tr("%1 options are marked %2; exactly one may be")
                                           .arg(q.rightOptions.size()).arg(quoted("right")));
    } else {
        const QString key = q.hasKey ? q.key : q.options.at(q.rightOptions.first());
        const int matches = q.options.count(key);
        if (matches == 0)
            faultQ(qi, q.line, Text::tr("the key \"%1\" matches no option").arg(key));
        else if (matches > 1)
            faultQ(qi, q.line, Text::tr("the key \"%1\" matches %2 options; it must match one")
                                   .arg(key).arg(matches));
    }

    if (phraseMode && !q.stem.contains(QLatin1Char('_')))
        faultQ(qi, q.line, Text::tr("phrase mode is on, but the stem has no gap \"_\""));

    if (!q.figure.isEmpty())
        checkFigure(qi, q);
}

void Parser::checkFigure(int qi, const Question &q)
{
    const QString name = q.figure;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.'))) {
        faultQ(qi, q.figureLine, Text::tr("figure \"%1\": give a plain file name beside the bank file").arg(name));
        return;
    }
    const QString path = dir_ + QLatin1Char('/') + name;
    if (!figureThere(name)) {
        faultQ(qi, q.figureLine, Text::tr("figure \"%1\" is missing beside the bank file").arg(name));
        return;
    }
    if (checkFigure_ && !memory_) {
        if (const QString fault = checkFigure_(path); !fault.isEmpty()) {
            faultQ(qi, q.figureLine, Text::tr("figure \"%1\" %2").arg(name, fault));
            return;
        }
    }
    if (!result_.figureFiles.contains(name)) {
        result_.figureFiles << name;
        // Embedded too, for screens that show two pixels per pixel.
        const QString twice = doubleSizeName(name);
        if (figureThere(twice))
            result_.figureFiles << twice;
    }
}

void Parser::fill()
{
    Bank &bank = result_.bank;
    bank.List2 = settings_;
    bank.Text1 = note_;
    QStringList *key = bank.List1Mut(0);
    for (int qi = 0; qi < questions_.size(); ++qi) {
        const Question &q = questions_[qi];
        const int k = qi + 1;
        *key << (q.hasKey ? q.key : q.options.at(q.rightOptions.first()));
        QStringList *list = bank.List1Mut(k);
        list->clear();
        *list << q.stem << q.options;
        if (!q.explain.isEmpty())
            bank.obqsnenieRef(k) = q.explain;
        if (!q.figure.isEmpty())
            bank.setPicture1(k, prefix_ + q.figure);
        result_.lines << QuestionLines{q.line, q.optionLines, q.explainLines};
    }
    // Slots no question fills keep placeholders, so a teacher writes only
    // real questions.
    for (int k = questions_.size() + 1; k <= Bank::QuestionLists; ++k) {
        QStringList *list = bank.List1Mut(k);
        if (list->isEmpty())
            *list << QStringLiteral("List1(%1) - въпрос от теста").arg(k);
    }
    for (int k = 1; k <= Bank::Slots; ++k)
        if (bank.Obqsnenie(k).isEmpty())
            bank.obqsnenieRef(k) << explanationPlaceholder(k);
}

}  // namespace

bool isValidBankId(const QString &id)
{
    if (id.isEmpty() || id.size() > BankIdMaxLength)
        return false;
    if (id.front() < QLatin1Char('a') || id.front() > QLatin1Char('z') || id.back() == QLatin1Char('-'))
        return false;
    for (int i = 0; i < id.size(); ++i) {
        const QChar c = id.at(i);
        const bool letterOrDigit = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                                   || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        const bool singleHyphen = c == QLatin1Char('-') && id.at(i - 1) != QLatin1Char('-');
        if (!letterOrDigit && !singleHyphen)
            return false;
    }
    return true;
}

QString bankIdRule()
{
    return Text::tr("a test id: 1 to %1 characters, lowercase Latin letters and digits with "
                          "single '-' between them, starting with a letter").arg(BankIdMaxLength);
}

bool isValidBankVersion(const QString &version)
{
    static const QRegularExpression form(QStringLiteral("^(0|[1-9][0-9]{0,2})\\.(0|[1-9][0-9]{0,2})\\.(0|[1-9][0-9]{0,4})$"));
    const QRegularExpressionMatch m = form.match(version);
    return m.hasMatch() && m.captured(1).toInt() <= 255 && m.captured(2).toInt() <= 255
           && m.captured(3).toInt() <= 65535;
}

QString bankVersionRule()
{
    return Text::tr("a version X.Y.Z: X and Y from 0 to 255, Z from 0 to 65535, "
                    "without leading zeros (raise it for a mended test)");
}

QString bankIdOf(const LoadResult &loaded, const QString &bankPath, QString *fault)
{
    if (!loaded.id.isEmpty())
        return loaded.id;
    const QString folder = QFileInfo(QFileInfo(bankPath).absolutePath()).fileName();
    if (isValidBankId(folder))
        return folder;
    if (fault)
        *fault = Text::tr("%1: the bank has no 'id:' line and its folder name \"%2\" is not %3; "
                                "add a line 'id: NAME' before the first question")
                     .arg(QFileInfo(bankPath).fileName(), folder, bankIdRule());
    return QString();
}

LoadResult loadBank(const QString &fileName, const QByteArray &text,
                    const QString &figureDir, const QString &figurePrefix,
                    const FigureCheck &checkFigure)
{
    return Parser(fileName, figureDir, figurePrefix, checkFigure).run(text);
}

LoadResult loadBankFile(const QString &path, const FigureCheck &checkFigure)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LoadResult result;
        result.faults << Text::tr("%1: cannot be opened: %2").arg(info.fileName(), file.errorString());
        return result;
    }
    const QString dir = info.absolutePath();
    return loadBank(info.fileName(), file.read(MaxFileBytes + 1), dir, dir + QLatin1Char('/'),
                    checkFigure);
}

// The folder as the teacher's system writes it, so a Windows teacher can
// paste it into Explorer.
QStringList checkerFaultLines(const LoadResult &loaded, const QString &bankPath)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(bankPath).absolutePath());
    QStringList lines;
    for (const QString &fault : loaded.faults)
        lines << folder + QDir::separator() + fault;
    return lines;
}

LoadResult loadBankWithFigures(const QString &fileName, const QByteArray &text,
                               const FigureData &figures, const QString &figurePrefix)
{
    return Parser(fileName, QString(), figurePrefix, {}, &figures).run(text);
}

}  // namespace velk
