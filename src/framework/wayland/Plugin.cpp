// The plugin the toolkit loads for its Wayland shell when the program asks for
// "timer-layer-shell".
#include "LayerShell.h"

#include <QtWaylandClient/private/qwaylandshellintegrationplugin_p.h>

class TLayerShellPlugin : public QtWaylandClient::QWaylandShellIntegrationPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandShellIntegrationFactoryInterface_iid FILE "timer-layer-shell.json")

  public:
    QtWaylandClient::QWaylandShellIntegration* create(const QString&, const QStringList&) override
    {
        return new TLayerShell;
    }
};

#include "Plugin.moc"
