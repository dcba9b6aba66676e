#pragma once
// Readable, namespace-qualified type names ("tells::Stats") for logs and service objects.

#include <string>
#include <typeinfo>

namespace tells {

std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

}  // namespace tells
