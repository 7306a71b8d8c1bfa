#pragma once

// For tests that open a modal window: showing it modally blocks until it is closed.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs action on the modal window as soon as one is shown. The poll belongs to context and ends
// with it when no modal window comes; without a context it lasts until one does.
inline void whenModal(QObject *context, const std::function<void(QWidget *)> &action)
{
    auto *poll = new QTimer(context);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            action(modal);
        }
    });
    poll->start();
}
