// Component<Class>: the type record, creation callbacks, Clone and GetType of a component class,
// written once for every class of the module.
//
// A class derives from Component<Class> (which derives from the framework base CVUK) and from its
// interfaces, and declares who it is and how it can be built:
//
//   class CalibrationConstantsFunctionalLinear
//       : public Component<CalibrationConstantsFunctionalLinear>,
//         public virtual ICalibrationConstantsFunctionalLinear {
//   public:
//       static constexpr ClassIdentity kIdentity{
//           "CalibrationConstantsFunctionalLinear",
//           GuidFromText("c4ce68a7-f7cb-4ea2-97af-2f65a7bb0170")};   // optional third: 2nd GUID
//       using CreationForms = ConstructorForms<ConstructorForm<double, double>>;
//
//       CalibrationConstantsFunctionalLinear() : Component(_Bool(true)) {}
//       CalibrationConstantsFunctionalLinear(double c0, double c1) : Component(_Bool(false)) ...
//   };
//
// From that, Component provides
//   GetStaticType()        the record: type name "Veln.QEL.Transformation.<class name>", namespace
//                          "Veln.QEL.Transformation", module "MVeln.QEL", version "2.1.73.0",
//                          the class GUID and, when given, the second GUID
//   CreateDefault()        new Class(), automatic deletion on
//   CreateWithArguments()  an empty vector: CreateDefault(); otherwise the first form whose
//                          parameter count matches and whose every element unboxes to the
//                          parameter type builds the object; any other vector gives an empty
//                          pointer. Parameters: double (IReal64), int (IInt32), unsigned char
//                          (IUInt8), std::vector<double> (IReal64Array), CVUKPtr<I> (the element
//                          cast to I; an element without I arrives empty).
//   Clone(), GetType()     IObject operations
// `using CreationForms = DefaultCreationOnly;` gives a record without create-with-arguments
// callback. A class with an unusual argument rule declares its own static CreateWithArguments,
// which the record then uses.
//
// The copy constructor of Component passes _Bool(true) to the framework base, as every copy
// constructor of a component class does; value constructors pass the flag their class requires.
#pragma once

#include "VelnVUK.h"
#include "registry/LibraryIdentity.h"

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Veln::QEL::Transformation {

using VUK::_Bool;
using VUK::CVUKDynPtr;
using VUK::CVUKPtr;
using VUK::GuidFromText;
using VUK::IObject;
using VUK::IType;
using VUK::VUK_GUID;

// The name and GUIDs of a class; a null alternate GUID means the class has none.
struct ClassIdentity {
    const char* className;
    VUK_GUID classGuid;
    VUK_GUID alternateGuid = VUK_GUID{};
};

template <class... Parameters> struct ConstructorForm {};
template <class... Forms> struct ConstructorForms {};
struct DefaultCreationOnly {};

// Reading one create-with-arguments element into a constructor parameter. Returns false when the
// element does not hold a box of the parameter's kind.
template <class Parameter> struct ArgumentReader;

template <class Box, class Value> struct BoxedArgumentReader {
    static bool Read(const CVUKPtr<IObject>& element, Value& out) {
        const CVUKDynPtr<Box> box(element);
        if (!box)
            return false;
        out = box->GetValue();
        return true;
    }
};
template <> struct ArgumentReader<double> : BoxedArgumentReader<VUK::IReal64, double> {};
template <> struct ArgumentReader<int> : BoxedArgumentReader<VUK::IInt32, int> {};
template <>
struct ArgumentReader<unsigned char> : BoxedArgumentReader<VUK::IUInt8, unsigned char> {};
template <>
struct ArgumentReader<std::vector<double>>
    : BoxedArgumentReader<VUK::IReal64Array, std::vector<double>> {};
template <class Interface> struct ArgumentReader<CVUKPtr<Interface>> {
    static bool Read(const CVUKPtr<IObject>& element, CVUKPtr<Interface>& out) {
        out = CVUKDynPtr<Interface>(element);
        return true;
    }
};

namespace Detail {

// Builds Class from the elements when they fit the form; nullptr otherwise.
template <class Class, class... Parameters, std::size_t... I>
Class* BuildFromForm(const std::vector<CVUKPtr<IObject>>& args, ConstructorForm<Parameters...>,
                     std::index_sequence<I...>) {
    std::tuple<Parameters...> values;
    const bool fits = (ArgumentReader<Parameters>::Read(args[I], std::get<I>(values)) && ...);
    if (!fits)
        return nullptr;
    return new Class(std::move(std::get<I>(values))...);
}

template <class Class, class... Parameters>
Class* TryForm(const std::vector<CVUKPtr<IObject>>& args, ConstructorForm<Parameters...> form) {
    if (args.size() != sizeof...(Parameters))
        return nullptr;
    return BuildFromForm<Class>(args, form, std::index_sequence_for<Parameters...>{});
}

template <class Class, class... Forms>
Class* BuildFromForms(const std::vector<CVUKPtr<IObject>>& args, ConstructorForms<Forms...>) {
    Class* object = nullptr;
    ((object = object ? object : TryForm<Class>(args, Forms{})), ...);
    return object;
}

} // namespace Detail

template <class Class> class Component : public VUK::CVUK {
public:
    static CVUKPtr<IType> GetStaticType();
    static CVUKPtr<IObject> CreateDefault() { return VUK::AdoptNewObject(new Class()); }
    static CVUKPtr<IObject> CreateWithArguments(const std::vector<CVUKPtr<IObject>>& args);

    CVUKPtr<IObject> Clone() const override {
        return VUK::AdoptNewObject(new Class(static_cast<const Class&>(*this)));
    }
    CVUKPtr<IType> GetType() const override { return Class::GetStaticType(); }

protected:
    explicit Component(_Bool flag) : CVUK(flag) {}
    Component(const Component&) : CVUK(_Bool(true)) {}
    Component& operator=(const Component&) = default;
    ~Component() override = default;
};

template <class Class>
CVUKPtr<IObject> Component<Class>::CreateWithArguments(const std::vector<CVUKPtr<IObject>>& args) {
    if (args.empty())
        return Class::CreateDefault();
    if constexpr (std::is_same_v<typename Class::CreationForms, DefaultCreationOnly>)
        return CVUKPtr<IObject>();
    else
        return VUK::AdoptNewObject(
            Detail::BuildFromForms<Class>(args, typename Class::CreationForms{}));
}

// The type record of a registered class, as the registration list names it. Only declared here:
// each registered class's own source instantiates it (registry/RegisteredTypeRecord.h).
template <class Class> CVUKPtr<IType> RegisteredTypeRecord();

template <class Class> CVUKPtr<IType> Component<Class>::GetStaticType() {
    static const std::string name = std::string(kTypeNamespace) + "." + Class::kIdentity.className;
    static const std::string nameSpace = kTypeNamespace;
    static const std::string module = kModuleName;
    static const std::string version = kLibraryVersion;
    static constexpr VUK_GUID classGuid = Class::kIdentity.classGuid;
    static constexpr VUK_GUID alternateGuid = Class::kIdentity.alternateGuid;

    VUK::ArgumentsCreationCallback withArguments = nullptr;
    if constexpr (!std::is_same_v<typename Class::CreationForms, DefaultCreationOnly>)
        withArguments = &Class::CreateWithArguments;
    if (alternateGuid.IsNull())
        return VUK::Type::Create(name, nameSpace, module, version, classGuid, &Class::CreateDefault,
                                 withArguments);
    return VUK::Type::Create(name, nameSpace, module, version, classGuid, alternateGuid,
                             &Class::CreateDefault, withArguments);
}

} // namespace Veln::QEL::Transformation
