// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Watches a bank file and the files beside it that it uses, and reports a
// change once the files have settled: an editor that saves in place
// writes the file in pieces, one that saves by writing a new file and
// renaming it over the old one replaces the file the watch was on.

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

class QFileSystemWatcher;

namespace velk::preview {

class BankWatcher : public QObject {
    Q_OBJECT
public:
    // Files stay unchanged this long before a change is reported.
    static constexpr int SettleMs = 15;

    explicit BankWatcher(QObject *parent = nullptr);

    // The files to watch (absolute paths); a missing one is watched for
    // through its folder. What a file new to the list holds now counts as
    // seen.
    void watch(const QStringList &files);

signals:
    // Files that changed (appeared, went or were written) since the last report.
    void changed(const QStringList &files);

private:
    struct Stamp {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Stamp &o) const
        {
            return exists == o.exists && size == o.size && modified == o.modified;
        }
        bool operator!=(const Stamp &o) const { return !(*this == o); }
    };
    using Stamps = QHash<QString, Stamp>;

    Stamps stamps() const;
    void touched(const QString &path);
    void settle();
    void rewatch();

    QFileSystemWatcher *watcher_;
    QTimer settle_;
    QStringList files_;
    Stamps seen_;        // as last reported
    Stamps settling_;    // as at the last touch or tick
    QSet<QString> written_;   // reported by the system as written in place
};

}  // namespace velk::preview
