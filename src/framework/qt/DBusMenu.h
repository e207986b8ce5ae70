#pragma once
// A popup menu exported on the session bus as com.canonical.dbusmenu, the menu that
// StatusNotifierItem hosts show for a tray icon. Item n of the menu has the id n + 1; the
// root is 0. Choosing an item in the host triggers the item here.
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <functional>

class QMenu;

struct TDBusMenuLayout {
    int Id = 0;
    QVariantMap Properties;
    QList<QDBusVariant> Children; // each a TDBusMenuLayout
};
Q_DECLARE_METATYPE(TDBusMenuLayout)

struct TDBusMenuItemProperties {
    int Id = 0;
    QVariantMap Properties;
};
Q_DECLARE_METATYPE(TDBusMenuItemProperties)
using TDBusMenuItemPropertiesList = QList<TDBusMenuItemProperties>;

struct TDBusMenuEvent {
    int Id = 0;
    QString EventId;
    QDBusVariant Data;
    uint Timestamp = 0;
};
Q_DECLARE_METATYPE(TDBusMenuEvent)
using TDBusMenuEventList = QList<TDBusMenuEvent>;

QDBusArgument& operator<<(QDBusArgument& argument, const TDBusMenuLayout& layout);
const QDBusArgument& operator>>(const QDBusArgument& argument, TDBusMenuLayout& layout);
QDBusArgument& operator<<(QDBusArgument& argument, const TDBusMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, TDBusMenuItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const TDBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, TDBusMenuEvent& event);

// Registers the types above with the bus; called before the first export.
void RegisterDBusMenuTypes();

// The properties a host shows for item `id` of `menu` (0: the root).
QVariantMap DBusMenuProperties(const QMenu& menu, int id);

class TDBusMenuAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ Version)
    Q_PROPERTY(QString TextDirection READ TextDirection)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QStringList IconThemePath READ IconThemePath)

  public:
    // The menu shown, made when it is first asked for.
    using TMenuSource = std::function<QMenu*()>;
    // `holder` is the object exported at the menu's path; `menu` gives the menu it shows.
    TDBusMenuAdaptor(QObject* holder, TMenuSource menu);

    [[nodiscard]] uint Version() const { return 3; }
    [[nodiscard]] QString TextDirection() const { return QStringLiteral("ltr"); }
    [[nodiscard]] QString Status() const { return QStringLiteral("normal"); }
    [[nodiscard]] QStringList IconThemePath() const { return {}; }

  public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   TDBusMenuLayout& layout);
    TDBusMenuItemPropertiesList GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const TDBusMenuEventList& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

  signals:
    void ItemsPropertiesUpdated(const TDBusMenuItemPropertiesList& updated, const QList<int>& removed);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

  private:
    // Triggers the item later, from the loop: a handler may close the program.
    bool Trigger(int id);

    [[nodiscard]] QMenu* Menu() const { return menu_ ? menu_() : nullptr; }

    TMenuSource menu_;
};
