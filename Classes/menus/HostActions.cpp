/*
 * Passes rating and sharing on to NativeUtils, and flashes a tip when rating returns false but
 * when sharing returns true.
 */
#include "menus/HostActions.h"

#include "app/NativeUtils.h"
#include "menus/TipLayer.h"

void HostActions::rate(float tipHeight) {
    if (!NativeUtils::getInstance()->RateHandle()) {
        TipLayer::flash(kNoStoreTip, tipHeight);
    }
}

void HostActions::share(float tipHeight) {
    if (NativeUtils::getInstance()->ShareHandle(1, 0)) {
        TipLayer::flash(kCopiedTip, tipHeight);
    }
}
