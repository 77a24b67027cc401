// The framework's exception class: created with 5, 6 or 7 boxed arguments (category, source, line,
// function, then one to three texts) or by Exception::Create.
#include "FrameworkClasses.h"
#include "FrameworkObject.h"

namespace Veln::VUK {
namespace {

constexpr VUK_GUID kExceptionGuid = GuidFromText("f8046e62-7ee2-47ab-a7b5-d4af71fbee29");

// The texts carry the variable part of an exception: the first is the identifier, the last is the
// message. Both creation paths, CreateWithArguments and CreateFromTexts, also store the boxed
// arguments, so GetArguments has the same layout for either.
class ExceptionObject final : public Internal::FrameworkObject<ExceptionObject>,
                              public virtual IException {
public:
    static constexpr const char* kTypeName = "Veln.VUK.Exception";
    static VUK_GUID ClassGuid() { return kExceptionGuid; }

    ExceptionObject(std::string category, std::string source, int line, std::string function,
                    std::vector<std::string> texts, std::vector<CVUKPtr<IObject>> arguments)
        : m_category(std::move(category)), m_source(std::move(source)), m_line(line),
          m_function(std::move(function)), m_texts(std::move(texts)),
          m_arguments(std::move(arguments)) {}

    std::string GetCategory() const override { return m_category; }
    std::string GetSource() const override { return m_source; }
    int GetLine() const override { return m_line; }
    std::string GetFunction() const override { return m_function; }
    // With a single text the identifier and the message are the same string. With three, the
    // middle one is reachable only through ToString and GetArguments. The empty case can arise
    // only by direct construction, as both creation paths supply at least one text.
    std::string GetIdentifier() const override { return m_texts.empty() ? "" : m_texts.front(); }
    std::string GetMessage() const override { return m_texts.empty() ? "" : m_texts.back(); }
    // The returned vector is a copy, but its pointers refer to the same argument objects that the
    // exception holds.
    std::vector<CVUKPtr<IObject>> GetArguments() const override { return m_arguments; }

    // An index error from the object collection, for example, reads "VUK: ObjectCollection(1):
    // Veln::VUK::ObjectCollection::GetItem: ArgumentOutOfRange".
    std::string ToString() const override {
        std::string s =
            m_category + ": " + m_source + "(" + std::to_string(m_line) + "): " + m_function;
        for (const std::string& t : m_texts)
            s += ": " + t;
        return s;
    }

    // Five to seven arguments: IString, IString, IInt32, IString, then IString texts. Anything
    // else gives an empty pointer.
    static CVUKPtr<IObject> CreateWithArguments(const std::vector<CVUKPtr<IObject>>& args) {
        // The size test must come before the fixed positions 0 to 3 are read. The lower limit of
        // five also guarantees one text.
        if (args.size() < 5 || args.size() > 7)
            return CVUKPtr<IObject>();
        // A dynamic pointer is empty when the argument does not have the wanted interface, so one
        // test below covers all four conversions.
        CVUKDynPtr<IString> category(args[0]), source(args[1]), function(args[3]);
        CVUKDynPtr<IInt32> line(args[2]);
        if (!category || !source || !line || !function)
            return CVUKPtr<IObject>();
        std::vector<std::string> texts;
        // Texts start at index 4, so seven arguments give texts from indexes 4, 5 and 6. One wrong
        // type rejects the whole call, not just that text.
        for (std::size_t i = 4; i < args.size(); ++i) {
            CVUKDynPtr<IString> text(args[i]);
            if (!text)
                return CVUKPtr<IObject>();
            texts.push_back(text->GetValue());
        }
        return Make<IObject>(category->GetValue(), source->GetValue(), line->GetValue(),
                             function->GetValue(), std::move(texts), args);
    }

    static CVUKPtr<IType> GetStaticType() {
        // The default-creation callback is null because an exception cannot be built without its
        // arguments.
        return Type::Create(kTypeName, "Veln.VUK", "Veln.VUK", kExceptionGuid, nullptr,
                            &CreateWithArguments);
    }

private:
    std::string m_category;
    std::string m_source;
    int m_line;
    std::string m_function;
    std::vector<std::string> m_texts;
    std::vector<CVUKPtr<IObject>> m_arguments;
};

CVUKPtr<IException> CreateFromTexts(const std::string& category, const std::string& source,
                                    int line, const std::string& function,
                                    std::vector<std::string> texts) {
    // The order must match the one CreateWithArguments reads: category, source, line, function,
    // then texts.
    std::vector<CVUKPtr<IObject>> arguments{
        CVUKPtr<IObject>(String::Create(category)), CVUKPtr<IObject>(String::Create(source)),
        CVUKPtr<IObject>(Int32::Create(line)), CVUKPtr<IObject>(String::Create(function))};
    // The texts are boxed here before the call below moves the vector away. Two texts give six
    // arguments in all.
    for (const std::string& t : texts)
        arguments.emplace_back(String::Create(t));
    return ExceptionObject::Make<IException>(category, source, line, function, std::move(texts),
                                             std::move(arguments));
}

} // namespace

VUK_GUID Exception::GetClassGuid() {
    return kExceptionGuid;
}

CVUKPtr<IException> Exception::Create(const std::string& category, const std::string& source,
                                      int line, const std::string& function,
                                      const std::string& identifier) {
    // The identifier is the only text, so GetMessage returns it too.
    return CreateFromTexts(category, source, line, function, {identifier});
}

CVUKPtr<IException> Exception::Create(const std::string& category, const std::string& source,
                                      int line, const std::string& function,
                                      const std::string& identifier, const std::string& details) {
    // The details come last, which makes them the message while the identifier stays first.
    return CreateFromTexts(category, source, line, function, {identifier, details});
}

// The exception class lives in an unnamed namespace, so this function is how other framework
// sources get its type record.
CVUKPtr<IType> Internal::GetExceptionType() {
    return ExceptionObject::GetStaticType();
}

} // namespace Veln::VUK
