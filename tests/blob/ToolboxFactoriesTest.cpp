// The serializer's toolbox interfaces: restored calibrations handed out as ICalibSerialization
// views that keep their transformator alive until DestroySerialization, and reference keys read
// from blobs.
#include <gtest/gtest.h>

#include "blob/BlobTestSupport.h"
#include "blob/GoldenBlobs.h"
#include "interfaces/HRV/ICalibSerializationFactory.h"
#include "interfaces/HRV/IRefCalibKeyFactory.h"

using namespace Veln::QEL;
using BlobTest::Bytes;
using BlobTest::HRVCodeOf;

namespace {

// Checks that the serializer object also serves the HRV factory interfaces, which the two helpers
// reach by a cast from the object behind the smart pointer. Each test keeps the serializer in a
// local while it uses the factory, because the raw factory pointer holds no reference of its own.
// Views go back to the factory that made them, and their output is compared with the golden data.
VELN::HRV::ICalibSerializationFactory*
SerializationFactory(const CVUKPtr<ICalibrationTransformatorFactorySerialization>& serializer) {
    return dynamic_cast<VELN::HRV::ICalibSerializationFactory*>(serializer.operator->());
}

VELN::HRV::IRefCalibKeyFactory*
KeyFactory(const CVUKPtr<ICalibrationTransformatorFactorySerialization>& serializer) {
    return dynamic_cast<VELN::HRV::IRefCalibKeyFactory*>(serializer.operator->());
}

TEST(CalibSerializationFactory, PlainTransformatorViewOutlivesTheCall) {
    const auto serializer = BlobTest::Serializer();
    auto* factory = SerializationFactory(serializer);
    ASSERT_NE(factory, nullptr);
    // The braced list creates both views before the first pass, so destroying the first must leave
    // the second usable.
    for (VELN::HRV::ICalibSerialization* view :
         {factory->CreateSerializationFromBlob(GoldenBlobs::kTOFLinear),
          factory->CreateSerializationFromString(GoldenBlobs::kTOFLinearText)}) {
        ASSERT_NE(view, nullptr);
        // The view's object is alive although the serializer released its own references.
        std::string text;
        view->SerializeToString(text);
        EXPECT_EQ(text, GoldenBlobs::kTOFLinearText);
        Bytes payload;
        view->SerializeToBlob(payload); // the payload alone, without header
        EXPECT_EQ(payload, GoldenBlobs::kTOFLinearRecord);
        factory->DestroySerialization(view);
    }
    factory->DestroySerialization(nullptr);
}

// Input that gives no view yields null here; an exception would fail the test.
TEST(CalibSerializationFactory, LayersAndEmptyBlobsGiveNull) {
    const auto serializer = BlobTest::Serializer();
    auto* factory = SerializationFactory(serializer);
    EXPECT_EQ(factory->CreateSerializationFromBlob(GoldenBlobs::kTOFLinearHpc), nullptr);
    EXPECT_EQ(factory->CreateSerializationFromString(GoldenBlobs::kTOFLinearHpcText), nullptr);
    EXPECT_EQ(factory->CreateSerializationFromBlob({}), nullptr);
    // Four FF bytes are treated like the blob without any bytes.
    EXPECT_EQ(factory->CreateSerializationFromBlob({0xFF, 0xFF, 0xFF, 0xFF}), nullptr);
}

TEST(RefCalibKeyFactory, BlobsWithoutReferenceKeyRaise1112) {
    const auto serializer = BlobTest::Serializer();
    auto* keys = KeyFactory(serializer);
    ASSERT_NE(keys, nullptr);
    // Unlike the view factory, the key factory raises for empty blobs. The third blob is a bare
    // header of type 5 with no payload behind it.
    for (const Bytes& blob : {Bytes{}, Bytes{0xFF, 0xFF, 0xFF, 0xFF}, Bytes{0x05, 0x00, 0x00, 0x00},
                              GoldenBlobs::kTOFLinear, GoldenBlobs::kTOFLinearHpc})
        EXPECT_EQ(HRVCodeOf([&] { keys->CreateRefCalibKey(blob); }),
                  VELN::HRV::kHRVRefKeyNotImplemented);
    keys->DestroyRefCalibKey(nullptr);
}

} // namespace
