/*
 * Chains the controls pairwise, so each one follows the entry before it in focus order.
 */
#include "shell/properties/tab_order.h"

#include <QWidget>

void SetTabOrder(std::span<QWidget* const> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
