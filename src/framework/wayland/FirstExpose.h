#pragma once
// A surface of ours shows nothing until the compositor's first configure: what the toolkit asks
// to expose before then is kept, and handed on at that configure (the whole window where it
// asked for nothing).
#include <QtWaylandClient/private/qwaylandwindow_p.h>

#include <QRegion>
#include <QtGlobal>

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
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Qt 6.8 sends the whole window (it has no way in for a part of it).
        Q_UNUSED(Size);
        waiting_ = {};
        Window->sendRecursiveExposeEvent();
#else
        const QRegion expose = waiting_.isEmpty() ? QRegion(QRect(QPoint(), Size)) : waiting_;
        waiting_ = {};
        Window->handleExpose(expose);
#endif
    }

  private:
    bool configured_ = false;
    QRegion waiting_;
};
