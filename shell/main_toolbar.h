// The two toolbar strips: 128 is the frame's toolbar, 129 only lends the Help commands their images.
#pragma once

#include <span>

#include "platform/types.h"

class CFrameActions;
class QToolBar;

// The commands of a strip in button order, 0 for a separator.
std::span<const UINT> MainToolbarItems();
std::span<const UINT> HelpToolbarItems();

// The resource paths of the two strips' images.
inline constexpr char kMainToolbarImages[] = ":/artwork/toolbar128.png";
inline constexpr char kHelpToolbarImages[] = ":/artwork/toolbar129.png";

// Fills the toolbar with the main strip's buttons and separators.
void FillMainToolbar(QToolBar& toolbar, const CFrameActions& actions);
