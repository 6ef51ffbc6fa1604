// A colour setting as the editors show it: its text "(r,g,b)" in a sunken label, a "..." button, and
// the colour chooser the button opens.
#pragma once

#include <QString>
#include <functional>

#include "platform/types.h"

class QLabel;
class QToolButton;
class QWidget;

// "(r,g,b)": white reads (255,255,255).
QString ColorText(COLORREF colour);
// A label for the colour's text, wide enough for any colour so the button beside it never moves.
QLabel* NewColorLabel(QWidget* parent);
QToolButton* NewColorButton(QWidget* parent, const QString& accessibleName);
// Opens the colour chooser owned by parent on colour, without blocking, with 16 black custom colours
// (none kept from one opening to the next). On OK, chosen gets the colour picked; Cancel changes nothing.
void OpenColorChooser(QWidget* parent, COLORREF colour, std::function<void(COLORREF)> chosen);
