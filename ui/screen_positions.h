// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Positions a screen reader gets on a scaled screen.
//
// Qt's AT-SPI bridge (Linux) hands a screen reader the rectangles of
// QAccessibleInterface::rect() and QAccessibleTextInterface::characterRect()
// as they are, in Qt's device-independent pixels, while AT-SPI counts the
// screen's own. Where Qt scales the window itself (QT_SCALE_FACTOR, or its
// scaling from the screen's resolution on X11) every position and size a
// screen reader, a magnifier or a braille display's routing gets is too
// small by that factor: on a screen scaled by 2, "Напред" is reported half
// way to where it is drawn. Qt 6.4 does this, and so does the newest qtbase
// source we read. Until Qt converts them, the window's interfaces report
// the screen's pixels where Qt scales (on X11, the bridge's display), and
// Qt's own where it does not.

class QAccessibleInterface;
class QRect;
class QWindow;

namespace velk {

// Installs the correction for every widget's interface; call once a
// QApplication exists (later factories come first), before any window.
void installScreenPositions();

// The screen's pixels for a rectangle in Qt's global pixels on `window`'s
// screen; the rectangle itself where Qt does not scale the screen.
QRect toScreenPixels(const QRect &rect, const QWindow *window);

}  // namespace velk
