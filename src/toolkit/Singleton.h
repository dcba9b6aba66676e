#pragma once
// The single-instance accessor every application-wide service derives from:
//
//     class Stats : public Singleton<Stats> { ... };
//     Stats* stats = Stats::Instance();   // nullptr once the service has been destroyed
//
// The first request finds a live Stats in the interface or creates an element
// "(singleton) tells::Stats" holding one, then calls its public Initialize() if it has one.
// Services live in the current AppContext; a service that overrides OnDestroy must call
// Singleton<T>::OnDestroy() first.

#include <mutex>
#include <typeindex>

#include "engine/AppContext.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/Log.h"
#include "engine/TypeName.h"

namespace tells {

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        AppContext* ctx = AppContext::CurrentOrNull();
        if (!ctx) return nullptr;
        auto& record = ctx->Service(std::type_index(typeid(T)));
        if (record.applicationIsQuitting) return nullptr;

        std::lock_guard lock(ctx->ServiceLock());
        if (Component* existing = record.instance.Get()) return static_cast<T*>(existing);

        if (ctx->TearingDown()) return nullptr;
        auto found = ctx->Ui().template FindObjectsOfType<T>(true);
        if (!found.empty()) {
            if (found.size() > 1) Log::Error("More that one Singleton in scene!");
            record.instance = found.front()->template GetHandle<Component>();
            return found.front();
        }

        auto element = std::make_unique<Element>("(singleton) " + TypeName<T>());
        T& service = element->template AddComponent<T>();
        record.instance = service.template GetHandle<Component>();
        ctx->Ui().Root().AddChild(std::move(element));
        if constexpr (requires(T & t) { t.Initialize(); }) {
            service.Initialize();
        }
        return &service;
    }

    /// True once the service has been destroyed: Instance() answers nullptr from then on.
    static bool ApplicationIsQuitting() {
        AppContext* ctx = AppContext::CurrentOrNull();
        return !ctx || ctx->Service(std::type_index(typeid(T))).applicationIsQuitting;
    }

protected:
    void OnDestroy() override {
        AppContext* ctx = GetInterface() ? GetInterface()->Context() : AppContext::CurrentOrNull();
        if (!ctx) return;
        auto& record = ctx->Service(std::type_index(typeid(T)));
        // Only the service's own instance ends the service; a stray duplicate does not.
        if (!record.instance || record.instance.Get() == this) record.applicationIsQuitting = true;
    }
};

}  // namespace tells
