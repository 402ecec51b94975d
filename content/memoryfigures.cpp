// SPDX-License-Identifier: GPL-3.0-or-later
#include "memoryfigures.h"

namespace velk {

namespace {

FigureData &held()
{
    static FigureData figures;
    return figures;
}

}  // namespace

QString memoryFigurePrefix()
{
    return QStringLiteral("bank:/");
}

void setMemoryFigures(const FigureData &figures)
{
    held() = figures;
}

QByteArray memoryFigure(const QString &path)
{
    if (!path.startsWith(memoryFigurePrefix()))
        return QByteArray();
    return held().value(path.mid(memoryFigurePrefix().size()));
}

}  // namespace velk
