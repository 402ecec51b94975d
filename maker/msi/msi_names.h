// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The codes and names a test's Windows Installer package carries.

#include <QSet>
#include <QString>
#include <QStringList>

namespace velk::maker::msi {

// A code of the form {XXXXXXXX-…}, the same for the same parts: a name-based
// UUID in our own name space, of the parts joined with '/'. The name space
// and the parts are those the first packages were made with, so that a test
// keeps its upgrade code.
QString code(const QStringList &parts);
QString upgradeCode(const QString &id);
QString productCode(const QString &id, const QString &version);

// The text as Windows-1251 carries it: each character it lacks, and each
// control character, becomes '?'. `lost` gets those characters.
QString forCodepage1251(const QString &text, QString *lost = nullptr);

// A Filename column value: "short|long", or the name alone when it is a
// short name itself. The short name is not among `taken` (upper case).
QString fileNameColumn(const QString &longName, const QSet<QString> &taken);
// The Start-menu shortcut's file name, "ID8|title", with the characters a
// file name cannot hold made '-'; the id when nothing is left.
QString shortcutName(const QString &title, const QString &id);
// The long name of a Filename or DefaultDir value ("short|long" or "name").
QString longName(const QString &column);

}  // namespace velk::maker::msi
