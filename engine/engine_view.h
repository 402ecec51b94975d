// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine as the window holds it: the model to read and the pupil's
// events to hand over. The load event runs before the window is built; it
// and the accessors that change the model, the state or the bank directly
// stay on Engine.

#include "window_model.h"

namespace velk {

class EngineView {
public:
    virtual ~EngineView() = default;

    virtual const WindowModel &model() const = 0;

    // A click on a hidden or disabled control cannot come from a pupil and
    // is ignored.
    virtual void clickOption(int index) = 0;
    virtual void clickCommand1(int index) = 0;
    virtual void clickCommand2(int index) = 0;
    virtual void clickExit() = 0;
    virtual void clickAuthor() = 0;
};

}  // namespace velk
