// SPDX-License-Identifier: GPL-3.0-or-later
// A test's Windows Installer package from the kit's template: a copy of the
// template with the test's codes, version, texts and program name, and its
// bank file added with its own component, file, media row and cabinet.
#include "msi_writer.h"

#include "bankfile.h"
#include "msi_database.h"
#include "msi_names.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <filesystem>

namespace velk::maker {
namespace {

using msi::Database;

const QString Publisher = QStringLiteral("ВЕЛК");
const QString Downgrade = QStringLiteral("На този компютър вече има по-нова версия на теста.");
// Keys the template gives to what each test fills in.
const QString ProgramFile = QStringLiteral("Program");
const QString ShortcutKey = QStringLiteral("MenuShortcut");
const QString FeatureKey = QStringLiteral("Test");
const QString DowngradeCondition = QStringLiteral("NOT WIX_DOWNGRADE_DETECTED");
// The bank's component and file; the file's key is its name in the cabinet.
const QString BankKey = QStringLiteral("Bank");
const QString BankCabinet = QStringLiteral("bank.cab");
// msidbComponentAttributes64bit, msidbFileAttributesCompressed
constexpr int Component64 = 256;
constexpr int FileCompressed = 512;
// 2000-01-01 00:00 UTC as a FILETIME: the package's dates, never the clock.
constexpr quint64 FixedTime = 125911584000000000ULL;

std::filesystem::path fsPath(const QString &path)
{
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// The file being written, removed unless it was renamed onto the target.
struct PartFile {
    QString path;
    ~PartFile()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

bool checkTest(const MsiTest &test, QString *fault)
{
    if (!isValidBankId(test.id)) {
        *fault = QStringLiteral("\"%1\" is no test id").arg(test.id);
        return false;
    }
    static const QRegularExpression program(QStringLiteral("^[a-z0-9][a-z0-9-]*$"));
    if (!program.match(test.program).hasMatch()) {
        *fault = QStringLiteral("\"%1\" is no program name").arg(test.program);
        return false;
    }
    static const QRegularExpression version(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,5})$"));
    const auto m = version.match(test.version);
    if (!m.hasMatch() || m.captured(1).toInt() > 255 || m.captured(2).toInt() > 255
        || m.captured(3).toInt() > 65535) {
        *fault = QStringLiteral("\"%1\" is no package version (X.Y.Z, X and Y up to 255, Z up to 65535)")
                     .arg(test.version);
        return false;
    }
    if (test.title.trimmed().isEmpty()) {
        *fault = QStringLiteral("the test has no title");
        return false;
    }
    return true;
}

// Fills in one test's rows; the database is a copy of the template.
class Filler {
public:
    Filler(Database &db, const MsiTest &test, const QString &title, const QString &packageCode,
           const QString &workDir)
        : db_(db), test_(test), title_(title), packageCode_(packageCode), workDir_(workDir)
    {
    }

    bool run(QString *fault)
    {
        fault_ = fault;
        // Strings outside ASCII go in only once the code page is set.
        return db_.setCodepage(1251, fault) && properties() && upgrades() && texts() && folders()
               && components() && bank() && summary() && db_.commit(fault);
    }

private:
    bool select(const QString &sql, QList<QStringList> *rows) { return db_.select(sql, rows, fault_); }
    bool exec(const QString &sql, const QVariantList &values) { return db_.execute(sql, values, fault_); }
    bool fail(const QString &why)
    {
        *fault_ = QStringLiteral("the template is not a test's installer: %1").arg(why);
        return false;
    }
    // Sets `column` of the one row of `table` whose `keyColumn` is `key`.
    bool set(const QString &table, const QString &keyColumn, const QString &key, const QString &column,
             const QVariant &value)
    {
        QList<QStringList> rows;
        if (!select(QStringLiteral("SELECT `%1` FROM `%2` WHERE `%1` = '%3'").arg(keyColumn, table, key),
                    &rows))
            return false;
        if (rows.size() != 1)
            return fail(QStringLiteral("no row %1 in %2").arg(key, table));
        return exec(QStringLiteral("UPDATE `%1` SET `%2` = ? WHERE `%3` = ?").arg(table, column, keyColumn),
                    {value, key});
    }

    bool properties()
    {
        QList<QStringList> rows;
        if (!select(QStringLiteral("SELECT `Value` FROM `Property` WHERE `Property` = 'ProductVersion'"), &rows))
            return false;
        if (rows.size() != 1)
            return fail(QStringLiteral("no ProductVersion"));
        templateVersion_ = rows.first().first();
        const QList<QPair<QString, QString>> values = {
            {QStringLiteral("ProductCode"), msi::productCode(test_.id, test_.version)},
            {QStringLiteral("UpgradeCode"), msi::upgradeCode(test_.id)},
            {QStringLiteral("ProductVersion"), test_.version},
            {QStringLiteral("ProductName"), title_},
            {QStringLiteral("Manufacturer"), Publisher},
        };
        for (const auto &[name, value] : values) {
            if (!set(QStringLiteral("Property"), QStringLiteral("Property"), name, QStringLiteral("Value"), value))
                return false;
        }
        return true;
    }

    // The upgrade rows find older versions of the same test (to replace
    // them) and newer ones (to stop). Their code and version are keys, so
    // the rows are taken out and put in again.
    bool upgrades()
    {
        QList<QStringList> rows;
        const QString columns = QStringLiteral(
            "`UpgradeCode`, `VersionMin`, `VersionMax`, `Language`, `Attributes`, `Remove`, `ActionProperty`");
        if (!select(QStringLiteral("SELECT %1 FROM `Upgrade`").arg(columns), &rows))
            return false;
        if (rows.isEmpty())
            return fail(QStringLiteral("no Upgrade rows"));
        // libmsi's DELETE skips a row after each one it takes out: again
        // until none is left.
        for (QList<QStringList> left = rows; !left.isEmpty();) {
            if (!exec(QStringLiteral("DELETE FROM `Upgrade`"), {})
                || !select(QStringLiteral("SELECT `UpgradeCode` FROM `Upgrade`"), &left))
                return false;
        }
        const auto version = [this](const QString &v) -> QVariant {
            if (v.isEmpty())
                return QVariant();
            return v == templateVersion_ ? test_.version : v;
        };
        const auto text = [](const QString &v) { return v.isEmpty() ? QVariant() : QVariant(v); };
        for (const QStringList &r : rows) {
            if (!exec(QStringLiteral("INSERT INTO `Upgrade` (%1) VALUES (?, ?, ?, ?, ?, ?, ?)").arg(columns),
                      {msi::upgradeCode(test_.id), version(r[1]), version(r[2]), text(r[3]), r[4].toInt(),
                       text(r[5]), r[6]}))
                return false;
        }
        return true;
    }

    bool texts()
    {
        return set(QStringLiteral("Shortcut"), QStringLiteral("Shortcut"), ShortcutKey, QStringLiteral("Name"),
                   msi::shortcutName(title_, test_.id))
               && set(QStringLiteral("Shortcut"), QStringLiteral("Shortcut"), ShortcutKey,
                      QStringLiteral("Description"), title_)
               && set(QStringLiteral("Feature"), QStringLiteral("Feature"), FeatureKey, QStringLiteral("Title"),
                      title_)
               && set(QStringLiteral("LaunchCondition"), QStringLiteral("Condition"), DowngradeCondition,
                      QStringLiteral("Description"), Downgrade);
    }

    // The install folder is named after the test, the program after its
    // bank file.
    bool folders()
    {
        QList<QStringList> rows;
        if (!select(QStringLiteral("SELECT `Directory`, `Directory_Parent`, `DefaultDir` FROM `Directory`"), &rows))
            return false;
        for (const QStringList &r : rows)
            directories_.insert(r[0], {r[1], msi::longName(r[2])});
        if (!directories_.contains(QStringLiteral("INSTALLDIR")))
            return fail(QStringLiteral("no INSTALLDIR"));
        // Short names of the other tests' folders are no concern: each
        // long name is unique.
        if (!set(QStringLiteral("Directory"), QStringLiteral("Directory"), QStringLiteral("INSTALLDIR"),
                 QStringLiteral("DefaultDir"), msi::fileNameColumn(test_.id, {})))
            return false;
        if (!select(QStringLiteral("SELECT `File`, `Component_`, `FileName`, `Sequence` FROM `File`"), &rows))
            return false;
        for (const QStringList &r : rows) {
            files_.insert(r[0], {r[1], msi::longName(r[2])});
            lastSequence_ = qMax(lastSequence_, r[3].toInt());
        }
        if (!files_.contains(ProgramFile))
            return fail(QStringLiteral("no program file"));
        const QString exe = test_.program + QStringLiteral(".exe");
        files_[ProgramFile].second = exe;
        QSet<QString> taken;
        return shortNamesIn(QStringLiteral("INSTALLDIR"), &taken)
               && set(QStringLiteral("File"), QStringLiteral("File"), ProgramFile, QStringLiteral("FileName"),
                      msi::fileNameColumn(exe, taken));
    }

    // The short names of the files in a folder, as taken.
    bool shortNamesIn(const QString &directory, QSet<QString> *taken)
    {
        QList<QStringList> rows;
        if (!select(QStringLiteral("SELECT `File`.`FileName` FROM `File`, `Component` WHERE "
                                   "`File`.`Component_` = `Component`.`Component` AND "
                                   "`Component`.`Directory_` = '%1'").arg(directory), &rows))
            return false;
        for (const QStringList &r : rows)
            taken->insert(r[0].section(QLatin1Char('|'), 0, 0).toUpper());
        return true;
    }

    // The folder's path below the install folder, "" for itself; empty
    // with `inside` false for a folder elsewhere.
    QString relativePath(QString directory, bool *inside) const
    {
        QStringList parts;
        *inside = true;
        while (directory != QLatin1String("INSTALLDIR")) {
            if (!directories_.contains(directory) || parts.size() > directories_.size()) {
                *inside = false;
                return QString();
            }
            parts.prepend(directories_[directory].second);
            directory = directories_[directory].first;
        }
        return parts.join(QLatin1Char('/'));
    }

    // Each component gets a code of this test: a component shared by two
    // products is installed once and removed with the last of them, so
    // two tests beside each other would break. The code comes from the
    // test and the key file's (or the folder's) path below the install
    // folder.
    bool components()
    {
        QList<QStringList> rows;
        if (!select(QStringLiteral("SELECT `Component`, `Directory_`, `KeyPath` FROM `Component`"), &rows))
            return false;
        for (const QStringList &r : rows) {
            QStringList parts{test_.id};
            bool inside = false;
            const QString folder = relativePath(r[1], &inside);
            if (!r[2].isEmpty()) {
                if (!files_.contains(r[2]) || !inside)
                    return fail(QStringLiteral("the component %1 has no file of its own").arg(r[0]));
                const QString name = files_[r[2]].second;
                parts << QStringLiteral("file") << (folder.isEmpty() ? name : folder + QLatin1Char('/') + name);
            } else if (r[1] == QLatin1String("VELKFOLDER")) {
                parts << QStringLiteral("velk-folder");
            } else if (inside) {
                parts << QStringLiteral("folder") << folder;
            } else {
                return fail(QStringLiteral("the component %1 is outside the install folder").arg(r[0]));
            }
            if (!set(QStringLiteral("Component"), QStringLiteral("Component"), r[0], QStringLiteral("ComponentId"),
                     msi::code(parts)))
                return false;
        }
        return true;
    }

    // The bank file beside the program, in a cabinet of its own after the
    // program's.
    bool bank()
    {
        const QString name = test_.program + QStringLiteral(".bank");
        const QString cab = QDir(workDir_).filePath(BankCabinet);
        const int sequence = lastSequence_ + 1;
        QSet<QString> taken;
        QList<QStringList> rows;
        if (!shortNamesIn(QStringLiteral("INSTALLDIR"), &taken)
            || !select(QStringLiteral("SELECT `DiskId` FROM `Media`"), &rows))
            return false;
        const QString fileName = msi::fileNameColumn(name, taken);
        int disk = 0;
        for (const QStringList &r : rows)
            disk = qMax(disk, r[0].toInt());
        if (disk == 0)
            return fail(QStringLiteral("no Media row"));
        return msi::writeCabinet(cab, BankKey, test_.bankFile, fault_)
               && exec(QStringLiteral("INSERT INTO `Component` (`Component`, `ComponentId`, `Directory_`, "
                                      "`Attributes`, `KeyPath`) VALUES (?, ?, 'INSTALLDIR', ?, ?)"),
                       {BankKey, msi::code({test_.id, QStringLiteral("file"), name}), Component64, BankKey})
               && exec(QStringLiteral("INSERT INTO `FeatureComponents` (`Feature_`, `Component_`) VALUES (?, ?)"),
                       {FeatureKey, BankKey})
               && exec(QStringLiteral("INSERT INTO `File` (`File`, `Component_`, `FileName`, `FileSize`, "
                                      "`Attributes`, `Sequence`) VALUES (?, ?, ?, ?, ?, ?)"),
                       {BankKey, BankKey, fileName, int(test_.bankFile.size()), FileCompressed, sequence})
               && exec(QStringLiteral("INSERT INTO `Media` (`DiskId`, `LastSequence`, `Cabinet`) VALUES (?, ?, ?)"),
                       {disk + 1, sequence, QStringLiteral("#") + BankCabinet})
               && db_.addStream(BankCabinet, cab, fault_);
    }

    bool summary()
    {
        msi::Summary s;
        s.title = QStringLiteral("Installation Database");
        s.subject = QStringLiteral("VELK %1 %2").arg(test_.id, test_.version);
        s.author = QStringLiteral("VELK");
        s.keywords = QStringLiteral("Installer");
        s.comments = QStringLiteral("Test %1, version %2").arg(test_.id, test_.version);
        s.platformAndLanguage = QStringLiteral("x64;1026");
        s.packageCode = packageCode_;
        s.savedAt = FixedTime;
        return db_.setSummary(s, fault_);
    }

    Database &db_;
    const MsiTest &test_;
    const QString title_;
    const QString packageCode_;
    const QString workDir_;
    QString *fault_ = nullptr;
    QString templateVersion_;
    QHash<QString, QPair<QString, QString>> directories_;   // key: parent, long name
    QHash<QString, QPair<QString, QString>> files_;         // key: component, long name
    int lastSequence_ = 0;
};

}  // namespace

bool writeMsi(const QString &templatePath, const MsiTest &test, const QString &outPath, QString *fault,
              QStringList *warnings)
{
    QString why;
    const auto failWith = [&](const QString &text) {
        *fault = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(outPath), text);
        QFile::remove(outPath);
        return false;
    };
    if (!checkTest(test, &why))
        return failWith(why);
    QString lost;
    const QString title = msi::forCodepage1251(test.title, &lost);
    if (!lost.isEmpty() && warnings)
        warnings->append(QStringLiteral("the title has characters Windows-1251 lacks (%1); shown as '?'").arg(lost));

    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly))
        return failWith(QStringLiteral("cannot read the template %1").arg(templatePath));
    const QByteArray templateBytes = source.readAll();
    source.close();

    // The package code names this very package: the same for the same
    // inputs, another when anything in it differs.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArray &part : {templateBytes, test.program.toUtf8(), test.title.toUtf8(), test.bankFile})
        hash.addData(QByteArray::number(part.size()) + ':' + part);
    const QString packageCode = msi::code({QStringLiteral("package"), test.id, test.version,
                                           QString::fromLatin1(hash.result().toHex())});

    // Written beside the target and renamed onto it at the end, so that no
    // half-written package is ever at `outPath`. A plain file, closed before
    // the database opens it: msi.dll shares it with no one.
    const QFileInfo out(outPath);
    PartFile part;
    for (int attempt = 0; part.path.isEmpty() && attempt < 100; ++attempt) {
        const QString name = QStringLiteral(".%1.%2.part")
                                 .arg(out.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        QFile file(out.absoluteDir().filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            part.path = file.fileName();
            if (file.write(templateBytes) != templateBytes.size() || !file.flush())
                return failWith(QStringLiteral("cannot write in %1").arg(out.absolutePath()));
        } else if (!out.absoluteDir().exists()) {
            break;
        }
    }
    if (part.path.isEmpty())
        return failWith(QStringLiteral("cannot write in %1").arg(out.absolutePath()));
    QTemporaryDir work;
    if (!work.isValid())
        return failWith(QStringLiteral("no folder for the cabinet"));
    {
        std::unique_ptr<Database> db = Database::open(part.path, &why);
        if (!db)
            return failWith(why);
        Filler filler(*db, test, title, packageCode, work.path());
        if (!filler.run(&why))
            return failWith(why);
    }
    QFile::setPermissions(part.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                         | QFileDevice::ReadOther);
    std::error_code error;
    std::filesystem::rename(fsPath(part.path), fsPath(outPath), error);
    if (error)
        return failWith(QString::fromStdString(error.message()));
    part.path.clear();
    return true;
}

}  // namespace velk::maker
