/*
 * Declares painters that each return a finished dialog background by value.
 */
#pragma once

#include "Canvas.h"
#include "Font.h"

namespace gen {

Canvas paintRatePad(const Font& font);
Canvas paintKillPad();

}  // namespace gen
