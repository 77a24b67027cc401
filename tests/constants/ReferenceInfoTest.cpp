// Reference calibration information: keys, validity through both interfaces, creation with the
// key1-before-key0 order, clones, and the key snapshot a host receives.
#include "support/FrameworkEnvironment.h"

#include "Transformation/AdditionalParameterReferenceInfoImpl.h"
#include "Transformation/QELRefCalibKeyImpl.h"
#include "registry/Boxing.h"
#include "registry/TypedCreationHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using VELN::HRV::IRefCalibKey;

// Reads the four key bytes of a reference information object as one array, so that a test can
// compare them in a single step. The same object is examined through two interfaces, its own and
// the key interface, and both must report the same bytes and validity. Objects come from the
// default creation, the named helper or a raw argument list, and setters then change single keys.
// The last test builds a separate key from such an object and shows that it holds its own copy of
// the bytes.
std::array<int, 4> Keys(IAdditionalParameterReferenceInfo& info) {
    return {info.GetKey0(), info.GetKey1(), info.GetKey2(), info.GetKey3()};
}
// The bytes are widened to int here too, so they compare with plain numbers and print as numbers.
std::array<int, 4> Keys(IRefCalibKey& key) {
    return {key.GetKey0(), key.GetKey1(), key.GetKey2(), key.GetKey3()};
}

void SetKey(IAdditionalParameterReferenceInfo& info, int which, unsigned char value) {
    switch (which) {
    case 0:
        return info.SetKey0(value);
    case 1:
        return info.SetKey1(value);
    case 2:
        return info.SetKey2(value);
    default:
        return info.SetKey3(value);
    }
}

// Casts across to the second interface of the same object. The object must implement both, and the
// reference does not keep it alive, so info has to outlive it.
IRefCalibKey& AsKey(const CVUKPtr<IAdditionalParameterReferenceInfo>& info) {
    return *dynamic_cast<IRefCalibKey*>(info.Get());
}

// Passes the list on as it is, which lets a test send wrong counts, wrong types and empty elements
// that the typed helper cannot express.
CVUKPtr<IAdditionalParameterReferenceInfo> Create(std::vector<CVUKPtr<IObject>> args) {
    return CVUKPtr<IAdditionalParameterReferenceInfo>(Veln::VUK::CreateVUKObjectWithArgs(
        GetAdditionalParameterReferenceInfoGuid(), kLibraryVersion, args));
}

TEST(ReferenceInfo, DefaultHasZeroKeysAndIsValid) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    auto info = CreateAdditionalParameterReferenceInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(Keys(*info), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(info->IsValid());
    EXPECT_TRUE(AsKey(info).IsValid());
    EXPECT_TRUE(CVUKDynPtr<IAdditionalParameter>(info));
}

TEST(ReferenceInfo, AKeyOf255IsUnsetThroughBothInterfaces) {
    // One unset key is enough to make the whole object invalid, so each position is tried alone
    // with the other three at 0.
    for (int which = 0; which < 4; ++which) {
        auto info = CreateAdditionalParameterReferenceInfo();
        const unsigned char unset = 255, almost = 254;
        SetKey(*info, which, unset);
        EXPECT_FALSE(info->IsValid()) << which;
        EXPECT_FALSE(AsKey(info).IsValid()) << which;
        // The value 255 is stored and returned like any other; it is the validity that changes.
        EXPECT_EQ(Keys(*info)[which], 255);
        // 254 is the largest value that still counts as set. Validity returns with it, so it
        // follows the present keys and does not stick.
        SetKey(*info, which, almost);
        EXPECT_TRUE(info->IsValid()) << which;
        EXPECT_TRUE(AsKey(info).IsValid()) << which;
    }
}

TEST(ReferenceInfo, FourBytesArriveAsKey1Key0Key2Key3) {
    const auto b = [](unsigned char v) { return CVUKPtr<IObject>(MakeUInt8(v)); };
    auto info = Create({b(1), b(2), b(3), b(4)});
    ASSERT_TRUE(info);
    // The first two bytes are swapped on arrival: 1 goes to key 1 and 2 to key 0. Four different
    // values make such a swap visible.
    EXPECT_EQ(Keys(*info), (std::array<int, 4>{2, 1, 3, 4}));
    EXPECT_EQ(Keys(AsKey(info)), (std::array<int, 4>{2, 1, 3, 4}));
    // The named helper takes key1 first and passes the bytes on in that order.
    EXPECT_EQ(Keys(*CreateAdditionalParameterReferenceInfo(1, 2, 3, 4)),
              (std::array<int, 4>{2, 1, 3, 4}));

    // An empty list counts as the default creation, while three or five bytes give nothing.
    EXPECT_TRUE(Create({}));
    EXPECT_FALSE(Create({b(1), b(2), b(3)}));
    EXPECT_FALSE(Create({b(1), b(2), b(3), b(4), b(5)}));
    // The number 3 would fit into a byte, but the box type has to match; there is no conversion.
    EXPECT_FALSE(Create({b(1), b(2), CVUKPtr<IObject>(MakeInt32(3)), b(4)})); // not a byte box
    EXPECT_FALSE(Create({b(1), CVUKPtr<IObject>(), b(3), b(4)}));             // an empty element
}

TEST(ReferenceInfo, CloneIsIndependent) {
    auto info = CreateAdditionalParameterReferenceInfo(1, 2, 3, 4);
    CVUKPtr<IAdditionalParameterReferenceInfo> clone = info.Clone();
    ASSERT_TRUE(clone);
    // Equal keys alone would also hold for a second pointer to the same object.
    EXPECT_FALSE(clone.IsSameObject(info));
    EXPECT_EQ(Keys(*clone), Keys(*info));
    clone->SetKey3(9);
    EXPECT_EQ(info->GetKey3(), 4);
}

TEST(ReferenceKey, SnapshotOfReferenceInformation) {
    auto info = CreateAdditionalParameterReferenceInfo(2, 1, 3, 4); // keys 1, 2, 3, 4
    // The unique_ptr owns the new key. The information object is read during construction and
    // stays with info.
    std::unique_ptr<IRefCalibKey> key(new QELRefCalibKeyImpl(&AsKey(info)));
    EXPECT_EQ(Keys(*key), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(key->IsValid());

    // Later changes of the information leave the key as it was made.
    info->SetKey2(255);
    // Still 3 and valid, although the source now holds 255 in this position.
    EXPECT_EQ(key->GetKey2(), 3);
    EXPECT_TRUE(key->IsValid());

    // A key made from invalid information says so and still returns all four bytes.
    std::unique_ptr<IRefCalibKey> unset(new QELRefCalibKeyImpl(&AsKey(info)));
    EXPECT_FALSE(unset->IsValid());
    EXPECT_EQ(Keys(*unset), (std::array<int, 4>{1, 2, 255, 4}));
}

} // namespace
