/*
 * Sorts controls by their rectangles in window coordinates, then cuts the sorted list into rows
 * and orders each from left to right. ChainInReadingOrder links the neighbours of that result
 * pairwise as the Tab order.
 */
#include "readingorder.h"

#include <QRect>
#include <QWidget>

#include <algorithm>

namespace {

QRect placeInWindow(const QWidget *control)
{
    return QRect(control->mapTo(control->window(), QPoint()), control->size());
}

}  // namespace

std::vector<QWidget *> InReadingOrder(const std::vector<QWidget *> &controls)
{
    std::vector<std::pair<QWidget *, QRect>> shown;
    std::vector<QWidget *> hidden;
    for (QWidget *control : controls) {
        if (!control)
            continue;
        // Asks whether the control would show once its window does, so a form can be ordered
        // before it is opened.
        if (control->isVisibleTo(control->window()))
            shown.emplace_back(control, placeInWindow(control));
        else
            hidden.push_back(control);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const auto &a, const auto &b) {
        return a.second.top() != b.second.top() ? a.second.top() < b.second.top() : a.second.left() < b.second.left();
    });
    std::vector<QWidget *> order;
    order.reserve(controls.size());
    for (size_t first = 0; first < shown.size();) {
        // The row of the topmost control left: every control whose span down overlaps its span.
        const QRect head = shown[first].second;
        // Only the head's span counts, so a tall neighbour does not stretch the row: with a head
        // from 10 to 29, a control whose top is 29 joins and one at 30 starts the next row.
        size_t end = first + 1;
        while (end < shown.size() && shown[end].second.top() <= head.bottom() &&
               shown[end].second.bottom() >= head.top())
            ++end;
        std::stable_sort(shown.begin() + static_cast<std::ptrdiff_t>(first),
                         shown.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const auto &a, const auto &b) { return a.second.left() < b.second.left(); });
        for (size_t i = first; i < end; ++i)
            order.push_back(shown[i].first);
        first = end;
    }
    order.insert(order.end(), hidden.begin(), hidden.end());
    return order;
}

void ChainInReadingOrder(const std::vector<QWidget *> &controls)
{
    const std::vector<QWidget *> order = InReadingOrder(controls);
    // Front to back, since each call puts the second control right after the first.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
