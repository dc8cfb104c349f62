#pragma once

#include <QIcon>

namespace varnel {

// The icon theme's generic program icon, or a plain window drawn here where the
// theme has none; 16 and 32 pixels.
QIcon applicationIcon();

}  // namespace varnel
