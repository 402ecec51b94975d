// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer targets for the readers of other tools' files, one per format
// (VELK_FUZZ_FORMAT): Aiken, GIFT and Moodle XML. A file from a platform is
// untrusted: any bytes must end in questions read or named as not
// importable, never a crash, a hang or a leak; a question the reader passes
// has a right option among its options; and its images, made into figures,
// fit the figure box.

#include "aiken.h"
#include "figurecheck.h"
#include "figures.h"
#include "gift.h"
#include "moodlexml.h"
#include "textcodec.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char *what)
{
    std::fprintf(stderr, "reader let through: %s\n", what);
    std::abort();
}

}  // namespace

// A GUI application, as the kit has: Qt reads HTML with fonts, and crashes
// without one (a Moodle file with <tt>).
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velk::interchange;
    if (size > (1 << 20))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const DecodedText text = decodeText(bytes);
#if VELK_FUZZ_FORMAT == 1
    const ForeignFile file = readAiken(text.text);
#elif VELK_FUZZ_FORMAT == 2
    const ForeignFile file = readGift(text.text);
#else
    const ForeignFile file = readMoodleXml(text.text.toUtf8());
#endif
    for (const ForeignQuestion &q : file.questions) {
        if (q.line < 1)
            broken("a question without its line");
        if (q.whyNot.isEmpty() && !q.options.isEmpty() && (q.right < 0 || q.right >= q.options.size()))
            broken("a right option outside the options");
        for (const ForeignImage &image : q.images) {
            const Figure figure = makeFigure(image, nullptr);
            if (figure.fault.isEmpty()
                && (figure.size.width() > velk::FigureMaxWidth || figure.size.height() > velk::FigureMaxHeight
                    || figure.size.isEmpty() || figure.bytes.isEmpty()))
                broken("a figure that does not fit the box");
        }
    }
    return 0;
}
