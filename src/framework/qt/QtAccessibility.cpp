/*
 * Presents a form's window and its controls to Qt's accessibility layer. The installed factory
 * answers for a TQtWindow with a WindowInterface, which asks the form for its accessible controls
 * at each query and hands out a ControlInterface for each through AccessibleControl. Those are
 * made at the first request and kept under an id per window and control, so later requests find
 * the same object. They hold plain pointers to both, so ForgetAccessibleControls has to run before
 * the window is gone.
 */
#include "QtAccessibility.h"

#include "QtWindow.h"
#include "Smooth.h"

#include <QAccessibleWidget>

#include <map>
#include <vector>

namespace
{

std::vector<TControl*> NamedControls(TQtWindow* window)
{
    return AccessibleControls(&window->Form());
}

// The key holds the window as well as the control, so that one window's entries can be dropped
// without touching another's.
std::map<std::pair<TQtWindow*, TControl*>, QAccessible::Id>& Registered()
{
    static std::map<std::pair<TQtWindow*, TControl*>, QAccessible::Id> ids;
    return ids;
}

class ControlInterface : public QAccessibleInterface
{
  public:
    ControlInterface(TQtWindow* window, TControl* control) : window_(window), control_(control) {}

    bool isValid() const override { return true; }
    // The controls are no QObjects, so Qt cannot find their interfaces by object; they are reached
    // by the registered id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        // Name and value give the same text; a description, help or shortcut query gets an empty
        // string.
        if (t != QAccessible::Name && t != QAccessible::Value)
            return {};
        return QString::fromStdString(control_->AccessibleText());
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // The rectangle is in the form's coordinates, while accessibility asks for screen
        // positions: the corner is mapped and the size kept.
        const TRect r = control_->ClientRectInForm();
        return QRect(window_->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height()));
    }
    QAccessible::Role role() const override
    {
        return dynamic_cast<TAdvSmoothButton*>(control_) ? QAccessible::Button : QAccessible::StaticText;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // A control that is itself showing still counts as invisible while its window is hidden.
        s.invisible = !control_->Showing() || !window_->isVisible();
        return s;
    }

  private:
    TQtWindow* window_;
    TControl* control_;
};

// The window, with the named controls as its children.
class WindowInterface : public QAccessibleWidget
{
  public:
    explicit WindowInterface(TQtWindow* window)
        : QAccessibleWidget(window, QAccessible::Window), window_(window)
    {
    }

    int childCount() const override { return int(NamedControls(window_).size()); }
    QAccessibleInterface* child(int index) const override
    {
        // The list is made anew at each call and may have changed since childCount, so the index
        // is checked against this one.
        const std::vector<TControl*> named = NamedControls(window_);
        return index >= 0 && index < int(named.size()) ? AccessibleControl(window_, named[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Comparing pointers works because AccessibleControl gives the same interface for the same
        // pair each time. The search registers the controls it passes that had no interface yet.
        const std::vector<TControl*> named = NamedControls(window_);
        for (int i = 0; i < int(named.size()); ++i)
            if (AccessibleControl(window_, named[i]) == child)
                return i;
        return -1;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString::fromStdString(window_->Form().Caption())
                                      : QAccessibleWidget::text(t);
    }

  private:
    TQtWindow* window_;
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* window = dynamic_cast<TQtWindow*>(object))
        return new WindowInterface(window);
    // Null leaves other objects to Qt's remaining factories.
    return nullptr;
}

} // namespace

QAccessibleInterface* AccessibleControl(TQtWindow* Window, TControl* Control)
{
    auto& ids = Registered();
    const auto key = std::make_pair(Window, Control);
    if (const auto it = ids.find(key); it != ids.end())
        return QAccessible::accessibleInterface(it->second);
    QAccessibleInterface* made = new ControlInterface(Window, Control);
    // Registering hands the interface to Qt's cache, which owns it from then on; only the id is
    // kept here.
    ids[key] = QAccessible::registerAccessibleInterface(made);
    return made;
}

void ForgetAccessibleControls(TQtWindow* Window)
{
    auto& ids = Registered();
    for (auto it = ids.begin(); it != ids.end();)
        if (it->first.first == Window) {
            // The interface is deleted by its id before the entry that holds the id is erased;
            // erase gives the next entry, so the loop steps on only in the other branch.
            QAccessible::deleteAccessibleInterface(it->second);
            it = ids.erase(it);
        } else
            ++it;
}

void InstallAccessibility()
{
    QAccessible::installFactory(&Factory);
}
