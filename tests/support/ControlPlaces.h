#pragma once
// Where a window's buttons sit, to show that they stay put while panels
// open and close around them (a clerk's second click must land where the
// first did).
#include <QAbstractButton>
#include <QCoreApplication>
#include <QMap>
#include <QRect>
#include <QWidget>

namespace welfare::test {

// Every visible named button, by objectName, as a rectangle in the window.
inline QMap<QString, QRect> ButtonPlaces(QWidget &window)
{
    QCoreApplication::processEvents();
    QMap<QString, QRect> out;
    for (QAbstractButton *b : window.findChildren<QAbstractButton *>())
        if (!b->objectName().isEmpty() && b->isVisibleTo(&window))
            out.insert(b->objectName(), QRect(b->mapTo(&window, QPoint()), b->size()));
    return out;
}

// The buttons visible in both `before` and `after` that moved or changed size.
inline QStringList MovedButtons(const QMap<QString, QRect> &before, const QMap<QString, QRect> &after)
{
    QStringList moved;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.contains(it.key()) && after.value(it.key()) != it.value())
            moved << it.key();
    return moved;
}

} // namespace welfare::test
