#include "Accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

#include <map>

namespace {

std::map<const QObject*, std::function<QString()>>& Providers()
{
    static std::map<const QObject*, std::function<QString()>> providers;
    return providers;
}

class ProvidedText : public QAccessibleWidget {
public:
    explicit ProvidedText(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name && t != QAccessible::Value)
            return QAccessibleWidget::text(t);
        const auto it = Providers().find(object());
        return it == Providers().end() ? QString() : it->second();
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* widget = qobject_cast<QWidget*>(object); widget && Providers().count(object))
        return new ProvidedText(widget);
    return nullptr;
}

} // namespace

void SetAccessibleText(QWidget* Widget, std::function<QString()> Text)
{
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
    Providers()[Widget] = std::move(Text);
    QObject::connect(Widget, &QObject::destroyed, [](QObject* gone) { Providers().erase(gone); });
}
