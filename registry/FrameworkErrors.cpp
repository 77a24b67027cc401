// Raising framework errors from boxed facts.
#include "registry/FrameworkErrors.h"

#include "registry/Boxing.h"

namespace Veln::QEL {
namespace {

using VUK::CVUKPtr;
using VUK::IObject;

CVUKPtr<IObject> Text(const std::string& s) {
    return CVUKPtr<IObject>(MakeString(s));
}

// Category, source, line and function, the facts every form starts with.
std::vector<CVUKPtr<IObject>> LeadingFacts(const std::string& source, int line,
                                           const std::string& function) {
    return {Text("VUK"), Text(source), CVUKPtr<IObject>(MakeInt32(line)), Text(function)};
}

[[noreturn]] void ThrowWith(const std::vector<CVUKPtr<IObject>>& facts) {
    CVUKPtr<VUK::IException> error(VUK::CreateVUKObjectWithArgumentList(
        GetExceptionGuid(), static_cast<int>(facts.size()), facts));
    throw error;
}

} // namespace

void RaiseVukError(const std::string& source, int line, const std::string& function,
                   const std::string& message) {
    std::vector<CVUKPtr<IObject>> facts = LeadingFacts(source, line, function);
    facts.push_back(Text(VUK::GetVUKConstant("Veln.VUK.Exception.ObjectInvalid1")));
    facts.push_back(Text(message));
    ThrowWith(facts);
}

void RaiseVukErrorFiveFacts(const std::string& source, int line, const std::string& function,
                            const std::string& text) {
    std::vector<CVUKPtr<IObject>> facts = LeadingFacts(source, line, function);
    facts.push_back(Text(text));
    ThrowWith(facts);
}

void RaiseVukErrorSevenFacts(const std::string& source, int line, const std::string& function,
                             const std::string& text5, const std::string& text6,
                             const std::string& message) {
    std::vector<CVUKPtr<IObject>> facts = LeadingFacts(source, line, function);
    facts.push_back(Text(text5));
    facts.push_back(Text(text6));
    facts.push_back(Text(message));
    ThrowWith(facts);
}

} // namespace Veln::QEL
