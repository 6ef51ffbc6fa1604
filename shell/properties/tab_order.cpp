/*
 * Chains each control to the one before it; a list of one or none changes nothing.
 */
#include "shell/properties/tab_order.h"

#include <QWidget>

void SetTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
