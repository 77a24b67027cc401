// Public header of the component framework Veln.VUK.
//
// What components and hosts use of the framework:
//   CVUK                 base class of every component object: atomic reference count, automatic
//                        deletion at the last Release once EnableAutoDelete(true) was called
//   Type::Create         type records (three forms)
//   String::Create ...   boxed values; Exception::Create: exception objects
//   CreateVUKObject, CreateVUKObjectWithArgs   create an object by class GUID (and version)
//   CreateVUKSingleton, GetVUKSingleton        named process-wide objects
//   GetVUKConstant       the framework's named constants
//   FactoryRegistry      where hosts register the class factories the framework searches
//
// Creation looks the class GUID up in the registered factories, newest first, then in the
// framework's own classes (the exception class and the object collection). The registry is
// thread-safe and holds no lock while an object is being created, so constructors may create
// further objects.
#pragma once

#include "interfaces/VUK/IBoxedValues.h"
#include "interfaces/VUK/IException.h"
#include "interfaces/VUK/IObject.h"
#include "interfaces/VUK/IObjectCollection.h"
#include "interfaces/VUK/IObjectFactory.h"
#include "interfaces/VUK/IType.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Veln::VUK {

// Base class of every component object. Supplies ToString, AddRef, Release and GetBaseAddress;
// the class supplies Clone and GetType. The reference count starts at 0: the first CVUKPtr that
// takes the object makes it 1. An object is deleted at its last Release only when automatic
// deletion was enabled, so objects on the stack or inside other objects are never deleted.
class VUK_VISIBLE CVUK : public virtual IObject {
public:
    // The flag is recorded and has no further meaning.
    explicit CVUK(_Bool flag = _Bool(true));
    // A copy is a new object: its count starts at 0 and automatic deletion is off.
    CVUK(const CVUK& other);
    // Assignment never touches the count or the deletion flag.
    CVUK& operator=(const CVUK& other);
    ~CVUK() override;

    // The type name of the object's record, or "Veln.VUK.Object" when it has none.
    std::string ToString() const override;
    int AddRef() override;
    int Release() override;
    void* GetBaseAddress() override;

    // Hooks around an object's life: nothing in the framework calls FinalConstruct; the last
    // Release of an object with automatic deletion calls FinalRelease just before deleting it.
    virtual void FinalConstruct();
    virtual void FinalRelease();

    void EnableAutoDelete(bool enable);

    int GetReferenceCount() const;
    bool IsAutoDeleteEnabled() const;
    bool GetConstructionFlag() const;

private:
    std::atomic<int> m_references{0};
    std::atomic<bool> m_autoDelete{false};
    bool m_constructionFlag;
};

// Hands a newly allocated object (or null) to a smart pointer, with automatic deletion on, so that
// its last Release deletes it. Every creation callback and Clone ends with this.
template <class Object> CVUKPtr<IObject> AdoptNewObject(Object* object) {
    if (!object)
        return CVUKPtr<IObject>();
    object->EnableAutoDelete(true);
    return CVUKPtr<IObject>(static_cast<IObject*>(object));
}

// Creation callbacks of a type record.
using DefaultCreationCallback = CVUKPtr<IObject> (*)();
using ArgumentsCreationCallback = CVUKPtr<IObject> (*)(const std::vector<CVUKPtr<IObject>>&);

class VUK_VISIBLE Type {
public:
    // Without version.
    static CVUKPtr<IType> Create(const std::string& name, const std::string& nameSpace,
                                 const std::string& module, const VUK_GUID& classGuid,
                                 DefaultCreationCallback createDefault,
                                 ArgumentsCreationCallback createWithArguments);
    // With version.
    static CVUKPtr<IType> Create(const std::string& name, const std::string& nameSpace,
                                 const std::string& module, const std::string& version,
                                 const VUK_GUID& classGuid, DefaultCreationCallback createDefault,
                                 ArgumentsCreationCallback createWithArguments);
    // With version and a second GUID.
    static CVUKPtr<IType> Create(const std::string& name, const std::string& nameSpace,
                                 const std::string& module, const std::string& version,
                                 const VUK_GUID& classGuid, const VUK_GUID& alternateGuid,
                                 DefaultCreationCallback createDefault,
                                 ArgumentsCreationCallback createWithArguments);
};

struct VUK_VISIBLE String {
    static CVUKPtr<IString> Create(const std::string& value);
};
struct VUK_VISIBLE Int32 {
    static CVUKPtr<IInt32> Create(int value);
};
struct VUK_VISIBLE Real64 {
    static CVUKPtr<IReal64> Create(double value);
};
struct VUK_VISIBLE UInt8 {
    static CVUKPtr<IUInt8> Create(unsigned char value);
};
struct VUK_VISIBLE Real64Array {
    static CVUKPtr<IReal64Array> Create(const std::vector<double>& value);
};
struct VUK_VISIBLE Guid {
    static CVUKPtr<IGuid> Create(const VUK_GUID& value);
};

struct VUK_VISIBLE Exception {
    // The class GUID under which CreateVUKObjectWithArgs makes exception objects (5, 6 or 7
    // boxed arguments: IString, IString, IInt32, IString, then one to three IString).
    static VUK_GUID GetClassGuid();
    static CVUKPtr<IException> Create(const std::string& category, const std::string& source,
                                      int line, const std::string& function,
                                      const std::string& identifier);
    static CVUKPtr<IException> Create(const std::string& category, const std::string& source,
                                      int line, const std::string& function,
                                      const std::string& identifier, const std::string& details);
};

// The object collection behind IObjectCollection.
struct VUK_VISIBLE ObjectCollection {
    static VUK_GUID GetClassGuid();
    static const char* GetVersion(); // "1.0.61.0"
};

// Creates an object of the class registered under the GUID with exactly this version. Empty when
// no registered factory knows the class in that version.
VUK_VISIBLE CVUKPtr<IObject> CreateVUKObject(const VUK_GUID& classGuid, const std::string& version);

VUK_VISIBLE CVUKPtr<IObject> CreateVUKObjectWithArgs(const VUK_GUID& classGuid,
                                                     const std::string& version,
                                                     const std::vector<CVUKPtr<IObject>>& args);

// Creation without version from a counted argument list; used for exception objects.
VUK_VISIBLE CVUKPtr<IObject>
CreateVUKObjectWithArgumentList(const VUK_GUID& classGuid, int count,
                                const std::vector<CVUKPtr<IObject>>& args);

// The counted form: CreateVUKObjectWithArgs(guid, 6, a, b, c, d, e, f). Only the first `count`
// values are passed on.
template <class... Objects>
CVUKPtr<IObject> CreateVUKObjectWithArgs(const VUK_GUID& classGuid, int count,
                                         const Objects&... objects) {
    std::vector<CVUKPtr<IObject>> args{CVUKPtr<IObject>(objects)...};
    return CreateVUKObjectWithArgumentList(classGuid, count, args);
}

// The singleton registered under the name; empty when there is none.
VUK_VISIBLE CVUKPtr<IObject> GetVUKSingleton(const std::string& name);
// Creates an object of the class (any version) and registers it under the name; when another
// thread registered one first, that one is returned.
VUK_VISIBLE CVUKPtr<IObject> CreateVUKSingleton(const std::string& name, const VUK_GUID& classGuid);

// The framework's constant of that name; empty for an unknown name. The only one in use:
// "Veln.VUK.Exception.ObjectInvalid1".
VUK_VISIBLE std::string GetVUKConstant(const std::string& name);

// The process-wide list of class factories that creation searches, newest first.
class VUK_VISIBLE FactoryRegistry {
public:
    using Cookie = std::uint64_t;
    // Keeps a reference to the factory until it is unregistered. An empty factory gives cookie 0.
    static Cookie Register(CVUKPtr<IObjectFactory> factory);
    static bool Unregister(Cookie cookie);
    static int GetCount();
    // Releases every singleton (tests and orderly host shut-down).
    static void ReleaseSingletons();
};

// Registers a factory for the lifetime of the object.
class VUK_VISIBLE ScopedFactoryRegistration {
public:
    explicit ScopedFactoryRegistration(CVUKPtr<IObjectFactory> factory)
        : m_cookie(FactoryRegistry::Register(std::move(factory))) {}
    ~ScopedFactoryRegistration() { FactoryRegistry::Unregister(m_cookie); }
    ScopedFactoryRegistration(const ScopedFactoryRegistration&) = delete;
    ScopedFactoryRegistration& operator=(const ScopedFactoryRegistration&) = delete;

private:
    FactoryRegistry::Cookie m_cookie;
};

// A factory over a fixed list of type records, for components that are not built around a class
// factory of their own (the framework's own classes, the outside components, test doubles).
// Look-ups by GUID honour the version of each record when one is asked for.
VUK_VISIBLE CVUKPtr<IObjectFactory> CreateTypeListFactory(std::vector<CVUKPtr<IType>> types);

} // namespace Veln::VUK
