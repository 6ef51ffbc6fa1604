// The program's icon: the drawing at every size the artwork has (and the scalable one where Qt can
// read SVG).
#pragma once

#include <QIcon>

QIcon ApplicationIcon();
