// Sets the keyboard order of a page's controls to the order given.
#pragma once

#include <initializer_list>
#include <span>

class QWidget;

void SetTabOrder(std::span<QWidget* const> controls);
inline void SetTabOrder(std::initializer_list<QWidget*> controls) {
    SetTabOrder(std::span<QWidget* const>(controls.begin(), controls.size()));
}
