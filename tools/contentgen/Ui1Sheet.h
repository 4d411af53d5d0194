#pragma once

#include "Font.h"
#include "SpriteSheet.h"

namespace gen {

// "res/ui1Sheet": the title, the big menu buttons, the result boards, stamps and medals.
SpriteSheet buildUi1Sheet(const Font& font);

}  // namespace gen
