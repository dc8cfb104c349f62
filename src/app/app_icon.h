// The program's icon: the theme's, where it is installed, or the PNGs built in.
#pragma once

#include <QIcon>

namespace varnel {

// The program's icon from the icon theme, where it is installed, or else the PNGs
// built into the program, drawn from the same SVG.
QIcon applicationIcon();

// The built-in PNGs alone, in every size that was drawn.
QIcon bundledApplicationIcon();

}  // namespace varnel
