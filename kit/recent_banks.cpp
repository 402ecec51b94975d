// SPDX-License-Identifier: GPL-3.0-or-later
#include "recent_banks.h"

#include <QFileInfo>
#include <QSettings>

namespace velk::kit {

namespace {
const QString Key = QStringLiteral("recentBanks");
}

QStringList RecentBanks::list() const
{
    return QSettings().value(Key).toStringList().mid(0, Kept);
}

void RecentBanks::add(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = list();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    store(paths.mid(0, Kept));
}

void RecentBanks::remove(const QString &path)
{
    QStringList paths = list();
    paths.removeAll(QFileInfo(path).absoluteFilePath());
    store(paths);
}

void RecentBanks::clear() { store({}); }

void RecentBanks::store(const QStringList &paths)
{
    QSettings settings;
    settings.setValue(Key, paths);
    settings.sync();
}

}  // namespace velk::kit
