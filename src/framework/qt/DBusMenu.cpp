/*
 * Serves a QMenu over D-Bus to a host that draws it. The stream operators carry the structures to
 * and from the bus, and RegisterDBusMenuTypes must run before they are used there. Calls that need
 * the menu ask the source for it and find actions by their position at that moment, so nothing is
 * cached here. Clicks, single or grouped, go through Trigger, which defers the action to the event
 * loop.
 */
#include "DBusMenu.h"

#include <QAction>
#include <QDBusMetaType>
#include <QMenu>
#include <QTimer>

QDBusArgument& operator<<(QDBusArgument& argument, const TDBusMenuLayout& layout)
{
    argument.beginStructure();
    argument << layout.Id << layout.Properties;
    // Children travel as variants because a D-Bus signature cannot contain itself.
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const QDBusVariant& child : layout.Children)
        argument << child;
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TDBusMenuLayout& layout)
{
    argument.beginStructure();
    argument >> layout.Id >> layout.Properties;
    argument.beginArray();
    // The loop only appends, so children already in the caller's layout would otherwise stay.
    layout.Children.clear();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        layout.Children.append(child);
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

// The fields go out in the order in which operator>> reads them; the order is part of the type on
// the bus, so change neither alone.
QDBusArgument& operator<<(QDBusArgument& argument, const TDBusMenuItemProperties& item)
{
    argument.beginStructure();
    argument << item.Id << item.Properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TDBusMenuItemProperties& item)
{
    argument.beginStructure();
    argument >> item.Id >> item.Properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const TDBusMenuEvent& event)
{
    argument.beginStructure();
    argument << event.Id << event.EventId << event.Data << event.Timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TDBusMenuEvent& event)
{
    argument.beginStructure();
    argument >> event.Id >> event.EventId >> event.Data >> event.Timestamp;
    argument.endStructure();
    return argument;
}

// A structure and a list of it are separate types to Qt, so both are registered.
void RegisterDBusMenuTypes()
{
    qDBusRegisterMetaType<TDBusMenuLayout>();
    qDBusRegisterMetaType<TDBusMenuItemProperties>();
    qDBusRegisterMetaType<TDBusMenuItemPropertiesList>();
    qDBusRegisterMetaType<TDBusMenuEvent>();
    qDBusRegisterMetaType<TDBusMenuEventList>();
    qDBusRegisterMetaType<QList<int>>();
}

QVariantMap DBusMenuProperties(const QMenu& menu, int id)
{
    // The root is answered before the range check, so it has its property even in an empty menu.
    if (id == 0)
        return {{QStringLiteral("children-display"), QStringLiteral("submenu")}};
    const QList<QAction*> actions = menu.actions();
    // With three actions, ids 1 to 3 stand for actions[0] to actions[2]; id 4 gives an empty map.
    if (id < 1 || id > actions.size())
        return {};
    const QAction* action = actions[id - 1];
    if (action->isSeparator())
        return {{QStringLiteral("type"), QStringLiteral("separator")}};
    // An underscore marks a mnemonic in dbusmenu labels: a plain one is written twice.
    QString label = action->text();
    // "save_as" goes out as "save__as", which the host shows with one underscore.
    label.replace(QLatin1Char('_'), QStringLiteral("__"));
    return {{QStringLiteral("label"), label},
            {QStringLiteral("enabled"), action->isEnabled()},
            {QStringLiteral("visible"), action->isVisible()}};
}

namespace
{
// An empty list of names asks for all the properties. A name the item lacks is left out of the
// result.
QVariantMap Only(const QVariantMap& properties, const QStringList& names)
{
    if (names.isEmpty())
        return properties;
    QVariantMap chosen;
    for (const QString& name : names)
        if (properties.contains(name))
            chosen.insert(name, properties.value(name));
    return chosen;
}
} // namespace

TDBusMenuAdaptor::TDBusMenuAdaptor(QObject* holder, TMenuSource menu)
    : QDBusAbstractAdaptor(holder), menu_(std::move(menu))
{
}

// A depth of 0 gives the item alone. Any other depth, a negative one included, gives the root's
// children as well, since there is just one level below it.
uint TDBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                 TDBusMenuLayout& layout)
{
    layout = {};
    layout.Id = parentId;
    QMenu* menu = Menu();
    // Without a menu the reply still carries the id asked for, with no properties or children.
    if (!menu)
        return 1;
    layout.Properties = Only(DBusMenuProperties(*menu, parentId), propertyNames);
    // The menu is flat: only the root has children.
    if (parentId == 0 && recursionDepth != 0)
        for (int id = 1; id <= menu->actions().size(); ++id) {
            TDBusMenuLayout child;
            child.Id = id;
            child.Properties = Only(DBusMenuProperties(*menu, id), propertyNames);
            layout.Children.append(QDBusVariant(QVariant::fromValue(child)));
        }
    return 1; // the revision: the menu never changes
}

TDBusMenuItemPropertiesList TDBusMenuAdaptor::GetGroupProperties(const QList<int>& ids,
                                                                 const QStringList& propertyNames)
{
    TDBusMenuItemPropertiesList items;
    QMenu* menu = Menu();
    if (!menu)
        return items;
    // An id out of range still gets an entry, with an empty map.
    for (const int id : ids)
        items.append({id, Only(DBusMenuProperties(*menu, id), propertyNames)});
    return items;
}

QDBusVariant TDBusMenuAdaptor::GetProperty(int id, const QString& name)
{
    QMenu* menu = Menu();
    return QDBusVariant(menu ? DBusMenuProperties(*menu, id).value(name) : QVariant());
}

void TDBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant&, uint)
{
    if (eventId == QLatin1String("clicked"))
        Trigger(id);
}

// Gathers the clicked ids that name no item; other events are passed over, whatever their id. In a
// menu of three items, clicks on 2 and 7 trigger item 2 and return 7 alone.
QList<int> TDBusMenuAdaptor::EventGroup(const TDBusMenuEventList& events)
{
    QList<int> unknown;
    for (const TDBusMenuEvent& event : events)
        if (event.EventId == QLatin1String("clicked") && !Trigger(event.Id))
            unknown.append(event.Id);
    return unknown;
}

bool TDBusMenuAdaptor::AboutToShow(int)
{
    return false; // nothing to update
}

QList<int> TDBusMenuAdaptor::AboutToShowGroup(const QList<int>&, QList<int>& idErrors)
{
    idErrors = {};
    return {};
}

// True means that the id names an entry, not that an action has run: a separator also gives true,
// and the timer then passes it over.
bool TDBusMenuAdaptor::Trigger(int id)
{
    QMenu* menu = Menu();
    if (!menu || id < 1 || id > menu->actions().size())
        return false;
    // The action may be deleted before the timer fires; the QPointer then reads as null, where a
    // plain pointer would dangle.
    QPointer<QAction> action = menu->actions()[id - 1];
    QTimer::singleShot(0, action, [action] {
        if (action && !action->isSeparator())
            action->trigger();
    });
    return true;
}
