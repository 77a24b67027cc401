// Fuzz target: the class factory's qualified-name look-up and the GUID text parser, both fed with
// host-supplied text.
#include "ClassRegistration.h"
#include "registry/ClassFactory.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first call and kept for the whole run, so each later input queries the same
    // factory and the registration list is walked just once.
    static Veln::VUK::Factory::ClassFactory factory(Veln::QEL::GetRegistrationList());
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Veln::VUK::Factory::QualifiedName parsed = Veln::VUK::Factory::ParseQualifiedName(text);
    if (parsed.typeName.size() > text.size())
        __builtin_trap();
    const Veln::VUK::CVUKPtr<Veln::VUK::IType> type = factory.GetType(text);
    // An unknown name may give null, but a type that is found has to carry the name parsed from
    // the text.
    if (type && type->GetName() != parsed.typeName)
        __builtin_trap();
    // Written only by a successful parse, which the && below guarantees before it is read.
    Veln::VUK::VUK_GUID guid;
    if (Veln::VUK::TryParseGuid(text, guid) &&
        Veln::VUK::GuidFromText(Veln::VUK::GuidToText(guid)) != guid)
        __builtin_trap();
    return 0;
}
