// IException: the framework's exception object. Component code throws it as CVUKPtr<IException>
// (and nothing else), so handlers catch exactly that type; the thrown pointer may be empty when
// creating the exception object failed.
//
// The object keeps its creation arguments: category, source file, line, function, then one, two or
// three texts. With six arguments the fifth text is the error identifier and the sixth the message;
// with five the fifth text is the only text; with seven the last text is the message.
#pragma once

#include "IObject.h"

namespace Veln::VUK {

class VUK_VISIBLE IException : public virtual IObject {
public:
    virtual std::string GetCategory() const = 0;
    virtual std::string GetSource() const = 0;
    virtual int GetLine() const = 0;
    virtual std::string GetFunction() const = 0;
    // The fifth argument's text.
    virtual std::string GetIdentifier() const = 0;
    // The last argument's text: the message of the five-, six- and seven-argument forms, the
    // details of Exception::Create with details.
    virtual std::string GetMessage() const = 0;
    // Every creation argument, in order.
    virtual std::vector<CVUKPtr<IObject>> GetArguments() const = 0;
};

} // namespace Veln::VUK
