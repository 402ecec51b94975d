// SPDX-License-Identifier: GPL-3.0-or-later
// A test's Debian package: the kit's program as /usr/bin/velk-<id>, its
// bank file in /usr/share/velk-<id>/, and the menu entry, metainfo, icons,
// manual page and documents filled in from the kit's templates, as a
// package built by dpkg-deb holds them.

#include "archive_out.h"
#include "outputs.h"
#include "bankpack.h"
#include "preparetest.h"

#include <QCoreApplication>
#include <QCryptographicHash>

namespace velk::maker {

QString debFileName(const PreparedTest &test)
{
    return QStringLiteral("%1_%2_amd64.deb").arg(test.program, test.version);
}

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Maker)
};


// dpkg's own measure: each file rounded up to whole KiB, each folder one.
qint64 installedKiB(const QList<ArchiveEntry> &files)
{
    qint64 kib = 0;
    for (const ArchiveEntry &e : files)
        kib += e.isFolder() ? 1 : (e.data.size() + 1023) / 1024;
    return kib;
}

}  // namespace

bool writeDeb(const PreparedTest &test, const KitFiles &kit, const KitDates &dates, QIODevice *out,
              QString *fault)
{
    QMap<QString, QString> values = templateValues(test, dates);
    const QString package = test.program;
    const QString appId = values.value(QStringLiteral("VELK_APP_ID"));
    QList<ArchiveEntry> files;
    auto add = [&](const QString &path, const QByteArray &data, int mode = 0644) {
        files.append({QStringLiteral("./usr/") + path, data, {}, mode});
        return !data.isEmpty();
    };
    auto fill = [&](const QString &name) { return filledTemplate(kit, name, values, fault); };
    auto gzip = [&](const QByteArray &data) { return data.isEmpty() ? data : gzipBytes(data, fault); };
    auto kitFile = [&](const QString &name) { return readKitFile(kit.templateFile(name), fault); };
    const QString doc = QStringLiteral("share/doc/") + package;
    const QString icons = QStringLiteral("share/icons/hicolor/");
    if (!add(QStringLiteral("bin/") + package, readKitFile(kit.linuxProgram(), fault), 0755)
        || !add(QStringLiteral("share/%1/%2").arg(package, bankFileName(package)), test.bankFile)
        || !add(QStringLiteral("share/applications/%1.desktop").arg(appId), fill(QStringLiteral("test.desktop.in")))
        || !add(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(appId), fill(QStringLiteral("test.metainfo.xml.in")))
        || !add(icons + QStringLiteral("16x16/apps/%1.png").arg(package), kitFile(QStringLiteral("velk-16.png")))
        || !add(icons + QStringLiteral("32x32/apps/%1.png").arg(package), kitFile(QStringLiteral("velk-32.png")))
        || !add(icons + QStringLiteral("scalable/apps/%1.svg").arg(package), kitFile(QStringLiteral("velk.svg")))
        || !add(QStringLiteral("share/man/man1/%1.1.gz").arg(package), gzip(fill(QStringLiteral("test.1.in"))))
        || !add(doc + QStringLiteral("/copyright"), kitFile(QStringLiteral("copyright")))
        || !add(doc + QStringLiteral("/changelog.gz"), gzip(fill(QStringLiteral("changelog.in"))))) {
        if (fault->isEmpty())
            *fault = Text::tr("%1: empty").arg(files.constLast().path);
        return false;
    }

    QByteArray md5sums;
    sortEntries(&files);
    for (const ArchiveEntry &e : files)
        md5sums += QCryptographicHash::hash(e.data, QCryptographicHash::Md5).toHex() + "  "
                   + e.path.mid(2).toUtf8() + '\n';
    addParentFolders(&files, QStringLiteral("./"));
    files.append({QStringLiteral("./"), {}, {}, 0755});
    sortEntries(&files);

    const QByteArray depends = readKitFile(kit.linuxDepends(), fault).trimmed();
    if (depends.isEmpty()) {
        if (fault->isEmpty())
            *fault = Text::tr("the kit's linux/depends is empty");
        return false;
    }
    values.insert(QStringLiteral("VELK_DEPENDS"), QString::fromUtf8(depends));
    // The root folder is no part of what dpkg counts.
    values.insert(QStringLiteral("VELK_INSTALLED_SIZE"), QString::number(installedKiB(files) - 1));
    const QByteArray control = fill(QStringLiteral("control.in"));
    if (control.isEmpty())
        return false;

    QList<ArchiveEntry> controlFiles = {{QStringLiteral("./"), {}, {}, 0755},
                                        {QStringLiteral("./control"), control, {}, 0644},
                                        {QStringLiteral("./md5sums"), md5sums, {}, 0644}};
    const QByteArray controlTar = tarBytes(controlFiles, TarFilter::Gzip, dates.time, fault);
    if (controlTar.isEmpty())
        return false;
    const QByteArray dataTar = tarBytes(files, TarFilter::Xz, dates.time, fault);
    if (dataTar.isEmpty())
        return false;
    const QByteArray deb = arBytes({{QStringLiteral("debian-binary"), "2.0\n", {}, 0644},
                                    {QStringLiteral("control.tar.gz"), controlTar, {}, 0644},
                                    {QStringLiteral("data.tar.xz"), dataTar, {}, 0644}},
                                   dates.time, fault);
    if (deb.isEmpty())
        return false;
    if (out->write(deb) != deb.size()) {
        *fault = out->errorString();
        return false;
    }
    return true;
}

}  // namespace velk::maker
