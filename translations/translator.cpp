// SPDX-License-Identifier: GPL-3.0-or-later
#include "translator.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace velk {

bool installTranslation(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    // ":/i18n/velk_bg.qm" for bg, bg_BG, bg-BG, …
    if (!translator->load(QLocale::system(), QStringLiteral("velk"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete translator;
        return false;
    }
    return app.installTranslator(translator);
}

}  // namespace velk
