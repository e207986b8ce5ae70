#include "StatusNotifierItem.h"

#include "DBusMenu.h"
#include "Desktop.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QImage>
#include <QMenu>
#include <QtEndian>

#include <functional>

namespace
{

const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString ItemPath = QStringLiteral("/StatusNotifierItem");
const QString MenuPath = QStringLiteral("/MenuBar");
// A watcher that does not answer is not waited for longer than this: then the XEmbed icon
// is shown instead.
constexpr int CallTimeoutMs = 2000;

// Asks the watcher without waiting for it: the answer (or the error, a timeout included)
// comes to `Answered` later, on the loop.
void AskWatcher(QObject* context, const QString& interface, const QString& method, const QVariantList& args,
                std::function<void(const QDBusMessage&)> Answered)
{
    QDBusMessage message = QDBusMessage::createMethodCall(WatcherService, WatcherPath, interface, method);
    message.setArguments(args);
    message.setAutoStartService(false);
    auto* call =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message, CallTimeoutMs), context);
    QObject::connect(call, &QDBusPendingCallWatcher::finished, context,
                     [Answered = std::move(Answered)](QDBusPendingCallWatcher* call) {
                         Answered(call->reply());
                         call->deleteLater();
                     });
}

} // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const TSniPixmap& pixmap)
{
    argument.beginStructure();
    argument << pixmap.Width << pixmap.Height << pixmap.Argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TSniPixmap& pixmap)
{
    argument.beginStructure();
    argument >> pixmap.Width >> pixmap.Height >> pixmap.Argb;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const TSniToolTip& tip)
{
    argument.beginStructure();
    argument << tip.IconName << tip.Pixmaps << tip.Title << tip.Description;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TSniToolTip& tip)
{
    argument.beginStructure();
    argument >> tip.IconName >> tip.Pixmaps >> tip.Title >> tip.Description;
    argument.endStructure();
    return argument;
}

TStatusNotifierItem::TStatusNotifierItem(QObject* Parent) : QObject(Parent)
{
    new TStatusNotifierItemAdaptor(this);
}

TStatusNotifierItem::~TStatusNotifierItem()
{
    if (!started_)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(ItemPath);
    bus.unregisterObject(MenuPath);
    bus.unregisterService(service_);
}

void TStatusNotifierItem::SetToolTip(const QString& Text)
{
    toolTip_ = Text;
}

void TStatusNotifierItem::SetIcon(const QIcon& Icon)
{
    pixmaps_.clear();
    for (const QSize& size : Icon.availableSizes()) {
        const QImage image = Icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        TSniPixmap pixmap{image.width(), image.height(), {}};
        pixmap.Argb.resize(qsizetype(image.width()) * image.height() * 4);
        auto* out = reinterpret_cast<quint32*>(pixmap.Argb.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                *out++ = qToBigEndian(row[x]);
        }
        pixmaps_.append(pixmap);
    }
}

void TStatusNotifierItem::SetMenu(std::function<QMenu*()> Menu)
{
    menu_ = std::move(Menu);
}

void TStatusNotifierItem::Start()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (started_ || !bus.isConnected())
        return;
    started_ = true;
    qDBusRegisterMetaType<TSniPixmap>();
    qDBusRegisterMetaType<TSniPixmaps>();
    qDBusRegisterMetaType<TSniToolTip>();
    RegisterDBusMenuTypes();
    service_ = QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
    menuHolder_ = new QObject(this);
    new TDBusMenuAdaptor(menuHolder_, [this] { return menu_ ? menu_() : nullptr; });
    // An item that could not be exported would be registered with nothing behind it: the
    // XEmbed icon stays instead.
    if (!bus.registerService(service_) ||
        !bus.registerObject(ItemPath, this, QDBusConnection::ExportAdaptors) ||
        !bus.registerObject(MenuPath, menuHolder_, QDBusConnection::ExportAdaptors)) {
        bus.unregisterObject(ItemPath);
        bus.unregisterService(service_);
        return;
    }
    exported_ = true;
    // Until the watcher answers, the item counts as registered, so that no XEmbed icon shows
    // beside it meanwhile; where no watcher runs, the bus says so at once.
    registered_ = true;

    watcher_ = new QDBusServiceWatcher(
        WatcherService, bus,
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
    connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this, &TStatusNotifierItem::TryToRegister);
    connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this] { SetRegistered(false); });
    // A watcher whose host starts later says so.
    bus.connect(WatcherService, WatcherPath, WatcherService, QStringLiteral("StatusNotifierHostRegistered"),
                this, SLOT(TryToRegister()));
    TryToRegister();
}

// Registers with the watcher when it has a host that will show the item, never waiting for
// the watcher on the loop. The item counts as registered from the moment it asks; a refusal,
// or no answer in time, puts the XEmbed icon back.
void TStatusNotifierItem::TryToRegister()
{
    if (!exported_)
        return;
    // Only the newest attempt's answers count: an older one may arrive after it.
    const int attempt = ++attempts_;
    AskWatcher(this, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
               {WatcherService, QStringLiteral("IsStatusNotifierHostRegistered")},
               [this, attempt](const QDBusMessage& host) {
                   if (attempt != attempts_)
                       return;
                   const bool hostThere = host.type() == QDBusMessage::ReplyMessage &&
                                          !host.arguments().isEmpty() &&
                                          host.arguments().first().value<QDBusVariant>().variant().toBool();
                   if (!hostThere) {
                       SetRegistered(false);
                       return;
                   }
                   AskWatcher(this, WatcherService, QStringLiteral("RegisterStatusNotifierItem"), {service_},
                              [this, attempt](const QDBusMessage& answer) {
                                  if (attempt == attempts_ && answer.type() != QDBusMessage::ReplyMessage)
                                      SetRegistered(false);
                              });
                   SetRegistered(true);
               });
}

void TStatusNotifierItem::SetRegistered(bool Registered)
{
    if (Registered == registered_)
        return;
    registered_ = Registered;
    emit RegisteredChanged(Registered);
}

TStatusNotifierItemAdaptor::TStatusNotifierItemAdaptor(TStatusNotifierItem* Item)
    : QDBusAbstractAdaptor(Item), item_(Item)
{
}

QString TStatusNotifierItemAdaptor::Id() const
{
    return QCoreApplication::applicationName();
}

void TStatusNotifierItemAdaptor::Activate(int, int)
{
    if (item_->OnActivate)
        item_->OnActivate();
}

void TStatusNotifierItemAdaptor::SecondaryActivate(int, int) {}

// Hosts give the point in the screen's device pixels; some give none (0, 0): then the
// pointer's.
void TStatusNotifierItemAdaptor::ContextMenu(int x, int y)
{
    if (item_->OnContextMenu)
        item_->OnContextMenu(x == 0 && y == 0 ? QCursor::pos() : FromDevicePixels(QPoint(x, y)));
}

void TStatusNotifierItemAdaptor::Scroll(int, const QString&) {}
