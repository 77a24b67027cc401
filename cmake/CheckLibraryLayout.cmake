# Run as a test (cmake -DMODULE=... -DLIBRARIES=... -P CheckLibraryLayout.cmake): the module
# exports only its entry point, the value operators of VUK_GUID and _Bool and the type information
# of the framework and calibration types (namespaces Veln::VUK and Veln::QEL) and of the toolbox's
# interfaces for outside clients, and every shared
# library has a SONAME with the major version and a RUNPATH relative to $ORIGIN alone.
execute_process(COMMAND nm -D --defined-only ${MODULE} OUTPUT_VARIABLE symbols
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm -D failed on ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(allowed "^GetClassFactory$"
            "^_ZTIN4Veln3(VUK|QEL)" "^_ZTSN4Veln3(VUK|QEL)"
            "^_ZT[IS]N4VELN3HRV(19ICalibSerialization|26ICalibSerializationFactory|12IRefCalibKey|19IRefCalibKeyFactory)E$"
            "^_ZN4Veln3VUK7VUKBoolaSERKS1_$" "^_ZN4Veln3VUK7VUKBoolcvbEv$"
            "^_ZNK4Veln3VUK7VUKBoolcvbEv$" "^_ZN4Veln3VUK8VUK_GUIDaSERKS1_$")
set(unexpected "")
set(entry_found FALSE)
foreach(line IN LISTS lines)
    if(line STREQUAL "")
        continue()
    endif()
    string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${line}")
    set(ok FALSE)
    foreach(pattern IN LISTS allowed)
        if(name MATCHES "${pattern}")
            set(ok TRUE)
        endif()
    endforeach()
    if(name STREQUAL "GetClassFactory")
        set(entry_found TRUE)
    endif()
    if(NOT ok)
        list(APPEND unexpected "${name}")
    endif()
endforeach()
if(NOT entry_found)
    message(FATAL_ERROR "${MODULE} does not export GetClassFactory")
endif()
if(unexpected)
    list(JOIN unexpected "\n  " text)
    message(FATAL_ERROR "${MODULE} exports more than its interface:\n  ${text}")
endif()

foreach(library IN LISTS LIBRARIES)
    execute_process(COMMAND readelf -d ${library} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "readelf -d failed on ${library}")
    endif()
    if(NOT dynamic MATCHES "Library soname: \\[[^]]*\\.so\\.${MAJOR}\\]")
        message(FATAL_ERROR "${library}: no SONAME ending in .so.${MAJOR}")
    endif()
    if(dynamic MATCHES "\\(RPATH\\)" OR NOT dynamic MATCHES "Library runpath: \\[\\$ORIGIN\\]")
        message(FATAL_ERROR "${library}: the RUNPATH is not $ORIGIN alone")
    endif()
endforeach()
