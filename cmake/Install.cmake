# What `cmake --install` puts below the prefix, and the package a downstream project finds there:
#
#   lib/libVeln.VUK.so.0              the framework (stand-in)       target VelnQEL::VUK
#   lib/libVeln.QEL.Components.so.0   the outside components         target VelnQEL::Components
#   lib/MVeln.QEL.so.0                the calibration module, loaded with dlopen, never linked:
#                                     VelnQEL_MODULE_PATH, target VelnQEL::Module (its location)
#   include/VelnQEL/                  the public headers (cmake/PublicHeaders.cmake)
#   bin/example_host                  the example host
#   lib/cmake/VelnQEL/                VelnQELConfig.cmake, VelnQELConfigVersion.cmake, targets
#   lib/pkgconfig/VelnQEL.pc          the same for pkg-config
#   share/doc/VelnQEL/                README, CHANGELOG, LICENSE, the text format
include(CMakePackageConfigHelpers)

set(QEL_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/${PROJECT_NAME})
set(QEL_MODULE_FILE_NAME "MVeln.QEL.so.${PROJECT_VERSION_MAJOR}")

install(TARGETS VelnVUK VelnQELComponents EXPORT VelnQELTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Development)
install(TARGETS MVelnQEL LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS example_host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

qel_public_headers(qel_header_sources qel_header_destinations)
foreach(source destination IN ZIP_LISTS qel_header_sources qel_header_destinations)
    get_filename_component(directory ${destination} DIRECTORY)
    install(FILES ${source}
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${QEL_INCLUDE_PREFIX}/${directory})
endforeach()

install(EXPORT VelnQELTargets NAMESPACE ${PROJECT_NAME}:: DESTINATION ${QEL_PACKAGE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/package/VelnQELConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/package/VelnQELConfig.cmake
                              INSTALL_DESTINATION ${QEL_PACKAGE_DIR}
                              PATH_VARS CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_INCLUDEDIR)
# Before 1.0 every minor version may change the interfaces; from 1.0 on, the major version.
if(PROJECT_VERSION_MAJOR EQUAL 0)
    set(qel_compatibility SameMinorVersion)
else()
    set(qel_compatibility SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/VelnQELConfigVersion.cmake
                                 COMPATIBILITY ${qel_compatibility})
install(FILES ${PROJECT_BINARY_DIR}/package/VelnQELConfig.cmake
              ${PROJECT_BINARY_DIR}/package/VelnQELConfigVersion.cmake
        DESTINATION ${QEL_PACKAGE_DIR})

# pkg-config: paths relative to the .pc file's own place, so a moved tree still resolves.
file(RELATIVE_PATH qel_prefix_from_pc ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
configure_file(${PROJECT_SOURCE_DIR}/cmake/package/VelnQEL.pc.in
               ${PROJECT_BINARY_DIR}/package/VelnQEL.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/VelnQEL.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(FILES README.md CHANGELOG.md LICENSE docs/text-format.md docs/blob-format.md docs/guide.md
              docs/errors.md docs/api.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The module's exports and the libraries' SONAMEs and RUNPATHs, checked on the build tree (the
# install copies these files unchanged).
if(QEL_BUILD_TESTS)
    enable_testing()
    add_test(NAME LibraryLayout.ExportsSonamesRunpaths
             COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:MVelnQEL> -DMAJOR=${PROJECT_VERSION_MAJOR}
                     "-DLIBRARIES=$<TARGET_FILE:MVelnQEL>;$<TARGET_FILE:VelnVUK>;$<TARGET_FILE:VelnQELComponents>"
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckLibraryLayout.cmake)
endif()
