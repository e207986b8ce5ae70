/*
 * Keeps a table from widgets to the functions that give their text, and a factory through which Qt
 * makes accessibility interfaces that read it. SetAccessibleText fills the table and installs the
 * factory on its first call; an entry goes when its widget is destroyed.
 */
#include "Accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

#include <map>

namespace
{

struct Provider {
    std::function<QString()> text;
    QAccessible::Role role;
};

std::map<const QObject*, Provider>& Providers()
{
    static std::map<const QObject*, Provider> providers;
    return providers;
}

class ProvidedText : public QAccessibleWidget
{
  public:
    ProvidedText(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name && t != QAccessible::Value)
            return QAccessibleWidget::text(t);
        // Looked up on each request, so a replaced function takes effect at once; a removed entry
        // gives an empty string.
        const auto it = Providers().find(object());
        return it == Providers().end() ? QString() : it->second.text();
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* widget = qobject_cast<QWidget*>(object); widget && Providers().count(object))
        return new ProvidedText(widget, Providers()[object].role);
    // Null tells Qt that this factory does not serve the object, leaving it to others.
    return nullptr;
}

} // namespace

void SetAccessibleText(QWidget* Widget, std::function<QString()> Text, QAccessible::Role Role)
{
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
    const bool known = Providers().count(Widget) != 0;
    Providers()[Widget] = {std::move(Text), Role};
    if (!known)
        QObject::connect(Widget, &QObject::destroyed, [](QObject* gone) { Providers().erase(gone); });
}
