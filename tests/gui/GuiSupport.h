#pragma once
// Helpers for the widget tests.
#include "TF_Root.h"
#include "support/SegmentReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <string>

// The time the clock image shows, read from its pixels.
inline std::string ClockText(const TImage& image)
{
    const TBitmap* bitmap = image.Bitmap();
    if (!bitmap)
        return "(no picture)";
    return segment_reader::ReadClock([&](int x, int y) { return bitmap->Pixel(x, y) == clBlack; });
}

// The clock picture right after the form was created, before any test ran.
extern std::string FirstPicture;

// Runs the event loop until `done` answers true or `ms` milliseconds pass.
inline bool ProcessUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Collects the messages that would have gone to the message box, for as long as it lives.
class ExceptionCatcher
{
  public:
    ExceptionCatcher()
    {
        Application->OnException = [this](const Exception& e) { messages.push_back(e.Message()); };
    }
    ~ExceptionCatcher() { Application->OnException = nullptr; }
    std::vector<QString> messages;
};

inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}
