// A StatusNotifierItem watcher and host for the end-to-end tests, as a desktop's tray on the
// session bus is: it takes the items' registrations and asks them what a host asks. It is
// driven through standard input, one command a line, and answers one line each:
//
//   items                 the registered items' services, or "none"
//   title | tooltip       the item's Title, or its ToolTip's title
//   icon                  the sizes of its IconPixmap, "16x16 22x22 ..."
//   menu                  the labels of its exported menu, separators as "-", joined by "|"
//   activate | context X Y | click ID    Activate, ContextMenu, a menu item's "clicked"
//   hang                  answers "hanging", then never reads the bus again (a hung desktop)
//
// It prints "ready" once it owns org.kde.StatusNotifierWatcher.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QSocketNotifier>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace
{

// Exported through its parent: QtDBus publishes an adaptor's properties, slots and signals under
// the interface named in Q_CLASSINFO, on the path where main() registers that parent. Slots run
// from the event loop, so a registration shows in the list only once control is back in
// app.exec().
class Watcher : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ Items)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ HostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)

  public:
    explicit Watcher(QObject* parent) : QDBusAbstractAdaptor(parent) {}
    [[nodiscard]] QStringList Items() const { return items; }
    // True from the first moment, because this process is watcher and host in one; for the same
    // reason a host that registers itself changes nothing here.
    [[nodiscard]] bool HostRegistered() const { return true; }
    [[nodiscard]] int ProtocolVersion() const { return 0; }
    // Bus names in order of registration, without duplicates. Answer() reads the list and
    // addresses its last entry; main() removes names that leave the bus.
    QStringList items;

  public slots:
    // `message` is filled in by QtDBus and is not part of the D-Bus signature: callers pass one
    // string. An item that sends a path is listed under its connection's unique name, such as
    // ":1.42", which can be called and watched like any other name.
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message)
    {
        // Items name their service, or only their path on the caller's connection.
        const QString name = service.startsWith(QLatin1Char('/')) ? message.service() : service;
        if (!items.contains(name))
            items.append(name);
        // Sent for a repeated registration too, though the list does not grow.
        emit StatusNotifierItemRegistered(name);
    }
    void RegisterStatusNotifierHost(const QString&) {}

  signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();
};

// Blocks until the item replies, 2 s at most; a timeout comes back as an error message, not as an
// exception. Commands need at most two such calls, some 4 s, which stays under the 5 s that
// SniHost::Line() waits for an answer.
QDBusMessage CallItem(const QString& service, const QString& path, const QString& interface,
                      const QString& method, const QVariantList& args = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, 2000);
}

QVariant ItemProperty(const QString& service, const QString& name)
{
    const QDBusMessage reply = CallItem(
        service, QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"), {QStringLiteral("org.kde.StatusNotifierItem"), name});
    // The invalid QVariant returned here turns into an empty string, so "title" then answers an
    // empty line.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Get returns its value inside a D-Bus variant, so the QDBusVariant has to be unwrapped before
    // callers can convert the value.
    return reply.arguments().first().value<QDBusVariant>().variant();
}

// Walks a dbusmenu layout (ia{sv}av) and collects its children's labels.
QStringList MenuLabels(const QDBusArgument& layout)
{
    QStringList labels;
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    // QDBusArgument is read as a stream, strictly in the order of the signature: the root's own id
    // and properties are taken only to get to its children.
    layout >> id >> properties;
    layout.beginArray();
    while (!layout.atEnd()) {
        // The children are an array of variants, each holding a structure of the same (ia{sv}av)
        // shape.
        QDBusVariant child;
        layout >> child;
        const QDBusArgument inner = child.variant().value<QDBusArgument>();
        int childId = 0;
        QVariantMap childProperties;
        inner.beginStructure();
        inner >> childId >> childProperties;
        // Left before the child's own children are read, so the entries of submenus are not
        // listed.
        inner.endStructure();
        // A separator is known by its "type" property. An entry that has neither this type nor a
        // label adds an empty string, which keeps its place between the bars.
        labels << (childProperties.value(QStringLiteral("type")).toString() == QLatin1String("separator")
                       ? QStringLiteral("-")
                       : childProperties.value(QStringLiteral("label")).toString());
    }
    layout.endArray();
    layout.endStructure();
    return labels;
}

// Gives exactly one answer per command. "items" works with an empty list; anything else then gets
// "no item", even an unknown command. With an item present, an unknown command or a wrong number
// of words ("context 10") gets "?".
QString Answer(const Watcher& watcher, const QString& line)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    const QString command = words.first();
    if (command == QLatin1String("items"))
        return watcher.items.isEmpty() ? QStringLiteral("none") : watcher.items.join(QLatin1Char(' '));
    if (watcher.items.isEmpty())
        return QStringLiteral("no item");
    // With several items, the one that registered last is asked.
    const QString item = watcher.items.last();
    const QString sni = QStringLiteral("org.kde.StatusNotifierItem");
    const QString path = QStringLiteral("/StatusNotifierItem");
    if (command == QLatin1String("title"))
        return ItemProperty(item, QStringLiteral("Title")).toString();
    if (command == QLatin1String("tooltip")) {
        const QDBusArgument tip = ItemProperty(item, QStringLiteral("ToolTip")).value<QDBusArgument>();
        QString icon, title, text;
        // The ToolTip is (sa(iiay)ss): icon name, pixmaps, title, text. The pixmaps are read and
        // dropped because the title comes after them in the stream.
        tip.beginStructure();
        tip >> icon;
        tip.beginArray();
        while (!tip.atEnd()) {
            int w = 0, h = 0;
            QByteArray bytes;
            tip.beginStructure();
            tip >> w >> h >> bytes;
            tip.endStructure();
        }
        tip.endArray();
        tip >> title >> text;
        tip.endStructure();
        return title;
    }
    if (command == QLatin1String("icon")) {
        const QDBusArgument pixmaps = ItemProperty(item, QStringLiteral("IconPixmap")).value<QDBusArgument>();
        QStringList sizes;
        pixmaps.beginArray();
        while (!pixmaps.atEnd()) {
            int w = 0, h = 0;
            QByteArray bytes;
            pixmaps.beginStructure();
            pixmaps >> w >> h >> bytes;
            pixmaps.endStructure();
            // A pixmap has four bytes a pixel, so 16x16 must carry 1024 bytes; any other length
            // shows as "bad" in the answer.
            sizes << (bytes.size() == w * h * 4 ? QStringLiteral("%1x%2").arg(w).arg(h)
                                                : QStringLiteral("bad"));
        }
        pixmaps.endArray();
        return sizes.join(QLatin1Char(' '));
    }
    if (command == QLatin1String("menu")) {
        const QString menuPath = ItemProperty(item, QStringLiteral("Menu")).value<QDBusObjectPath>().path();
        // Asks for the layout from the root (0), to any depth (-1), with all properties (empty
        // list). The reply holds a revision and then the layout, hence the two arguments required
        // and the index 1 below.
        const QDBusMessage reply = CallItem(item, menuPath, QStringLiteral("com.canonical.dbusmenu"),
                                            QStringLiteral("GetLayout"), {0, -1, QStringList()});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
            return QStringLiteral("error ") + reply.errorMessage();
        return MenuLabels(reply.arguments().at(1).value<QDBusArgument>()).join(QLatin1Char('|'));
    }
    // The argument types below must match the items' D-Bus signatures. "click 3" sends Event(3,
    // "clicked", variant 0, 0u), that is isvu: the QDBusVariant makes the v and the unsigned
    // literal the u.
    QDBusMessage reply;
    if (command == QLatin1String("activate"))
        reply = CallItem(item, path, sni, QStringLiteral("Activate"), {0, 0});
    else if (command == QLatin1String("context") && words.size() == 3)
        reply =
            CallItem(item, path, sni, QStringLiteral("ContextMenu"), {words[1].toInt(), words[2].toInt()});
    else if (command == QLatin1String("click") && words.size() == 2)
        reply =
            CallItem(item, ItemProperty(item, QStringLiteral("Menu")).value<QDBusObjectPath>().path(),
                     QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"),
                     {words[1].toInt(), QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
    else
        return QStringLiteral("?");
    // "ok" means only that the item replied; whether a window or menu really changed is for the
    // test to check.
    return reply.type() == QDBusMessage::ReplyMessage ? QStringLiteral("ok")
                                                      : QStringLiteral("error ") + reply.errorMessage();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    QObject root;
    auto* watcher = new Watcher(&root);
    // The object is registered before the name, so a program that sees the name appear can call
    // the watcher at once. registerService() fails if another process owns the name, and then
    // "ready" is never printed.
    if (!bus.isConnected() ||
        !bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &root,
                            QDBusConnection::ExportAllContents | QDBusConnection::ExportAdaptors) ||
        !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::fprintf(stderr, "sni_host: cannot take org.kde.StatusNotifierWatcher on the session bus\n");
        return 1;
    }
    // An item that leaves the bus leaves the list.
    QObject::connect(bus.interface(), &QDBusConnectionInterface::serviceOwnerChanged, &app,
                     [watcher](const QString& name, const QString&, const QString& owner) {
                         // An empty new owner means the name is gone from the bus; a name that
                         // passes to another owner stays listed. This works for unique and
                         // well-known names alike.
                         if (owner.isEmpty())
                             watcher->items.removeAll(name);
                     });
    emit watcher->StatusNotifierHostRegistered();
    // std::endl flushes, here and for each answer: standard output is a pipe under the tests, and
    // a buffered line would leave the reader waiting.
    std::cout << "ready" << std::endl;
    // Standard input is watched from the event loop, so that registrations and property reads are
    // served between commands.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        std::string line;
        // End of input, as when the driver closes its end of the pipe, ends the program with
        // status 0.
        if (!std::getline(std::cin, line)) {
            app.quit();
            return;
        }
        if (line == "hang") {
            // Keeps the name, answers nothing: callers wait for their replies' time limit.
            std::cout << "hanging" << std::endl;
            // pause() returns after a handled signal, hence the loop. SIGTERM, which SniHost's
            // destructor sends, still ends the process by its default action.
            for (;;)
                pause();
        }
        std::cout << Answer(*watcher, QString::fromStdString(line)).toStdString() << std::endl;
    });
    return app.exec();
}

#include "sni_host.moc"
