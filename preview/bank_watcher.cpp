// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank_watcher.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

namespace velk::preview {

BankWatcher::BankWatcher(QObject *parent) : QObject(parent), watcher_(new QFileSystemWatcher(this))
{
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    connect(&settle_, &QTimer::timeout, this, &BankWatcher::settle);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &BankWatcher::touched);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &BankWatcher::touched);
}

void BankWatcher::watch(const QStringList &files)
{
    files_.clear();
    for (const QString &f : files)
        if (!files_.contains(f))
            files_ << f;
    // A file watched already keeps the state last reported: a save that
    // came while the bank was being read is still to be reported.
    const Stamps now = stamps();
    Stamps seen;
    for (const QString &f : std::as_const(files_))
        seen.insert(f, seen_.contains(f) ? seen_.value(f) : now.value(f));
    seen_ = seen;
    rewatch();
}

void BankWatcher::rewatch()
{
    QStringList want;
    for (const QString &f : std::as_const(files_)) {
        // A file renamed over the watched one is a new file: the watch on
        // the old one is gone, so every existing file is added again.
        if (QFileInfo::exists(f))
            want << f;
        const QString folder = QFileInfo(f).absolutePath();
        if (!want.contains(folder))
            want << folder;
    }
    QStringList stale;
    for (const QStringList &list : {watcher_->files(), watcher_->directories()})
        for (const QString &p : list)
            if (!want.contains(p))
                stale << p;
    if (!stale.isEmpty())
        watcher_->removePaths(stale);
    QStringList fresh;
    for (const QString &p : want)
        if (!watcher_->files().contains(p) && !watcher_->directories().contains(p))
            fresh << p;
    if (!fresh.isEmpty())
        watcher_->addPaths(fresh);
}

BankWatcher::Stamps BankWatcher::stamps() const
{
    Stamps s;
    for (const QString &f : files_) {
        const QFileInfo info(f);
        s.insert(f, info.exists() ? Stamp{true, info.size(), info.lastModified()} : Stamp{});
    }
    return s;
}

void BankWatcher::touched(const QString &path)
{
    if (files_.contains(path))
        written_.insert(path);
    settling_ = stamps();
    settle_.start();
}

// Reports once size and time of every file have stood still for a tick.
void BankWatcher::settle()
{
    const Stamps now = stamps();
    if (now != settling_) {
        settling_ = now;
        settle_.start();
        return;
    }
    rewatch();
    QStringList files;
    for (const QString &f : std::as_const(files_))
        if (now.value(f) != seen_.value(f) || written_.contains(f))
            files << f;
    written_.clear();
    seen_ = now;
    if (!files.isEmpty())
        emit changed(files);
}

}  // namespace velk::preview
