#include "Classes.h"

#include <algorithm>

const TClassInfo& TPersistent::StaticClassInfo()
{
    static const TClassInfo info{"TPersistent", nullptr, {}};
    return info;
}

const TClassInfo& TComponent::StaticClassInfo()
{
    static const TClassInfo info{"TComponent", &TPersistent::StaticClassInfo(), {}};
    return info;
}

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
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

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
