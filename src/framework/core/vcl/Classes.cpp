/*
 * Keeps the tree of components, in which an owner deletes what it owns, and searches it by name.
 * Class tables form a chain through Parent, walked to find a property or an ancestor. Creatable
 * classes register a function at start-up, which FindCreatableClass later calls to compare names.
 */
#include "Classes.h"

#include <algorithm>

const TClassInfo& TPersistent::StaticClassInfo()
{
    static const TClassInfo info{"TPersistent", nullptr, {}};
    return info;
}

DEFINE_CLASS_INFO(TComponent, TPersistent, {})

TComponent::TComponent(TComponent* Owner) : owner_(Owner)
{
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    while (!components_.empty())
        delete components_.back(); // takes itself off the list
    if (owner_) {
        auto& siblings = owner_->components_;
        // Without this, an owner that outlives the component would delete it a second time.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

// Depth first: a component's whole subtree is searched before its next sibling, and the first
// match wins where names repeat.
TComponent* TComponent::FindComponent(std::string_view Name) const
{
    for (TComponent* component : components_) {
        if (component->name_ == Name)
            return component;
        if (TComponent* found = component->FindComponent(Name))
            return found;
    }
    return nullptr;
}

const TPropertyInfo* TClassInfo::FindProperty(std::string_view PropertyName) const
{
    // Starting at the class itself lets its own entry win over an inherited one of the same name.
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const TPropertyInfo& p : c->Properties)
            if (p.Name == PropertyName)
                return &p;
    return nullptr;
}

bool TClassInfo::InheritsFrom(const TClassInfo& Class) const
{
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c == &Class)
            return true;
    return false;
}

namespace
{
// Filled as the program starts, by every creatable class whose header the program includes.
std::vector<const TClassInfo& (*)()>& CreatableClasses()
{
    // Built on first use, so it is ready for static initializers in other files, whatever order
    // they run in.
    static std::vector<const TClassInfo& (*)()> classes;
    return classes;
}
} // namespace

TCreatableClass::TCreatableClass(const TClassInfo& (*Info)())
{
    CreatableClasses().push_back(Info);
}

const TClassInfo* FindCreatableClass(std::string_view Name)
{
    for (const auto info : CreatableClasses())
        if (info().Name == Name)
            return &info();
    return nullptr;
}
