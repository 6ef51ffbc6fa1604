// The main menu: File, Edit, View and Help with their entries, separators and command identifiers.
#pragma once

class CFrameActions;
class CRecentFileList;
class QMenuBar;

void BuildMainMenu(QMenuBar& bar, const CFrameActions& actions, CRecentFileList& recentFiles);
