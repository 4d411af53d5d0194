#pragma once

#include <string>

#include "Canvas.h"
#include "Color.h"
#include "Font.h"
#include "Icons.h"

namespace gen {

// The look shared by every button: a rounded slab in one colour with a light top, a darker lip
// underneath and a heavy ink outline. Buttons say what they do with an icon or a short word.
Canvas paintSlabButton(int width, int height, Rgb colour, double radius);
Canvas paintRoundButton(int diameter, Rgb colour);
Canvas paintIconButton(int width, int height, Rgb colour, Icon icon, bool round);
Canvas paintWordButton(const Font& font, int width, int height, Rgb colour, const std::string& word,
                       double size);

// A panel for nine-slice use: flat in the middle so that stretching keeps it clean.
Canvas paintPanel(int width, int height, Rgb fill, Rgb border, double radius, double alpha = 1.0);

// A word in the house style: white letters in a heavy ink outline.
void drawWord(cairo_t* cr, const Font& font, const std::string& word, double cx, double cy,
              double size, Rgb fill = pal::white);

}  // namespace gen
