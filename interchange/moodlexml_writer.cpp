// SPDX-License-Identifier: GPL-3.0-or-later
#include "moodlexml.h"
#include "html.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>
#include <QXmlStreamWriter>

namespace velk::interchange {

namespace {

void textElement(QXmlStreamWriter &xml, const QString &element, const QString &format, const QString &text)
{
    xml.writeStartElement(element);
    if (!format.isEmpty())
        xml.writeAttribute(QStringLiteral("format"), format);
    xml.writeTextElement(QStringLiteral("text"), text);
    xml.writeEndElement();
}

QString pluginFile(const QString &name)
{
    return QStringLiteral("@@PLUGINFILE@@/") + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

}  // namespace

QByteArray writeMoodleXml(const ForeignFile &file)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    if (!file.title.isEmpty()) {
        QString title = file.title;
        title.replace(QLatin1Char('/'), QLatin1String("//"));
        xml.writeStartElement(QStringLiteral("question"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
        textElement(xml, QStringLiteral("category"), QString(), QStringLiteral("$course$/top/") + title);
        xml.writeEndElement();
    }
    for (const ForeignQuestion &q : file.questions) {
        xml.writeStartElement(QStringLiteral("question"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("multichoice"));
        textElement(xml, QStringLiteral("name"), QString(), q.name);

        QString html = QStringLiteral("<p>%1</p>").arg(q.stem.toHtmlEscaped());
        if (!q.images.isEmpty()) {
            const ForeignImage &figure = q.images.first();
            QBuffer buffer;
            buffer.setData(figure.bytes);
            const QSize size = QImageReader(&buffer).size();
            QString img = QStringLiteral("<img src=\"%1\"").arg(pluginFile(figure.name));
            if (q.images.size() > 1)
                img += QStringLiteral(" srcset=\"%1 2x\"").arg(pluginFile(q.images.at(1).name));
            if (size.isValid())
                img += QStringLiteral(" width=\"%1\" height=\"%2\"").arg(size.width()).arg(size.height());
            html += QStringLiteral("<p>%1 alt=\"\"></p>").arg(img);
        }
        xml.writeStartElement(QStringLiteral("questiontext"));
        xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
        xml.writeTextElement(QStringLiteral("text"), html);
        for (const ForeignImage &image : q.images) {
            xml.writeStartElement(QStringLiteral("file"));
            xml.writeAttribute(QStringLiteral("name"), image.name);
            xml.writeAttribute(QStringLiteral("path"), QStringLiteral("/"));
            xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
            xml.writeCharacters(QString::fromLatin1(image.bytes.toBase64()));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        textElement(xml, QStringLiteral("generalfeedback"), QStringLiteral("html"), linesToHtml(q.explain));
        xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("single"), QStringLiteral("true"));
        // The pupil's program shuffles the options at every start too.
        xml.writeTextElement(QStringLiteral("shuffleanswers"), QStringLiteral("true"));
        xml.writeTextElement(QStringLiteral("answernumbering"), QStringLiteral("abc"));
        for (int i = 0; i < q.options.size(); ++i) {
            xml.writeStartElement(QStringLiteral("answer"));
            xml.writeAttribute(QStringLiteral("fraction"), i == q.right ? QStringLiteral("100") : QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
            xml.writeTextElement(QStringLiteral("text"), q.options.at(i).toHtmlEscaped());
            textElement(xml, QStringLiteral("feedback"), QStringLiteral("html"), QString());
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

}  // namespace velk::interchange
