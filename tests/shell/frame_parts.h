// The main window's parts, found by their object names as any tool that walks the widgets finds them.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QToolBar>

inline QToolBar* ToolBarOf(QMainWindow& frame) {
    return frame.findChild<QToolBar*>(QStringLiteral("toolbar"));
}
inline QLabel* TextPaneOf(QMainWindow& frame) {
    return frame.findChild<QLabel*>(QStringLiteral("text pane"));
}
inline QWidget* ProgressPaneOf(QMainWindow& frame) {
    return frame.findChild<QWidget*>(QStringLiteral("progress pane"));
}
