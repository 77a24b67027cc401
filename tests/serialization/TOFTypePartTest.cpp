// The two TOF type-part readers: prefix versions, the fields, where the stream is left, and the
// value-by-value reader's mode read as a truncated number.
#include <gtest/gtest.h>

#include <string>

#include "Transformation/CalibrationTransformatorFactorySerializationImpl.h"
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "registry/TypedCreation.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

// The serializer is held as its implementation class because both stream readers are called on it
// directly, on a bare type part with no calibration header around it. A fresh fixture is built for
// each test, so rest_ starts empty.
class TOFTypePart : public ::testing::Test {
protected:
    // Runs one of the two readers, then keeps in rest_ what that reader left up to the next
    // newline. When the reader throws, rest_ keeps its earlier value.
    CVUKPtr<ICalibrationTransformator> Read(const std::string& text, bool valueByValue = false) {
        std::istringstream in = MakeCalibrationTextInput(text);
        auto result = valueByValue ? serializer_->DeserializeFromStringTOFModifiedStream(in)
                                   : serializer_->DeserializeFromStringTOF(in);
        // If the reader has already hit the end of the text, getline fails before it clears its
        // target, and rest_ still holds what an earlier Read left. It therefore tells something
        // only after a text that goes on behind the mode.
        std::getline(in, rest_);
        return result;
    }

    CVUKDynPtr<CalibrationTransformatorFactorySerialization> serializer_{
        CreateComponent<IObject>(kCalibrationTransformatorFactorySerializationGuid)};
    std::string rest_;
};

std::string TypeName(const CVUKPtr<ICalibrationTransformator>& t) {
    return t->GetType()->GetName();
}

} // namespace

TEST_F(TOFTypePart, FieldsGiveTheConstantsAndTheLawByD2) {
    for (bool valueByValue : {false, true}) {
        // The values stand in the order offset, step, d0, d1, d2, mode. The six differ from one
        // another, so two swapped fields would show in the getters below.
        const auto quadratic =
            Read("V3.0CTOFCalibrationConstants 10 2 0 2000 0.5 1 next", valueByValue);
        EXPECT_EQ(TypeName(quadratic),
                  "Veln.QEL.Transformation.CalibrationTransformatorTOFQuadratic");
        EXPECT_EQ(rest_, " next") << "the stream stands right after the mode";
        CVUKDynPtr<ICalibrationConstantsPhysicalTOF> physical(quadratic->GetPhysicalConstants());
        CVUKDynPtr<ICalibrationConstantsFunctionalTOF1> functional(
            quadratic->GetFunctionalConstants());
        EXPECT_EQ(physical->GetOffset(), 10.0);
        EXPECT_EQ(physical->GetStep(), 2.0);
        EXPECT_EQ(functional->GetD0(), 0.0);
        EXPECT_EQ(functional->GetD1(), 2000.0);
        EXPECT_EQ(functional->GetD2(), 0.5);
        EXPECT_EQ(functional->GetCalibMode(), 1);
        // Only d2 changes, from 0.5 to 0, and with it the law turns from quadratic to linear.
        EXPECT_EQ(TypeName(Read("V3.0CTOFCalibrationConstants 10 2 0 2000 0 1", valueByValue)),
                  "Veln.QEL.Transformation.CalibrationTransformatorTOFLinear");
    }
}

TEST_F(TOFTypePart, AllThreePrefixVersionsReadAlike) {
    // The valueByValue argument is left at false here and below, so the prefix versions are
    // compared for the plain reader.
    const auto v3 = Read("V3.0CTOFCalibrationConstants 10 2 0 2000 0.5 1");
    for (const char* prefix : {"V1.0CTOFCalibrationConstants", "V2.0CTOFCalibrationConstants"})
        EXPECT_TRUE(Read(std::string(prefix) + " 10 2 0 2000 0.5 1")->IsEqual(v3)) << prefix;
}

TEST_F(TOFTypePart, ModesAsWrittenNumbers) {
    // The plain reader takes an int ("2.0" gives 2, ".0" stays); the value-by-value reader a number
    // truncated toward zero.
    EXPECT_EQ(Read("V3.0CTOFCalibrationConstants 10 2 0 2000 0 2.0")->GetCalibMode(), 2);
    EXPECT_EQ(rest_, ".0");
    // -1.5 must give -1, which tells truncation from rounding down, and 3.9 must give 3, which
    // tells it from rounding to nearest. "2.0" is taken whole here, where the plain reader stops
    // at the point.
    const struct {
        const char* mode;
        int expected;
    } truncated[] = {{"3.9", 3}, {"-1.5", -1}, {"2.0", 2}, {"7", 7}};
    for (const auto& c : truncated) {
        const auto t =
            Read(std::string("V3.0CTOFCalibrationConstants 10 2 0 2000 0 ") + c.mode, true);
        EXPECT_EQ(t->GetCalibMode(), c.expected) << c.mode;
    }
}

TEST_F(TOFTypePart, ValueByValueReaderRefusesWhatItCannotRead) {
    // The four cases end at the same place, 1049, so the message is what tells a refused prefix
    // from unusable values. The last three have a good prefix: nan has no int value, 1e10 is above
    // the 32-bit maximum 2147483647, and the last text stops after d0.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"V3.0CTOF2CalibrationConstants 10 2 0 2000 0 1",
         "Calibration deserialization failed: invalid calibration constants prefix string"},
        {"V3.0CTOFCalibrationConstants 10 2 0 2000 0 nan",
         "Invalid calibration string, ignoring. Was data written with newer software?"},
        {"V3.0CTOFCalibrationConstants 10 2 0 2000 0 1e10",
         "Invalid calibration string, ignoring. Was data written with newer software?"},
        {"V3.0CTOFCalibrationConstants 10 2 0",
         "Invalid calibration string, ignoring. Was data written with newer software?"},
    };
    for (const auto& c : cases) {
        const auto e = QelTest::CatchVukError([&] { Read(c.text, true); });
        EXPECT_TRUE(e.thrown) << c.text;
        EXPECT_EQ(e.line, 1049) << c.text;
        EXPECT_EQ(e.message, c.message) << c.text;
    }
}
