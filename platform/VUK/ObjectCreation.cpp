// Object creation by class GUID, the registry of class factories, singletons and constants.
//
// The registry keeps the factories hosts register and the named singletons. Every look-up takes
// the current search order (an immutable list, replaced whenever a factory comes or goes) under the
// lock and then searches and creates without it: constructors create further objects through the
// same functions, and a lock held across creation would deadlock or serialise them. Taking the list
// is one reference count, not a copy of it: object creation looks a class up many times.
#include "FrameworkClasses.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace Veln::VUK {
namespace {

struct RegisteredFactory {
    FactoryRegistry::Cookie cookie;
    CVUKPtr<IObjectFactory> factory;
};

using SearchList = std::vector<CVUKPtr<IObjectFactory>>;

struct Registry {
    std::mutex mutex;
    std::vector<RegisteredFactory> factories; // oldest first
    FactoryRegistry::Cookie nextCookie = 1;
    std::map<std::string, CVUKPtr<IObject>> singletons;
    CVUKPtr<IObjectFactory> builtins =
        CreateTypeListFactory({Internal::GetExceptionType(), Internal::GetObjectCollectionType()});
    // The factories to search, newest first, ending with the framework's own classes; rebuilt
    // under the lock by every change of `factories`, never changed once built.
    std::shared_ptr<const SearchList> searchOrder = std::make_shared<const SearchList>(1, builtins);

    void RebuildSearchOrder() {
        auto order = std::make_shared<SearchList>();
        order->reserve(factories.size() + 1);
        for (auto it = factories.rbegin(); it != factories.rend(); ++it)
            order->push_back(it->factory);
        order->push_back(builtins);
        searchOrder = std::move(order);
    }
};

// Never destroyed: hosts may still release objects while other libraries' statics are torn down.
// The pointer stays reachable, so leak checkers do not report it.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

// The factories to search, newest first, ending with the framework's own classes.
std::shared_ptr<const SearchList> SearchOrder() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.searchOrder;
}

// The first record for the GUID; with a version, only a record of that version.
CVUKPtr<IType> FindType(const VUK_GUID& classGuid, const std::string* version) {
    const std::shared_ptr<const SearchList> order = SearchOrder();
    for (const CVUKPtr<IObjectFactory>& factory : *order) {
        CVUKPtr<IType> type =
            version ? factory->GetType(classGuid, *version) : factory->GetType(classGuid);
        if (type)
            return type;
    }
    return CVUKPtr<IType>();
}

} // namespace

CVUKPtr<IObject> CreateVUKObject(const VUK_GUID& classGuid, const std::string& version) {
    const CVUKPtr<IType> type = FindType(classGuid, &version);
    return type ? type->CreateInstance() : CVUKPtr<IObject>();
}

CVUKPtr<IObject> CreateVUKObjectWithArgs(const VUK_GUID& classGuid, const std::string& version,
                                         const std::vector<CVUKPtr<IObject>>& args) {
    const CVUKPtr<IType> type = FindType(classGuid, &version);
    return type ? type->CreateInstance(args) : CVUKPtr<IObject>();
}

CVUKPtr<IObject> CreateVUKObjectWithArgumentList(const VUK_GUID& classGuid, int count,
                                                 const std::vector<CVUKPtr<IObject>>& args) {
    if (count < 0 || static_cast<std::size_t>(count) > args.size())
        return CVUKPtr<IObject>();
    const std::vector<CVUKPtr<IObject>> passed(args.begin(), args.begin() + count);
    const CVUKPtr<IType> type = FindType(classGuid, nullptr);
    return type ? type->CreateInstance(passed) : CVUKPtr<IObject>();
}

CVUKPtr<IObject> GetVUKSingleton(const std::string& name) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const auto it = r.singletons.find(name);
    return it == r.singletons.end() ? CVUKPtr<IObject>() : it->second;
}

CVUKPtr<IObject> CreateVUKSingleton(const std::string& name, const VUK_GUID& classGuid) {
    if (CVUKPtr<IObject> existing = GetVUKSingleton(name))
        return existing;
    const CVUKPtr<IType> type = FindType(classGuid, nullptr);
    CVUKPtr<IObject> created = type ? type->CreateInstance() : CVUKPtr<IObject>();
    if (!created)
        return created;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // A thread that registered the name meanwhile wins; this object is released.
    return r.singletons.emplace(name, std::move(created)).first->second;
}

std::string GetVUKConstant(const std::string& name) {
    if (name == "Veln.VUK.Exception.ObjectInvalid1")
        return "ObjectInvalid";
    return std::string();
}

FactoryRegistry::Cookie FactoryRegistry::Register(CVUKPtr<IObjectFactory> factory) {
    if (!factory)
        return 0;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const Cookie cookie = r.nextCookie++;
    r.factories.push_back({cookie, std::move(factory)});
    r.RebuildSearchOrder();
    return cookie;
}

bool FactoryRegistry::Unregister(Cookie cookie) {
    // Released after the lock is given up (declared before it).
    CVUKPtr<IObjectFactory> released;
    std::shared_ptr<const SearchList> releasedOrder;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto it = r.factories.begin(); it != r.factories.end(); ++it) {
        if (it->cookie == cookie) {
            released = std::move(it->factory);
            r.factories.erase(it);
            releasedOrder = r.searchOrder;
            r.RebuildSearchOrder();
            return true;
        }
    }
    return false;
}

int FactoryRegistry::GetCount() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return static_cast<int>(r.factories.size());
}

void FactoryRegistry::ReleaseSingletons() {
    std::map<std::string, CVUKPtr<IObject>> released;
    Registry& r = TheRegistry();
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        released.swap(r.singletons);
    }
}

} // namespace Veln::VUK
