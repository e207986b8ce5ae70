#pragma once
// Whether the clock can be a native Wayland window: the compositor offers wlr-layer-shell
// (and xdg-shell, for the menus), and our shell plugin for the toolkit loads.
#include <QString>

// Asks the compositor named by WAYLAND_DISPLAY for its globals. False where there is none or
// it offers no layer shell (GNOME's mutter, weston).
bool CompositorOffersLayerShell();

// The folder that holds "wayland-shell-integration/libtimer-layer-shell.so" beside this
// program (the build's, or the installed one's), where the plugin and the toolkit's Wayland
// platform both load; empty where either cannot, with the reason in Why.
QString LayerShellPluginFolder(QString& Why);
