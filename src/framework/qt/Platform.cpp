#include "Platform.h"

#include "X11.h"

#include <QList>
#include <QtGlobal>

#include <cmath>

QString ChooseDisplayPlatform()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.contains("wayland"))
        return {}; // a platform of the user's choice, such as offscreen
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("No X display to show the window on: DISPLAY is not set.");
    QByteArray error;
    if (!CanOpenXDisplay(display, error))
        return QString::fromUtf8("No X display to show the window on: " + error + ".");
    qputenv("QT_QPA_PLATFORM", "xcb");
    return {};
}

QByteArray WholeScaleFactor(const QByteArray& factor)
{
    bool ok = false;
    const double value = factor.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return factor;
    return QByteArray::number(std::max(1.0, std::floor(value + 0.5)));
}

QByteArray WholeScreenScaleFactors(const QByteArray& factors)
{
    QList<QByteArray> parts = factors.split(';');
    for (QByteArray& part : parts) {
        const qsizetype equals = part.lastIndexOf('=');
        part = equals < 0 ? WholeScaleFactor(part)
                          : part.left(equals + 1) + WholeScaleFactor(part.mid(equals + 1));
    }
    return parts.join(';');
}

void UseWholeScaleFactors()
{
    if (const QByteArray factor = qgetenv("QT_SCALE_FACTOR"); !factor.isEmpty())
        qputenv("QT_SCALE_FACTOR", WholeScaleFactor(factor));
    if (const QByteArray factors = qgetenv("QT_SCREEN_SCALE_FACTORS"); !factors.isEmpty())
        qputenv("QT_SCREEN_SCALE_FACTORS", WholeScreenScaleFactors(factors));
}
