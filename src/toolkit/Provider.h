#pragma once
// Reaches a service through an interface that a lower layer declares and a service of a
// higher layer implements, so that the lower layer never names the service:
//
//     class SessionValues { ... };                         // text/, the lower layer
//     class GameManager : ..., public SessionValues { };   // core/, above it
//     Provider<SessionValues>::Provide(*this);             // GameManager::Awake
//     SessionValues* values = Provider<SessionValues>::Get();   // anywhere in text/
//
// The provider is recorded in its AppContext by weak handle, so Get() answers null once it is
// destroyed. Unlike Singleton<T>::Instance(), Get() never creates anything: without a provider
// the caller goes without the values.

#include <concepts>
#include <typeindex>

#include "engine/AppContext.h"
#include "engine/Component.h"
#include "engine/Interface.h"

namespace tells {

template <class I>
class Provider {
public:
    /// The current context's provider of `I`, or null.
    static I* Get() {
        AppContext* ctx = AppContext::CurrentOrNull();
        if (!ctx) return nullptr;
        return dynamic_cast<I*>(ctx->Service(std::type_index(typeid(I))).instance.Get());
    }

    /// Makes `provider` the provider of `I` in its context (the newest one wins).
    template <class T>
    requires std::derived_from<T, I> && std::derived_from<T, Component>
    static void Provide(T& provider) {
        AppContext* ctx = provider.GetInterface() ? provider.GetInterface()->Context()
                                                  : AppContext::CurrentOrNull();
        if (ctx)
            ctx->Service(std::type_index(typeid(I))).instance =
                provider.template GetHandle<Component>();
    }
};

}  // namespace tells
