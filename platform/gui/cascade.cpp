#include "platform/gui/cascade.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>

namespace {

// The smallest share of the area a cascaded window keeps: one over this.
constexpr int kSmallestShare = 2;

// How far the next window lies in: its frame and title bar.
int StepOf(QMdiSubWindow* sub)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    QStyle* st = sub->style();
    return st->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub) +
           st->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
}

} // namespace

namespace vlm {

void CascadeSubWindows(QMdiArea* area, const std::vector<QMdiSubWindow*>& order)
{
    if (!area || order.empty())
        return;
    const QRect room = area->viewport()->rect();
    const int step = std::max(1, StepOf(order.front()));
    const int n = int(order.size());
    // How many steps fit while a window keeps its smallest size.
    const QSize smallest(std::max(room.width() / kSmallestShare, order.front()->minimumSizeHint().width()),
                         std::max(room.height() / kSmallestShare, order.front()->minimumSizeHint().height()));
    const int fit = 1 + std::max(0, std::min(room.width() - smallest.width(), room.height() - smallest.height()) / step);
    const int perRound = std::min(n, fit);
    const QSize size(std::max(smallest.width(), room.width() - (perRound - 1) * step),
                     std::max(smallest.height(), room.height() - (perRound - 1) * step));
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = order[std::size_t(i)];
        const int at = (i % perRound) * step;
        sub->setGeometry(QRect(room.topLeft() + QPoint(at, at), size));
        sub->raise();
    }
}

} // namespace vlm
