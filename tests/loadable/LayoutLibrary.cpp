// A library holding one class made of IFirst and ISecond, with `QEL_LAYOUT_PADDING` bytes between
// them. Built twice with different paddings: two libraries alike in everything but where ISecond
// sits in the object, so that one loaded after the other was unloaded tends to put its class's
// virtual table at the address the first one's had.
#include "LayoutInterfaces.h"

namespace {

using QelTest::Loadable::IFirst;
using QelTest::Loadable::ISecond;

struct Padding {
    char bytes[QEL_LAYOUT_PADDING] = {};
};

struct Layout final : IFirst, Padding, ISecond {};

} // namespace

extern "C" {
__attribute__((visibility("default"))) IFirst* MakeLayout() {
    return new Layout;
}
__attribute__((visibility("default"))) void DestroyLayout(IFirst* object) {
    delete object;
}
__attribute__((visibility("default"))) ISecond* SecondOfLayout(IFirst* object) {
    return static_cast<Layout*>(object);
}
}
