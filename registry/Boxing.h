// Boxing of plain values into framework value objects, for constructor arguments and error facts.
#pragma once

#include "VelnVUK.h"

#include <string>
#include <vector>

namespace Veln::QEL {

using Veln::VUK::CVUKPtr;

// The class GUID of the framework's exception class, f8046e62-7ee2-47ab-a7b5-d4af71fbee29.
VUK::VUK_GUID GetExceptionGuid();

CVUKPtr<VUK::IString> MakeString(std::string value);
CVUKPtr<VUK::IString> MakeString(const char* value);
CVUKPtr<VUK::IInt32> MakeInt32(int value);
CVUKPtr<VUK::IReal64> MakeReal64(double value);
CVUKPtr<VUK::IUInt8> MakeUInt8(unsigned char value);
CVUKPtr<VUK::IReal64Array> MakeReal64Array(std::vector<double> value);
CVUKPtr<VUK::IGuid> MakeGuid(const VUK::VUK_GUID& value);

// The boxed values, in their stored order; an empty pointer gives an empty vector.
std::vector<double> Real64ArrayToVector(CVUKPtr<VUK::IReal64Array> array);
// The boxed GUID; an empty pointer gives the null GUID.
VUK::VUK_GUID UnboxGuid(CVUKPtr<VUK::IGuid> guid);

} // namespace Veln::QEL
