// Symbol visibility of the types that every library of the process shares.
//
// The calibration module is built with hidden visibility, so that it exports only its entry point
// and the value operators. The interfaces, the smart pointers and the exception type must still
// have one identity across the shared libraries: dynamic_cast between interfaces and
// `catch (CVUKPtr<IException>)` compare type information that lives in several libraries. Every
// such type is marked VUK_VISIBLE.
#pragma once

#define VUK_VISIBLE __attribute__((visibility("default")))
