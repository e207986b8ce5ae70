#pragma once
// A surface of ours shows nothing until the compositor's first configure: what the toolkit asks
// to expose before then is kept, and handed on at that configure (the whole window where it
// asked for nothing).
#include <QtWaylandClient/private/qwaylandwindow_p.h>

#include <QRegion>

class TFirstExpose
{
  public:
    // Whether the first configure has come: the surface may show.
    [[nodiscard]] bool Configured() const { return configured_; }
    // The toolkit's expose: true where it is kept for the first configure.
    bool Keep(const QRegion& Region)
    {
        if (configured_ || Region.isEmpty())
            return false;
        waiting_ = Region;
        return true;
    }
    // A configure: the first hands the kept expose (else the whole of Size) to the window; the
    // later ones do nothing.
    void Configure(QtWaylandClient::QWaylandWindow* Window, QSize Size)
    {
        if (configured_)
            return;
        configured_ = true;
        const QRegion expose = waiting_.isEmpty() ? QRegion(QRect(QPoint(), Size)) : waiting_;
        waiting_ = {};
        Window->handleExpose(expose);
    }

  private:
    bool configured_ = false;
    QRegion waiting_;
};
