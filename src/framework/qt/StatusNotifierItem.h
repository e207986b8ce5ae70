#pragma once
// The tray icon as a StatusNotifierItem, for desktops whose tray is a host on the session bus
// (KDE Plasma, GNOME with the AppIndicator extension) rather than an XEmbed tray. The item
// registers with the watcher whenever one with a host is on the bus: at start, or when a
// host starts later or again.
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QIcon>
#include <QPoint>
#include <QPointer>

#include <functional>

class QMenu;
class QDBusServiceWatcher;

struct TSniPixmap {
    int Width = 0;
    int Height = 0;
    QByteArray Argb; // 32-bit ARGB pixels, most significant byte first
};
Q_DECLARE_METATYPE(TSniPixmap)
using TSniPixmaps = QList<TSniPixmap>;

struct TSniToolTip {
    QString IconName;
    TSniPixmaps Pixmaps;
    QString Title;
    QString Description;
};
Q_DECLARE_METATYPE(TSniToolTip)

QDBusArgument& operator<<(QDBusArgument& argument, const TSniPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, TSniPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const TSniToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, TSniToolTip& tip);

class TStatusNotifierItem : public QObject
{
    Q_OBJECT

  public:
    explicit TStatusNotifierItem(QObject* Parent);
    ~TStatusNotifierItem() override;

    void SetTitle(const QString& Title) { title_ = Title; }
    [[nodiscard]] QString Title() const { return title_; }
    void SetToolTip(const QString& Text);
    [[nodiscard]] QString ToolTip() const { return toolTip_; }
    void SetIcon(const QIcon& Icon);
    [[nodiscard]] const TSniPixmaps& Pixmaps() const { return pixmaps_; }
    // The menu that hosts show from the item, exported on the bus; made when first asked for.
    void SetMenu(std::function<QMenu*()> Menu);

    // What a host asks for: a click (Activate), or the menu at a point (ContextMenu).
    std::function<void()> OnActivate;
    std::function<void(QPoint)> OnContextMenu;

    // Puts the item on the bus and starts watching for hosts.
    void Start();
    // Whether a host shows the item now, or is being asked to.
    [[nodiscard]] bool Registered() const { return registered_; }

  signals:
    void RegisteredChanged(bool Registered);

  private slots:
    void TryToRegister();

  private:
    void SetRegistered(bool Registered);

    QString title_;
    QString toolTip_;
    TSniPixmaps pixmaps_;
    std::function<QMenu*()> menu_;
    QString service_;
    QObject* menuHolder_ = nullptr;
    QDBusServiceWatcher* watcher_ = nullptr;
    bool started_ = false;
    // The item and its menu are on the bus.
    bool exported_ = false;
    int attempts_ = 0;
    bool registered_ = false;
};

class TStatusNotifierItemAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(int WindowId READ WindowId)
    Q_PROPERTY(QString IconThemePath READ Empty)
    Q_PROPERTY(QString IconName READ Empty)
    Q_PROPERTY(TSniPixmaps IconPixmap READ IconPixmap)
    Q_PROPERTY(QString OverlayIconName READ Empty)
    Q_PROPERTY(TSniPixmaps OverlayIconPixmap READ NoPixmaps)
    Q_PROPERTY(QString AttentionIconName READ Empty)
    Q_PROPERTY(TSniPixmaps AttentionIconPixmap READ NoPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ Empty)
    Q_PROPERTY(TSniToolTip ToolTip READ ToolTip)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ Menu)

  public:
    explicit TStatusNotifierItemAdaptor(TStatusNotifierItem* Item);

    [[nodiscard]] QString Category() const { return QStringLiteral("ApplicationStatus"); }
    [[nodiscard]] QString Id() const;
    [[nodiscard]] QString Title() const { return item_->Title(); }
    [[nodiscard]] QString Status() const { return QStringLiteral("Active"); }
    [[nodiscard]] int WindowId() const { return 0; }
    [[nodiscard]] QString Empty() const { return {}; }
    [[nodiscard]] TSniPixmaps IconPixmap() const { return item_->Pixmaps(); }
    [[nodiscard]] TSniPixmaps NoPixmaps() const { return {}; }
    [[nodiscard]] TSniToolTip ToolTip() const { return {{}, {}, item_->ToolTip(), {}}; }
    [[nodiscard]] bool ItemIsMenu() const { return false; }
    [[nodiscard]] QDBusObjectPath Menu() const { return QDBusObjectPath(QStringLiteral("/MenuBar")); }

  public slots:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

  signals:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

  private:
    TStatusNotifierItem* item_;
};
