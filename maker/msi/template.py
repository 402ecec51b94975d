#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the installer every test's Windows Installer package starts from:

    template.py PROGRAM_DIR ICON OUT.msi

(WIXL names the wixl to run, else the one on the PATH.)

PROGRAM_DIR is the pupil's program for Windows (velk.exe, the Qt and MinGW
DLLs, platforms/, imageformats/, the licences, README.txt). The package
installs it per machine into Program Files\\VELK\\<id>, with a Start-menu
shortcut to the program, and removes both, and every folder it made, again.
Everything that belongs to one test is a stand-in here, in ASCII, and is
filled in by the kit for each test (maker/msi): the codes, the version, the
texts, the install folder's name, the program's file name, and the bank
file with its own component and cabinet.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import uuid
from xml.sax.saxutils import quoteattr

# Stand-in codes; every one is replaced for each test.
STANDIN = uuid.UUID("6b1f4f4e-4b8e-4d8a-9e64-1d0f2c3a7a10")
BULGARIAN = "1026"
VERSION = "0.0.1"


def code(*parts):
    return "{%s}" % str(uuid.uuid5(STANDIN, "/".join(parts))).upper()


def wxs(folder, name):
    """The WiX source of FOLDER; wixl runs where FOLDER is NAME, beside velk.ico."""
    components = []
    out = []

    def component(ident, body):
        components.append(ident)
        out.append('<Component Id="%s" Guid="%s" Win64="yes">%s</Component>'
                   % (ident, code("component", ident), body))

    def directory(rel):
        here = os.path.join(folder, rel) if rel else folder
        # A folder the package made goes again at uninstall, once empty.
        n = len(components)
        component("Folder%d" % n, '<RemoveFolder Id="RemoveFolder%d" On="uninstall"/>' % n)
        entries = sorted(os.listdir(here))
        for entry in entries:
            relpath = os.path.join(rel, entry) if rel else entry
            if os.path.isdir(os.path.join(here, entry)):
                continue
            source = quoteattr(os.path.join(name, relpath))
            n = len(components)
            if relpath == "velk.exe":
                # A Target makes it a plain shortcut to the file, not an
                # advertised one.
                component("Program",
                          '<File Id="Program" Name="velk.exe" Source=%s KeyPath="yes"/>'
                          '<Shortcut Id="MenuShortcut" Directory="ProgramMenuFolder" Name="velk" '
                          'Description="VELK" Target="[#Program]" WorkingDirectory="INSTALLDIR"/>'
                          % source)
            else:
                component("File%d" % n, '<File Id="File%d" Name=%s Source=%s KeyPath="yes"/>'
                          % (n, quoteattr(entry), source))
        for entry in entries:
            relpath = os.path.join(rel, entry) if rel else entry
            if os.path.isdir(os.path.join(here, entry)):
                out.append('<Directory Id="Dir%d" Name=%s>' % (len(components), quoteattr(entry)))
                directory(relpath)
                out.append('</Directory>')

    out.append('<Directory Id="INSTALLDIR" Name="velk">')
    directory("")
    out.append('</Directory>')
    if "Program" not in components:
        sys.exit("template.py: %s has no velk.exe" % folder)
    files = "\n".join(out)
    refs = "\n".join('<ComponentRef Id="%s"/>' % c for c in components)
    # The VELK folder is every test's: each package removes it at uninstall
    # if it is empty by then.
    return f"""<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
<Product Id="{code("product")}" UpgradeCode="{code("upgrade")}"
         Name="VELK" Manufacturer="VELK" Version="{VERSION}" Language="{BULGARIAN}">
<Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"
         Description="VELK" Comments="VELK"/>
<MajorUpgrade DowngradeErrorMessage="VELK"/>
<Media Id="1" Cabinet="program.cab" EmbedCab="yes"/>
<Icon Id="velk.ico" SourceFile="velk.ico"/>
<Property Id="ARPPRODUCTICON" Value="velk.ico"/>
<Property Id="ARPNOMODIFY" Value="1"/>
<Directory Id="TARGETDIR" Name="SourceDir">
<Directory Id="ProgramFiles64Folder">
<Directory Id="VELKFOLDER" Name="VELK">
<Component Id="VelkFolder" Guid="{code("component", "VelkFolder")}" Win64="yes"><RemoveFolder Id="RemoveVelkFolder" On="uninstall"/></Component>
{files}
</Directory>
</Directory>
<Directory Id="ProgramMenuFolder"/>
</Directory>
<Feature Id="Test" Title="VELK" Level="1">
<ComponentRef Id="VelkFolder"/>
{refs}
</Feature>
</Product>
</Wix>
"""


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: template.py PROGRAM_DIR ICON OUT.msi")
    folder, icon, out = (os.path.realpath(a) for a in sys.argv[1:])
    with tempfile.TemporaryDirectory() as work:
        # wixl takes source paths relative to the folder it runs in.
        os.symlink(folder, os.path.join(work, "program"))
        os.symlink(icon, os.path.join(work, "velk.ico"))
        with open(os.path.join(work, "template.wxs"), "w", encoding="utf-8") as f:
            f.write(wxs(folder, "program"))
        msi = os.path.join(work, "template.msi")
        wixl = os.environ.get("WIXL", "wixl")
        subprocess.run([wixl, "-a", "x64", "-o", msi, "template.wxs"], cwd=work, check=True)
        # A make that stops half-way leaves no template behind.
        shutil.copyfile(msi, out + ".part")
        os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
