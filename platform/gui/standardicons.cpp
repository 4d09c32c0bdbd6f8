// Standard icons decoded on first use: a style over the application's own.
#include "platform/gui/standardicons.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include <optional>

namespace vlm {

namespace {

// One standard icon of a style, asked of the style when it is first needed.
// Copies of the icon share this engine, so the style is asked once.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option,
                         const QWidget* widget)
        : m_style(style), m_which(which), m_widget(const_cast<QWidget*>(widget))
    {
        if (option)
            m_option = *option;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QString iconName() override { return Icon().name(); }
    QString key() const override { return QStringLiteral("vlm.deferred-standard-icon"); }
    QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }

private:
    const QIcon& Icon()
    {
        if (!m_asked) {
            m_asked = true;
            if (m_style)
                m_icon = m_style->standardIcon(m_which, m_option ? &*m_option : nullptr, m_widget.data());
        }
        return m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    std::optional<QStyleOption> m_option;
    // The widget the icon was asked for (its direction may turn an arrow);
    // by the time the icon is drawn it may be gone.
    QPointer<QWidget> m_widget;
    bool m_asked = false;
    QIcon m_icon;
};

class DeferredIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // A plain option (direction, palette, state) is kept for later; one
        // of a particular kind comes with a control that is being drawn (a
        // title bar's buttons), whose icon is needed now.
        if ((option && option->type != QStyleOption::SO_Default) || !baseStyle())
            return QProxyStyle::standardIcon(which, option, widget);
        return QIcon(new DeferredStandardIcon(baseStyle(), which, option, widget));
    }
};

} // namespace

void DeferStandardIcons()
{
    // The application owns its style and deletes it with itself.
    static QPointer<DeferredIconStyle> installed;
    if (qApp && !installed) {
        installed = new DeferredIconStyle;
        QApplication::setStyle(installed);
    }
}

} // namespace vlm
