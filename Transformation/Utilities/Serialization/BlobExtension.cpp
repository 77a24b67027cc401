// The blob extension container and its temperature-compensation blocks (see the header).
#include "Transformation/Utilities/Serialization/BlobExtension.h"

#include "Transformation/Utilities/Serialization/CalibrationRecordMapping.h"
#include "Transformation/Utilities/Serialization/SerializationErrors.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationTransformatorDecorator.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "interfaces/QEL/ICalibrationTransformatorRawBoundsChecker.h"
#include "numerics/CHRVBaseException.h"

namespace Veln::QEL::Transformation {
namespace {

namespace Errors = SerializationErrors;
using Compensated = ICalibrationConstantsFunctionalTemperatureCompensation;
using Decorator = ICalibrationTransformatorDecorator;

// Writes and reads what follows a blob's payload: a fixed container holding two calibration modes,
// then at most one temperature block. Writing takes the modes and temperatures from the
// transformator; reading applies them to one already rebuilt from the payload, modes first, and
// then insists that the blob is used up. The reference flag picks the block type and the errors
// raised, so a blob must be read with the same flag it was written with.
constexpr int kCompensatedTOFStrategy = 9;
// Turns into -1 where SetInnermostCalibModeOfTransformator casts the stored value to int.
constexpr std::uint32_t kNoInnermostMode = 0xFFFFFFFF;

bool IsLayerWithoutOwnMode(const CVUKPtr<ICalibrationTransformator>& transformator) {
    return CVUKDynPtr<ICalibrationTransformatorIndexBoundsChecker>(transformator) ||
           CVUKDynPtr<ICalibrationTransformatorRawBoundsChecker>(transformator) ||
           CVUKDynPtr<ICalibrationTransformatorHPC>(transformator);
}

template <class Block>
void AppendTemperatureBlock(const CVUKPtr<ICalibrationTransformator>& transformator, Blob& blob) {
    Block block;
    MapQEL2KZF(block, transformator);
    // The size can be computed only once the mapping has filled the arrays, and must be set before
    // AppendRecord encodes it. It counts the fixed part plus 8 bytes per array value, so three
    // doubles add 24.
    block.size = static_cast<std::uint32_t>(EncodedRecordSize(block));
    AppendRecord(block, blob);
}

// Reads one block and leaves the position at the block's start plus its size.
template <class Block> Block ReadTemperatureBlock(BlobReader& reader) {
    // Kept because ReadRecord leaves the position after the last array it read, while the block's
    // size counts from its first byte.
    const std::size_t start = reader.Position();
    Block block;
    ReadRecord(reader, block, [](const Block& read) {
        if (read.magic != Block::kMagic)
            throw VELN::HRV::CHRVBaseException(VELN::HRV::kHRVUnknownExtensionMagic);
    });
    // A size larger than the known fields skips the rest, and one reaching past the blob raises
    // the read error. A size smaller than what was read moves the position back, so
    // DeserializeExtension then finds bytes left over and refuses the blob.
    reader.SeekFrom(start, block.size);
    return block;
}

void DeserializeTemperatureCompensation(const CVUKPtr<ICalibrationTransformator>& transformator,
                                        BlobReader& reader, bool reference) {
    // A block whose transformator lacks compensated constants is reported with the same error as
    // surplus bytes after the extension.
    const SerializationError& foreignBlock =
        reference ? Errors::kRefExtensionTrailingData : Errors::kExtensionTrailingData;
    if (reference) {
        const auto block = ReadTemperatureBlock<RefTemperatureCompensationBlock>(reader);
        const CVUKDynPtr<Compensated> constants(transformator->GetFunctionalConstants());
        if (!constants) // a block the writers never put after such a payload
            RaiseSerializationError(foreignBlock);
        constants->SetCorrectionFactors(block.correctionFactors);
        constants->SetTemperatures(block.temperatures);
        // Set after the temperatures, because new temperatures can decide a mode by the constants'
        // own rule and the stored mode has to prevail here.
        constants->SetCompensationMode(static_cast<int>(block.compensationMode));
        transformator->SetFunctionalConstants(constants);
    } else {
        const auto block = ReadTemperatureBlock<TemperatureCompensationBlock>(reader);
        const CVUKDynPtr<Compensated> constants(transformator->GetFunctionalConstants());
        if (!constants)
            RaiseSerializationError(foreignBlock);
        // The block's mode is not applied: the constants' rule for new temperatures decides.
        constants->SetTemperatures(block.temperatures);
        transformator->SetFunctionalConstants(constants);
    }
}

} // namespace

// Looks through at most one layer without a mode of its own, then asks the decorator found there.
// For an HPC layer over a PSD layer, the PSD layer answers. If the layer covers no decorator, the
// cast gives null and the rule for plain transformators applies, with constants and additional
// parameter still requested from the outer object.
std::uint32_t
GetInnermostCalibModeOfTransformator(CVUKPtr<ICalibrationTransformator> transformator) {
    CVUKDynPtr<Decorator> decorator(transformator);
    if (decorator && IsLayerWithoutOwnMode(transformator))
        decorator = CVUKDynPtr<Decorator>(decorator->GetDecoratee());
    if (decorator)
        return static_cast<std::uint32_t>(decorator->GetInnermostCalibMode());
    const bool compensated =
        static_cast<bool>(CVUKDynPtr<Compensated>(transformator->GetFunctionalConstants()));
    return compensated && transformator->GetAdditionalParameter() ? kNoInnermostMode : 0;
}

void SetInnermostCalibModeOfTransformator(CVUKPtr<ICalibrationTransformator> transformator,
                                          std::uint32_t value) {
    CVUKDynPtr<Decorator> decorator(transformator);
    // With an HPC layer outermost, its decoratee replaces it as the target; if that is no
    // decorator, the pointer becomes null and the value is dropped.
    if (const CVUKDynPtr<ICalibrationTransformatorHPC> layer{transformator})
        decorator = CVUKDynPtr<Decorator>(layer->GetDecoratee());
    if (decorator)
        decorator->SetInnermostCalibMode(static_cast<int>(value));
}

void SerializeExtension(CVUKPtr<ICalibrationTransformator> transformator, Blob& blob,
                        bool reference) {
    const auto mode = static_cast<std::uint32_t>(transformator->GetCalibMode());
    const std::uint32_t innermost =
        reference ? kNoInnermostMode : GetInnermostCalibModeOfTransformator(transformator);
    // Zeroed so that the reserved bytes 2 to 3 and 12 to 23 have a defined content.
    unsigned char container[kBlobExtensionBytes] = {};
    // The argument's type sets the width written: two bytes for the magic (AC, then BF), four for
    // each mode, which must therefore stay std::uint32_t.
    StoreLittleEndian(container + 0, kBlobExtensionMagic);
    StoreLittleEndian(container + 4, mode);
    StoreLittleEndian(container + 8, innermost);
    if (!WriteBytes(blob, sizeof container, container))
        throw VELN::HRV::CHRVBaseException(VELN::HRV::kHRVWriteIncomplete);

    // Temperature-compensated TOF2 calibrations carry their temperatures in the payload.
    if (transformator->GetCalibrationStrategy() != kCompensatedTOFStrategy)
        return;
    const CVUKDynPtr<Compensated> constants(transformator->GetFunctionalConstants());
    // With fewer than two temperatures the blob ends at the container, which the reader accepts as
    // an extension without a block.
    if (!constants || constants->GetTemperatures().size() < 2)
        return;
    if (reference)
        AppendTemperatureBlock<RefTemperatureCompensationBlock>(transformator, blob);
    else
        AppendTemperatureBlock<TemperatureCompensationBlock>(transformator, blob);
}

void DeserializeExtension(CVUKPtr<ICalibrationTransformator> transformator, BlobReader& reader,
                          bool reference) {
    // Nothing after the payload is valid and leaves the transformator's modes untouched, but a
    // partial container of 1 to 23 bytes raises the read error below.
    if (reader.AtEnd())
        return;
    unsigned char container[kBlobExtensionBytes];
    reader.Read(container, sizeof container);
    if (LoadLittleEndian<std::uint16_t>(container) != kBlobExtensionMagic)
        RaiseSerializationError(reference ? Errors::kRefExtensionBadMagic
                                          : Errors::kExtensionBadMagic);
    transformator->SetCalibMode(static_cast<int>(LoadLittleEndian<std::uint32_t>(container + 4)));
    SetInnermostCalibModeOfTransformator(transformator,
                                         LoadLittleEndian<std::uint32_t>(container + 8));
    // A single test, not a loop: a second block would still be unread at the next check and is
    // refused there.
    if (!reader.AtEnd())
        DeserializeTemperatureCompensation(transformator, reader, reference);
    if (!reader.AtEnd())
        RaiseSerializationError(reference ? Errors::kRefExtensionTrailingData
                                          : Errors::kExtensionTrailingData);
}

} // namespace Veln::QEL::Transformation
