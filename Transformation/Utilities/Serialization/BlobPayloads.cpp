// The table of blob type ids (see the header).
#include "Transformation/Utilities/Serialization/BlobPayloads.h"

namespace Veln::QEL::Transformation {
namespace {

// Ties each blob type id to the function that reads its payload and to the kind of extension
// expected behind it. The readers are instances of one template, so a row needs only its record
// type, and a lookup scans the constant table from the top.
template <class Record> constexpr BlobPayloadReader Reads = &DeserializeRecordFromBlob<Record>;

// Ids must be unique, since the first match wins. The flag is true for the four reference ids and
// must agree with the one given to SerializeExtension, or a temperature block fails its magic
// check.
constexpr BlobPayloadType kPayloadTypes[] = {
    {BlobTypeId::kTOF1, false, Reads<TOF1BlobRecord>},
    {BlobTypeId::kTOF1TempCompRef, true, Reads<TOF1TempCompRefBlobRecord>},
    {BlobTypeId::kTOF1TempComp, false, Reads<TOF1TempCompBlobRecord>},
    {BlobTypeId::kTOF1Ref, true, Reads<TOF1RefBlobRecord>},
    {BlobTypeId::kPSD, false, Reads<PSDBlobRecord>},
    {BlobTypeId::kVANE1, false, Reads<VANE1BlobRecord>},
    {BlobTypeId::kVANE2, false, Reads<VANE2BlobRecord>},
    {BlobTypeId::kTOF2, false, Reads<TOF2BlobRecord>},
    {BlobTypeId::kTOF2TempComp, false, Reads<TOF2TempCompBlobRecord>},
    {BlobTypeId::kTOF2Ref, true, Reads<TOF2RefBlobRecord>},
    {BlobTypeId::kTOF2TempCompRef, true, Reads<TOF2TempCompRefBlobRecord>},
    {BlobTypeId::kFTMS, false, Reads<FTMSBlobRecord>},
    {BlobTypeId::kFTMSSpaceCharge, false, Reads<FTMSSpaceChargeBlobRecord>},
    {BlobTypeId::kTessara, false, Reads<TessaraBlobRecord>},
    {BlobTypeId::kLinear, false, Reads<LinearBlobRecord>},
};

} // namespace

// The pointer refers to the static table, so it stays valid and is not the caller's to free. Test
// it for null before calling read: id 5, for example, has no row.
const BlobPayloadType* FindBlobPayloadType(std::uint16_t typeId) {
    for (const BlobPayloadType& type : kPayloadTypes)
        if (type.typeId == typeId)
            return &type;
    return nullptr;
}

} // namespace Veln::QEL::Transformation
