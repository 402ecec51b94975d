// SPDX-License-Identifier: GPL-3.0-or-later
#include "translator.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace velk {

bool installTranslation(QCoreApplication &app) { return installTranslation(app, QLocale::system()); }

bool installTranslation(QCoreApplication &app, const QLocale &locale)
{
    auto *translator = new QTranslator(&app);
    // ":/i18n/velk_bg.qm" for bg, bg_BG, bg-BG, …
    if (!translator->load(locale, QStringLiteral("velk"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete translator;
        return false;
    }
    return app.installTranslator(translator);
}

}  // namespace velk
