// SPDX-License-Identifier: GPL-3.0-or-later
// A build without the MSI writer (maker/msi): asking for an MSI is a fault.

#include "msi_writer.h"

namespace velk::maker {

bool writeMsi(const QString &, const MsiTest &, const QString &, QString *fault)
{
    *fault = QStringLiteral("this build has no Windows Installer writer");
    return false;
}

}  // namespace velk::maker
