// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcodec.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace velk::interchange {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Import)
};

}  // namespace

DecodedText decodeText(const QByteArray &bytes)
{
    DecodedText result;
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF")) {
        result.encoding = Encoding::Utf8Bom;
        body = body.sliced(3);
    }
    auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(body);
    // A file with the mark says it is UTF-8: a broken byte in it is
    // shown as such rather than the whole file read as Cyrillic.
    if (!utf8.hasError() || result.encoding == Encoding::Utf8Bom) {
        result.text = text;
        return result;
    }
    // Qt's own codec for it (ICU).
    auto cp1251 = QStringDecoder("windows-1251");
    result.encoding = Encoding::Windows1251;
    result.text = cp1251(bytes);
    return result;
}

QString encodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: return Text::tr("UTF-8");
    case Encoding::Utf8Bom: return Text::tr("UTF-8 with a byte-order mark");
    case Encoding::Windows1251: return Text::tr("Windows-1251 (Cyrillic)");
    }
    return QString();
}

}  // namespace velk::interchange
