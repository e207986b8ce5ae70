// Exceptions raised in handlers reach the message box, and the loop goes on.
#include "GuiSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace
{

TEST(Exceptions, AHandlerExceptionIsShownWithItsTextAndTheLoopGoesOn)
{
    ExceptionCatcher caught;
    TTimer timer(nullptr);
    timer.SetInterval(20);
    int calls = 0;
    timer.SetOnTimer(TNotifyEvent([&](TObject*) {
        ++calls;
        if (calls == 1)
            throw Exception("first failure");
        if (calls == 2)
            throw std::out_of_range("not one of ours");
    }));
    ASSERT_TRUE(ProcessUntil([&] { return calls >= 3; }, 2000));
    ASSERT_EQ(caught.messages.size(), 2u);
    EXPECT_EQ(caught.messages[0], "first failure");
    EXPECT_EQ(caught.messages[1], "not one of ours") << "another exception shows its own text";
}

TEST(Exceptions, AnExceptionInTheCreationHandlerReachesTheCaller)
{
    // Start-up fails as a whole: the entry shows the message and ends the program.
    ExceptionCatcher caught;
    TForm form(nullptr);
    form.SetOnCreate(TNotifyEvent([](TObject*) { throw Exception("no clock today"); }));
    try {
        form.AfterConstruction();
        ADD_FAILURE() << "the exception was swallowed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "no clock today");
    }
    EXPECT_TRUE(caught.messages.empty()) << "not shown as a handler's failure";
}

TEST(Exceptions, MessageBoxIsTitledWithTheApplicationTitle)
{
    // The box is modal: read it and close it from the loop it runs.
    QString title;
    QString text;
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        }
    });
    Application->ShowException(Exception("Something went wrong"));
    EXPECT_EQ(title, QStringLiteral("Таймер"));
    EXPECT_EQ(text, QStringLiteral("Something went wrong"));
}

TEST(Exceptions, AnExceptionWithNothingToSayShowsAPlainSentence)
{
    QString text;
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    Application->ShowException(Exception(""));
    EXPECT_EQ(text, QString::fromUtf8(UnknownErrorText));
    EXPECT_FALSE(text.isEmpty());
}

// A control whose painting and pressing fail, as running out of memory would make them.
class TFailingControl : public TControl
{
  public:
    using TControl::TControl;
    void Paint(const TPaintTarget&) override
    {
        if (failPaint)
            throw std::bad_alloc();
    }
    bool TakesPress(TMouseButton) const override { return true; }
    void MouseDown(TMouseButton, TShiftState, TPoint) override { throw Exception("no press today"); }
    bool failPaint = false;
};

TEST(Exceptions, AFailureInTheWindowsPaintOrPointerReachesTheMessageBox)
{
    ExceptionCatcher caught;
    TForm form(nullptr);
    form.SetBounds(10, 10, 100, 50);
    auto* control = new TFailingControl(&form);
    control->SetBounds(0, 0, 100, 50);
    auto* window = dynamic_cast<TQtWindow*>(form.Peer());
    ASSERT_NE(window, nullptr);
    form.Peer()->Show();
    control->failPaint = true;
    window->repaint();
    window->repaint(); // while the first is on its way to the box: one box, not two
    ASSERT_TRUE(ProcessUntil([&] { return !caught.messages.empty(); }, 2000))
        << "the paint's failure is shown";
    EXPECT_EQ(caught.messages.size(), 1u);
    control->failPaint = false;

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(window->mapToGlobal(QPoint(20, 20))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    ASSERT_EQ(caught.messages.size(), 2u);
    EXPECT_EQ(caught.messages[1], "no press today");
    form.Peer()->Hide();
}

TEST(Exceptions, TimerWithoutAnEventLoopIsOutOfResources)
{
    // A thread with no event dispatcher has no timers to give.
    std::string message;
    std::thread worker([&] {
        TTimer timer(nullptr);
        try {
            timer.SetOnTimer(TNotifyEvent([](TObject*) {}));
        } catch (const EOutOfResources& e) {
            message = e.what();
        }
    });
    worker.join();
    EXPECT_EQ(message, "Not enough timers available");
}

} // namespace
