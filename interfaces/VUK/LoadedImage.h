// LoadedImage: the address ranges of one loaded executable or shared library.
//
// Memory that lies in the segments of an image (its code, its virtual tables, its statics) stays
// valid exactly as long as that image stays loaded. A cache kept in an image's statics may
// therefore hold addresses that point into the same image: both go away together when the image
// is unloaded, so no later image loaded at the same addresses can be mistaken for the old one.
#pragma once

#include <link.h>

#include <cstddef>
#include <cstdint>

namespace Veln::VUK::Detail {

class LoadedImage {
public:
    /// The image whose loadable segments hold `address`; empty (containing nothing) when no
    /// loaded image does.
    static LoadedImage Holding(const void* address) {
        LoadedImage image;
        image.sought_ = reinterpret_cast<std::uintptr_t>(address);
        dl_iterate_phdr(&LoadedImage::Visit, &image);
        return image;
    }

    /// Whether `address` lies inside one of the image's loadable segments.
    bool Contains(const void* address) const {
        const auto at = reinterpret_cast<std::uintptr_t>(address);
        for (int i = 0; i < count_; ++i)
            if (at >= segments_[i].begin && at < segments_[i].end)
                return true;
        return false;
    }

private:
    struct Segment {
        std::uintptr_t begin; // first byte of the mapped segment
        std::uintptr_t end;   // one past its last byte (its size in memory, not in the file)
    };
    // Linkers emit two to five loadable segments; an image with more than this is used by
    // nothing here and is treated as holding the address in none of them.
    static constexpr int kMaxSegments = 16;

    // Called once per loaded image; keeps the segments of the first that holds the address.
    static int Visit(dl_phdr_info* info, std::size_t, void* data) {
        auto& image = *static_cast<LoadedImage*>(data);
        LoadedImage candidate;
        bool holds = false;
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
            const ElfW(Phdr)& header = info->dlpi_phdr[i];
            if (header.p_type != PT_LOAD || header.p_memsz == 0)
                continue;
            if (candidate.count_ == kMaxSegments)
                return 0;
            const std::uintptr_t begin = info->dlpi_addr + header.p_vaddr;
            candidate.segments_[candidate.count_++] = {begin, begin + header.p_memsz};
            holds = holds || (image.sought_ >= begin && image.sought_ - begin < header.p_memsz);
        }
        if (!holds)
            return 0;
        candidate.sought_ = image.sought_;
        image = candidate;
        return 1; // stop: found
    }

    std::uintptr_t sought_ = 0;
    Segment segments_[kMaxSegments]{};
    int count_ = 0;
};

} // namespace Veln::VUK::Detail
