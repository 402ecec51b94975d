// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace velk {

// Fusion, which draws the coloured faces and backgrounds alike on every
// desktop, with the menu bar's overflow arrow drawn in code. Fusion's own
// arrow is a set of image files, and the menu bar asks for it as it is
// built: reading them makes Qt probe every image format plugin it has
// (QtSvg, libjpeg and more) before the window can be shown.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override;
};

}  // namespace velk
