// docs/blob-format.md stays true: every ```blob-hex block in it restores, and writing the restored
// calibration (through the reference writer with its key, for a reference blob) gives the
// block's bytes back.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "blob/BlobTestSupport.h"
#include "interfaces/QEL/IAdditionalParameter.h"
#include "support/DocumentExamples.h"

using namespace Veln::QEL;
using BlobTest::Bytes;

namespace {

const std::string kDocument = std::string(QEL_SOURCE_DIR) + "/docs/blob-format.md";

Bytes WrittenAgain(const CVUKPtr<ICalibrationTransformator>& calibration) {
    Bytes blob;
    const CVUKDynPtr<IAdditionalParameterReferenceInfo> key(calibration->GetAdditionalParameter());
    if (key)
        BlobTest::Serializer()->SerializeRefToBlob(calibration, blob, key->GetKey0(),
                                                   key->GetKey1(), key->GetKey2(), key->GetKey3());
    else
        BlobTest::Serializer()->SerializeToBlob(calibration, blob);
    return blob;
}

} // namespace

TEST(BlobFormatDocument, EveryExampleRestoresAndIsWrittenBackAsShown) {
    ASSERT_TRUE(std::ifstream(kDocument).good()) << "cannot read " << kDocument;
    bool closed = false;
    const auto examples = DocumentExamples::Read(kDocument, "blob-hex", "\n", &closed);
    EXPECT_TRUE(closed) << "an example block is not closed";
    ASSERT_GE(examples.size(), 10u);
    for (const DocumentExamples::Example& example : examples) {
        SCOPED_TRACE("docs/blob-format.md:" + std::to_string(example.line));
        Bytes blob;
        ASSERT_TRUE(DocumentExamples::HexBytes(example.text, blob));
        const CVUKDynPtr<ICalibrationTransformator> restored(
            BlobTest::Serializer()->DeserializeFromBlob(blob));
        ASSERT_TRUE(restored);
        EXPECT_EQ(WrittenAgain(CVUKPtr<ICalibrationTransformator>(restored)), blob);
    }
}

// The hex reader: pairs of digits in either case, blanks and line breaks between them, comments
// from '#' to the end of the line; anything else, or an odd digit, is refused.
TEST(BlobFormatDocument, HexBlocksAreReadByteForByte) {
    Bytes bytes;
    EXPECT_TRUE(DocumentExamples::HexBytes("AC bf  # magic 0xBFAC\n01 00\n", bytes));
    EXPECT_EQ(bytes, (Bytes{0xAC, 0xBF, 0x01, 0x00}));
    EXPECT_FALSE(DocumentExamples::HexBytes("AC B", bytes));
    EXPECT_FALSE(DocumentExamples::HexBytes("AC BG", bytes));
}
