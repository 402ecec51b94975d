// SPDX-License-Identifier: GPL-3.0-or-later
// A test's Windows zip: one folder velk-<id>/ that runs where it is
// unpacked. The kit's program velk.exe becomes velk-<id>.exe, the bank file
// goes beside it, every other file of the kit's Windows program (DLLs,
// plug-in folders, licences) comes as it is, and a README for the school.

#include "archive_out.h"
#include "outputs.h"
#include "bankpack.h"
#include "preparetest.h"

#include <QDirIterator>

namespace velk::maker {

QString zipFileName(const PreparedTest &test)
{
    return test.program + QStringLiteral("-windows-x86_64.zip");
}

namespace {

// The README as Notepad shows Cyrillic text: a byte order mark and Windows
// line ends; the template's '#' lines are notes for us.
QByteArray readme(const KitFiles &kit, const QMap<QString, QString> &values, QString *fault)
{
    const QByteArray filled = filledTemplate(kit, QStringLiteral("README-windows.txt"), values, fault);
    if (filled.isEmpty())
        return {};
    QByteArray out = "\xef\xbb\xbf";
    for (const QByteArray &line : filled.split('\n')) {
        if (!line.startsWith('#'))
            out += line + "\r\n";
    }
    // split() gives an empty last piece after the final line end.
    if (filled.endsWith('\n'))
        out.chop(2);
    return out;
}

}  // namespace

bool writeWindowsZip(const PreparedTest &test, const KitFiles &kit, const KitDates &dates, QIODevice *out,
                     QString *fault)
{
    const QString folder = test.program + QLatin1Char('/');
    const QString programDir = kit.windowsProgramDir();
    QList<ArchiveEntry> entries;
    QDirIterator it(programDir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(programDir.size() + 1);
        if (it.fileInfo().isDir()) {
            entries.append({folder + relative + QLatin1Char('/'), {}, {}, 0755});
        } else if (relative == QLatin1String("velk.exe")) {
            entries.append({folder + test.program + QStringLiteral(".exe"), {}, path, 0755});
        } else if (relative == QLatin1String("README.txt") || relative.endsWith(QLatin1String(".bank"))) {
            // The test's own are added below.
        } else {
            entries.append({folder + relative, {}, path, 0644});
        }
    }
    const QByteArray text = readme(kit, templateValues(test, dates), fault);
    if (text.isEmpty())
        return false;
    entries.append({folder + QStringLiteral("README.txt"), text, {}, 0644});
    entries.append({folder + bankFileName(test.program), test.bankFile, {}, 0644});
    entries.append({folder, {}, {}, 0755});
    sortEntries(&entries);
    return writeZip(out, entries, dates.time, fault);
}

}  // namespace velk::maker
