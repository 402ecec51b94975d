// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// While it lives, the process keeps time in UTC: zip entries and PDF dates
// then read the same wherever the teacher is.

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace velk::maker {

class UtcZone {
public:
    UtcZone() : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) { set("UTC"); }
    ~UtcZone()
    {
        if (had_)
            set(old_);
        else {
            qunsetenv("TZ");
            reset();
        }
    }
    UtcZone(const UtcZone &) = delete;
    UtcZone &operator=(const UtcZone &) = delete;

private:
    static void reset()
    {
#ifdef Q_OS_WIN
        _tzset();
#else
        tzset();
#endif
    }
    static void set(const QByteArray &zone)
    {
        qputenv("TZ", zone);
        reset();
    }
    QByteArray old_;
    bool had_;
};

}  // namespace velk::maker
