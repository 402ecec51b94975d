// SPDX-License-Identifier: GPL-3.0-or-later
#include "moodlexml.h"
#include "html.h"

#include <QCoreApplication>
#include <QUrl>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

namespace velk::interchange {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Import)
};

// A small tree of one <question>: enough for the few fields read.
struct Node {
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    std::vector<std::unique_ptr<Node>> children;

    const Node *child(QLatin1String n) const
    {
        for (const auto &c : children)
            if (c->name == n)
                return c.get();
        return nullptr;
    }
    QList<const Node *> all(QLatin1String n) const
    {
        QList<const Node *> out;
        for (const auto &c : children)
            if (c->name == n)
                out << c.get();
        return out;
    }
    QString attr(QLatin1String n) const { return attributes.value(n).toString(); }
    // The text of <n><text>...</text></n>.
    QString textOf(QLatin1String n) const
    {
        const Node *c = child(n);
        const Node *t = c ? c->child(QLatin1String("text")) : nullptr;
        return t ? t->text : QString();
    }
};

constexpr int MaxDepth = 32;

// Reads the element the reader stands on, to its end.
std::unique_ptr<Node> readTree(QXmlStreamReader &xml)
{
    auto root = std::make_unique<Node>();
    root->name = xml.name().toString();
    root->attributes = xml.attributes();
    std::vector<Node *> stack{root.get()};
    while (!stack.empty() && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (stack.size() >= MaxDepth) {
                xml.skipCurrentElement();
                continue;
            }
            auto node = std::make_unique<Node>();
            node->name = xml.name().toString();
            node->attributes = xml.attributes();
            Node *raw = node.get();
            stack.back()->children.push_back(std::move(node));
            stack.push_back(raw);
        } else if (xml.isEndElement()) {
            stack.pop_back();
        } else if (xml.isCharacters()) {
            stack.back()->text += xml.text();
        }
    }
    return root;
}

enum class Format { Html, Plain };

Format formatOf(const Node *n)
{
    const QString f = n ? n->attr(QLatin1String("format")) : QString();
    return f == QLatin1String("plain_text") || f == QLatin1String("markdown") ? Format::Plain : Format::Html;
}

QStringList linesOf(const QString &text, Format format, bool autoFormat)
{
    if (format == Format::Plain)
        return plainToLines(text);
    // Moodle's own auto-format keeps the line ends of the text as breaks.
    QString html = text;
    if (autoFormat)
        html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return htmlToLines(html);
}

QStringList fieldLines(const Node *field)
{
    if (!field)
        return {};
    const Node *t = field->child(QLatin1String("text"));
    return linesOf(t ? t->text : QString(), formatOf(field),
                   field->attr(QLatin1String("format")) == QLatin1String("moodle_auto_format"));
}

QString fieldText(const Node *field)
{
    return fieldLines(field).join(QLatin1Char(' '));
}

QString whyNotType(const QString &type)
{
    if (type == QLatin1String("shortanswer"))
        return Text::tr("a short-answer question");
    if (type == QLatin1String("numerical") || type.startsWith(QLatin1String("calculated")))
        return Text::tr("a numerical question");
    if (type == QLatin1String("matching") || type == QLatin1String("randomsamatch"))
        return Text::tr("a matching question");
    if (type == QLatin1String("essay"))
        return Text::tr("an essay question");
    if (type == QLatin1String("cloze") || type == QLatin1String("multianswer"))
        return Text::tr("an embedded-answers (cloze) question");
    if (type == QLatin1String("description"))
        return Text::tr("a text without answers (a description), not a question");
    return Text::tr("a question of type \"%1\"").arg(type);
}

void readQuestion(ForeignQuestion &q, const Node &node)
{
    const QString type = node.attr(QLatin1String("type"));
    q.name = node.textOf(QLatin1String("name")).simplified();
    const Node *questionText = node.child(QLatin1String("questiontext"));
    const Node *textNode = questionText ? questionText->child(QLatin1String("text")) : nullptr;
    QString html = textNode ? textNode->text : QString();

    // Its images: the <img> tags of the text, with the files they name.
    QString withoutImages;
    const QList<ImageTag> tags = imageTags(html, &withoutImages);
    QList<ForeignImage> files;
    for (const Node *f : questionText ? questionText->all(QLatin1String("file")) : QList<const Node *>())
        files << ForeignImage{f->attr(QLatin1String("name")), QByteArray::fromBase64(f->text.toLatin1())};
    for (const ImageTag &tag : tags) {
        QString name = tag.source;
        if (!name.startsWith(QLatin1String("@@PLUGINFILE@@/")))
            continue;
        name = QUrl::fromPercentEncoding(name.mid(15).toUtf8());
        for (qsizetype i = 0; i < files.size(); ++i)
            if (files.at(i).name == name) {
                ForeignImage image = files.takeAt(i);
                image.width = tag.width;
                image.height = tag.height;
                q.images << image;
                break;
            }
    }
    q.images << files;   // files no tag shows: each is still named
    // Older files: <image>name</image><image_base64>...</image_base64>.
    if (const Node *old = node.child(QLatin1String("image_base64")); old && !old->text.trimmed().isEmpty()) {
        QString name = node.child(QLatin1String("image")) ? node.child(QLatin1String("image"))->text.trimmed() : QString();
        name = name.section(QLatin1Char('/'), -1);
        q.images << ForeignImage{name.isEmpty() ? QStringLiteral("image") : name,
                                 QByteArray::fromBase64(old->text.toLatin1())};
    }

    const Format format = formatOf(questionText);
    q.stem = linesOf(withoutImages, format,
                     questionText && questionText->attr(QLatin1String("format")) == QLatin1String("moodle_auto_format"))
                 .join(QLatin1Char(' '));
    if (q.name.isEmpty())
        q.name = nameFromText(q.stem);
    q.explain = fieldLines(node.child(QLatin1String("generalfeedback")));
    q.missingWord = q.stem.contains(QLatin1String("___"));

    if (type == QLatin1String("truefalse")) {
        q.options = {QStringLiteral("Вярно"), QStringLiteral("Невярно")};
        int rightCount = 0;
        for (const Node *a : node.all(QLatin1String("answer"))) {
            const Node *t = a->child(QLatin1String("text"));
            const QString value = (t ? t->text : QString()).trimmed().toLower();
            const int index = value == QLatin1String("true") ? 0 : value == QLatin1String("false") ? 1 : -1;
            if (index < 0)
                continue;
            if (a->attr(QLatin1String("fraction")).toDouble() >= 100) {
                q.right = index;
                ++rightCount;
            }
            const QString fb = fieldText(a->child(QLatin1String("feedback")));
            if (!fb.isEmpty())
                q.optionFeedback << qMakePair(index, fb);
        }
        if (rightCount != 1) {
            q.right = -1;
            q.whyNot = Text::tr("no single right answer");
        }
        return;
    }
    if (type != QLatin1String("multichoice")) {
        q.whyNot = whyNotType(type);
        return;
    }
    const QString single = node.child(QLatin1String("single")) ? node.child(QLatin1String("single"))->text.trimmed()
                                                               : QStringLiteral("true");
    if (single == QLatin1String("false") || single == QLatin1String("0")) {
        q.whyNot = Text::tr("a question with several right answers");
        return;
    }
    int rightCount = 0;
    for (const Node *a : node.all(QLatin1String("answer"))) {
        if (a->attr(QLatin1String("fraction")).toDouble() >= 100) {
            q.right = int(q.options.size());
            ++rightCount;
        }
        q.options << fieldText(a);
        const QString fb = fieldText(a->child(QLatin1String("feedback")));
        if (!fb.isEmpty())
            q.optionFeedback << qMakePair(int(q.options.size()) - 1, fb);
    }
    if (rightCount != 1) {
        q.right = -1;
        q.whyNot = Text::tr("no single right answer");
    }
}

}  // namespace

bool looksLikeXml(const QString &text)
{
    const QString start = text.left(200).trimmed();
    return start.startsWith(QLatin1String("<?xml")) || start.startsWith(QLatin1String("<quiz"));
}

ForeignFile readMoodleXml(const QByteArray &utf8)
{
    ForeignFile file;
    QXmlStreamReader xml(utf8);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("question"))
            continue;
        const int line = int(xml.lineNumber());
        const std::unique_ptr<Node> node = readTree(xml);
        if (xml.hasError())
            break;   // the question the fault cut off is named by the fault line
        if (node->attr(QLatin1String("type")) == QLatin1String("category")) {
            QString path = node->textOf(QLatin1String("category"));
            path.replace(QLatin1String("//"), QString(QChar(0xE000)));
            file.title = path.section(QLatin1Char('/'), -1).replace(QChar(0xE000), QLatin1Char('/')).trimmed();
            continue;
        }
        ForeignQuestion q;
        q.line = line;
        readQuestion(q, *node);
        file.questions << q;
    }
    if (xml.hasError())
        file.faults << Text::tr("line %1: the XML is broken: %2").arg(QString::number(xml.lineNumber()), xml.errorString());
    return file;
}

}  // namespace velk::interchange
