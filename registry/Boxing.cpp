// Boxing of plain values into framework value objects.
#include "registry/Boxing.h"

namespace Veln::QEL {

// Wraps plain values in the framework's boxed types through their Create functions, and unwraps
// two of them again. The exception class GUID is parsed at compile time, so calls only copy it.
VUK::VUK_GUID GetExceptionGuid() {
    static constexpr VUK::VUK_GUID kGuid =
        VUK::GuidFromText("f8046e62-7ee2-47ab-a7b5-d4af71fbee29");
    return kGuid;
}

CVUKPtr<VUK::IString> MakeString(std::string value) {
    return VUK::String::Create(value);
}
// The pointer must not be null, since a std::string is built from it.
CVUKPtr<VUK::IString> MakeString(const char* value) {
    return VUK::String::Create(std::string(value));
}
CVUKPtr<VUK::IInt32> MakeInt32(int value) {
    return VUK::Int32::Create(value);
}
CVUKPtr<VUK::IReal64> MakeReal64(double value) {
    return VUK::Real64::Create(value);
}
CVUKPtr<VUK::IUInt8> MakeUInt8(unsigned char value) {
    return VUK::UInt8::Create(value);
}
CVUKPtr<VUK::IReal64Array> MakeReal64Array(std::vector<double> value) {
    return VUK::Real64Array::Create(value);
}
CVUKPtr<VUK::IGuid> MakeGuid(const VUK::VUK_GUID& value) {
    return VUK::Guid::Create(value);
}

// An empty result does not tell a missing array from a boxed array without elements.
std::vector<double> Real64ArrayToVector(CVUKPtr<VUK::IReal64Array> array) {
    return array ? array->GetValue() : std::vector<double>();
}

VUK::VUK_GUID UnboxGuid(CVUKPtr<VUK::IGuid> guid) {
    return guid ? guid->GetValue() : VUK::VUK_GUID{};
}

} // namespace Veln::QEL
