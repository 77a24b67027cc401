// The toolbox's exception kinds and numbered codes: titles, messages and caught types exactly as
// the callers and stored error texts expect them (typos included).
#include "numerics/CHRVBaseException.h"
#include "numerics/CHRVSerializeException.h"
#include "numerics/HRVExceptionKinds.h"

#include "support/CommaLocale.h"

#include <gtest/gtest.h>

using namespace VELN::HRV::EXCEPTION;
using VELN::HRV::CHRVBaseException;

namespace {
// Pins down the text and numbers that the exception classes report. Two tests build tables of
// exceptions and compare title, message and kind row by row, the second under a foreign locale.
// The others check the extra fields of derived kinds, what type arrives at a handler after a
// throw, and the separate family that finds its text from a numeric code. A row holds its
// exception by value as the base class, so derived kinds are cut down to that part, and title,
// message and kind must all be readable from it.
struct KindCase {
    CBaseException exception;
    const char* name;
    const char* message;
    std::uint32_t kind;
};
} // namespace

TEST(Exceptions, KindTitlesAndMessages) {
    const char* f = "file";
    // The kind does not identify a row by itself: 0, 7 and 17 each occur twice. Nor does the
    // title, since an unreadable and an empty file share one and differ in kind, 36 against 37.
    // The two index rows carry the numbers in the title and the short name in the message, the
    // other way round from the rest.
    const KindCase cases[] = {
        {COutOfMemory(f, 1, 12), "Out Of Memory",
         "unable to allocate enough memory (size = 12 bytes) ", 0},
        {MakeBaseException(f, 1, "text"), "BaseException", "text", 0},
        {MakeContainerEmpty(f, 1), "Container(s) empty", "", 2},
        {MakePreconditionFailed(f, 1, "pre"), "Precondition Failed", "pre", 7},
        {MakePostconditionFailed(f, 1, "post"), "Postcondition Failed", "post", 7},
        {MakeIndexUnderflow(f, 1, 3, 2), "The index was to small : 3 (size = 2)", "Index Underflow",
         8},
        {MakeIndexOverflow(f, 1, 5, 4), "The index was to large : 5 (size = 4)", "Index Overlow",
         9},
        {MakeOutOfSpecifiedRange(f, 1, 1.5, 0.0, 1.0), "Out of Specified Range",
         "'1.5' should be between '0' and '1'!", 17},
        {MakeInvalidValue(f, 1, "v", "r"), "Invalid Value",
         "The value `v' was used but is not valid! r", 17},
        {MakeConversionError(f, 1, "c"), "Conversion Error", "c", 18},
        {MakeIllegalSelfOperation(f, 1), "Illegal Self Operation", "", 19},
        {CNullPointer(f, 1), "Null Pointer", "", 20},
        {MakeInvalidIterator(f, 1), "Invalid Iterator", "", 21},
        {MakeIncompatibleIterators(f, 1), "Incompatible Iterators", "", 22},
        {MakeIllegalTreeOperation(f, 1), "Illegal Tree Operation", "", 23},
        {MakeBufferOverflow(f, 1), "Buffer Overflow",
         "may result in a memory access exception and program termination", 25},
        {CNotImplemented(f, 1), "Not Implemented", "", 32},
        {CDivisionByZero(f, 1), "Division By Zero", "", 33},
        {MakeFileNotFound(f, 1, "a.txt"), "File Not Found", "The file `a.txt' could not be found",
         35},
        {MakeFileNotReadable(f, 1, "a.txt"), "File Not Readable",
         "The file `a.txt' is not readable for the current use", 36},
        {MakeFileEmpty(f, 1, "a.txt"), "File Not Readable", "The file `a.txt' is empty.", 37},
        {MakeFileNotCreated(f, 1, "a.txt"), "Unable to create File", "Unable to create `a.txt' .",
         38},
        {MakeIllegalPosition(f, 1, 1.5, -2.0, 0.25), "Illegal Position", "(1.5,-2,0.25)", 39},
        {MakeParseError(f, 1, "ctx", "item"), "Parse Error", "item in ctx.", 40},
        {MakeIllegalArgument(f, 1, "arg"), "Illegal Argument",
         "The Argument 'arg' is not legal for this Operation", 41},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(c.exception.GetName(), c.name);
        // what() gives a C string, so the characters are compared and not the pointers.
        EXPECT_STREQ(c.exception.what(), c.message) << c.name;
        EXPECT_EQ(c.exception.GetKind(), c.kind) << c.name;
    }
}

// A host's global locale with digit grouping and a decimal comma changes no message.
TEST(Exceptions, NumbersInMessagesIgnoreTheHostLocale) {
    // Must come before the table, so that the messages are already built under this locale.
    const QelTest::ScopedCommaLocale comma;
    const char* f = "file";
    // The values are large or fractional enough to show a locale at work: 1234567 would gain group
    // separators, and 1234.5 a decimal comma as well.
    const KindCase cases[] = {
        {COutOfMemory(f, 1, 1234567), "Out Of Memory",
         "unable to allocate enough memory (size = 1234567 bytes) ", 0},
        {MakeIndexOverflow(f, 1, 1234567, 1000), "The index was to large : 1234567 (size = 1000)",
         "Index Overlow", 9},
        {MakeOutOfSpecifiedRange(f, 1, 1234.5, 0.5, 2000.0), "Out of Specified Range",
         "'1234.5' should be between '0.5' and '2000'!", 17},
        {MakeIllegalPosition(f, 1, 1.5, -2000.0, 0.25), "Illegal Position", "(1.5,-2000,0.25)", 39},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(c.exception.GetName(), c.name);
        EXPECT_STREQ(c.exception.what(), c.message) << c.name;
    }
}

TEST(Exceptions, FieldsOfDerivedKinds) {
    // Kept as the derived type, because a copy into CBaseException would lose the index and the
    // size.
    const CIndexError index = MakeIndexOverflow("f", 2, 5, 4);
    EXPECT_EQ(index.GetIndex(), 5u);
    EXPECT_EQ(index.GetSize(), 4u);
    const CFileException file = MakeFileNotFound("src", 7, "a.txt");
    EXPECT_EQ(file.GetFileName(), "a.txt");
    EXPECT_EQ(file.GetFile(), "src");
    EXPECT_EQ(file.GetLine(), 7u);
    EXPECT_EQ(COutOfMemory("f", 1, 12).GetSize(), 12u);
}

// Raise throws a plain CBaseException copy: a CFileException handler does not see it.
TEST(Exceptions, RaiseThrowsTheBaseCopy) {
    const CFileException file = MakeFileNotFound("src", 7, "a.txt");
    bool caughtAsFile = false;
    try {
        try {
            // The inner handler would take the exception first if its thrown type were still
            // CFileException; as a plain base object it passes on to the outer one.
            file.Raise();
        } catch (const CFileException&) {
            caughtAsFile = true;
        }
    } catch (const CBaseException& e) {
        // Source file, line and kind belong to the base part, so they survive the copy.
        EXPECT_EQ(e.GetFile(), "src");
        EXPECT_EQ(e.GetLine(), 7u);
        EXPECT_EQ(e.GetKind(), 35u);
    }
    EXPECT_FALSE(caughtAsFile);
}

TEST(Exceptions, CheckPrecondition) {
    EXPECT_NO_THROW(CheckPrecondition(true, "f", 1, "m"));
    try {
        CheckPrecondition(false, "f", 3, "m");
        // Reached only when the check lets a false condition through; without it the test would
        // pass in silence.
        ADD_FAILURE() << "no exception";
    } catch (const CBaseException& e) {
        EXPECT_EQ(e.GetName(), "Precondition Failed");
        EXPECT_STREQ(e.what(), "m");
        EXPECT_EQ(e.GetLine(), 3u);
    }
}

TEST(Exceptions, NumberedCodes) {
    // 1099 and 1116 sit just outside the codes with a text of their own, 0 and 0xFFFFFFFF at the
    // ends of the 32-bit range; all four fall back to the default text.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "Default HRV Exception"},
        {1099, "Default HRV Exception"},
        {1100, "General Serialize Exception"},
        {1105, "Could not write the specified number of bytes"},
        {1106, "Could not read the specified number of bytes"},
        {1107, "Reference calibrator key not valid"},
        {1110, "Not all bytes where used during deserialization"},
        {1112, "IRefCalibKey not implemented"},
        {1115, "Calibrator extension has unknown magic number"},
        {1116, "Default HRV Exception"},
        {0xFFFFFFFFu, "Default HRV Exception"},
    };
    for (const auto& [code, text] : cases) {
        EXPECT_STREQ(CHRVBaseException(code).what(), text) << code;
        // The code is kept as given even when it has no text of its own, so 1116 still reads back
        // as 1116.
        EXPECT_EQ(CHRVBaseException(code).GetCode(), code);
    }
    const VELN::HRV::CHRVSerializeException serialize(1106);
    // Read through a base reference, as a handler for the base type would see it; the derived
    // class must give the same text for 1106 as the table above.
    const CHRVBaseException& base = serialize;
    EXPECT_STREQ(base.what(), "Could not read the specified number of bytes");
}
