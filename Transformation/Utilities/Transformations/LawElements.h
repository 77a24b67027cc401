// The element functors the transformator template hands to the array loops: one per conversion,
// each holding copies of the laws it composes, so a loop works on locals.
//
// operator() is the scalar law. Where the policies offer lane forms of the laws involved
// (MassToRawLane / RawToMassLane of an RM policy, IndexToRawLane / RawToIndexLane of an RI policy;
// see VectorBlocks.h for what a lane must keep), the element offers Lane as well and the loops
// convert it in SIMD blocks; a policy without them is converted by its scalar law alone. An element
// with a lane also says what it costs (LaneNanoseconds: the sum of the costs its lanes declare),
// which sizes the loop's thread team.
#pragma once

#include "Transformation/Utilities/Transformations/MassRawLaws.h"

namespace Veln::QEL::Transformation {

template <class RM> struct MassToRawElement {
    RM rm;
    QEL_LAW double operator()(double mass) const { return rm.MassToRaw(mass); }
    QEL_LAW double Lane(double mass) const requires MassToRawLaneOf<RM> {
        return rm.MassToRawLane(mass);
    }
    static constexpr double LaneNanoseconds() requires MassToRawLaneOf<RM> {
        return kLaneLoadStoreNanoseconds + RM::kMassToRawLaneNanoseconds;
    }
};

template <class RM> struct RawToMassElement {
    RM rm;
    QEL_LAW double operator()(double raw) const { return rm.RawToMass(raw); }
    QEL_LAW double Lane(double raw) const requires RawToMassLaneOf<RM> {
        return rm.RawToMassLane(raw);
    }
    static constexpr double LaneNanoseconds() requires RawToMassLaneOf<RM> {
        return kLaneLoadStoreNanoseconds + RM::kRawToMassLaneNanoseconds;
    }
};

template <class RM, class RI> struct MassToIndexElement {
    RM rm;
    RI ri;
    QEL_LAW double operator()(double mass) const { return ri.RawToIndex(rm.MassToRaw(mass)); }
    QEL_LAW double Lane(double mass) const requires MassToRawLaneOf<RM> && RawToIndexLaneOf<RI> {
        return ri.RawToIndexLane(rm.MassToRawLane(mass));
    }
    static constexpr double LaneNanoseconds() requires MassToRawLaneOf<RM> && RawToIndexLaneOf<RI> {
        return RM::kMassToRawLaneNanoseconds + RI::kRawToIndexLaneNanoseconds;
    }
};

template <class RM, class RI> struct IndexToMassElement {
    RM rm;
    RI ri;
    QEL_LAW double operator()(double index) const { return rm.RawToMass(ri.IndexToRaw(index)); }
    QEL_LAW double Lane(double index) const requires RawToMassLaneOf<RM> && IndexToRawLaneOf<RI> {
        return rm.RawToMassLane(ri.IndexToRawLane(index));
    }
    static constexpr double LaneNanoseconds() requires RawToMassLaneOf<RM> && IndexToRawLaneOf<RI> {
        return RI::kIndexToRawLaneNanoseconds + RM::kRawToMassLaneNanoseconds;
    }
};

template <class RI> struct IndexToRawElement {
    RI ri;
    QEL_LAW double operator()(double index) const { return ri.IndexToRaw(index); }
    QEL_LAW double Lane(double index) const requires IndexToRawLaneOf<RI> {
        return ri.IndexToRawLane(index);
    }
    static constexpr double LaneNanoseconds() requires IndexToRawLaneOf<RI> {
        return RI::kIndexToRawLaneNanoseconds;
    }
};

template <class RI> struct RawToIndexElement {
    RI ri;
    QEL_LAW double operator()(double raw) const { return ri.RawToIndex(raw); }
    QEL_LAW double Lane(double raw) const requires RawToIndexLaneOf<RI> {
        return ri.RawToIndexLane(raw);
    }
    static constexpr double LaneNanoseconds() requires RawToIndexLaneOf<RI> {
        return RI::kRawToIndexLaneNanoseconds;
    }
};

} // namespace Veln::QEL::Transformation
