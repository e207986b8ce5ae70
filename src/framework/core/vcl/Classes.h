#pragma once
// The base of components: TPersistent, whose settings layouts name, and TComponent, with owner
// and name.
#include "Published.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An object whose settings a stored layout may name: it says which through its class's table.
class TPersistent : public TObject
{
  public:
    static const TClassInfo& StaticClassInfo();
    [[nodiscard]] virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
    [[nodiscard]] std::string_view ClassName() const { return ClassInfo().Name; }
    [[nodiscard]] bool InheritsFrom(const TClassInfo& Class) const { return ClassInfo().InheritsFrom(Class); }

    // Called after a setting changed, so that whoever shows the object can show it anew.
    std::function<void()> OnChange;
    void Changed()
    {
        if (OnChange)
            OnChange();
    }
};

// A component of a form: it has a name and an owner, and owns the components made with it as
// their owner, which it destroys with itself, the last made first.
class TComponent : public TPersistent
{
  public:
    explicit TComponent(TComponent* Owner);
    ~TComponent() override;

    CLASS_INFO(TComponent)

    [[nodiscard]] TComponent* Owner() const { return owner_; }
    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string Name) { name_ = std::move(Name); }
    [[nodiscard]] const std::vector<TComponent*>& Components() const { return components_; }
    // The component of that name among those this one owns, at any depth.
    [[nodiscard]] TComponent* FindComponent(std::string_view Name) const;

    // Called once every component of the layout it was read from has all its settings.
    virtual void Loaded() {}

  private:
    TComponent* owner_;
    std::string name_;
    std::vector<TComponent*> components_;
};
