// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The banks the teacher opened last, newest first, kept in the kit's
// settings (QSettings) from one start to the next.

#include <QStringList>

namespace velk::kit {

class RecentBanks {
public:
    static constexpr int Kept = 6;

    QStringList list() const;          // absolute paths, newest first
    void add(const QString &path);     // to the top; the oldest beyond Kept drop off
    void remove(const QString &path);
    void clear();

private:
    void store(const QStringList &paths);
};

}  // namespace velk::kit
