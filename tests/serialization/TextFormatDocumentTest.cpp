// docs/text-format.md stays true: every ```calibration-text block in it restores, and writing the
// restored calibration gives the block's text back (the trailing blanks the writer leaves aside).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreation.h"
#include "support/DocumentExamples.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using Veln::VUK::IException;

namespace {

using DocumentExamples::TrimTrailingBlanks;

// Problems are recorded with EXPECT because the ASSERT macros return without a value and cannot be
// used in a function that returns one. The caller still gets the examples found so far and has to
// check their number itself.
std::vector<DocumentExamples::Example> ReadExamples(const std::string& path) {
    bool closed = true;
    std::vector<DocumentExamples::Example> examples =
        DocumentExamples::Read(path, "calibration-text", " ", &closed);
    // Opening the path once more tells an unreadable document from one that has no example blocks.
    EXPECT_TRUE(std::ifstream(path).good()) << "cannot read " << path;
    EXPECT_TRUE(closed) << "an example block is not closed";
    return examples;
}

// The path is built from the source directory given at compile time, so the test does not depend
// on the directory it is run from.
const std::string kDocument = std::string(QEL_SOURCE_DIR) + "/docs/text-format.md";

} // namespace

TEST(TextFormatDocument, EveryExampleRestoresAndIsWrittenBackAsShown) {
    const std::vector<DocumentExamples::Example> examples = ReadExamples(kDocument);
    // Without a minimum, a document with no recognised blocks would run the loop zero times and
    // pass.
    ASSERT_GE(examples.size(), 3u);
    const CVUKPtr<ICalibrationTransformatorFactorySerialization> serializer =
        CreateComponent<ICalibrationTransformatorFactorySerialization>(
            kCalibrationTransformatorFactorySerializationGuid);
    ASSERT_TRUE(serializer);
    for (const DocumentExamples::Example& example : examples) {
        SCOPED_TRACE("docs/text-format.md:" + std::to_string(example.line));
        std::string written;
        try {
            const CVUKPtr<ICalibrationTransformator> restored =
                serializer->DeserializeFromString(example.text);
            // An empty result ends the whole test here, while an error caught below fails only its
            // own example and the loop goes on.
            ASSERT_TRUE(restored);
            serializer->SerializeToString(restored, written);
        } catch (const CVUKPtr<IException>& error) {
            ADD_FAILURE() << (error ? error->GetMessage() + " in " + error->GetFunction()
                                    : std::string("framework error"));
            continue;
        }
        EXPECT_EQ(TrimTrailingBlanks(written), example.text);
    }
}

// The reader of the document itself: a wrapped block is one text, and a block of another kind
// is not an example.
TEST(TextFormatDocument, ExampleBlocksAreFoundAndJoined) {
    const std::string path = ::testing::TempDir() + "text_format_reader.md";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(path) << "intro\n```\nnot an example\n```\n"
                        << "```calibration-text\nV3.0CCalibrator 1 1\n  more  \n```\n"
                        << "```calibration-text   \nsecond\n```\n";
    const std::vector<DocumentExamples::Example> examples = ReadExamples(path);
    ASSERT_EQ(examples.size(), 2u);
    // The wrapped lines are joined with one blank: that blank plus the two leading ones of "  more
    // " give three, and the trailing blanks are dropped.
    EXPECT_EQ(examples[0].text, "V3.0CCalibrator 1 1   more");
    // The position counts from 1 and names the opening fence: "intro" is 1, the untagged block
    // takes 2 to 4, and the tagged fence is 5.
    EXPECT_EQ(examples[0].line, 5);
    EXPECT_EQ(examples[1].text, "second");
    std::remove(path.c_str());
}
