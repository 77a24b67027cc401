// Boxed values: String, Int32, Real64, UInt8, Real64Array and Guid.
#include "FrameworkObject.h"

#include <sstream>

namespace Veln::VUK {
namespace {

// One boxed value of type Value behind the interface Interface; Text renders it.
template <class Interface, class Value, const char* Name, std::string (*Text)(const Value&)>
class Box final : public Internal::FrameworkObject<Box<Interface, Value, Name, Text>>,
                  public virtual Interface {
public:
    static constexpr const char* kTypeName = Name;
    // All box types share this one GUID, so their type records differ by name alone.
    static VUK_GUID ClassGuid() { return VUK_GUID{}; }

    // The box has no setter, so the value moved in here stays the same for the life of the object.
    explicit Box(Value value) : m_value(std::move(value)) {}
    Value GetValue() const override { return m_value; }
    std::string ToString() const override { return Text(m_value); }

private:
    Value m_value;
};

std::string TextOfString(const std::string& v) {
    return v;
}
std::string TextOfInt(const int& v) {
    return std::to_string(v);
}
// The byte is promoted to an integer before conversion, so 65 gives "65" and not the letter "A".
std::string TextOfByte(const unsigned char& v) {
    return std::to_string(v);
}
std::string TextOfReal(const double& v) {
    std::ostringstream s;
    // Seventeen significant digits are enough to read any finite double back unchanged. The price
    // is longer text for some values: 0.1 gives "0.10000000000000001", while 0.5 stays "0.5".
    s.precision(17);
    s << v;
    return s.str();
}
std::string TextOfArray(const std::vector<double>& v) {
    std::ostringstream s;
    s.precision(17);
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The separator goes before every element except the first, so {1, 2.5} gives "1 2.5" with
        // no blank at either end, and an empty array gives an empty text.
        if (i)
            s << ' ';
        s << v[i];
    }
    return s.str();
}
std::string TextOfGuid(const VUK_GUID& v) {
    return GuidToText(v);
}

// The names are named arrays because a string literal cannot be a template argument for the const
// char* parameter of Box.
constexpr char kStringName[] = "Veln.VUK.String";
constexpr char kInt32Name[] = "Veln.VUK.Int32";
constexpr char kReal64Name[] = "Veln.VUK.Real64";
constexpr char kUInt8Name[] = "Veln.VUK.UInt8";
constexpr char kReal64ArrayName[] = "Veln.VUK.Real64Array";
constexpr char kGuidName[] = "Veln.VUK.Guid";

using StringBox = Box<IString, std::string, kStringName, TextOfString>;
using Int32Box = Box<IInt32, int, kInt32Name, TextOfInt>;
using Real64Box = Box<IReal64, double, kReal64Name, TextOfReal>;
using UInt8Box = Box<IUInt8, unsigned char, kUInt8Name, TextOfByte>;
using Real64ArrayBox = Box<IReal64Array, std::vector<double>, kReal64ArrayName, TextOfArray>;
using GuidBox = Box<IGuid, VUK_GUID, kGuidName, TextOfGuid>;

} // namespace

// Make allocates the box with automatic deletion on and returns it through the interface, so the
// concrete box type stays private to this file.
CVUKPtr<IString> String::Create(const std::string& value) {
    return StringBox::Make<IString>(value);
}
CVUKPtr<IInt32> Int32::Create(int value) {
    return Int32Box::Make<IInt32>(value);
}
CVUKPtr<IReal64> Real64::Create(double value) {
    return Real64Box::Make<IReal64>(value);
}
CVUKPtr<IUInt8> UInt8::Create(unsigned char value) {
    return UInt8Box::Make<IUInt8>(value);
}
CVUKPtr<IReal64Array> Real64Array::Create(const std::vector<double>& value) {
    return Real64ArrayBox::Make<IReal64Array>(value);
}
CVUKPtr<IGuid> Guid::Create(const VUK_GUID& value) {
    return GuidBox::Make<IGuid>(value);
}

} // namespace Veln::VUK
