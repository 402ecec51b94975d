// SPDX-License-Identifier: GPL-3.0-or-later
// makeTest: checks the bank once, then makes each file asked for into a
// temporary file beside its final name; the files that were made whole are
// renamed into place at the end, so no file is ever left half-written.

#include "kit_files.h"
#include "maker.h"
#include "msi_writer.h"
#include "outputs.h"
#include "preparetest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <memory>
#include <vector>

namespace velk::maker {

QString msiFileName(const PreparedTest &test)
{
    return test.program + QStringLiteral("-x64.msi");
}

QString sheetFileName(const PreparedTest &test)
{
    return QStringLiteral("само-за-учителя/%1-отговори.pdf").arg(test.program);
}

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Maker)
};

// A file being made: its bytes go to a temporary file in the target
// folder, which becomes the file only when every byte is there.
struct Pending {
    Output kind;
    QString path;
    std::unique_ptr<QTemporaryFile> temp;
    QString tempPath;   // once the temporary file is let go; removed unless renamed

    Pending(Output k, const QString &p) : kind(k), path(p) {}
    Pending(Pending &&) = default;
    Pending &operator=(Pending &&) = default;
    ~Pending()
    {
        if (!tempPath.isEmpty())
            QFile::remove(tempPath);
    }
    // Windows renames or replaces no file that is open, and
    // QTemporaryFile::close() keeps its handle open: the object goes, its
    // file stays under its name.
    void letGo()
    {
        if (!temp)
            return;
        tempPath = temp->fileName();
        temp->setAutoRemove(false);
        temp.reset();
    }
};

std::unique_ptr<QTemporaryFile> tempBeside(const QString &path, QString *fault)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.path())) {
        *fault = Text::tr("%1: the folder cannot be made").arg(QDir::toNativeSeparators(info.path()));
        return {};
    }
    auto temp = std::make_unique<QTemporaryFile>(info.path() + QStringLiteral("/.") + info.fileName()
                                                 + QStringLiteral(".XXXXXX"));
    if (!temp->open()) {
        *fault = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), temp->errorString());
        return {};
    }
    return temp;
}

QString stepName(Output kind)
{
    switch (kind) {
    case Output::Deb: return Text::tr("package for Debian");
    case Output::Zip: return Text::tr("archive for Windows");
    case Output::Msi: return Text::tr("installer for Windows");
    case Output::Sheet: return Text::tr("sheet for the teacher");
    }
    return {};
}

// Whether the file is written by its path rather than into the open
// temporary file.
bool writtenByPath(Output kind)
{
    return kind == Output::Msi || kind == Output::Sheet;
}

// One file into the temporary file `temp`, or to `tempPath` for those
// written by their path; false with `fault` set.
bool makeOne(Output kind, const PreparedTest &test, const KitFiles &kit, const KitDates &dates,
             QTemporaryFile *temp, const QString &tempPath, QString *fault)
{
    switch (kind) {
    case Output::Deb:
        return writeDeb(test, kit, dates, temp, fault);
    case Output::Zip:
        if (!QFileInfo(kit.windowsProgram()).isFile()) {
            *fault = Text::tr("no Windows zip: the kit has no Windows program (%1)")
                         .arg(QDir::toNativeSeparators(kit.windowsProgram()));
            return false;
        }
        return writeWindowsZip(test, kit, dates, temp, fault);
    case Output::Msi: {
        if (!QFileInfo(kit.templateMsi()).isFile()) {
            *fault = Text::tr("no Windows installer: the kit has no Windows program (%1)")
                         .arg(QDir::toNativeSeparators(kit.templateMsi()));
            return false;
        }
        const MsiTest msi{test.id, test.program, test.title, test.version, test.bankFile};
        return writeMsi(kit.templateMsi(), msi, tempPath, fault);
    }
    case Output::Sheet:
        return writeSheet(test, dates.time, tempPath, fault);
    }
    return false;
}

bool renameOver(const QString &from, const QString &to, QString *fault)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()), error);
    if (error)
        *fault = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(to), QString::fromLocal8Bit(error.message()));
    return !error;
}

}  // namespace

MakeResult makeTest(const QString &bankPath, const QString &outDir, Outputs which, const Kit &kit,
                    const Progress &progress)
{
    MakeResult result;
    QList<Output> kinds;
    for (Output kind : {Output::Deb, Output::Zip, Output::Msi, Output::Sheet})
        if (which.testFlag(kind))
            kinds << kind;
    const int total = int(kinds.size()) + 1;
    if (progress)
        progress(0, total, Text::tr("checking the bank"));
    const PreparedTest test = prepareTest(bankPath);
    if (!test.ok()) {
        result.faults = test.faults;
        return result;
    }
    const KitFiles files{kit.dir};
    if (!QFileInfo(kit.dir).isDir()) {
        result.faults << Text::tr("there is no kit at %1 (VELK_KIT_DIR names another)")
                             .arg(QDir::toNativeSeparators(kit.dir));
        return result;
    }
    KitDates dates;
    QString fault;
    if (!readKitDates(files, &dates, &fault)) {
        result.faults << fault;
        return result;
    }

    const QDir out(outDir);
    std::vector<Pending> made;
    for (int i = 0; i < kinds.size(); ++i) {
        const Output kind = kinds.at(i);
        if (progress)
            progress(i + 1, total, stepName(kind));
        QString name;
        switch (kind) {
        case Output::Deb: name = debFileName(test); break;
        case Output::Zip: name = zipFileName(test); break;
        case Output::Msi: name = msiFileName(test); break;
        case Output::Sheet: name = sheetFileName(test); break;
        }
        Pending p(kind, QDir::cleanPath(out.absoluteFilePath(name)));
        fault.clear();
        p.temp = tempBeside(p.path, &fault);
        if (p.temp && writtenByPath(kind))
            p.letGo();
        if ((p.temp || !p.tempPath.isEmpty())
            && makeOne(kind, test, files, dates, p.temp.get(), p.tempPath, &fault)
            && (!p.temp || p.temp->flush()))
            made.push_back(std::move(p));
        else
            result.faults << (fault.isEmpty() ? Text::tr("%1: not written").arg(name) : fault);
    }
    for (Pending &p : made) {
        p.letGo();
        fault.clear();
        // A temporary file is the owner's alone; the made file is for everyone to read.
        QFile::setPermissions(p.tempPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                              | QFile::ReadOther);
        if (renameOver(p.tempPath, p.path, &fault)) {
            p.tempPath.clear();
            result.files.append({p.kind, p.path, QFileInfo(p.path).size()});
        } else {
            result.faults << fault;
        }
    }
    if (progress)
        progress(total, total, QString());
    return result;
}

}  // namespace velk::maker
