// Sets the keyboard order of a page's controls to the order given.
#pragma once

#include <initializer_list>

class QWidget;

void SetTabOrder(std::initializer_list<QWidget*> controls);
