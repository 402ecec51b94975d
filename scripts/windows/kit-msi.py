#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the teacher's kit's Windows Installer package from its folder
(scripts/windows-teacher-kit.sh):

    kit-msi.py FOLDER ID TITLE VERSION ICON OUT.msi

FOLDER is the folder of the kit's zip (velk-teacher, with velk-teacher.exe).
The package installs it per machine into Program Files\\VELK\\<id>, puts a
shortcut with the title into the Start menu and removes both, and every
folder it made, again. Its upgrade code comes from the id alone, so a
package of a newer version replaces the installed one. (Each test's own
package is written by the kit itself, from its template: maker/msi.)

wixl writes every text that is not in Windows-1252 as an empty string: it
never sets the database's code page. So the database is set to
Windows-1251 afterwards and the Cyrillic texts are put into their tables
again (msibuild's table import), where Windows Installer reads them in
that code page.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import uuid
from xml.sax.saxutils import quoteattr

# Our own name space for the codes, fixed for good: changing it would
# change every test's upgrade code.
NAMESPACE = uuid.UUID("0e5a8b4b-bd0e-4425-9637-3a1804bb946d")
PUBLISHER = "ВЕЛК"
BULGARIAN = "1026"
CODEPAGE = "cp1251"
DOWNGRADE = "На този компютър вече има по-нова версия на ВЕЛК за учителя."


def code(*parts):
    return "{%s}" % str(uuid.uuid5(NAMESPACE, "/".join(parts))).upper()


def upgrade_code(test_id):
    return code("upgrade", test_id)


def product_code(test_id, version):
    return code("product", test_id, version)


def for_codepage(text):
    """The text as Windows-1251 can carry it; anything else becomes '?'."""
    return text.encode(CODEPAGE, "replace").decode(CODEPAGE)


def shortcut_name(title, test_id):
    """A file name for the shortcut, in the Filename form short|long."""
    name = "".join("-" if c in '\\/:*?"<>|' or ord(c) < 32 else c for c in title)
    name = name.strip().rstrip(".") or test_id
    return "%s|%s" % (test_id[:8].upper(), name)


def wxs(folder, test_id, title, version, icon):
    """The WiX source. wixl runs in the folder that holds FOLDER and the icon."""
    name = os.path.basename(folder)
    exe = name + ".exe"
    components = []   # component ids, for the feature
    out = []

    def component(ident, guid_parts, body):
        components.append(ident)
        out.append('<Component Id="%s" Guid="%s" Win64="yes">%s</Component>'
                   % (ident, code(test_id, *guid_parts), body))

    def directory(rel):
        here = os.path.join(folder, rel) if rel else folder
        # A folder the package made goes again at uninstall, once empty.
        n = len(components)
        component("Folder%d" % n, ["folder", rel],
                  '<RemoveFolder Id="RemoveFolder%d" On="uninstall"/>' % n)
        entries = sorted(os.listdir(here))
        for entry in entries:
            relpath = os.path.join(rel, entry) if rel else entry
            if os.path.isdir(os.path.join(here, entry)):
                continue
            path = os.path.join(name, relpath)
            n = len(components)
            if relpath == exe:
                # The shortcut's own name comes with the texts below: a
                # Cyrillic short|long name makes wixl crash. A Target makes
                # it a plain shortcut to the file, not an advertised one.
                body = ('<File Id="Program" Name=%s Source=%s KeyPath="yes"/>'
                        '<Shortcut Id="MenuShortcut" Directory="ProgramMenuFolder" Name=%s '
                        'Description=%s Target="[#Program]" WorkingDirectory="INSTALLDIR"/>'
                        % (quoteattr(entry), quoteattr(path), quoteattr(test_id), quoteattr(title)))
                component("Program", ["file", relpath], body)
            else:
                component("File%d" % n, ["file", relpath],
                          '<File Id="File%d" Name=%s Source=%s KeyPath="yes"/>'
                          % (n, quoteattr(entry), quoteattr(path)))
        for entry in entries:
            relpath = os.path.join(rel, entry) if rel else entry
            if os.path.isdir(os.path.join(here, entry)):
                out.append('<Directory Id="Dir%d" Name=%s>' % (len(components), quoteattr(entry)))
                directory(relpath)
                out.append('</Directory>')

    out.append('<Directory Id="INSTALLDIR" Name=%s>' % quoteattr(test_id))
    directory("")
    out.append('</Directory>')
    files = "\n".join(out)
    refs = "\n".join('<ComponentRef Id="%s"/>' % c for c in components)
    # The VELK folder is every test's: each package removes it at uninstall
    # if it is empty by then.
    return f"""<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
<Product Id="{product_code(test_id, version)}" UpgradeCode="{upgrade_code(test_id)}"
         Name={quoteattr(title)} Manufacturer={quoteattr(PUBLISHER)} Version="{version}"
         Language="{BULGARIAN}" Codepage="1251">
<Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"
         Description={quoteattr(title)} Comments={quoteattr(title)}/>
<MajorUpgrade DowngradeErrorMessage={quoteattr(DOWNGRADE)}/>
<Media Id="1" Cabinet="program.cab" EmbedCab="yes"/>
<Icon Id="velk.ico" SourceFile={quoteattr(icon)}/>
<Property Id="ARPPRODUCTICON" Value="velk.ico"/>
<Property Id="ARPNOMODIFY" Value="1"/>
<Directory Id="TARGETDIR" Name="SourceDir">
<Directory Id="ProgramFiles64Folder">
<Directory Id="VELKFOLDER" Name="VELK">
<Component Id="VelkFolder" Guid="{code(test_id, "velk-folder")}" Win64="yes"><RemoveFolder Id="RemoveVelkFolder" On="uninstall"/></Component>
{files}
</Directory>
</Directory>
<Directory Id="ProgramMenuFolder"/>
</Directory>
<Feature Id="Test" Title={quoteattr(title)} Level="1">
<ComponentRef Id="VelkFolder"/>
{refs}
</Feature>
</Product>
</Wix>
"""


# The texts wixl leaves empty: (table, key column value, column, text).
def texts(test_id, title):
    return [
        ("Property", "ProductName", "Value", title),
        ("Property", "Manufacturer", "Value", PUBLISHER),
        ("Shortcut", "MenuShortcut", "Name", shortcut_name(title, test_id)),
        ("Shortcut", "MenuShortcut", "Description", title),
        ("Feature", "Test", "Title", title),
        ("LaunchCondition", "NOT WIX_DOWNGRADE_DETECTED", "Description", DOWNGRADE),
    ]


def export(msi, table):
    out = subprocess.run(["msiinfo", "export", msi, table], check=True,
                         capture_output=True).stdout.decode("utf-8")
    lines = [l for l in out.replace("\r\n", "\n").split("\n") if l]
    return [l.split("\t") for l in lines]


def put_texts(msi, work, test_id, title):
    force = os.path.join(work, "_ForceCodepage.idt")
    with open(force, "w", newline="") as f:
        f.write("\r\n\r\n1251\t_ForceCodepage\r\n")
    subprocess.run(["msibuild", msi, "-i", force], check=True)
    edits = texts(test_id, title)
    for table in dict.fromkeys(t for t, _, _, _ in edits):
        rows = export(msi, table)
        columns = rows[0]
        for t, key, column, text in edits:
            if t != table:
                continue
            matching = [r for r in rows[3:] if r[0] == key]
            if len(matching) != 1:
                sys.exit("kit-msi.py: no row %s in %s" % (key, table))
            matching[0][columns.index(column)] = text
        # msibuild reads the table as UTF-8 and stores it in the database's
        # code page. The file must be named after the table.
        idt = os.path.join(work, table + ".idt")
        with open(idt, "w", encoding="utf-8", newline="") as f:
            f.write("".join("\t".join(r) + "\r\n" for r in rows))
        subprocess.run(["msibuild", msi, "-i", idt], check=True)
    # Read back: every text is there.
    for table, key, column, text in edits:
        rows = export(msi, table)
        row = next(r for r in rows[3:] if r[0] == key)
        if row[rows[0].index(column)] != text:
            sys.exit("kit-msi.py: %s.%s of %s did not keep its text" % (table, column, key))


def main():
    if len(sys.argv) != 7:
        sys.exit("usage: kit-msi.py FOLDER ID TITLE VERSION ICON OUT.msi")
    folder, test_id, title, version, icon, out = sys.argv[1:]
    folder = os.path.realpath(folder)
    out = os.path.realpath(out)
    wanted = for_codepage(title)
    if wanted != title:
        print("kit-msi.py: the title has characters Windows-1251 lacks; shown as '?'",
              file=sys.stderr)
    with tempfile.TemporaryDirectory() as work:
        # wixl takes source paths relative to the folder it runs in.
        os.symlink(folder, os.path.join(work, os.path.basename(folder)))
        os.symlink(os.path.realpath(icon), os.path.join(work, "velk.ico"))
        with open(os.path.join(work, "main.wxs"), "w", encoding="utf-8") as f:
            f.write(wxs(folder, test_id, wanted, version, "velk.ico"))
        msi = os.path.join(work, "out.msi")
        subprocess.run(["wixl", "-a", "x64", "-o", msi, "main.wxs"], cwd=work, check=True)
        put_texts(msi, work, test_id, wanted)
        shutil.copyfile(msi, out)
    print(out)


if __name__ == "__main__":
    main()
